// The stored values (the game's and the logger's settings stores): one JSON text kept in a
// preference entry, read at start. Whatever the entry holds, the store opens, and the values it
// opened with, written back, open again as the same values.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/player_prefs.h"
#include "foundation/ns_user_defaults.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  static PlayerPrefsStore& prefs = *new PlayerPrefsStore(
      std::filesystem::temp_directory_path() /
      ("velocare-fuzz-values-" + std::to_string(::getpid())) / "prefs.sqlite");
  prefs.SetString(NSUserDefaults::kGameSettingsName, std::string(fuzz::Text(data, size)));
  NSUserDefaults store(NSUserDefaults::kGameSettingsName, &prefs);
  fuzz::Check(store.values().is_object(), "the store opened on something else than a dictionary");
  const NSUserDefaults::Value opened = store.values();
  if (!store.Synchronize()) return 0;
  const NSUserDefaults again(NSUserDefaults::kGameSettingsName, &prefs);
  fuzz::Check(again.values() == opened, "the values written back open otherwise");
  return 0;
}

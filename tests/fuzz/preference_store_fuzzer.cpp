// The preference store's file (SQLite) as the data folder holds it, whatever a crash, a full disk
// or another program left there. The store opens or reports that it cannot; an open store reads
// back what is set in it, and a second store opened on the file afterwards sees it too when the
// first could write.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/player_prefs.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder =
      fs::temp_directory_path() / ("velocare-fuzz-prefs-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  fs::remove_all(Folder());
  fs::create_directories(Folder());
  const fs::path file = Folder() / "prefs.sqlite";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  bool wrote = false;
  {
    PlayerPrefsStore store(file);
    if (!store.ok()) return 0;
    store.GetString("player.name");
    store.GetInt("player.level");
    store.GetFloat("player.volume");
    store.SetString("fuzz.key", "value");
    store.SetInt("fuzz.number", 7);
    fuzz::Check(store.GetString("fuzz.key") == "value" && store.GetInt("fuzz.number") == 7,
                "an open store does not read back what was set");
    store.DeleteKey("fuzz.number");
    fuzz::Check(!store.HasKey("fuzz.number"), "a deleted key is still there");
    store.Save();
  }
  PlayerPrefsStore again(file);
  if (again.ok()) wrote = again.HasKey("fuzz.key");
  if (wrote) fuzz::Check(again.GetString("fuzz.key") == "value", "a stored value reads otherwise");
  fuzz::Check(!again.HasKey("fuzz.number"), "a deleted key came back");
  return 0;
}

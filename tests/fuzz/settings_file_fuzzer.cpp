// Settings files ("key = value" lines, the defaults file and the data folder's settings.conf).
// What reads is a set of keys and values that, written out as lines, reads back the same.
#include <string>

#include "engine/settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::map<std::string, std::string> values =
      Settings::ParseKeyValueText(std::string(fuzz::Text(data, size)), "fuzz");
  std::string written;
  for (const auto& [key, value] : values) {
    fuzz::Check(!key.empty() && key.find('\n') == std::string::npos, "a key that is no line");
    fuzz::Check(value.find('\n') == std::string::npos, "a value over two lines");
    written += key + " = " + value + "\n";
  }
  fuzz::Check(Settings::ParseKeyValueText(written, "fuzz") == values,
              "settings written out read otherwise");
  return 0;
}

// Scripted sessions (.vcs files), read line by line and checked before anything plays. Every line
// is checked on its own and the whole file as the client loads it; the words of a line, quoted
// again, split into the same words.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tools/velocare/script_parser.h"

namespace {

std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

const std::filesystem::path& File() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("velocare-fuzz-" + std::to_string(::getpid()) + ".vcs");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string_view input = fuzz::Text(data, size);
  int number = 0;
  for (size_t start = 0; start <= input.size(); ++number) {
    const size_t end = std::min(input.find('\n', start), input.size());
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;
    ScriptLanguage::ParseLine(line, number + 1);
    std::string error;
    const auto words = ScriptLanguage::SplitWords(line, error);
    if (!words) continue;
    std::string again;
    for (const std::string& word : *words) again += (again.empty() ? "" : " ") + Quoted(word);
    const auto reread = ScriptLanguage::SplitWords(again, error);
    fuzz::Check(reread && *reread == *words, "the words of a line, quoted again, split otherwise");
  }
  std::ofstream(File(), std::ios::binary | std::ios::trunc).write(input.data(), input.size());
  LoadScriptFile(File().string());
  return 0;
}

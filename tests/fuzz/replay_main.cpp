// Feeds files to one fuzz target's entry point, as libFuzzer would replay them, without libFuzzer:
//   velocare_fuzz_replay <target> <file or folder>... [-- <folder that may be missing>...]
// Each file of a folder (not its subfolders) is one input, in name order; every input is copied
// into a buffer of exactly its size, so a read past its end is caught by the sanitizer. Fails when
// a named folder is missing or nothing was replayed; a fault in the target aborts the program.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/replay.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const fs::path& path) {
  if (!fs::is_directory(path)) return {path};
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <target> <file or folder>... [-- <optional folder>...]\n",
                 argv[0]);
    return 2;
  }
  const auto& entries = FuzzEntries();
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const FuzzEntry& e) {
    return std::strcmp(e.name, argv[1]) == 0;
  });
  if (entry == entries.end()) {
    std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
    return 2;
  }
  size_t replayed = 0;
  bool optional = false;
  for (int i = 2; i < argc; ++i) {
    const fs::path path = argv[i];
    if (path == "--") {
      optional = true;
      continue;
    }
    if (!fs::exists(path)) {
      if (optional) continue;
      std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
      return 1;
    }
    for (const fs::path& file : Inputs(path)) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return 1;
      }
      const auto data = std::make_unique<uint8_t[]>(bytes.size());
      std::memcpy(data.get(), bytes.data(), bytes.size());
      entry->run(data.get(), bytes.size());
      ++replayed;
    }
  }
  std::printf("%s: %zu inputs replayed\n", entry->name, replayed);
  return replayed > 0 ? 0 : 1;
}

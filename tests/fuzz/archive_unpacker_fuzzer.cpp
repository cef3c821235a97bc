// Fuzzes the archive unpacker with arbitrary bytes as the archive. Whatever the bytes, the unpack
// either succeeds and leaves only allowed names in the folder, or fails and leaves the folder
// exactly as it was: the earlier files unchanged, nothing added, no temporary left.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "foundation/archive_unpacker.h"

namespace {

namespace fs = std::filesystem;

// The list leaves out settings.conf, which the folder also holds, so that file must survive
// whatever the archive says.
const std::set<std::string> kAllowed = {"a.records", "b.records", "c.records", "car.records"};

fs::path Folder() {
  // Set up once per process; the process id in the name keeps fuzzers running side by side out of
  // each other's folders.
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path path = base / ("velocare-fuzz-unpack-" + std::to_string(::getpid()));
    fs::create_directories(path);
    Debug::SetConsoleEnabled(false);
    return path;
  }();
  return folder;
}

// A file that can't be opened reads as empty, so a deleted file fails the content checks as well
// as a changed one.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "archive unpacker fuzz: %s\n", what);
  // The abort is what the fuzzer sees as a crash, which makes it keep the input that caused it.
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = Folder();
  // The folder is rebuilt for each input, so a finding depends on that input alone.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the bytes are written before the
  // unpack starts.
  std::ofstream(folder / "a.records", std::ios::binary) << "old a";
  std::ofstream(folder / "settings.conf", std::ios::binary) << "user";

  ArchiveUnpackRequest request;
  request.archiveBytes = {data, size};
  request.folder = folder;
  request.allowedNames.assign(kAllowed.begin(), kAllowed.end());
  // Small limits keep runs short, and the total of 2 MiB can be exceeded by three entries that
  // each respect the 1 MiB limit.
  request.limits.maxEntries = 16;
  request.limits.maxEntryBytes = 1 << 20;
  request.limits.maxTotalBytes = 2 << 20;
  const std::optional<Error> error = ArchiveUnpacker::Unpack(request);

  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  Check(Read(folder / "settings.conf") == "user", "a file no archive may name was changed");
  if (error) {
    Check(names == std::set<std::string>{"a.records", "settings.conf"},
          "a failed unpack added or removed a file");
    Check(Read(folder / "a.records") == "old a", "a failed unpack changed a file");
  } else {
    // After a success a.records may hold new bytes, so only the names are checked.
    for (const std::string& name : names) {
      Check(name == "settings.conf" || kAllowed.contains(name),
            "an unpack left a name not allowed");
    }
  }
  return 0;
}

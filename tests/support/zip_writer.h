// Zip files for tests, written with libzip: well-formed ones, and the raw bytes to damage.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ZipEntry {
  std::string name;
  std::string bytes;
};

// Writes a zip holding the entries in order, deflated (or stored when `store` is set, so that
// each entry's bytes appear as they are in the file).
void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries,
              bool store = false);

// The whole file as text, or empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
void WriteFileText(const std::filesystem::path& path, const std::string& text);

// The names in a folder (not recursive), sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace testsupport

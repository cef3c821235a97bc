// A fresh temporary folder for one test, removed when the test ends.
#pragma once

#include <filesystem>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points the process's data folder at a new temporary folder (call before the first use of the
// data folder; each test runs in its own process). Returns the folder.
std::filesystem::path UseTempDataFolder();

}  // namespace testsupport

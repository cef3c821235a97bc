#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <string>

#include "engine/data_folder.h"

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velocare-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path UseTempDataFolder() {
  // Lives until the process ends, then the folder is removed.
  static TempDir dir;
  DataFolder::Configure(dir.path());
  // When the folder was already in use (the test process's own temporary one), that one stays.
  return DataFolder::Path();
}

}  // namespace testsupport

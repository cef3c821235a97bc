#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <list>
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
  // One folder per test case, kept until the process ends (then removed): a program run whole
  // gives each case a folder of its own, as a process of its own would.
  static std::list<TempDir> folders;
  static const testing::TestInfo* folderOf = nullptr;
  const testing::TestInfo* current = testing::UnitTest::GetInstance()->current_test_info();
  if (folders.empty() || current != folderOf) {
    folders.emplace_back();
    folderOf = current;
  }
  DataFolder::Configure(folders.back().path());
  // When the folder was already in use (the test process's own temporary one), that one stays.
  return DataFolder::Path();
}

}  // namespace testsupport

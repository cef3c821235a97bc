#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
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
  // gives each case a folder of its own, as a process of its own would. A case run again
  // (--gtest_repeat) is the same test but a new start: the process's case folder tells them apart.
  static std::list<TempDir> folders;
  static const testing::TestInfo* folderOf = nullptr;
  static std::string caseFolderOf;
  const testing::TestInfo* current = testing::UnitTest::GetInstance()->current_test_info();
  const char* caseFolder = std::getenv("VELOCARE_DATA_DIR");
  const std::string caseKey = caseFolder ? caseFolder : "";
  if (folders.empty() || current != folderOf || caseKey != caseFolderOf) {
    folders.emplace_back();
    folderOf = current;
    caseFolderOf = caseKey;
  }
  DataFolder::Configure(folders.back().path());
  // When the folder was already in use (the test process's own temporary one), that one stays.
  return DataFolder::Path();
}

}  // namespace testsupport

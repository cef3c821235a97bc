// Linked into every test program: each test case starts from the process state a process of its
// own would start with, so that a program passes whole (one process, in any order) as it passes
// one case a process under ctest. Before each case: the environment as the program started, a
// fresh data folder of the case's own (below the process's), the settings read again from the
// files with no in-process value, the preference store of the folder then in use, no loaded texts
// (the built-in ones stay), the screen size of the settings, and the stores above the engine that
// added their resets (ProcessState). A fixture resets what else it relies on (the singletons it
// uses).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_folder.h"
#include "engine/settings.h"
#include "engine/state_reset.h"

extern char** environ;

namespace {

class FreshStatePerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const testing::UnitTest&) override {
    for (char** entry = environ; entry && *entry; ++entry) startEnvironment_.emplace_back(*entry);
    if (const char* folder = std::getenv("VELOCARE_DATA_DIR"); folder && *folder) parent_ = folder;
  }

  void OnTestStart(const testing::TestInfo&) override {
    RestoreEnvironment();
    if (!parent_.empty()) {
      // Each case's folder is new; the process's folder (and with it every case's) goes at exit.
      const std::filesystem::path folder = parent_ / ("case-" + std::to_string(++cases_));
      setenv("VELOCARE_DATA_DIR", folder.c_str(), 1);
    }
    DataFolder::Reset();
    Settings::Reset();
    PlayerPrefs::Reset();
    Localization::Reset();
    Screen::Reset();
    ProcessState::RunResets();
  }

 private:
  // Touches only the variables a case changed: a thread an earlier case left running may read
  // the environment meanwhile, and most cases change none.
  void RestoreEnvironment() {
    std::vector<std::string> strays;
    for (char** entry = environ; entry && *entry; ++entry) {
      const std::string text(*entry);
      if (std::find(startEnvironment_.begin(), startEnvironment_.end(), text) ==
          startEnvironment_.end()) {
        strays.push_back(text.substr(0, text.find('=')));
      }
    }
    for (const std::string& name : strays) unsetenv(name.c_str());
    for (const std::string& entry : startEnvironment_) {
      const size_t eq = entry.find('=');
      const std::string name = entry.substr(0, eq), value = entry.substr(eq + 1);
      if (const char* now = std::getenv(name.c_str()); !now || value != now) {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
  }

  std::vector<std::string> startEnvironment_;
  std::filesystem::path parent_;
  int cases_ = 0;
};

const bool g_installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
  return true;
}();

}  // namespace

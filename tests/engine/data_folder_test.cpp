/*
 * Checks how the data folder is chosen and how settings are parsed and layered. The folder tests
 * set environment variables or an explicit path and read the answer through DataFolder::Path().
 * The settings tests move to a temporary data folder and compare values from the defaults file,
 * settings.conf and Settings::Set.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/state_reset.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DataFolderTest, EnvironmentChoosesTheFolderAndItIsCreated) {
  testsupport::TempDir dir;
  const auto wanted = dir.path() / "nested" / "data";
  setenv("VELOCARE_DATA_DIR", wanted.c_str(), 1);
  EXPECT_EQ(DataFolder::Path(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataFolderTest, ExplicitPathWinsOverTheEnvironment) {
  testsupport::TempDir dir;
  setenv("VELOCARE_DATA_DIR", (dir.path() / "env").c_str(), 1);
  DataFolder::Configure(dir.path() / "cli");
  EXPECT_EQ(DataFolder::Path(), dir.path() / "cli");
}

TEST(DataFolderTest, XdgDefault) {
  testsupport::TempDir dir;
  // The variable belongs to the whole process, so a value left in it would hide the XDG fallback.
  unsetenv("VELOCARE_DATA_DIR");
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(DataFolder::Path(), dir.path() / "velocare");
}

TEST(SettingsTest, KeyValueTextAndLayers) {
  // The comment, the blank line, the line without "=" and the one with an empty key are dropped.
  // gamma splits at its first "=", so its value keeps the second.
  const auto parsed = Settings::ParseKeyValueText(
      "# comment\n\nalpha = 1\n  beta=two words  \nbroken line\n=novalue\ngamma = a=b\n");
  EXPECT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed.at("alpha"), "1");
  EXPECT_EQ(parsed.at("beta"), "two words");
  EXPECT_EQ(parsed.at("gamma"), "a=b");

  testsupport::UseTempDataFolder();
  EXPECT_EQ(Settings::GetString("device.model", ""), "iPhone5,2");  // the defaults file
  Settings::Set("device.model", "iPad3,4");
  EXPECT_EQ(Settings::GetString("device.model", ""), "iPad3,4");
  Settings::Set("number", "12x");
  // The number has to be the whole text: "12x" gives the fallback 3, not 12.
  EXPECT_EQ(Settings::GetInt("number", 3), 3);
}

// A log listener may read a setting while a settings file's malformed line is warned about (the
// crash reporter's device facts do): the warning comes once the files are read, and the listener
// reads their values.
TEST(SettingsTest, AListenerOfASettingsFilesWarningMayReadASetting) {
  const std::filesystem::path folder = testsupport::UseTempDataFolder();
  std::ofstream(folder / "settings.conf") << "the user's own\ntest.laps = 7\n";
  Settings::Reset();
  std::vector<std::string> heard;
  const Application::LogCallback previous = Application::RegisterLogCallback(
      [&](const std::string& line, const std::string&, LogType) {
        heard.push_back(line + " / laps " + std::to_string(Settings::GetInt("test.laps", 0)));
      });
  const int64_t laps = Settings::GetInt("test.laps", 0);
  // The listener holds a reference to heard, so it is taken off before the ASSERT below can leave
  // the test early.
  Application::RegisterLogCallback(previous);
  EXPECT_EQ(laps, 7);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0].find("skipped malformed line 1 of " + (folder / "settings.conf").string()),
            std::string::npos) << heard[0];
  EXPECT_NE(heard[0].find(" / laps 7"), std::string::npos) << heard[0];
}

}  // namespace

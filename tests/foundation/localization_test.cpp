/*
 * Checks lookup by key and switching between loaded languages through the static functions of
 * Localization.
 */
#include "foundation/localization.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

TEST(Localization, MissingKeyReadsAsTheKey) {
  EXPECT_EQ(Localization::Get("menu.play"), "menu.play");
  // Holds only while no table has been set in this process, so it must come before the first Set.
  EXPECT_EQ(Localization::language(), "");
  Localization::Set("English", {{"menu.play", "Play"}});
  EXPECT_EQ(Localization::Get("menu.play"), "Play");
  EXPECT_EQ(Localization::Get("menu.quit"), "menu.quit");
}

TEST(Localization, LanguagesSwitchBetweenLoadedTables) {
  const testsupport::LogCapture log;
  Localization::Set("English", {{"hi", "Hello"}});
  Localization::Set("German", {{"hi", "Hallo"}});
  // Set also selects the language it loads, so the latest one is current.
  EXPECT_EQ(Localization::language(), "German");
  EXPECT_EQ(Localization::Get("hi"), "Hallo");
  EXPECT_TRUE(Localization::SetLanguage("English"));
  EXPECT_EQ(Localization::Get("hi"), "Hello");
  // A language without a table is refused: English stays current and one warning is logged.
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_EQ(Localization::Get("hi"), "Hello");
  EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

// The language selection over a real preference file in a temporary data folder: the first-run
// choice, the language code, the version entries, the language sent to the server, two
// processes sharing one preference file, and the localisation files it registers per language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "engine/settings.h"
#include "foundation/image_suffix_extension.h"
#include "foundation/torvik_constants.h"
#include "social/juv_language_selection.h"
#include "social/language_texts.h"
#include "tests/app/screen_root_support.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace T = LanguageTexts;

const std::string kLanguageKey(T::LanguagePreferenceKey);

class LanguageTest : public ::testing::Test {
 protected:
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(data / name, std::ios::binary) << bytes;
  }
  std::filesystem::path data = testsupport::UseTempDataFolder();
  testsupport::LogCapture log;
};

TEST_F(LanguageTest, FirstSetupKeepsASupportedStoredLanguageElseTakesTheDeviceOneOrTheDefault) {
  struct Case {
    const char* stored;  // null: nothing stored
    const char* device;
    const char* chosen;
    const char* code;
  };
  for (const Case& c : {Case{nullptr, "French", "French", "fr"}, Case{nullptr, "Klingon", "English", "en"},
                        // A language the table no longer has is replaced.
                        Case{"Portuguese", "Japanese", "Japanese", "ja"}, Case{"Portuguese", "Klingon", "English", "en"},
                        Case{"german", "Spanish", "Spanish", "sp"}, Case{"German", "French", "German", "ge"},
                        Case{"Arabic", "English", "Arabic", "ar"},
                        // The one language whose code is not its first two letters.
                        Case{"Chinese", "English", "Chinese", "zh"}}) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " on " + c.device);
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString(kLanguageKey, c.stored);
    Settings::Set("device.language", c.device);
    JUVLanguageSelection selection;
    EXPECT_FALSE(selection.LanguageCode().has_value());
    selection.FirstTimeSetupLanguage();
    EXPECT_EQ(selection.FirstRunLanguage(), c.stored ? c.stored : std::string(T::UnsetLanguage));
    EXPECT_EQ(PlayerPrefs::GetString(kLanguageKey), c.chosen);
    EXPECT_EQ(selection.LanguageCode(), c.code);
    EXPECT_EQ(Localization::Language(), c.chosen);
  }
}

// The screen stack runs the first-time set-up once, when it first finds its root.
TEST_F(LanguageTest, TheScreenStackSetsTheLanguageUpWhenItFirstFindsItsRoot) {
  Engine engine;
  Settings::Set("device.language", "Japanese");
  InstallLanguageSelection();
  EXPECT_EQ(JUVLanguageSelection::SharedInstance().GetCurrentPlayerPrefLanguage(), T::UnsetLanguage);
  apptest::MakeScreenStackRoot();
  EXPECT_EQ(PlayerPrefs::GetString(kLanguageKey), "Japanese");
  EXPECT_EQ(Localization::Language(), "Japanese");
  // Later look-ups of the root leave a changed choice alone.
  JUVLanguageSelection::SharedInstance().SetPlayerPrefLanguage("Klingon");
  NavigationCommander::SharedInstance().FindRoot();
  EXPECT_EQ(PlayerPrefs::GetString(kLanguageKey), "Klingon");
}

TEST_F(LanguageTest, TheCodeIsTheLowerCaseFirstTwoLettersOfASupportedLanguageAndReachesImageNames) {
  InstallLanguageSelection();
  JUVLanguageSelection& selection = JUVLanguageSelection::SharedInstance();
  struct Case {
    const char* stored;
    const char* code;
  };
  for (const Case& c : {Case{"Russian", "ru"}, Case{"Japanese", "ja"}, Case{"Chinese", "zh"},
                        Case{"CHINESE", "en"}, Case{"", "en"}, Case{"Xx", "en"}}) {
    SCOPED_TRACE(c.stored);
    selection.SetPlayerPrefLanguage(c.stored);
    EXPECT_EQ(selection.LanguageCode(), c.code);
    EXPECT_EQ(ServiceSlot<VCLanguageService>::Get().LanguageAbbreviation(), c.code);
    const std::string suffix = ImageSuffixExtension::GetImageSuffix(true);
    EXPECT_TRUE(suffix.ends_with(std::string("_") + c.code)) << suffix;
  }
}

TEST_F(LanguageTest, SetupsCreateMissingVersionEntriesAndLeaveExistingOnes) {
  JUVLanguageSelection selection;
  selection.SetPlayerPrefLanguageLocVer("French", 7);
  EXPECT_EQ(selection.GetPlayerPrefLanguageLocVer("German"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(JUVLanguageSelection::VersionKey("German")));
  selection.FirstTimeSetupLanguage();
  selection.FirstTimeSetupLanguage();
  for (const auto& [language, name] : TorvikConstants::Languages()) {
    EXPECT_TRUE(PlayerPrefs::HasKey(language + "_LocVersion")) << language;
    EXPECT_EQ(selection.GetPlayerPrefLanguageLocVer(language), language == "French" ? 7 : 0) << language;
  }
}

TEST_F(LanguageTest, TheServerNeverGetsTheSentinel) {
  Settings::Set("device.language", "Italian");
  JUVLanguageSelection selection;
  EXPECT_EQ(selection.GetCurrentPlayerPrefLanguage(), T::UnsetLanguage);
  EXPECT_EQ(selection.GetLanguageForServer(), "Italian");
  EXPECT_EQ(PlayerPrefs::GetString(kLanguageKey), "Italian");
  EXPECT_EQ(selection.LanguageCode(), "it");
  // An unsupported stored language goes to the server as it is until the next set-up.
  selection.SetPlayerPrefLanguage("Klingon");
  EXPECT_EQ(selection.GetLanguageForServer(), "Klingon");
}

// What one process stores, the next process on the same preference file reads; an unknown
// language left by the first is replaced at the second's set-up.
TEST_F(LanguageTest, ASecondProcessReadsTheChoiceAndReplacesAnUnknownOne) {
  struct Case {
    const char* storedByFirst;
    const char* readBySecond;
  };
  for (const Case& c : {Case{"Russian", "Russian"}, Case{"Klingon", "Spanish"}}) {
    SCOPED_TRACE(c.storedByFirst);
    const int status = testsupport::RunInChild([&] {
      JUVLanguageSelection first;
      first.SetPlayerPrefLanguage(c.storedByFirst);
      first.SetPlayerPrefLanguageLocVer(c.storedByFirst, 4);
    });
    ASSERT_TRUE(WIFEXITED(status));
    // The parent opens the store only now, after the child has ended.
    PlayerPrefsStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetString(kLanguageKey), c.storedByFirst);
    const int second = testsupport::RunInChild([&] {
      Settings::Set("device.language", "Spanish");
      JUVLanguageSelection next;
      next.FirstTimeSetupLanguage();
      _exit(next.GetCurrentPlayerPrefLanguage() == c.readBySecond && next.GetPlayerPrefLanguageLocVer(c.storedByFirst) == 4
                ? 0
                : 3);
    });
    ASSERT_TRUE(WIFEXITED(second));
    EXPECT_EQ(WEXITSTATUS(second), 0);
    // A store opened now reads what the second process left.
    PlayerPrefsStore after(data / "prefs.sqlite");
    EXPECT_EQ(after.GetString(kLanguageKey), c.readBySecond);
    after.DeleteAll();
  }
}

TEST_F(LanguageTest, EachLanguagesFileBecomesItsOwnTableAndBadFilesGiveEmptyOnes) {
  WriteFile("French.txt",
            "\xEF\xBB\xBFHELLO = Bonjour\n// NOTE = not a text\nMULTI = une\\nligne\nnot a line\n = no key\n"
            "SPACED=   espacé  \r\nHELLO = Salut\n");
  WriteFile("Russian.txt", "HELLO = \xFF\xFE\n");
  std::filesystem::create_directories(data / "Arabic.txt");
  JUVLanguageSelection selection;
  for (const char* language : {"French", "German", "Russian", "Arabic", "../French"}) {
    selection.CreateJUVLanguageDictionaryAndLoad(language);
    EXPECT_TRUE(Localization::HasLanguage(language)) << language;
  }
  Localization::SetLanguage("French");
  EXPECT_EQ(Localization::Get("HELLO"), "Salut");
  EXPECT_EQ(Localization::Get("MULTI"), "une\nligne");
  EXPECT_EQ(Localization::Get("SPACED"), "espacé");
  EXPECT_EQ(Localization::Get("// NOTE"), "// NOTE");
  EXPECT_FALSE(Localization::Exists("not a line"));
  for (const char* empty : {"German", "Russian", "Arabic", "../French"}) {
    Localization::SetLanguage(empty);
    EXPECT_EQ(Localization::Get("HELLO"), "HELLO") << empty;
  }
  // A missing file is quiet; a file that is not UTF-8 and a name that is not a plain file name
  // are named, and the directory is the storage's own error.
  const auto warnings = log.Warnings();
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  EXPECT_EQ(warnings[0], std::string(T::NotUtf8) + "Russian");
  EXPECT_EQ(warnings[1], std::string(T::RefusedFileName) + "../French");
}

}  // namespace

// The language through the start-up chain against the game-server double: the chosen language
// goes to the server, its file is downloaded when the server announces a new version, stored
// under the language's name and loaded as the language's table, with the version kept; and a
// language change with a reload runs the chain again in the new language.
#include <gtest/gtest.h>

#include "app/loading/loading_slots.h"
#include "engine/localization.h"
#include "social/juv_language_selection.h"
#include "tests/app/loading_double_fixture.h"

namespace loadingtest {
namespace {

class LanguageChainTest : public LoadingDoubleTest {
 protected:
  LanguageChainTest() {
    for (const auto& name : AllSoundNames()) StoreSound(name);
    InstallLanguageSelection();
  }
  // Announces localisation version `version`, with the file below the double's base.
  void AnnounceLocalisation(int version) {
    devserver::ScriptedReply reply;
    reply.payloadPatch = nlohmann::ordered_json{{"localizationVersion", version},
                                                {"localizationFileURL", server->BaseUrl() + "files/loc/pack.zip"}};
    server->Script("server/time", reply);
  }
  std::string LastServerLanguage() const {
    std::string language;
    for (const auto& request : server->Requests()) {
      if (request.path == "server/time" && request.payload.is_object()) {
        language = request.payload.value("serverLanguage", std::string());
      }
    }
    return language;
  }
  JUVLanguageSelection& selection = JUVLanguageSelection::SharedInstance();
};

TEST_F(LanguageChainTest, ANewVersionDownloadsTheChosenLanguagesFileAndLoadsIt) {
  selection.SetPlayerPrefLanguage("French");
  AnnounceLocalisation(2);
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return Finished(); }));
  EXPECT_EQ(LastServerLanguage(), "French");
  EXPECT_EQ(Count("files/loc/pack.zip"), 1u);
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "French.txt"));
  EXPECT_EQ(selection.GetPlayerPrefLanguageLocVer("French"), 2);
  EXPECT_EQ(Localization::Language(), "French");
  EXPECT_TRUE(Localization::HasLanguage("French"));
  EXPECT_EQ(Localization::Get("GARAGE_PAINT_CATEGORY"), "Paint");

  // The same version again downloads nothing and loads the stored file; a change of language
  // and a reload ask for the new one's file.
  manager.ReloadApp();
  AnnounceLoadingScreen();
  ASSERT_TRUE(RunLong([&] { return Finished(); }));
  EXPECT_EQ(Count("files/loc/pack.zip"), 1u);
  selection.SetPlayerPrefLanguage("German");
  manager.ReloadApp();
  AnnounceLoadingScreen();
  ASSERT_TRUE(RunLong([&] { return Finished(); }));
  EXPECT_EQ(LastServerLanguage(), "German");
  EXPECT_EQ(Count("files/loc/pack.zip"), 2u);
  EXPECT_EQ(Localization::Language(), "German");
  EXPECT_EQ(selection.GetPlayerPrefLanguageLocVer("German"), 2);
  EXPECT_EQ(Localization::Get("GARAGE_BUY"), "Buy");
  EXPECT_TRUE(Alerts().empty());
}

}  // namespace
}  // namespace loadingtest

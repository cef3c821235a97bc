// The language through the start-up chain against the game-server double: the chosen language
// goes to the server, its file is downloaded when the server announces a new version, stored
// under the language's name and loaded as the language's table, with the version kept; and a
// language change with a reload runs the chain again in the new language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/loading/loading_slots.h"
#include "engine/localization.h"
#include <sqlite3.h>

#include "engine/settings.h"
#include "social/juv_language_selection.h"
#include "social/juv_legacy.h"
#include "tests/app/loading_double_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace loadingtest {
namespace {

// The double's language packages for these cases: English.zip, which every folder of them holds,
// and pack.zip, the file the announcement names, holding a French and a German file (their texts
// in English will do), written once per process.
std::filesystem::path LanguagePackages() {
  static const std::filesystem::path folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("velocare-language-chain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string texts = "GARAGE_PAINT_CATEGORY = Paint\nGARAGE_BUY = Buy\n";
    testsupport::WriteZip(dir / "English.zip", {{"English.txt", texts}});
    testsupport::WriteZip(dir / "pack.zip", {{"French.txt", texts}, {"German.txt", texts}});
    return dir;
  }();
  return folder;
}

class LanguageChainTest : public LoadingDoubleTest {
 protected:
  LanguageChainTest() : LoadingDoubleTest(LanguagePackages()) {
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

// An earlier app's store in the documents folder: the first start's log-in carries its user id
// and hashed id, with the chosen language's code.
TEST_F(LanguageChainTest, TheEarlierIdentityAndTheLanguageCodeReachTheLogInRequest) {
  testsupport::TempDir documents;
  Settings::Set("engine.documents_folder", documents.path().string());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((documents.path() / "Torvik.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE ZDEVICEINFO (Z_PK INTEGER PRIMARY KEY, ZUSERID, ZHASHEDID);"
                         "INSERT INTO ZDEVICEINFO VALUES (1, 'legacy-user', 'legacy-hash');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  InstallLegacyIdentity();
  selection.SetPlayerPrefLanguage("Japanese");
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return Count("user/login") >= 1; }));
  nlohmann::ordered_json login;
  for (const auto& request : server->Requests()) {
    if (request.path == "user/login") login = request.payload;
  }
  ASSERT_TRUE(login.is_object());
  EXPECT_EQ(login.value("userID", std::string()), "legacy-user");
  EXPECT_EQ(login.value("hashedID", std::string()), "legacy-hash");
  EXPECT_EQ(login.value("languageCode", std::string()), "ja");
  EXPECT_TRUE(JUVLegacy::LegacyIdentityFound);
}

}  // namespace
}  // namespace loadingtest

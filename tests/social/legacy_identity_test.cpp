// The earlier app's identity read from a real Torvik.sqlite written here in a temporary
// documents folder: the store's cases, failures to open or read it, the flag and the slots that
// read it, the player store's first start, what the log holds; and the native plug-ins.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/loading/loading_finish_slots.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "model/device_info.h"
#include "platform/native_plugins.h"
#include "player/user_data_manager.h"
#include "social/juv_legacy.h"
#include "social/juv_misc_ios_plugins.h"
#include "social/legacy_texts.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace T = LegacyTexts;

// Every line the engine logged while this lives.
class AllLogLines {
 public:
  // The callback captures this, so the object must stay where it is until the destructor has put
  // the previous callback back.
  AllLogLines() {
    previous_ = Application::RegisterLogCallback(
        [this](const std::string& text, const std::string&, LogType) { lines.push_back(text); });
  }
  // Recorders have to end in the reverse order of their start, or an older callback would be put
  // back over a newer one.
  ~AllLogLines() { Application::RegisterLogCallback(std::move(previous_)); }
  // Matches any part of a line, so a test can look for an id wherever it may have been logged.
  bool Mentions(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  Application::LogCallback previous_;
};

class LegacyTest : public ::testing::Test {
 protected:
  // The temporary folders are members, so they exist before this body points the documents setting
  // at one of them.
  LegacyTest() {
    Debug::SetConsoleEnabled(false);
    Settings::Set("engine.documents_folder", documents.path().string());
  }
  std::filesystem::path Store() const { return documents.path() / T::StoreFileName; }
  // Writes the store with the table's creation and rows (SQL of this test's own).
  void WriteStore(const std::string& sql) const {
    sqlite3* db = nullptr;
    // Opening creates the file when there is none. A failed assertion leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so SQLite must free it; with no error the pointer is null and
    // the call does nothing.
    sqlite3_free(error);
    // Closing gives up this connection's hold on the file before the code under test opens it.
    sqlite3_close(db);
  }
  std::filesystem::path data = testsupport::UseTempDataFolder();
  testsupport::TempDir documents;
  // The warnings first: the error platform it starts takes the engine's log callback, which the
  // line recorder then takes over.
  testsupport::LogCapture warnings;
  AllLogLines log;
};

// The id columns have no declared type, so SQLite keeps each value as inserted: 42 stays an
// integer, 2.5 a real and x'0102' a blob. The cases rely on this.
constexpr const char* kTable = "CREATE TABLE ZDEVICEINFO (Z_PK INTEGER PRIMARY KEY, ZUSERID, ZHASHEDID);";

// A user id is required, while a hashed id that is NULL or a blob is read as empty text and still
// gives an identity.
TEST_F(LegacyTest, TheStoresCasesGiveAnIdentityOnlyForAUserIdAndAHashedId) {
  struct Case {
    const char* label;
    const char* sql;  // null: no store
    const char* userId;  // null: no identity
    const char* hashedId;
  };
  const std::string table = kTable;
  const Case cases[] = {
      {"no store", nullptr, nullptr, nullptr},
      {"empty table", kTable, nullptr, nullptr},
      {"no hashed-id column", "CREATE TABLE ZDEVICEINFO (ZUSERID);INSERT INTO ZDEVICEINFO VALUES ('u1');", nullptr, nullptr},
      {"no such table", "CREATE TABLE OTHER (A);", nullptr, nullptr},
      {"first row", "INSERT INTO ZDEVICEINFO VALUES (1, 'u1', 'h1'), (2, 'u2', 'h2');", "u1", "h1"},
      {"numbers", "INSERT INTO ZDEVICEINFO VALUES (1, 42, 2.5);", "42", "2.5"},
      {"null hashed id", "INSERT INTO ZDEVICEINFO VALUES (1, 'u1', NULL);", "u1", ""},
      {"blob hashed id", "INSERT INTO ZDEVICEINFO VALUES (1, 'u1', x'0102');", "u1", ""},
      {"null user id", "INSERT INTO ZDEVICEINFO VALUES (1, NULL, 'h1');", nullptr, nullptr},
      {"comma in an id", "INSERT INTO ZDEVICEINFO VALUES (1, 'u,1', 'h1');", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case needs a new file, since creating the table a second time would fail. Removing a
    // file that is not there is no error.
    std::filesystem::remove(Store());
    // The flag is static, so an identity found by one case would otherwise still show in the next.
    JUVLegacy::LegacyIdentityFound = false;
    if (c.sql) {
      const std::string sql = c.sql;
      // Cases that begin with INSERT get the usual table put in front; those that begin with
      // CREATE bring their own.
      WriteStore(sql.starts_with("INSERT") ? table + sql : sql);
    }
    const auto info = JUVLegacy::GetLegacyDeviceInfoStatic();
    EXPECT_EQ(info != nullptr, c.userId != nullptr);
    EXPECT_EQ(JUVLegacy::LegacyIdentityFound, c.userId != nullptr);
    // Besides skipping the cases without an identity, this keeps a null info from being followed
    // and a null text from being compared when the check above has failed.
    if (!info || !c.userId) continue;
    EXPECT_TRUE(info->IsInitialised());
    EXPECT_EQ(info->UserID, c.userId);
    EXPECT_EQ(info->HashedID, c.hashedId);
  }
  // The log covers all the cases together; the store without the table is one whose query cannot
  // be prepared.
  EXPECT_TRUE(log.Mentions(std::string(T::PrepareFailed)));
  // Six of the ten cases give no identity, but only two of them may warn; the other four must end
  // without a warning.
  EXPECT_EQ(warnings.Warnings(), (std::vector<std::string>{std::string(T::IdentityRefused), std::string(T::IdentityRefused)}));
}

TEST_F(LegacyTest, AStoreThatCannotBeOpenedOrReadIsANewInstallation) {
  struct Case {
    const char* label;
    std::function<void()> make;
  };
  // Declared outside the cases because the lock lasts only as long as this connection stays open,
  // beyond the lambda that opens it.
  sqlite3* holder = nullptr;
  const Case cases[] = {
      {"directory", [&] { std::filesystem::create_directories(Store()); }},
      {"corrupt", [&] { std::ofstream(Store(), std::ios::binary) << std::string(4096, 'x'); }},
      {"empty file", [&] { std::ofstream(Store(), std::ios::binary); }},
      {"locked",
       [&] {
         // The row itself is a valid identity, so an empty answer can only come from the lock.
         WriteStore(std::string(kTable) + "INSERT INTO ZDEVICEINFO VALUES (1, 'u1', 'h1');");
         ASSERT_EQ(sqlite3_open(Store().c_str(), &holder), SQLITE_OK);
         // An exclusive transaction keeps other connections from reading a store in SQLite's
         // default journal mode.
         ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The first case leaves a directory under the store's name, and the later ones need a file
    // there.
    std::filesystem::remove_all(Store());
    c.make();
    EXPECT_EQ(JUVGetLegacyInfo(), "");
    EXPECT_EQ(JUVLegacy::GetLegacyDeviceInfoStatic(), nullptr);
    EXPECT_FALSE(JUVLegacy::LegacyIdentityFound);
  }
  // Ends the open transaction and frees the file. If the locked case never opened it, the pointer
  // is null and closing does nothing.
  sqlite3_close(holder);
}

TEST_F(LegacyTest, TheFlagReachesBothSlotsAndThePlayerStoresFirstStartWithoutTheIdsInTheLog) {
  InstallLegacyIdentity();
  VCLegacyIdentityService& service = ServiceSlot<VCLegacyIdentityService>::Get();
  EXPECT_FALSE(service.LegacyDeviceInfoFound());
  EXPECT_FALSE(LoadingFinishSlotsOf().LegacyDataFound());
  // Written after the installation and the first checks, so the identity found below shows that
  // the store is read on demand and not at installation.
  WriteStore(std::string(kTable) + "INSERT INTO ZDEVICEINFO VALUES (1, 'legacy-user-7', 'legacy-hash-7');");
  // No record of its own yet: the player store takes the earlier identity and adds the device's.
  const auto info = UserDataManager::SharedInstance().GetStoredDeviceInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->UserID, "legacy-user-7");
  EXPECT_EQ(info->HashedID, "legacy-hash-7");
  EXPECT_TRUE(info->UnityDeviceID.has_value());
  // Both slots now answer true, though neither was told anything: they reflect the flag that the
  // player store's reading has set.
  EXPECT_TRUE(service.LegacyDeviceInfoFound());
  EXPECT_TRUE(LoadingFinishSlotsOf().LegacyDataFound());
  // Proves that lines from the reading do reach this recorder; without it, the two checks for
  // absent ids could pass on an empty log.
  EXPECT_TRUE(log.Mentions("---- 2 columns"));
  EXPECT_FALSE(log.Mentions("legacy-user-7"));
  EXPECT_FALSE(log.Mentions("legacy-hash-7"));
}

TEST(NativePluginsTest, TheStatusBarHideIsRecordedAndTheApplicationHelpersAnswer) {
  NativePluginsStandIn::Reset();
  JUVMiscIOSPlugins::HideStatusBar();
  EXPECT_TRUE(NativePluginsStandIn::StatusBarHidden());
  EXPECT_EQ(NativePluginsStandIn::HideCount(), 1);

  EXPECT_FALSE(ApplicationUtil::getIsContentTool());
  // Registering a reader under the class name is what turns the answer from false to true; the
  // reader itself does nothing but return true.
  ComponentRegistry::RegisterReader(std::string(T::ContentToolClassName),
                                    [](GameObject&, const ComponentRegistry::Json&, BundleReadContext&) { return true; });
  EXPECT_TRUE(ApplicationUtil::getIsContentTool());

  testsupport::UseTempDataFolder();
  for (const int platform : {0, 1, 7, 8, 11}) {
    Settings::Set("device.platform", std::to_string(platform));
    const bool desktop = platform == 0 || platform == 1 || platform == 7;
    // The suffix must be there for 0, 1 and 7 and absent for 8 and 11, so one comparison covers
    // both directions.
    EXPECT_EQ(ApplicationUtil::getRootAppPath().ends_with(T::RootAppPathSuffix), desktop) << platform;
  }
}

}  // namespace

// The player store's three preference records across starts of the app: each start runs in its
// own child process against the same preference file, and the test process reads the file in
// between, as a second process would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "api/vc_web_services.h"
#include "engine/data_folder.h"
#include "engine/player_prefs.h"
#include "foundation/security.h"
#include "model/device_info.h"
#include "model/player_model_classes.h"
#include "model/user.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;
namespace T = PlayerStoreTexts;

const std::string kSettingsKey(T::SettingsKey);
const std::string kSessionsKey(T::PlaySessionsKey);

// One start of the app in a child process; true when it ended cleanly with every check passed.
// The test process itself never opens the engine's preference store: a child would inherit the
// open database.
bool Start(const std::function<void(UserDataManager&)>& body) {
  const int status = testsupport::RunInChild([&] {
    RegisterPlayerModelClasses();
    {
      UserDataManager store;
      body(store);
    }
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  });
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The preference file as another process sees it.
std::unique_ptr<PlayerPrefsStore> OpenFile() {
  return std::make_unique<PlayerPrefsStore>(DataFolder::Path() / "prefs.sqlite");
}

Json StoredIdentity() {
  return Json::parse(OpenFile()->GetString(DeviceInfo::kPreferenceKey), nullptr, false);
}

std::shared_ptr<User> Player(const std::string& id) {
  auto user = std::make_shared<User>();
  user->UserID = id;
  user->SetUsername("Mara");
  return user;
}

TEST(PlayerStoreStartsTest, CounterAndNewIdentityPlaceholderThenRealIdAcrossTwoStarts) {
  ASSERT_TRUE(Start([](UserDataManager& store) {
    EXPECT_EQ(store.PlaySessionsCount(), 1);
    EXPECT_TRUE(store.IsNewUser());
    ASSERT_FALSE(store.initializeDeviceInfo());
    ASSERT_TRUE(store.DeviceInfo);
    EXPECT_EQ(store.DeviceInfo->UserID, std::string(T::PlaceholderUserID));
    EXPECT_EQ(store.DeviceInfo->UnityDeviceID, Security::UnityDeviceIdentifier());
  }));
  {
    auto prefs = OpenFile();
    EXPECT_EQ(prefs->GetInt(kSessionsKey), 2);
    const Json identity = StoredIdentity();
    EXPECT_EQ(identity["UserID"], T::PlaceholderUserID);
    EXPECT_FALSE(identity["UnityDeviceID"].get<std::string>().empty());
    EXPECT_FALSE(identity["IOSDeviceID"].get<std::string>().empty());
  }
  ASSERT_TRUE(Start([](UserDataManager& store) {
    EXPECT_EQ(store.PlaySessionsCount(), 2);
    EXPECT_FALSE(store.IsNewUser());
    ASSERT_FALSE(store.initializeDeviceInfo());
    EXPECT_FALSE(store.IsNewUser());
    EXPECT_EQ(store.DeviceInfo->UserID, std::string(T::PlaceholderUserID));
    // The log-in reply names the player: the stored identity takes the real id.
    store.SetUser(Player("u-3001"));
    EXPECT_EQ(store.GetUserID(), "u-3001");
  }));
  EXPECT_EQ(OpenFile()->GetInt(kSessionsKey), 3);
  EXPECT_EQ(StoredIdentity()["UserID"], "u-3001");
  ASSERT_TRUE(Start([](UserDataManager& store) {
    EXPECT_EQ(store.PlaySessionsCount(), 3);
    ASSERT_FALSE(store.initializeDeviceInfo());
    EXPECT_EQ(store.DeviceInfo->UserID, "u-3001");
  }));
}

// An earlier installation's identity, read by the legacy reader.
class LegacyReader : public VCLegacyIdentityService {
 public:
  std::shared_ptr<DeviceInfo> GetLegacyDeviceInfo() override {
    auto info = std::make_shared<DeviceInfo>();
    info->UserID = "legacy-7";
    info->HashedID = "hash-7";
    info->UnityDeviceID = "old-engine-id";
    info->IOSDeviceID = "old-vendor-id";
    return info;
  }
};

TEST(PlayerStoreStartsTest, ALegacyIdentityIsUsedWithFreshIdsAndFirstSavedWhenTheUserIdIsSet) {
  ASSERT_TRUE(Start([](UserDataManager& store) {
    LegacyReader legacy;
    auto installed = ServiceSlot<VCLegacyIdentityService>::InstallScoped(legacy);
    EXPECT_FALSE(store.IsNewUser());
    ASSERT_FALSE(store.initializeDeviceInfo());
    EXPECT_FALSE(store.IsNewUser());
    EXPECT_EQ(store.DeviceInfo->UserID, "legacy-7");
    EXPECT_EQ(store.DeviceInfo->HashedID, "hash-7");
    EXPECT_EQ(store.DeviceInfo->UnityDeviceID, Security::UnityDeviceIdentifier());
    EXPECT_NE(store.DeviceInfo->IOSDeviceID, "old-vendor-id");
    EXPECT_FALSE(PlayerPrefs::HasKey(DeviceInfo::kPreferenceKey));
    store.SetUserID("legacy-7");
  }));
  const Json identity = StoredIdentity();
  EXPECT_EQ(identity["UserID"], "legacy-7");
  EXPECT_EQ(identity["HashedID"], "hash-7");
}

TEST(PlayerStoreStartsTest, DefaultSettingsAreNotWrittenUntilSavedAndThenReadBack) {
  ASSERT_TRUE(Start([](UserDataManager& store) {
    const UserSettings& settings = store.userSettings();
    EXPECT_TRUE(settings.NotiCarDelivery && settings.NotiFriends && settings.NotiPartsCompleted &&
                settings.NotiRepairCompleted && settings.NotiTeam);
    EXPECT_EQ(settings.SoundVolume, 1.0);
    EXPECT_EQ(settings.MusicVolume, 1.0);
  }));
  EXPECT_FALSE(OpenFile()->HasKey(kSettingsKey));
  ASSERT_TRUE(Start([](UserDataManager& store) {
    store.userSettings().NotiTeam = false;
    store.userSettings().MusicVolume = 0.25;
    store.SaveUserSettings();
  }));
  EXPECT_TRUE(OpenFile()->HasKey(kSettingsKey));
  ASSERT_TRUE(Start([](UserDataManager& store) {
    EXPECT_FALSE(store.userSettings().NotiTeam);
    EXPECT_TRUE(store.userSettings().NotiFriends);
    EXPECT_EQ(store.userSettings().MusicVolume, 0.25);
  }));
}

// A corrupt entry of each kind: nothing throws, the stored text stays as it was.
TEST(PlayerStoreStartsTest, CorruptEntriesGiveDefaultsOrAnErrorAndAreLeftUntouched) {
  const std::string brokenIdentity = "{\"UserID\": \"u-1\", ";
  const std::string wrongSettings = R"({"NotiTeam": "no", "SoundVolume": 0.5})";
  {
    auto prefs = OpenFile();
    prefs->SetString(DeviceInfo::kPreferenceKey, brokenIdentity);
    prefs->SetString(kSettingsKey, wrongSettings);
    prefs->SetString(kSessionsKey, "not a number");
  }
  ASSERT_TRUE(Start([](UserDataManager& store) {
    testsupport::LogCapture log;
    // The counter's entry holds text, not a number: the start counts as the first.
    EXPECT_EQ(store.PlaySessionsCount(), 1);
    const std::optional<Error> error = store.initializeDeviceInfo();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->IntValue(), ClientErrorCode::UnusablePlayerData);
    EXPECT_FALSE(store.DeviceInfo);
    // An unreadable identity is still a stored one: not a new player.
    EXPECT_FALSE(store.IsNewUser());
    const UserSettings& settings = store.userSettings();
    EXPECT_TRUE(settings.NotiTeam);
    EXPECT_EQ(settings.SoundVolume, 1.0);
    const std::vector<std::string> errors = log.Errors();
    auto mentions = [&](const std::string& text) {
      return std::any_of(errors.begin(), errors.end(),
                         [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("device identity"));
    EXPECT_TRUE(mentions("settings"));
  }));
  auto prefs = OpenFile();
  EXPECT_EQ(prefs->GetString(DeviceInfo::kPreferenceKey), brokenIdentity);
  EXPECT_EQ(prefs->GetString(kSettingsKey), wrongSettings);
  EXPECT_EQ(prefs->GetInt(kSessionsKey), 2);
}

}  // namespace

#include "model/device_info.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/player_prefs.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "model/device_info_business.h"
#include "foundation/security.h"
#include "tests/support/temp_dir.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class DeviceInfoTest : public ::testing::Test {
 protected:
  void Reopen() {
    prefs_.reset();
    prefs_ = std::make_unique<PlayerPrefsStore>(dir_.path() / "prefs.sqlite");
  }
  std::optional<DeviceInfo> ReadStored() {
    const auto text = prefs_->GetString(DeviceInfo::kPreferenceKey, "");
    if (text.empty()) return std::nullopt;
    return nlohmann::ordered_json::parse(text).get<DeviceInfo>();
  }

  testsupport::TempDir dir_;
  std::unique_ptr<PlayerPrefsStore> prefs_ =
      std::make_unique<PlayerPrefsStore>(dir_.path() / "prefs.sqlite");
};

TEST_F(DeviceInfoTest, ARecordWithEveryIdentifierNullReadsBackNull) {
  DeviceInfo info;
  info.LastUsed = DeviceInfo::TimePoint(seconds(1798761600) + milliseconds(250));
  ASSERT_TRUE(info.InsertOrUpdate(prefs_.get()));
  EXPECT_EQ(prefs_->GetString(DeviceInfo::kPreferenceKey, ""),
            R"({"UnityDeviceID":null,"IOSDeviceID":null,"AndroidID":null,)"
            R"("AndroidAdvertisingID":null,"GameCenterID":null,"HashedID":null,"UserID":null,)"
            R"("LastUsed":"2027-01-01T00:00:00.250Z"})");
  Reopen();
  const auto back = ReadStored();
  ASSERT_TRUE(back);
  for (const auto* id :
       {&back->UnityDeviceID, &back->IOSDeviceID, &back->AndroidID, &back->AndroidAdvertisingID,
        &back->GameCenterID, &back->HashedID, &back->UserID}) {
    EXPECT_EQ(*id, std::nullopt);
  }
  EXPECT_EQ(back->LastUsed, info.LastUsed);
  EXPECT_TRUE(back->IsInitialised());
}

TEST_F(DeviceInfoTest, IdentifiersSurviveAReopenAndAnUpdateReplacesTheRecord) {
  DeviceInfo info;
  info.UnityDeviceID = "unity";
  info.IOSDeviceID = "vendor";
  info.UserID = "u-1";
  info.InsertOrUpdate(prefs_.get());
  info.GameCenterID = "G:1";
  info.InsertOrUpdate(prefs_.get());
  Reopen();
  const auto back = ReadStored();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->UnityDeviceID, "unity");
  EXPECT_EQ(back->IOSDeviceID, "vendor");
  EXPECT_EQ(back->UserID, "u-1");
  EXPECT_EQ(back->GameCenterID, "G:1");
  EXPECT_EQ(back->AndroidID, std::nullopt);
}

TEST_F(DeviceInfoTest, ARecordThatCannotBeWrittenLeavesTheStoredOne) {
  DeviceInfo info;
  info.UserID = "good";
  info.InsertOrUpdate(prefs_.get());
  const auto before = prefs_->GetString(DeviceInfo::kPreferenceKey, "");
  info.UserID = "bad \xff";
  EXPECT_FALSE(info.InsertOrUpdate(prefs_.get()));
  EXPECT_EQ(prefs_->GetString(DeviceInfo::kPreferenceKey, ""), before);
}

TEST(DeviceInfoJsonTest, UnknownMembersAreIgnoredAndMissingOnesKeepTheirDefaults) {
  const auto info = nlohmann::ordered_json::parse(
                        R"({"UserID":"u","Extra":1,"HashedID":7,"LastUsed":"yesterday"})")
                        .get<DeviceInfo>();
  EXPECT_EQ(info.UserID, "u");
  EXPECT_EQ(info.HashedID, std::nullopt);
  EXPECT_EQ(info.UnityDeviceID, std::nullopt);
  EXPECT_EQ(info.LastUsed, DeviceInfo::TimePoint{});
}

TEST(DeviceInfoJsonTest, DateTimeTextsReadBackOnlyInTheirOwnForm) {
  const auto t = DeviceInfo::TimePoint(seconds(951782400) + milliseconds(7));  // 2000-02-29
  EXPECT_EQ(DateTimeToJsonText(t), "2000-02-29T00:00:00.007Z");
  EXPECT_EQ(DateTimeFromJsonText("2000-02-29T00:00:00.007Z"), t);
  EXPECT_EQ(DateTimeToJsonText(DeviceInfo::TimePoint(seconds(4102444800))),
            "2100-01-01T00:00:00.000Z");
  for (const char* bad : {"", "2000-02-29", "2000-02-29T00:00:00Z", "2000-13-01T00:00:00.000Z",
                          "2000-02-29T00:00:00.000Z trailing"}) {
    EXPECT_EQ(DateTimeFromJsonText(bad), std::nullopt) << bad;
  }
}

TEST(DeviceInfoBusinessTest, FactsComeFromTheDeviceNotFromTheRecord) {
  testsupport::UseTempDataFolder();
  Settings::Set("device.unique_id", "velocare-test-device");
  const DeviceInfo info;
  EXPECT_EQ(DeviceInfoBusiness::Model(info), SystemInfo::deviceModel());
  EXPECT_EQ(DeviceInfoBusiness::DeviceModel(), SystemInfo::deviceModel());
  EXPECT_EQ(DeviceInfoBusiness::Name(info), SystemInfo::deviceName());
  EXPECT_EQ(DeviceInfoBusiness::Version(info), SystemInfo::operatingSystem());
  EXPECT_EQ(DeviceInfoBusiness::OpenUDID(info), "velocare-test-device");
  EXPECT_EQ(DeviceInfoBusiness::AdvertiserID(info), "");
  EXPECT_FALSE(DeviceInfoBusiness::AdvertiserEnabled(info));
  // sha1sum of the identifier, and that digest through `openssl enc -des-ede3` under the
  // configured key, Base64.
  EXPECT_EQ(DeviceInfoBusiness::Odin1(info), "2870dbc442ced694be74aeac3f83b28768e4d82c");
  EXPECT_EQ(DeviceInfoBusiness::EncODIN(info),
            "f7Ro1XI5TWd4mFyfNSBAHiqnuT3e9usJ6dkZd+JeS6L2Y4Yb4p3TZ+TFGpj2QO+/");
}

}  // namespace

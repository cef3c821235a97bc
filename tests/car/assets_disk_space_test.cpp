// The disk-space gate on the real alert: the required megabytes read once per run, equal free
// space counting as enough, a download waiting behind the alert until space is freed and its
// button pressed, a download going ahead when no alert can be made, the notification posted only
// for its own name, and a failing free-space query.
// The free bytes come from the setting device.free_space_bytes, or from the real file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "car/assets/disk_space_check.h"
#include "engine/data_folder.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "player/session_data_manager.h"
#include "tests/car/assets_fixture.h"
#include "tests/support/engine_log_capture.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/screens/screen_registry.h"
#include "ui/alerts/juv_alert_view.h"

namespace {

// The gate counts binary megabytes: a requirement of 100 is met by 100 * 1024 * 1024 = 104857600
// bytes.
constexpr double kMiB = 1024.0 * 1024.0;
const std::string kButton = "JUVALERTVIEW/ButtonsView/OneButtonRow/Button";

// Counts two notification names separately, so a test can tell a post under the wrong name from no
// post.
struct Posts : NotificationObserver {
  int diskSpace = 0;
  int other = 0;
  // Registers its own address with the shared centre, so the object has to stay where it is while
  // it observes.
  Posts() {
    NSNotificationCenter::DefaultCenter().AddObserver<&Posts::OnDiskSpace>(
        this, DiskSpaceAvailableNotification);
    NSNotificationCenter::DefaultCenter().AddObserver<&Posts::OnOther>(this, "OtherNotification");
  }
  void OnDiskSpace() { ++diskSpace; }
  void OnOther() { ++other; }
};

class AssetsDiskSpaceTest : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    Debug::SetConsoleEnabled(false);
    // Fixed texts let the tests compare the alert word for word. {0} takes the required megabytes,
    // so 100 gives "Free 100 MB to go on."
    Localization::Set("DISK_SPACE_TITLE", "Not enough space");
    Localization::Set("DISK_SPACE_MESSAGE", "Free {0} MB to go on.");
    Localization::Set("DISK_SPACE_BUTTON", "Try again");
  }
  // Before the first check of the run.
  static void Require(float megabytes) {
    SessionDataManager::SharedInstance().requiredAvailableSpaceMB = megabytes;
  }
  // Settings hold text, so the number goes in as a decimal string: 10 MiB becomes
  // "10485760.000000".
  static void Free(double bytes) {
    Settings::Set("device.free_space_bytes", std::to_string(bytes));
  }
  // Lets thirty frames pass so that popups can finish opening or closing before they are counted
  // or tapped.
  void Settle() { engine->RunFrames(30); }
  bool Press() { return Tap(kButton); }
  JUVAlertView* Alert() {
    // Returns the first managed popup that is an alert view, or null when there is none. The
    // navigation keeps ownership.
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) return alert;
    }
    return nullptr;
  }
  Posts posts;
  testsupport::LogCapture log;
};

TEST_F(AssetsDiskSpaceTest, NoRequirementNeverAsksTheDevice) {
  Require(0.0f);
  std::filesystem::remove_all(DataFolder::Path());  // any query of the device would now fail
  testsupport::EngineLogCapture engineLog;
  EXPECT_TRUE(DiskSpaceCheck::HasEnoughSpace());
  const auto check = std::make_shared<DiskSpaceCheck>();
  // No frame runs between this call and the checks below: with enough space, `done` is set and the
  // notification posted before the call returns.
  check->ConductDiskSpaceCheck("test", std::string(DiskSpaceAvailableNotification));
  EXPECT_TRUE(check->done);
  EXPECT_EQ(posts.diskSpace, 1);
  // A failed query would write an error to the engine log, so an empty log shows that the free
  // space was not asked for.
  EXPECT_TRUE(engineLog.lines.empty());
  EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(AssetsDiskSpaceTest, AFailingFreeSpaceQueryIsLoggedAndCountsAsNoSpace) {
  Require(100.0f);
  // No free-space setting is made here, so the query goes to the real file system, and the missing
  // folder makes it fail with ENOENT.
  std::filesystem::remove_all(DataFolder::Path());
  testsupport::EngineLogCapture engineLog;
  EXPECT_EQ(DiskSpaceCheck::GetDiskSpaceAvailableBytes(), 0.0);
  EXPECT_TRUE(engineLog.Said("Error Obtaining System Memory Info: Domain = POSIX, Code = " +
                             std::to_string(ENOENT)));
  EXPECT_FALSE(DiskSpaceCheck::HasEnoughSpace());
  const auto check = std::make_shared<DiskSpaceCheck>();
  // With an empty name there is nothing to post. The outcome shows in `done`, which stays false,
  // and in the alert that opens at once.
  check->ConductDiskSpaceCheck("test", "");
  EXPECT_FALSE(check->done);
  EXPECT_EQ(OpenPopups(), 1u) << "the player is asked to free space";
}

TEST_F(AssetsDiskSpaceTest, FreeSpaceEqualToTheRequirementIsEnough) {
  Require(100.0f);
  const struct {
    double bytes;
    bool enough;
  } cases[] = {{100 * kMiB, true}, {100 * kMiB - 1024, false}, {0, false}, {1024 * kMiB, true}};
  // The boundary lies at 104857600 bytes: exactly that much passes, and 1024 bytes less is
  // refused.
  for (const auto& c : cases) {
    Free(c.bytes);
    EXPECT_EQ(DiskSpaceCheck::HasEnoughSpace(), c.enough) << c.bytes;
  }
  // 1.5 * 1024 MiB reads as 1536 in MB and 1.5 in GB, so both units divide by 1024 and keep the
  // fraction.
  Free(1.5 * 1024 * kMiB);
  EXPECT_FLOAT_EQ(DiskSpaceCheck::GetDiskSpaceAvailable(DiskSpaceFormatType::MB), 1536.0f);
  EXPECT_FLOAT_EQ(DiskSpaceCheck::GetDiskSpaceAvailable(DiskSpaceFormatType::GB), 1.5f);
}

TEST_F(AssetsDiskSpaceTest, ADownloadWaitsBehindTheAlertUntilSpaceIsFreedAndTheButtonPressed) {
  Require(100.0f);
  Free(10 * kMiB);
  assetstest::BundleHost host;
  host.Serve("/bundles/car_1", "car_1");
  SessionDataManager::SharedInstance().unityAssetBaseURLString = host.server.Url("/bundles/");
  AssetManager* manager = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
  const auto job = std::make_shared<AssetToDownload>("car_1", 1, 0, std::nullopt, false);
  // The coroutine reaches the space check before it sends a request, which is why the host has
  // seen none while the alert is up.
  manager->StartCoroutine(job->ExecuteLoad(true));
  Settle();
  ASSERT_EQ(OpenPopups(), 1u);
  JUVAlertView* alert = Alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title, "Not enough space");
  EXPECT_EQ(alert->Message, "Free 100 MB to go on.");
  EXPECT_EQ(alert->SubmitTitle, "Try again");
  // The breadcrumb names the waiting step and its URL, so a log shows which download was held up.
  const auto crumbs = log.breadcrumbs();
  EXPECT_NE(std::find(crumbs.begin(), crumbs.end(),
                      "Not enough free disk space: Asset download " + job->assetUrl()),
            crumbs.end());

  ASSERT_TRUE(Press());
  Settle();
  EXPECT_EQ(OpenPopups(), 1u) << "still short: asked again";
  // Space is freed while the second alert is still open. Thirty more frames must not start the
  // download, because the check runs again on the button press.
  Free(200 * kMiB);
  Settle();
  EXPECT_FALSE(job->finished) << "nothing checks again until the button is pressed";
  EXPECT_EQ(host.Requests(), 0u);
  ASSERT_TRUE(Press());
  // A wall-clock limit, since the transfer runs against a real loopback server; a stuck job then
  // fails the checks below instead of hanging the run.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!job->finished && std::chrono::steady_clock::now() < limit) engine->RunFrame();
  EXPECT_TRUE(job->loaded);
  EXPECT_EQ(host.Requests(), 1u);
  EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(AssetsDiskSpaceTest, WithoutAnAlertTheDownloadGoesAheadAndTheUrlStaysFree) {
  Require(100.0f);
  Free(10 * kMiB);
  // Without its registry row the alert cannot be made, and waiting for a button that never appears
  // would block the download for good.
  ScreenRegistry::SharedInstance().RemoveRow(NavigationCommander::kAlertViewClassName);
  assetstest::BundleHost host;
  host.Serve("/bundles/car_1", "car_1");
  SessionDataManager::SharedInstance().unityAssetBaseURLString = host.server.Url("/bundles/");
  AssetManager* manager = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
  const auto first = std::make_shared<AssetToDownload>("car_1", 1, 0, std::nullopt, false);
  // Same name and version, hence the same URL and the same lock. This job can finish only if the
  // first one lets go of the lock on the path without an alert.
  const auto second = std::make_shared<AssetToDownload>("car_1", 1, 0, std::nullopt, false);
  manager->StartCoroutine(first->ExecuteLoad(true));
  manager->StartCoroutine(second->ExecuteLoad(true));
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!(first->finished && second->finished) && std::chrono::steady_clock::now() < limit) {
    engine->RunFrame();
  }
  // The registry is shared by the whole process, so the row is put back before the checks.
  ScreenRegistry::SharedInstance().AddRow(NavigationCommander::kAlertViewClassName,
                                          "Alerts/JUVAlertView");
  EXPECT_TRUE(first->finished && first->loaded);
  EXPECT_TRUE(second->finished && second->loaded) << "the URL's lock was released";
  EXPECT_EQ(OpenPopups(), 0u);
  const auto warnings = log.Warnings();
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "Low disk space and no alert to show, going ahead: Asset download " +
                          first->assetUrl()),
            warnings.end());
}

TEST_F(AssetsDiskSpaceTest, TheNotificationIsPostedOnlyForItsOwnName) {
  Require(100.0f);
  Free(200 * kMiB);
  const auto check = std::make_shared<DiskSpaceCheck>();
  check->ConductDiskSpaceCheck("test", "OtherNotification");
  EXPECT_TRUE(check->done);
  // The check completes, yet a name other than its own is dropped: neither counter moves.
  EXPECT_EQ(posts.diskSpace + posts.other, 0);
  check->ConductDiskSpaceCheck("test", std::string(DiskSpaceAvailableNotification));
  EXPECT_EQ(posts.diskSpace, 1);

  Free(10 * kMiB);
  // The same check object is used again, now with too little space, so `done` has to fall back to
  // false.
  check->ConductDiskSpaceCheck("static data", std::string(DiskSpaceAvailableNotification));
  EXPECT_FALSE(check->done);
  Settle();
  Free(200 * kMiB);
  ASSERT_TRUE(Press());
  // No frame runs after the press: the button's handler itself repeats the check and posts.
  EXPECT_TRUE(check->done);
  EXPECT_EQ(posts.diskSpace, 2) << "the step waiting for the notification goes on";
}

TEST_F(AssetsDiskSpaceTest, ARequirementChangedLaterInTheRunIsIgnored) {
  Require(100.0f);
  Free(50 * kMiB);
  EXPECT_FALSE(DiskSpaceCheck::HasEnoughSpace());
  // A requirement of 0 would let the check pass, so the refusal below shows that the 100 from the
  // first check is still in force with 50 MB free.
  Require(0.0f);
  EXPECT_EQ(DiskSpaceCheck::RequiredSpaceMB(), 100.0f);
  EXPECT_FALSE(DiskSpaceCheck::HasEnoughSpace());
}

TEST_F(AssetsDiskSpaceTest, ARequirementThatCannotBeComparedCountsAsEnough) {
  // NaN compares false both as smaller and as greater, so the result depends on how the gate
  // treats a failed comparison. Even with 0 bytes free it must let the player through.
  Require(std::numeric_limits<float>::quiet_NaN());
  Free(0);
  EXPECT_TRUE(DiskSpaceCheck::HasEnoughSpace());
}

}  // namespace

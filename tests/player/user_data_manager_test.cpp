// The player store's own rules: installing the same player twice, the reload's clean-up, an
// account switch, the change report, the delivery restart after the last car page, the
// street-credit timers under the virtual clock and the licence reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/settings.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "model/device_info.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_mission.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "player/player_store_services.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "tests/net/net_test_support.h"
#include "tests/player/player_test_support.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/report_capture.h"
#include "timed_jobs_test_support.h"

namespace {

using playertest::Json;
namespace T = PlayerStoreTexts;

std::shared_ptr<User> Player(const std::string& id) {
  auto user = std::make_shared<User>();
  user->UserID = id;
  user->SetUsername("Ana " + id);
  return user;
}

size_t NameReports(const testsupport::ReportCapture& reports) {
  size_t count = 0;
  for (const auto& [key, value] : reports.customData()) count += key == T::UsernameReportKey;
  return count;
}

class UserDataManagerTest : public ::testing::Test {
 protected:
  UserDataManagerTest() {
    // Frames wait for the loopback server's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(engine);
    playertest::RegisterReplyClasses();
    store.DeviceInfo = std::make_shared<DeviceInfo>();
  }
  // The shared store outlives the case.
  ~UserDataManagerTest() override {
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    UserDataManager::OnApplicationQuit();
  }
  Engine engine;
  playertest::RecordingNeighbours neighbours;
  UserDataManager& store = UserDataManager::SharedInstance();
};

TEST_F(UserDataManagerTest, TheSamePlayerTwiceTouchesNeitherTheReporterNorTheIdentity) {
  testsupport::ReportCapture reports;
  const auto user = Player("u-1");
  store.SetUser(user);
  EXPECT_EQ(NameReports(reports), 1u);
  EXPECT_EQ(store.DeviceInfo->UserID, "u-1");
  user->UserID = "u-renamed";
  store.SetUser(user);
  EXPECT_EQ(NameReports(reports), 1u);
  EXPECT_EQ(store.DeviceInfo->UserID, "u-1");
}

TEST_F(UserDataManagerTest, AReloadDropsThePlayerAndTimersAndKeepsTheRestAnAccountSwitchEmptiesTheLists) {
  store.SetUser(Player("u-1"));
  store.User()->Cars.push_back(std::make_shared<UserCar>());
  store.ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  store.IgnoreUserID("pest");
  store.PendingMissionUpdates.emplace_back(
      VCWebSyncActionRequests::Model(std::make_shared<UserMission>()));
  int fired = 0;
  store.RepairTimers()["31"] = UnityTimer::StartTimer([&] { ++fired; }, 1000);

  store.ClearData();
  EXPECT_FALSE(store.SignedInUser());
  const auto empty = store.User();
  EXPECT_TRUE(empty->Cars.empty());
  EXPECT_TRUE(empty->Missions.empty());
  EXPECT_TRUE(empty->UserID.empty());
  EXPECT_TRUE(store.RepairTimers().empty());
  engine.RunFor(2.0);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(store.ExtraLoginInfo);
  EXPECT_TRUE(store.DeviceInfo);

  // The same account logs in again: what was kept stays.
  store.SetUser(Player("u-1"));
  EXPECT_TRUE(store.IsUserIdIgnored("pest"));
  EXPECT_EQ(store.PendingMissionUpdates.size(), 1u);
  // Another account: the previous player's ignore list and pending updates go.
  store.ClearData();
  store.SetUser(Player("u-2"));
  EXPECT_TRUE(store.IgnoreList().empty());
  EXPECT_TRUE(store.PendingMissionUpdates.empty());
}

TEST_F(UserDataManagerTest, ThePlayersSettersReportTheirChangesThroughTheStore) {
  PlayerStoreServices services;
  struct Changes : NotificationObserver {
    std::vector<Json> seen;
    void Seen(const NSNotification& note) { seen.push_back(note.UserInfo); }
  } changes;
  NSNotificationCenter::DefaultCenter().AddObserver(
      &changes, T::UserDataChangedNotification,
      NSNotificationCenter::Handler::Of<&Changes::Seen>(&changes));
  store.SetUser(Player("u-1"));
  store.User()->SetCoins(10);
  store.User()->SetCoins(25);
  ASSERT_EQ(changes.seen.size(), 3u);  // the user name too
  EXPECT_EQ(changes.seen[2], (Json{{"key", "Coins"}, {"oldValue", 10}, {"newValue", 25}}));
}

TEST_F(UserDataManagerTest, TheLastCarPageRestartsOnlyTheDeliveriesStillRunning) {
  store.SetUser(Player("u-1"));
  auto arriving = std::make_shared<UserCar>();
  arriving->DeliveredDate = 4'000'000'000.0;
  auto delivered = std::make_shared<UserCar>();
  store.User()->Cars = {delivered, arriving, delivered};
  NSNotificationCenter::DefaultCenter().PostNotification("UserContentLoadingFinishedNotification");
  EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"RestartDelivery"}));
}

// Three changes within two seconds: the first timer posts and deletes the last change's timer;
// the second change's timer still posts.
TEST_F(UserDataManagerTest, ThreeStreetCreditChangesWithinTwoSecondsPostTwice) {
  store.SetUser(Player("u-1"));
  store.User()->StreetCredits = 420;
  store.PostStreetCreditsUpdate();
  engine.RunFor(0.5);
  store.PostStreetCreditsUpdate();
  engine.RunFor(0.5);
  store.PostStreetCreditsUpdate();
  engine.RunFor(1.1);
  EXPECT_EQ(neighbours.missionValues, (std::vector<float>{420.0f}));
  engine.RunFor(3.0);
  EXPECT_EQ(neighbours.missionValues, (std::vector<float>{420.0f, 420.0f}));
  EXPECT_EQ(neighbours.calls.front(), "Mission StreetCreditsChanged");
}

TEST_F(UserDataManagerTest, AReloadCancelsAPendingStreetCreditPost) {
  store.SetUser(Player("u-1"));
  store.User()->StreetCredits = 420;
  store.PostStreetCreditsUpdate();
  store.ClearData();
  engine.RunFor(3.0);
  EXPECT_TRUE(neighbours.missionValues.empty());
  EXPECT_FALSE(store.SignedInUser()) << "no blank player made by a late timer";
}

// The licence reply through a loopback server that signs its replies.
class LicenceTest : public UserDataManagerTest {
 protected:
  LicenceTest() {
    JUVNetworkProcessManager::Instance().DefaultQueue();
    EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server.Url("/")));
    // A player without a team asks for its invitations and applications when installed; both
    // are answered before the test's own reply is set.
    server.SetReply({200, nettest::SignedBody({.payload = "[]"}), {}});
    timedjobs::Posts teamLoads({UserDataManager::TeamRecruitRequestsUpdatedNotification,
                                UserDataManager::TeamApplicationsUpdatedNotification});
    store.SetUser(Player("u-1"));
    EXPECT_TRUE(engine.RunUntil([&] { return teamLoads.seen.size() == 2; }, 400'000));
    store.User()->SetPoints(100);
    store.ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
    settings.EditUsernameCostPoints = 15;
    settings.LicenseCompletePoints = 40;
  }
  // Sends the update and runs frames until the reply arrived.
  void Update() {
    bool done = false;
    store.UpdateUserDriverLicense([&](const Json&) { done = true; },
                                  [&](const Error&) { done = true; });
    ASSERT_TRUE(engine.RunUntil([&] { return done; }, 400'000));
  }
  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  PlayerStoreServices services;
  testsupport::HttpServer server;
};

TEST_F(LicenceTest, ACompletedLicenceEarnsPointsOnceAndEachLaterEditCosts) {
  server.SetReply({200, nettest::SignedBody({.payload = R"({"dateLastEditedUsername": 1766000000})"}), {}});
  Update();
  EXPECT_EQ(store.User()->Points(), 140);
  EXPECT_TRUE(store.ExtraLoginInfo->LicenseInfoComplete);
  EXPECT_EQ(store.User()->DateLastEditedUsername, 1766000000);
  Update();
  EXPECT_EQ(store.User()->Points(), 125);
  EXPECT_TRUE(store.ExtraLoginInfo->LicenseInfoComplete);
}

TEST_F(LicenceTest, AFailedUpdateChangesNoBalance) {
  server.SetReply({200, nettest::SignedBody({.errorCode = 621}), {}});
  Update();
  EXPECT_EQ(store.User()->Points(), 100);
  EXPECT_FALSE(store.ExtraLoginInfo->LicenseInfoComplete);
}

class IgnoreListTest : public LicenceTest {
 protected:
  // The ignore list request for the signed-in player; the server's list is "a" and "b".
  void Fetch() {
    server.SetReply({200, nettest::SignedBody({.payload = R"(["a", "b"])"}), {}});
    store.UpdateIgnoredList();
  }
};

TEST_F(IgnoreListTest, AReloadAddsNoSecondCopySoUnIgnoringLeavesThePlayerUnIgnored) {
  Fetch();
  ASSERT_TRUE(engine.RunUntil([&] { return store.IsUserIdIgnored("b"); }, 400'000));
  store.ClearData();
  store.SetUser(Player("u-1"));
  Fetch();
  // The second reply brings only ids already held: run until a request queued after it has been
  // answered.
  bool done = false;
  store.UpdateUserDriverLicense([&](const Json&) { done = true; }, [&](const Error&) { done = true; });
  ASSERT_TRUE(engine.RunUntil([&] { return done; }, 400'000));
  EXPECT_EQ(store.IgnoreList(), (std::vector<std::string>{"a", "b"}));
  store.UnIgnoreUserID("a");
  EXPECT_FALSE(store.IsUserIdIgnored("a"));
}

TEST_F(IgnoreListTest, AReplyArrivingAfterAnAccountSwitchIsDropped) {
  server.SetReply({200, nettest::SignedBody({.payload = R"(["a", "b"])"}), {}, false, true});
  store.UpdateIgnoredList();
  ASSERT_TRUE(engine.RunUntil([&] { return server.heldCount() == 1; }, 400'000));
  store.ClearData();
  store.SetUser(Player("u-2"));
  server.ReleaseHeld();
  // A later request of the new account, answered after the held one.
  server.SetReply({200, nettest::SignedBody({.payload = R"(["c"])"}), {}});
  store.UpdateIgnoredList();
  ASSERT_TRUE(engine.RunUntil([&] { return store.IsUserIdIgnored("c"); }, 400'000));
  EXPECT_EQ(store.IgnoreList(), (std::vector<std::string>{"c"}));
}

}  // namespace

// The application life cycle's way out and back outside a race lobby: what a short absence does,
// the static-version check after its interval, the restore after a long absence, the outdated
// reply's reload alert, replies the check cannot read, and a player who is not signed in.
#include <gtest/gtest.h>

#include "api/vc_web_constants.h"
#include "engine/notification_services.h"
#include "ui/widgets/ui_event_button.h"
#include "tests/app/lifecycle_fixture.h"
#include "tests/engine/ui/tap_widget.h"

namespace lifecycletest {
namespace {

const std::vector<std::string> kSessionRestart = {"stopSession", "startSession",
                                                  "customEvent session_start"};
const std::vector<std::string> kAppOpen = {"[Launch][AppOpen][][]"};

TEST_F(LifecycleTest, AShortAbsenceOnlyRestartsTheSessionAndChecksTheNotifications) {
  ShowScreen("GarageView");
  OpenReady(kMainSocket, "socket");
  const double restoredAt = notifier->lastRestoreTime;
  const double checkedAt = notifier->lastStaticVersionCheckTime;

  Leave();
  EXPECT_EQ(notes[AppNotifications::ApplicationEnteredBackgroundNotification], 1);
  EXPECT_FALSE(iOS::NotificationServices::scheduledLocalNotifications().empty())
      << "the retention messages wait for the player";
  EXPECT_EQ(AnalyticsCalls(), std::vector<std::string>{"stopSession"});
  ComeBackAfter(60.0);
  ASSERT_TRUE(SocketsSettled());

  EXPECT_EQ(AnalyticsCalls(), kSessionRestart);
  EXPECT_EQ(AppOpenEvents(), kAppOpen);
  EXPECT_TRUE(iOS::NotificationServices::scheduledLocalNotifications().empty())
      << "back in the app, the scheduled notifications are cancelled";
  EXPECT_TRUE(Record("static/version").empty());
  EXPECT_TRUE(Record("user/restore").empty());
  EXPECT_TRUE(PresenceOn("main").empty());
  EXPECT_EQ(CurrentScreen(), "GarageView");
  EXPECT_EQ(notifier->lastRestoreTime, restoredAt);
  EXPECT_EQ(notifier->lastStaticVersionCheckTime, checkedAt);
}

TEST_F(LifecycleTest, PastTheStaticIntervalTheCheckRunsAndTheRestoreWaitsEvenWhenDue) {
  ShowScreen("GarageView");
  OpenReady(kMainSocket, "socket");
  // Both are due; only the check runs, and its up-to-date reply (from the double) finds the
  // restore due only when the restore interval has passed too.
  settings().RestoreIntervalInHours = 2.0f;
  const double restoredAt = notifier->lastRestoreTime;
  server->Script("static/version", {.payload = Json{{"staticDataOutdated", false}}});
  AwayFor(3600.0);
  ASSERT_TRUE(WaitForRequests("static/version"));
  ASSERT_TRUE(SocketsSettled());
  EXPECT_TRUE(Record("user/restore").empty());
  EXPECT_EQ(notifier->lastRestoreTime, restoredAt);
  EXPECT_GE(notifier->lastStaticVersionCheckTime, restoredAt + 3600.0);
  EXPECT_EQ(CurrentScreen(), "GarageView");
  EXPECT_TRUE(PresenceOn("main").empty());
  EXPECT_TRUE(Alerts().empty());

  // The same with the restore interval passed as well: the check still goes first, and the restore
  // follows its reply.
  settings().RestoreIntervalInHours = 0.5f;
  AwayFor(3600.0);
  ASSERT_TRUE(WaitForRequests("static/version", 2));
  ASSERT_TRUE(WaitForRequests("user/restore"));
  EXPECT_EQ(Record("static/version").size(), 2u);
  EXPECT_EQ(lifecycleNeighbours.calls, std::vector<std::string>{"ClearFriendSyncTimes"});
  EXPECT_EQ(CurrentScreen(), NavigationCommander::kHomeViewClassName);
}

TEST_F(LifecycleTest, AfterTheRestoreIntervalTheStoreIsRestoredAndThePlayerIsHomeAndAvailable) {
  ShowScreen("GarageView");
  OpenReady(kMainSocket, "socket");
  settings().StaticVersionCheckInSeconds = 86400.0;
  const std::string buddy = OtherPlayer("device-buddy");
  server->WithState([&](devserver::StateStore& state) {
    state.SetTeam(userId, "team-9");
    state.AddFriend(userId, buddy);
    state.SetPendingRace(userId, "race-7");
  });

  AwayFor(2 * 3600.0);
  EXPECT_EQ(CurrentScreen(), NavigationCommander::kHomeViewClassName);
  ASSERT_TRUE(WaitForRequests("user/restore"));
  ASSERT_TRUE(RequestsAnswered());
  EXPECT_EQ(Record("user/restore")[0].payload.value("userID", ""), userId);
  EXPECT_TRUE(Record("static/version").empty());
  ASSERT_TRUE(WaitForPresence("main", 1));
  ASSERT_TRUE(SocketsSettled());
  EXPECT_EQ(PresenceOn("main"), std::vector<int>{1});

  const auto user = store().SignedInUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->TeamID(), std::optional<std::string>("team-9"));
  ASSERT_EQ(user->Friends.size(), 1u);
  EXPECT_EQ(user->Friends[0]->FriendID, buddy);
  EXPECT_EQ(user->PendingRaceID, "race-7");
  EXPECT_EQ(lifecycleNeighbours.calls, std::vector<std::string>{"ClearFriendSyncTimes"});
  EXPECT_EQ(AnalyticsCalls(), kSessionRestart);
}

TEST_F(LifecycleTest, AnOutdatedReplyShowsTheAlertWhoseButtonReloadsTheApp) {
  ShowScreen("GarageView");
  // The double holds no static data package of the client's version: outdated.
  AwayFor(700.0);
  ASSERT_TRUE(WaitForRequests("static/version"));
  ASSERT_TRUE(Until([] { return !Alerts().empty(); }));
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0]->Message, "New game data is ready.");
  EXPECT_EQ(notes[JUVNetworkConstants::ReloadAppNotification], 0);
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->SubmitButton));
  EXPECT_EQ(notes[JUVNetworkConstants::ReloadAppNotification], 1);
  EXPECT_EQ(settings().StaticVersionCheckInSeconds, 300.0) << "the double's interval is taken";
}

TEST_F(LifecycleTest, ACheckIntervalThatIsNoNumberOfSecondsLeavesTheSettingAndTheFlagStillCounts) {
  ShowScreen("GarageView");
  struct Case {
    Json interval;
    double expected;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"abc", 600.0, true},    {"-5", 600.0, true}, {"1e400", 600.0, true},
      {"12s", 600.0, true},    {"", 600.0, true},   {Json(true), 600.0, true},
      {"900.5", 900.5, false}, {450, 450.0, false}, {"0", 0.0, false},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    settings().StaticVersionCheckInSeconds = 600.0;
    const size_t warningsBefore = IntervalWarnings();
    // The flag is present and false, and no restore is due: nothing else happens.
    server->Script("static/version", {.payload = Json{{"staticVersionCheckInSeconds", c.interval},
                                                      {"staticDataOutdated", false}},
                                      .once = true});
    VCWebRequests::RequestGameStaticVersionCheck();
    ASSERT_TRUE(WaitForRequests("static/version", ++sent));
    ASSERT_TRUE(RequestsAnswered());
    EXPECT_EQ(settings().StaticVersionCheckInSeconds, c.expected) << c.interval.dump();
    EXPECT_EQ(IntervalWarnings() > warningsBefore, c.warned) << c.interval.dump();
  }
  EXPECT_TRUE(Alerts().empty());
  EXPECT_TRUE(Record("user/restore").empty());

  // A reply without either key changes nothing; an unreadable interval does not hide the flag.
  settings().StaticVersionCheckInSeconds = 600.0;
  server->Script("static/version", {.payload = Json::object(), .once = true});
  VCWebRequests::RequestGameStaticVersionCheck();
  ASSERT_TRUE(WaitForRequests("static/version", ++sent));
  ASSERT_TRUE(RequestsAnswered());
  EXPECT_EQ(settings().StaticVersionCheckInSeconds, 600.0);
  EXPECT_TRUE(Alerts().empty());
  server->Script("static/version", {.payload = Json{{"staticVersionCheckInSeconds", "abc"},
                                                    {"staticDataOutdated", true}},
                                    .once = true});
  VCWebRequests::RequestGameStaticVersionCheck();
  ASSERT_TRUE(Until([] { return !Alerts().empty(); }));
  EXPECT_EQ(settings().StaticVersionCheckInSeconds, 600.0);
}

TEST_F(LifecycleTest, SignedOutNeitherChecksNorRestoresButTheLobbyStillGoesHome) {
  ShowScreen(NavigationCommander::kRaceLobbyViewClassName);
  store().SetUser(std::make_shared<User>());
  AwayFor(3 * 3600.0);
  ASSERT_TRUE(RequestsAnswered());
  EXPECT_TRUE(Record("static/version").empty());
  EXPECT_TRUE(Record("user/restore").empty());
  EXPECT_EQ(CurrentScreen(), NavigationCommander::kHomeViewClassName);
  EXPECT_EQ(AnalyticsCalls(), kSessionRestart);
  EXPECT_EQ(AppOpenEvents(), kAppOpen);

  // An up-to-date reply arriving after a sign-out asks for no restore, though one is due.
  settings().RestoreIntervalInHours = 0.5f;
  NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
      VCWebNotifications::StaticVersionReceived, Json{{"staticDataOutdated", false}});
  engine.RunFrames(2);
  ASSERT_TRUE(RequestsAnswered());
  EXPECT_TRUE(Record("user/restore").empty());
}

}  // namespace
}  // namespace lifecycletest

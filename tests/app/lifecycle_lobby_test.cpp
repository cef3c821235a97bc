// The application life cycle in a race lobby, and at quit: a lobby that may be left loses its race
// socket on the way out and is left for home, available, on the way back; a rewarded video started
// from the lobby keeps socket, session and lobby; a lobby that may not be left (a race on, the
// tutorial) is kept. Quit closes the sockets and cancels the requests before the stores go.
#include <gtest/gtest.h>

#include "model/ss_user.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/app/lifecycle_fixture.h"

namespace lifecycletest {
namespace {

TEST_F(LifecycleTest, ALobbyThatMayBeLeftLosesItsRaceSocketAndComesBackHomeAvailable) {
  ShowScreen(NavigationCommander::kRaceLobbyViewClassName);
  OpenSockets();
  EXPECT_TRUE(ApplicationLifecycleNotifier::ShouldPopHome());

  Leave();
  EXPECT_FALSE(manager().SocketIsValid(kRaceSocket));
  EXPECT_TRUE(manager().SocketIsValid(kMainSocket));
  EXPECT_EQ(notes[AppNotifications::ApplicationEnteredBackgroundNotification], 1);
  ComeBackAfter(30.0);

  EXPECT_EQ(CurrentScreen(), NavigationCommander::kHomeViewClassName);
  ASSERT_TRUE(WaitForPresence("main", 1));
  ASSERT_TRUE(SocketsSettled());
  EXPECT_EQ(PresenceOn("main"), std::vector<int>{1});
  EXPECT_TRUE(PresenceOn("race").empty());
  EXPECT_TRUE(Record("user/restore").empty()) << "no restore was due";
}

TEST_F(LifecycleTest, ARewardedVideoFromTheLobbyKeepsSocketSessionAndLobby) {
  ShowScreen(NavigationCommander::kRaceLobbyViewClassName);
  OpenSockets();
  auto me = std::make_shared<SSUser>();
  me->UserID = userId;
  me->SetPresence(SocketMessages::SSUserPresence::Online);
  challenge.currentUser = me;

  // The video player asks through the user interface's slot.
  ApplicationLifecycleSwitches::Get().DontPopHomeOnPause();
  EXPECT_TRUE(ApplicationLifecycleNotifier::dontPopHomeOnPause());
  EXPECT_TRUE(ApplicationLifecycleNotifier::dontStartNewSession());
  ASSERT_TRUE(WaitForPresence("main", 1));
  ASSERT_TRUE(WaitForPresence("race", 1));
  EXPECT_EQ(me->Presence(), SocketMessages::SSUserPresence::Busy);

  Leave();
  EXPECT_TRUE(manager().SocketIsValid(kRaceSocket));
  EXPECT_EQ(notes[AppNotifications::ApplicationEnteredBackgroundNotification], 0);
  EXPECT_TRUE(AnalyticsCalls().empty()) << "the session stays open";
  ComeBackAfter(45.0);

  EXPECT_TRUE(AnalyticsCalls().empty()) << "no new session either";
  EXPECT_EQ(CurrentScreen(), NavigationCommander::kRaceLobbyViewClassName);
  ASSERT_TRUE(WaitForPresence("main", 2));
  ASSERT_TRUE(WaitForPresence("race", 2));
  ASSERT_TRUE(SocketsSettled());
  EXPECT_EQ(PresenceOn("main"), (std::vector<int>{2, 1}));
  EXPECT_EQ(PresenceOn("race"), (std::vector<int>{2, 1}));
  EXPECT_EQ(me->Presence(), SocketMessages::SSUserPresence::Online);
  EXPECT_FALSE(ApplicationLifecycleNotifier::dontPopHomeOnPause());
  EXPECT_FALSE(ApplicationLifecycleNotifier::dontStartNewSession());

  // The next absence is an ordinary one again.
  AwayFor(30.0);
  EXPECT_EQ(CurrentScreen(), NavigationCommander::kHomeViewClassName);
  EXPECT_EQ(AnalyticsCalls(),
            (std::vector<std::string>{"stopSession", "startSession", "customEvent session_start"}));
}

TEST_F(LifecycleTest, ALobbyThatMayNotBeLeftKeepsItsRaceSocketAndTheSwitchesStayOff) {
  ShowScreen(NavigationCommander::kRaceLobbyViewClassName);
  OpenSockets();
  struct Case {
    const char* what;
    bool canPressBack;
    bool tutorial;
  };
  for (const Case c : {Case{"a race on", false, false}, Case{"the tutorial", true, true}}) {
    ScreenQueries::Get().RaceChallengeCanPressBack = [c] { return c.canPressBack; };
    ScreenQueries::Get().IsTutorialActive = [c] { return c.tutorial; };
    EXPECT_FALSE(ApplicationLifecycleNotifier::ShouldPopHome()) << c.what;
    ApplicationLifecycleSwitches::Get().DontPopHomeOnPause();
    EXPECT_FALSE(ApplicationLifecycleNotifier::dontPopHomeOnPause()) << c.what;
    AwayFor(30.0);
    EXPECT_TRUE(manager().SocketIsValid(kRaceSocket)) << c.what;
    EXPECT_EQ(CurrentScreen(), NavigationCommander::kRaceLobbyViewClassName) << c.what;
  }
  ASSERT_TRUE(SocketsSettled());
  EXPECT_TRUE(PresenceOn("main").empty());

  // A platform sign-in keeps only the session.
  ScreenQueries::Get() = ScreenQueries{};
  KontagentBinding::ClearRecordedCalls();
  ApplicationLifecycleSwitches::Get().DontStartNewSession();
  AwayFor(30.0);
  EXPECT_TRUE(AnalyticsCalls().empty());
  EXPECT_FALSE(ApplicationLifecycleNotifier::dontStartNewSession());
  EXPECT_EQ(CurrentScreen(), NavigationCommander::kHomeViewClassName);
}

TEST_F(LifecycleTest, QuitClosesTheSocketsAndCancelsTheRequestsBeforeTheStoresGo) {
  LoadSamplePackage();
  OpenSockets();
  ASSERT_TRUE(StaticDataLibraryManager::SharedInstance().CurrentStaticDataVersion().has_value());
  SessionDataManager::SharedInstance().assetBaseURLString = "http://assets/";
  // A restore the double holds back, still pending at quit.
  devserver::ScriptedReply held;
  held.delay = std::chrono::milliseconds(400);
  server->Script("user/restore", held);
  VCWebRequests::RequestRestore(userId);
  ASSERT_TRUE(WaitForRequests("user/restore"));

  bool socketsClosedFirst = false;
  bool requestsCancelledFirst = false;
  bool storesGoneBeforeChat = false;
  lifecycleNeighbours.atChatRelease = [&] {
    socketsClosedFirst =
        !manager().SocketIsValid(kMainSocket) && !manager().SocketIsValid(kRaceSocket);
    requestsCancelledFirst = true;
    for (JUVNetworkRequestQueue* queue : JUVNetworkProcessManager::Instance().AllQueues()) {
      if (queue->OperationCount() > 0 || queue->ProcessingCount() > 0)
        requestsCancelledFirst = false;
    }
    storesGoneBeforeChat = !UserDataManager::SharedInstance().SignedInUser();
  };
  engine.SendApplicationQuit();
  EXPECT_TRUE(socketsClosedFirst);
  EXPECT_TRUE(requestsCancelledFirst);
  EXPECT_TRUE(storesGoneBeforeChat);
  EXPECT_EQ(lifecycleNeighbours.calls, std::vector<std::string>{"ReleaseChatManager"});

  // The next access makes fresh, empty stores, and the held reply never reaches them.
  EXPECT_FALSE(StaticDataLibraryManager::SharedInstance().CurrentStaticDataVersion().has_value());
  EXPECT_EQ(SessionDataManager::SharedInstance().assetBaseURLString, "");
  Pump([] { return false; }, 1.0);
  EXPECT_EQ(UserDataManager::SharedInstance().SignedInUser(), nullptr);
}

}  // namespace
}  // namespace lifecycletest

// A reconnect of the race socket asked by the game-server double (action 903) during a challenge
// and outside one; whether the player may go back, is busy, and may challenge.
#include <gtest/gtest.h>

#include "tests/app/screen_root_support.h"
#include "tests/lobby/challenge_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace lobbytest {
namespace {

class ReconnectTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    apptest::MakeScreenStackRoot();
  }
  // The double asks for a reconnect over the race socket; frames run until the manager has it.
  void AskReconnect(int delay, const std::string& message) {
    const std::string address = "ws://127.0.0.1:9/race" + std::to_string(++asks);
    const Json frame{
        {"a", 903},
        {"data", Json::array({{{"address", address}, {"type", delay}, {"message", message}}})},
        {"id", 0}};
    ASSERT_EQ(server->PushFrame(userId, "race", frame.dump(), false), 1);
    ASSERT_TRUE(Pump([&] { return manager().reconnectAddress == address; }));
  }
  int asks = 0;
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
};

TEST_F(ReconnectTest, DuringAChallengeTheReconnectWaitsForIdleWithTheRemainingDelay) {
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeCallToMe>());
  AskReconnect(10, "");
  EXPECT_TRUE(manager().reconnectPending);
  EXPECT_FALSE(manager().canIssueChallenge());
  EXPECT_TRUE(Alerts().empty()) << "no message, no alert";

  AskReconnect(10, "The room server moves");
  const auto alerts = Alerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->Message, "The room server moves");

  engine.RunFor(3.0);
  EXPECT_EQ(manager().RemainingReconnectDelay(), 7);
  State::Queue<JUVRaceChallengeNotRacingState>(nullptr);
  engine.RunFrame(0.0);
  ASSERT_TRUE(State::IsExactly<JUVRaceChallengeNotRacingState>(manager().raceChallengeState()));
  EXPECT_FALSE(manager().reconnectPending) << "entering idle carries the reconnect out";
  EXPECT_TRUE(manager().canIssueChallenge());

  // Waited longer than asked, or a negative delay: no wait at all.
  manager().reconnectDelay = 2;
  manager().reconnectRequestedAt = GameTimer::SharedInstance().TimeStamp() - 5;
  EXPECT_EQ(manager().RemainingReconnectDelay(), 0);
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeCallToMe>());
  manager().ReconnectWithDelay("ws://127.0.0.1:9/race", -4, "");
  EXPECT_EQ(manager().reconnectDelay, 0);
}

TEST_F(ReconnectTest, OutsideAChallengeTheReconnectIsNotKept) {
  // In the idle state the socket handler reconnects without the manager; asked directly, the
  // manager reconnects at once and shows nothing.
  manager().ReconnectWithDelay("ws://127.0.0.1:9/race", 5, "The room server moves");
  EXPECT_FALSE(manager().reconnectPending);
  EXPECT_EQ(manager().RemainingReconnectDelay(), 5);
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(ReconnectTest, BackAndBusyFollowTheStateAndTheLobby) {
  FakeLobby lobby;
  struct Case {
    const char* name;
    std::function<std::shared_ptr<State>()> state;
    bool withLobby, resultInProgress;
    SSUserPresence presence;
    bool canPressBack, busy;
  };
  const auto idle = [] { return std::make_shared<JUVRaceChallengeNotRacingState>(); };
  const auto staging = [] { return std::make_shared<JUVRaceChallengeStagingState>(); };
  const auto none = [] { return std::shared_ptr<State>(); };
  const std::vector<Case> cases = {
      {"no state", none, true, true, SSUserPresence::Busy, true, false},
      {"idle, no lobby", idle, false, true, SSUserPresence::Busy, true, false},
      {"idle, lobby at rest", idle, true, false, SSUserPresence::Online, true, false},
      {"idle, a race flow runs", idle, true, true, SSUserPresence::Online, false, false},
      {"in a challenge, busy", staging, false, false, SSUserPresence::Busy, false, true},
      {"in a challenge, in the challenge", staging, false, false, SSUserPresence::InChallenge,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager().SetRaceChallengeState(c.state());
    manager().SetRaceLobbyView(c.withLobby ? &lobby : nullptr);
    lobby.manager.ResultInProgress = c.resultInProgress;
    me->SetPresence(c.presence);
    EXPECT_EQ(manager().CanPressBack(), c.canPressBack);
    EXPECT_EQ(manager().isPlayerBusyInARaceChallenge(), c.busy);
    EXPECT_EQ(manager().IsNotRacing(),
              c.name == std::string("no state") || std::string(c.name).starts_with("idle"));
  }
  // A lobby that goes away takes itself out of the manager.
  {
    FakeLobby shortLived;
    manager().SetRaceLobbyView(&shortLived);
  }
  EXPECT_EQ(manager().raceLobbyView(), nullptr);
}

}  // namespace
}  // namespace lobbytest

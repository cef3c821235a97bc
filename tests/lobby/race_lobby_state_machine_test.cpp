// The lobby state machine's setter and step: exit before enter, a state that hands over inside its
// own Enter, null only exiting, the frame time reaching the current state, and every state class
// told apart by its exact class and name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/model_services.h"
#include "tests/support/log_capture.h"

namespace {

// Logs its calls; optionally hands over to another state in its Enter.
class LoggingState : public RaceLobbyAbstractState {
 public:
  // The log is held by reference and must outlive every state, including one that writes its exit
  // while the manager is being destroyed.
  LoggingState(std::vector<std::string>& log, std::string name,
               std::shared_ptr<RaceLobbyAbstractState> next = nullptr)
      : log_(log), name_(std::move(name)), next_(std::move(next)) {}
  // All instances share this class name; the log tells them apart by name_ instead.
  std::string_view ClassName() const override { return "LoggingState"; }
  void Enter(RaceLobbyManager* manager) override {
    RaceLobbyAbstractState::Enter(manager);
    log_.push_back("enter " + name_);
    // Handing over comes last, after this state's own entry is logged, so the log reads enter b,
    // exit b, enter c. SetState replaces this state while its Enter is still running, so nothing
    // should use its members after this call.
    if (next_) manager->SetState(next_);
  }
  void Exit() override { log_.push_back("exit " + name_); }
  // std::to_string writes six decimals, so a step of 0.25 is logged as 0.250000, the form the
  // expected log uses.
  void Execute(double dt) override { log_.push_back("step " + name_ + " " + std::to_string(dt)); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::shared_ptr<RaceLobbyAbstractState> next_;
};

// Checks the calls as one ordered log, so a missing, extra or misplaced exit or enter fails the
// comparison at the end.
TEST(RaceLobbyStateMachineTest, TheSetterExitsTheOldStateBeforeEnteringTheNew) {
  Engine engine;
  // Declared outside the inner block because the manager's destruction at the block's end still
  // logs "exit d".
  std::vector<std::string> log;
  {
    RaceLobbyManager manager;
    manager.SetState(std::make_shared<LoggingState>(log, "a"));
    EXPECT_EQ(manager.State()->raceLobbyManager, &manager);
    auto c = std::make_shared<LoggingState>(log, "c");
    manager.SetState(std::make_shared<LoggingState>(log, "b", c));
    // The outer SetState, called with b, returns only after b has handed over to c. It must not
    // put b back as the current state once the inner call is done.
    EXPECT_EQ(manager.State(), c.get());
    engine.RunFrame(0.25);
    // The elapsed time grows although LoggingState's Execute never calls the base one, so the
    // count does not depend on a state's own step.
    EXPECT_DOUBLE_EQ(c->ElapsedTime(), 0.25);
    manager.Step(0.5);
    // Setting null exits c and enters nothing, which leaves State() null until the next SetState.
    manager.SetState(nullptr);
    EXPECT_EQ(manager.State(), nullptr);
    manager.Step(0.5);  // no state: nothing
    manager.SetState(std::make_shared<LoggingState>(log, "d"));
  }
  // The manager's engine component steps the state with each frame's time; Step does directly.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter c",
                                           "step c 0.250000", "step c 0.500000", "exit c",
                                           "enter d", "exit d"}));
}

TEST(RaceLobbyStateMachineTest, EveryStateClassHasItsOwnName) {
  // The list is kept by hand, so a new state class is covered only once it is added here.
  const std::vector<std::shared_ptr<RaceLobbyAbstractState>> states = {
      std::make_shared<RaceLobbyInitializeState>(),
      std::make_shared<RaceLobbySwapRaceRoomState>(),
      std::make_shared<RaceLobbyMPEnterState>(),
      std::make_shared<RaceLobbyMPIdleState>(),
      std::make_shared<RaceLobbyMPIdleNoReplayState>(),
      std::make_shared<RaceLobbyMPViewUserState>(),
      std::make_shared<RaceLobbyMPChallengeAnnouncementState>(),
      std::make_shared<RaceLobbyMPBettingState>(),
      std::make_shared<RaceLobbyMPRacingState>(),
      std::make_shared<RaceLobbyMPRaceResultsState>(),
      std::make_shared<RaceLobbyMPRaceResultsSpectatorState>(),
      std::make_shared<RaceLobbyMPInterstitialCheckState>(),
      std::make_shared<RaceLobbyMPReturnToMPLobbyFromRaceState>(),
      std::make_shared<RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState>(),
      std::make_shared<RaceLobbyMPSelfChickenOutState>(),
      std::make_shared<RaceLobbyMPOpponentChickenOutState>(),
      std::make_shared<RaceLobbyMPReturnToMPLobbyFromChickenOutState>(),
      std::make_shared<RaceLobbyCampEnterState>(),
      std::make_shared<RaceLobbyCampIdleState>(),
      std::make_shared<RaceLobbyCampRacingState>(),
      std::make_shared<RaceLobbyCampRegisterCarState>(),
      std::make_shared<RaceLobbyCampInterstitialCheckState>(),
      std::make_shared<RaceLobbyCampReturnWorldMapFromRaceState>(),
      std::make_shared<RaceLobbyCampReturnToLobbyFromRaceState>(),
      std::make_shared<RaceLobbyDCEnterState>(),
      std::make_shared<RaceLobbyDCIdleState>(),
      std::make_shared<RaceLobbyDCRacingState>(),
      std::make_shared<RaceLobbyDCInterstitialCheckState>(),
      std::make_shared<RaceLobbyDCReturnToWorldMapFromRaceState>(),
      std::make_shared<RaceLobbyDCReturnToLobbyFromRaceState>(),
      std::make_shared<RaceLobbyTurfWarsEnterState>(),
      std::make_shared<RaceLobbyTurfWarsReturnToLobbyState>(),
  };
  std::set<std::string> names;
  for (const auto& state : states) {
    const std::string name(state->ClassName());
    EXPECT_TRUE(name.starts_with("RaceLobby") && name.ends_with("State")) << name;
    names.insert(name);
  }
  // The set drops duplicates, so two classes sharing a name would leave fewer names than states.
  EXPECT_EQ(names.size(), states.size());
}

// The open lobby with its manager, as the challenge manager reaches it.
class Lobby : public RaceChallengeLobby {
 public:
  RaceLobbyManager manager;
  RaceLobbyManager* LobbyManager() override { return &manager; }
};

// Stands in for the ad service. Tests choose whether an ad is due and whether its screen opens;
// the double never reports a close itself, so the test decides when the ad ends.
class Ads : public LobbyAdHelperService {
 public:
  bool due = false;
  bool screen = true;
  int shown = 0;
  bool ShouldShowInterstitial() override { return due; }
  bool ShowInterstitialController() override {
    // Counted before the answer is given, so a screen that fails to open counts as well.
    ++shown;
    return screen;
  }
};

class InterstitialCheckTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the address registered with the shared challenge
  // manager is that of a finished lobby. Each test registers its own, which also replaces the null
  // left by the last test.
  InterstitialCheckTest() { RaceChallengeManager::SharedInstance().SetRaceLobbyView(&lobby); }
  static void Closed() {
    NSNotificationCenter::DefaultCenter().PostNotification(
        LobbyAdHelperService::InterstitialAdsControllerClosedNotification);
  }
  std::string Current() const {
    return lobby.manager.State() ? std::string(lobby.manager.State()->ClassName()) : "none";
  }
  // Takes one check state through both paths. With no ad due, SetState already returns in the next
  // state; with one due, the check stays current until the close is posted. T must have a
  // kClassName that matches its ClassName().
  template <class T>
  void Check(const std::string& next) {
    SCOPED_TRACE(std::string(T::kClassName));
    ads.due = false;
    lobby.manager.SetState(std::make_shared<T>());
    EXPECT_EQ(Current(), next) << "no ad due: on at once";
    ads.due = true;
    lobby.manager.SetState(std::make_shared<T>());
    EXPECT_EQ(Current(), std::string(T::kClassName)) << "waits for the ad screen";
    Closed();
    EXPECT_EQ(Current(), next);
    Closed();  // a second close is not heard any more
    EXPECT_EQ(Current(), next);
  }

  // The order of these members matters. The engine is built before the lobby's manager and
  // destroyed after it, and the slot installation, declared last, goes before the Ads object it
  // refers to.
  Engine engine;
  Lobby lobby;
  Ads ads;
  SlotInstallation<LobbyAdHelperService> adsInstalled =
      ServiceSlot<LobbyAdHelperService>::InstallScoped(ads);
};

TEST_F(InterstitialCheckTest, EachCheckGoesOnToItsModesNextStateWhenTheAdIsDoneOrNoneIsDue) {
  // The room's return goes on to the idle room at once.
  Check<RaceLobbyMPInterstitialCheckState>("RaceLobbyMPIdleState");
  Check<RaceLobbyCampInterstitialCheckState>("RaceLobbyCampReturnWorldMapFromRaceState");
  Check<RaceLobbyDCInterstitialCheckState>("RaceLobbyDCReturnToWorldMapFromRaceState");
  // Each Check opens the screen once, in its half with an ad due, and the other half opens none: 1
  // + 1 + 1 = 3.
  EXPECT_EQ(ads.shown, 3);
}

TEST_F(InterstitialCheckTest, AnAdScreenThatCannotOpenDoesNotHoldTheLobby) {
  testsupport::LogCapture log;
  ads.due = true;
  ads.screen = false;
  lobby.manager.SetState(std::make_shared<RaceLobbyMPInterstitialCheckState>());
  // No close is posted here, so the state has moved on by itself after the failed opening.
  EXPECT_EQ(Current(), "RaceLobbyMPIdleState") << "through the room's return";
  ASSERT_FALSE(log.Warnings().empty());
}

TEST_F(InterstitialCheckTest, ALobbyGoneDuringTheAdChangesNothing) {
  testsupport::LogCapture log;
  ads.due = true;
  auto check = std::make_shared<RaceLobbyDCInterstitialCheckState>();
  lobby.manager.SetState(check);
  // Only the registration is removed while the check is waiting. The lobby object lives on in the
  // fixture, so its state can still be read after the close.
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(nullptr);
  Closed();
  EXPECT_EQ(Current(), "RaceLobbyDCInterstitialCheckState");
  ASSERT_FALSE(log.Warnings().empty());
  EXPECT_NE(log.Warnings().back().find("the race lobby is gone"), std::string::npos);
}

}  // namespace

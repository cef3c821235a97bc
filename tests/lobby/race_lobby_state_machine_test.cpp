// The lobby state machine's setter and step: exit before enter, a state that hands over inside its
// own Enter, null only exiting, the frame time reaching the current state, and every state class
// told apart by its exact class and name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"

namespace {

// Logs its calls; optionally hands over to another state in its Enter.
class LoggingState : public RaceLobbyAbstractState {
 public:
  LoggingState(std::vector<std::string>& log, std::string name,
               std::shared_ptr<RaceLobbyAbstractState> next = nullptr)
      : log_(log), name_(std::move(name)), next_(std::move(next)) {}
  std::string_view ClassName() const override { return "LoggingState"; }
  void Enter(RaceLobbyManager* manager) override {
    RaceLobbyAbstractState::Enter(manager);
    log_.push_back("enter " + name_);
    if (next_) manager->SetState(next_);
  }
  void Exit() override { log_.push_back("exit " + name_); }
  void Execute(double dt) override { log_.push_back("step " + name_ + " " + std::to_string(dt)); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::shared_ptr<RaceLobbyAbstractState> next_;
};

TEST(RaceLobbyStateMachineTest, TheSetterExitsTheOldStateBeforeEnteringTheNew) {
  Engine engine;
  std::vector<std::string> log;
  {
    RaceLobbyManager manager;
    manager.SetState(std::make_shared<LoggingState>(log, "a"));
    EXPECT_EQ(manager.State()->raceLobbyManager, &manager);
    auto c = std::make_shared<LoggingState>(log, "c");
    manager.SetState(std::make_shared<LoggingState>(log, "b", c));
    EXPECT_EQ(manager.State(), c.get());
    engine.RunFrame(0.25);
    EXPECT_DOUBLE_EQ(c->ElapsedTime(), 0.25);
    manager.Step(0.5);
    manager.SetState(nullptr);
    EXPECT_EQ(manager.State(), nullptr);
    manager.Step(0.5);  // no state: nothing
    manager.SetState(std::make_shared<LoggingState>(log, "d"));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter c",
                                           "step c 0.500000", "exit c", "enter d", "exit d"}));
}

TEST(RaceLobbyStateMachineTest, EveryStateClassHasItsOwnName) {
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
  EXPECT_EQ(names.size(), states.size());
}

}  // namespace

// The lobby's shared states over a room opened at the game-server double: the initialise state's
// set-up, the two returns to the world map (with and without a damaged engine, with and without a
// lobby), and which states pause or resume the background downloads.
#include <algorithm>
#include <gtest/gtest.h>

#include <typeinfo>

#include "car/assets/asset_manager.h"
#include "model/ss_user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/screens/hints_service.h"

namespace lobbytest {
namespace {

class Device : public LobbyDeviceService {
 public:
  bool underpowered = false;
  bool IsDeviceUnderpowered() override { return underpowered; }
};

class StatesTest : public RaceLobbyTest {
 protected:
  void SetUp() override {
    assets = engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
    RaceLobbyTest::SetUp();
    recordingHints.log = &hints;
    Hints::Install(&recordingHints);
  }
  void TearDown() override {
    Hints::Install(nullptr);
    RaceLobbyTest::TearDown();
  }
  // Records each hold and release of the hints engine.
  struct RecordingHints : HintsService {
    std::vector<bool>* log = nullptr;
    void SupressHints() override { log->push_back(true); }
    void ResumeHints() override { log->push_back(false); }
  };
  UserEngine& Engine() {
    auto& car = player().Cars.front();
    if (!car->UserEngine) car->UserEngine = std::make_shared<UserEngine>();
    return *car->UserEngine;
  }

  AssetManager* assets = nullptr;
  std::vector<bool> hints;
  RecordingHints recordingHints;
  Device device;
  SlotInstallation<LobbyDeviceService> deviceInstalled =
      ServiceSlot<LobbyDeviceService>::InstallScoped(device);
};

TEST_F(StatesTest, InitializeSetsTheRoomUpWithoutARace) {
  // A lobby opened with no room record of the player builds it from the player and the car.
  manager().SetChallengeCurrentUser(nullptr);
  manager().SetRaceChallengeState(nullptr);
  assets->PauseDownloading(true);
  lobbyManager().raceManager = std::make_shared<RaceManager>();
  lobbyManager().ShouldDisplayNavigationBar = false;
  lobbyManager().ReturningFromSpectatorRace = true;
  SessionDataManager::SharedInstance().AiRaceRoomHelper = nullptr;
  lobbyManager().SetState(std::make_shared<RaceLobbyInitializeState>());
  EXPECT_EQ(Current(), "RaceLobbyInitializeState") << "it waits for the scene";
  ASSERT_NE(manager().challengeCurrentUser, nullptr);
  EXPECT_EQ(manager().challengeCurrentUser->UserID, userId);
  ASSERT_NE(manager().challengeCurrentUser->SsUserCar, nullptr);
  EXPECT_EQ(manager().challengeCurrentUser->SsUserCar->UserCarID, 31);
  EXPECT_EQ(lobbyManager().raceManager, nullptr);
  EXPECT_TRUE(lobbyManager().ShouldDisplayNavigationBar);
  EXPECT_FALSE(lobbyManager().ReturningFromSpectatorRace);
  EXPECT_FALSE(AssetManager::prepPaused());
  ASSERT_NE(manager().raceChallengeState(), nullptr);
  EXPECT_TRUE(typeid(*manager().raceChallengeState()) == typeid(JUVRaceChallengeNotRacingState));
  // An existing record is kept.
  const auto record = manager().challengeCurrentUser;
  lobbyManager().SetState(std::make_shared<RaceLobbyInitializeState>());
  EXPECT_EQ(manager().challengeCurrentUser, record);
}

TEST_F(StatesTest, TheSceneLoadedEntriesMoveTheLobbyOnByMode) {
  struct Case {
    void (RaceLobbyManager::*entry)(bool);
    const char* state;
  };
  // The room has no recent race to replay: the idle room shows a racer's car instead.
  for (const Case& c : {Case{&RaceLobbyManager::SetUnitySceneIsLoaded, "RaceLobbyMPIdleNoReplayState"},
                        Case{&RaceLobbyManager::SetUnitySceneIsLoadedForCampaign,
                             "RaceLobbyCampEnterState"},
                        // Without a drivers' challenge giving a race the entry stays and goes
                        // home (campaign_lobby_states_test.cpp races one).
                        Case{&RaceLobbyManager::SetUnitySceneIsLoadedForDriversChallenge,
                             "RaceLobbyDCEnterState"}}) {
    SCOPED_TRACE(c.state);
    lobbyManager().UnitySceneIsLoaded = false;
    (lobbyManager().*c.entry)(true);
    EXPECT_TRUE(lobbyManager().UnitySceneIsLoaded);
    EXPECT_EQ(Current(), c.state);
  }
}

TEST_F(StatesTest, TheCampaignsReturnShowsTheMaintenancePopupOnlyForADamagedEngine) {
  for (const double damage : {0.0, 12.5}) {
    SCOPED_TRACE(damage);
    Engine().Damage = damage;
    hints.clear();
    assets->PauseDownloading(true);
    lobbyManager().ResultInProgress = true;
    const size_t popupsBefore = Views<TestMaintenancePopup>().size();
    lobbyManager().SetState(std::make_shared<RaceLobbyCampReturnWorldMapFromRaceState>());
    const auto popups = Views<TestMaintenancePopup>();
    if (damage > 0) {
      ASSERT_EQ(popups.size(), popupsBefore + 1);
      EXPECT_TRUE(popups.back()->cleared);
      EXPECT_TRUE(popups.back()->shown);
      EXPECT_EQ(popups.back()->car, player().Cars.front());
    } else {
      EXPECT_EQ(popups.size(), popupsBefore);
    }
    EXPECT_FALSE(lobbyManager().ResultInProgress) << "the result flow is over";
    EXPECT_FALSE(AssetManager::prepPaused());
    EXPECT_EQ(hints, std::vector<bool>{false});
  }
}

TEST_F(StatesTest, TheDriversChallengesReturnNeverShowsTheMaintenancePopup) {
  Engine().Damage = 40;
  lobbyManager().ResultInProgress = true;
  lobbyManager().SetState(std::make_shared<RaceLobbyDCReturnToWorldMapFromRaceState>());
  EXPECT_TRUE(Views<TestMaintenancePopup>().empty());
  EXPECT_FALSE(lobbyManager().ResultInProgress);
  EXPECT_EQ(hints, std::vector<bool>{false});
}

TEST_F(StatesTest, AReturnWithTheLobbyGoneWarnsAndDoesNothing) {
  testsupport::LogCapture log;
  Engine().Damage = 40;
  lobbyManager().ResultInProgress = true;
  manager().SetRaceLobbyView(nullptr);
  lobbyManager().SetState(std::make_shared<RaceLobbyCampReturnWorldMapFromRaceState>());
  lobbyManager().SetState(std::make_shared<RaceLobbyDCReturnToWorldMapFromRaceState>());
  EXPECT_TRUE(Views<TestMaintenancePopup>().empty());
  EXPECT_TRUE(lobbyManager().ResultInProgress);
  EXPECT_TRUE(hints.empty());
  EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(StatesTest, RacesPauseTheDownloadsAndTheIdleRoomResumesThem) {
  struct Case {
    std::shared_ptr<RaceLobbyAbstractState> state;
    bool underpowered;
    bool paused;
  };
  const std::vector<Case> cases = {
      {std::make_shared<RaceLobbyMPRacingState>(), false, true},
      {std::make_shared<RaceLobbyMPIdleState>(), false, false},
      // Without a current round the campaign entry goes home before it pauses anything.
      {std::make_shared<RaceLobbyCampEnterState>(), false, false},
      {std::make_shared<RaceLobbyMPRacingState>(), false, true},
      {std::make_shared<RaceLobbyInitializeState>(), false, false},
      {std::make_shared<RaceLobbyDCRacingState>(), false, true},
      {std::make_shared<RaceLobbyDCReturnToWorldMapFromRaceState>(), false, false},
      {std::make_shared<RaceLobbyMPBettingState>(), false, false},
      {std::make_shared<RaceLobbyMPBettingState>(), true, true},
      {std::make_shared<RaceLobbyCampReturnWorldMapFromRaceState>(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state->ClassName()) + (c.underpowered ? ", underpowered" : ""));
    device.underpowered = c.underpowered;
    lobbyManager().SetState(c.state);
    EXPECT_EQ(AssetManager::prepPaused(), c.paused);
  }
}

// The idle room clears the last race; without its scene it goes no further, with it and no replay
// to play it hands over to the idle room that shows a racer's car.
TEST_F(StatesTest, TheIdleRoomMakesNoRaceWithoutItsSceneAndShowsARacerWithoutAReplay) {
  lobbyManager().UnitySceneIsLoaded = false;
  lobbyManager().raceManager = std::make_shared<RaceManager>();
  lobbyManager().ReturningFromSpectatorRace = true;
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
  EXPECT_EQ(lobbyManager().raceManager, nullptr);
  EXPECT_FALSE(lobbyManager().ReturningFromSpectatorRace);

  lobbyManager().UnitySceneIsLoaded = true;
  lobbyManager().spectatorViewCanDisplay = false;
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  EXPECT_EQ(Current(), RaceLobbyMPIdleNoReplayState::kClassName);
  EXPECT_EQ(lobbyManager().raceManager, nullptr) << "no replay keeps no race";
}

// Betting sets the race up against the challenged racer: a live race for a person, with no call of
// its own; for a computer racer its race from the room's figures for it, and its call queued 2 to
// 5 s after the betting began, never after the betting was left.
TEST_F(StatesTest, BettingSetsUpTheRaceAndAComputerRacerCallsTwoToFiveSecondsLater) {
  std::shared_ptr<SSUser> computer;
  for (const auto& user : SessionDataManager::SharedInstance().AllRaceChatUsers().CopyOfUsers()) {
    if (user->Ai) computer = user;
  }
  ASSERT_NE(computer, nullptr) << "the room seats computer racers";
  const auto enterBetting = [&](const std::shared_ptr<SSRace>& race) {
    manager().SetChallengeCurrentRace(race);
    lobbyManager().raceManager = nullptr;
    auto recorder = RecordProposals();
    lobbyManager().SetState(std::make_shared<RaceLobbyMPBettingState>());
    EXPECT_EQ(Current(), RaceLobbyMPBettingState::kClassName);
    EXPECT_NE(lobbyManager().raceManager, nullptr);
    return recorder;
  };

  const auto live = Race("c-live");
  auto recorder = enterBetting(live);
  EXPECT_EQ(lobbyManager().raceManager->State(), RaceManagerState::Configured);
  engine.RunFor(6.0);
  EXPECT_TRUE(recorder->proposals.empty()) << "a person calls for itself";

  const auto ai = Race("c-ai");
  ai->BeingChallengedUser = computer;
  recorder = enterBetting(ai);
  EXPECT_EQ(lobbyManager().raceManager->State(), RaceManagerState::Configured);
  engine.RunFor(1.95);
  EXPECT_TRUE(recorder->proposals.empty()) << "not before 2 s";
  engine.RunFor(3.1);
  ASSERT_EQ(recorder->Names(), std::vector<std::string>{"JUVRaceChallengeReceivedCallState"});
  EXPECT_EQ(recorder->proposals.front()->Race, ai);
  EXPECT_FALSE(recorder->proposals.front()->IsNetworkRequest);
  engine.RunFor(6.0);
  EXPECT_EQ(recorder->proposals.size(), 1u) << "one call";

  // Left before the call: it never comes.
  recorder = enterBetting(ai);
  engine.RunFor(1.0);
  lobbyManager().SetState(std::make_shared<RaceLobbyMPRacingState>());
  engine.RunFor(6.0);
  EXPECT_TRUE(recorder->proposals.empty());
}

// A computer racer's call is for the race it was set up for: none when the challenge race is gone
// or another one by then; and a computer racer the room has no figures for sends the room back to
// idle rather than leaving it betting.
TEST_F(StatesTest, AComputerRacersCallNeedsItsRaceAndItsFigures) {
  std::shared_ptr<SSUser> computer;
  for (const auto& user : SessionDataManager::SharedInstance().AllRaceChatUsers().CopyOfUsers()) {
    if (user->Ai) computer = user;
  }
  ASSERT_NE(computer, nullptr);
  const auto ai = Race("c-ai");
  ai->BeingChallengedUser = computer;
  const std::vector<std::shared_ptr<SSRace>> laterRaces = {nullptr, Race("c-other")};
  for (const auto& later : laterRaces) {
    testsupport::LogCapture log;
    manager().SetChallengeCurrentRace(ai);
    auto recorder = RecordProposals();
    lobbyManager().SetState(std::make_shared<RaceLobbyMPBettingState>());
    engine.RunFor(1.0);
    manager().SetChallengeCurrentRace(later);
    engine.RunFor(6.0);
    EXPECT_TRUE(recorder->proposals.empty()) << (later ? "another race" : "no race");
    EXPECT_EQ(log.Warnings().size(), 1u);
  }

  testsupport::LogCapture log;
  auto stranger = std::make_shared<SSUser>(*computer);
  stranger->UserID = "no-such-computer-racer";
  const auto unknown = Race("c-unknown");
  unknown->BeingChallengedUser = stranger;
  manager().SetChallengeCurrentRace(unknown);
  auto recorder = RecordProposals();
  lobbyManager().SetState(std::make_shared<RaceLobbyMPBettingState>());
  EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
  // This fixture registers no betting view, so its absence is logged too; the figures' error is
  // the one that counts.
  const auto errors = log.Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("knows no race figures for the computer racer") != std::string::npos;
  })) << ::testing::PrintToString(errors);
  engine.RunFor(6.0);
  EXPECT_TRUE(recorder->proposals.empty());
}

}  // namespace
}  // namespace lobbytest

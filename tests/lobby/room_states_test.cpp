// The race room's own states over the lobby overlay, in a room of the game-server double: the
// steps each state begins with on the turf-war leg timer and the banner queue, in a plain and a
// turf-war room; the return to the room after the player's race (the maintenance popup for a
// damaged engine but not after a won car, the challenge reset with the race's results, the room
// shown again); and both back-outs, whose results lead back to the room, in a turf-war room the
// opponent's through the turf-war results; and the results chain the back key opens over a
// replay's results, which also ends back in the room.
#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

#include "app/serial_process_manager.h"
#include "app/unity/steps/unity_load_ss_user_car_process.h"
#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "devserver/scripted_challenger.h"
#include "lobby/results/race_results_chicken_out_view.h"
#include "lobby/results/race_results_racer_progress_view.h"
#include "lobby/results/race_results_sponsor_bonus_view.h"
#include "lobby/results/race_results_view.h"
#include "lobby/results/race_results_turf_war_view.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/results/results_view_prefabs.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "tests/car/sound_fixture.h"
#include "tests/lobby/race_lobby_fixture.h"

namespace lobbytest {
namespace {

using TimerPosition = RaceLobbyView::EventTimerPosition;

class RoomStatesTest : public RaceLobbyOverlayTest {
 protected:
  void SetUp() override {
    engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
    RaceLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterRaceResultsScreens();
    RegisterRaceResultsViewScreens();
    RegisterTurfWarResultsScreens(ScreenRegistry::SharedInstance());
    soundtest::RegisterSoundClips();
    if (!JUVSoundManager::SharedInstance()) GameObject::Create("SoundManager")->AddComponent<JUVSoundManager>();
    OpenOverlay();
    if (HasFatalFailure()) return;
    // The room stays idle without a scene: no racer's car on show, no replay.
    lobbyManager().UnitySceneIsLoaded = false;
    opponent = std::make_shared<SSUser>();
    opponent->UserID = "u-opponent";
    opponent->NickName = "Ludo";
    race = Race("c-room");
    race->ChallengeUser = me;
    race->BeingChallengedUser = opponent;
    race->BettingPoolAmount = 600;
    manager().SetChallengeCurrentRace(race);
    manager().challengeCurrentOpponent = opponent;
  }
  void TearDown() override {
    manager().InTurfWarRoom = false;
    RaceLobbyOverlayTest::TearDown();
  }

  GameObject* Timer() const { return view->eventTimerView.Get(); }
  static bool ShouldQueue() { return ServiceSlot<LobbyBannerService>::Get().shouldQueue; }
  template <class T>
  T* Top() const {
    return dynamic_cast<T*>(NavigationCommander::SharedInstance().CurrentOverlayView());
  }
  // The state changes the challenge machine was asked for while `run` ran (and a frame after).
  std::shared_ptr<ProposalRecorder> Recording(const std::function<void()>& run) {
    auto recorder = RecordProposals();
    run();
    engine.RunFrames(2);
    return recorder;
  }
  static const JUVRaceChallengeNotRacingState* NotRacing(const ProposalRecorder& recorder) {
    if (recorder.proposals.size() != 1) return nullptr;
    return dynamic_cast<const JUVRaceChallengeNotRacingState*>(recorder.proposals.front().get());
  }
  // The car the newest engine request (running or waiting) loads, before its load step has
  // run; null without one.
  static std::shared_ptr<SSUserCar> QueuedRacerCar() {
    const UnityCommManager& unity = UnityCommManager::SharedInstance();
    const UnityRequest* request = unity.requestQueue().empty() ? unity.currentRequest() : &unity.requestQueue().back();
    if (!request || !request->Process) return nullptr;
    for (const auto& step : request->Process->Manager().queuedProcesses()) {
      if (const auto* load = dynamic_cast<const UnityLoadSSUserCarProcess*>(step.get())) return load->ssUserCar;
    }
    return nullptr;
  }
  // The back-out results' Next, by its path.
  void TapChickenOutNext() { TapPath("UI Root/MenuRoot/RACERESULTSCHICKENOUTVIEW/Next"); }

  std::shared_ptr<SSUser> opponent;
  std::shared_ptr<SSRace> race;
};

TEST_F(RoomStatesTest, EachStateBeginsWithItsRoomEntrySteps) {
  struct Case {
    std::function<std::shared_ptr<RaceLobbyAbstractState>()> make;
    std::optional<bool> shouldQueue;  // absent: left as it was
    bool monitorInRoom;               // monitored in a turf-war room (never in a plain one)
    bool shownInRoom;                 // the timer shown in a turf-war room
    std::optional<TimerPosition> position;
    const char* endState;
  };
  const auto make = [](auto tag) {
    return [] { return std::make_shared<typename decltype(tag)::type>(); };
  };
  const Case cases[] = {
      {make(std::type_identity<RaceLobbyMPIdleState>{}), false, true, true, TimerPosition::RoomIdle,
       "RaceLobbyMPIdleState"},
      {make(std::type_identity<RaceLobbyMPIdleNoReplayState>{}), false, true, true, TimerPosition::RoomIdle,
       "RaceLobbyMPIdleNoReplayState"},
      {make(std::type_identity<RaceLobbyMPChallengeAnnouncementState>{}), true, false, false, std::nullopt,
       "RaceLobbyMPChallengeAnnouncementState"},
      {make(std::type_identity<RaceLobbyMPBettingState>{}), true, false, true, TimerPosition::Betting,
       "RaceLobbyMPBettingState"},
      {make(std::type_identity<RaceLobbyMPRacingState>{}), std::nullopt, false, false, std::nullopt,
       "RaceLobbyMPRacingState"},
      {make(std::type_identity<RaceLobbyMPSelfChickenOutState>{}), std::nullopt, false, true, TimerPosition::Race,
       "RaceLobbyMPSelfChickenOutState"},
      {make(std::type_identity<RaceLobbyMPOpponentChickenOutState>{}), std::nullopt, false, true,
       TimerPosition::Race, "RaceLobbyMPOpponentChickenOutState"},
      // The returns end in the idle room, whose own steps come last.
      {make(std::type_identity<RaceLobbyMPReturnToMPLobbyFromRaceState>{}), false, true, true,
       TimerPosition::RoomIdle, "RaceLobbyMPIdleState"},
      {make(std::type_identity<RaceLobbyMPReturnToMPLobbyFromChickenOutState>{}), false, true, true,
       TimerPosition::RoomIdle, "RaceLobbyMPIdleState"},
      {make(std::type_identity<RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState>{}), false, true, true,
       TimerPosition::RoomIdle, "RaceLobbyMPIdleState"},
  };
  ASSERT_NE(Timer(), nullptr);
  for (const bool turfWar : {false, true}) {
    for (const Case& c : cases) {
      const auto state = c.make();
      SCOPED_TRACE(std::string(state->ClassName()) + (turfWar ? " in a turf-war room" : " in a plain room"));
      manager().InTurfWarRoom = turfWar;
      // Everything set against what the state sets; the position to one no state of the table
      // leaves it at.
      lobbyManager().SetState(nullptr);
      const bool queuedBefore = !c.shouldQueue.value_or(false);
      ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(queuedBefore);
      view->MonitorEventTimer = !(c.monitorInRoom && turfWar);
      Timer()->SetActive(!(c.shownInRoom && turfWar));
      view->SetEventTimerPosition(TimerPosition::RacerSelected);
      lobbyManager().SetState(state);
      EXPECT_EQ(Current(), c.endState);
      EXPECT_EQ(ShouldQueue(), c.shouldQueue.value_or(queuedBefore));
      EXPECT_EQ(view->MonitorEventTimer, c.monitorInRoom && turfWar);
      EXPECT_EQ(Timer()->activeSelf(), c.shownInRoom && turfWar);
      EXPECT_EQ(view->eventTimerPosition, c.position.value_or(TimerPosition::RacerSelected));
      // The back-outs carry the timer into their results; the room takes it back.
      auto* chickenOut = Top<RaceResultsChickenOutView>();
      if (std::string_view(c.endState).find("ChickenOut") != std::string_view::npos) {
        ASSERT_NE(chickenOut, nullptr);
        EXPECT_EQ(Timer()->transform()->parent(), chickenOut->transform());
      } else if (std::string_view(c.endState) == RaceLobbyMPIdleState::kClassName) {
        EXPECT_EQ(Timer()->transform()->parent(), view->transform());
      }
      if (chickenOut) {
        // The room takes its timer back before the results go, as their Next does.
        lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
        NavigationCommander::SharedInstance().PopToUnityControllerWithScene(UnityScenes::kRace, true, view, nullptr);
      }
      engine.RunFrame();
    }
  }
}

// The idle room without a replay shows a racer's car the engine has cached (the one racer's when
// there is one) and the player's own after 11 misses; an empty room loads nothing. A banned
// player's room goes to the campaign entry instead.
TEST_F(RoomStatesTest, TheIdleRoomShowsACachedRacersCarElseThePlayersOwn) {
  SessionDataManager& session = SessionDataManager::SharedInstance();
  const auto racer = [](int index) {
    auto user = std::make_shared<SSUser>();
    user->UserID = "r-" + std::to_string(index);
    user->SsUserCar = std::make_shared<SSUserCar>();
    user->SsUserCar->CarID = 501 + index;
    user->SsUserCar->WheelID = -1;  // no such wheel: not cached until every download is done
    return user;
  };
  ASSERT_NE(me->SsUserCar, nullptr);
  enum class Shown { ARacers, Own, Nothing };
  struct Case {
    const char* name;
    int racers;
    bool cached;
    Shown shown;
  };
  for (const Case& c : {Case{"one racer, cached", 1, true, Shown::ARacers},
                        Case{"three racers, cached", 3, true, Shown::ARacers},
                        Case{"three racers, none cached", 3, false, Shown::Own},
                        Case{"an empty room", 0, true, Shown::Nothing}}) {
    SCOPED_TRACE(c.name);
    session.PurgeRaceChatUsers();
    for (int i = 0; i < c.racers; ++i) session.RaceChatUsers.Add(racer(i));
    session.UnityBackgroundDownloaderComplete = c.cached;
    for (int run = 0; run < 8; ++run) {
      UnityCommManager::SharedInstance().ClearRequestQueue(false);
      const size_t requestsBefore = UnityCommManager::SharedInstance().requestQueue().size();
      lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleNoReplayState>());
      EXPECT_EQ(Current(), RaceLobbyMPIdleNoReplayState::kClassName);
      if (c.shown == Shown::Nothing) {
        EXPECT_EQ(UnityCommManager::SharedInstance().requestQueue().size(), requestsBefore);
        break;
      }
      const auto shown = QueuedRacerCar();
      ASSERT_NE(shown, nullptr);
      if (c.shown == Shown::Own) {
        EXPECT_EQ(shown, me->SsUserCar);
      } else {
        EXPECT_GE(shown->CarID, 501);
        EXPECT_LT(shown->CarID, 501 + c.racers);
      }
    }
  }

  // Banned from racing others: with no replay to play the room hands over to the campaign.
  session.UnityBackgroundDownloaderComplete = true;
  lobbyManager().UnitySceneIsLoaded = true;
  lobbyManager().spectatorViewCanDisplay = false;
  for (const bool banned : {false, true}) {
    SCOPED_TRACE(banned ? "banned" : "not banned");
    player().Banned = banned;
    lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
    EXPECT_EQ(Current(), banned ? "RaceLobbyCampEnterState" : "RaceLobbyMPIdleNoReplayState");
    EXPECT_EQ(lobbyManager().raceManager, nullptr);
  }
  player().Banned = false;
}

// Back in the room after the player's race: a damaged engine brings the maintenance popup, which
// updates the racer state when it closes, unless the race won the player a car; the challenge is
// reset with the race's results and the room shows again with its top bar.
TEST_F(RoomStatesTest, TheReturnAfterARaceShowsTheMaintenancePopupUnlessACarWasWon) {
  struct Case {
    const char* name;
    double damage;
    bool playerWon;
    bool wonCar;
    bool popup;
  };
  const Case cases[] = {
      {"an undamaged engine", 0.0, false, false, false},
      {"a damaged engine, the race lost", 20.0, false, false, true},
      {"a damaged engine, the race lost to a car-winning opponent", 20.0, false, true, true},
      {"a damaged engine, cash won", 20.0, true, false, true},
      {"a damaged engine, a pink slip won", 20.0, true, true, false},
  };
  auto& car = player().Cars.front();
  if (!car->UserEngine) car->UserEngine = std::make_shared<UserEngine>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car->UserEngine->Damage = c.damage;
    RaceResults results;
    results.Winner = c.playerWon ? me : opponent;
    if (c.wonCar) results.SsUserCar = std::make_shared<SSUserCar>();
    lobbyManager().raceResults = results;
    lobbyManager().ShouldDisplayNavigationBar = false;
    lobbyManager().ResultInProgress = true;
    const size_t popupsBefore = Views<TestMaintenancePopup>().size();
    const auto recorder = Recording(
        [&] { lobbyManager().SetState(std::make_shared<RaceLobbyMPReturnToMPLobbyFromRaceState>()); });
    EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
    const auto popups = Views<TestMaintenancePopup>();
    ASSERT_EQ(popups.size(), popupsBefore + (c.popup ? 1 : 0));
    if (c.popup) {
      EXPECT_TRUE(popups.back()->shown);
      EXPECT_TRUE(popups.back()->updateRacerStateOnClose);
      EXPECT_EQ(popups.back()->car, car);
    }
    const auto* notRacing = NotRacing(*recorder);
    ASSERT_NE(notRacing, nullptr) << ::testing::PrintToString(recorder->Names());
    EXPECT_EQ(notRacing->Race, race);
    ASSERT_NE(notRacing->raceResults, nullptr);
    EXPECT_EQ(notRacing->raceResults->Winner, results.Winner);
    EXPECT_TRUE(lobbyManager().ShouldDisplayNavigationBar);
    EXPECT_FALSE(lobbyManager().ResultInProgress) << "the result flow is over";
    EXPECT_EQ(NavigationCommander::SharedInstance().CurrentOverlayView(), view);
  }
}

// Both back-outs push their results over the race scene with the room's bar, chat and side panel
// gone; Next leads back to the room and resets the challenge. The opponent's back-out in a
// turf-war room goes through the turf-war results first (with an empty results record when the
// race never ran), whose Next returns as after a race.
TEST_F(RoomStatesTest, BackOutsLeadThroughTheirResultsBackToTheRoom) {
  struct Case {
    const char* name;
    bool self;
    bool turfWar;
  };
  for (const Case& c : {Case{"the player backed out", true, false},
                        Case{"the player backed out in a turf-war room", true, true},
                        Case{"the opponent backed out", false, false},
                        Case{"the opponent backed out in a turf-war room", false, true}}) {
    SCOPED_TRACE(c.name);
    manager().InTurfWarRoom = c.turfWar;
    lobbyManager().raceResults.reset();
    lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
    ASSERT_TRUE(view->chatPanel.Get());
    if (c.self) {
      lobbyManager().SetState(std::make_shared<RaceLobbyMPSelfChickenOutState>());
    } else {
      lobbyManager().SetState(std::make_shared<RaceLobbyMPOpponentChickenOutState>());
    }
    engine.RunFrame();
    auto* results = Top<RaceResultsChickenOutView>();
    ASSERT_NE(results, nullptr);
    // The view names the racer who stayed: the opponent when the player backed out.
    EXPECT_EQ(results->Other(), c.self ? me : opponent);
    EXPECT_EQ(results->get_TurfWarActive(), c.turfWar);
    EXPECT_FALSE(lobbyManager().ShouldDisplayNavigationBar);
    EXPECT_FALSE(view->chatPanel->activeSelf());
    EXPECT_FALSE(view->RacingBarActive());
    EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr);

    auto recorder = Recording([&] { TapChickenOutNext(); });
    if (!c.self && c.turfWar) {
      auto* turfWar = Top<RaceResultsTurfWarView>();
      ASSERT_NE(turfWar, nullptr) << "the turf-war results come next";
      ASSERT_NE(turfWar->Results(), nullptr);
      EXPECT_EQ(turfWar->Results()->Winner, nullptr) << "the race never ran";
      EXPECT_EQ(Timer()->transform()->parent(), turfWar->transform());
      EXPECT_EQ(Current(), RaceLobbyMPOpponentChickenOutState::kClassName);
      EXPECT_TRUE(recorder->proposals.empty());
      recorder = Recording([&] { turfWar->OnNext(); });
      const auto* notRacing = NotRacing(*recorder);
      ASSERT_NE(notRacing, nullptr) << ::testing::PrintToString(recorder->Names());
      EXPECT_EQ(notRacing->raceResults, nullptr) << "the lobby kept no results of the race";
    } else {
      const auto* notRacing = NotRacing(*recorder);
      ASSERT_NE(notRacing, nullptr) << ::testing::PrintToString(recorder->Names());
      EXPECT_EQ(notRacing->Race, race);
      EXPECT_EQ(notRacing->raceResults, nullptr);
    }
    EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
    EXPECT_TRUE(lobbyManager().ShouldDisplayNavigationBar);
    EXPECT_TRUE(view->chatPanel->activeSelf());
    EXPECT_EQ(NavigationCommander::SharedInstance().CurrentOverlayView(), view);
    EXPECT_EQ(Timer()->transform()->parent(), view->transform());
  }
}

// The back key on a replay's results runs their Next: the winnings, the sponsor bonus and the
// racer progress are pushed over the room in turn, and the last one's Next brings the room back,
// idle and with its top bar, instead of leaving the player on the racer progress.
TEST_F(RoomStatesTest, TheBackKeyOnAReplaysResultsLeadsThroughTheResultsBackToTheRoom) {
  auto ana = std::make_shared<SSUser>();
  ana->UserID = "u-ana";
  ana->NickName = "Ana";
  RaceResults replay;
  replay.RaceType = RaceResultsView::kSpectatorRaceType;
  replay.Winner = opponent;
  replay.Loser = ana;
  replay.Coins = 400;
  lobbyManager().raceResults = replay;
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  lobbyManager().SetState(std::make_shared<RaceLobbyMPRaceResultsSpectatorState>());
  engine.RunFrame();
  ASSERT_NE(dynamic_cast<RaceResultsView*>(lobbyManager().RaceLobbySubView()), nullptr);

  UIDriver::Key(KeyCode::Escape);
  engine.RunFrames(2);
  ASSERT_NE(Top<RaceResultsWinningsOverlay>(), nullptr) << "the back key runs the results' Next";
  ASSERT_TRUE(TapPath("UI Root/MenuRoot/RACERESULTSWINNINGSOVERLAY/Next"));
  ASSERT_NE(Top<RaceResultsSponsorBonusView>(), nullptr);
  ASSERT_TRUE(TapPath("UI Root/MenuRoot/RACERESULTSSPONSORBONUSVIEW/Next"));
  ASSERT_NE(Top<RaceResultsRacerProgressView>(), nullptr);
  engine.RunFor(2.0);
  ASSERT_TRUE(TapPath("UI Root/MenuRoot/RACERESULTSRACERPROGRESSVIEW/Next"));
  engine.RunFrames(2);

  EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
  EXPECT_EQ(NavigationCommander::SharedInstance().CurrentOverlayView(), view) << "the room is shown again";
  EXPECT_TRUE(lobbyManager().ShouldDisplayNavigationBar);
  EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr);
  EXPECT_TRUE(Views<RaceResultsRacerProgressView>().empty());
}

// The double's scripted opponent accepts, bets 300 and backs out of the player's raise: the
// challenge machine claims the pot and hands the lobby the opponent's back-out, whose results
// name the opponent; their Next brings the room back and the challenge to not racing.
TEST_F(RoomStatesTest, TheScriptedOpponentsBackOutEndsBackInTheRoom) {
  devserver::ScriptedChallenger challenger;
  challenger.steps = std::get<std::vector<devserver::ScriptedChallengeStep>>(
      devserver::ParseScriptedChallengeSteps("accept@0.1,bet:300@0.1,backout@0.1"));
  server->SetScriptedChallenger(challenger);
  player().SetCoins(5000);
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  const auto scripted = std::make_shared<SSUser>();
  scripted->UserID = "scripted-racer";
  scripted->NickName = "Scripted Racer";
  auto challenge = Race("c-scripted");
  challenge->BeingChallengedUser = scripted;
  challenge->ChallengeSSUserCar = SSUserCar::SsUserCarForUserCar(*player().Cars.front());
  manager().issueRaceChallenge(challenge, false);
  const auto challengeState = [] {
    const JUVRaceChallengeAbstractState* state = manager().raceChallengeState();
    return state ? std::string(state->ClassName()) : std::string();
  };
  ASSERT_TRUE(Until([&] { return challengeState() == "JUVRaceChallengeBetIsToMeState"; }));
  manager().raceChallengeRaiseBet(100);
  ASSERT_TRUE(Until([&] { return Current() == RaceLobbyMPOpponentChickenOutState::kClassName; }));
  engine.RunFrame();
  auto* results = Top<RaceResultsChickenOutView>();
  ASSERT_NE(results, nullptr);
  ASSERT_NE(results->Other(), nullptr);
  EXPECT_EQ(results->Other()->UserID, scripted->UserID) << "the racer who backed out";
  EXPECT_EQ(player().Coins(), 4600 + 700) << "the claimed pot is the player's";

  TapChickenOutNext();
  ASSERT_TRUE(Until([&] { return challengeState() == "JUVRaceChallengeNotRacingState"; }));
  EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
  EXPECT_EQ(NavigationCommander::SharedInstance().CurrentOverlayView(), view);
}

}  // namespace
}  // namespace lobbytest

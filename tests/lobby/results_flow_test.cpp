// The results chain against the game-server double, signed in as its player with the real player
// store and the race player services installed as at start-up. A room race run by the race loop
// with a scripted player gives the results; the consolidated results over the race scene start
// the post-race update once, 50 ms after they show, and it reaches the double through the store;
// Next leads on to the racer progress and from there to the flow's end. The turf-war results
// trade a won car in at the double, which credits it or refuses it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/socket/vc_live_race_socket_sender.h"
#include "api/vc_web_constants.h"
#include "lobby/results/race_results_consolidated_view.h"
#include "lobby/results/race_results_racer_progress_view.h"
#include "lobby/results/race_results_turf_war_view.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/results/results_texts.h"
#include "model/ss_race.h"
#include "model/turf_war.h"
#include "player/race_player_services.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/race_manager.h"
#include "race/race_notifications.h"
#include "race/race_services.h"
#include "tests/app/screen_root_support.h"
#include "tests/lobby/results_fixture.h"
#include "tests/player/player_double_fixture.h"
#include "tests/support/race_to_results.h"
#include "tests/support/race_test_car.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using resultstest::kRaceScene;
using Json = nlohmann::ordered_json;
namespace T = ResultsTexts;

// The finish cinematic: its start at once, its end a second later.
class Cinematic : public RaceSceneDirector {
 public:
  void SetPlayerFinishLineSceneDirection() override {
    NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraStartNotification);
    end_ = UnityTimer::StartTimer(
        [] { NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraCompleteNotification); }, 1000);
  }

 private:
  UnityTimerToken end_;
};

// The lobby's side of the race: no controls, the results kept.
class RaceOwner : public RaceManagerControlsDelegate, public RaceResultsDelegate {
 public:
  RaceControlsView* ShowControls(RaceControlsDelegate*) override { return nullptr; }
  void HideControls() override {}
  void ShowRaceResults(const RaceResults& r) override { shown.push_back(r); }
  void ShowRaceResultsPopup(const std::string&, const std::shared_ptr<SSUserCar>&) override {}
  std::vector<RaceResults> shown;
};

class StreetCredits : public LiveRaceChallengeService {
 public:
  void UpdateStreetCredit(int32_t) override {}
};

class ResultsFlowTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    apptest::MakeScreenStackRoot();
    RegisterRaceResultsScreens();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // The player's car is the double's too, so that the race's report names a car it knows.
    int64_t car = 0;
    server->WithState([&](devserver::StateStore& state) {
      car = state.AddCar(userId, 1, 1);
      state.SetCurrentCar(userId, car);
    });
    store().User()->Cars.front()->UserCarID = static_cast<int32_t>(car);
    store().User()->CurrentUserCarID = static_cast<int32_t>(car);
  }
  void TearDown() override {
    nav().ResetStacks();
    RaceChallengeManager::SharedInstance().SetChallengeCurrentRace(nullptr);
  }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  std::shared_ptr<SSUser> Racer(const std::string& id, const std::string& name, int32_t userCarID) {
    auto racer = std::make_shared<SSUser>();
    racer->UserID = id;
    racer->NickName = name;
    racer->SsUserCar = std::make_shared<SSUserCar>();
    racer->SsUserCar->UserCarID = userCarID;
    racer->SsUserCar->CarID = 1;
    racer->SsUserCar->cheatDetectionStrings = std::make_shared<CheatDetectionStrings>();
    racer->SsUserCar->RaceCarData = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
        race_test::StreetCarInputs(), racer->SsUserCar->cheatDetectionStrings.get());
    return racer;
  }

  // A room race of the player against a computer racer of 15.5 s, run to its results by the race
  // loop with the scripted player.
  std::shared_ptr<RaceManager> RunRoomRace() {
    auto record = std::make_shared<SSRace>();
    record->RaceID = "race-flow";
    record->RoomType = 1;
    record->ChallengeUser = Racer(userId, "Mara", store().User()->CurrentUserCarID);
    record->BeingChallengedUser = Racer("ai-flow", "Ludo", 5);
    record->ChallengeSSUserCar = record->ChallengeUser->SsUserCar;
    record->BeingChallengedSSUserCar = record->BeingChallengedUser->SsUserCar;
    auto race = std::make_shared<RaceManager>();
    race->ConfigureAIRace(record, owner, owner, 15.5, 0.4, RaceLocationType::Room, 0, 1);
    race->KickOffRace();
    EXPECT_TRUE(race_test::RunRaceToResults(engine, *race)) << "state " << static_cast<int>(race->State());
    return race;
  }

  size_t BestTimeSyncs() const {
    size_t count = 0;
    for (const Json& entry : SyncEntries()) count += entry.value("action", "") == "UpdateUserBestET";
    return count;
  }
  JUVBaseOverlayView* TopOverlay() const {
    NavigationItemList* stack = nav().MainStack();
    return stack && stack->Count() > 0 ? stack->LastItem()->OverlayView.Get() : nullptr;
  }
  void Escape() {
    UIDriver::Key(KeyCode::Escape);
    engine.RunFrames(UIDriver::kTapFrames + 1);
  }
  JUVAlertView* TopAlert() const {
    const std::vector<AbstractPopup*> popups = nav().ManagedPopups();
    return popups.empty() ? nullptr : dynamic_cast<JUVAlertView*>(popups.back());
  }

  RaceOwner owner_;
  std::shared_ptr<RaceOwner> owner = std::shared_ptr<RaceOwner>(&owner_, [](RaceOwner*) {});
  Cinematic cinematic;
  StreetCredits credits;
  VCLiveRaceSocketSender sender;
  SlotInstallation<RaceSceneDirector> sceneSlot = ServiceSlot<RaceSceneDirector>::InstallScoped(cinematic);
  SlotInstallation<LiveRaceChallengeService> creditSlot = ServiceSlot<LiveRaceChallengeService>::InstallScoped(credits);
  SlotInstallation<LiveRaceSocketSender> senderSlot = ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender);
  RacePlayerServices racePlayer;
  LobbyAchievementsService achievements;
  LobbyLeaderboardsService leaderboards;
  SlotInstallation<LobbyAchievementsService> a = ServiceSlot<LobbyAchievementsService>::InstallScoped(achievements);
  SlotInstallation<LobbyLeaderboardsService> l = ServiceSlot<LobbyLeaderboardsService>::InstallScoped(leaderboards);
  resultstest::TestLobby lobby;
};

TEST_F(ResultsFlowTest, ARoomRaceReachesTheDoubleOnceThroughTheConsolidatedResultsAndLeadsOnToItsEnd) {
  const std::shared_ptr<RaceManager> race = RunRoomRace();
  ASSERT_TRUE(race->LastRaceResults);
  auto results = std::make_shared<RaceResults>(*race->LastRaceResults);
  ASSERT_TRUE(results->Winner && results->Winner->UserID == userId) << "the scripted player beats 15.5 s";
  const double playerET = results->WinnerET;

  int ended = 0;
  auto* view = nav().UIViewFromClassName<RaceResultsConsolidatedView>(T::ConsolidatedViewClassName);
  ASSERT_NE(view, nullptr);
  view->InitWithResults(results, race, kRaceScene, std::make_shared<NextBlock>([&] { ++ended; }));
  nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
  EXPECT_EQ(view->HeaderTitleLabel->text(), T::WinTitleKey);
  EXPECT_EQ(view->TotalTimeSlot->LeftLabel()->text(), ResultsFormat::Time(results->WinnerET + results->WinnerRT));

  engine.RunFor(0.03);
  EXPECT_FALSE(view->PostRaceDataUpdated());
  engine.RunFor(0.03);
  EXPECT_TRUE(view->PostRaceDataUpdated());
  ASSERT_TRUE(Until([&] { return BestTimeSyncs() >= 1; })) << "the post-race update reaches the double";
  // The store counted the race before the reports read it.
  ASSERT_FALSE(leaderboards.submitted.empty());
  EXPECT_EQ(leaderboards.submitted.front(), (std::pair<std::string, int64_t>{T::RacesWonLeaderboard, 1}));
  double doubleBestET = 0;
  server->WithState([&](devserver::StateStore& state) { doubleBestET = state.Player(userId)->bestET; });
  EXPECT_DOUBLE_EQ(doubleBestET, playerET);

  // Next by the back key: the racer progress with the same results, then the flow's end.
  Escape();
  auto* progress = dynamic_cast<RaceResultsRacerProgressView*>(TopOverlay());
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->Results(), results);
  engine.RunFor(1.5);  // the bar's one stage
  ASSERT_TRUE(progress->NextWired());
  Escape();
  EXPECT_EQ(ended, 1);
  // Once per flow: nothing more reaches the double after the screens moved on.
  engine.RunFor(1.0);
  Pump([] { return false; }, 0.5);
  EXPECT_EQ(BestTimeSyncs(), 1u);
}

class TurfWarTradeInTest : public ResultsFlowTest {
 protected:
  void SetUp() override {
    ResultsFlowTest::SetUp();
    if (HasFatalFailure()) return;
    turfWar.Start(lobby, GameTimer::SharedInstance().GetTime() + 600.0, "race-tw");
  }

  // The loser's car, now the car of `owner` at the double (and in the player's garage when the
  // player owns it).
  int64_t WonCar(const std::string& carOwner) {
    int64_t id = 0;
    server->WithState([&](devserver::StateStore& state) { id = state.AddCar(carOwner, 1, 2); });
    if (carOwner == userId) {
      auto car = std::make_shared<UserCar>();
      car->UserCarID = static_cast<int32_t>(id);
      car->CarID = 1;
      store().User()->Cars.push_back(car);
    }
    return id;
  }
  bool AtTheDouble(int64_t userCarId) {
    bool found = false;
    server->WithState([&](devserver::StateStore& state) { found = state.Car(userCarId).has_value(); });
    return found;
  }
  RaceResultsTurfWarView* PushTradeIn(int64_t userCarId) {
    auto results = std::make_shared<RaceResults>();
    results->Winner = Racer(userId, "Mara", store().User()->CurrentUserCarID);
    results->Loser = Racer("u-loser", "Ludo", static_cast<int32_t>(userCarId));
    results->WasPinkSlip = true;
    results->SsUserCar = results->Loser->SsUserCar;
    results->EventPoints = 40;
    results->EventPointsForPinkSlippedCar = 1250;
    results->PinkSlippedUserCarID = static_cast<int32_t>(userCarId);
    auto* view = nav().UIViewFromClassName<RaceResultsTurfWarView>(T::TurfWarViewClassName);
    if (!view) return nullptr;
    view->Initialize();
    view->LoadWithData(RaceResultsData::Make(results, kRaceScene, nullptr));
    nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
    view->OnTrade();
    for (auto* popup : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<TurfWarTradeInCarView>(true)) {
      Transform* trade = popup->transform()->Find(TurfWarTradeInCarView::kTradeInButtonName);
      EXPECT_TRUE(trade && testsupport::TapWidget(engine, trade->gameObject()->GetComponent<UIEventButton>()));
    }
    return view;
  }

  resultstest::TestTurfWar turfWar;
};

TEST_F(TurfWarTradeInTest, TheDoubleTakesTheWonCarAndTheTotalAndNextFollow) {
  const int64_t car = WonCar(userId);
  RaceResultsTurfWarView* view = PushTradeIn(car);
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->ActivityView(), nullptr) << "the spinner while the double answers";
  ASSERT_TRUE(WaitForRequests(VCWebPaths::TurfWarEventPoints));
  ASSERT_TRUE(Until([&] { return view->NextButton->gameObject()->activeSelf(); }));
  const Json sent = Record(VCWebPaths::TurfWarEventPoints).front().payload;
  EXPECT_EQ(sent.value("userCarID", 0), car);
  EXPECT_EQ(sent.value("eventID", 0), 12);
  EXPECT_EQ(sent.value("cityID", 0), 4);
  EXPECT_EQ(sent.value("raceID", ""), "race-tw");
  EXPECT_EQ(view->ActivityView(), nullptr);
  EXPECT_EQ(view->TotalLabel->text(), "1,290");
  EXPECT_FALSE(view->ChoiceGroup->gameObject()->activeSelf());
  EXPECT_FALSE(AtTheDouble(car)) << "traded in";
  EXPECT_EQ(store().GetUserCarForUserCarID(static_cast<int32_t>(car)), nullptr);
}

TEST_F(TurfWarTradeInTest, ACarTheDoubleDoesNotGiveThePlayerIsRefusedAndTheChoicesStay) {
  const int64_t car = WonCar(OtherPlayer("device-loser"));
  RaceResultsTurfWarView* view = PushTradeIn(car);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; }));
  EXPECT_EQ(view->ActivityView(), nullptr);
  EXPECT_TRUE(view->ChoiceGroup->gameObject()->activeSelf());
  EXPECT_TRUE(view->TradeButton->enabled());
  EXPECT_FALSE(view->NextButton->gameObject()->activeSelf());
  EXPECT_TRUE(AtTheDouble(car)) << "the other player keeps it";
}

}  // namespace

// The racer progress over the race scene through the real screen stack, on the sample level
// table (level 2 from 250 XP, 3 from 1250, 4 from 3500): the bar's stage times from the fills,
// one level-up alert per level gained with its reward (the catalogue numbers a level one above its
// row: 1050 XP is level 3, 1925 level 4), skip during an alert, the level label's
// pop, and Next by where the race was run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_sprite.h"
#include "foundation/notification_center.h"
#include "lobby/results/results_format.h"
#include "lobby/states/race_lobby_states.h"
#include "model/mission.h"
#include "model/user_mission.h"
#include "tests/lobby/results_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "ui/screens/screen_registry.h"
#include "tests/support/log_capture.h"
#include "foundation/game_timer.h"
#include <algorithm>
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace resultstest;
namespace T = ResultsTexts;

// Collects the names of posted notifications in arrival order. One instance can be registered for
// several names, so comparing its list checks both that each was posted and which came first.
struct Recorder : NotificationObserver {
  std::vector<std::string> names;
  void Note(const NSNotification& n) { names.push_back(n.Name); }
};

// Shared base for the progress tests. Push builds the screen on top of ResultsTest's setup, and
// AlertContent reaches the reward content inside the level-up alert that the screen currently
// shows.
class RacerProgressTest : public ResultsTest {
 protected:
  // The player had `before` XP when the results were built and has `after` now.
  RaceResultsRacerProgressView* Push(int32_t before, int32_t after, std::shared_ptr<RaceResults> results = nullptr,
                                     std::shared_ptr<NextBlock> next = nullptr) {
    // With no results given, the race is a won room race. Both XP values must be in place before
    // the push, because the view works out its levels and fills from them while it loads: the
    // earlier total travels in the results, the later one sits on the user.
    if (!results) results = RoomRace(true);
    results->Xp = before;
    user->SetXp(after);
    return PushWithData<RaceResultsRacerProgressView>(T::RacerProgressViewClassName, results, std::move(next));
  }
  // Returns null both when no alert is up and when the alert holds no LevelUpView, so callers
  // assert on the result before they read its labels.
  LevelUpView* AlertContent(RaceResultsRacerProgressView& view) {
    JUVAlertView* alert = view.LevelUpAlert();
    if (!alert) return nullptr;
    const std::vector<LevelUpView*> found = alert->gameObject()->GetComponentsInChildren<LevelUpView>(true);
    return found.empty() ? nullptr : found.front();
  }
};

// Fills are the share of the current row's XP span. 1050 lies in the row from 250 to 1250, so
// (1050 - 250) / 1000 = 0.8; 1925 lies in the row from 1250 to 3500, so (1925 - 1250) / 2250 =
// 0.3. The earned label is the difference, 1925 - 1050 = 875.
TEST_F(RacerProgressTest, OneLevelGainedFillsTheBarThenAlertsThenGrowsFromZeroToTheEndFill) {
  // 80 % through level 2 before, 30 % through level 3 after.
  RaceResultsRacerProgressView* view = Push(1050, 1925);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LevelBefore(), 3);
  EXPECT_FLOAT_EQ(view->StartFill(), 0.8f);
  EXPECT_FLOAT_EQ(view->EndFill(), 0.3f);
  EXPECT_NEAR(view->StageDuration(), 0.4f, 1e-5f);
  EXPECT_EQ(view->LevelLabel->text(), "03");
  EXPECT_EQ(view->XpEarnedLabel->text(), "875");
  // Next stays unwired while a level-up is still to be announced. It is expected to be wired in
  // the frame after the last alert is dismissed, even though the bar has yet to grow to its end
  // fill.
  EXPECT_FALSE(view->NextWired());
  // The first stage lasts 0.4 s. The check at 0.3 s falls inside it and the one at 0.5 s after it,
  // which pins the alert to the end of the fill.
  engine->RunFor(0.3);
  EXPECT_EQ(view->LevelUpAlert(), nullptr) << "the bar is still filling";
  engine->RunFor(0.2);
  ASSERT_NE(view->LevelUpAlert(), nullptr);
  LevelUpView* content = AlertContent(*view);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->LevelLabel->text(), "4");
  EXPECT_EQ(content->AmountLabel->text(), "2000");
  EXPECT_EQ(content->AmountLabel->color, LevelUpView::kCashColor);
  // The size is taken before the tap because dismissing the alert starts the label's pop; read
  // later, it could catch the label in mid-scale.
  const int width = view->LevelLabel->width();
  const int height = view->LevelLabel->height();
  Tap(view->LevelUpAlert()->SubmitButton.Get());
  engine->RunFrame();
  EXPECT_EQ(view->LevelLabel->text(), "04");
  EXPECT_TRUE(view->NextWired());
  // The pop: once the label's scale tween ends it has its size from before.
  engine->RunFor(0.2);
  EXPECT_EQ(view->LevelLabel->width(), width);
  EXPECT_EQ(view->LevelLabel->height(), height);
  EXPECT_FLOAT_EQ(view->XpBar->GetFillAmount(), 0.0f) << "the bar restarts from empty";
  // Gives the second stage time to run as well. Its end must not raise another alert, since 1925
  // XP is only one level above 1050.
  engine->RunFor(0.5);
  EXPECT_TRUE(nav().ManagedPopups().empty()) << "one alert for one level";
}

// 1050 XP shows as level 3 and 4000 as level 5, so levels 4 and 5 are gained. Each pair joins the
// alert's level with its amount, which catches a reward shown under the wrong level as well as a
// wrong order.
TEST_F(RacerProgressTest, TwoLevelsGainedShowTwoAlertsEachWithItsLevelsReward) {
  RaceResultsRacerProgressView* view = Push(1050, 4000);
  ASSERT_NE(view, nullptr);
  std::vector<std::string> rewards;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(engine->RunUntil([&] { return view->LevelUpAlert() != nullptr; }, 600));
    LevelUpView* content = AlertContent(*view);
    ASSERT_NE(content, nullptr);
    rewards.push_back(content->LevelLabel->text() + ":" + content->AmountLabel->text());
    Tap(view->LevelUpAlert()->SubmitButton.Get());
    // The frame after the tap lets the dismissal take effect. Without it the next RunUntil could
    // be met at once by the same alert, and its reward would be recorded twice.
    engine->RunFrame();
  }
  EXPECT_EQ(rewards, (std::vector<std::string>{"4:2000", "5:2500"}));
  EXPECT_EQ(view->LevelLabel->text(), "05");
  EXPECT_TRUE(view->NextWired());
}

TEST_F(RacerProgressTest, AZeroCoinRewardShowsThePointsInGemColoursAndALowLevelIsPadded) {
  // The content view is made by class name and initialised directly, with no alert or race around
  // it, so only its own choice of colour and sprite is tested.
  auto* content = nav().UIViewFromClassName<LevelUpView>(T::LevelUpViewClassName);
  ASSERT_NE(content, nullptr);
  content->Initialize(7, 10, LevelUpView::kCurrencyGems);
  EXPECT_EQ(content->AmountLabel->color, LevelUpView::kGemsColor);
  EXPECT_EQ(content->CurrencySprite->spriteName(), T::GemSprite);
  // A record from before any experience (below the table) is level 1 at least, shown as "01".
  RaceResultsRacerProgressView* view = Push(-100, 0);
  ASSERT_NE(view, nullptr);
  // The expected text goes through the same lookup and formatter as the game's, with a floor of 1
  // for XP below the first row. The next check fixes the padding itself, so the two together pin
  // the label.
  EXPECT_EQ(view->LevelLabel->text(), ResultsFormat::Level(std::max(1, StaticDataManager::SharedInstance().LevelForXP(-100))));
  EXPECT_EQ(ResultsFormat::Level(1), "01");
}

// 100 XP is in row 1 and shows as level 2; 1300 XP is in row 3 and shows as level 4. Levels 3 and
// 4 are therefore gained, and their rewards come from the rows with those numbers: no coins in
// either, with 0 and 7 points.
TEST_F(RacerProgressTest, LevelsWithoutACoinRewardShowTheirPointsEvenWhenThereAreNone) {
  auto level = [](int32_t number, int64_t xp, int32_t coins, int32_t points) {
    MiniDataTypes::MiniLevel row;
    row.set_level(number);
    row.set_xp(xp);
    row.set_coins(coins);
    row.set_points(points);
    return row;
  };
  missionfixture::Load(StaticDataLibraryManager::SharedInstance().LevelLibrary(),
                       std::vector<MiniDataTypes::MiniLevel>{level(1, 0, 500, 2), level(2, 250, 1000, 2),
                                                             level(3, 1250, 0, 0), level(4, 3500, 0, 7),
                                                             level(5, 7500, 900, 1)});
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  RaceResultsRacerProgressView* view = Push(100, 1300);
  ASSERT_NE(view, nullptr);
  const int from = view->LevelBefore();
  const int to = catalogue.LevelForXP(1300);
  // Guards the loop below: with fewer than two levels gained it would run too few times to cover
  // both the zero and the non-zero points.
  ASSERT_GE(to - from, 2);
  std::vector<std::string> rewards;
  for (int shown = from + 1; shown <= to; ++shown) {
    SCOPED_TRACE(shown);
    ASSERT_TRUE(engine->RunUntil([&] { return view->LevelUpAlert() != nullptr; }, 600));
    LevelUpView* content = AlertContent(*view);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(catalogue.GetCoinsForLevel(shown), 0);
    EXPECT_EQ(content->AmountLabel->color, LevelUpView::kGemsColor) << "no coins: the points";
    rewards.push_back(content->AmountLabel->text());
    Tap(view->LevelUpAlert()->SubmitButton.Get());
    engine->RunFrame();
  }
  EXPECT_EQ(rewards, (std::vector<std::string>{"0", "7"}));
  EXPECT_TRUE(view->NextWired());
  // The level library belongs to a shared instance, so the sample table has to go back before
  // another test reads levels or rewards from it.
  LoadSamplePackage();
}

TEST_F(RacerProgressTest, SkipDuringAnAlertHidesItAndShowsTheFinalLevelAndFill) {
  RaceResultsRacerProgressView* view = Push(1050, 1925);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(engine->RunUntil([&] { return view->LevelUpAlert() != nullptr; }, 600));
  JUVAlertView* alert = view->LevelUpAlert();
  view->OnTotal();  // the alert covers the screen; the skip's release comes from below it
  EXPECT_EQ(view->LevelUpAlert(), nullptr);
  // The handle is taken before the frame runs because the alert may be destroyed during it.
  // Afterwards only the handle may be consulted, not the raw pointer; a destroyed alert and an
  // inactive one both count as hidden.
  Handle<GameObject> alertObject = alert->gameObject()->handle();
  engine->RunFrame();
  EXPECT_TRUE(!alertObject || !alertObject->activeInHierarchy()) << "the alert is hidden";
  // A skip lands on the same end state as the full animation: level 4, a counter run down to zero
  // and the 0.3 end fill, with Next usable straight away.
  EXPECT_EQ(view->LevelLabel->text(), "04");
  EXPECT_EQ(view->XpCounterLabel->text(), T::ZeroTextKey);
  EXPECT_FLOAT_EQ(view->XpBar->GetFillAmount(), 0.3f);
  EXPECT_TRUE(view->NextWired());
  // The skip button's removal is checked one frame later than the rest.
  engine->RunFrame();
  EXPECT_FALSE(view->SkipButton) << "the skip button is gone";
}

TEST_F(RacerProgressTest, ALostPinkSlipRemovesTheCarPostsBothNotificationsAndThePopupLeadsHome) {
  auto& car = user->Cars.front();
  car->IsUnique = true;
  car->LostPinkSlipDate = GameTimer::Epoch();
  Recorder recorder;
  NSNotificationCenter::DefaultCenter().AddObserver<&Recorder::Note>(&recorder, T::PinkSlipCarLostNotification);
  NSNotificationCenter::DefaultCenter().AddObserver<&Recorder::Note>(&recorder, T::ShouldResetUserCarNotification);
  auto results = RoomRace(false);
  results->WasPinkSlip = true;
  // The results carry the loser's car, which together with WasPinkSlip makes this a lost car. The
  // cash-only race in NextLeadsOnByLocation carries the car too but must lose nothing.
  results->SsUserCar = results->Loser->SsUserCar;
  // Reached from the consolidated results, which stay below it.
  results->Xp = user->Xp();
  RaceResultsConsolidatedView* consolidated = PushConsolidated(results);
  ASSERT_NE(consolidated, nullptr);
  Tap(consolidated->NextButton.Get());
  auto* view = dynamic_cast<RaceResultsRacerProgressView*>(TopOverlay());
  ASSERT_NE(view, nullptr);
  // Leaves by Escape instead of a tap on Next; the car's removal, both notifications, the timer's
  // return and the popup must all follow from this one call.
  Escape();
  // The empty check comes first because front() on an empty vector is undefined.
  EXPECT_TRUE(user->Cars.empty() || user->Cars.front()->UserCarID != 70) << "the lost car is gone";
  EXPECT_EQ(recorder.names, (std::vector<std::string>{T::PinkSlipCarLostNotification, T::ShouldResetUserCarNotification}));
  EXPECT_EQ(lobby.timerReturns, 1);
  std::vector<AbstractPopup*> popups = nav().ManagedPopups();
  ASSERT_FALSE(popups.empty());
  auto* alert = dynamic_cast<JUVAlertView*>(popups.back());
  ASSERT_NE(alert, nullptr);
  // Its button returns home: the popup closes and the results screens leave the stack.
  const int before = StackCount();
  // The two screens are the consolidated results and the progress screen above them. Fixing the
  // count first gives the later comparison a known start.
  ASSERT_EQ(before, 2);
  Tap(alert->SubmitButton.Get());
  engine->RunFrames(3);
  EXPECT_TRUE(nav().ManagedPopups().empty());
  EXPECT_LT(StackCount(), before);
}

TEST_F(RacerProgressTest, NextLeadsOnByLocation) {
  // Won in a turf-war room: the turf-war results, with the results.
  RaceChallengeManager::SharedInstance().InTurfWarRoom = true;
  RaceResultsRacerProgressView* view = Push(100, 100);
  ASSERT_NE(view, nullptr);
  Tap(view->NextButton.Get());
  auto* turfWar = dynamic_cast<RaceResultsTurfWarView*>(TopOverlay());
  ASSERT_NE(turfWar, nullptr);
  EXPECT_EQ(turfWar->Results(), view->Results());
  // The flag lives on a shared instance and would send the room races below to the turf-war
  // results too, so it is cleared as soon as this case is done.
  RaceChallengeManager::SharedInstance().InTurfWarRoom = false;
  // Clears the screens between cases. It captures view by reference, so each call acts on the
  // latest one. Both pointers are read before anything is destroyed, and the top overlay is
  // included because Next may have put another screen above the progress screen.
  const auto drop = [&] {
    for (JUVBaseOverlayView* old : {static_cast<JUVBaseOverlayView*>(view), TopOverlay()}) {
      if (old) GameObject::Destroy(old->gameObject());
    }
    nav().ResetStacks();
    engine->RunFrame();  // the old screens go
  };
  drop();

  // An ordinary room race: the next block, once, with the leg timer handed back.
  int ended = 0;
  view = Push(100, 100, nullptr, std::make_shared<NextBlock>([&] { ++ended; }));
  Tap(view->NextButton.Get());
  // A second call after the tap, as from a double press. The block must still have run once and
  // the leg timer must have been returned once.
  view->OnNext();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(lobby.timerReturns, 1);
  drop();

  // A room race lost for cash only: its results carry the player's own car, and no car is lost.
  auto lost = RoomRace(false);
  lost->SsUserCar = lost->Loser->SsUserCar;
  view = Push(100, 100, lost, std::make_shared<NextBlock>([&] { ++ended; }));
  Tap(view->NextButton.Get());
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(nav().ManagedPopups().empty()) << "no car-lost popup";
  EXPECT_FALSE(user->Cars.empty());
  drop();

  // A lost campaign round: the campaign's interstitial check (which moves on at once).
  auto campaign = RoomRace(false);
  campaign->raceLocationType = RaceLocationType::Campaign;
  view = Push(100, 100, campaign);
  Tap(view->NextButton.Get());
  ASSERT_NE(lobby.manager.State(), nullptr);
  EXPECT_EQ(lobby.manager.State()->ClassName(), RaceLobbyCampReturnWorldMapFromRaceState::kClassName);
}

// A tournament of five rounds (missions 51 to 55 under tournament 50, all on task 10) whose prize
// is car 1, with the player's rows for the tournament and its rounds.
class CampaignProgressTest : public RacerProgressTest {
 protected:
  // Stands in for the mission service and records its calls, so the tests can check what was
  // collected and queued without running the real mission flow.
  struct Missions : PostRaceMissions {
    void CollectCoreMission(const std::shared_ptr<Mission>& mission, const std::shared_ptr<UserMission>& row) override {
      collected.push_back(mission ? mission->MissionID() : -1);
      // Read at the moment of the call, which is what lets a test tell that the row was marked
      // awarded before collection and not after. It keeps the latest call only.
      collectedAwarded = row && row->WasAwarded;
    }
    void QueueMissionNotificationWithProperty(const std::string& name, int32_t, const std::string& property,
                                              float value) override {
      // The value is cut to a whole number so that a mission ID of 52 reads as "=52" and not with
      // decimals.
      queued.push_back(name + "/" + property + "=" + std::to_string(static_cast<int>(value)));
    }
    void StartMissionQueue() override { ++started; }
    std::vector<int32_t> collected;
    bool collectedAwarded = false;
    std::vector<std::string> queued;
    int started = 0;
  };
  // Writes the car IDs it is handed into the navigation data, where the dealership double picks
  // them up and the test can read which cars were claimed.
  struct ClaimTree : LobbyClaimTreeService {
    void AddClaimTree(NavigationData& data, const std::vector<int32_t>& carIds) override {
      data["claimCars"] = carIds;
    }
  };
  // The dealership as the prize claim opens it: by class name, with its data.
  struct Dealership : JUVBaseOverlayView {
    COMPONENT_CLONE(Dealership)
    void LoadWithData(const NavigationData& data) override { loaded = data; }
    // Static because the screen registry creates the view and the test holds no pointer to it. It
    // outlives each test, so SetUp resets it to null, which then means the dealership was not
    // opened.
    static inline NavigationData loaded;
  };

  void SetUp() override {
    RacerProgressTest::SetUp();
    using namespace missionfixture;
    Load(Manager().MissionTaskLibrary(), std::vector<MiniMissionTask>{TaskRow(10, "RoundWon", {})});
    MiniMissionAward car = AwardRow(30, "Car", 1);
    // The award's details name the prize car, ID 1, which is the ID the claim must pass on.
    car.get_details() = {1};
    Load(Manager().MissionAwardLibrary(), std::vector<MiniMissionAward>{car, AwardRow(31, "Coin", 500)});
    // The coin award is listed before the car award, so the claim has to find the car among the
    // awards and cannot simply take the first.
    std::vector<MissionSpec> specs = {{.id = 50, .type = 2, .orderBy = 1, .tasks = {10}, .awards = {31, 30}}};
    // Round n is mission 50 + n, so round 2 is mission 52 and round 5, the last, is 55.
    for (int round = 1; round <= 5; ++round) specs.push_back({.id = 50 + round, .orderBy = round, .tasks = {10}});
    LoadMissions(specs);
    // The mission objects are built from the library rows, so this has to follow the loads.
    RebuildMissionObjects();
    // Rows are added in ID order starting with the tournament, so index n in the user's missions
    // is round n; a later test relies on this to reach mission 52 at index 2.
    for (int id = 50; id <= 55; ++id) {
      auto row = std::make_shared<UserMission>();
      row->MissionID = id;
      user->Missions.push_back(row);
    }
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // Any row already held under this class name is removed first, so that the lookup finds the
    // test double.
    registry.RemoveRow(NavigationCommander::kDealershipViewClassName);
    registry.AddRow(NavigationCommander::kDealershipViewClassName, "Test/Dealership",
                    [](GameObject& o) { o.AddComponent<Dealership>(); });
    Dealership::loaded = NavigationData();
  }
  void TearDown() override {
    ScreenRegistry::SharedInstance().RemoveRow(NavigationCommander::kDealershipViewClassName);
    RacerProgressTest::TearDown();
    LoadSamplePackage();  // the sample's own missions for whatever runs next
    RebuildMissionObjects();
  }
  // Rounds count from 1, matching the orderBy of the round missions.
  std::shared_ptr<RaceResults> WonRound(int round) {
    auto results = RoomRace(true);
    results->raceLocationType = RaceLocationType::Campaign;
    results->CurrentRound = round;
    return results;
  }

  // Each fake is declared before its installation. Members are destroyed in reverse order, so the
  // installation goes first and the slot does not outlast the object it refers to; swapping the
  // lines would break that.
  Missions missions;
  SlotInstallation<PostRaceMissions> m = ServiceSlot<PostRaceMissions>::InstallScoped(missions);
  ClaimTree claimTree;
  SlotInstallation<LobbyClaimTreeService> c = ServiceSlot<LobbyClaimTreeService>::InstallScoped(claimTree);
};

TEST_F(CampaignProgressTest, AWonRoundIsCollectedAndQueuedAndTheCampaignCheckFollows) {
  RaceResultsRacerProgressView* view = Push(100, 100, WonRound(2));
  ASSERT_NE(view, nullptr);
  Escape();
  EXPECT_EQ(missions.collected, std::vector<int32_t>{52});
  EXPECT_TRUE(missions.collectedAwarded) << "marked awarded before it is collected";
  EXPECT_EQ(missions.queued, std::vector<std::string>{std::string(T::RoundWonMissionEvent) + "/" +
                                                      T::RoundMissionIDProperty + "=52"});
  EXPECT_EQ(missions.started, 1);
  EXPECT_TRUE(Dealership::loaded.is_null()) << "no prize before the last round";
  ASSERT_NE(lobby.manager.State(), nullptr);
  EXPECT_EQ(lobby.manager.State()->ClassName(), RaceLobbyCampReturnWorldMapFromRaceState::kClassName);
  // A round already collected is not collected again; the round's event still goes out.
  nav().ResetStacks();
  engine->RunFrame();
  user->Missions[2]->WasCollected = true;
  view = Push(100, 100, WonRound(2));
  Escape();
  EXPECT_EQ(missions.collected.size(), 1u);
  // Both counts carry over from the first pass: collections stay at 1 while queued events rise to
  // 2.
  EXPECT_EQ(missions.queued.size(), 2u);
}

TEST_F(CampaignProgressTest, TheLastRoundOpensTheDealershipByClassNameToClaimThePrizeCar) {
  RaceResultsRacerProgressView* view = Push(100, 100, WonRound(5));
  ASSERT_NE(view, nullptr);
  // Kept for the comparison at the end: claiming the prize replaces the usual campaign check, so
  // the lobby must not change state.
  const auto stateBefore = lobby.manager.State();
  Escape();
  EXPECT_EQ(missions.collected, std::vector<int32_t>{55});
  ASSERT_FALSE(Dealership::loaded.is_null()) << "the dealership was made and loaded";
  // The claim carries the tournament's ID, 50, because the prize hangs on the tournament and not
  // on round mission 55.
  EXPECT_EQ(Dealership::loaded.value(DealershipDataKeys::DealershipMissionIDKey, 0), 50);
  EXPECT_EQ(Dealership::loaded.value(DealershipDataKeys::DealershipEntryModeKey, ""),
            DealershipDataKeys::DealershipEntryModeClaim);
  EXPECT_EQ(Dealership::loaded["claimCars"], (nlohmann::ordered_json{1}));
  EXPECT_EQ(lobby.manager.State(), stateBefore) << "nothing else is done";
}

TEST_F(RacerProgressTest, ScreenDataWithoutTheRecordOrOfAnotherTypeIsLoggedAndDrawsNothing) {
  testsupport::LogCapture log;
  auto* view = nav().UIViewFromClassName<RaceResultsRacerProgressView>(T::RacerProgressViewClassName);
  ASSERT_NE(view, nullptr);
  // Each entry is wrong in its own way: the scene is text, the record is a pointer to an int, and
  // the next block is absent. That accounts for the three errors expected.
  NavigationData data = NavigationData::object();
  data[RaceResultsData::UnitySceneKey] = "thirty";
  data.SetObject(RaceResultsData::RaceResultsKey, std::make_shared<int>(3));
  view->LoadWithData(data);
  EXPECT_EQ(view->Results(), nullptr);
  EXPECT_EQ(log.Errors().size(), 3u) << "the record, the block and the scene";
  // The view is pushed even though its load failed, so its drawing and animation steps also run
  // without a record.
  nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
  engine->RunFor(0.5);
  view->OnNext();  // no record, no block: nothing to run, no crash
}

TEST_F(RacerProgressTest, AScreenDestroyedWhileItsBarRunsCallsNothingLater) {
  RaceResultsRacerProgressView* view = Push(1050, 1925);
  ASSERT_NE(view, nullptr);
  GameObject::Destroy(view->gameObject());
  // One second is well past the 0.4 s first stage, so a callback left over from the destroyed
  // screen would have raised its alert by now.
  engine->RunFor(1.0);
  EXPECT_TRUE(nav().ManagedPopups().empty()) << "no level-up alert for a screen that is gone";
}

}  // namespace

// The consolidated results over the race scene through the real screen stack: one results record
// per row of a table (win, loss, fouls, no finish, disqualification, pink slips, campaign round,
// drivers' challenge stage, spectator), a won round's mission awards, the daily limits, the
// post-race update and the reports shortly after Show, the spectator's end after 10 s, Next
// (button or back key) once, and records missing racers, cars or a live screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lobby/results/results_format.h"
#include "lobby/states/race_lobby_states.h"
#include "model/user_business_extension.h"
#include "race/post_race_data_update_helper.h"
#include "tests/lobby/results_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/screens/racer_details_link.h"
#include "ui/screens/screen_registry.h"
#include "engine/input.h"

namespace {

using namespace resultstest;
namespace T = ResultsTexts;

// One row of the table: an edit applied to a standard room race, and what the screen must then
// show. Null does not mean the same in each field: for the race-type label, the lost bet and the
// pink slip it demands a hidden element, while a null total means the total is not checked.
struct Case {
  const char* name;
  // Runs on the finished record before the screen is pushed, so a row states only how it differs
  // from the plain race.
  std::function<void(RaceResults&)> edit;
  bool playerWon;
  const char* title;
  const char* totalLeft;
  const char* totalRight;
  const char* raceTypeLabel;  // null: the race-type header is hidden
  std::vector<std::string> rewardValues;
  const char* total;
  const char* lostBet;  // null: hidden
  const char* pinkSlip;  // null: hidden
  bool bottomBar;
  // Checked only when bottomBar is true; in a row without the bar this value has no effect.
  bool shareButtons;
};

// Reads the rewards back from the table's live rows in child order, so a comparison checks order
// and number as well as values. Children without a prize slot are passed over.
std::vector<std::string> RewardValues(RaceResultsConsolidatedView& view) {
  std::vector<std::string> values;
  for (Transform* row : view.RewardsTable->GetChildList()) {
    if (auto* slot = row->gameObject()->GetComponent<RaceResultsPrizeSlot>()) values.push_back(slot->ValueLabel->text());
  }
  return values;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ConsolidatedResultsTest : public ResultsTest {};

TEST_F(ConsolidatedResultsTest, EachKindOfRaceDrawsItsHeaderRowsRewardsBannersAndBottomBar) {
  // The sample's class 3 pays its WinPrize for a win and its LosePrize for a loss.
  const auto carClass = StaticDataManager::SharedInstance().GetCarClassWithClassID(3);
  // The prizes are read through this pointer next, so the test has to stop here if the sample
  // lacks the class.
  ASSERT_NE(carClass, nullptr);
  const std::string win = ResultsFormat::Amount(carClass->WinPrize());
  const std::string loss = ResultsFormat::Amount(carClass->LosePrize());
  // Half the coins are the bet: 101 gives 50.5, shown as "50" in a winner's reward row, where the
  // fraction is dropped, but as "-50.5" on the loser's banner. The bet comes before the class
  // prize. An ET of 8999 stands for no finish: on the loser it changes the right time only, on the
  // winner it changes both. A fouling player gets "0" where other losers get the class prize.
  const std::vector<Case> cases = {
      {"win with a bet", [](RaceResults& r) { r.Coins = 101; }, true, T::WinTitleKey, "10.750", "11.300", nullptr,
       {"50", win}, nullptr, nullptr, nullptr, true, true},
      {"loss with a bet", [](RaceResults& r) { r.Coins = 101; }, false, T::LossTitleKey, "10.750", "11.300", nullptr,
       {loss}, nullptr, "-50.5", nullptr, true, false},
      {"loser fouled", [](RaceResults& r) { r.LoserFouled = true; }, true, T::WinTitleKey, T::NoTimeKey, T::FoulKey,
       nullptr, {win}, nullptr, nullptr, nullptr, true, true},
      {"player fouled", [](RaceResults& r) { r.PlayerFouled = true; }, false, T::LossTitleKey, "10.750", "11.300",
       nullptr, {"0"}, "0", nullptr, nullptr, true, false},
      {"nobody finished", [](RaceResults& r) { r.WinnerET = 8999; }, true, T::WinTitleKey, T::NoTimeKey,
       T::NoFinishBothKey, nullptr, {win}, nullptr, nullptr, nullptr, true, true},
      {"loser did not finish", [](RaceResults& r) { r.LoserET = 8999; }, true, T::WinTitleKey, "10.750",
       T::DidNotFinishKey, nullptr, {win}, nullptr, nullptr, nullptr, true, true},
      {"loser disqualified", [](RaceResults& r) { r.LoserDisqualified = true; }, true, T::WinTitleKey, "10.750",
       T::DisqualifiedKey, nullptr, {win}, nullptr, nullptr, nullptr, true, true},
      {"pink slip won", [](RaceResults& r) { r.WasPinkSlip = true; }, true, T::WinTitleKey, "10.750", "11.300", nullptr,
       {win}, nullptr, nullptr, T::YouWonTheCarKey, true, true},
      {"pink slip lost", [](RaceResults& r) { r.WasPinkSlip = true; }, false, T::LossTitleKey, "10.750", "11.300",
       nullptr, {loss}, nullptr, nullptr, T::YouLostYourCarKey, true, false},
      {"campaign round lost",
       [](RaceResults& r) {
         r.raceLocationType = RaceLocationType::Campaign;
         r.CurrentRound = 2;
         r.CampaignDialog = "Next time";
       },
       false, T::LossTitleKey, "10.750", "11.300", T::LostStageFormatKey, {loss}, nullptr, nullptr, nullptr, true, false},
      {"drivers' challenge stage won",
       [](RaceResults& r) {
         // A stage pays Coins whole, 700 here, as the single reward and as the total. It is
         // neither halved like a bet nor joined by the class prize.
         r.raceLocationType = RaceLocationType::DriversChallenge;
         r.DriversChallengeCurrentStage = 3;
         r.Coins = 700;
       },
       true, T::WinTitleKey, "10.750", "11.300", T::WonStageFormatKey, {"700"}, "700", nullptr, nullptr, true, false},
      {"spectator", [](RaceResults& r) { r.RaceType = 3; }, true, T::WinTitleKey, "10.750", "11.300", nullptr, {win},
       nullptr, nullptr, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto results = RoomRace(c.playerWon);
    c.edit(*results);
    RaceResultsConsolidatedView* view = PushConsolidated(results);
    ASSERT_NE(view, nullptr);
    engine->RunFrame();
    EXPECT_EQ(view->HeaderTitleLabel->text(), c.title);
    EXPECT_EQ(view->WinnerDecoration->activeSelf(), c.playerWon);
    // The left column belongs to the winner, not to the player: the lost races in the table also
    // expect 10.750 on the left, and the highlight stays on that side in every row.
    EXPECT_EQ(view->TotalTimeSlot->LeftLabel()->text(), c.totalLeft);
    EXPECT_EQ(view->TotalTimeSlot->RightLabel()->text(), c.totalRight);
    EXPECT_EQ(view->TotalTimeSlot->SelectedSide(), RaceResultConsolidateSlot::SlotSelectedSide::Left);
    EXPECT_EQ(view->RaceTypeHeaderGroup->activeSelf(), c.raceTypeLabel != nullptr);
    // Comparing a string with a null character pointer is undefined, so the text is compared only
    // when the row names one. The same holds for the total and the two banners below.
    if (c.raceTypeLabel) {
      EXPECT_EQ(view->RaceTypeHeaderLabel->text(), c.raceTypeLabel);
    }
    EXPECT_EQ(RewardValues(*view), c.rewardValues);
    if (c.total) {
      EXPECT_EQ(view->RewardsTotalLabel->text(), c.total);
    }
    EXPECT_EQ(view->LostBetBanner->activeSelf(), c.lostBet != nullptr);
    if (c.lostBet) {
      EXPECT_EQ(view->LostBetLabel->text(), c.lostBet);
    }
    EXPECT_EQ(view->PinkSlipBanner->activeSelf(), c.pinkSlip != nullptr);
    if (c.pinkSlip) {
      EXPECT_EQ(view->PinkSlipLabel->text(), c.pinkSlip);
    }
    EXPECT_EQ(view->BottomBar->activeSelf(), c.bottomBar);
    if (c.bottomBar) {
      // The share buttons are hidden together through their parent object, so the parent's state
      // is the one to look at, not the button's own.
      EXPECT_EQ(view->FacebookButton->transform()->parent()->gameObject()->activeSelf(), c.shareButtons);
      // Signed out of Google by default: the button shows the sign-in-needed look.
      if (c.shareButtons) {
        EXPECT_EQ(view->GoogleButton->TitleForState(UIControlState::Disabled), T::GoogleSignInNeededKey);
        EXPECT_EQ(view->FacebookButton->titleLabel->text(), T::ShareOnFacebookKey) << "a titled share button";
      }
    }
    // Empties the screen stacks and runs a frame, so that the next row does not start on top of
    // this row's screen.
    nav().ResetStacks();
    engine->RunFrame();
  }
}

TEST_F(ConsolidatedResultsTest, AWonCampaignRoundPaysItsRoundsCoinAwardsAndTheShiftsCoinAwardsOnly) {
  // Tasks of the player's car class (3): the round (tournament 1, round 2) and the perfect shift,
  // each with a coin award beside awards of other kinds.
  using namespace missionfixture;
  // The first task's mission name ends in "12", the tournament number followed by the round
  // number, and so has to agree with CurrentTournament and CurrentRound set below. The last list
  // of each task holds the ids of its awards in the next table.
  Load(Manager().MissionTaskLibrary(),
       std::vector<MiniMissionTask>{TaskRow(90, std::string(PostRaceDataUpdateHelper::CampaignWinMissionA) + "12", {},
                                            {3}, {40, 41}),
                                    TaskRow(91, PostRaceDataUpdateHelper::PerfectShiftsMission, {}, {3}, {42, 43})});
  Load(Manager().MissionAwardLibrary(), std::vector<MiniMissionAward>{AwardRow(40, "Coin", 300), AwardRow(41, "Point", 5),
                                                                      AwardRow(42, "Coin", 25), AwardRow(43, "XP", 90)});
  // The mission objects are built from the loaded rows, so this has to follow both loads; it is
  // repeated after the sample package is put back at the end.
  RebuildMissionObjects();
  auto results = RoomRace(true);
  results->raceLocationType = RaceLocationType::Campaign;
  results->CurrentTournament = 1;
  results->CurrentRound = 2;
  results->TotalPerfectShifts = 2;
  results->CampaignDialog = "Not bad, rookie";
  RaceResultsConsolidatedView* view = PushConsolidated(results);
  ASSERT_NE(view, nullptr);
  engine->RunFrame();
  // The first value is the shift award times the number of perfect shifts, 25 x 2 = 50, and the
  // second is the round's 300. The Point and XP awards of the same tasks add neither a row nor
  // anything to the total of 350.
  EXPECT_EQ(RewardValues(*view), (std::vector<std::string>{"50", "300"}));
  EXPECT_EQ(view->RewardsTotalLabel->text(), "350");
  EXPECT_EQ(view->RaceTypeHeaderLabel->text(), T::WonStageFormatKey);
  EXPECT_EQ(view->CampaignHeaderSprite->spriteName(), T::CampaignRoundWonSprite);
  EXPECT_FALSE(view->FacebookButton->transform()->parent()->gameObject()->activeSelf());
  EXPECT_TRUE(view->CampaignDialogBox->activeSelf());
  EXPECT_EQ(view->CampaignDialogLabel->text(), "Not bad, rookie");
  nav().ResetStacks();
  LoadSamplePackage();  // the sample's own missions for whatever runs next
  RebuildMissionObjects();
}

TEST_F(ConsolidatedResultsTest, StatisticsRowsMarkTheBetterSideAndHideTinyReactionTimes) {
  // Both reaction times are set to zero to cover two rules at once: the value is replaced by the
  // no-time text, and a tie goes to the left side.
  auto results = RoomRace(true);
  results->WinnerRT = 0.0;  // no reaction time
  results->LoserRT = 0.0;   // equal: the winner's side
  results->WinnerUsedNOS = true;
  results->LoserHadTractionLoss = true;
  RaceResultsConsolidatedView* view = PushConsolidated(results);
  ASSERT_NE(view, nullptr);
  using Side = RaceResultConsolidateSlot::SlotSelectedSide;
  EXPECT_EQ(view->ReactionTimeSlot->LeftLabel()->text(), T::NoTimeKey);
  EXPECT_EQ(view->ReactionTimeSlot->RightLabel()->text(), T::NoTimeKey);
  EXPECT_EQ(view->ReactionTimeSlot->SelectedSide(), Side::Left);
  // The two flags count in opposite ways: using nitrous marks the side that did it, while losing
  // traction marks the other side.
  EXPECT_EQ(view->NitrousSlot->SelectedSide(), Side::Left);
  EXPECT_EQ(view->NitrousSlot->LeftSprite()->spriteName(), T::UsedNitrousSprite);
  EXPECT_EQ(view->TractionSlot->SelectedSide(), Side::Left) << "the side that kept traction";
  EXPECT_EQ(view->TractionSlot->RightSprite()->spriteName(), T::TractionLossSprite);
  // The right side: flipped highlight at the background's width, marker 10 left of the value.
  view->ReactionTimeSlot->SetSelectedSide(Side::Right);
  RaceResultConsolidateSlot& row = *view->ReactionTimeSlot.Get();
  EXPECT_EQ(row.Highlight->flip, UISpriteFlip::Horizontally);
  EXPECT_EQ(row.Highlight->pivot, UIPivot::Right);
  EXPECT_EQ(row.Highlight->transform()->localPosition.x, static_cast<float>(row.Background->width()));
  EXPECT_EQ(row.Marker->transform()->localPosition.x, row.RightValue->transform()->localPosition.x - 10.0f);
  // Comes after the right side was selected, so the highlight has to be switched off again and not
  // merely left untouched.
  view->ReactionTimeSlot->SetSelectedSide(Side::None);
  EXPECT_FALSE(row.Highlight->gameObject()->activeSelf());
}

TEST_F(ConsolidatedResultsTest, TheDailyLimitsPayUpToTheLimitAndThenShowTheLimitRow) {
  // The two values sit on either side of the limit: a count of 5 still pays, a count of 6 replaces
  // the prize with the limit row. The row is there in both cases, under the same name.
  for (const int wins : {5, 6}) {
    SCOPED_TRACE(wins);
    // The count is static, not part of the race record, and has to be in place before the push
    // because the rewards are drawn from it.
    BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpWins(wins);
    RaceResultsConsolidatedView* view = PushConsolidated(RoomRace(true));
    ASSERT_NE(view, nullptr);
    engine->RunFrame();
    const std::vector<Transform*> rows = view->RewardsTable->GetChildList();
    ASSERT_EQ(rows.size(), 1u);
    auto* slot = rows[0]->gameObject()->GetComponent<RaceResultsPrizeSlot>();
    EXPECT_EQ(rows[0]->gameObject()->name(), "000");
    if (wins == 5) {
      EXPECT_EQ(slot->ValueLabel->text(), "1,500");
      EXPECT_EQ(slot->CurrencySprite->spriteName(), T::CoinSprite);
      EXPECT_FALSE(view->DailyWinLimitNotice->activeSelf());
    } else {
      EXPECT_EQ(slot->ValueLabel->text(), T::LimitReachedKey);
      EXPECT_EQ(slot->CurrencySprite->spriteName(), "") << "no currency icon";
      EXPECT_EQ(view->RewardsTotalLabel->text(), "0");
      EXPECT_TRUE(view->DailyWinLimitNotice->activeSelf());
    }
    nav().ResetStacks();
    engine->RunFrame();
  }
  // The win count is still 6 from the loop. The losing race is judged by its own count, which is
  // set past the limit here as well.
  BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpLosses(6);
  RaceResultsConsolidatedView* view = PushConsolidated(RoomRace(false));
  engine->RunFrame();
  EXPECT_EQ(RewardValues(*view), std::vector<std::string>{T::LimitReachedKey});
}

TEST_F(ConsolidatedResultsTest, ThePostRaceUpdateRunsOnce50MsAfterShowAndTheReportsFollow) {
  auto results = RoomRace(true);
  // Below eight seconds, which is what unlocks the one achievement expected further down.
  results->WinnerET = 7.5;
  results->WinnerRT = 0.2;
  results->TotalPerfectShifts = 3;
  results->WasPinkSlip = true;
  results->WasPerfectLaunch = true;
  user->RacesWon = 12;
  // Starts capturing before the push so that no complaint from the screen's timer can be missed.
  testsupport::LogCapture log;
  RaceResultsConsolidatedView* view = PushConsolidated(results);
  ASSERT_NE(view, nullptr);
  // The first check falls at 30 ms and the second at 80 ms, one on each side of the 50 ms delay.
  engine->RunFor(0.03);
  EXPECT_FALSE(view->PostRaceDataUpdated());
  engine->RunFor(0.05);
  EXPECT_TRUE(view->PostRaceDataUpdated());
  EXPECT_FALSE(view->TimerRunning());
  // The race manager of this test has no race: its one complaint shows the single call.
  int complaints = 0;
  // Each matching line adds one, since the comparison yields true or false. Other errors are
  // ignored, so the count stands for the number of times the update ran.
  for (const std::string& line : log.Errors()) complaints += line.find("post-race data without a race") != std::string::npos;
  EXPECT_EQ(complaints, 1);
  EXPECT_EQ(achievements.unlocked, std::vector<std::string>{T::SubEightSecondsAchievement});
  ASSERT_EQ(achievements.incremented.size(), 1u);
  // The three perfect shifts are reported as a single increment of 3, not as three separate ones.
  EXPECT_EQ(achievements.incremented[0].second, 3);
  const std::vector<std::pair<std::string, int64_t>> scores = {
      {T::RacesWonLeaderboard, 12}, {T::DailyPinkSlipsLeaderboard, 1}, {T::PerfectLaunchLeaderboard, 1}};
  // Compares the order of the reports too. The 12 is the user's RacesWon as set above; the pink
  // slip and the perfect launch count 1 each for this race.
  EXPECT_EQ(leaderboards.submitted, scores);
  engine->RunFor(1.0);
  EXPECT_EQ(leaderboards.submitted.size(), 3u) << "once per screen";
}

TEST_F(ConsolidatedResultsTest, ASpectatedRaceEndsByItsNextBlockAfterTenSecondsWithoutThePostRaceUpdate) {
  auto results = RoomRace(true);
  // Race type 3 marks a spectated race: the screen has no bottom bar to leave by, so the timer has
  // to end it.
  results->RaceType = 3;
  int ended = 0;
  RaceResultsConsolidatedView* view = PushConsolidated(results, std::make_shared<NextBlock>([&] { ++ended; }));
  ASSERT_NE(view, nullptr);
  engine->RunFor(9.9);
  EXPECT_EQ(ended, 0);
  // Brings the total to 10.1 seconds, just past the limit, after 9.9 seconds had ended nothing.
  engine->RunFor(0.2);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(view->PostRaceDataUpdated());
  EXPECT_TRUE(achievements.incremented.empty());
}

TEST_F(ConsolidatedResultsTest, NextAndTheBackKeyPushTheRacerProgressOnceWithTheResultsAndTheTimerView) {
  lobby.timer = GameObject::Create("EventTimer");
  auto results = RoomRace(true);
  int ended = 0;
  auto next = std::make_shared<NextBlock>([&] { ++ended; });
  RaceResultsConsolidatedView* view = PushConsolidated(results, next);
  ASSERT_NE(view, nullptr);
  // Counted after the results screen is up, so that the checks below measure only what Next adds.
  const int before = StackCount();
  Escape();
  ASSERT_EQ(StackCount(), before + 1);
  auto* progress = dynamic_cast<RaceResultsRacerProgressView*>(TopOverlay());
  ASSERT_NE(progress, nullptr);
  // Compares pointers: the progress screen must hold the very same record, not an equal one.
  EXPECT_EQ(progress->Results(), results);
  EXPECT_EQ(lobby.timer->transform()->parent(), progress->transform()) << "the leg timer travels with the screens";
  EXPECT_EQ(nav().CurrentScene(), kRaceScene);
  // A second Next (a double tap, the button after the key) pushes nothing more.
  view->OnNextButtonClicked();
  view->OnNextButtonClicked();
  EXPECT_EQ(StackCount(), before + 1);
  // Next leads to another screen here and does not yet end the results, so the lobby state's block
  // must not have run.
  EXPECT_EQ(ended, 0);
}

TEST_F(ConsolidatedResultsTest, ADriversChallengeStageGoesBackToItsInterstitialCheck) {
  auto results = RoomRace(true);
  results->raceLocationType = RaceLocationType::DriversChallenge;
  RaceResultsConsolidatedView* view = PushConsolidated(results);
  ASSERT_NE(view, nullptr);
  const int before = StackCount();
  Tap(view->NextButton.Get());
  // Nothing is pushed for this kind of race; the way on is a change of the lobby manager's state,
  // checked below.
  EXPECT_EQ(StackCount(), before);
  ASSERT_NE(lobby.manager.State(), nullptr);
  // The check shows no interstitial here and moves on to the stage's return at once.
  EXPECT_EQ(lobby.manager.State()->ClassName(), RaceLobbyDCReturnToWorldMapFromRaceState::kClassName);
}

TEST_F(ConsolidatedResultsTest, MissingRacersAndAMissingRecordDrawNothingAndDoNotCrash) {
  auto results = RoomRace(true);
  // The record still comes from a won race, but with both racers gone nothing identifies the
  // player as the winner, and the title falls back to the loss text.
  results->Winner = nullptr;
  results->Loser = nullptr;
  RaceResultsConsolidatedView* view = PushConsolidated(results);
  ASSERT_NE(view, nullptr);
  engine->RunFor(0.1);
  EXPECT_EQ(view->HeaderTitleLabel->text(), T::LossTitleKey);
  nav().ResetStacks();
  // Created after the first screen is gone, so the error expected at the end can only come from
  // the push without a record.
  testsupport::LogCapture log;
  RaceResultsConsolidatedView* empty = PushConsolidated(nullptr);
  ASSERT_NE(empty, nullptr);
  engine->RunFor(0.1);
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(ConsolidatedResultsTest, RacersWithoutCarsDrawTheirNamesAndTheFlowGoesOn) {
  auto results = RoomRace(true);
  results->Winner->SsUserCar = nullptr;
  results->Loser->SsUserCar = nullptr;
  results->WasPinkSlip = true;  // the banner's car is the loser's, which is missing
  RaceResultsConsolidatedView* view = PushConsolidated(results);
  ASSERT_NE(view, nullptr);
  engine->RunFor(0.1);
  EXPECT_EQ(view->Winner.NameLabel->text(), "Me");
  EXPECT_EQ(view->Loser.NameLabel->text(), "Them");
  // The missing cars must not stop the timed update, and the back key must still lead to the
  // progress screen.
  EXPECT_TRUE(view->PostRaceDataUpdated());
  Escape();
  EXPECT_NE(dynamic_cast<RaceResultsRacerProgressView*>(TopOverlay()), nullptr);
}

TEST_F(ConsolidatedResultsTest, AScreenDestroyedBeforeItsTimerFiresRecordsReportsAndEndsNothing) {
  // The two types cover both uses of the timer: type 0 waits 50 ms for the post-race update, type
  // 3 waits ten seconds to end the spectated race.
  for (const int raceType : {0, 3}) {
    SCOPED_TRACE(raceType);
    auto results = RoomRace(true);
    results->RaceType = raceType;
    int ended = 0;
    RaceResultsConsolidatedView* view = PushConsolidated(results, std::make_shared<NextBlock>([&] { ++ended; }));
    ASSERT_NE(view, nullptr);
    testsupport::LogCapture log;
    // Destroyed before time is advanced, so neither delay can have run out yet. The 11 seconds
    // that follow outlast both.
    GameObject::Destroy(view->gameObject());
    engine->RunFor(11.0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(leaderboards.submitted.empty());
    EXPECT_TRUE(achievements.incremented.empty());
    // Only lines about the post-race data count as a failure; other errors may appear without
    // failing the test.
    for (const std::string& line : log.Errors()) EXPECT_EQ(line.find("post-race data"), std::string::npos) << line;
    nav().ResetStacks();
    engine->RunFrame();
  }
}

TEST_F(ConsolidatedResultsTest, ATapOnAnAvatarOpensTheRacerOnlyWithOneFingerDown) {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Records the racer it was opened with, so the test can tell which avatar's data reached the
  // details screen.
  struct Details : JUVBaseController {
    COMPONENT_CLONE(Details)
    void LoadWithData(const NavigationData& data) override { racer = data.Object<SSUser>(RacerDetailsUserKey); }
    std::shared_ptr<SSUser> racer;
  };
  // This test's stand-in for the racer details screen, taken out again at the end so that no
  // other test opens it.
  registry.RemoveRow(kRacerDetailsViewControllerClassName);
  registry.AddRow(kRacerDetailsViewControllerClassName, "Test/RacerDetails",
                  [](GameObject& o) { o.AddComponent<Details>(); });
  // The removal sits in a destructor because a failing ASSERT returns from the test early, and the
  // row must go in that case too.
  struct RowRemoval {
    ~RowRemoval() { ScreenRegistry::SharedInstance().RemoveRow(kRacerDetailsViewControllerClassName); }
  } removal;
  auto results = RoomRace(true);
  RaceResultsConsolidatedView* view = PushConsolidated(results);
  ASSERT_NE(view, nullptr);
  engine->RunFrame();
  const std::string loserAvatar = PathOf(view->Loser.Avatar.Get());
  // Finger 7 is put down first and held, so the tap that follows is a second touch and must open
  // nothing.
  Input::Current()->InjectTouch(7, TouchPhase::Began, {3, 3});
  engine->RunFrame();
  ASSERT_TRUE(UIDriver::Tap(loserAvatar));
  engine->RunFrames(UIDriver::kTapFrames);
  Input::Current()->InjectTouch(7, TouchPhase::Ended, {3, 3});
  engine->RunFrame();
  EXPECT_EQ(dynamic_cast<Details*>(nav().MainStack()->LastItem()->Controller.Get()), nullptr);
  // The same tap on the same path, now with finger 7 lifted, opens the details. This shows that
  // the first tap was refused because of the extra finger and not because it missed the avatar.
  ASSERT_TRUE(UIDriver::Tap(loserAvatar));
  engine->RunFrames(UIDriver::kTapFrames);
  auto* details = dynamic_cast<Details*>(nav().MainStack()->LastItem()->Controller.Get());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->racer, results->Loser);
}

}  // namespace

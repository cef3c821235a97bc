// The race results view and the winnings overlay over the race scene through the real screen
// stack, from results generated off a race and its record: the totals and their texts by case,
// the values that are not shown, the share buttons, the post-race update once after 50 ms with
// the reports, Next by where the race was run, the spectator's 10 s, and the overlay's amounts,
// car labels and flashing, and both screens' avatars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/results/campaign_results_prefabs.h"
#include "lobby/results/campaign_results_texts.h"
#include "lobby/states/race_lobby_states.h"
#include "model/user_car.h"
#include "staticdata/static_data_manager.h"
#include "ui/carviews/car_view_texts.h"
#include "tests/lobby/results_view_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/screens/racer_details_link.h"
#include "ui/screens/screen_registry.h"

namespace {

using namespace resultstest;
using race_results_test::FakePlayableRace;
namespace T = ResultsTexts;
namespace V = ResultsViewTexts;

// Empty subclass, so these cases carry their own suite name while the engine, the lobby fakes and
// the helpers that generate results and push the view come from ResultsViewTest. googletest builds
// a new fixture object for each case, so members set in one case do not reach the next.
class RaceResultsViewTest : public ResultsViewTest {};

// Exact float comparison, so a red that is off by a rounding step does not count. Alpha is left
// out, which lets a faded widget still read as red. The widget is dereferenced unchecked, so pass
// one that exists.
bool IsRed(const UIWidget* widget) { return widget->color.r == 1.0f && widget->color.g == 0.0f && widget->color.b == 0.0f; }

// Reads the parent's own flag, not the button's and not the flags further up. A button switched
// off inside an active group therefore still counts as active here.
bool GroupActive(const Handle<UIEventButton>& button) {
  return button->transform()->parent()->gameObject()->activeSelf();
}

TEST_F(RaceResultsViewTest, TitlesTotalsAndTheirTextsByCase) {
  struct Case {
    const char* name;
    bool playerWon;
    // Changes the fake race or its record before the view sees the results; an empty edit leaves
    // the generated values as they are.
    RaceEdit edit;
    const char* title;
    const char* winnerTotal;
    const char* loserTotal;
    bool loserRed;
    // Speeds belong to the racer, not to the side: the player's is 114.25 and the opponent's
    // 110.50, so the two swap sides in the "lost" case. The totals stay put, 10.750 for the winner
    // and 11.300 for the loser.
    const char* winnerSpeed;
    const char* loserSpeed;
  };
  // The 8999 s case sets 8998.75 s for the run, and the 0.25 s reaction time brings the total to
  // exactly 8999 s, which already has to read as not finished. The loser's 11.300 is far quicker
  // there, yet the player keeps the win title: the outcome comes from the flag passed to Generate,
  // not from comparing times.
  const std::vector<Case> cases = {
      {"won", true, {}, T::WinTitleKey, "10.750", "11.300", false, "114.25", "110.50"},
      {"lost", false, {}, T::LossTitleKey, "10.750", "11.300", false, "110.50", "114.25"},
      {"winner at 8999 s", true, [](FakePlayableRace& r, SSRace&) { r.player.ElapsedTime = 8998.75; },
       T::WinTitleKey, T::DidNotFinishKey, "11.300", false, "114.25", "110.50"},
      {"nobody finished", true,
       [](FakePlayableRace& r, SSRace&) {
         // With both racers past the limit the two sides get different texts, and the loser's
         // turns red while the winner's does not.
         r.player.ElapsedTime = 9000;
         r.opponent.ElapsedTime = 9000;
       },
       T::WinTitleKey, T::DidNotFinishKey, T::NoFinishBothKey, true, "114.25", "110.50"},
      {"loser disqualified", true, [](FakePlayableRace& r, SSRace&) { r.opponent.Disqualified = true; },
       T::WinTitleKey, "10.750", T::DisqualifiedKey, true, "114.25", "110.50"},
      {"loser fouled", true, [](FakePlayableRace& r, SSRace&) { r.opponent.LineState = RaceCarLineState::Fouled; },
       T::WinTitleKey, V::WinnerOfFoulKey, T::FoulKey, true, V::NotAvailableKey, "110.50"},
      {"no trap speed", true, [](FakePlayableRace& r, SSRace&) { r.opponent.TrapSpeed = 0; }, T::WinTitleKey,
       "10.750", "11.300", false, "114.25", V::NotAvailableKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaceResultsView* view = PushResultsView(Generate(c.playerWon, RaceLocationType::Room, c.edit));
    ASSERT_NE(view, nullptr);
    engine->RunFrame();
    EXPECT_EQ(view->TitleLabel->text(), c.title);
    EXPECT_EQ(view->Winner.TotalLabel->text(), c.winnerTotal);
    EXPECT_EQ(view->Loser.TotalLabel->text(), c.loserTotal);
    EXPECT_EQ(IsRed(view->Loser.TotalLabel.Get()), c.loserRed);
    EXPECT_FALSE(IsRed(view->Winner.TotalLabel.Get()));
    EXPECT_EQ(view->Winner.SpeedLabel->text(), c.winnerSpeed);
    EXPECT_EQ(view->Loser.SpeedLabel->text(), c.loserSpeed);
    // The row is recognised by its name, so renaming "loser fouled" in the table also changes the
    // sixty-foot text expected below.
    const bool fouled = std::string(c.name) == "loser fouled";
    // The sixty-foot time follows the racer like the speed does: 1.800 is the player's and 1.900
    // the opponent's. After a foul by the loser the winner's is not shown at all.
    EXPECT_EQ(view->Winner.SixtyFeetLabel->text(), fouled ? V::NotAvailableKey : c.playerWon ? "1.800" : "1.900");
    EXPECT_EQ(view->Winner.NameLabel->text(), c.playerWon ? "Me" : "Them");
    EXPECT_FALSE(view->DetailsPanel->activeSelf());
    // Takes this row's view away, so the next row pushes onto a cleared stack.
    ClearScreens();
  }
}

TEST_F(RaceResultsViewTest, ShareButtonsForAWonRoomRaceAWonCampaignRoundAndALoss) {
  RaceResultsView* won = PushResultsView(Generate(true, RaceLocationType::Room));
  engine->RunFrame();
  EXPECT_TRUE(GroupActive(won->FacebookButton));
  EXPECT_TRUE(GroupActive(won->GoogleButton));
  // Asks for the title stored for the disabled state, so the check holds whether or not the button
  // is disabled at the moment.
  EXPECT_EQ(won->GoogleButton->TitleForState(UIControlState::Disabled), T::GoogleSignInNeededKey);
  ClearScreens();
  // Also a win, so the hidden share groups here come from the campaign location and not from the
  // result.
  RaceResultsView* campaign = PushResultsView(Generate(true, RaceLocationType::Campaign));
  engine->RunFrame();
  EXPECT_FALSE(GroupActive(campaign->FacebookButton));
  EXPECT_FALSE(GroupActive(campaign->GoogleButton));
  ClearScreens();
  RaceResultsView* lost = PushResultsView(Generate(false, RaceLocationType::Room));
  engine->RunFrame();
  EXPECT_FALSE(GroupActive(lost->FacebookButton));
  // The details and summary buttons switch the panels.
  Tap(lost->DetailsButton.Get());
  EXPECT_TRUE(lost->DetailsPanel->activeSelf());
  EXPECT_FALSE(lost->SummaryPanel->activeSelf());
  Tap(lost->SummaryButton.Get());
  EXPECT_TRUE(lost->SummaryPanel->activeSelf());
}

TEST_F(RaceResultsViewTest, ThePostRaceUpdateRunsOnceAfter50MsAndTheReportsCountTheDay) {
  // Set before the view is pushed. The leaderboard is expected to get this same 7, so the view
  // reports the stored count and does not add the race just won to it.
  user->RacesWon = 7;
  // Each edit feeds one report checked below: two shifts raise the achievement by 2, the perfect
  // launch scores 1, and the pink slips score 1 for the day although the record counts 2.
  auto results = Generate(true, RaceLocationType::Room, [](FakePlayableRace& r, SSRace& record) {
    r.shifts = 2;
    r.perfectLaunch = true;
    record.PinkSlipCount = 2;
  });
  // Opened before the push, so the complaint counted below cannot be logged ahead of the capture.
  testsupport::LogCapture log;
  RaceResultsView* view = PushResultsView(results);
  // The two runs bracket the 50 ms: nothing has happened at 30 ms, and by 80 ms the update has run
  // and its timer has stopped.
  engine->RunFor(0.03);
  EXPECT_FALSE(view->PostRaceDataUpdated());
  engine->RunFor(0.05);
  EXPECT_TRUE(view->PostRaceDataUpdated());
  EXPECT_FALSE(view->EndOfRaceTimerRunning());
  // One more second gives a repeating timer time to fire again, which would raise the count of
  // complaints above one.
  engine->RunFor(1.0);
  // The race manager of this test has no race: its one complaint shows the single call.
  int calls = 0;
  // The comparison yields 0 or 1, so this adds one for each log line that holds the text.
  for (const std::string& line : log.Errors()) calls += line.find("post-race data without a race") != std::string::npos;
  EXPECT_EQ(calls, 1);
  // An assertion rather than an expectation, because the next line indexes the first element.
  ASSERT_EQ(achievements.incremented.size(), 1u);
  EXPECT_EQ(achievements.incremented[0].second, 2);
  const std::vector<std::pair<std::string, int64_t>> scores = {
      {T::RacesWonLeaderboard, 7}, {T::DailyPinkSlipsLeaderboard, 1}, {T::PerfectLaunchLeaderboard, 1}};
  // Comparing whole vectors also fixes the order of the three submissions and fails on an extra
  // one.
  EXPECT_EQ(leaderboards.submitted, scores);
}

TEST_F(RaceResultsViewTest, ThePlayersOwnEightSecondsUnlockTheAchievementUnlessAFoulFlagIsSet) {
  struct Case {
    double elapsed;
    bool opponentFouled;
    bool unlocked;
  };
  // With 0.25 s of reaction time the totals are 8.0, 8.0001 and 7.25 s. Exactly eight seconds
  // still unlocks, a ten-thousandth more does not, and the quick 7.25 s is refused because the
  // opponent's foul flag is set.
  for (const Case& c : {Case{7.75, false, true}, Case{7.7501, false, false}, Case{7.0, true, false}}) {
    SCOPED_TRACE(c.elapsed);
    // The achievements object serves the whole loop, so an unlock from the previous row would
    // otherwise be counted again.
    achievements.unlocked.clear();
    PushResultsView(Generate(true, RaceLocationType::Room, [&](FakePlayableRace& r, SSRace&) {
      r.player.ElapsedTime = c.elapsed;  // plus the reaction time of 0.25 s
      if (c.opponentFouled) r.opponent.LineState = RaceCarLineState::Fouled;
    }));
    engine->RunFrame();
    EXPECT_EQ(achievements.unlocked.size(), c.unlocked ? 1u : 0u);
    ClearScreens();
  }
}

TEST_F(RaceResultsViewTest, NextLeadsOnByWhereTheRaceWasRun) {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Stands where the stage screen would open. It reads the results from the navigation data, as a
  // screen pushed by Next receives them.
  struct StageResults : JUVBaseOverlayView {
    COMPONENT_CLONE(StageResults)
    void LoadWithData(const NavigationData& data) override { results = RaceResultsData::ReadResults(data, "stage"); }
    std::shared_ptr<RaceResults> results;
  };
  // The stand-in holds the stage screen's row for this case only: the row is the process's, and
  // the real one (registered once) comes back after it.
  RegisterCampaignResultsScreens();
  // Restores the row from a destructor, so it also runs when an ASSERT leaves the case early. It
  // is set up before the row is replaced, which leaves no early exit that would skip it.
  struct PutBack {
    ~PutBack() {
      ScreenRegistry& r = ScreenRegistry::SharedInstance();
      r.RemoveRow(V::DriversChallengeViewClassName);
      r.AddRow(V::DriversChallengeViewClassName, CampaignResultsTexts::DriversChallengePrefabPath, nullptr);
    }
  } const putBack;
  registry.RemoveRow(V::DriversChallengeViewClassName);
  registry.AddRow(V::DriversChallengeViewClassName, "Test/StageResults", [](GameObject& o) {
    AddOverlayGroups(o);
    o.AddComponent<StageResults>();
  });
  // The leg timer whose parent is compared with the pushed overlay below.
  lobby.timer = GameObject::Create("EventTimer");
  struct Case {
    const char* name;
    RaceLocationType location;
    bool won;
    const char* pushed;  // null: nothing pushed
  };
  const Case cases[] = {
      {"race room", RaceLocationType::Room, false, V::WinningsOverlayClassName},
      {"campaign", RaceLocationType::Campaign, true, V::SponsorBonusViewClassName},
      {"stage won", RaceLocationType::DriversChallenge, true, V::DriversChallengeViewClassName},
      {"stage lost", RaceLocationType::DriversChallenge, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto results = Generate(c.won, c.location);
    RaceResultsView* view = PushResultsView(results);
    engine->RunFrame();
    // Taken after the results view is up, so the difference counts just what Next pushes.
    const int before = StackCount();
    Tap(view->NextButton.Get());
    // Calls the handler directly, so the repeat does not depend on the button still being within
    // reach of a tap.
    view->BtnNextClicked();  // a second Next leads on no further
    // A lost stage opens no screen. Next changes the lobby manager's state instead, and that state
    // sends the player back to the world map.
    if (!c.pushed) {
      EXPECT_EQ(StackCount(), before);
      ASSERT_NE(lobby.manager.State(), nullptr);
      EXPECT_EQ(lobby.manager.State()->ClassName(), RaceLobbyDCReturnToWorldMapFromRaceState::kClassName);
    } else {
      // Exactly one more: two pushes from the tap and the repeated call would make it before + 2.
      ASSERT_EQ(StackCount(), before + 1);
      EXPECT_EQ(TopOverlay()->ScreenClassName, c.pushed);
      EXPECT_EQ(lobby.timer->transform()->parent() == TopOverlay()->transform(),
                c.location != RaceLocationType::DriversChallenge)
          << "the leg timer travels with the screens, and goes back to the lobby for a stage";
    }
    ClearScreens();
  }
  // The won and the lost stage each give the timer back once, while the room and campaign rows
  // keep it with the screens. A repeated Next that returned it again would raise this above 2.
  EXPECT_EQ(lobby.timerReturns, 2);
}

TEST_F(RaceResultsViewTest, NextAfterALostPinkSlipTellsTheLobby) {
  // The date on the user's first car is what marks a slip as lost; without it the same lost race
  // would not show what this case is after.
  user->Cars[0]->LostPinkSlipDate = std::chrono::system_clock::now();
  RaceResultsView* view = PushResultsView(Generate(false, RaceLocationType::Room));
  engine->RunFrame();
  // Uses the back key instead of a tap on Next, which covers that both lead into the same flow.
  Escape();
  EXPECT_TRUE(lobby.didLosePinkSlip);
  EXPECT_NE(dynamic_cast<RaceResultsWinningsOverlay*>(TopOverlay()), nullptr);
  (void)view;
}

TEST_F(RaceResultsViewTest, ASpectatedRaceCountsNothingAndEndsAfterTenSecondsUnlessTheBackKeyComesFirst) {
  // The race type alone makes the viewer a spectator; the result and location are those of an
  // ordinary won room race.
  const auto spectated = [](FakePlayableRace& r, SSRace&) { r.type = RaceResultsView::kSpectatorRaceType; };
  int ended = 0;
  // Shared by both halves of the case, so the count of endings carries over from the first view to
  // the second.
  auto next = std::make_shared<NextBlock>([&] { ++ended; });
  testsupport::LogCapture log;
  RaceResultsView* view = PushResultsView(Generate(true, RaceLocationType::Room, spectated), next);
  engine->RunFrame();
  EXPECT_TRUE(view->IsSpectator());
  EXPECT_EQ(view->TitleLabel->text(), V::SpectatorTitleKey);
  EXPECT_FALSE(view->DetailsButton->gameObject()->activeSelf());
  EXPECT_FALSE(view->NextButton->gameObject()->activeSelf());
  // Together with the next run this brackets the 10 s: no ending after about 9.9 s, one after
  // about 10.1 s.
  engine->RunFor(9.9);
  EXPECT_EQ(ended, 0);
  engine->RunFor(0.2);
  EXPECT_EQ(ended, 1);
  // More than ten seconds have passed, far beyond the 50 ms of a player's own race, so the update
  // was left out and not merely late.
  EXPECT_FALSE(view->PostRaceDataUpdated());
  EXPECT_TRUE(achievements.incremented.empty());
  EXPECT_TRUE(leaderboards.submitted.empty());
  for (const std::string& line : log.Errors()) EXPECT_EQ(line.find("post-race"), std::string::npos) << line;

  // The back key during the 10 s runs the player's Next flow and the display timer goes.
  ClearScreens();
  RaceResultsView* second = PushResultsView(Generate(true, RaceLocationType::Room, spectated), next);
  engine->RunFor(1.0);
  Escape();
  EXPECT_FALSE(second->DisplayTimerRunning());
  EXPECT_NE(dynamic_cast<RaceResultsWinningsOverlay*>(TopOverlay()), nullptr);
  // Takes the second race past its 10 s as well. The count stays at the first race's 1, so the
  // back key did stop the display timer.
  engine->RunFor(10.0);
  EXPECT_EQ(ended, 1);
}

TEST_F(RaceResultsViewTest, MissingRacersAndAMissingRecordDrawWhatTheyCanWithoutACrash) {
  auto results = Generate(true, RaceLocationType::Room);
  // The racers go but the race data stays. The title then falls to the loss text although the race
  // was generated as won, while the winner's total is still drawn.
  results->Winner = nullptr;
  results->Loser = nullptr;
  RaceResultsView* view = PushResultsView(results);
  engine->RunFor(0.1);
  EXPECT_EQ(view->TitleLabel->text(), T::LossTitleKey);
  EXPECT_EQ(view->Winner.TotalLabel->text(), "10.750");
  ClearScreens();
  // Opened just before the view without results, so that the errors counted come from this push
  // and not from the one above.
  testsupport::LogCapture log;
  RaceResultsView* empty = PushResultsView(nullptr);
  engine->RunFor(0.1);
  EXPECT_FALSE(log.Errors().empty());
  // No expectation follows: the point is that Next without results returns instead of crashing.
  Tap(empty->NextButton.Get());
}

// ---- Winnings overlay ---------------------------------------------------------------------------

class WinningsOverlayTest : public ResultsViewTest {
 protected:
  // Builds and fills the overlay without pushing it, which lets a case adjust its widgets before
  // they are drawn. It returns null on failure, since ASSERT cannot be used in a function that
  // returns a value; callers check the pointer.
  RaceResultsWinningsOverlay* MakeOverlay(const std::shared_ptr<RaceResults>& results) {
    auto* overlay = nav().UIViewFromClassName<RaceResultsWinningsOverlay>(V::WinningsOverlayClassName);
    EXPECT_NE(overlay, nullptr);
    if (overlay) overlay->InitializeWithResults(results, kRaceScene, nullptr);
    return overlay;
  }
  RaceResultsWinningsOverlay* PushOverlay(const std::shared_ptr<RaceResults>& results) {
    RaceResultsWinningsOverlay* overlay = MakeOverlay(results);
    if (overlay) nav().PushUnityControllerWithScene(kRaceScene, false, overlay, nullptr);
    return overlay;
  }
};

TEST_F(WinningsOverlayTest, HalfThePotOnEachSideAndTheCarAtStakeInCapitalsOrHidden) {
  auto results = Generate(true, RaceLocationType::Room, [](FakePlayableRace&, SSRace& record) {
    // An odd pool shows the rounding: half of 101 is 50.5, and both sides read 50.
    record.BettingPoolAmount = 101;
    record.PinkSlipCount = 2;
  });
  RaceResultsWinningsOverlay* overlay = MakeOverlay(results);
  ASSERT_NE(overlay, nullptr);
  // Narrowed before the push, because the model text is cut to the label's width when the overlay
  // draws.
  overlay->Loser.CarModelLabel->SetWidth(40.0f);  // room for four letters and the ellipsis
  nav().PushUnityControllerWithScene(kRaceScene, false, overlay, nullptr);
  engine->RunFrame();
  EXPECT_EQ(overlay->Winner.AmountLabel->text(), "50");
  EXPECT_EQ(overlay->Loser.AmountLabel->text(), "50");
  const auto car = StaticDataManager::SharedInstance().CarByCarID(4);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(overlay->Winner.CarModelLabel->text(), CarViewTexts::UpperCase(car->Model()));
  EXPECT_TRUE(overlay->Winner.CarMakeLabel->gameObject()->activeSelf());
  const std::string cut = overlay->Loser.CarModelLabel->text();
  EXPECT_TRUE(cut.ends_with("...")) << cut;
  // Drops the three dots and expects the rest to begin the full name: a text such as "ABCD..."
  // leaves "ABCD". Both sides show the same car, so the winner's uncut label serves as the
  // reference.
  EXPECT_TRUE(overlay->Winner.CarModelLabel->text().starts_with(cut.substr(0, cut.size() - 3))) << cut;

  ClearScreens();
  auto noCar = Generate(true, RaceLocationType::Room);
  noCar->SsUserCar = nullptr;
  RaceResultsWinningsOverlay* plain = PushOverlay(noCar);
  engine->RunFrame();
  for (auto* side : {&plain->Winner, &plain->Loser}) {
    EXPECT_FALSE(side->CarMakeLabel->gameObject()->activeSelf());
    EXPECT_FALSE(side->CarModelLabel->gameObject()->activeSelf());
    EXPECT_FALSE(side->CarWidget->gameObject()->activeSelf());
  }
}

TEST_F(WinningsOverlayTest, TheEightStepsFlashTheHighlightsAndTurnTheLosersSideRedAtTheFourth) {
  RaceResultsWinningsOverlay* overlay = PushOverlay(Generate(true, RaceLocationType::Room));
  ASSERT_NE(overlay, nullptr);
  engine->RunFrame();
  EXPECT_EQ(overlay->HighlightA->alpha(), 0.0f);
  EXPECT_EQ(overlay->HighlightB->alpha(), 0.0f);
  std::vector<size_t> steps;
  bool redBeforeFourth = false;
  // Stops after 120 frames, so an animation that hangs fails the checks below instead of looping
  // forever.
  for (int frame = 0; frame < 120 && overlay->AnimationStep() < 8; ++frame) {
    // Notes a step when it differs from the last one noted. The value is read before the frame
    // runs, so the final 8 ends the loop without entering the list.
    if (steps.empty() || steps.back() != overlay->AnimationStep()) steps.push_back(overlay->AnimationStep());
    // Watches the counter at 0, 1 and 2, when the fourth step cannot have run yet. The counter at
    // 3 is left out of the check.
    if (overlay->AnimationStep() < 3 && IsRed(overlay->Loser.AmountLabel.Get())) redBeforeFourth = true;
    engine->RunFrame();
  }
  // The list has no gaps, so two steps taken in one frame would fail here.
  EXPECT_EQ(steps, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(overlay->AnimationStep(), 8u);
  EXPECT_FALSE(redBeforeFourth);
  EXPECT_TRUE(IsRed(overlay->Loser.AmountLabel.Get()));
  EXPECT_TRUE(IsRed(overlay->Loser.CarModelLabel.Get()));
  EXPECT_TRUE(IsRed(overlay->Loser.FifthWidget.Get()));
  EXPECT_FALSE(IsRed(overlay->Winner.AmountLabel.Get()));
  EXPECT_EQ(overlay->HighlightA->alpha(), 1.0f);
  EXPECT_EQ(overlay->HighlightB->alpha(), 1.0f);
}

TEST_F(WinningsOverlayTest, NextDuringTheAnimationOpensTheSponsorBonusOnce) {
  RaceResultsWinningsOverlay* overlay = PushOverlay(Generate(true, RaceLocationType::Room));
  engine->RunFor(0.15);
  // Makes sure that the tap really falls inside the animation; after the eighth step the case
  // would prove nothing about interrupting it.
  ASSERT_LT(overlay->AnimationStep(), 8u);
  const int before = StackCount();
  Tap(overlay->NextButton.Get());
  overlay->BtnNextClicked();
  ASSERT_EQ(StackCount(), before + 1);
  auto* bonus = dynamic_cast<RaceResultsSponsorBonusView*>(TopOverlay());
  ASSERT_NE(bonus, nullptr);
  // The same results object travels on to the next screen, not a rebuilt one.
  EXPECT_EQ(bonus->Results(), overlay->Results());
}

}  // namespace

// ---- Avatars on both screens --------------------------------------------------------------------

struct RacerDetailsStandIn : JUVBaseController {
  COMPONENT_CLONE(RacerDetailsStandIn)
  void LoadWithData(const NavigationData& data) override { racer = data.Object<SSUser>(RacerDetailsUserKey); }
  // Kept so the case can compare it with the loser by pointer.
  std::shared_ptr<SSUser> racer;
};

TEST_F(WinningsOverlayTest, BothScreensSetTheirAvatarDisplayValuesAndATapOpensThatRacer) {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Adds the row when the name is free and leaves it in place afterwards, as the registry belongs
  // to the process and not to the fixture.
  if (!registry.IsRegistered(kRacerDetailsViewControllerClassName)) {
    registry.AddRow(kRacerDetailsViewControllerClassName, "Test/RacerDetails",
                    [](GameObject& o) { o.AddComponent<RacerDetailsStandIn>(); });
  }
  struct Case {
    const char* name;
    int32_t size;
    bool overlay;
  };
  for (const Case& c : {Case{"results view", 16, false}, Case{"winnings overlay", 4, true}}) {
    SCOPED_TRACE(c.name);
    auto results = Generate(true, RaceLocationType::Room);
    // The two screens are made and filled in different ways. From here on the case needs just the
    // base pointer and the two avatars, so the checks below are shared.
    JUVBaseOverlayView* screen = nullptr;
    AvatarImageView* winner = nullptr;
    AvatarImageView* loser = nullptr;
    if (c.overlay) {
      RaceResultsWinningsOverlay* overlay = MakeOverlay(results);
      ASSERT_NE(overlay, nullptr);
      screen = overlay;
      winner = overlay->Winner.Avatar.Get();
      loser = overlay->Loser.Avatar.Get();
    } else {
      auto* view = nav().UIViewFromClassName<RaceResultsView>(V::RaceResultsViewClassName);
      ASSERT_NE(view, nullptr);
      view->InitWithResults(results, raceManager, kRaceScene, nullptr);
      screen = view;
      winner = view->Winner.Avatar.Get();
      loser = view->Loser.Avatar.Get();
    }
    ASSERT_NE(winner, nullptr);
    ASSERT_NE(loser, nullptr);
    ASSERT_NE(loser->AvatarTexture.Get(), nullptr);
    // An odd tint set before the push: the view has to turn red, green and blue to 1 and leave the
    // alpha of 0.5 alone.
    loser->AvatarTexture->color = Color{0.2f, 0.3f, 0.4f, 0.5f};
    nav().PushUnityControllerWithScene(kRaceScene, false, screen, nullptr);
    engine->RunFrame();
    const AvatarImageView::DisplaySettings expected{c.size, Color::white(), 2, true};
    EXPECT_EQ(winner->displaySettings(), expected);
    EXPECT_EQ(loser->displaySettings(), expected);
    EXPECT_EQ(loser->AvatarTexture->color, (Color{1.0f, 1.0f, 1.0f, 0.5f})) << "the tint keeps the picture's alpha";
    EXPECT_EQ(winner->UserID, results->Winner->UserID.value_or(""));

    Tap(loser);
    // The details screen lands on the main stack, so its last item holds the controller that the
    // tap opened.
    auto* details = dynamic_cast<RacerDetailsStandIn*>(nav().MainStack()->LastItem()->Controller.Get());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->racer, results->Loser);
    ClearScreens();
  }
}

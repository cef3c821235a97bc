// The sponsor bonus over the race scene, loaded from the results data: the amounts by where the
// race was run with the daily limits and the foul, the rows counting up one step per frame on
// the frame timers and ending on their targets, skip, the reaction time's split, the daily-win
// notice, the label widths after a resize, and Next stopping the count-up sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/results/results_format.h"
#include "lobby/results/results_share.h"
#include "model/car_class.h"
#include "model/user_business_extension.h"
#include "staticdata/static_data_manager.h"
#include "tests/lobby/results_view_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using namespace resultstest;
using race_results_test::FakePlayableRace;
using Row = RaceResultsSponsorBonusView::Row;
namespace T = ResultsTexts;
namespace V = ResultsViewTexts;
namespace Ext = BusinessExtension::ExtraLoginInfoBusinessExtension;

// The daily win and loss counts are reached through namespace functions and not held by the
// fixture, so SetUp zeroes both. Without that, a test that leaves 6 or 21 wins behind would change
// the prize or the notice the next one sees.
class SponsorBonusTest : public ResultsViewTest {
 protected:
  void SetUp() override {
    ResultsViewTest::SetUp();
    Ext::SetDpWins(0);
    Ext::SetDpLosses(0);
  }
  // Takes finished results, so a test shapes the race through Generate's edit first. The returned
  // view is used only until ClearScreens.
  RaceResultsSponsorBonusView* PushBonus(const std::shared_ptr<RaceResults>& results) {
    return PushWithData<RaceResultsSponsorBonusView>(V::SponsorBonusViewClassName, results, nullptr);
  }
};

TEST_F(SponsorBonusTest, ThePrizeByLocationDailyLimitsAndFoul) {
  struct Case {
    const char* name;
    bool won;
    RaceLocationType location;
    int32_t wins, losses;
    RaceEdit edit;
    int prize;
    const char* caption;
  };
  // Both daily limits are inclusive: the 5th win still pays 1500 and the 5th loss 350, while the
  // 6th of either pays 0. The tutorial and the foul cut the prize to 0 as well. The caption
  // follows the win or loss alone, even where nothing is paid.
  const std::vector<Case> cases = {
      {"room win", true, RaceLocationType::Room, 0, 0, {}, 1500, T::WinPrizeKey},
      {"room win at the limit", true, RaceLocationType::Room, 5, 0, {}, 1500, T::WinPrizeKey},
      {"room win over the limit", true, RaceLocationType::Room, 6, 0, {}, 0, T::WinPrizeKey},
      {"tutorial win", true, RaceLocationType::Tutorial, 0, 0, {}, 0, T::WinPrizeKey},
      {"loss", false, RaceLocationType::Room, 0, 5, {}, 350, T::LossPrizeKey},
      {"loss over the limit", false, RaceLocationType::Room, 0, 6, {}, 0, T::LossPrizeKey},
      {"fouled loss", false, RaceLocationType::Room, 0, 0,
       [](FakePlayableRace& r, SSRace&) { r.player.LineState = RaceCarLineState::Fouled; }, 0, T::LossPrizeKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the results are generated and the screen is loaded, so both steps run with this
    // case's counts.
    Ext::SetDpWins(c.wins);
    Ext::SetDpLosses(c.losses);
    RaceResultsSponsorBonusView* view = PushBonus(Generate(c.won, c.location, c.edit));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Target(RaceResultsSponsorBonusView::kPrize), c.prize);
    // No case here has a perfect shift or launch, so the prize is the whole total.
    EXPECT_EQ(view->Target(RaceResultsSponsorBonusView::kTotal), c.prize);
    EXPECT_EQ(view->PrizeCaptionLabel->text(), c.caption);
    ClearScreens();
  }
}

TEST_F(SponsorBonusTest, PerfectShiftsAndAPerfectLaunchAddTheirAwardsToTheTotal) {
  RaceResultsSponsorBonusView* view = PushBonus(Generate(true, RaceLocationType::Room, [](FakePlayableRace& r, SSRace&) {
    r.shifts = 4;
    r.perfectLaunch = true;
  }));
  // The awards are looked up for class 3, the sample's class, so the test pins how they are
  // combined: per shift times four, the launch once, both on top of the 1500 prize.
  const int perShift = static_cast<int>(ResultsShare::CoinAwardSum("PerfectShifts", 3));
  const int launch = static_cast<int>(ResultsShare::CoinAwardSum("PerfectLaunch", 3));
  EXPECT_EQ(view->Target(RaceResultsSponsorBonusView::kShift), 4 * perShift);
  EXPECT_EQ(view->Target(RaceResultsSponsorBonusView::kReaction), launch);
  EXPECT_EQ(view->Target(RaceResultsSponsorBonusView::kTotal), 1500 + 4 * perShift + launch);
  EXPECT_EQ(view->ShiftCountLabel->text(), std::string(V::ShiftCountPrefix) + "4");
}

TEST_F(SponsorBonusTest, ACountUpStepsOncePerFrameAndEndsOnItsTarget) {
  // The sample's class 3 pays 350 for a loss: steps of ceil(3.5) = 4.
  RaceResultsSponsorBonusView* view = PushBonus(Generate(false, RaceLocationType::Room));
  ASSERT_NE(view, nullptr);
  std::vector<std::string> shown;
  // The frame cap makes a stalled count fail the checks below instead of looping forever.
  for (int frame = 0; frame < 2000 && view->Displayed(RaceResultsSponsorBonusView::kTotal) < 350; ++frame) {
    engine->RunFrame();
    const std::string text = view->PrizeBonusLabel->text();
    // A value is recorded only while the label is fully opaque and only when its text changes, so
    // frames spent on other rows add no entries.
    if (view->PrizeBonusLabel->alpha() == 1.0f && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  engine->RunFrames(2);
  // Rows 1 and 2 (0 each) moved on at once; then one step per frame.
  std::vector<std::string> expected;
  // Gives 0, 4, 8 up to 348; another step would reach 352, so the last entry is the target itself,
  // 350.
  for (int value = 0; value < 350; value += 4) expected.push_back(std::to_string(value));
  expected.push_back("350");
  // Checked before the resize, which would pad a short list with empty strings. Entries after the
  // expected ones are dropped.
  ASSERT_GE(shown.size(), expected.size());
  shown.resize(expected.size());
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(view->PrizeBonusLabel->text(), "350");
  EXPECT_EQ(view->TotalLabel->text(), "350");
  EXPECT_EQ(view->Displayed(RaceResultsSponsorBonusView::kTotal), 350);
  EXPECT_FALSE(CountUpSoundPlaying());
}

TEST(SponsorBonusCountUp, EveryTargetRepeatsAndEndsOnItself) {
  struct Case {
    int target;
    int64_t ticks;
    int steps;
  };
  // The periods follow about 100000 / target, cut to a whole number and kept at 1 or more for a
  // target above 0: 250 comes out just under 400, hence 399. A step is a hundredth of the target
  // rounded up: 250 takes 83 steps of 3 to reach 249, and the 84th is cut short at 250.
  const Case cases[] = {
      {250, 399, 84},        // steps of 3
      {1, 99999, 1},         // 99,999.99... ticks truncated
      {99999, 1, 100},       // the last target with a period of its own
      {1000000, 1, 100},     // 0.1 tick: repeats every microsecond instead of stopping
      {16777217, 1, 100},    // above float's whole numbers
      {0, 0, 0},             // a one-shot that ends at its first tick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(RaceResultsSponsorBonusView::CountUpRepeatTicks(c.target), c.ticks);
    int shown = 0;
    int steps = 0;
    // The bound of 1000 and the check that each value grows keep a step of 0 from hanging the
    // test. Target 0 never enters the loop.
    while (shown < c.target && steps < 1000) {
      const int next = RaceResultsSponsorBonusView::NextCountUpValue(shown, c.target);
      ASSERT_GT(next, shown);
      shown = next;
      ++steps;
    }
    EXPECT_EQ(shown, c.target);
    EXPECT_EQ(steps, c.steps);
  }
  // 249 + 3 would pass the target, so the result is held at 250; 3 + 3 is still below it.
  EXPECT_EQ(RaceResultsSponsorBonusView::NextCountUpValue(249, 250), 250);
  EXPECT_EQ(RaceResultsSponsorBonusView::NextCountUpValue(3, 250), 6);
}

TEST_F(SponsorBonusTest, SkipDuringRowTwoShowsEveryFinalValueAndSilencesTheCount) {
  RaceResultsSponsorBonusView* view = PushBonus(Generate(true, RaceLocationType::Room, [](FakePlayableRace& r, SSRace&) {
    r.shifts = 3;
  }));
  // Row 2 has begun: its stamp zooms in.
  for (int frame = 0; frame < 200 && view->ShiftStamp->alpha() < 1.0f; ++frame) engine->RunFrame();
  ASSERT_EQ(view->ShiftStamp->alpha(), 1.0f);
  // The prize stamp must still be hidden here, or its alpha of 1 after the tap would not show that
  // skip revealed it.
  ASSERT_EQ(view->PrizeStamp->alpha(), 0.0f);
  Tap(view->SkipControl.Get());
  EXPECT_FALSE(CountUpSoundPlaying());
  EXPECT_FALSE(view->SkipControl);
  const int total = view->Target(RaceResultsSponsorBonusView::kTotal);
  EXPECT_EQ(view->TotalLabel->text(), ResultsFormat::Amount(total));
  EXPECT_EQ(view->PrizeBonusLabel->text(), "1,500");
  EXPECT_EQ(view->TotalLabel->alpha(), 1.0f);
  EXPECT_EQ(view->PrizeStamp->alpha(), 1.0f);
  EXPECT_EQ(view->PrizeFourthWidget->alpha(), 0.0f);
  // Time goes on after the skip to show that no timer left from the count changes the total or
  // restarts the sound.
  engine->RunFor(2.0);
  EXPECT_FALSE(CountUpSoundPlaying());
  EXPECT_EQ(view->TotalLabel->text(), ResultsFormat::Amount(total));
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(view->CountingUp(static_cast<Row>(row)));
}

TEST_F(SponsorBonusTest, TheReactionTimeIsSplitAtItsPointWithTheSecondsPadded) {
  RaceResultsSponsorBonusView* view = PushBonus(Generate(false, RaceLocationType::Room, [](FakePlayableRace& r, SSRace&) {
    r.player.ReactionTime = 0.512;
  }));
  EXPECT_EQ(view->ReactionSecondsLabel->text(), std::string("00") + V::ReactionSecondsSeparator);
  EXPECT_EQ(view->ReactionFractionLabel->text(), "512");
}

TEST_F(SponsorBonusTest, TheDailyWinNoticeComesAfterTwentyRoomWinsWhateverTheLimit) {
  // Both counts are past the limit of 5 paid wins, and only the one above 20 brings the notice.
  for (int32_t wins : {20, 21}) {
    SCOPED_TRACE(wins);
    Ext::SetDpWins(wins);
    RaceResultsSponsorBonusView* view = PushBonus(Generate(true, RaceLocationType::Room));
    EXPECT_EQ(view->DailyWinNotice->activeSelf(), wins > 20);
    ClearScreens();
  }
}

TEST_F(SponsorBonusTest, TheDialogAndNoticeWidthsFollowTheScreen) {
  RaceResultsSponsorBonusView* view = PushBonus(Generate(true, RaceLocationType::Room));
  // Measured afresh at each call, so the same lambda serves before and after the resize. Each term
  // is cut to a whole number before the subtraction; cutting only the final difference could be
  // one off.
  const auto expectedWidth = [&] {
    const int screen = static_cast<int>(nav().GetScreenDimensions().x);
    const int x = static_cast<int>(view->DialogLabel->transform()->localPosition.x);
    return screen - x - static_cast<int>(UIUtilities::GetRelativeSize(view->WidthReference.Get()).x);
  };
  EXPECT_EQ(view->DialogLabel->width(), expectedWidth());
  const int before = view->NoticeLabel->width();
  Screen::SetResolution(2048, 768);
  nav().InvalidateScreenDimensions();
  // No frame runs after the invalidation, so the new widths must already be in place when they are
  // read.
  EXPECT_EQ(view->DialogLabel->width(), expectedWidth());
  EXPECT_EQ(view->NoticeLabel->width(), expectedWidth());
  // Guards against a resize that changed nothing, which the two equalities alone would let pass.
  EXPECT_GT(view->NoticeLabel->width(), before);
}

TEST_F(SponsorBonusTest, NextDuringACountUpStopsTheSoundAndOpensTheRacerProgressOnce) {
  RaceResultsSponsorBonusView* view = PushBonus(Generate(true, RaceLocationType::Room));
  int frames = 0;
  // Stops at the first frame in which the prize row counts, so Next arrives with the sound on.
  for (; frames < 200 && !view->CountingUp(RaceResultsSponsorBonusView::kPrize); ++frames) engine->RunFrame();
  ASSERT_TRUE(CountUpSoundPlaying()) << frames << " " << view->Displayed(RaceResultsSponsorBonusView::kPrize);
  const int before = StackCount();
  Tap(view->NextButton.Get());
  // A second Next straight after the tap must push nothing: the stack grows by one, not two.
  view->OnNext();
  EXPECT_FALSE(CountUpSoundPlaying());
  ASSERT_EQ(StackCount(), before + 1);
  EXPECT_NE(dynamic_cast<RaceResultsRacerProgressView*>(TopOverlay()), nullptr);
  engine->RunFor(3.0);
  EXPECT_FALSE(CountUpSoundPlaying()) << "no later row starts it again under the next screen";
}

TEST_F(SponsorBonusTest, DataWithoutTheResultsCountsNothingAndNextOpensNothing) {
  testsupport::LogCapture log;
  auto* view = nav().UIViewFromClassName<RaceResultsSponsorBonusView>(V::SponsorBonusViewClassName);
  view->Initialize();
  NavigationData data = NavigationData::object();
  // The results key is present but holds an int, so the load meets an object of the wrong type,
  // not a missing entry. PushBonus accepts only race results, which is why the view is set up by
  // hand here.
  data.SetObject(RaceResultsData::RaceResultsKey, std::make_shared<int>(3));
  view->LoadWithData(data);
  nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
  engine->RunFor(1.0);
  EXPECT_FALSE(log.Errors().empty());
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(view->CountingUp(static_cast<Row>(row)));
  EXPECT_FALSE(CountUpSoundPlaying());
  const int before = StackCount();
  Tap(view->NextButton.Get());
  EXPECT_EQ(StackCount(), before);
}

TEST_F(SponsorBonusTest, AScreenDestroyedMidCountLeavesNoSoundPlaying) {
  RaceResultsSponsorBonusView* view = PushBonus(Generate(true, RaceLocationType::Room));
  for (int frame = 0; frame < 200 && !view->CountingUp(RaceResultsSponsorBonusView::kPrize); ++frame) engine->RunFrame();
  ASSERT_TRUE(CountUpSoundPlaying());
  // The screen goes in mid-count with neither Next nor skip, so its removal alone has to stop the
  // sound. The second that follows shows that no remaining timer starts it again.
  ClearScreens();
  EXPECT_FALSE(CountUpSoundPlaying());
  engine->RunFor(1.0);
  EXPECT_FALSE(CountUpSoundPlaying());
}

}  // namespace

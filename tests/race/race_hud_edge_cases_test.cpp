// The race HUD's documented edge cases, one row each: the needle's end stops, the red-line fill,
// the gear and speed texts, the nitrous fill steps, the two message groups, the red blink cycle,
// the miniature track and the engine-sound fallback; plus the numbers that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/ui/ui_sprite.h"
#include "race/engine_sound_helper.h"
#include "race/mini_car_track_view.h"
#include "race/race_controls_texts.h"
#include "tests/race/race_hud_fixture.h"

namespace {

using race_hud_test::HudWorld;
namespace T = RaceControlsTexts;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A row of the table. The name becomes part of a test name, so it has to be unique and made of
// letters, digits or underscores. The function gets a fresh world that has already been
// configured.
struct EdgeCase {
  const char* name;
  std::function<void(HudWorld&)> run;
};

// Index and fill are checked together, since the index picks a step of the gauge's table and the
// fill is that step's value. With 27 as the last step, half a tank is 13.5 steps and lands on 14.
void ExpectFill(HudWorld& w, double remaining, int index, float fill) {
  w.view->SetNosPercentRemaining(remaining);
  const NOSUsageView* gauge = w.view->layout.nosGauge.Get();
  EXPECT_EQ(gauge->CurrentFillIndex(), index) << remaining;
  EXPECT_NEAR(gauge->fillSprite->fillAmount(), fill, 1e-4f) << remaining;
}

// Switches the objects on directly instead of through ShowMessage, which would hide the others of
// the same group.
void ShowAllMessages(HudWorld& w) {
  for (auto& message : w.view->layout.messages) message->SetActive(true);
}

const EdgeCase kCases[] = {
    {"NeedleAtZeroPointsOneWay",
     [](HudWorld& w) {
       // Zero rpm turns the needle to -110 degrees, and the z angle runs the other way: 360 + 110
       // wraps to 110.
       w.view->UpdateRPM(0.0);
       EXPECT_NEAR(w.NeedleZ(), 110.0f, 1e-3f);
     }},
    {"NeedleAtTenThousandPointsTheOtherWay",
     [](HudWorld& w) {
       w.view->UpdateRPM(10000.0);
       EXPECT_NEAR(w.NeedleZ(), 360.0f - 110.0f, 1e-3f);
     }},
    {"NeedleStopsAtItsEnd",
     [](HudWorld& w) {
       // Beyond either end the rpm is held at 10000 or 0, so the needle reads the same as in the
       // two rows above.
       w.view->UpdateRPM(15000.0);
       EXPECT_NEAR(w.NeedleZ(), 250.0f, 1e-3f);
       w.view->UpdateRPM(-5000.0);
       EXPECT_NEAR(w.NeedleZ(), 110.0f, 1e-3f);
     }},
    {"NeedleCountsANumberThatIsNotFiniteAsZero",
     [](HudWorld& w) {
       for (double rpm : {kNaN, kInf, -kInf}) {
         // Moves the needle off its stop first. Otherwise a call that was ignored would look the
         // same as one that counted as zero.
         w.view->UpdateRPM(5000.0);
         w.view->UpdateRPM(rpm);
         EXPECT_NEAR(w.NeedleZ(), 110.0f, 1e-3f) << rpm;
       }
     }},
    {"RedLineFillInSinglePrecision",
     [](HudWorld& w) {
       w.view->SetRedLine(7000);
       // 7000 × 0.606 ÷ 10000 is 0.4242, which leaves 0.5758 of the arc filled.
       EXPECT_FLOAT_EQ(w.view->layout.redlineArc->fillAmount(), 1.0f - 7000.0f * 0.606f / 10000.0f);
       EXPECT_NEAR(w.view->layout.redlineArc->fillAmount(), 0.5758f, 1e-6f);
     }},
    {"NeutralGearRoundsHalfSpeedDown",
     [](HudWorld& w) {
       // 62.5 goes to its even neighbour 62, as 63.5 goes to the even 64 in the next row.
       w.view->UpdateGear(0, 62.5);
       EXPECT_EQ(w.view->layout.speedLabel->text(), "62");
       EXPECT_EQ(w.view->layout.gearLabel->text(), "N");
     }},
    {"ThirdGearRoundsHalfSpeedUp",
     [](HudWorld& w) {
       w.view->UpdateGear(3, 63.5);
       EXPECT_EQ(w.view->layout.speedLabel->text(), "64");
       EXPECT_EQ(w.view->layout.gearLabel->text(), "3");
     }},
    {"SpeedThatIsNotFiniteOrHugeStaysANumber",
     [](HudWorld& w) {
       w.view->UpdateGear(2, kNaN);
       EXPECT_EQ(w.view->layout.speedLabel->text(), "0");
       // Too large for a 32-bit integer, so the text stops at the largest one.
       w.view->UpdateGear(2, 1e12);
       EXPECT_EQ(w.view->layout.speedLabel->text(), "2147483647");
     }},
    {"FullTankFillsStep27",
     [](HudWorld& w) { ExpectFill(w, 1.0, 27, 0.5796f); }},
    {"HalfTankRoundsToEvenStep14",
     [](HudWorld& w) { ExpectFill(w, 0.5, 14, 0.315f); }},
    {"BelowEmptyShowsTheSmallestFill",
     [](HudWorld& w) {
       ExpectFill(w, -0.01, 0, 0.03f);
       // At the lowest step a further timer call must not take the index below 0.
       w.view->layout.nosGauge->TimerWentOff();
       EXPECT_EQ(w.view->layout.nosGauge->CurrentFillIndex(), 0);
     }},
    {"MoreThanAFullTankOrNoNumberStaysInTheTable",
     [](HudWorld& w) {
       ExpectFill(w, 2.0, 27, 0.5796f);
       ExpectFill(w, kNaN, 0, 0.03f);
       // Infinity counts as empty, not as more than full, so it gives step 0 where 2.0 gives step
       // 27.
       ExpectFill(w, kInf, 0, 0.03f);
     }},
    {"AlertHidesTheOtherAlertsOnly",
     [](HudWorld& w) {
       ShowAllMessages(w);
       // ShiftNow is type 4. Types 1, 6 and 8 share its group and go, while the feedback types 0,
       // 2, 3, 5 and 7 stay.
       w.view->ShowMessage(AlertMessageViewType::ShiftNow);
       EXPECT_EQ(w.ShownMessages(), (std::vector<int>{0, 2, 3, 4, 5, 7}));
     }},
    {"FeedbackHidesTheOtherFeedbackOnly",
     [](HudWorld& w) {
       ShowAllMessages(w);
       // The other way round: PerfectShift, type 3, hides 0, 2, 5 and 7 and leaves the alerts 1,
       // 4, 6 and 8 alone.
       w.view->ShowMessage(AlertMessageViewType::PerfectShift);
       EXPECT_EQ(w.ShownMessages(), (std::vector<int>{1, 3, 4, 6, 8}));
     }},
    {"OpponentFouledIndicatorSilencesMessages",
     [](HudWorld& w) {
       w.view->ShowOpponentFouledIndicator(true);
       w.view->ShowMessage(AlertMessageViewType::ShiftNow);
       w.view->ShowMessage(AlertMessageViewType::PerfectShift);
       EXPECT_TRUE(w.ShownMessages().empty());
       w.view->ShowOpponentFouledIndicator(false);
       w.view->ShowMessage(AlertMessageViewType::ShiftNow);
       // Messages refused while the indicator was up are dropped, not queued: PerfectShift does
       // not turn up afterwards.
       EXPECT_EQ(w.ShownMessages(), (std::vector<int>{4}));
     }},
    {"MessageTypeOutsideTheTableShowsNothing",
     [](HudWorld& w) {
       // 9 and -1 lie just past the two ends of the valid types 0 to 8.
       w.view->ShowMessage(static_cast<AlertMessageViewType>(9));
       w.view->ShowMessage(static_cast<AlertMessageViewType>(-1));
       EXPECT_TRUE(w.ShownMessages().empty());
     }},
    {"RedBlinkIsThreeDarkThenThreeLit",
     [](HudWorld& w) {
       w.view->SetShiftIndicatorsRed();
       EXPECT_EQ(w.ShiftLightSprites().back(), T::kShiftLightRed);
       std::string pattern;
       for (int update = 0; update < 7; ++update) {
         w.view->SetShiftIndicatorRedBlink();
         const bool lit = w.ShiftLightSprites().back() == T::kShiftLightRed;
         // Message 8 blinks in step with the last light.
         EXPECT_EQ(lit, w.Shown(8)) << update;
         pattern += lit ? 'L' : 'd';
       }
       // The cycle is six updates long, so the seventh is dark again.
       EXPECT_EQ(pattern, "dddLLLd");
       EXPECT_EQ(w.ShiftLightSprites().front(), T::kShiftLightOff);
     }},
    {"MiniCarJustShortOfTheLine",
     [](HudWorld& w) {
       MiniCarTrackView* track = w.view->gameObject()->AddComponent<MiniCarTrackView>();
       // A shift light stands in for the car, as the track needs nothing but an object to move.
       track->Position1Car = w.view->layout.shiftLights[0];
       w.view->layout.shiftLights[0]->transform()->localPosition = Vector3{0, 7, 3};
       track->UpdateMiniCarPosition(1, 1319.0);
       const Vector3 p = w.view->layout.shiftLights[0]->transform()->localPosition;
       // The track runs from x 17 over 382 units for 1320 of distance: 17 + 382 × 1319 ÷ 1320 is
       // 398.71. The y value is kept and z is set to 0.
       EXPECT_NEAR(p.x, 398.71f, 0.01f);
       EXPECT_EQ(p.y, 7.0f);
       EXPECT_EQ(p.z, 0.0f);
     }},
    {"MiniCarOverTheLineJumpsOn",
     [](HudWorld& w) {
       MiniCarTrackView* track = w.view->gameObject()->AddComponent<MiniCarTrackView>();
       track->Position2Car = w.view->layout.shiftLights[1];
       track->UpdateMiniCarPosition(2, 1320.0);
       // At 1320 the straight formula would give 399, but the car is put at 429, past the line.
       EXPECT_FLOAT_EQ(w.view->layout.shiftLights[1]->transform()->localPosition.x, 429.0f);
       track->UpdateMiniCarPosition(1, 1320.0);  // no car 1: nothing moves, nothing fails
       // An id other than 1 moves car 2 here, and a distance that is not a number counts as 0,
       // which is x 17.
       track->UpdateMiniCarPosition(7, kNaN);
       EXPECT_FLOAT_EQ(w.view->layout.shiftLights[1]->transform()->localPosition.x, 17.0f);
     }},
    {"UnknownEngineSoundTakesTheFallbackName",
     [](HudWorld&) {
       const EngineSoundHelper helper;
       EXPECT_EQ(helper.GetEngineSoundNameForEngineSoundID(7),
                 helper.GetEngineSoundNameForEngineSoundID(0));
       EXPECT_TRUE(helper.GetEngineSoundNameForEngineSoundID(7).ends_with(
           EngineSoundHelper::kModelSuffix));
     }},
};

class RaceHudEdgeCaseTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RaceHudEdgeCaseTest, HoldsAsDocumented) {
  HudWorld w;
  // Nitrous has to be on, because without it the gauge ignores SetNosPercentRemaining and the fill
  // rows would see no change.
  w.view->ConfigureWithRedLine(7000, true, 1.0);
  GetParam().run(w);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaceHudEdgeCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

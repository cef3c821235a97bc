// The race HUD as the races drive it: its layout, the start-of-race look, the countdown lamps, the
// time readouts, the needle shake, the buttons and touch handlers with a present, missing or
// destroyed delegate, and the launch alert.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "race/mini_car_track_view.h"
#include "race/race_controls_texts.h"
#include "tests/race/log_capture.h"
#include "tests/race/race_hud_fixture.h"

namespace {

using race_hud_test::CallLog;
using race_hud_test::HudWorld;
using race_hud_test::RecordingDelegate;
namespace T = RaceControlsTexts;

bool Under(const Handle<GameObject>& object, const Handle<GameObject>& ancestor) {
  return object->transform()->IsChildOf(ancestor->transform());
}

TEST(RaceHudViewTest, LayoutHasEveryElementWithTheControlsInTheBottomPart) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  for (const Handle<GameObject>* button :
       {&l.gasPedal, &l.launchButton, &l.nosButton, &l.shiftUpButton, &l.shiftDownButton}) {
    // ASSERT instead of EXPECT, because the next lines go through the handle and would fail on an
    // empty one.
    ASSERT_TRUE(*button);
    EXPECT_TRUE(Under(*button, l.bottomPart)) << (*button)->name();
    EXPECT_FALSE(Under(*button, l.topPart)) << (*button)->name();
  }
  ASSERT_TRUE(l.nosButtonImage);
  EXPECT_TRUE(l.nosButtonImage->transform()->IsChildOf(l.nosButton->transform()));
  EXPECT_TRUE(l.tachometerNeedle && l.redlineArc && l.gearLabel && l.speedLabel);
  EXPECT_EQ(l.redlineArc->type, UISpriteType::Filled);
  ASSERT_EQ(l.shiftLights.size(), 5u);
  for (const auto& light : l.shiftLights) EXPECT_TRUE(light);
  for (const Handle<UILabel>* label :
       {&l.elapsedTimeCaption, &l.elapsedTimeSeconds, &l.elapsedTimeFraction,
        &l.reactionTimeCaption, &l.reactionTimeSeconds, &l.reactionTimeFraction}) {
    EXPECT_TRUE(*label);
  }
  // The gauge found its fill sprite by name when it woke.
  ASSERT_TRUE(l.nosGauge);
  ASSERT_TRUE(l.nosGauge->fillSprite);
  EXPECT_EQ(l.nosGauge->fillSprite->gameObject()->name(), NOSUsageView::kFillChildName);
  // The ends of the fill table: the smallest fill is above zero, so an empty gauge still shows a
  // sliver, and the largest stays below 0.6.
  EXPECT_EQ(l.nosGauge->FillTable().front(), 0.03f);
  EXPECT_LT(l.nosGauge->FillTable().back(), 0.6f);
  EXPECT_TRUE(l.tractionIndicator && l.engineDamageIndicator && l.opponentFouledIndicator);
  ASSERT_TRUE(l.countdownPanel);
  for (const auto& lamp : l.countdownLamps) {
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(lamp->transform()->IsChildOf(l.countdownPanel->transform()));
  }
  EXPECT_TRUE(l.countdownCaption && l.foulView && l.greenLightPanel);
  for (int type = 0; type < kAlertMessageViewTypeCount; ++type) {
    ASSERT_TRUE(l.messages[type]) << type;
    // The number in the name has to match the index, as the rest of the HUD picks a message by its
    // type.
    EXPECT_EQ(l.messages[type]->name(), "Message" + std::to_string(type));
  }
  EXPECT_TRUE(l.launchHint && l.shiftHint && l.shiftHintLabel && l.launchGlow);
  // The count is checked as well, since the loop below would pass on an empty list.
  EXPECT_EQ(l.disabledAtInitialize.size(), 3u);
  for (const auto& component : l.disabledAtInitialize) EXPECT_FALSE(component->enabled());
}

TEST(RaceHudViewTest, InitializeWiresTheButtonsOnceAndStartsHidden) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  auto& f = w.framework;
  // Initialize must have set this colour, white at half opacity; at() throws if it did not.
  EXPECT_EQ(f.backgroundColors.at({l.launchButton.Get(), 2}), (Color{1, 1, 1, 0.5f}));
  w.view->Initialize();  // a second call adds no second subscription
  EXPECT_EQ(f.presses[l.gasPedal.Get()].size(), 1u);
  // The gas pedal is the one button with a release as well as a press, because letting go of it
  // matters to the race.
  EXPECT_EQ(f.releases[l.gasPedal.Get()].size(), 1u);
  for (const Handle<GameObject>* button :
       {&l.launchButton, &l.nosButton, &l.shiftUpButton, &l.shiftDownButton}) {
    EXPECT_EQ(f.presses[button->Get()].size(), 1u) << (*button)->name();
    // The index operator adds an empty list when the button has none, so this holds whether or not
    // the button was ever entered.
    EXPECT_TRUE(f.releases[button->Get()].empty()) << (*button)->name();
  }
  EXPECT_FALSE(f.enabledButtons.at(l.launchButton.Get()));
  EXPECT_FALSE(f.enabledButtons.at(l.nosButton.Get()));
  EXPECT_FALSE(w.view->LaunchButtonEnabled());
  EXPECT_EQ(l.nosButtonImage->spriteName(), T::kNosButtonDisabled);
  EXPECT_FALSE(l.countdownPanel->activeSelf());
  EXPECT_FALSE(l.opponentFouledIndicator->activeSelf());
  EXPECT_FALSE(l.launchHint->activeSelf());
  EXPECT_FALSE(l.shiftHint->activeSelf());
  // These four types are the alert group, in which one alert replaces another.
  for (int alert : {1, 4, 6, 8}) EXPECT_FALSE(w.Shown(alert)) << alert;

  // A touch through the framework reaches the delegate.
  f.Press(l.gasPedal.Get());
  f.Release(l.gasPedal.Get());
  // The launch button reaches the delegate as BrakeUp: launching lets go of the brake, and there
  // is no separate launch call.
  f.Press(l.launchButton.Get());
  f.Press(l.nosButton.Get());
  f.Press(l.shiftUpButton.Get());
  f.Press(l.shiftDownButton.Get());
  EXPECT_EQ(w.calls, (CallLog{"GasPedalDown", "GasPedalUp", "BrakeUp", "NosDown", "GearUpDown",
                              "GearDownDown"}));
}

TEST(RaceHudViewTest, ConfigureGivesTheStartOfRaceLook) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  // Leave traces of a race behind.
  w.view->ControlsEnabled = false;
  // Each call below changes something that ConfigureWithRedLine has to put back, so none of the
  // later checks can pass on the initial state alone.
  w.view->ShowElaspedTime(12.5);
  w.view->ShowReactionTime(0.5);
  w.view->UpdateGear(4, 120.0);
  w.view->ShowEngineDamageIndicator(true);
  w.view->UpdateTractionIndicatorWithSlipping(true);
  w.view->HideBrakeAndGasPedal();
  w.view->UpdateRPM(8000.0);
  w.view->TurnOnShiftIndicatorNumber(5);
  w.view->SetRaceCountdownState(RaceCountdownState::Fouled);
  // Comes after the foul, which clears the messages. The other way round there would be no message
  // left for the configuration to hide.
  w.view->ShowMessage(AlertMessageViewType::PerfectLaunch);
  w.view->StartLaunchButtonGlow();

  // Half a tank, so that the gauge ends on step 14, a value that neither an empty nor a full tank
  // would give.
  w.view->ConfigureWithRedLine(7000, true, 0.5);
  EXPECT_TRUE(w.view->ControlsEnabled);
  EXPECT_EQ(w.view->RedLine(), 7000);
  EXPECT_FALSE(l.countdownPanel->activeSelf());
  EXPECT_EQ(l.elapsedTimeCaption->text(), "");
  EXPECT_EQ(l.elapsedTimeSeconds->text(), "");
  EXPECT_EQ(l.elapsedTimeFraction->text(), "");
  EXPECT_EQ(l.reactionTimeSeconds->text(), "");
  EXPECT_EQ(l.reactionTimeFraction->text(), "");
  EXPECT_EQ(l.reactionTimeCaption->text(), "RT");  // the reaction caption keeps its text
  EXPECT_EQ(l.gearLabel->text(), "N");
  EXPECT_EQ(l.speedLabel->text(), "0");
  EXPECT_FALSE(l.engineDamageIndicator->activeSelf());
  EXPECT_FALSE(w.view->EngineDamageShown());
  EXPECT_FALSE(l.tractionIndicator->activeSelf());
  EXPECT_TRUE(l.launchButton->activeSelf());
  EXPECT_TRUE(l.gasPedal->activeSelf());
  // Back from 8000 rpm, where the angle is -110 + 220 × 0.8 = 66 degrees and the needle reads 294.
  EXPECT_NEAR(w.NeedleZ(), 110.0f, 1e-3f);
  EXPECT_NEAR(l.redlineArc->fillAmount(), 0.5758f, 1e-6f);
  // The last light has its own pair of pictures, so its "off" differs from that of the other four.
  EXPECT_EQ(w.ShiftLightSprites(),
            (std::vector<std::string>{std::string(T::kShiftLightOff), std::string(T::kShiftLightOff),
                                      std::string(T::kShiftLightOff), std::string(T::kShiftLightOff),
                                      std::string(T::kLastShiftLightOff)}));
  EXPECT_TRUE(l.nosGauge->gameObject()->activeSelf());
  EXPECT_EQ(l.nosGauge->CurrentFillIndex(), 14);
  EXPECT_FALSE(l.foulView->activeSelf());
  EXPECT_FALSE(l.launchGlow->enabled());
  EXPECT_TRUE(w.ShownMessages().empty());

  // Without nitrous the gauge goes and no longer follows the race.
  w.view->ConfigureWithRedLine(6500, false, 1.0);
  EXPECT_FALSE(l.nosGauge->gameObject()->activeSelf());
  // A full tank would move the index to 27. It stays at the 14 of the earlier configuration, so
  // neither this call nor the 1.0 passed above reached the gauge.
  w.view->SetNosPercentRemaining(1.0);
  EXPECT_EQ(l.nosGauge->CurrentFillIndex(), 14);
}

TEST(RaceHudViewTest, ShiftLightsLightFromNoneToAll) {
  HudWorld w;
  const std::string on(T::kShiftLightOn), off(T::kShiftLightOff);
  const std::string lastOn(T::kLastShiftLightOn), lastOff(T::kLastShiftLightOff);
  // The number is a count, not an index: 3 lights the first three and leaves the rest dark.
  w.view->TurnOnShiftIndicatorNumber(3);
  EXPECT_EQ(w.ShiftLightSprites(), (std::vector<std::string>{on, on, on, off, lastOff}));
  w.view->TurnOnShiftIndicatorNumber(5);
  EXPECT_EQ(w.ShiftLightSprites(), (std::vector<std::string>{on, on, on, on, lastOn}));
  // Counts out of range are held to 0 and 5. The negative one follows a fully lit row, so it also
  // shows that lights are switched off again.
  w.view->TurnOnShiftIndicatorNumber(99);
  EXPECT_EQ(w.ShiftLightSprites().back(), lastOn);
  w.view->TurnOnShiftIndicatorNumber(-3);
  EXPECT_EQ(w.ShiftLightSprites(), (std::vector<std::string>{off, off, off, off, lastOff}));
}

// One countdown state with the caption and lamp pictures it must produce. The lamp numbers are
// indexes into the sprite tables, so they must follow the order of those tables.
struct CountdownRow {
  RaceCountdownState state;
  const char* caption;
  int lamps[3];  // 0 off, 1 lit, 2 go, 3 foul
};

TEST(RaceHudViewTest, CountdownStatesFollowTheTable) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  const CountdownRow rows[] = {
      {RaceCountdownState::Waiting, "", {0, 0, 0}}, {RaceCountdownState::Three, "Three", {1, 0, 0}},
      {RaceCountdownState::Two, "Two", {1, 1, 0}},  {RaceCountdownState::One, "One", {1, 1, 1}},
      {RaceCountdownState::Green, "Go", {2, 2, 2}}, {RaceCountdownState::Fouled, "", {3, 3, 3}},
  };
  for (const CountdownRow& row : rows) {
    // Puts the state's number into any failure message, as all rows share the same checks.
    SCOPED_TRACE(static_cast<int>(row.state));
    w.view->SetRaceCountdownState(row.state);
    EXPECT_EQ(w.view->CountdownState(), row.state);
    // Checked for each row, Waiting included: the panel is up even while all lamps are off.
    EXPECT_TRUE(l.countdownPanel->activeSelf());
    EXPECT_EQ(l.countdownCaption->text(), row.caption);
    EXPECT_EQ(l.countdownLamps[0]->spriteName(), T::kOuterLampSprites[row.lamps[0]]);
    // The middle lamp has its own table, with the same order of off, lit, go and foul as the outer
    // one.
    EXPECT_EQ(l.countdownLamps[1]->spriteName(), T::kMiddleLampSprites[row.lamps[1]]);
    EXPECT_EQ(l.countdownLamps[2]->spriteName(), T::kOuterLampSprites[row.lamps[2]]);
  }

  // Reset hides the panel and leaves the lamps and caption as they were.
  w.view->SetRaceCountdownState(RaceCountdownState::Reset);
  EXPECT_FALSE(l.countdownPanel->activeSelf());
  // The last row was Fouled, so the lamp still shows entry 3, the foul picture.
  EXPECT_EQ(l.countdownLamps[1]->spriteName(), T::kMiddleLampSprites[3]);

  // Seven and above only stores the value.
  w.view->SetRaceCountdownState(RaceCountdownState::Three);
  w.view->SetRaceCountdownState(static_cast<RaceCountdownState>(7));
  EXPECT_EQ(static_cast<int>(w.view->CountdownState()), 7);
  EXPECT_TRUE(l.countdownPanel->activeSelf());
  // Neither the caption nor the panel follows the unknown value; both still show Three.
  EXPECT_EQ(l.countdownCaption->text(), "Three");

  // Green refreshes the green-light panel; a foul clears the messages and shows the foul view,
  // which only Reset hides again.
  l.greenLightPanel->SetDirty();
  w.view->SetRaceCountdownState(RaceCountdownState::Green);
  // No frame has run since SetDirty, so the flag was cleared inside the state change itself.
  EXPECT_FALSE(l.greenLightPanel->rebuild);
  // Two messages go up first so that the foul has something to clear.
  w.view->ShowMessage(AlertMessageViewType::ShiftSoon);
  w.view->ShowMessage(AlertMessageViewType::GoodShift);
  w.view->SetRaceCountdownState(RaceCountdownState::Fouled);
  EXPECT_TRUE(w.ShownMessages().empty());
  EXPECT_TRUE(l.foulView->activeSelf());
  w.view->SetRaceCountdownState(RaceCountdownState::Waiting);
  // Moving on to another countdown state is not enough to take the foul view down.
  EXPECT_TRUE(l.foulView->activeSelf());
  w.view->Reset();
  EXPECT_FALSE(l.foulView->activeSelf());
}

// Elapsed and reaction time share the split into two labels but treat bad input differently: the
// elapsed readout ignores it, while the reaction readout replaces it with a limit or with zero.
TEST(RaceHudViewTest, TimeReadoutsSplitWholeSecondsAndFraction) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  struct Row {
    double seconds;
    const char* whole;
    const char* fraction;
  };
  // Whole seconds are padded to two digits and the fraction is rounded to thousandths. Rounding
  // comes before the split: 9.9996 becomes 10.000, so the carry reaches the seconds and they read
  // "10", not "09".
  for (const Row& row : {Row{5.25, "05", ".250"}, Row{12.345, "12", ".345"},
                         Row{0.0, "00", ".000"}, Row{9.9996, "10", ".000"},
                         Row{8998.5, "8998", ".500"}}) {
    w.view->ShowElaspedTime(row.seconds);
    EXPECT_EQ(l.elapsedTimeCaption->text(), "ET");
    EXPECT_EQ(l.elapsedTimeSeconds->text(), row.whole) << row.seconds;
    EXPECT_EQ(l.elapsedTimeFraction->text(), row.fraction) << row.seconds;
  }
  // 8999 s and above, and numbers that are not finite, leave the readout as it was.
  for (double ignored : {8999.0, 9000.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    w.view->ShowElaspedTime(ignored);
    // 8998 is left over from the last row above. The limit itself, 8999.0, is already refused.
    EXPECT_EQ(l.elapsedTimeSeconds->text(), "8998") << ignored;
  }

  w.view->ShowReactionTime(0.512);
  EXPECT_EQ(l.reactionTimeCaption->text(), "RT");
  EXPECT_EQ(l.reactionTimeSeconds->text(), "00");
  EXPECT_EQ(l.reactionTimeFraction->text(), ".512");
  // Too long a reaction is capped at 999.999 instead of being ignored.
  w.view->ShowReactionTime(1500.0);
  EXPECT_EQ(l.reactionTimeSeconds->text(), "999");
  EXPECT_EQ(l.reactionTimeFraction->text(), ".999");
  // Not a number counts as zero here, so the old 999.999 does not stay on screen.
  w.view->ShowReactionTime(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(l.reactionTimeSeconds->text(), "00");
  EXPECT_EQ(l.reactionTimeFraction->text(), ".000");
}

TEST(RaceHudViewTest, NeedleShakesBetweenItsStepsAndTurnsAtEachEnd) {
  HudWorld w;
  // Range 400 over 5 steps makes one step 400 ÷ 2 ÷ 5 = 40 rpm, so at 5000 rpm the needle swings
  // between 4800 and 5200.
  w.view->SetRPMNeedleShakeOverRange(400.0, 5);
  w.view->RPMShake = true;
  std::vector<int> counters;
  for (int i = 0; i < 16; ++i) {
    w.view->UpdateRPM(5000.0);
    // Read after the update, which moves the counter before it places the needle: the first call
    // already shows step 1.
    counters.push_back(w.view->ShakeCounter());
    // The offset is counter × amplitude ÷ 2 ÷ steps.
    const float f = static_cast<float>((5000.0 + counters.back() * 40.0) / 10000.0);
    // For counter 5 the rpm is 5200, the fraction 0.52 and the angle 4.4 degrees, which reads back
    // as 355.6. For counter -5 the angle is -4.4, and 364.4 wraps to 4.4.
    const float angle = -110.0f + 220.0f * f;
    EXPECT_NEAR(w.NeedleZ(), std::fmod(360.0f - angle, 360.0f), 1e-3f) << i;
  }
  // The counter turns at 5 and at -5 without showing either end twice, and passes through 0 on the
  // way.
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -4}));

  // Without shaking, or with no steps, the needle shows the rpm as it is.
  w.view->RPMShake = false;
  // Zero rpm with shaking off must give exactly the end stop. The counter was left at -4, so an
  // offset still in use would be a candidate to show here.
  w.view->UpdateRPM(0.0);
  EXPECT_NEAR(w.NeedleZ(), 110.0f, 1e-3f);
  // Created just before the call so that the count covers this warning and nothing logged earlier.
  race_test::LogCapture log;
  // Zero steps would mean dividing by zero when the offset is worked out. The call warns, and the
  // needle then shows the plain rpm even with shaking on.
  w.view->SetRPMNeedleShake(500.0, 0);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  w.view->RPMShake = true;
  w.view->UpdateRPM(0.0);
  EXPECT_NEAR(w.NeedleZ(), 110.0f, 1e-3f);
}

TEST(RaceHudViewTest, HandlersActOnlyWhileControlsAreEnabled) {
  HudWorld w;
  // A running hint and a visible alert are set up because BtnShiftUp clears both. They show that
  // disabled controls hold back the side effects as well as the delegate calls.
  w.view->StartShiftHintAnimation();
  w.view->ShowMessage(AlertMessageViewType::ShiftNow);
  w.view->ControlsEnabled = false;
  w.view->BtnLaunchDown();
  w.view->BtnGasPedalDown();
  w.view->BtnGasPedalUp();
  w.view->BtnGasPedalDragExit();
  w.view->BtnNosDown();
  w.view->BtnShiftUp();
  w.view->BtnShiftDown();
  EXPECT_TRUE(w.calls.empty());
  EXPECT_TRUE(w.view->ShiftHintRunning());
  EXPECT_TRUE(w.Shown(4));

  w.view->ControlsEnabled = true;
  // Sliding the finger off the pedal counts as letting go, so the delegate hears GasPedalUp.
  w.view->BtnGasPedalDragExit();
  w.view->BtnShiftUp();
  EXPECT_EQ(w.calls, (CallLog{"GasPedalUp", "GearUpDown"}));
  // The same shift that reported GearUpDown also stopped the hint and took ShiftNow, type 4, off
  // the screen.
  EXPECT_FALSE(w.view->ShiftHintRunning());
  EXPECT_FALSE(w.Shown(4));
}

TEST(RaceHudViewTest, WithoutADelegateTheSideEffectsStillHappen) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  w.view->SetDelegate(nullptr);
  w.view->StartLaunchHintAnimation();
  w.view->ShowLaunchAlertView();
  // A launch stops the launch hint and closes the alert, and it must do both although there is
  // nobody to report to.
  w.view->BtnLaunchDown();
  EXPECT_FALSE(w.view->LaunchHintRunning());
  EXPECT_FALSE(l.launchHint->activeSelf());
  EXPECT_FALSE(w.view->LaunchAlertShown());
  EXPECT_EQ(w.framework.log.back(), "alert ClosePopup");

  w.view->StartShiftHintAnimation();
  // One message from each group: ShiftSoon is an alert, EarlyShift is feedback of type 0. Shifting
  // up removes the alert and leaves the feedback.
  w.view->ShowMessage(AlertMessageViewType::ShiftSoon);
  w.view->ShowMessage(AlertMessageViewType::EarlyShift);
  w.view->BtnShiftUp();
  EXPECT_FALSE(w.view->ShiftHintRunning());
  EXPECT_EQ(w.ShownMessages(), (std::vector<int>{0}));
  // A new alert is needed here, as the shift up has already removed the first one.
  w.view->ShowMessage(AlertMessageViewType::OverRev);
  w.view->BtnShiftDown();
  EXPECT_EQ(w.ShownMessages(), (std::vector<int>{0}));
  w.view->BtnGasPedalDown();
  w.view->BtnNosDown();
  // The world's own delegate was detached at the start, so its log stays empty through all these
  // touches.
  EXPECT_TRUE(w.calls.empty());
}

TEST(RaceHudViewTest, ADestroyedDelegateIsNeverCalled) {
  HudWorld w;
  // Declared outside the inner block so that the log outlives the delegate writing to it and can
  // be read at the end.
  CallLog gone;
  {
    RecordingDelegate temporary(gone);
    w.view->SetDelegate(&temporary);
    w.view->BtnNosDown();
    EXPECT_EQ(w.view->Delegate(), &temporary);
  }
  // The view notices the end of the delegate by itself; nobody calls SetDelegate(nullptr).
  EXPECT_EQ(w.view->Delegate(), nullptr);
  w.view->BtnNosDown();
  // The touch path through the framework is tried too, as its callback was registered before this
  // delegate came and went.
  w.framework.Press(w.view->layout.shiftUpButton.Get());
  // The one entry comes from the call made while the delegate was alive.
  EXPECT_EQ(gone, (CallLog{"NosDown"}));
}

TEST(RaceHudViewTest, ButtonsEnableAndShowTheirPictures) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  w.view->EnableNOSButton(true);
  w.view->EnableLaunchButton(true);
  // Enabling has to reach the framework as well as the picture, since the framework is what
  // decides whether the button takes touches.
  EXPECT_TRUE(w.framework.enabledButtons.at(l.nosButton.Get()));
  EXPECT_TRUE(w.framework.enabledButtons.at(l.launchButton.Get()));
  EXPECT_EQ(l.nosButtonImage->spriteName(), T::kNosButtonEnabled);
  EXPECT_TRUE(w.view->NOSButtonEnabled());
  w.view->EnableNOSButton(false);
  EXPECT_EQ(l.nosButtonImage->spriteName(), T::kNosButtonDisabled);
}

TEST(RaceHudViewTest, LaunchAlertIsMadeByClassNameAndClosedOnce) {
  HudWorld w;
  w.view->HideLaunchAlertView();  // nothing kept: nothing happens
  EXPECT_TRUE(w.framework.log.empty());
  w.view->ShowLaunchAlertView();
  // The alert is asked for by class name, then set up with state 1, no completion and no close
  // control, and shown last.
  EXPECT_EQ(w.framework.log,
            (CallLog{"create TutorialAlertView", "alert Init 1 none no-close", "alert Show"}));
  EXPECT_TRUE(w.view->LaunchAlertShown());
  // A second show replaces the first rather than leaving it on screen.
  w.view->ShowLaunchAlertView();
  // Entries 0 to 2 belong to the first show. Entry 3 being the close means the old alert goes
  // before the new one is created.
  EXPECT_EQ(w.framework.log[3], "alert ClosePopup");
  w.view->HideLaunchAlertView();
  w.view->HideLaunchAlertView();
  // One close comes from the second show and one from the first hide. The second hide finds
  // nothing kept and adds none.
  EXPECT_EQ(std::count(w.framework.log.begin(), w.framework.log.end(), "alert ClosePopup"), 2);

  // Without a framework that makes alerts there is only a warning.
  w.framework.makesAlerts = false;
  race_test::LogCapture log;
  w.view->ShowLaunchAlertView();
  // The framework returned null, so the view must not believe that an alert is up.
  EXPECT_FALSE(w.view->LaunchAlertShown());
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(RaceHudViewTest, AnAlertLeftOpenClosesWithTheView) {
  HudWorld w;
  w.view->ShowLaunchAlertView();
  GameObject::Destroy(w.view->gameObject());
  // Destroy takes effect as the frame runs, so the log is read after it. The framework is still
  // alive here and can take the entry.
  w.engine->RunFrame();
  EXPECT_EQ(w.framework.log.back(), "alert ClosePopup");
}

TEST(RaceHudViewTest, PanelOperationsMoveAndHideTheirElements) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  w.view->HideControls(true);
  // The bottom part is switched off as a whole object, while the time labels are disabled one by
  // one as components.
  EXPECT_FALSE(l.bottomPart->activeSelf());
  EXPECT_FALSE(l.elapsedTimeSeconds->enabled());
  EXPECT_FALSE(l.reactionTimeCaption->enabled());
  w.view->HideControls(false);
  EXPECT_TRUE(l.bottomPart->activeSelf());
  EXPECT_TRUE(l.reactionTimeFraction->enabled());

  w.view->TempHideAllLabels();
  for (const Handle<UILabel>* label :
       {&l.gearLabel, &l.speedLabel, &l.elapsedTimeCaption, &l.elapsedTimeSeconds,
        &l.elapsedTimeFraction, &l.reactionTimeCaption, &l.reactionTimeSeconds,
        &l.reactionTimeFraction, &l.countdownCaption}) {
    // The label components are disabled, and the name in the message tells which of the nine was
    // missed.
    EXPECT_FALSE((*label)->enabled()) << (*label)->gameObject()->name();
  }

  const Vector3 before = w.LocalPosition(l.countdownPanel);
  // The amount is added to y as given, so a negative one moves the panel down.
  w.view->MoveCountdownLightsDown(-25.0f);
  // Must change nothing: a NaN added to the position would stay there for good.
  w.view->MoveCountdownLightsDown(std::numeric_limits<float>::quiet_NaN());
  const Vector3 after = w.LocalPosition(l.countdownPanel);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y - 25.0f);
  EXPECT_EQ(after.z, before.z);

  w.view->ShowEngineDamageIndicator(true);
  w.view->ToggleEngineDamage();
  EXPECT_FALSE(l.engineDamageIndicator->activeSelf());
  // The toggle flips the object alone. The remembered state stays true, so the two may differ
  // after it.
  EXPECT_TRUE(w.view->EngineDamageShown());

  // The cycling test helper walks every message in turn and wraps.
  for (int i = 0; i < kAlertMessageViewTypeCount + 1; ++i) {
    // The first call shows message 0. One round more than there are messages brings it back to 0,
    // and a single shown message each time proves that the previous one was hidden.
    w.view->DeleteMeTimerFired();
    EXPECT_EQ(w.ShownMessages(), (std::vector<int>{i % kAlertMessageViewTypeCount}));
  }
}

TEST(RaceHudViewTest, MessagesBeforeInitializeAndMissingElementsAreSkipped) {
  HudWorld w;
  // A second view in the same world, left without Initialize on purpose, so the message groups do
  // not exist yet.
  RaceControlsView* bare = RaceControlsView::CreateWithLayout();
  bare->HideAllMessages();  // no lists yet
  bare->DeleteMeTimerFired();
  // The layout creates its messages switched on, and neither call may touch them before the groups
  // are built.
  for (auto& message : bare->layout.messages) EXPECT_TRUE(message->activeSelf());

  // This view has no layout elements at all, so every handle in it is empty. Each call below has
  // to get past that by itself.
  RaceControlsView* empty = GameObject::Create("Empty")->AddComponent<RaceControlsView>();
  empty->Initialize();
  empty->ConfigureWithRedLine(7000, true, 0.5);
  empty->ShowWithAnimation();
  empty->UpdateRPM(3000.0);
  empty->TurnOnShiftIndicatorNumber(3);
  empty->SetShiftIndicatorRedBlink();
  empty->ShowElaspedTime(10.0);
  empty->ShowMessage(AlertMessageViewType::ShiftNow);
  empty->SetRaceCountdownState(RaceCountdownState::Green);
  empty->StartLaunchHintAnimation();
  empty->StartShiftHintAnimation();
  empty->StartLaunchButtonGlow();
  empty->BtnLaunchDown();
  // Gives tweens and timers started above a second of virtual time, so that their later callbacks
  // also meet the empty layout.
  w.engine->RunFor(1.0);
  // Getting here without a crash is the result; there is no state to compare.
  SUCCEED();
}

TEST(RaceHudViewTest, MiniTrackPlacesHeadStartsInCarWidthsAndResets) {
  HudWorld w;
  GameObject* track = GameObject::Create("MiniTrack");
  // Makes a car 40 wide under the track. The left pivot differs from the centre pivot that the
  // reset has to restore.
  auto car = [&](const char* name) {
    UISprite* sprite = GameObject::Create(name)->AddComponent<UISprite>();
    sprite->transform()->SetParent(track->transform(), false);
    sprite->SetDimensions(40, 20);
    sprite->pivot = UIPivot::Left;
    return sprite;
  };
  UISprite* car1 = car("Car1");
  UISprite* car2 = car("Car2");
  // Half scale makes this car 20 wide as the track sees it, which tells scaled width from plain
  // width.
  car2->transform()->localScale = Vector3{0.5f, 1, 1};
  MiniCarTrackView* view = track->AddComponent<MiniCarTrackView>();
  view->Position1Car = ObjectMap::HandleOf(car1);
  view->Position2Car = ObjectMap::HandleOf(car2);

  // Pivot offset (0, 0.5) for a left pivot, plus the head start times the width in the track.
  view->SetHeadStartForCarID(1, 2);
  view->SetHeadStartForCarID(2, 2);
  // Car 1: 2 × 40 = 80. Car 2, with the same head start, moves 2 × 20 = 40.
  EXPECT_FLOAT_EQ(car1->transform()->localPosition.x, 80.0f);
  EXPECT_FLOAT_EQ(car1->transform()->localPosition.y, 0.5f);
  EXPECT_FLOAT_EQ(car2->transform()->localPosition.x, 40.0f);

  view->ResetMiniCarPositions();
  for (UISprite* c : {car1, car2}) {
    // The pivot goes back to the centre together with the position, as the head start worked from
    // the left edge.
    EXPECT_EQ(c->pivot, UIPivot::Center);
    EXPECT_EQ(c->transform()->localPosition.x, 0.0f);
    EXPECT_EQ(c->transform()->localPosition.y, 0.0f);
  }
  view->HideCar2();
  // Hiding car 2 must leave car 1 on the track.
  EXPECT_TRUE(car1->gameObject()->activeSelf());
  EXPECT_FALSE(car2->gameObject()->activeSelf());
}

}  // namespace

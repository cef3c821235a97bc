/*
 * Turns the player's touches into one set of controls per update and steps the player's car with
 * them. Touch handlers mostly set flags, which UpdatePlayerCarOther copies into raceControlsState
 * and feeds to the physics steps; the HUD and sounds are refreshed last, from the stepped model.
 * The line state picks the path: a fouled or finished car ignores the touches and runs on fixed
 * controls. A launch starts in BrakeUp and is timed from the moment the base class adopts the
 * Racing state.
 */
#include "race/abstract_playable_race.h"

#include <algorithm>
#include <cmath>

#include "foundation/juv_log.h"
#include "race/race_constants.h"
#include "race/race_helper.h"

namespace {

// The float timers advance by this much while the physics is given kStep, so both have to stand
// for the same interval.
constexpr float kStepF = 1.0f / 30.0f;

}  // namespace

// ---- Inputs ----------------------------------------------------------------------------------

void AbstractPlayableRace::GearUpDown() {
  if (const PlayerRaceCarModel* player = PlayerCarModel()) {
    // Recorded at the press, before the shift changes the gear, because TestForPerfectShiftBonus
    // compares the new gear with it.
    highestGearReached = std::max(player->State.Gear, highestGearReached);
  }
  // The pending state counts too, so a touch just before the next Step is kept. The flag lives for
  // one update: UpdatePlayerCarOther clears it at its end whether or not a shift started.
  if (IsCurrentOrPendingState(RaceState::Racing)) shiftUpPressed = true;
}

void AbstractPlayableRace::GearDownDown() {
  if (IsCurrentOrPendingState(RaceState::Racing)) shiftDownPressed = true;
}

void AbstractPlayableRace::BrakeUp() {
  if (!brakeHeld) return;
  if (!IsCurrentOrPendingState(RaceState::Racing)) {
    PlayerFouled();
    return;
  }
  Launch(ReactionTimeNow());
}

double AbstractPlayableRace::ReactionTimeNow() const {
  // The green light is shown before the state switch records its time. A release in that gap is a
  // legal launch with nothing to measure from, so it gets 0.001 s.
  return greenLightTime ? UtcNow() - *greenLightTime : kNoGreenLightReactionTime;
}

void AbstractPlayableRace::Launch(double reactionTime) {
  brakeHeld = false;
  ::RaceControlsView* view = RaceControlsView();
  if (view) view->HideBrakeAndGasPedal();
  GasPedalDown();
  if (view) view->StopLaunchButtonGlow();
  PlayerRaceCarModel* player = PlayerCarModel();
  if (player) player->ReactionTime = reactionTime;
  // A reaction of 0.02 s sets this flag, 0.2 s sets neither and 0.45 s counts as late. The flag
  // alone is no perfect launch: the step loop also asks the model for WasPerfectLaunch.
  if (reactionTime < kWithinOneStep) launchedWithinOneStep = true;
  if (reactionTime > kLateLaunch) SetPlayerCarLateLaunch(true);
  playerClockRunning = true;
  framesDuringRun = 0;
  if (view) view->ShowReactionTime(reactionTime);
  if (player) CarCrossedStartingLine(*player);
}

void AbstractPlayableRace::NosDown() {
  if (!IsCurrentOrPendingState(RaceState::Racing)) return;
  Sounds().StartNitrous();
  nitrousStarted = true;
  // Nothing in the player's step clears this flag, so one press keeps controls.Nos on until the
  // car fouls or finishes.
  nosPressed = true;
  SetUsedNitrous(true);
  if (::RaceControlsView* view = RaceControlsView()) view->EnableNOSButton(false);
  Scene().OnNitrous(Lane::Car1, 1.0f);
}

// ---- State hooks -----------------------------------------------------------------------------

void AbstractPlayableRace::OnStateWasSwitchedToCountdown() {
  stagingCounter = 4;
  if (::RaceControlsView* view = RaceControlsView()) {
    view->EnableNOSButton(true);
    view->EnableLaunchButton(true);
    view->SetRaceCountdownState(RaceCountdownState::Waiting);
  }
  StartStagingLightTimer();
}

void AbstractPlayableRace::OnStateWasSwitchedToRacing() {
  if (::RaceControlsView* view = RaceControlsView()) {
    // The player may already have launched while Racing was still pending; Launch has stopped the
    // glow by then and it must not come back.
    if (!playerClockRunning) view->StartLaunchButtonGlow();
    view->StopLaunchHintAnimation();
    view->HideLaunchAlertView();
  }
  greenLightTime = UtcNow();
  greenLightClockRunning = true;
  EndRaceIfOver();
}

void AbstractPlayableRace::NotifyViewOfCarPositions() {
  const RaceCarModel* opponent = OpponentCarModel();
  const RaceCarModel* player = PlayerCarModel();
  Scene().UpdateCarPositions(opponent ? static_cast<float>(opponent->State.Distance) : 0.0f,
                             player ? static_cast<float>(player->State.Distance) : 0.0f);
}

void AbstractPlayableRace::PlayerCheckForReadyToCutToFinishLine() {
  const PlayerRaceCarModel* player = PlayerCarModel();
  if (player && player->LineState == RaceCarLineState::Finished) PlayerRaceEndCutToFinishLine();
}

void AbstractPlayableRace::PlayerRaceEndCutToFinishLine() {
  if (finishCutDone) return;
  finishCutDone = true;
  if (nitrousHissPlaying) {
    Sounds().StopNitrous();
    nitrousHissPlaying = false;
  }
  // Observing comes before the scene change below, so a camera notification posted straight away
  // is still heard.
  ObserveFinishLineCamera();
  Sounds().StopInduction();
  Scene().SetPlayerFinishLineSceneDirection();
}

void AbstractPlayableRace::CalculatePlayerFPSForRaceTotalFrames(double seconds, int32_t frames) {
  // The negated comparison catches NaN along with zero and negative times. Otherwise 300 frames in
  // 10 s give 30.
  if (!(seconds > 0.0)) {
    JUVLog::Warning("AbstractPlayableRace: frame rate over a run of no time counts as 0");
    SetFpsDuringRace(0.0);
    return;
  }
  SetFpsDuringRace(frames / seconds);
}

// ---- The player's step -----------------------------------------------------------------------

void AbstractPlayableRace::UpdatePlayerCar(PlayerRaceCarModel& car) {
  // PlayerCarSlipped remembers earlier updates, while State.Slipping is the current value. They
  // differ when the tires grip again after wheelspin, which earns a single lunge; lungeDone blocks
  // later ones.
  if (PlayerCarSlipped() && !car.State.Slipping && !lungeDone) lungePending = true;
  if (car.LineState == RaceCarLineState::Fouled || car.LineState == RaceCarLineState::Finished) {
    UpdatePlayerCarFouledOrFinished(car);
  } else {
    UpdatePlayerCarOther(car);
  }
  if (car.State.Slipping) SetPlayerCarSlipped(true);
  Scene().UpdateWheelSpin(GetUnityCarPositionForModel(car), car.State.Slipping);
  if (upshifted || downshifted) {
    // Set after this update's sounds have run, so the second half of the shift sound is first
    // considered in the next update.
    if (upshifted) shiftPart2Pending = true;
    upshifted = false;
    downshifted = false;
  }
}

void AbstractPlayableRace::UpdatePlayerCarFouledOrFinished(PlayerRaceCarModel& car) {
  if (::RaceControlsView* view = RaceControlsView()) view->ControlsEnabled = false;
  // Counts once per update, not per physics step. A fouled car revs for 22 updates (0.733 s) and
  // starts braking in the 23rd (0.767 s).
  timeSinceOut += kStepF;
  if (feedbackShown) feedbackAge += kStepF;
  RaceControlsState& controls = raceControlsState;
  controls.ShiftUp = false;
  controls.ShiftDown = false;
  controls.Gas = false;
  controls.Brake = true;
  controls.Nos = false;
  if (car.LineState == RaceCarLineState::Fouled) {
    car.IgnoreLaunchStates = true;
    if (timeSinceOut < kFoulRevSeconds) {
      controls.Gas = true;
      controls.Brake = false;
    } else {
      car.BrakeDeceleration = kFoulBrakeDeceleration;
    }
  }
  car.SetGearValuesWithState(controls);
  for (int i = 0; i < stepsPerUpdate; ++i) car.Step(controls, kStep);
}

float AbstractPlayableRace::BlowOffLevel(const PlayerRaceCarModel& car) {
  const float range = static_cast<float>(car.RedLine) - static_cast<float>(car.IdleRPM);
  if (range == 0.0f) return 0.0f;
  return 1.0f - (static_cast<float>(car.State.Rpm) - static_cast<float>(car.IdleRPM)) / range;
}

void AbstractPlayableRace::Lunge(const PlayerRaceCarModel& car, float sign) {
  // Lower gears lunge harder: gear 1 gives 1, gear 4 gives 0.5, gear 7 and above give 0. Shifts
  // call this after the gear change, so an upshift into second uses 5/6.
  const float amount = static_cast<float>(std::max(0, 7 - car.State.Gear)) / 6.0f;
  Scene().LungeCar(GetUnityCarPositionForModel(car), sign * amount);
}

void AbstractPlayableRace::UpdatePlayerCarOther(PlayerRaceCarModel& car) {
  RaceControlsState& controls = raceControlsState;
  RaceSounds& sounds = Sounds();
  const float level = BlowOffLevel(car);
  // 1. Once racing off the line the gas stays down; letting it go before plays the blow-off.
  if (car.LineState == RaceCarLineState::Racing && !brakeHeld) {
    gasPedalDown = true;
    controls.Gas = true;
  } else if (controls.Gas && !gasPedalDown && car.HasTurboCharger) {
    // controls.Gas still holds the last update's value here, so this branch catches only the
    // moment of release.
    sounds.PlayBlowOffValve(level);
  }
  // 2. Shifts.
  inputChanged = false;
  controls.ShiftUp = shiftUpPressed;
  controls.ShiftDown = shiftDownPressed;
  // A press alone is not a shift: when the model reports that none started, no grade, shift sound
  // or shift lunge follows.
  const bool shiftStarted = car.SetGearValuesWithState(controls);
  shiftedIntoSecond = false;
  const double redLine = car.RedLine;
  const double halfRange = car.LaunchRPMRange / 2.0;
  if (shiftDownPressed && shiftStarted) {
    inputChanged = true;
    downshifted = true;
    sounds.PlayGearShiftStartSoundWithTurbo(car.HasTurboCharger, false, car.BlowOffStage, level,
                                            -1);
    Lunge(car, -1.0f);
  } else if (shiftUpPressed && shiftStarted) {
    inputChanged = true;
    upshifted = true;
    rpmFallingAfterUpshift = true;
    const double rpm = car.State.Rpm;
    ::RaceControlsView* view = RaceControlsView();
    // With a red line of 7000 and a LaunchRPMRange of 400, below 6800 is early, 6800 to 7000 good,
    // above 7000 but below 7200 perfect, and from 7200 late.
    if (rpm < redLine - halfRange) {
      DisplayFeedbackMessage(view, AlertMessageViewType::EarlyShift);
    } else if (rpm <= redLine) {
      DisplayFeedbackMessage(view, AlertMessageViewType::GoodShift);
    } else if (rpm < redLine + halfRange) {
      DisplayFeedbackMessage(view, AlertMessageViewType::PerfectShift);
      TestForPerfectShiftBonus(car);
    } else {
      DisplayFeedbackMessage(view, AlertMessageViewType::LateShift);
    }
    sounds.PlayGearShiftStartSoundWithTurbo(car.HasTurboCharger, false, car.BlowOffStage, level,
                                            1);
    if (car.State.Gear == 2) shiftedIntoSecond = true;
    Lunge(car, 1.0f);
  } else if ((nosPressed && !controls.Nos) || brakeHeld != controls.Brake) {
    inputChanged = true;
  } else if (lungePending) {
    // This is the last branch, so a shift or pedal change in the same update only postpones the
    // pending lunge.
    Lunge(car, 1.0f);
    lungeDone = true;
    lungePending = false;
  }
  // 6.
  controls.Gas = gasPedalDown;
  controls.Brake = brakeHeld;
  controls.Nos = nosPressed;
  // 7. The start-line message, once, at the first racing step after the green light.
  if (!startLineMessageSent && IsCurrentOrPendingState(RaceState::Racing) &&
      car.LineState == RaceCarLineState::Racing) {
    startLineMessageSent = true;
    if (liveLink_) SendCrossedStartingLineMessage(car);
  }
  // 8. The physics steps.
  const bool green = IsCurrentOrPendingState(RaceState::Racing);
  for (int i = 0; i < stepsPerUpdate; ++i) {
    if (car.IsNosInUse()) nitrousSecondsUsed += kStepF;
    // Both crossing times below are interpolated between this distance and the one after the step.
    priorDistance = car.State.Distance;
    rpmBeforeStep = car.State.Rpm;
    car.Step(controls, kStep);
    if (launchedWithinOneStep && car.WasPerfectLaunch) SetGotPerfectLaunch(true);
    // The shift lights stay dark from an upshift until the first step in which the revs climb
    // again.
    if (car.State.Rpm > rpmBeforeStep) rpmFallingAfterUpshift = false;
    if (car.State.Rpm >= redLine + halfRange) {
      timeBeyondShiftWindow += kStepF;
    } else {
      timeBeyondShiftWindow = 0.0f;
    }
    if (car.launchState == PlayerRaceCarModel::LaunchState::Bog) SetPlayerCarBogged(true);
    // Advanced before the crossing checks, because they work back from the time at the end of the
    // step.
    if (green && car.LineState == RaceCarLineState::Racing) car.ElapsedTime += kStep;
    if (feedbackShown) feedbackAge += kStepF;
    // A time below 0.0001 means the mark has not been passed yet, so the split is taken once.
    if (car.SixtyFeetTime < 0.0001 && car.State.Distance >= RaceConstants::SixtyFeetMark) {
      car.SixtyFeetTime = RaceHelper::GetTimeToDistance(car.State.Distance, priorDistance,
                                                        car.ElapsedTime,
                                                        RaceConstants::SixtyFeetMark);
      continue;
    }
    if (car.State.Distance >= RaceConstants::TrackLength) {
      car.LineState = RaceCarLineState::Finished;
      playerClockRunning = false;
      CalculatePlayerFPSForRaceTotalFrames(playerClock, framesDuringRun);
      car.ElapsedTime = RaceHelper::GetTimeToDistance(car.State.Distance, priorDistance,
                                                      car.ElapsedTime, RaceConstants::TrackLength);
      // Cuts to two decimals without rounding up: 123.456 becomes 123.45. Time and speed must be
      // final before the finish message goes out.
      car.TrapSpeed = std::floor(car.State.Mph * 100.0) / 100.0;
      if (liveLink_) SendCrossedFinishLineMessage(car);
      DeactivateRaceControlsView();
      PlayerCheckForReadyToCutToFinishLine();
      // The remaining steps are dropped; the next update takes the path for finished cars.
      break;
    }
  }
  // 9.
  CheckToSendCarUpdateToOpponent();
  UpdateSoundsAndRaceControls(car);
  shiftDownPressed = false;
  shiftUpPressed = false;
}

void AbstractPlayableRace::TestForPerfectShiftBonus(const PlayerRaceCarModel& car) {
  // Pays once per gear. From first, the press records 1, the new gear is 2 and 2 - 1 matches, so
  // the record becomes 2. After dropping back to first, the same upshift compares 1 with 2 and
  // earns nothing.
  if (car.IsMoving() && car.State.Gear - 1 == highestGearReached) {
    SetNumOfPerfectShifts(NumOfPerfectShifts() + 1);
    highestGearReached += 1;
  }
}

// ---- HUD and sounds --------------------------------------------------------------------------

void AbstractPlayableRace::UpdateSoundsAndRaceControls(PlayerRaceCarModel& car) {
  UpdateRaceControlsDisplay(car);
  PlayCarSounds(car);
  // Must follow PlayCarSounds, which needs the flag still set in the first update after the shift
  // ends to play the second part.
  if (shiftPart2Pending && !car.State.Shifting) shiftPart2Pending = false;
}

void AbstractPlayableRace::DisplayFeedbackMessage(::RaceControlsView* view,
                                                  AlertMessageViewType type) {
  feedbackShown = true;
  // Restarts the one-second display time, so a new message is not hidden on its predecessor's
  // schedule.
  feedbackAge = 0.0f;
  if (view) view->ShowMessage(type);
}

void AbstractPlayableRace::DisplayRaceControlsAlertMessage(::RaceControlsView* view,
                                                           AlertMessageViewType type) {
  if (view) view->ShowMessage(type);
}

void AbstractPlayableRace::UpdateRaceControlsDisplay(PlayerRaceCarModel& car) {
  using LaunchState = PlayerRaceCarModel::LaunchState;
  ::RaceControlsView* view = RaceControlsView();
  const RaceCarState& state = car.State;
  // 1. Launch grading, once.
  if (!launchFeedbackDone && car.launchState != LaunchState::NotLaunched &&
      car.launchState != LaunchState::Normal) {
    launchFeedbackDone = true;
    if (view) {
      if (car.launchState == LaunchState::Perfect) {
        view->SetRPMNeedleShake(400.0, 5);
      } else if (state.Slipping) {
        view->SetRPMNeedleShake(500.0, 2);
      }
    }
  }
  if (view) {
    view->RPMShake = car.launchState == LaunchState::Perfect || state.Slipping;
    // 2. Instruments.
    view->UpdateTractionIndicatorWithSlipping(state.Slipping);
    view->SetNosPercentRemaining(car.NitrousPercentRemaining());
    view->UpdateRPM(state.DisplayRpm);
    view->UpdateGear(state.Gear, state.Mph);
    // 3.
    if (car.LineState != RaceCarLineState::Fouled && car.LineState != RaceCarLineState::Finished) {
      // The lag is floored at 0: 0.01 s shows as 0 and 1 s as about 0.987. A car that finished in
      // this update's steps is already excluded here.
      view->ShowElaspedTime(std::max(0.0, car.ElapsedTime - kElapsedTimeDisplayLag));
    }
  }
  // 4. Shift-light targets: the launch window before the launch, then the red line.
  const double halfRange = car.LaunchRPMRange / 2.0;
  const bool forLaunch = car.launchState == LaunchState::NotLaunched;
  // With a perfect launch at 4000 and a range of 400, the lights aim at 3800 and turn red at 4200.
  // After the launch, a red line of 7000 gives 7000 and 7200.
  const double target = forLaunch ? car.PerfectLaunchRPM - halfRange : car.RedLine;
  const double redLimit = forLaunch ? car.PerfectLaunchRPM + halfRange : car.RedLine + halfRange;
  // 5.
  if (GotPerfectLaunch() && !perfectLaunchMessageShown) {
    perfectLaunchMessageShown = true;
    DisplayFeedbackMessage(view, AlertMessageViewType::PerfectLaunch);
  }
  // 6.
  if (feedbackShown && feedbackAge >= 1.0f) {
    // A perfect-launch message shown just above has reset the age, so an older message's expiry
    // cannot hide it.
    feedbackShown = false;
    if (view) view->HideFeedbackMessages();
  }
  // 7.
  if (rpmFallingAfterUpshift) {
    if (view) view->TurnOffShiftIndicators();
  } else {
    CheckToShowRpmBasedIndicators(car, target, redLimit, forLaunch);
  }
}

void AbstractPlayableRace::CheckToShowRpmBasedIndicators(PlayerRaceCarModel& car,
                                                         double targetRpm, double redRpm,
                                                         bool forLaunch) {
  SetShiftIndicatorForCarTargetRPMShowRedRPMForLaunch(car, targetRpm, redRpm, forLaunch);
}

// The tests run from the highest revs down and the first match wins. After the launch, with a
// target of 7000 and red at 7200, one light comes on at 5400, two at 5500, three at 6000, four at
// 6500 and five at 7000. Red starts at 7200 and blinks after half a second beyond it.
void AbstractPlayableRace::SetShiftIndicatorForCarTargetRPMShowRedRPMForLaunch(
    PlayerRaceCarModel& car, double targetRpm, double redRpm, bool forLaunch) {
  if (!car.CanShiftUp()) return;
  ::RaceControlsView* view = RaceControlsView();
  const double rpm = car.State.Rpm;
  const int32_t gear = car.State.Gear;
  auto lights = [view](int32_t n) {
    if (view) view->TurnOnShiftIndicatorNumber(n);
  };
  auto message = [this, view, forLaunch](AlertMessageViewType type) {
    if (!forLaunch) DisplayRaceControlsAlertMessage(view, type);
  };
  if (redRpm > 0.0 && rpm >= redRpm && !forLaunch && timeBeyondShiftWindow >= 0.5f) {
    if (view) view->SetShiftIndicatorRedBlink();
  } else if (redRpm > 0.0 && rpm >= redRpm) {
    if (view) view->SetShiftIndicatorsRed();
    message(AlertMessageViewType::OverRev);
  } else if (!gasPedalDown && rpm <= car.IdleRPM + 50.0) {
    lights(0);
  } else if (rpm >= targetRpm) {
    lights(5);
    message(AlertMessageViewType::ShiftNow);
  } else if (rpm >= targetRpm - 500.0) {
    lights(4);
    message(AlertMessageViewType::ShiftSoon);
  } else if (rpm >= targetRpm - 1000.0) {
    lights(3);
    // Low gears are warned earlier: first from 1500 below the target, second from 1000, the others
    // from 500.
    if (gear == 1 || gear == 2) message(AlertMessageViewType::ShiftSoon);
  } else if (rpm >= targetRpm - 1500.0) {
    lights(2);
    if (gear == 1) message(AlertMessageViewType::ShiftSoon);
  } else if (rpm >= targetRpm - 1600.0) {
    lights(1);
  } else {
    lights(0);
  }
}

void AbstractPlayableRace::PlayCarSounds(PlayerRaceCarModel& car) {
  RaceSounds& sounds = Sounds();
  const bool slipping = car.State.Slipping;
  // 1. Wheelspin.
  if (slipping && !PlayerPeeloutPlaying) {
    PlayerPeeloutPlaying = true;
    if (car.EstimatedSlipTime() > 1.5) {
      sounds.StartPeeloutLong();
    } else {
      sounds.StartPeeloutShort();
    }
  } else if (slipping) {
    // A slip that outlasts 2.5 s gets one more short peel-out on top of the long one; the flag
    // keeps it from restarting in each update.
    if (!PlayerExtendedPeeloutPlaying && car.EstimatedSlipTime() > 1.5 &&
        car.ElapsedSlipTime() > 2.5) {
      PlayerExtendedPeeloutPlaying = true;
      sounds.StartPeeloutShort();
    }
  } else if (PlayerPeeloutPlaying) {
    PlayerPeeloutPlaying = false;
    sounds.StopPeelout();
  }
  // 2. Nitrous: the hiss 2 s in; the sound stops when the bottle stops.
  if (nitrousStarted && nitrousSecondsUsed >= 2.0f) {
    // From here nitrousHissPlaying stands for the running sound, and it is the flag that the
    // finish cut and StopRaceEngineWithFade check.
    nitrousStarted = false;
    sounds.PlayNitrousHiss();
    nitrousHissPlaying = true;
  }
  if (!car.IsNosInUse() && (nitrousStarted || nitrousHissPlaying)) {
    // Both flags go, so that a bottle that stopped before the hiss is stopped once.
    nitrousStarted = false;
    nitrousHissPlaying = false;
    sounds.StopNitrous();
  }
  // 3. and 4. The perfect launch's skid and the chirp into second.
  if (GotPerfectLaunch() && !perfectLaunchSkidPlayed) {
    perfectLaunchSkidPlayed = true;
    if (car.HasTurboCharger || car.HasSuperCharger) {
      sounds.PlayPerfectLaunchSkidLong();
    } else {
      sounds.PlayPerfectLaunchSkidShort();
    }
  }
  // shiftedIntoSecond holds for a single update, so the chirp can only sound in the update of the
  // shift itself.
  if (GotPerfectLaunch() && shiftedIntoSecond && !tireChirpPlayed && car.MaxHp >= 50.0) {
    tireChirpPlayed = true;
    sounds.PlayTireChirp();
  }
  // 5.
  if (shiftPart2Pending && !car.State.Shifting && car.ShiftDelay > 0.05) sounds.PlayShiftPart2();
  // 6.
  if (car.State.Rpm >= car.RevLimiter && car.LineState != RaceCarLineState::Finished) {
    sounds.PlayRevLimiterWarningSound();
  }
  CheckToPlayRedlineSound(car);
  // 7.
  sounds.UpdateEngineSoundForRPM(static_cast<float>(car.State.DisplayRpm), 1.0f);
}

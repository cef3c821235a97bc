/*
 * Coaches the player through a race by pausing it at the launch and at the first needed shifts.
 * One repeating timer serves both lessons: it starts when the staging counter reaches 0, stops at
 * the launch, and starts again when the engine reaches the red line. TutorialTick decides from the
 * launch and race state which lesson the count belongs to. BrakeUp and GearUpDown are the player's
 * answers; they stop the timer and lift the pause.
 */
#include "race/tutorial_playable_race.h"

#include "engine/log.h"
#include "foundation/notification_center.h"
#include "race/race_notifications.h"

TutorialPlayableRace::TutorialPlayableRace(const RaceCarData& car1Data, double car1ElapsedTime,
                                           double car1ReactionTime, const RaceCarData& car2Data,
                                           double car2ElapsedTime, double car2ReactionTime,
                                           std::shared_ptr<CheatDetectionStrings> cheatStrings,
                                           CompletionAction completion) {
  SetRaceType(2);
  initWithRaceType(car1Data, RaceCarKind::Player, car1ElapsedTime, car1ReactionTime, car2Data,
                   RaceCarKind::Computer, car2ElapsedTime, car2ReactionTime, cheatStrings,
                   std::move(completion));
  tutorialTicks = 0;
}

bool TutorialPlayableRace::PlayerLaunched() const {
  const PlayerRaceCarModel* player = PlayerCarModel();
  return player && player->launchState != PlayerRaceCarModel::LaunchState::NotLaunched;
}

// Zeroes the count along with replacing the timer, since the tick thresholds are measured from the
// latest start.
void TutorialPlayableRace::RestartTutorialTimer() {
  tutorialTicks = 0;
  tutorialTimer_.Delete();
  tutorialTimer_ =
      StartRaceTimer(&TutorialPlayableRace::TutorialTick, kTutorialTickMs, kTutorialTickMs);
}

void TutorialPlayableRace::OnStagingCounter0() {
  AbstractPlayableRace::OnStagingCounter0();
  RestartTutorialTimer();
}

void TutorialPlayableRace::TutorialTick() {
  // Paused seconds are not counted, so the thresholds measure running race time.
  if (IsPaused()) return;
  tutorialTicks += 1;
  ::RaceControlsView* view = RaceControlsView();
  const PlayerRaceCarModel* player = PlayerCarModel();
  const bool fouled = player && player->LineState == RaceCarLineState::Fouled;
  if (!PlayerLaunched() && !fouled) {
    if (tutorialTicks == kLaunchHintTick) {
      if (view) view->StartLaunchHintAnimation();
    } else if (tutorialTicks == kLaunchAlertTick) {
      // The timer goes once the alert is up; from here only the player's release of the brake
      // moves the race on.
      if (view) view->ShowLaunchAlertView();
      SetIsPaused(true);
      // Set for the launch pause only. BrakeUp uses it to take the waiting time out of the
      // reaction time.
      pausedAt = UtcNow();
      tutorialTimer_.Delete();
    }
  } else if (IsCurrentOrPendingState(RaceState::Racing)) {
    // The alert needs the exact tick, but the timer is deleted at any later one too. A count
    // already past 3 when the car gets going, say 5, therefore ends the timer without an alert.
    if (tutorialTicks >= kShiftAlertTick) {
      if (tutorialTicks == kShiftAlertTick && player &&
          player->LineState == RaceCarLineState::Racing) {
        Overlay().ShowShiftAlertView();
        if (view) view->StartShiftHintAnimation();
        SetIsPaused(true);
      }
      tutorialTimer_.Delete();
    }
  } else {
    tutorialTimer_.Delete();
  }
}

void TutorialPlayableRace::CheckToShowRpmBasedIndicators(PlayerRaceCarModel& car,
                                                         double targetRpm, double redRpm,
                                                         bool forLaunch) {
  AbstractPlayableRace::CheckToShowRpmBasedIndicators(car, targetRpm, redRpm, forLaunch);
  // The running-timer test matters because a restart on every call at the red line would hold the
  // count at 0. With five gear ratios, gear 4 is coached and gear 5 is not, as there is nothing to
  // shift up to.
  if (IsCurrentOrPendingState(RaceState::Racing) && car.State.Rpm >= car.RedLine &&
      !TutorialTimerRunning() && car.State.Gear < static_cast<int32_t>(car.GearRatios.size())) {
    Debug::Log("TutorialPlayableRace: red line in gear " + std::to_string(car.State.Gear) +
                  ", shift coaching in 3 s");
    RestartTutorialTimer();
  }
}

void TutorialPlayableRace::GearUpDown() {
  if (const PlayerRaceCarModel* player = PlayerCarModel()) {
    // Recorded before the state check, so a gear chosen before the launch counts as well.
    highestGearReached = std::max(player->State.Gear, highestGearReached);
  }
  if (!IsCurrentOrPendingState(RaceState::Racing) || !PlayerLaunched()) return;
  if (IsPaused()) SetIsPaused(false);
  // A shift made within the three seconds cancels the pending alert.
  tutorialTimer_.Delete();
  Overlay().HideShiftAlertView();
  shiftUpPressed = true;
}

void TutorialPlayableRace::BrakeUp() {
  if (!brakeHeld) return;
  Overlay().StopArrowBouncing();
  tutorialTimer_.Delete();
  if (IsPaused()) SetIsPaused(false);
  ::RaceControlsView* view = RaceControlsView();
  if (!IsCurrentOrPendingState(RaceState::Racing)) {
    // An early press teaches instead of fouling: the lights start again once it is dismissed.
    if (view) view->SetRaceCountdownState(RaceCountdownState::Waiting);
    // Stops the lights of the current countdown, which would otherwise run on behind the message.
    DeleteStagingLightTimer();
    if (view) view->EnableLaunchButton(false);
    // The message can outlast the race, so its action holds the race weakly and does nothing once
    // it has gone.
    std::weak_ptr<AbstractRace> weak = weak_from_this();
    Overlay().ShowRaceFoulMessage([weak] {
      if (auto race = weak.lock()) race->StartRaceCountdown();
    });
    return;
  }
  double reactionTime = ReactionTimeNow();
  // Green at 100 s, paused at 108 s and released at 120 s gives 20 - 12 = 8 s. Without a green
  // light time, the fixed fallback stands in for the 20.
  if (pausedAt) {
    const double now = UtcNow();
    const double sinceGreen = greenLightTime ? now - *greenLightTime : kNoGreenLightReactionTime;
    reactionTime = sinceGreen - (now - *pausedAt);
  }
  Launch(reactionTime);
}

void TutorialPlayableRace::EndRaceIfOver() {
  if (raceOver) return;
  bool over = false;
  // A fired race timer ends the race even if a car has not finished, and observers are told so.
  if (maxRaceTimerFired) {
    NSNotificationCenter::DefaultCenter().PostNotification(NeverRanOrRanSuperSlowNotification);
    over = true;
  } else if (RaceCars.BothCarsFinished()) {
    over = true;
  }
  if (!over) return;
  // Set before OnRaceIsOver, so a further call returns at the top and the end is handled once.
  raceOver = true;
  Sounds().FadeEngineVolume(0.0f, 1.0f);
  OnRaceIsOver();
}

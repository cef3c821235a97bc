/*
 * Runs a race between two computer cars for someone who only watches. The countdown state passes
 * straight on to racing, and car 1 takes the player's place for the engine sound, the scene and
 * the finish. When car 1 crosses the line, the finish camera starts and the end of the race waits
 * for it. From the camera's start, car 1's engine speed follows a wind-down instead of its
 * physics.
 */
#include "race/watched_race.h"

#include <algorithm>

#include "race/computer_race_car_model.h"
#include "race/race_controls_view.h"

SpectatorRace::SpectatorRace(const RaceCarData& car1Data, double car1ElapsedTime,
                             double car1ReactionTime, const RaceCarData& car2Data,
                             double car2ElapsedTime, double car2ReactionTime,
                             std::shared_ptr<CheatDetectionStrings> cheatStrings,
                             CompletionAction completion) {
  SetRaceType(3);
  initWithRaceType(car1Data, RaceCarKind::Computer, car1ElapsedTime, car1ReactionTime, car2Data,
                   RaceCarKind::Computer, car2ElapsedTime, car2ReactionTime, cheatStrings,
                   std::move(completion));
  if (RaceCarModel* car1 = RaceCar1()) {
    // The handler captures a raw this, so the subscription must not outlive the race; CleanUp
    // drops it first.
    car1Finish_ = car1->crossedFinishLineEvent.Add(
        [this](RaceCarModel&) { SpectatorCar1CrossedFinishLine(); });
  }
  engineSoundVolume = 0.5f;
  windDownRpm = car1Data.RedLine / 2;
  // A red line of 7200 starts the wind-down at 3600 and lowers it by 60 a step, unless the minimum
  // step is larger.
  windDownRpmPerStep = std::max(kMinWindDownRpmPerStep, windDownRpm / 60.0);
}

void SpectatorRace::OnStateWasSwitchedToCountdown() {
  stagingCounter = 4;
  if (::RaceControlsView* view = RaceControlsView()) {
    view->EnableNOSButton(true);
    view->EnableLaunchButton(true);
  }
  SetCurrentStateNow(RaceState::Racing);
}

void SpectatorRace::UpdateComputerCar(ComputerRaceCarModel& car) {
  // Physics runs first, so the wind-down value set below is the one that is heard.
  if (IsCurrentOrPendingState(RaceState::Racing)) car.UpdatePhysics();
  if (car.CarID != 1) return;
  if (finishCameraStarted) {
    windDownRpm = std::max(kWindDownFloorRpm, windDownRpm - windDownRpmPerStep);
    car.SetRpm(windDownRpm);
  }
  Sounds().UpdateEngineSoundForRPM(static_cast<float>(car.Rpm()), 1.0f);
}

void SpectatorRace::NotifyViewOfCarPositions() {
  const RaceCarModel* car1 = RaceCar1();
  const RaceCarModel* car2 = RaceCar2();
  // Car 2 goes in as the opponent and car 1 as the player; a missing car stands at the start line.
  Scene().UpdateCarPositions(car2 ? static_cast<float>(car2->State.Distance) : 0.0f,
                             car1 ? static_cast<float>(car1->State.Distance) : 0.0f);
}

void SpectatorRace::SpectatorCar1CrossedFinishLine() {
  spectatorFinishCameraRunning = true;
  // Observing comes before the switch, so the observer is in place when the camera starts.
  ObserveFinishLineCamera();
  Scene().SetPlayerFinishLineSceneDirection();
}

void SpectatorRace::OnFinishLineCameraStart() {
  Sounds().PlayRampDownSound(static_cast<float>(rpmBeforeStep));
  finishCameraStarted = true;
}

void SpectatorRace::EndRaceIfOver() {
  // The fired race timer overrides the wait for the camera, but both cars must still have finished
  // below.
  if (spectatorFinishCameraRunning && !maxRaceTimerFired) return;
  if (finishCameraComplete) Sounds().FadeEngineVolume(0.0f, 1.0f);
  if (raceOver || !RaceCars.BothCarsFinished()) return;
  raceOver = true;
  OnRaceIsOver();
}

void SpectatorRace::CleanUp() {
  car1Finish_.Reset();
  AbstractRace::CleanUp();
}

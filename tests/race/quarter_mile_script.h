// A scripted quarter mile for race-model tests: rev on the brake to a launch rpm, let go, press
// nitrous at a set time and shift at the redline, one 1/30 s step at a time.
#pragma once

#include <functional>

#include "race/player_race_car_model.h"
#include "race/race_constants.h"
#include "race/race_helper.h"

namespace race_test {

struct ScriptedRun {
  double launchRpm = 0.0;    // let go of the brake once the engine reaches this
  double nitrousAt = 1.0;    // s after the launch; negative: never
  double maxSeconds = 40.0;  // a car that has not finished by then did not finish
  // Called after every step with the step number (staging steps are negative) and the model.
  std::function<void(int, const PlayerRaceCarModel&)> onStep;
};

struct RunResult {
  bool finished = false;
  double elapsedTime = RaceConstants::DidNotFinishTime;
  double trapSpeed = 0.0;  // mph
  int stagingSteps = 0;
  int raceSteps = 0;
};

inline RunResult RunQuarterMile(PlayerRaceCarModel& model, const ScriptedRun& script) {
  RunResult result;
  const double dt = RaceConstants::ModelStep;
  RaceControlsState controls;
  controls.Gas = true;
  controls.Brake = true;
  constexpr int kMaxStagingSteps = 300;
  while (model.State.Rpm < script.launchRpm && result.stagingSteps < kMaxStagingSteps) {
    model.Step(controls, dt);
    ++result.stagingSteps;
    if (script.onStep) script.onStep(-result.stagingSteps, model);
  }
  controls.Brake = false;
  const int maxSteps = static_cast<int>(script.maxSeconds * RaceConstants::StepsPerSecond);
  for (int step = 1; step <= maxSteps; ++step) {
    const double clockBefore = (step - 1) * dt;
    controls.Nos = script.nitrousAt >= 0.0 && clockBefore >= script.nitrousAt;
    controls.ShiftUp =
        !model.IsShifting() && model.CanShiftUp() && model.State.Rpm >= model.RedLine;
    model.SetGearValuesWithState(controls);
    const double prior = model.State.Distance;
    model.Step(controls, dt);
    result.raceSteps = step;
    if (script.onStep) script.onStep(step, model);
    if (model.State.Distance >= RaceConstants::TrackLength) {
      result.finished = true;
      result.elapsedTime = RaceHelper::GetTimeToDistance(model.State.Distance, prior, step * dt,
                                                         RaceConstants::TrackLength);
      result.trapSpeed = model.State.Mph;
      break;
    }
  }
  return result;
}

}  // namespace race_test

// Cost of the player car model: physics steps of one car, one dyno sweep, one load.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "race/player_race_car_model.h"
#include "race/race_constants.h"
#include "tests/support/race_test_car.h"

namespace {

// Quarter-mile runs of the sample car (staging on the brake, launch, nitrous, shifts at the
// redline), counted in physics steps.
void BM_PhysicsStep(benchmark::State& state) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  const double dt = RaceConstants::ModelStep;
  int64_t steps = 0;
  for (auto _ : state) {
    model.SetInitialValues();
    model.State.NitrousRemaining = model.NitrousTankSize;
    RaceControlsState controls;
    controls.Gas = true;
    controls.Brake = true;
    while (model.State.Rpm < model.PerfectLaunchRPM) {
      model.Step(controls, dt);
      ++steps;
    }
    controls.Brake = false;
    for (int i = 0; i < 1800 && model.State.Distance < RaceConstants::TrackLength; ++i) {
      controls.Nos = i >= 30;
      controls.ShiftUp =
          !model.IsShifting() && model.CanShiftUp() && model.State.Rpm >= model.RedLine;
      model.SetGearValuesWithState(controls);
      model.Step(controls, dt);
      ++steps;
    }
    benchmark::DoNotOptimize(model.State.Distance);
  }
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_PhysicsStep);

void BM_DynoArray(benchmark::State& state) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  for (auto _ : state) {
    model.GenerateDynoArray();
    benchmark::DoNotOptimize(model.MaxHp);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DynoArray);

// Loading a turbocharged car: two dyno sweeps and the boost-setting search.
void BM_LoadTurboCar(benchmark::State& state) {
  RaceCarData data = race_test::StreetCarData();
  data.BoostHPIncrease = 90.0;
  data.HasTurboCharger = true;
  PlayerRaceCarModel model;
  for (auto _ : state) {
    model.SetCarValuesFromRaceCarData(data);
    benchmark::DoNotOptimize(model.BoostSetting);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadTurboCar);

}  // namespace

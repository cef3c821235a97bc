// The automated driver's costs: one ideal run (a speed rating; goal under 1 % of a 33 ms frame),
// the four sampled runs a live race needs before it starts, and the launch, nitrous and gearing
// search (goal under 1 s).
#include <benchmark/benchmark.h>

#include "race/car_cyber_driver.h"
#include "race/computer_race_car_model.h"
#include "tests/support/race_test_car.h"

namespace {

void BM_IdealRun(benchmark::State& state) {
  const RaceCarData data = race_test::StreetCarData();
  for (auto _ : state) {
    CarCyberDriver driver(nullptr, data);
    driver.doIdealRunWithNOS(true, false, false);
    benchmark::DoNotOptimize(driver.ElapsedTime);
  }
  // 1 % of a 33 ms frame.
  state.counters["goal_us"] = 330;
}
BENCHMARK(BM_IdealRun)->Unit(benchmark::kMicrosecond);

void BM_SampledRunsBeforeALiveRace(benchmark::State& state) {
  const RaceCarData data = race_test::StreetCarData();
  for (auto _ : state) {
    CarCyberDriver driver(nullptr, data);
    benchmark::DoNotOptimize(driver.DoRunAndReturnPositionalData());
    benchmark::DoNotOptimize(driver.doNoNOSRunAndReturnPositionalData());
    benchmark::DoNotOptimize(driver.doNoNOSIdealRunAndReturnPositionalData());
    benchmark::DoNotOptimize(driver.doAllNOSIdealRunAndReturnPositionalData());
  }
}
BENCHMARK(BM_SampledRunsBeforeALiveRace)->Unit(benchmark::kMicrosecond);

void BM_ComputerOpponentRun(benchmark::State& state) {
  const RaceCarData data = race_test::StreetCarData();
  for (auto _ : state) {
    ComputerRaceCarModel car(data, 11.0, 0.5);
    car.GenerateRun();
    benchmark::DoNotOptimize(car.RunDeltas.data());
  }
}
BENCHMARK(BM_ComputerOpponentRun)->Unit(benchmark::kMicrosecond);

// Final drives from 2.8 to 3.4 in steps of 0.01, twenty gear spacings each.
void BM_LaunchNitrousAndGearingSearch(benchmark::State& state) {
  const RaceCarData data = race_test::StreetCarData();
  for (auto _ : state) {
    CarCyberDriver driver(nullptr, data);
    benchmark::DoNotOptimize(driver.DoRunWithBestLaunchAndNOSCalcRatios(2.8, 3.4));
  }
  state.counters["goal_s"] = 1;
}
BENCHMARK(BM_LaunchNitrousAndGearingSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

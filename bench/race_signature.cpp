// One race signature of a fully fitted car (goal: under 20 µs): the byte string of the car's
// constants, gears, torque table and per-part values, and its MD5 digest.
#include <benchmark/benchmark.h>

#include <memory>

#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"
#include "tests/support/race_test_car.h"

namespace {

void BM_RaceSignatureOfAFittedCar(benchmark::State& state) {
  auto strings = std::make_shared<CheatDetectionStrings>();
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
      race_test::StreetCarInputs(), strings.get());
  const PlayerRaceCarModel car(data, strings);
  const nlohmann::ordered_json report = {{RaceSignatureKeys::ComputerRaceElapsedTime, 11.91},
                                         {RaceSignatureKeys::ComputerRaceReactionTime, 0.42},
                                         {RaceSignatureKeys::ComputerRaceWon, 1}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(RaceCheatPreventionHelper::MD5HashCar(car, "race-report", report, false));
  }
  state.counters["goal_us"] = 20;
}
BENCHMARK(BM_RaceSignatureOfAFittedCar);

}  // namespace

/*
 * Builds live-race data in a chain: the owned car's present fitting becomes RaceCarInputs, and the
 * player model turns those into RaceCarData while filling the signature strings.
 */
#include "race/owned_live_race_car_data_source.h"

#include <memory>

#include "model/user_car_performance_car.h"
#include "race/cheat_detection_strings.h"
#include "race/owned_race_car_inputs.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"

std::optional<LiveRaceCarData> OwnedLiveRaceCarDataSource::RaceCarDataForUserCar(
    const UserCar& car) {
  const UserCarPerformanceCar view(car);
  // Logged by the inputs when the catalogue lacks the car or its engine.
  const std::optional<RaceCarInputs> inputs = OwnedRaceCarInputs(car, view.FittedNow());
  if (!inputs) return std::nullopt;
  // The model fills the strings through a raw pointer; shared ownership then passes to the result
  // together with the data.
  auto strings = std::make_shared<CheatDetectionStrings>();
  strings->Scale = RaceCheatPreventionHelper::Scale();
  RaceCarData data =
      PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(*inputs, strings.get(), nullptr);
  return LiveRaceCarData{.Data = std::move(data), .CheatDetectionStrings = std::move(strings)};
}

void OwnedLiveRaceCarDataSource::Register() {
  LiveRaceCarDataSource::Register(std::make_shared<OwnedLiveRaceCarDataSource>());
}

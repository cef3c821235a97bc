// RaceCarDataHelper: catalogue values turned into race values. Pure functions.
#pragma once

#include <string_view>
#include <vector>

#include "race/race_car_data.h"
#include "race/race_car_inputs.h"

struct RaceCarDataHelper {
  // The torque values of a curve ordered by ascending rpm (equal rpms keep their order).
  static std::vector<double> GetSortedEngineTorqueValuesArrayFromEngine(
      const RaceCarInputs::CatalogueEngine& engine);
  static int32_t GetStockPerfectLaunchRPMFromCar(const RaceCarInputs::CatalogueCar& car) {
    return car.StockPerfectLaunchRPM;
  }
  // The catalogue's drive-type text: "AWD" is drive type 2, "RWD" 0, any other text 1.
  static ::DriveType DriveTypeFromText(std::string_view text);
};

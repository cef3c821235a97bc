// RaceCarDataHelper: catalogue values turned into race values (the torque table, the drive type).
// Shared by the race model, which builds a RaceCarData from an owned car, and by the live-race
// records, which rebuild one from its positional form. Pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/race_car_data.h"

struct RaceCarDataHelper {
  // The catalogue's drive-type texts, indexed by drive type.
  static constexpr std::array<std::string_view, 3> DriveTypeNames = {"RWD", "FWD", "AWD"};

  // The torque values of a curve ordered by ascending rpm (equal rpms keep their order).
  static std::vector<double> GetSortedEngineTorqueValuesArrayFromEngine(
      const std::vector<EngineTorquePoint>& torqueCurve);
  template <class TCatalogueCar>
  static int32_t GetStockPerfectLaunchRPMFromCar(const TCatalogueCar& car) {
    return car.StockPerfectLaunchRPM;
  }
  // The catalogue's drive-type text, compared exactly: "AWD" is drive type 2, "RWD" 0, any other
  // text 1.
  static ::DriveType DriveTypeFromText(std::string_view text);
  // The drive type whose name the text is, in any letter case; none for any other text.
  static std::optional<::DriveType> DriveTypeFromName(std::string_view text);
};

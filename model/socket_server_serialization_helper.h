// SocketServerSerializationHelper: the value readers of the live-race records and the positional
// form of a car's race physics (the RaceCarData array). The readers here are tolerant: they never
// fail, and a value they cannot use is logged and read as 0 or false. Stateless; main thread
// only (the array's reader asks the catalogue).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/race_car_data.h"

class SocketServerSerializationHelper {
 public:
  using Json = nlohmann::ordered_json;

  // The one error text of the tolerant readers.
  static constexpr std::string_view UnusableValueError =
      "SocketServerSerializationHelper: a value of an unexpected kind was read as 0";
  // Entries of the RaceCarData array; a longer array's further entries are ignored.
  static constexpr size_t RaceCarDataArrayLength = 26;
  // The stock perfect-launch rpm of an array whose engine or car the catalogue lacks.
  static constexpr int32_t DefaultStockPerfectLaunchRPM = 2000;

  // A 32-bit integer as is; a double truncated toward zero (clamped to 32 bits, NaN 0).
  static int32_t IntValue(const Json& value);
  // A double as is; a 32-bit integer widened.
  static double DoubleValue(const Json& value);
  // A flag as is; a 32-bit integer is true when not 0.
  static bool BoolValue(const Json& value);

  // The 26 entries of the car's race physics; none (logged) without a RaceCarData.
  static std::optional<Json> RaceCarDataToArray(const RaceCarData* raceCarData);
  // The race physics of an array, its torque table and stock perfect-launch rpm from the
  // catalogue's engine and car. A null array: logged, none. A value that is not a list, a list
  // shorter than 26 entries, a drive type that is neither an integer nor the name of one, or a
  // gear ratio that is no finite number: none, with the error.
  static std::optional<RaceCarData> ArrayToRaceCarData(const Json& array,
                                                       std::optional<Error>& error);
};

/*
 * Converts a car's race physics between RaceCarData and a fixed-position JSON array, and holds the
 * tolerant readers for single values. Reading goes through a null check, a list check and a length
 * check, then takes entries by position. Most entries go through the tolerant readers, which log
 * and fall back to 0 or false. The drive type and the gear ratios are strict and stop the read
 * with an error. The torque table and the launch rpm are not part of the array, so they are looked
 * up last, from the engine and car ids just read.
 */
#include "model/socket_server_serialization_helper.h"

#include <charconv>
#include <cmath>
#include <string>

#include "foundation/json_kinds.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/catalogue_lookup.h"
#include "model/engine.h"
#include "model/live_race_entries.h"
#include "model/live_race_record_error.h"
#include "model/model_math.h"
#include "model/race_car_data_helper.h"

namespace {

using Json = nlohmann::ordered_json;
using live_race_entries::Double;

constexpr std::string_view kRaceCarDataRecord = "RaceCarData array";

// Array positions of the entries that are not read with the plain readers.
constexpr size_t kDriveTypeIndex = 16;
constexpr size_t kGearRatiosIndex = 24;
constexpr size_t kHpReductionIndex = 25;

// Puts the record's name before the description, so a value that is no list reports "RaceCarData
// array: not a list".
Error ArrayError(int32_t code, const std::string& description) {
  return LiveRaceRecordError::Make(code, std::string(kRaceCarDataRecord) + ": " + description);
}

// A decimal number in the C locale, white space around it allowed; none unless the whole text is
// one finite number.
std::optional<double> ParseDecimal(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a leading minus but no plus, so one plus is dropped here. "+-5" keeps
  // its plus and is therefore refused, and a lone "+" fails as well.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing end with the end of the text refuses trailing characters: "3.5x" stops at the x. The
  // finite check is needed because std::from_chars also accepts "inf" and "nan". For example, "
  // +3.50 " is trimmed to "+3.50", then to "3.50", and gives 3.5.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Entry 24: a list of doubles as is; a list of other values through each value's text form.
// Any other value leaves the gear ratios absent.
bool ReadGearRatios(const Json& entry, RaceCarData& data, std::optional<Error>& error) {
  if (!entry.is_array()) return true;
  for (size_t i = 0; i < entry.size(); ++i) {
    const Json& ratio = entry[i];
    // Stays empty for a null, a flag or a nested value, which the check below then refuses like
    // unreadable text.
    std::optional<double> value;
    if (ratio.is_number()) {
      value = ratio.get<double>();
    } else if (ratio.is_string()) {
      value = ParseDecimal(ratio.get_ref<const std::string&>());
    }
    if (!value) {
      error = ArrayError(LiveRaceRecordError::InvalidType,
                         "gear ratio " + std::to_string(i) + " is not a decimal number");
      return false;
    }
    // Appends, so the list must start empty, as it does in the fresh RaceCarData of
    // ArrayToRaceCarData.
    data.GearRatios.push_back(*value);
  }
  return true;
}

// Entry 16: the name of a drive type in any letter case, or a 32-bit integer.
bool ReadDriveType(const Json& entry, RaceCarData& data, std::optional<Error>& error) {
  // A text that names no drive type leaves this branch without returning and ends at the shared
  // error below, as does any value that is neither text nor a 32-bit integer.
  if (entry.is_string()) {
    if (const auto driveType =
            RaceCarDataHelper::DriveTypeFromName(entry.get_ref<const std::string&>())) {
      data.driveType = *driveType;
      return true;
    }
  } else if (JsonKind<int32_t>::Is(entry)) {
    data.driveType = static_cast<::DriveType>(entry.get<int32_t>());
    return true;
  }
  error = ArrayError(LiveRaceRecordError::InvalidType,
                     "the drive type is neither a drive-type "
                     "name nor an integer");
  return false;
}

// Needs EngineID and CarID already filled in, since both look-ups use them.
void ReadCatalogueValues(RaceCarData& data) {
  const std::shared_ptr<model::Engine> engine = CarCatalogue::Get().EngineByEngineID(data.EngineID);
  const std::shared_ptr<Car> car = CarCatalogue::Get().CarByCarID(data.CarID);
  // Either one missing gives up both values: with a known engine but an unknown car the torque
  // table is still emptied and the launch rpm is 2000.
  if (!engine || !car) {
    data.TqArray.clear();
    data.StockPerfectLaunchRPM = SocketServerSerializationHelper::DefaultStockPerfectLaunchRPM;
    return;
  }
  std::vector<EngineTorquePoint> curve;
  for (const std::shared_ptr<EngineTorque>& point : *engine->GetTorqueCurveByEngineID()) {
    if (point) curve.push_back({point->Rpm(), point->Torque()});
  }
  data.TqArray = RaceCarDataHelper::GetSortedEngineTorqueValuesArrayFromEngine(curve);
  data.StockPerfectLaunchRPM = car->StockPerfectLaunchRPM();
}

}  // namespace

// The integer test comes first so whole numbers pass unchanged; 2.9 becomes 2 and -2.9 becomes -2.
// Text, flags and null are logged and read as 0.
int32_t SocketServerSerializationHelper::IntValue(const Json& value) {
  if (JsonKind<int32_t>::Is(value)) return value.get<int32_t>();
  if (value.is_number_float()) return ModelMath::TruncateToInt32(value.get<double>());
  JUVLog::Error(UnusableValueError);
  return 0;
}

double SocketServerSerializationHelper::DoubleValue(const Json& value) {
  if (value.is_number_float()) return value.get<double>();
  if (JsonKind<int32_t>::Is(value)) return value.get<int32_t>();
  JUVLog::Error(UnusableValueError);
  return 0;
}

// Unlike IntValue, this takes no floating-point number: 1.0 is logged and read as false, while the
// integer 1 is true.
bool SocketServerSerializationHelper::BoolValue(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (JsonKind<int32_t>::Is(value)) return value.get<int32_t>() != 0;
  JUVLog::Error(UnusableValueError);
  return false;
}

std::optional<Json> SocketServerSerializationHelper::RaceCarDataToArray(
    const RaceCarData* raceCarData) {
  if (raceCarData == nullptr) {
    JUVLog::Error("SocketServerSerializationHelper: no RaceCarData to write");
    return std::nullopt;
  }
  const RaceCarData& d = *raceCarData;
  Json gearRatios = Json::array();
  for (const double ratio : d.GearRatios) gearRatios.push_back(Double(ratio, "A gear ratio"));
  // The position is the only thing that identifies an entry, so this order must match the indexes
  // in ArrayToRaceCarData. Moving or inserting an entry means changing both methods, the index
  // constants and RaceCarDataArrayLength.
  Json array = Json::array({
      d.EngineID,
      Double(d.EngineHpFromDB, "EngineHpFromDB"),
      Double(d.StockWeight, "StockWeight"),
      d.StockRedLine,
      d.RedLine,
      d.RevLimiter,
      Double(d.FinalGearRatio, "FinalGearRatio"),
      d.LaunchControl,
      d.CarID,
      Double(d.MechanicBoostHPIncreasePercent, "MechanicBoostHPIncreasePercent"),
      Double(d.MaxET, "MaxET"),
      Double(d.WeightIncrease, "WeightIncrease"),
      Double(d.HpIncrease, "HpIncrease"),
      Double(d.BoostHPIncrease, "BoostHPIncrease"),
      Double(d.DetuneHp, "DetuneHp"),
      Double(d.GripIncrease, "GripIncrease"),
      static_cast<int32_t>(d.driveType),
      d.StockBoostType,
      d.HasTurboCharger,
      d.HasSuperCharger,
      Double(d.ShiftDelay, "ShiftDelay"),
      Double(d.NitrousShotSize, "NitrousShotSize"),
      Double(d.NitrousTankSize, "NitrousTankSize"),
      Double(d.DragRating, "DragRating"),
      std::move(gearRatios),
      Double(d.HpReduction, "HpReduction"),
  });
  return array;
}

std::optional<RaceCarData> SocketServerSerializationHelper::ArrayToRaceCarData(
    const Json& array, std::optional<Error>& error) {
  // Clears an error left from an earlier call, so after an empty result a set error means a
  // malformed array and no error means a null one.
  error.reset();
  if (array.is_null()) {
    JUVLog::Error("SocketServerSerializationHelper: no RaceCarData array to read");
    return std::nullopt;
  }
  if (!array.is_array()) {
    error = ArrayError(LiveRaceRecordError::InvalidType, "not a list");
    return std::nullopt;
  }
  // Must come before the indexing below, because operator[] on a const JSON array does not check
  // its bounds. A list of 25 entries is refused even though its last entry may be null.
  if (array.size() < RaceCarDataArrayLength) {
    error = ArrayError(LiveRaceRecordError::IndexOutOfRange,
                       "holds " + std::to_string(array.size()) + " of its " +
                           std::to_string(RaceCarDataArrayLength) + " entries");
    return std::nullopt;
  }
  RaceCarData d;
  d.EngineID = IntValue(array[0]);
  d.EngineHpFromDB = DoubleValue(array[1]);
  d.StockWeight = DoubleValue(array[2]);
  d.StockRedLine = IntValue(array[3]);
  d.RedLine = IntValue(array[4]);
  d.RevLimiter = IntValue(array[5]);
  d.FinalGearRatio = DoubleValue(array[6]);
  d.LaunchControl = BoolValue(array[7]);
  d.CarID = IntValue(array[8]);
  d.MechanicBoostHPIncreasePercent = DoubleValue(array[9]);
  d.MaxET = DoubleValue(array[10]);
  d.WeightIncrease = DoubleValue(array[11]);
  d.HpIncrease = DoubleValue(array[12]);
  d.BoostHPIncrease = DoubleValue(array[13]);
  d.DetuneHp = DoubleValue(array[14]);
  d.GripIncrease = DoubleValue(array[15]);
  if (!ReadDriveType(array[kDriveTypeIndex], d, error)) return std::nullopt;
  d.StockBoostType = IntValue(array[17]);
  d.HasTurboCharger = BoolValue(array[18]);
  d.HasSuperCharger = BoolValue(array[19]);
  d.ShiftDelay = DoubleValue(array[20]);
  d.NitrousShotSize = DoubleValue(array[21]);
  d.NitrousTankSize = DoubleValue(array[22]);
  d.DragRating = DoubleValue(array[23]);
  if (!ReadGearRatios(array[kGearRatiosIndex], d, error)) return std::nullopt;
  // A null here keeps the default of HpReduction and avoids the log line that DoubleValue would
  // write for it.
  if (!array[kHpReductionIndex].is_null()) d.HpReduction = DoubleValue(array[kHpReductionIndex]);
  ReadCatalogueValues(d);
  return d;
}

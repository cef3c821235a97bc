/*
 * Computes an MD5 signature over a race from the car's values, its part arrays and five race
 * results, with the numbers scaled to 32-bit integers. The MD5HashCar overloads take the results
 * from a message or a JSON dictionary, reduce both to the same Values array and meet in
 * MD5HashCarInternal, which hashes the bytes SignatureBytes lays out. Scale, factor and prefix
 * come from Settings at call time. Two sides get the same hash only if they agree on those
 * settings and on the order and width of every block.
 */
#include "race/race_cheat_prevention_helper.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/settings.h"
#include "foundation/juv_log.h"
#include "foundation/security.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"

namespace {

// Zero must not get through, because SignatureBytes divides DeltaTime by the factor. Values above
// the int32_t range are refused too, since the cast at the end would change them.
int32_t PositiveSetting(const char* key, int32_t fallback) {
  const int64_t value = Settings::GetInt(key, fallback);
  if (value <= 0 || value > std::numeric_limits<int32_t>::max()) {
    JUVLog::Warning(std::string("RaceCheatPreventionHelper: setting ") + key +
                    " is not a positive 32-bit integer; the default is used");
    return fallback;
  }
  return static_cast<int32_t>(value);
}

// Shifting fixes the byte order whatever the host's own is: 0x01020304 is stored as 04 03 02 01.
// The unsigned copy gives negative numbers their two's complement bytes, so -2 becomes FE FF FF
// FF.
void StoreLittleEndian(uint8_t* out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  out[0] = static_cast<uint8_t>(u);
  out[1] = static_cast<uint8_t>(u >> 8);
  out[2] = static_cast<uint8_t>(u >> 16);
  out[3] = static_cast<uint8_t>(u >> 24);
}

}  // namespace

int32_t RaceCheatPreventionHelper::Scale() {
  return PositiveSetting(ScaleSetting, CheatDetectionStrings::DefaultScale);
}

int32_t RaceCheatPreventionHelper::Factor() { return PositiveSetting(FactorSetting, DefaultFactor); }

// True counts as the scale itself, not as 1.
int32_t RaceCheatPreventionHelper::GetCheatInt(bool value) { return value ? Scale() : 0; }

int32_t RaceCheatPreventionHelper::GetCheatInt(int32_t value) {
  return CheatDetectionStrings::ScaledInt(value, Scale());
}

int32_t RaceCheatPreventionHelper::GetCheatInt(double value) {
  return CheatDetectionStrings::ScaledInt(value, Scale());
}

// Picks the overload by the JSON type of the value. A missing key, a null, a string, an array or
// an object all count as 0, so the caller can't tell them from a false.
int32_t RaceCheatPreventionHelper::GetCheatInt(const Json& dictionary, std::string_view key) {
  if (!dictionary.is_object()) return 0;
  const auto it = dictionary.find(key);
  if (it == dictionary.end()) return 0;
  const Json& value = *it;
  if (value.is_boolean()) return GetCheatInt(value.get<bool>());
  if (value.is_number_integer()) {
    // is_number_integer is also true for unsigned values, so these are split off first: 2^63 or
    // more read as int64_t would come out negative.
    if (value.is_number_unsigned()) {
      const auto u = value.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return GetCheatInt(static_cast<int32_t>(u));
      }
      // Whole numbers beyond int32_t take the double overload, because a narrowing cast would
      // wrap: 3000000000 would turn into -1294967296.
      return GetCheatInt(static_cast<double>(u));
    }
    const auto n = value.get<int64_t>();
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
      return GetCheatInt(static_cast<int32_t>(n));
    }
    return GetCheatInt(static_cast<double>(n));
  }
  if (value.is_number_float()) return GetCheatInt(value.get<double>());
  return 0;
}

RaceCheatPreventionHelper::Json RaceCheatPreventionHelper::FlattenParameterDictionary(
    const Json& dictionary) {
  Json flat = Json::object();
  if (!dictionary.is_object()) return flat;
  for (const auto& [key, value] : dictionary.items()) {
    if (value.is_object()) {
      // Lifts one level only: {"a": {"b": 1}, "c": 2} becomes {"b": 1, "c": 2}, and an object
      // inside an inner object stays a value. When a key occurs twice, the one visited later
      // overwrites the earlier.
      for (const auto& [innerKey, innerValue] : value.items()) flat[innerKey] = innerValue;
    } else {
      flat[key] = value;
    }
  }
  return flat;
}

// Returns the offset just past the last byte written, so calls can be chained. The buffer must
// have room for four bytes per value from the offset on; the caller sizes it beforehand.
size_t RaceCheatPreventionHelper::AppendBytes(std::span<uint8_t> buffer, size_t offset,
                                              std::span<const int32_t> values) {
  for (const int32_t value : values) {
    StoreLittleEndian(buffer.data() + offset, value);
    offset += 4;
  }
  return offset;
}

size_t RaceCheatPreventionHelper::AppendBytes(std::span<uint8_t> buffer, size_t offset,
                                              std::span<const uint8_t> bytes) {
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(buffer.data() + offset, bytes.data(), bytes.size());
  return offset + bytes.size();
}

// Works in two passes: all blocks are converted to integers first, so that the total length is
// known and the vector is allocated once, and then they are copied in order. Strings go in as raw
// bytes with neither a length nor a terminator.
std::vector<uint8_t> RaceCheatPreventionHelper::SignatureBytes(const PlayerRaceCarModel& car,
                                                               std::string_view raceID,
                                                               std::string_view userID,
                                                               const Values& values,
                                                               bool /*prefixSelector*/) {
  // Read once, so that all car values in one signature share the same scale. The race results in
  // `values` arrive already scaled and are not scaled again.
  const int32_t k = Scale();
  // The factor multiplies the update rate and divides the step time below: with f = 2, a rate of
  // 50 enters as 100 and a step of 0.02 as 0.01, both before scaling.
  const int32_t f = Factor();
  const auto real = [k](double x) { return CheatDetectionStrings::ScaledInt(x, k); };
  const auto whole = [k](int32_t n) { return CheatDetectionStrings::ScaledInt(n, k); };

  // The order of entries is part of the signature, so swapping two changes the hash although no
  // value changed. ConstantCount must follow the list: too small a count doesn't compile, while
  // too large a one silently adds zero entries.
  const std::array<int32_t, ConstantCount> constants = {
      real(car.VToMph),
      real(car.Gravity),
      real(car.DensityOfAir),
      real(car.FrontalArea),
      real(car.TireRadius),
      real(car.GConvSlipA),
      real(car.RpmGearConversion),
      real(car.RevLimiterDeceleration),
      real(car.TqFlyFactor),
      real(car.IdleRPM),
      real(car.DefaultShiftRPMDecayRate),
      real(car.ClutchEngagementMin),
      real(car.ClutchFeather),
      real(car.RaceEngineUpdatesPerSecond * f),
      real(car.DeltaTime / f),
      whole(car.StockRedLine),
      whole(car.RedLine),
      whole(car.RevLimiter),
      real(car.DetuneHp),
      whole(static_cast<int32_t>(car.DriveType)),
      real(car.NOSShotSize),
      real(car.NitrousTankSize),
      real(car.StockPerfectLaunchRPM),
      real(car.MechanicBoostHPIncreasePercent),
      real(car.StockWeight),
  };
  // The number of gears varies by car, and no count is written before the ratios.
  std::vector<int32_t> gears;
  gears.reserve(car.GearRatios.size());
  for (const double ratio : car.GearRatios) gears.push_back(real(ratio));
  const std::array<int32_t, 2> drive = {real(car.FinalGearRatio), real(car.ShiftDelay)};
  // The model always holds a full table; the fixed size keeps a short one from being read past.
  static_assert(std::tuple_size_v<decltype(car.TqArray)> == PlayerRaceCarModel::TorqueTableSize);
  std::array<int32_t, PlayerRaceCarModel::TorqueTableSize> torque{};
  for (size_t i = 0; i < torque.size(); ++i) torque[i] = real(car.TqArray[i]);

  // Without strings, the first three tail entries are 0 and the tail keeps its width. The five
  // part arrays behave differently: they are left out altogether when the strings are null or not
  // allocated.
  const CheatDetectionStrings* strings = car.cheatDetectionStrings.get();
  const bool parts = strings != nullptr && strings->IsAllocated();
  const std::array<int32_t, TailCount> tail = {
      strings != nullptr ? strings->TireGripIncrease : 0,
      strings != nullptr ? strings->TireWeight : 0,
      strings != nullptr ? strings->WheelWeight : 0,
      real(car.Weight),
      real(car.HorsepowerIncrease),
      real(car.BoostHPIncrease),
      car.IsAutomatic ? 1 : 0,
  };

  const auto prefix = Settings::GetString(PrefixSetting, DefaultPrefix);
  // The span only borrows the characters, so the string behind it must live until AppendBytes has
  // copied them; that is why the prefix is kept in a local.
  const auto text = [](std::string_view s) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  // This sum must cover exactly the blocks appended below, under the same `parts` condition. A
  // block missing here would make AppendBytes write past the end of the vector, and one counted
  // but not appended would leave trailing zero bytes that change the hash.
  size_t length = prefix.size() + userID.size() + raceID.size() +
                  ByteLength(constants) + ByteLength(gears) + ByteLength(drive) +
                  ByteLength(torque) + ByteLength(tail) + ByteLength(values);
  if (parts) {
    length += ByteLength(strings->GripIncreaseArray) + ByteLength(strings->WeightArray) +
              ByteLength(strings->EngineWeightArray) + ByteLength(strings->DragRatingArray) +
              ByteLength(strings->EngineHpArray);
  }

  std::vector<uint8_t> bytes(length);
  size_t at = 0;
  at = AppendBytes(bytes, at, text(prefix));
  at = AppendBytes(bytes, at, text(userID));
  at = AppendBytes(bytes, at, text(raceID));
  at = AppendBytes(bytes, at, constants);
  at = AppendBytes(bytes, at, gears);
  at = AppendBytes(bytes, at, drive);
  at = AppendBytes(bytes, at, torque);
  // The part arrays sit between the torque table and the tail, so a car with allocated strings has
  // its tail further along in the bytes.
  if (parts) {
    at = AppendBytes(bytes, at, strings->GripIncreaseArray);
    at = AppendBytes(bytes, at, strings->WeightArray);
    at = AppendBytes(bytes, at, strings->EngineWeightArray);
    at = AppendBytes(bytes, at, strings->DragRatingArray);
    at = AppendBytes(bytes, at, strings->EngineHpArray);
  }
  at = AppendBytes(bytes, at, tail);
  AppendBytes(bytes, at, values);
  return bytes;
}

std::string RaceCheatPreventionHelper::MD5HashCarInternal(const PlayerRaceCarModel& car,
                                                          std::string_view raceID,
                                                          std::string_view userID,
                                                          const Values& values, bool prefixSelector,
                                                          bool encipher, std::string* enciphered) {
  const std::vector<uint8_t> bytes = SignatureBytes(car, raceID, userID, values, prefixSelector);
  // The enciphered copy is made from the same bytes that are hashed. If enciphering fails, the
  // error is logged, *enciphered keeps its earlier content and the hash is still returned, so a
  // caller that needs the copy has to check the string itself.
  if (encipher && enciphered != nullptr) {
    if (auto cipher = Security::EncryptString(std::span<const uint8_t>(bytes))) {
      *enciphered = std::move(*cipher);
    } else {
      JUVLog::Error("RaceCheatPreventionHelper: the race signature's bytes could not be enciphered");
    }
  }
  return Security::MD5Hash(std::span<const uint8_t>(bytes));
}

std::string RaceCheatPreventionHelper::MD5HashCar(
    const PlayerRaceCarModel& car, std::string_view raceID, std::string_view userID,
    const SocketMessages::SocketMessageRaceData& message, bool prefixSelector, bool encipher,
    std::string* enciphered) {
  // The slots have a fixed meaning by position. For the JSON overload to give the same hash for
  // the same results, RaceSignatureKeys::ByPosition has to list its keys in this order.
  Values values{};
  values[0] = GetCheatInt(message.get_expectedTotalTime());
  values[1] = GetCheatInt(message.get_reactionTime());
  values[2] = GetCheatInt(message.get_elapsedTime());
  values[3] = GetCheatInt(message.get_trapSpeed());
  values[4] = GetCheatInt(message.get_sixtyFeetTime());
  return MD5HashCarInternal(car, raceID, userID, values, prefixSelector, encipher, enciphered);
}

std::string RaceCheatPreventionHelper::MD5HashCar(
    const PlayerRaceCarModel& car, std::string_view raceID, std::string_view userID,
    const SocketMessages::SocketMessageRaceData& message, bool prefixSelector) {
  return MD5HashCar(car, raceID, userID, message, prefixSelector, false, nullptr);
}

std::string RaceCheatPreventionHelper::MD5HashCar(const PlayerRaceCarModel& car,
                                                  std::string_view raceID, const Json& parameters,
                                                  bool prefixSelector, bool encipher,
                                                  std::string* enciphered) {
  // Flattened first, so that the user id and the results are found whether they stand at the top
  // level or one object down.
  const Json flat = FlattenParameterDictionary(parameters);
  std::string userID;
  // Only a string is accepted as the user id. If it is missing or of another type, the id stays
  // empty, adds no bytes and the hash is computed all the same.
  if (const auto it = flat.find(RaceSignatureKeys::PlayerUserID);
      it != flat.end() && it->is_string()) {
    userID = it->get<std::string>();
  }
  Values values{};
  for (size_t i = 0; i < values.size(); ++i) {
    // A result missing from the dictionary goes in as 0 and doesn't stop the signature.
    values[i] = GetCheatInt(flat, RaceSignatureKeys::ByPosition[i]);
  }
  return MD5HashCarInternal(car, raceID, userID, values, prefixSelector, encipher, enciphered);
}

// Gives the same hash as the longer overload and only skips the enciphered copy.
std::string RaceCheatPreventionHelper::MD5HashCar(const PlayerRaceCarModel& car,
                                                  std::string_view raceID, const Json& parameters,
                                                  bool prefixSelector) {
  return MD5HashCar(car, raceID, parameters, prefixSelector, false, nullptr);
}

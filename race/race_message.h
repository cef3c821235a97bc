// RaceMessage: the dictionary form of a live race message, the older form sent as JSON, and its
// conversion to and from a SocketMessageRaceData. A message in dictionary form that is not well
// formed (no integer message type, a field of another kind, a number that is not finite) is
// refused rather than read with defaults. Static; keeps no state.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/ss_user_car.h"
#include "race/race_cheat_prevention_helper.h"
#include "records/socket_messages.h"

// One key per field. The signed ones are the race signature's; the car id is the car record's,
// the user id the shared user id key.
namespace RaceMessageKeys {
inline constexpr std::string_view MessageType = "mt";
inline constexpr std::string_view CarID = SSUserCar::kCarIDKey;
inline constexpr std::string_view ReactionTime = RaceSignatureKeys::ReactionTime;
inline constexpr std::string_view ElapsedTime = RaceSignatureKeys::ElapsedTime;
inline constexpr std::string_view TrapSpeed = RaceSignatureKeys::TrapSpeed;
inline constexpr std::string_view SixtyFeetTime = RaceSignatureKeys::SixtyFeetTime;
inline constexpr std::string_view Mph = "mph";
inline constexpr std::string_view UserID = RaceSignatureKeys::PlayerUserID;
inline constexpr std::string_view WheelSpinDuration = "wsd";
inline constexpr std::string_view ExpectedTotalTime = RaceSignatureKeys::ExpectedTotalTime;
inline constexpr std::string_view PotentialTotalTime = "ptt";
inline constexpr std::string_view Position = "pos";
inline constexpr std::string_view Velocity = "vel";
}  // namespace RaceMessageKeys

class RaceMessage {
 public:
  using Json = nlohmann::ordered_json;
  using RaceData = SocketMessages::SocketMessageRaceData;

  // The message type always; for type 3 its five update fields always; the car id, the five
  // times and speeds and the user id only when set.
  static Json DictionaryForTransmission(const RaceData& message);
  // The record of a dictionary; none (a warning logged) when the dictionary is not well formed.
  // Update fields count only for type 3; absent fields keep their defaults.
  static std::optional<RaceData> RaceMessageFromDictionary(const Json& dictionary);
  // An int converted, a double as it is; none for any other value.
  static std::optional<double> ObjectToDouble(const Json& value);
  // Whether every number of the record is finite.
  static bool HasOnlyFiniteNumbers(const RaceData& message);
};

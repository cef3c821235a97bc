/*
 * Turns a live race record into an ordered JSON object and back. The writer leaves out zero values
 * and an empty user id, and the reader starts from a default record and fills in what it finds, so
 * an omitted entry leaves its field at the default. Reading goes through the message type, the ids
 * and then the numbers, and the first bad entry logs one warning and ends with no record. The
 * writer does not test for finite numbers; HasOnlyFiniteNumbers gives that test to its caller.
 */
#include "race/race_message.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/juv_log.h"

namespace K = RaceMessageKeys;
using SocketMessages::RaceMessageType;

namespace {

using Json = RaceMessage::Json;

void Warn(std::string_view key, std::string_view what) {
  JUVLog::Warning("RaceMessage: the entry " + std::string(key) + " " + std::string(what) +
                  "; the message is dropped");
}

// An integer that fits 32 bits.
std::optional<int32_t> ToInt32(const Json& value) {
  // A number with a fraction part in its type, such as 3.0, is refused here even though its value
  // is whole.
  if (!value.is_number_integer()) return std::nullopt;
  // Unsigned values are tested in their own type. Read as int64_t, 18446744073709551615 would turn
  // into -1 and pass the range test below.
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  const auto v = value.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

// Reads a present number into the setter; false (warned) for another kind or a number that is
// not finite. An absent entry is fine.
template <class Setter>
bool ReadNumber(const Json& dictionary, std::string_view key, Setter set) {
  // The setter runs only after both tests, so a refused entry leaves its field untouched.
  const auto it = dictionary.find(key);
  if (it == dictionary.end()) return true;
  const auto value = RaceMessage::ObjectToDouble(*it);
  if (!value) {
    Warn(key, "is not a number");
    return false;
  }
  // JSON text has no form for NaN or infinity, but a Json value built in memory can hold them.
  if (!std::isfinite(*value)) {
    Warn(key, "is not finite");
    return false;
  }
  set(*value);
  return true;
}

}  // namespace

Json RaceMessage::DictionaryForTransmission(const RaceData& message) {
  Json dictionary = Json::object();
  // Written as a plain integer because the reader accepts no other kind for this key.
  dictionary[K::MessageType] = static_cast<int32_t>(message.get_messageType());
  // These five are written even at zero, so a car standing at position 0 still sends its position.
  if (message.get_messageType() == RaceMessageType::Update) {
    dictionary[K::WheelSpinDuration] = message.get_wheelSpinDuration();
    dictionary[K::ExpectedTotalTime] = message.get_expectedTotalTime();
    dictionary[K::PotentialTotalTime] = message.get_potentialTotalTime();
    dictionary[K::Position] = message.get_position();
    dictionary[K::Velocity] = message.get_velocity();
  }
  if (message.get_carID() != 0) dictionary[K::CarID] = message.get_carID();
  // Negative zero compares equal to 0.0 and is left out too, while NaN compares unequal and is
  // written.
  const auto optional = [&](std::string_view key, double value) {
    if (value != 0.0) dictionary[key] = value;
  };
  optional(K::ReactionTime, message.get_reactionTime());
  optional(K::ElapsedTime, message.get_elapsedTime());
  optional(K::TrapSpeed, message.get_trapSpeed());
  optional(K::SixtyFeetTime, message.get_sixtyFeetTime());
  optional(K::Mph, message.get_mph());
  if (!message.get_userID().empty()) dictionary[K::UserID] = message.get_userID();
  return dictionary;
}

// Unsigned integers are converted from uint64_t so that values above the int64 range keep their
// size. Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. Booleans
// and numeric strings give none.
std::optional<double> RaceMessage::ObjectToDouble(const Json& value) {
  if (value.is_number_integer()) {
    return value.is_number_unsigned() ? static_cast<double>(value.get<uint64_t>())
                                      : static_cast<double>(value.get<int64_t>());
  }
  if (value.is_number_float()) return value.get<double>();
  return std::nullopt;
}

std::optional<RaceMessage::RaceData> RaceMessage::RaceMessageFromDictionary(
    const Json& dictionary) {
  if (!dictionary.is_object()) {
    JUVLog::Warning("RaceMessage: a race message that is not a dictionary is dropped");
    return std::nullopt;
  }
  RaceData message;
  const auto type = dictionary.find(K::MessageType);
  if (type == dictionary.end()) {
    Warn(K::MessageType, "is missing");
    return std::nullopt;
  }
  const auto typeValue = ToInt32(*type);
  if (!typeValue) {
    Warn(K::MessageType, "is not a 32-bit integer");
    return std::nullopt;
  }
  // Only the range has been tested, not whether the number names a known type. An unknown type
  // stays in the record and reads no update fields.
  message.set_messageType(static_cast<RaceMessageType>(*typeValue));
  if (const auto it = dictionary.find(K::CarID); it != dictionary.end()) {
    const auto carID = ToInt32(*it);
    if (!carID) {
      Warn(K::CarID, "is not a 32-bit integer");
      return std::nullopt;
    }
    message.set_carID(*carID);
  }
  if (const auto it = dictionary.find(K::UserID); it != dictionary.end()) {
    // The kind is tested first because get<std::string> throws on any other kind.
    if (!it->is_string()) {
      Warn(K::UserID, "is not a text");
      return std::nullopt;
    }
    message.set_userID(it->get<std::string>());
  }
  // The && chain stops at the first refused entry, so later keys are neither read nor warned
  // about.
  bool ok =
      ReadNumber(dictionary, K::ReactionTime, [&](double v) { message.set_reactionTime(v); }) &&
      ReadNumber(dictionary, K::ElapsedTime, [&](double v) { message.set_elapsedTime(v); }) &&
      ReadNumber(dictionary, K::TrapSpeed, [&](double v) { message.set_trapSpeed(v); }) &&
      ReadNumber(dictionary, K::SixtyFeetTime, [&](double v) { message.set_sixtyFeetTime(v); }) &&
      ReadNumber(dictionary, K::Mph, [&](double v) { message.set_mph(v); });
  if (ok && message.get_messageType() == RaceMessageType::Update) {
    ok = ReadNumber(dictionary, K::WheelSpinDuration,
                    [&](double v) { message.set_wheelSpinDuration(v); }) &&
         ReadNumber(dictionary, K::ExpectedTotalTime,
                    [&](double v) { message.set_expectedTotalTime(v); }) &&
         ReadNumber(dictionary, K::PotentialTotalTime,
                    [&](double v) { message.set_potentialTotalTime(v); }) &&
         ReadNumber(dictionary, K::Position, [&](double v) { message.set_position(v); }) &&
         ReadNumber(dictionary, K::Velocity, [&](double v) { message.set_velocity(v); });
  }
  // Fields set before the refusal are discarded with the local record; the caller never sees a
  // half-filled one.
  if (!ok) return std::nullopt;
  return message;
}

// The update fields are tested for every message type, even though the writer sends them only for
// Update.
bool RaceMessage::HasOnlyFiniteNumbers(const RaceData& message) {
  for (const double value :
       {message.get_reactionTime(), message.get_elapsedTime(), message.get_trapSpeed(),
        message.get_sixtyFeetTime(), message.get_mph(), message.get_wheelSpinDuration(),
        message.get_expectedTotalTime(), message.get_potentialTotalTime(), message.get_position(),
        message.get_velocity()}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

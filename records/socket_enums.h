// The two enumerations of the live-race socket messages. Values outside the members travel in
// memory (an int32 holds them) but are refused by the record codec on reading and writing.
#pragma once

#include <cstdint>

namespace SocketMessages {

// The kind of a live-race event (`SocketMessageRaceData.messageType`).
enum class RaceMessageType : std::int32_t {
  Staged = 0,
  CrossedStartingLine = 1,
  Fouled = 2,
  Update = 3,
  CrossedFinishLine = 4,
  StagingPing = 5,
};

// The presence of a user (`SocketMessageUserStatusUpdate.s`).
enum class SSUserPresence : std::int32_t {
  Offline = 0,
  Online = 1,
  Busy = 2,
  OnlineDelayed = 3,
  InChallenge = 4,
};

}  // namespace SocketMessages

namespace records {

// The largest member of an enumeration; members run from 0 to it.
template <class E>
struct EnumTraits;
template <>
struct EnumTraits<SocketMessages::RaceMessageType> {
  static constexpr std::int32_t kMax = 5;
  static constexpr const char* kName = "RaceMessageType";
};
template <>
struct EnumTraits<SocketMessages::SSUserPresence> {
  static constexpr std::int32_t kMax = 4;
  static constexpr const char* kName = "SSUserPresence";
};

}  // namespace records

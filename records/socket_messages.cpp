/*
 * Supplies the field tables through which the three socket messages are read and written. Each
 * Fields() ties a wire number and name to a write rule and a pointer to the member, so generic
 * code can walk a message without knowing its class. The tables are static constexpr, so the
 * returned spans stay valid after the call. Numbers and member types must agree with the lists in
 * the header, or the two ends disagree about the bytes.
 */
#include "records/socket_messages.h"

namespace SocketMessages {

using records::WriteRule;

// Even `a` and `id` use kWhenNotDefault, so an envelope whose packet number is 0 goes out without
// field 8.
std::span<const records::Field<SocketMessageHeader>> SocketMessageHeader::Fields() {
  static constexpr records::Field<SocketMessageHeader> kFields[] = {
      {1, "isRPC", WriteRule::kWhenNotDefault, &SocketMessageHeader::isRPC_},
      {2, "a", WriteRule::kWhenNotDefault, &SocketMessageHeader::a_},
      {3, "tid", WriteRule::kWhenNotDefault, &SocketMessageHeader::tid_},
      {4, "rid", WriteRule::kWhenNotDefault, &SocketMessageHeader::rid_},
      {5, "u", WriteRule::kWhenNotDefault, &SocketMessageHeader::u_},
      {6, "h", WriteRule::kWhenNotDefault, &SocketMessageHeader::h_},
      {7, "sk", WriteRule::kWhenNotDefault, &SocketMessageHeader::sk_},
      {8, "id", WriteRule::kWhenNotDefault, &SocketMessageHeader::id_},
      {9, "data", WriteRule::kWhenNotDefault, &SocketMessageHeader::data_},
  };
  return kFields;
}

// Staged is 0, so a staged event is sent without field 1. A time or speed of 0 is left out as
// well, and on the wire it looks the same as one never set.
std::span<const records::Field<SocketMessageRaceData>> SocketMessageRaceData::Fields() {
  static constexpr records::Field<SocketMessageRaceData> kFields[] = {
      {1, "messageType", WriteRule::kWhenNotDefault, &SocketMessageRaceData::messageType_},
      {2, "carID", WriteRule::kWhenNotDefault, &SocketMessageRaceData::carID_},
      {3, "reactionTime", WriteRule::kWhenNotDefault, &SocketMessageRaceData::reactionTime_},
      {4, "elapsedTime", WriteRule::kWhenNotDefault, &SocketMessageRaceData::elapsedTime_},
      {5, "trapSpeed", WriteRule::kWhenNotDefault, &SocketMessageRaceData::trapSpeed_},
      {6, "sixtyFeetTime", WriteRule::kWhenNotDefault, &SocketMessageRaceData::sixtyFeetTime_},
      {7, "mph", WriteRule::kWhenNotDefault, &SocketMessageRaceData::mph_},
      {8, "userID", WriteRule::kWhenNotDefault, &SocketMessageRaceData::userID_},
      {9, "wheelSpinDuration", WriteRule::kWhenNotDefault,
       &SocketMessageRaceData::wheelSpinDuration_},
      {10, "expectedTotalTime", WriteRule::kWhenNotDefault,
       &SocketMessageRaceData::expectedTotalTime_},
      {11, "potentialTotalTime", WriteRule::kWhenNotDefault,
       &SocketMessageRaceData::potentialTotalTime_},
      {12, "position", WriteRule::kWhenNotDefault, &SocketMessageRaceData::position_},
      {13, "velocity", WriteRule::kWhenNotDefault, &SocketMessageRaceData::velocity_},
  };
  return kFields;
}

// Offline is 0, so an update for a user going offline carries `u` alone.
std::span<const records::Field<SocketMessageUserStatusUpdate>>
SocketMessageUserStatusUpdate::Fields() {
  static constexpr records::Field<SocketMessageUserStatusUpdate> kFields[] = {
      {1, "u", WriteRule::kWhenNotDefault, &SocketMessageUserStatusUpdate::u_},
      {2, "s", WriteRule::kWhenNotDefault, &SocketMessageUserStatusUpdate::s_},
  };
  return kFields;
}

}  // namespace SocketMessages

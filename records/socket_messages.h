// The binary messages of the game's WebSockets: the envelope, live-race events and presence
// updates. Plain values, declared like the catalogue records: each type's wire fields once, in
// the list above its class, from which VELOCARE_RECORD (records/record.h) makes the members,
// accessors and field table. Not thread-safe; a record belongs to one thread at a time.
#pragma once

#include "records/record.h"

namespace SocketMessages {

// The envelope: one binary WebSocket message is one serialised header; `a` is the socket action,
// `sk` and `id` the session key and packet number, and `data` the serialised payload.
// clang-format off
#define VELOCARE_SOCKET_MESSAGE_HEADER_FIELDS(X) \
  X(1, isRPC, bool, kWhenNotDefault) \
  X(2, a, int32, kWhenNotDefault) \
  X(3, tid, string, kWhenNotDefault) \
  X(4, rid, string, kWhenNotDefault) \
  X(5, u, string, kWhenNotDefault) \
  X(6, h, string, kWhenNotDefault) \
  X(7, sk, string, kWhenNotDefault) \
  X(8, id, int32, kWhenNotDefault) \
  X(9, data, bytes, kWhenNotDefault)
// clang-format on
class SocketMessageHeader : public records::Record {
  VELOCARE_RECORD(SocketMessageHeader, 64, VELOCARE_SOCKET_MESSAGE_HEADER_FIELDS);
};

// One live-race event between the two players of a race, of the kind `messageType`.
// clang-format off
#define VELOCARE_SOCKET_MESSAGE_RACE_DATA_FIELDS(X) \
  X(1, messageType, RaceMessageType, kWhenNotDefault) \
  X(2, carID, int32, kWhenNotDefault) \
  X(3, reactionTime, double, kWhenNotDefault) \
  X(4, elapsedTime, double, kWhenNotDefault) \
  X(5, trapSpeed, double, kWhenNotDefault) \
  X(6, sixtyFeetTime, double, kWhenNotDefault) \
  X(7, mph, double, kWhenNotDefault) \
  X(8, userID, string, kWhenNotDefault) \
  X(9, wheelSpinDuration, double, kWhenNotDefault) \
  X(10, expectedTotalTime, double, kWhenNotDefault) \
  X(11, potentialTotalTime, double, kWhenNotDefault) \
  X(12, position, double, kWhenNotDefault) \
  X(13, velocity, double, kWhenNotDefault)
// clang-format on
class SocketMessageRaceData : public records::Record {
  VELOCARE_RECORD(SocketMessageRaceData, 65, VELOCARE_SOCKET_MESSAGE_RACE_DATA_FIELDS);
};

// One user's presence: the user `u` and the presence `s`.
// clang-format off
#define VELOCARE_SOCKET_MESSAGE_USER_STATUS_UPDATE_FIELDS(X) \
  X(1, u, string, kWhenNotDefault) \
  X(2, s, SSUserPresence, kWhenNotDefault)
// clang-format on
class SocketMessageUserStatusUpdate : public records::Record {
  VELOCARE_RECORD(SocketMessageUserStatusUpdate, 66,
                  VELOCARE_SOCKET_MESSAGE_USER_STATUS_UPDATE_FIELDS);
};

}  // namespace SocketMessages

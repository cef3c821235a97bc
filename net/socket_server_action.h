// SocketServerAction: the integer action code of every socket message. Any 32-bit value may
// arrive; the transport itself interprets the three named here (the catalogue names the rest).
#pragma once

#include <cstdint>

enum class SocketServerAction : int32_t {
  Ping = 0,
  RPCReply = 201,
  CommandAcknowledgement = 911,
};

// Tests register response handlers on the process-wide socket manager with lambdas that capture
// the test's own state; a fixture forgets them all when its test ends, so a later test in the
// same process never calls into a finished one.
#pragma once

#include "net/juv_network_socket_manager.h"
#include "net/socket_server_action.h"

namespace testsupport {

inline void ForgetSocketResponseHandlers() {
  auto& manager = JUVNetworkSocketManager::Instance();
  // Actions are small numbers; the largest known is the command acknowledgement (911).
  for (int32_t action = 0; action < 1024; ++action) {
    manager.UnregisterHandler(static_cast<SocketServerAction>(action));
  }
}

}  // namespace testsupport

// The end of a test that opened sockets: every connection is closed and its network-thread work
// has ended before the engine goes, and the response handlers the test registered on the
// process-wide socket manager are forgotten. Those handlers are lambdas that capture the test's
// own state, so a later test in the same process must never call into a finished one.
#pragma once

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_web_socket.h"
#include "net/socket_server_action.h"

namespace testsupport {

inline void ForgetSocketResponseHandlers() {
  auto& manager = JUVNetworkSocketManager::Instance();
  // Actions are small numbers; the largest known is the command acknowledgement (911).
  for (int32_t action = 0; action < 1024; ++action) {
    manager.UnregisterHandler(static_cast<SocketServerAction>(action));
  }
}

inline void CloseSocketsAndForgetHandlers(Engine& engine) {
  JUVNetworkSocketManager::Instance().CloseAllSocketsAndCancelRequests();
  engine.RunFrames(2);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (JUVWebSocket::LiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ForgetSocketResponseHandlers();
}

}  // namespace testsupport

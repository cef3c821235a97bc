// Socket frames as the server pushes them, decoded on the socket's reader and dispatched on the
// main thread through every registered response handler. The first byte picks the frame's kind:
// text (JSON, even) or binary (Protocol Buffers, odd); the rest is the frame.
#include <memory>
#include <string>

#include "api/socket/vc_socket_response_handlers.h"
#include "engine/engine.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Client {
  Engine engine;
  std::shared_ptr<JUVNetworkSocket> socket = JUVNetworkSocket::Create("FuzzSocket", false, nullptr);
  JUVNetworkSocketUnity* unity = nullptr;
  Client() {
    VCSocketResponseHandlers::RegisterAllSocketResponseHandlers();
    VCSocketResponseHandlersProto::RegisterAllSocketResponseHandlers();
    socket->Owner = &JUVNetworkSocketManager::Instance();
    unity = socket->UnityComponent();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  static Client& client = *new Client();
  const fuzz::Picked input = fuzz::Pick(data, size);
  const std::string frame(input.text());
  if (input.pick % 2 == 0) {
    client.socket->DecodeJSONMessage(frame);
  } else {
    client.socket->DecodeProtoMessage(frame);
  }
  client.unity->Update();
  client.engine.RunFrame();
  return 0;
}

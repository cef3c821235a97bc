/*
 * Calls made by socket name are forwarded to the socket stored under that name; an unknown name
 * gives a quiet no-op, false, null or an empty result. Opening a name closes the socket it had,
 * stores the new one and only then opens it. Incoming messages return through the two
 * ReceiveSocketCommand overloads, which look the action up in the text or the binary table and run
 * its handler inside a catch, so that a throw ends in HandlerFailed. The socket map, both tables
 * and the packet id counter are shared without a lock.
 */
#include "net/juv_network_socket_manager.h"

#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "foundation/error_platform.h"
#include "foundation/notification_center.h"
#include "foundation/security.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_services.h"

namespace C = JUVNetworkSocketConstants;

namespace {
// The last id handed out, shared by every socket; 0 means none yet.
int32_t g_packetIdCounter = 0;
}  // namespace

JUVNetworkSocketManager& JUVNetworkSocketManager::Instance() {
  static JUVNetworkSocketManager instance;
  return instance;
}

int32_t JUVNetworkSocketManager::GetNewPacketId() {
  // The limit is tested before adding because signed overflow is undefined in C++. A counter of 41
  // gives 42, and 2147483647 gives 1, so 0 is not handed out and can stand for "not sent yet", as
  // in JUVSocketRequest::PacketId.
  g_packetIdCounter = g_packetIdCounter == std::numeric_limits<int32_t>::max()
                          ? 1
                          : g_packetIdCounter + 1;
  return g_packetIdCounter;
}

void JUVNetworkSocketManager::ResetPacketIdsForTests() { g_packetIdCounter = 0; }

void JUVNetworkSocketManager::CreateAndOpenSocket(
    const std::string& name, const std::optional<std::string>& userId, bool monitorLatency,
    std::vector<std::string> urls, JUVNetworkSocketConnectHandler connectHandler,
    SocketServerAction openAction,
    std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> reconnectingDelegate) {
  auto socket = JUVNetworkSocket::Create(name, monitorLatency, std::move(reconnectingDelegate));
  socket->SocketURLs = std::move(urls);
  socket->UserID = userId;
  socket->ConnectHandler = std::move(connectHandler);
  // The old socket must go before the new one is stored: CloseSocketConnection looks the name up,
  // so after the assignment it would close the new socket instead.
  CloseSocketConnection(name);
  sockets_[name] = socket;
  // Map entry and owner are both set before the opening starts, so code that runs during it can
  // already find the socket by name and the socket has its receiver.
  socket->Owner = this;
  socket->OpenSocket(openAction);
}

std::shared_ptr<JUVNetworkSocket> JUVNetworkSocketManager::GetSocket(
    const std::string& name) const {
  const auto it = sockets_.find(name);
  return it == sockets_.end() ? nullptr : it->second;
}

size_t JUVNetworkSocketManager::AwaitingReplyCount() const {
  size_t count = 0;
  // Sums over the sockets: one with 2 waiting RPCs and one with 3 give 5. With no sockets the
  // result is 0.
  for (const auto& [name, socket] : sockets_) count += socket->RPCHandlerCount();
  return count;
}

void JUVNetworkSocketManager::CloseSocketConnection(const std::string& name) {
  // This shared pointer keeps the socket alive through CloseSocket, even if the map drops its own
  // reference meanwhile. The map is searched again afterwards because an iterator taken before the
  // close might no longer be valid.
  const auto socket = GetSocket(name);
  if (!socket) return;
  socket->CloseSocket();
  // The close may have replaced the entry (an RPC's failure opening the name again).
  if (const auto it = sockets_.find(name); it != sockets_.end() && it->second == socket) {
    sockets_.erase(it);
  }
}

void JUVNetworkSocketManager::CloseAllSocketsAndCancelRequests() {
  // The names are copied first because CloseSocketConnection erases from sockets_, which would
  // invalidate an iterator walking the map.
  std::vector<std::string> names;
  for (const auto& [name, socket] : sockets_) names.push_back(name);
  for (const auto& name : names) {
    // Cancelling comes before closing: CancelSocketRequests reaches the socket's own queue through
    // the map, and the close removes that entry.
    CancelSocketRequests(name);
    CloseSocketConnection(name);
  }
}

void JUVNetworkSocketManager::StopSocketLatencyMonitor(const std::string& name) {
  if (const auto socket = GetSocket(name)) socket->SetMonitorLatency(false);
}

bool JUVNetworkSocketManager::SocketIsValid(const std::string& name) const {
  const auto socket = GetSocket(name);
  // True needs both an entry and a socket that is not closed, so a closed socket still in the map
  // counts as invalid.
  return socket && !socket->IsClosed();
}

bool JUVNetworkSocketManager::SendToSocket(const std::string& name, const std::string& text,
                                           bool beforeReady, bool trackLatency, int32_t packetId,
                                           JUVNetworkSocketRetryBlock retry) {
  const auto socket = GetSocket(name);
  // False means either that no socket has this name or that the socket did not send now. In the
  // first case the retry block is dropped and nothing will replay the message, so a caller that
  // must tell the two apart checks SocketIsValid first, as JUVSocketRequest does.
  return socket && socket->Send(text, beforeReady, trackLatency, packetId, std::move(retry));
}

bool JUVNetworkSocketManager::SendToSocket(const std::string& name,
                                           const std::vector<uint8_t>& bytes, bool beforeReady,
                                           bool trackLatency, int32_t packetId,
                                           JUVNetworkSocketRetryBlock retry) {
  const auto socket = GetSocket(name);
  return socket && socket->Send(bytes, beforeReady, trackLatency, packetId, std::move(retry));
}

void JUVNetworkSocketManager::RegisterHandler(SocketServerAction action,
                                              JUVNetworkSocketResponseHandler handler) {
  // The wrapper drops the packet id so that both kinds of text handler fit one table. An action
  // therefore takes one text handler in total, whichever of the two methods registers it.
  RegisterPacketHandler(action, [handler = std::move(handler)](JUVNetworkSocket& socket,
                                                               const nlohmann::ordered_json& data,
                                                               int32_t) { handler(socket, data); });
}

void JUVNetworkSocketManager::RegisterPacketHandler(SocketServerAction action,
                                                    JUVNetworkSocketPacketResponseHandler handler) {
  // emplace leaves an existing entry untouched and reports false in second. To replace a handler,
  // call UnregisterHandler first.
  if (!socketRequestHandlers_.emplace(action, std::move(handler)).second) {
    JUVLog::Error("JUVNetworkSocketManager: a second handler for action " +
                  std::to_string(static_cast<int32_t>(action)) + " is ignored");
  }
}

void JUVNetworkSocketManager::RegisterHandlerProto(SocketServerAction action,
                                                   JUVNetworkSocketResponseHandlerProto handler) {
  // The binary table is separate, so the same action may have a text handler and a binary one side
  // by side.
  if (!socketRequestHandlersProto_.emplace(action, std::move(handler)).second) {
    JUVLog::Error("JUVNetworkSocketManager: a second binary handler for action " +
                  std::to_string(static_cast<int32_t>(action)) + " is ignored");
  }
}

void JUVNetworkSocketManager::UnregisterHandler(SocketServerAction action) {
  // Both tables are cleared for the action, so removing a text handler also removes its binary
  // counterpart. An action that has no handler is fine.
  socketRequestHandlers_.erase(action);
  socketRequestHandlersProto_.erase(action);
}

void JUVNetworkSocketManager::RegisterRPCHandler(int32_t packetId,
                                                 std::shared_ptr<IJUVNetworkSocketRPC> rpc,
                                                 const std::string& name) {
  // Waiting RPCs are kept by the socket, not by the manager. With no socket of this name the RPC
  // is not registered and the caller is not told.
  if (const auto socket = GetSocket(name)) socket->RegisterRPCHandler(packetId, std::move(rpc));
}

void JUVNetworkSocketManager::UnregisterRPCHandler(int32_t packetId, const std::string& name) {
  if (const auto socket = GetSocket(name)) socket->UnregisterRPCHandler(packetId);
}

void JUVNetworkSocketManager::ReconnectWithDelay(const std::optional<std::string>& url,
                                                 int delaySeconds, const std::string& name) {
  if (const auto socket = GetSocket(name)) socket->ReconnectWithDelay(url, delaySeconds);
}

bool JUVNetworkSocketManager::IsReconnectPending(const std::string& name) const {
  const auto socket = GetSocket(name);
  return socket && socket->IsWaitingToPerformDelayedReconnect();
}

std::optional<std::string> JUVNetworkSocketManager::GetSocketUserID(
    const std::string& name) const {
  const auto socket = GetSocket(name);
  // An empty result has two meanings: no such socket, or a socket opened without a user id.
  return socket ? socket->UserID : std::nullopt;
}

// Works in two passes: first the requests for this socket in the process manager's queues, then
// everything in the socket's own queue. The first pass also works when the socket no longer
// exists.
void JUVNetworkSocketManager::CancelSocketRequests(const std::string& name) {
  for (JUVNetworkRequestQueue* queue : JUVNetworkProcessManager::Instance().AllQueues()) {
    if (queue->OperationCount() == 0) continue;
    for (const auto& request : queue->PendingOperations()) {
      // The queues may also hold requests that are not bound to a socket. For those the cast gives
      // null and they are left alone, as are requests bound to another socket name.
      const auto* bound = dynamic_cast<const IJUVSocketBoundRequest*>(request.get());
      if (bound && bound->SocketName() == name) request->Cancel();
    }
  }
  if (const auto socket = GetSocket(name)) {
    // This queue belongs to the one socket, so it is cancelled whole without comparing names. A
    // socket may have no queue.
    if (auto* queue = socket->RequestQueue()) queue->CancelAllOperations();
  }
}

void JUVNetworkSocketManager::ReceiveSocketCommand(JUVNetworkSocket& socket,
                                                   SocketServerAction action,
                                                   const nlohmann::ordered_json& data,
                                                   int32_t packetId,
                                                   const std::string& frameText) {
  const auto it = socketRequestHandlers_.find(action);
  // An action without a handler is ignored silently; it is not treated as an error.
  if (it == socketRequestHandlers_.end()) return;
  try {
    // The handler's exceptions stop here and do not unwind into the socket code that delivered the
    // message.
    it->second(socket, data, packetId);
  } catch (const std::exception& error) {
    HandlerFailed(&error, frameText);
  } catch (...) {
    HandlerFailed(nullptr, frameText);
  }
}

void JUVNetworkSocketManager::ReceiveSocketCommand(
    JUVNetworkSocket& socket, SocketServerAction action, int32_t /*packetId*/,
    const SocketMessages::SocketMessageHeader& header) {
  const auto it = socketRequestHandlersProto_.find(action);
  if (it == socketRequestHandlersProto_.end()) return;
  try {
    it->second(socket, header);
  } catch (const std::exception& error) {
    const auto& data = header.get_data();
    // The payload is raw bytes, so it is attached as Base64 text; an unset payload is attached as
    // an empty string.
    HandlerFailed(&error, data ? Security::Base64Encode(*data) : std::string());
  } catch (...) {
    // No message is passed here, so HandlerFailed leaves the message entry out, whereas the text
    // overload attaches its frame in both cases.
    HandlerFailed(nullptr, std::nullopt);
  }
}

// Takes a null error for a throw that is not a std::exception. The custom data is added before the
// exception is logged, so that it is in place when the logging happens.
void JUVNetworkSocketManager::HandlerFailed(const std::exception* error,
                                            const std::optional<std::string>& message) {
  auto& platform = ErrorPlatform::SharedInstance();
  platform.AddCustomData(std::string(C::AreaKey), std::string(C::SocketAreaValue));
  if (message) platform.AddCustomData(std::string(C::MessageKey), *message);
  // The logger is given a std::exception, so this object takes the place of a thrown value of any
  // other type.
  const std::runtime_error unknown("an exception of unknown type");
  JUVLog::Exception(error ? *error : unknown, "JUVNetworkSocketManager: a socket handler failed");
  // One failed handler stops the network and asks for a restart; later messages are not simply
  // carried on with.
  JUVNetworkSocket::ShowRestartAlertAndStopNetwork();
}

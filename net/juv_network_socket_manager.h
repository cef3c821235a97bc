// JUVNetworkSocketManager: the process-wide owner of the named sockets and the single dispatcher
// of their decoded messages to the handlers registered by action code, one table for text frames
// and one for binary frames. Features name a socket (the main or the race socket) and never hold
// one. It also keeps the packet id counter every outgoing frame draws from. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/juv_network_socket.h"

using JUVNetworkSocketResponseHandler =
    std::function<void(JUVNetworkSocket& socket, const nlohmann::ordered_json& data)>;
// A handler that also takes the frame's packet id (a refusal answers with the packet id of the
// message it refuses).
using JUVNetworkSocketPacketResponseHandler = std::function<void(
    JUVNetworkSocket& socket, const nlohmann::ordered_json& data, int32_t packetId)>;
using JUVNetworkSocketResponseHandlerProto =
    std::function<void(JUVNetworkSocket& socket, const SocketMessages::SocketMessageHeader&)>;

// A queued request bound for one socket (the socket messages and RPCs); the manager cancels
// them by socket name.
class IJUVSocketBoundRequest {
 public:
  virtual ~IJUVSocketBoundRequest() = default;
  virtual const std::string& SocketName() const = 0;
};

class JUVNetworkSocketManager : public IJUVNetworkSocketCommandReceiver {
 public:
  static JUVNetworkSocketManager& Instance();

  // The counter plus one; the first id is 1. Wraps from the largest int32 back to 1.
  static int32_t GetNewPacketId();
  // The counter back to 0, as a new process finds it.
  static void ResetPacketIdsForTests();

  void CreateAndOpenSocket(
      const std::string& name, const std::optional<std::string>& userId, bool monitorLatency,
      std::vector<std::string> urls, JUVNetworkSocketConnectHandler connectHandler,
      SocketServerAction openAction,
      std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> reconnectingDelegate);
  void CloseSocketConnection(const std::string& name);
  void CloseAllSocketsAndCancelRequests();
  void StopSocketLatencyMonitor(const std::string& name);
  bool SocketIsValid(const std::string& name) const;
  bool SendToSocket(const std::string& name, const std::string& text, bool beforeReady,
                    bool trackLatency, int32_t packetId, JUVNetworkSocketRetryBlock retry);
  bool SendToSocket(const std::string& name, const std::vector<uint8_t>& bytes, bool beforeReady,
                    bool trackLatency, int32_t packetId, JUVNetworkSocketRetryBlock retry);
  // A second handler for the same action logs an error and keeps the first.
  void RegisterHandler(SocketServerAction action, JUVNetworkSocketResponseHandler handler);
  void RegisterPacketHandler(SocketServerAction action, JUVNetworkSocketPacketResponseHandler handler);
  void RegisterHandlerProto(SocketServerAction action,
                            JUVNetworkSocketResponseHandlerProto handler);
  void UnregisterHandler(SocketServerAction action);
  void RegisterRPCHandler(int32_t packetId, std::shared_ptr<IJUVNetworkSocketRPC> rpc,
                          const std::string& name);
  void UnregisterRPCHandler(int32_t packetId, const std::string& name);
  void ReconnectWithDelay(const std::optional<std::string>& url, int delaySeconds,
                          const std::string& name);
  bool IsReconnectPending(const std::string& name) const;
  std::optional<std::string> GetSocketUserID(const std::string& name) const;
  void CancelSocketRequests(const std::string& name);

  // The named socket, or null.
  std::shared_ptr<JUVNetworkSocket> GetSocket(const std::string& name) const;
  size_t SocketCount() const { return sockets_.size(); }
  // The RPCs sent on any socket and still waiting for their reply.
  size_t AwaitingReplyCount() const;

  // --- IJUVNetworkSocketCommandReceiver ---------------------------------------------------------
  void ReceiveSocketCommand(JUVNetworkSocket& socket, SocketServerAction action,
                            const nlohmann::ordered_json& data, int32_t packetId,
                            const std::string& frameText) override;
  void ReceiveSocketCommand(JUVNetworkSocket& socket, SocketServerAction action, int32_t packetId,
                            const SocketMessages::SocketMessageHeader& header) override;

 private:
  JUVNetworkSocketManager() = default;
  void HandlerFailed(const std::exception* error, const std::optional<std::string>& message);

  std::map<std::string, std::shared_ptr<JUVNetworkSocket>, std::less<>> sockets_;
  std::map<SocketServerAction, JUVNetworkSocketPacketResponseHandler> socketRequestHandlers_;
  std::map<SocketServerAction, JUVNetworkSocketResponseHandlerProto> socketRequestHandlersProto_;
};

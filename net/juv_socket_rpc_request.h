// JUVSocketRPCRequest: a text frame that asks the server for a reply and waits until the socket
// matches the reply to one of its packet ids. Each send (the first, each resend on time-out, a
// replay after the socket parked it) draws a new packet id and registers it; the first reply to
// any of them completes the request and removes them all. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "net/juv_abstract_network_request.h"
#include "net/juv_network_socket_manager.h"

using JUVSocketRPCRequestSuccessBlock = std::function<void(const nlohmann::ordered_json& data)>;
using JUVSocketRPCRequestFailedBlock = std::function<void(const Error&)>;

class JUVSocketRPCRequest : public JUVAbstractNetworkRequest,
                            public IJUVNetworkSocketRPC,
                            public IJUVSocketBoundRequest {
 public:
  static std::shared_ptr<JUVSocketRPCRequest> QueueRequest(
      const std::string& socketName, SocketServerAction action, SocketServerAction replyAction,
      nlohmann::ordered_json payload, std::optional<std::string> signature,
      JUVSocketRPCRequestSuccessBlock success, JUVSocketRPCRequestFailedBlock failure,
      bool retryOrRestartOnFail, std::optional<std::string> queueName);

  const std::string& SocketName() const override { return SocketNameValue; }

  // --- IJUVNetworkSocketRPC ---------------------------------------------------------------------
  SocketServerAction SocketServerRPCAction() const override { return rpcAction_; }
  void SetSocketServerRPCAction(SocketServerAction action) override { rpcAction_ = action; }
  void RequestRPCDidCompleteWithSuccess(const nlohmann::ordered_json& data) override;
  void RequestRPCDidCompleteWithFailure(
      int32_t code, const std::optional<nlohmann::ordered_json>& details) override;

  void RequestErrorShouldRetry() override;
  void RequestErrorShouldProcessFail(const Error& error) override;
  void ProcessError(const Error& error);

  const std::vector<int32_t>& PacketIds() const { return packetIds_; }

  std::string SocketNameValue;
  SocketServerAction Action = SocketServerAction::Ping;
  std::optional<std::string> Signature;
  JUVSocketRPCRequestSuccessBlock Success;
  JUVSocketRPCRequestFailedBlock Failure;
  std::function<void(const nlohmann::ordered_json&)> FailureDetails;
  bool BeforeReady = false;
  bool Sent = true;

 protected:
  void OperationDidStart() override;
  void OperationRetry() override;
  void OperationRetryAttemptsExceeded() override;
  void CancelConnection() override { RemovePacketIds(); }
  void ScheduleRetryAttempt() override;

 private:
  void PackageAndSendRequest();
  void RemovePacketIds();

  SocketServerAction rpcAction_ = SocketServerAction::Ping;
  std::vector<int32_t> packetIds_;
};

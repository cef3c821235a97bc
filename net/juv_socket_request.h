// The socket's outgoing traffic as queued requests, ordered, cancellable and resent like HTTP
// requests. JUVSocketRequest sends one fire-and-forget message, a text frame (a payload object)
// or a binary frame (a record in a SocketMessageHeader), and is done once the frame is handed to
// the socket; a send the socket parks waits, without a timer, until the socket replays it.
// Failures go through the request's error handler. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/error.h"
#include "net/juv_abstract_network_request.h"
#include "net/juv_network_socket_manager.h"
#include "records/record_codec.h"
#include "records/socket_messages.h"

using JUVSocketRequestSuccessBlock = std::function<void()>;
using JUVSocketRequestFailedBlock = std::function<void(const Error&)>;

namespace JUVSocketFrames {
// The text frame of a message or (rpcUserId set) an RPC, in the documented key order.
nlohmann::ordered_json TextFrame(SocketServerAction action, const nlohmann::ordered_json& payload,
                                 const std::optional<std::string>& signature,
                                 const std::optional<std::string>& rpcUserId, int32_t packetId);
// The block a parked send runs: send again, then restart the resend timer when resends are on.
JUVNetworkSocketRetryBlock RetryBlock(const std::shared_ptr<JUVAbstractNetworkRequest>& request,
                                      std::function<void(JUVAbstractNetworkRequest&)> resend);
}  // namespace JUVSocketFrames

class JUVSocketRequest : public JUVAbstractNetworkRequest, public IJUVSocketBoundRequest {
 public:
  static void QueueRequest(const std::string& socketName, SocketServerAction action,
                           nlohmann::ordered_json payload, std::optional<std::string> signature,
                           JUVSocketRequestSuccessBlock success, JUVSocketRequestFailedBlock failure,
                           bool retryOrRestartOnFail, std::optional<std::string> queueName);
  template <class R>
  static void QueueRequest(const std::string& socketName, SocketServerAction action,
                           std::optional<SocketMessages::SocketMessageHeader> header,
                           const R& message, std::optional<std::string> signature,
                           JUVSocketRequestSuccessBlock success, JUVSocketRequestFailedBlock failure,
                           bool retryOrRestartOnFail, std::optional<std::string> queueName) {
    auto request = std::make_shared<JUVSocketRequest>();
    std::string bytes;
    const records::CodecStatus status = records::WriteRecord(message, bytes);
    if (!status.ok()) JUVLog::Error("JUVSocketRequest: the message did not encode: " + status.message());
    request->PrepareBinary(socketName, action, std::move(header), std::move(bytes),
                           std::move(signature), std::move(success), std::move(failure),
                           retryOrRestartOnFail);
    request->SetQueueName(std::move(queueName));
    Enqueue(request);
  }

  void PrepareRequest(const std::string& socketName, SocketServerAction action,
                      nlohmann::ordered_json payload, std::optional<std::string> signature,
                      JUVSocketRequestSuccessBlock success, JUVSocketRequestFailedBlock failure,
                      bool retryOrRestartOnFail);
  // The payload record already serialised.
  void PrepareBinary(const std::string& socketName, SocketServerAction action,
                     std::optional<SocketMessages::SocketMessageHeader> header, std::string data,
                     std::optional<std::string> signature, JUVSocketRequestSuccessBlock success,
                     JUVSocketRequestFailedBlock failure, bool retryOrRestartOnFail);

  const std::string& SocketName() const override { return socketName_; }
  SocketServerAction Action() const { return action_; }
  bool IsBinary() const { return isBinary_; }
  // The packet id of the latest send (0 before the first); set before the success runs.
  int32_t PacketId() const { return packetId_; }
  const SocketMessages::SocketMessageHeader& Header() const { return header_; }

  void RequestErrorShouldRetry() override;
  void RequestErrorShouldProcessFail(const Error& error) override;
  void ProcessError(const Error& error);

  bool BeforeReady = false;
  bool TrackLatency = true;
  bool Sent = true;

 protected:
  void OperationDidStart() override;
  void OperationRetry() override;
  void OperationRetryAttemptsExceeded() override;
  void CancelConnection() override {}
  void ScheduleRetryAttempt() override;

 private:
  static void Enqueue(const std::shared_ptr<JUVSocketRequest>& request);
  void PackageAndSendRequest();
  void ProcessException(const std::exception& error, const std::string& context);

  std::string socketName_;
  SocketServerAction action_ = SocketServerAction::Ping;
  std::optional<std::string> signature_;
  JUVSocketRequestSuccessBlock success_;
  JUVSocketRequestFailedBlock failure_;
  bool isBinary_ = false;
  int32_t packetId_ = 0;
  SocketMessages::SocketMessageHeader header_;
};

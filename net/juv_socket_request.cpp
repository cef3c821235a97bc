/*
 * Builds socket messages and carries each from queue to socket. A start, a replay or a retry after
 * an error leads to PackageAndSendRequest, which builds a new frame with a new packet id and hands
 * it to the socket manager. An accepted frame runs the success callback and finishes the request;
 * one not sent leaves it open for the retry block. Errors go to the error handler, which can come
 * back through the two RequestError methods. Cancellation is checked at each step, and a cancelled
 * request finishes without calling its callbacks.
 */
#include "net/juv_socket_request.h"

#include "foundation/error_platform.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_socket_request_error_handler.h"

namespace C = JUVNetworkSocketConstants;
using Json = nlohmann::ordered_json;

namespace JUVSocketFrames {

// The JSON type keeps insertion order, so the order of these assignments is the key order on the
// wire. Optional keys are left out, not sent empty: with payload {}, no signature, no session key
// and id 7, the frame holds just action, data and packet id.
Json TextFrame(SocketServerAction action, const Json& payload,
               const std::optional<std::string>& signature,
               const std::optional<std::string>& rpcUserId, int32_t packetId) {
  Json frame = Json::object();
  frame[C::ActionKey] = static_cast<int32_t>(action);
  // Presence alone marks an RPC, so an empty user id still sets the flag, while an empty signature
  // or session key is omitted.
  if (rpcUserId) {
    frame[C::RPCFlagKey] = 1;
    frame[C::UserIdKey] = *rpcUserId;
  }
  if (!payload.is_null()) frame[C::DataKey] = payload;
  if (signature && !signature->empty()) frame[C::SignatureKey] = *signature;
  if (const auto& key = JUVNetworkProcessManager::Instance().SessionKey; key && !key->empty()) {
    frame[C::SessionKeyKey] = *key;
  }
  frame[C::PacketIdKey] = packetId;
  return frame;
}

JUVNetworkSocketRetryBlock RetryBlock(const std::shared_ptr<JUVAbstractNetworkRequest>& request,
                                      std::function<void(JUVAbstractNetworkRequest&)> resend) {
  // The socket may hold this block for long. A weak pointer keeps it from prolonging the request's
  // life, and once the request is gone the block does nothing.
  std::weak_ptr<JUVAbstractNetworkRequest> weak = request;
  return [weak, resend = std::move(resend)] {
    if (const auto live = weak.lock()) resend(*live);
  };
}

}  // namespace JUVSocketFrames

void JUVSocketRequest::QueueRequest(const std::string& socketName, SocketServerAction action,
                                    Json payload, std::optional<std::string> signature,
                                    JUVSocketRequestSuccessBlock success,
                                    JUVSocketRequestFailedBlock failure,
                                    bool retryOrRestartOnFail,
                                    std::optional<std::string> queueName) {
  // The request must be owned by a shared_ptr, because sending calls shared_from_this. It is fully
  // prepared before it is queued.
  auto request = std::make_shared<JUVSocketRequest>();
  request->PrepareRequest(socketName, action, std::move(payload), std::move(signature),
                          std::move(success), std::move(failure), retryOrRestartOnFail);
  request->SetQueueName(std::move(queueName));
  Enqueue(request);
}

void JUVSocketRequest::Enqueue(const std::shared_ptr<JUVSocketRequest>& request) {
  JUVNetworkProcessManager::Instance().QueueRequest(request);
}

void JUVSocketRequest::PrepareRequest(const std::string& socketName, SocketServerAction action,
                                      Json payload, std::optional<std::string> signature,
                                      JUVSocketRequestSuccessBlock success,
                                      JUVSocketRequestFailedBlock failure,
                                      bool retryOrRestartOnFail) {
  isBinary_ = false;
  socketName_ = socketName;
  action_ = action;
  SetPayload(std::move(payload));
  signature_ = std::move(signature);
  success_ = std::move(success);
  failure_ = std::move(failure);
  SetRetryOrRestartOnFail(retryOrRestartOnFail);
  // The handler gets a plain pointer to the request that owns it.
  ErrorHandler = std::make_unique<JUVSocketRequestErrorHandler>(this);
}

void JUVSocketRequest::PrepareBinary(const std::string& socketName, SocketServerAction action,
                                     std::optional<SocketMessages::SocketMessageHeader> header,
                                     std::string data, std::optional<std::string> signature,
                                     JUVSocketRequestSuccessBlock success,
                                     JUVSocketRequestFailedBlock failure,
                                     bool retryOrRestartOnFail) {
  isBinary_ = true;
  socketName_ = socketName;
  action_ = action;
  // Fields the caller set in the header are kept, except data, replaced here, and a, h, sk and id,
  // which every send overwrites.
  header_ = header ? std::move(*header) : SocketMessages::SocketMessageHeader();
  header_.set_data(records::Bytes(data.begin(), data.end()));
  signature_ = std::move(signature);
  success_ = std::move(success);
  failure_ = std::move(failure);
  SetRetryOrRestartOnFail(retryOrRestartOnFail);
  ErrorHandler = std::make_unique<JUVSocketRequestErrorHandler>(this);
}

void JUVSocketRequest::OperationDidStart() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  PackageAndSendRequest();
}

void JUVSocketRequest::OperationRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  // A replay or timer that comes after the frame was accepted does nothing, so the message is not
  // sent twice.
  if (!ResponseReceived()) PackageAndSendRequest();
}

void JUVSocketRequest::OperationRetryAttemptsExceeded() {
  ProcessError(Error(std::string(C::SocketErrorDomain), C::SendsTimedOutCode));
}

void JUVSocketRequest::ScheduleRetryAttempt() {
  // Sent is false while the socket holds the message back. No timer is started then, since the
  // retry block will do the resending.
  if (IsExecuting() && !ResponseReceived() && Sent) JUVAbstractNetworkRequest::ScheduleRetryAttempt();
}

void JUVSocketRequest::RequestErrorShouldRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  // The flag is cleared before sending because OperationRetry skips a request marked as answered;
  // a resend that is held back would otherwise never be replayed.
  SetResponseReceived(false);
  PackageAndSendRequest();
}

void JUVSocketRequest::RequestErrorShouldProcessFail(const Error& error) {
  if (!IsCancelled() && failure_) failure_(error);
  Finish();
}

void JUVSocketRequest::ProcessError(const Error& error) {
  if (!IsCancelled() && ErrorHandler) {
    // Finish is not called on this path; the handler now decides between another send and a final
    // failure.
    ErrorHandler->HandleError(error, *this);
    return;
  }
  if (!IsCancelled() && failure_) failure_(error);
  Finish();
}

void JUVSocketRequest::PackageAndSendRequest() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  // Id and session key are fetched anew for each attempt, so a resent message carries a different
  // packet id and the current key.
  const int32_t packetId = JUVNetworkSocketManager::GetNewPacketId();
  std::string text;
  std::vector<uint8_t> bytes;
  if (isBinary_) {
    header_.set_a(static_cast<int32_t>(action_));
    header_.set_h(signature_.value_or(""));
    header_.set_sk(JUVNetworkProcessManager::Instance().SessionKey.value_or(""));
    header_.set_id(packetId);
    std::string out;
    const records::CodecStatus status = records::WriteRecord(header_, out);
    if (!status.ok()) JUVLog::Error("JUVSocketRequest: the header did not encode: " + status.message());
    bytes.assign(out.begin(), out.end());
  } else {
    text = JUVSocketFrames::TextFrame(action_, Payload(), signature_, std::nullopt, packetId).dump();
  }
  auto& manager = JUVNetworkSocketManager::Instance();
  // SendToSocket returns false both for a missing socket and for a message held back. Checking
  // first turns the missing socket into an error; otherwise the request would wait for a replay
  // that cannot come.
  if (!manager.SocketIsValid(socketName_)) {
    ProcessError(Error(std::string(C::SocketErrorDomain), C::NoSocketCode));
    return;
  }
  // Holds the request until this method returns, even if a callback or Finish drops the last other
  // reference.
  const auto keep = shared_from_this();
  auto retry = JUVSocketFrames::RetryBlock(keep, [](JUVAbstractNetworkRequest& request) {
    auto& self = static_cast<JUVSocketRequest&>(request);
    self.OperationRetry();
    // If the replay went out, the response is already marked as received and ScheduleRetryAttempt
    // starts no timer.
    if (self.ResendsOnTimeOut()) self.ScheduleRetryAttempt();
  });
  Sent = isBinary_ ? manager.SendToSocket(socketName_, bytes, BeforeReady, TrackLatency, packetId,
                                          std::move(retry))
                   : manager.SendToSocket(socketName_, text, BeforeReady, TrackLatency, packetId,
                                          std::move(retry));
  // The request stays unfinished here until the retry block sends it or it is cancelled.
  if (!Sent) return;
  packetId_ = packetId;
  if (success_) {
    if (isBinary_) {
      success_();
    } else {
      try {
        success_();
      } catch (const std::exception& error) {
        // A throw from the callback does not run the failure callback: the frame has gone out, so
        // the request still finishes as sent.
        ProcessException(error, "JUVSocketRequest success callback");
      }
    }
  }
  SetResponseReceived(true);
  Finish();
}

// Attaches the context, socket name and action number before logging, then stops the network with
// a restart alert.
void JUVSocketRequest::ProcessException(const std::exception& error, const std::string& context) {
  auto& platform = ErrorPlatform::SharedInstance();
  platform.AddCustomData(std::string(C::AreaKey), std::string(C::SocketRequestAreaValue));
  platform.AddCustomData(std::string(C::ContextKey), context);
  platform.AddCustomData(std::string(C::SocketNameKey), socketName_);
  platform.AddCustomData(std::string(C::ActionNameKey),
                         std::to_string(static_cast<int32_t>(action_)));
  JUVLog::Exception(error, "JUVSocketRequest: a socket message failed");
  JUVNetworkSocket::ShowRestartAlertAndStopNetwork();
}

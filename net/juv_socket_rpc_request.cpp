/*
 * Sends a request frame and follows it to its end by reply, failure or cancellation.
 * PackageAndSendRequest makes each send under a fresh packet id; the start, the resends and the
 * player's retry all come through it. Failures meet in ProcessError, which leaves the decision to
 * the error handler, and that calls back RequestErrorShouldRetry or RequestErrorShouldProcessFail.
 * The response-received flag stops further resends, and a cancelled request finishes without
 * calling the caller's blocks.
 */
#include "net/juv_socket_rpc_request.h"

#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_services.h"
#include "net/juv_socket_request.h"
#include "net/juv_socket_request_error_handler.h"

namespace C = JUVNetworkSocketConstants;
using Json = nlohmann::ordered_json;

std::shared_ptr<JUVSocketRPCRequest> JUVSocketRPCRequest::QueueRequest(
    const std::string& socketName, SocketServerAction action, SocketServerAction replyAction,
    Json payload, std::optional<std::string> signature, JUVSocketRPCRequestSuccessBlock success,
    JUVSocketRPCRequestFailedBlock failure, bool retryOrRestartOnFail,
    std::optional<std::string> queueName) {
  auto request = std::make_shared<JUVSocketRPCRequest>();
  request->SocketNameValue = socketName;
  request->Action = action;
  request->SetSocketServerRPCAction(replyAction);
  request->SetPayload(std::move(payload));
  request->Signature = std::move(signature);
  request->Success = std::move(success);
  request->Failure = std::move(failure);
  request->SetRetryOrRestartOnFail(retryOrRestartOnFail);
  request->SetQueueName(std::move(queueName));
  // The handler holds a bare pointer back to the request; the request owns the handler, so no
  // ownership cycle arises.
  request->ErrorHandler = std::make_unique<JUVSocketRequestErrorHandler>(request.get());
  JUVNetworkProcessManager::Instance().QueueRequest(request);
  return request;
}

void JUVSocketRPCRequest::OperationDidStart() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  PackageAndSendRequest();
}

void JUVSocketRPCRequest::OperationRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (!ResponseReceived()) PackageAndSendRequest();
}

void JUVSocketRPCRequest::OperationRetryAttemptsExceeded() {
  ProcessError(Error(std::string(C::SocketRPCErrorDomain), C::SendsTimedOutCode));
}

void JUVSocketRPCRequest::ScheduleRetryAttempt() {
  // Sent holds the result of the latest SendToSocket. After false no time-out is armed here; the
  // retry block given to the socket can arm it after a replay.
  if (IsExecuting() && !ResponseReceived() && Sent) JUVAbstractNetworkRequest::ScheduleRetryAttempt();
}

void JUVSocketRPCRequest::RemovePacketIds() {
  auto& manager = JUVNetworkSocketManager::Instance();
  // The list is emptied before the loop, so a nested call finds nothing left. After a send and two
  // resends it holds three ids, and one reply removes all three.
  for (const int32_t id : std::exchange(packetIds_, {})) {
    manager.UnregisterRPCHandler(id, SocketNameValue);
  }
}

void JUVSocketRPCRequest::RequestErrorShouldRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  // A cancellation by the socket may have set the flag; left set, it would make OperationRetry and
  // ScheduleRetryAttempt do nothing for the new send.
  SetResponseReceived(false);
  PackageAndSendRequest();
}

void JUVSocketRPCRequest::RequestErrorShouldProcessFail(const Error& error) {
  SetResponseReceived(true);
  RemovePacketIds();
  if (!IsCancelled() && Failure) Failure(error);
  Finish();
}

void JUVSocketRPCRequest::ProcessError(const Error& error) {
  if (!IsCancelled() && ErrorHandler) {
    ErrorHandler->HandleError(error, *this);
    return;
  }
  SetResponseReceived(true);
  if (!IsCancelled() && Failure) Failure(error);
  Finish();
}

void JUVSocketRPCRequest::RequestRPCDidCompleteWithSuccess(const Json& data) {
  // RemovePacketIds and Finish may let go of the last other references to this request; keep holds
  // it until the method returns.
  const auto keep = shared_from_this();
  RemovePacketIds();
  if (!IsCancelled() && Success) Success(data);
  SetResponseReceived(true);
  Finish();
}

void JUVSocketRPCRequest::RequestRPCDidCompleteWithFailure(int32_t code,
                                                           const std::optional<Json>& details) {
  const auto keep = shared_from_this();
  RemovePacketIds();
  // Cancelled by its socket (closed, or its connection lost): no reply can come, so no resend
  // goes out on a timer or from the socket's parked sends; only a retry the player asks for does.
  if (code == C::RPCCancelledByCloseCode) SetResponseReceived(true);
  if (FailureDetails && details && !IsCancelled()) FailureDetails(*details);
  ProcessError(Error(std::string(C::SocketRPCErrorDomain), code));
}

void JUVSocketRPCRequest::PackageAndSendRequest() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  const int32_t packetId = JUVNetworkSocketManager::GetNewPacketId();
  packetIds_.push_back(packetId);
  const std::string text =
      JUVSocketFrames::TextFrame(Action, Payload(), Signature,
                                 JUVNetworkSocketServices::Get().SignedInUserID(), packetId)
          .dump();
  auto& manager = JUVNetworkSocketManager::Instance();
  if (!manager.SocketIsValid(SocketNameValue)) {
    // Nothing is registered under this id yet, so it only leaves the list; ids of earlier sends
    // stay.
    packetIds_.pop_back();
    ProcessError(Error(std::string(C::SocketRPCErrorDomain), C::NoSocketCode));
    return;
  }
  const auto keep = shared_from_this();
  // Registered before the send, so the manager knows the id by the time a reply can come.
  manager.RegisterRPCHandler(packetId, std::static_pointer_cast<JUVSocketRPCRequest>(keep),
                             SocketNameValue);
  // OperationRetry comes first because its send renews Sent, which ScheduleRetryAttempt then
  // reads. If a reply has come meanwhile, neither does anything.
  auto retry = JUVSocketFrames::RetryBlock(keep, [](JUVAbstractNetworkRequest& request) {
    auto& self = static_cast<JUVSocketRPCRequest&>(request);
    self.OperationRetry();
    if (self.ResendsOnTimeOut()) self.ScheduleRetryAttempt();
  });
  Sent = manager.SendToSocket(SocketNameValue, text, BeforeReady, false, packetId, std::move(retry));
}

#include "api/socket/vc_socket_request_support.h"

#include "foundation/juv_log.h"
#include "model/player_services.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_socket_request_error_handler.h"
#include "net/vc_network_domain_request_helper.h"

namespace VCSocketRequestSupport {

std::shared_ptr<JUVSocketRequest> CreateSocketRequest() {
  auto request = std::make_shared<JUVSocketRequest>();
  VCNetworkDomainRequestHelper::ApplySocketSettings(*request);
  return request;
}

std::shared_ptr<JUVSocketRPCRequest> CreateSocketRPCRequest() {
  auto request = std::make_shared<JUVSocketRPCRequest>();
  VCNetworkDomainRequestHelper::ApplySocketSettings(*request);
  return request;
}

std::shared_ptr<User> SignedInPlayer(std::string_view operation) {
  auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!user) JUVLog::Error(std::string(operation) + ": no player is signed in; nothing sent");
  return user;
}

Json Payload(Json dictionary) {
  return Json::array({std::move(dictionary)});
}

std::string MainSocket() {
  return std::string(JUVNetworkSocketConstants::MainSocketName);
}
std::string RaceSocket() {
  return std::string(JUVNetworkSocketConstants::RaceSocketName);
}
std::string ParallelQueue() {
  return std::string(JUVNetworkConstants::ParallelRequestQueueName);
}
std::string DefaultQueue() {
  return std::string(JUVNetworkConstants::DefaultRequestQueueName);
}

void QueueMessage(const std::shared_ptr<JUVSocketRequest>& request, const std::string& socketName,
                  SocketServerAction action, Json payload, JUVSocketRequestSuccessBlock success,
                  JUVSocketRequestFailedBlock failure, bool retryOrRestartOnFail,
                  const std::string& queueName) {
  request->PrepareRequest(socketName, action, std::move(payload), std::nullopt, std::move(success),
                          std::move(failure), retryOrRestartOnFail);
  request->SetQueueName(queueName);
  JUVNetworkProcessManager::Instance().QueueRequest(request);
}

void QueueMainMessage(SocketServerAction action, Json dictionary,
                      JUVSocketRequestSuccessBlock success, JUVSocketRequestFailedBlock failure) {
  QueueMessage(CreateSocketRequest(), MainSocket(), action, Payload(std::move(dictionary)),
               std::move(success), std::move(failure), false, ParallelQueue());
}

void QueueRPC(const std::shared_ptr<JUVSocketRPCRequest>& request, const std::string& socketName,
              SocketServerAction action, SocketServerAction replyAction, Json payload,
              JUVSocketRPCRequestSuccessBlock success, JUVSocketRPCRequestFailedBlock failure,
              bool retryOrRestartOnFail, const std::string& queueName) {
  request->SocketNameValue = socketName;
  request->Action = action;
  request->SetSocketServerRPCAction(replyAction);
  request->SetPayload(std::move(payload));
  request->Signature = std::nullopt;
  request->Success = std::move(success);
  request->Failure = std::move(failure);
  request->SetRetryOrRestartOnFail(retryOrRestartOnFail);
  request->SetQueueName(queueName);
  request->ErrorHandler = std::make_unique<JUVSocketRequestErrorHandler>(request.get());
  JUVNetworkProcessManager::Instance().QueueRequest(request);
}

void Refuse(std::string_view operation, std::string_view what,
            const std::function<void(const Error&)>& failure) {
  JUVLog::Error(std::string(operation) + ": " + std::string(what) + "; nothing sent");
  if (failure) failure(Error());
}

}  // namespace VCSocketRequestSupport

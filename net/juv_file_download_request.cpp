#include "net/juv_file_download_request.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "net/http_status_text.h"
#include "net/juv_file_download_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_services.h"
#include "staticdata/catalogue_interruption.h"

// --- JUVFileDownloadRequestUnity -----------------------------------------------------------------

void JUVFileDownloadRequestUnity::StartDownload(const std::string& url) {
  transfer_ = WebRequest::Get(url);
  StartCoroutine(WaitForTransfer(), "JUVFileDownloadRequestUnity");
}

Coroutine JUVFileDownloadRequestUnity::WaitForTransfer() {
  co_await WaitForRequest(transfer_);
  // The delegate is let go before it is told, so a transfer never outlives its object's use.
  if (auto delegate = std::exchange(Delegate, nullptr)) delegate->ConnectionDidFinishLoading(*this);
}

void JUVFileDownloadRequestUnity::DestroyObject() {
  ReleaseTransfer();
  if (!destroying()) GameObject::Destroy(gameObject());
}

// --- JUVFileDownloadRequest ----------------------------------------------------------------------

namespace {

// Plain http only to a loopback address; https everywhere else (the engine checks certificates).
std::optional<std::string> RefusedAddressReason(const std::string& url) {
  const std::optional<WebUrl> address = WebUrl::Parse(url);
  if (!address) return "the address is not an http or https address";
  if (!address->IsSecureOrLoopback()) {
    return "plain http is allowed only to a loopback address; use https";
  }
  return std::nullopt;
}

template <class Block, class... Args>
void CallGuarded(const Block& block, const char* which, Args&&... args) {
  if (!block) return;
  try {
    block(std::forward<Args>(args)...);
  } catch (const std::exception& error) {
    JUVLog::Exception(error, std::string("JUVFileDownloadRequest.") + which);
  } catch (...) {
    JUVLog::Error(std::string("JUVFileDownloadRequest: the ") + which +
                  " callback threw something that is not an exception");
  }
}

}  // namespace

std::shared_ptr<JUVFileDownloadRequest> JUVFileDownloadRequest::Self() {
  return std::static_pointer_cast<JUVFileDownloadRequest>(weak_from_this().lock());
}

void JUVFileDownloadRequest::QueueRequest(std::string url, JUVFileDownloadSuccessBlock success,
                                          JUVFileDownloadRequestFailedBlock failed,
                                          bool retryOrRestartOnFail,
                                          std::optional<std::string> queueName) {
  RequestURL = std::move(url);
  SuccessBlock = std::move(success);
  FailedBlock = std::move(failed);
  SetRetryOrRestartOnFail(retryOrRestartOnFail);
  SetQueueName(std::move(queueName));
  ErrorHandler = std::make_unique<JUVFileDownloadRequestErrorHandler>();
  ErrorHandler->ErrorDelegate = this;
  const std::shared_ptr<JUVFileDownloadRequest> self = Self();
  if (!self) {
    JUVLog::Error("JUVFileDownloadRequest: request " + std::to_string(RequestID()) +
                  " is not owned by a shared pointer and cannot be queued");
    return;
  }
  JUVNetworkProcessManager::Instance().QueueRequest(self);
}

// Both send, unless cancelled (Send finishes the request then).
void JUVFileDownloadRequest::OperationDidStart() { Send(); }
void JUVFileDownloadRequest::OperationRetry() { Send(); }

void JUVFileDownloadRequest::OperationRetryAttemptsExceeded() {
  // Replies of the timed-out sends that still come are too late: the failure is the outcome.
  SetResponseReceived(true);
  ProcessError(Error(std::string(JUVNetworkConstants::DownloadErrorDomain),
                     ClientErrorCode::RetriesExhausted));
}

void JUVFileDownloadRequest::Send() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (const auto reason = RefusedAddressReason(RequestURL)) {
    JUVLog::Error("JUVFileDownloadRequest: request " + std::to_string(RequestID()) +
                  " not sent: " + *reason);
    SetResponseReceived(true);
    ProcessError(Error(*reason, ClientErrorCode::TransportFailure));
    return;
  }
  if (!Engine::Current()) {
    JUVLog::Error("JUVFileDownloadRequest: no engine runs; request " +
                  std::to_string(RequestID()) + " not sent");
    SetResponseReceived(true);
    ProcessError(Error("no engine runs", ClientErrorCode::TransportFailure));
    return;
  }
  GameObject* object = GameObject::Create(std::string(JUVNetworkConstants::FileDownloadObjectPrefix) +
                                          std::to_string(RequestID()));
  auto* transfer = object->AddComponent<JUVFileDownloadRequestUnity>();
  GameObject::DontDestroyOnLoad(object);
  transfer->Delegate = Self();
  transfer->StartDownload(RequestURL);
}

void JUVFileDownloadRequest::ConnectionDidFinishLoading(JUVFileDownloadRequestUnity& transfer) {
  const std::shared_ptr<WebRequest> web = transfer.Transfer();
  if (!web || web->error().empty()) {
    ProcessResponse(transfer);
    transfer.DestroyObject();
    return;
  }
  if (IsCancelled()) {
    Finish();
    transfer.DestroyObject();
    return;
  }
  if (ResponseReceived()) {
    transfer.DestroyObject();
    return;
  }
  SetResponseReceived(true);
  int32_t code = ClientErrorCode::TransportFailure;
  if (const auto status =
          HttpStatusText::StatusOfFailedTransfer(web->responseHeaders(), web->error())) {
    code = *status;
  }
  const std::string domain = web->error();
  transfer.DestroyObject();
  ProcessError(Error(domain, code));
}

void JUVFileDownloadRequest::ProcessResponse(JUVFileDownloadRequestUnity& transfer) {
  if (IsCancelled()) {
    transfer.ReleaseTransfer();
    Finish();
    return;
  }
  if (ResponseReceived() || IsFinished()) {
    transfer.ReleaseTransfer();
    return;
  }
  SetResponseReceived(true);
  MemoryStream stream(transfer.Transfer() ? transfer.Transfer()->bytes() : std::vector<uint8_t>{});
  transfer.ReleaseTransfer();
  CallGuarded(SuccessBlock, "success", stream);
  Finish();
}

void JUVFileDownloadRequest::ProcessError(const Error& error) {
  if (!IsCancelled() && ErrorHandler) {
    ErrorHandler->HandleError(error, *this);
    return;
  }
  if (!IsCancelled()) CallGuarded(FailedBlock, "failure", error);
  Finish();
}

void JUVFileDownloadRequest::RequestErrorShouldRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  StartOverAfterPlayerRetry();
}

void JUVFileDownloadRequest::RequestErrorShouldProcessFail(const Error& error) {
  if (!IsCancelled()) CallGuarded(FailedBlock, "failure", error);
  Finish();
}

// --- JUVFileDownloadRequestErrorHandler ----------------------------------------------------------

namespace {

std::string Localized(std::string_view key) { return Localization::Get(std::string(key)); }

// The retry-or-restart alert: retry, or give up and reload the app. Without anyone to show it
// the download fails at once.
void ShowRetryOrRestartAlert(const ErrorMessage& message, std::function<void()> retry,
                             std::function<void()> fail) {
  JUVNetworkAlert alert;
  alert.title = message.Title;
  alert.message = message.Message;
  alert.buttons.push_back({Localized(JUVFileDownloadTexts::RetryButtonKey), std::move(retry)});
  alert.buttons.push_back({Localized(JUVFileDownloadTexts::RestartButtonKey), [fail] {
                             fail();
                             NSNotificationCenter::DefaultCenter().PostNotification(
                                 CatalogueInterruptionTexts::ReloadNotification);
                           }});
  if (JUVNetworkServices::Get().ShowAlert(alert)) return;
  // The message may quote the server; the title says which alert it was.
  JUVLog::Error("JUVFileDownloadRequestErrorHandler: no alert presenter; the alert \"" +
                message.Title + "\" was not shown");
  fail();
}

}  // namespace

void JUVFileDownloadRequestErrorHandler::HandleError(const Error& error,
                                                     IJUVNetworkRequest& request) {
  const int32_t code = error.IntValue();
  const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(code);
  const Error callerError(Localized(JUVFileDownloadTexts::NetworkErrorDomainTextKey), code);
  IJUVNetworkErrorDelegate* delegate = ErrorDelegate;
  if (!delegate) return;
  const auto& bypass = request.RetryOrRestartBypassErrorCodes();
  const bool bypassed =
      bypass && std::find(bypass->begin(), bypass->end(), code) != bypass->end();
  if (!request.RetryOrRestartOnFail() || bypassed) {
    delegate->RequestErrorShouldProcessFail(callerError);
    return;
  }
  ShowRetryOrRestartAlert(
      message, WhileRequestLives(request, [delegate] { delegate->RequestErrorShouldRetry(); }),
      WhileRequestLives(request, [delegate, callerError] {
        delegate->RequestErrorShouldProcessFail(callerError);
      }));
}

/*
 * Turns an error code into the failure the caller gets or the alert the player sees. Both
 * HandleError methods look up the text for the code and build the caller's error, then either pass
 * it straight to the delegate or show an alert. The alert answers nothing by itself: the delegate
 * hears of the error only when a button is pressed.
 */
#include "net/juv_socket_request_error_handler.h"

#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "foundation/notification_center.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_services.h"

namespace C = JUVNetworkSocketConstants;

namespace {

std::string NetworkErrorDomainText() {
  const std::string key(C::NetworkErrorDomainKey);
  return Localization::Exists(key) ? Localization::Get(key)
                                   : std::string(ErrorMessageManager::TransportDomain);
}

void PostSocketReload() {
  NSNotificationCenter::DefaultCenter().PostNotification(C::ReloadAppNotification);
}

// Give up: the caller hears of the failure while the request lives; the app reloads either way,
// as the player asked.
std::function<void()> RestartAction(IJUVNetworkRequest& request, IJUVNetworkErrorDelegate* delegate,
                                    const Error& callerError) {
  // Runs when the button is pressed, after HandleError has returned, so callerError is captured by
  // value. The failure goes out first, so the caller's failure block runs before the reload is
  // announced.
  return [fail = WhileRequestLives(request, [delegate, callerError] {
            delegate->RequestErrorShouldProcessFail(callerError);
          })] {
    fail();
    PostSocketReload();
  };
}

}  // namespace

void JUVSocketRequestErrorHandler::HandleError(const Error& error, IJUVNetworkRequest& request) {
  const ErrorMessage text =
      ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error.IntValue());
  nlohmann::ordered_json userInfo = nlohmann::ordered_json::object();
  userInfo[Error::DescriptionKey] = text.Message;
  userInfo[C::ErrorTitleKey] = text.Title;
  const Error callerError(NetworkErrorDomainText(), error.IntValue(), userInfo);
  // The buttons capture this local pointer, not the handler, which the request owns and which may
  // be gone when one is pressed.
  IJUVNetworkErrorDelegate* delegate = ErrorDelegate;
  if (!delegate) return;
  // Either condition is enough: with the retry-or-restart flag set, a bypass code still goes
  // straight to the delegate, with no alert.
  if (!request.RetryOrRestartOnFail() || IsRetryOrRestartBypassCode(request, error.IntValue())) {
    delegate->RequestErrorShouldProcessFail(callerError);
    return;
  }
  std::vector<JUVNetworkSocketServices::AlertButton> buttons;
  buttons.push_back(
      {Localization::Get(std::string(C::RetryButtonKey)),
       WhileRequestLives(request, [delegate] { delegate->RequestErrorShouldRetry(); })});
  buttons.push_back({Localization::Get(std::string(C::RestartButtonKey)),
                     RestartAction(request, delegate, callerError)});
  JUVNetworkSocketServices::Get().ShowAlert(text.Title, text.Message, std::move(buttons));
}

void JUVSocketReconnectErrorHandler::HandleError(const Error& error, IJUVNetworkRequest& request) {
  const ErrorMessage text =
      ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error.IntValue());
  // No user info here, unlike the other handler: the looked-up text is used only for the alert.
  const Error callerError(std::string(C::SocketReconnectErrorDomain), error.IntValue());
  IJUVNetworkErrorDelegate* delegate = ErrorDelegate;
  if (!delegate) return;
  if (!request.RetryOrRestartOnFail() || IsRetryOrRestartBypassCode(request, error.IntValue())) {
    delegate->RequestErrorShouldProcessFail(callerError);
    return;
  }
  std::vector<JUVNetworkSocketServices::AlertButton> buttons;
  buttons.push_back({Localization::Get(std::string(C::RestartButtonKey)),
                     RestartAction(request, delegate, callerError)});
  JUVNetworkSocketServices::Get().ShowAlert(text.Title, text.Message, std::move(buttons));
}

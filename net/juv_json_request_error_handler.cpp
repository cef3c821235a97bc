/*
 * Turns one failed request into an error for the delegate and, depending on the code, an alert and
 * a stop of all networking. HandleError first builds the caller's error through CallerError, then
 * tests rules a to g in order, and the first match ends the call. Rules a to d report the failure
 * and then call ShutDown. Rule f leaves the outcome to a button, while e and g report the failure
 * and leave the other queues running.
 */
#include "net/juv_json_request_error_handler.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/localization.h"
#include "engine/web_request.h"
#include "foundation/error_message_manager.h"
#include "foundation/json_helper.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "net/juv_json_request.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_services.h"

using Json = nlohmann::ordered_json;
namespace NC = JUVNetworkConstants;

namespace {

// A key that the localisation lacks gives the fallback, so a button or sentence still has a text.
std::string Text(const char* key, const char* fallback) {
  return Localization::Exists(key) ? Localization::Get(key) : std::string(fallback);
}

// Shown, or logged when nobody can show it.
bool Show(JUVNetworkAlert alert) {
  if (JUVNetworkServices::Get().ShowAlert(alert)) return true;
  JUVLog::Error("JUVJSONRequestErrorHandler: no alert presenter; the alert \"" +
                alert.title.value_or("") + "\" was not shown");
  return false;
}

void PostReload() {
  NSNotificationCenter::DefaultCenter().PostNotification(NC::ReloadAppNotification);
}

// The reply payload as the user info carries it: a list, the first dictionary, or the raw value.
std::optional<Json> ReplyPayload(const IJUVNetworkRequest& request) {
  const Json& response = request.Response();
  if (!response.is_object()) return std::nullopt;
  const auto it = response.find(NC::PayloadKey);
  if (it == response.end()) return std::nullopt;
  if (!it->is_string()) return *it;
  const std::string& text = it->get_ref<const std::string&>();
  // A text that starts with a bracket is tried as a list first, so [{"a":1}] stays a list of one
  // and is not reduced to its first dictionary. If it does not parse as a list, the raw text is
  // returned.
  if (!text.empty() && text.front() == '[') {
    if (std::optional<Json> list = JSONHelper::ToObject(text); list && list->is_array()) {
      return list;
    }
    return *it;
  }
  if (auto dictionaries = JSONHelper::JsonToDictionary(text);
      dictionaries && !dictionaries->empty() && dictionaries->front()) {
    return *dictionaries->front();
  }
  return *it;
}

// The update address of a reply, only when the reply is signed by the server.
std::string UpdateAddress(const IJUVNetworkRequest& request) {
  const auto* json = dynamic_cast<const JUVJSONRequest*>(&request);
  // The update and link rules open what this function returns, so a reply without a valid
  // signature gives an empty address, as does a request that is not a JUVJSONRequest.
  if (!json || !json->ResponseSignatureValid()) return {};
  const std::optional<Json> payload = ReplyPayload(request);
  if (!payload || !payload->is_object()) return {};
  const auto it = payload->find(NC::UpdateAddressKey);
  if (it == payload->end() || !it->is_string()) return {};
  return it->get<std::string>();
}

bool IsWebAddress(const std::string& address) { return WebUrl::Parse(address).has_value(); }

}  // namespace

Error JUVJSONRequestErrorHandler::CallerError(const Error& error,
                                              const IJUVNetworkRequest& request) {
  ErrorMessageManager& messages = ErrorMessageManager::SharedInstance();
  // HTTP codes are looked up together with their domain, because the same number can also stand
  // for a different error outside HTTP.
  const ErrorMessage message =
      error.ErrorDomain() == NC::HTTPErrorDomain
          ? messages.ErrorMessageByErrorCodeAndDomain(error.IntValue(), error.ErrorDomain())
          : messages.ErrorMessageByErrorCode(error.IntValue());
  Json userInfo = Json::object();
  userInfo[NC::ErrorMessageKey] = message.Message;
  userInfo[NC::ErrorTitleKey] = message.Title;
  if (std::optional<Json> payload = ReplyPayload(request)) {
    userInfo[NC::ErrorPayloadKey] = std::move(*payload);
  }
  // The domain becomes a localised text here, so it can no longer be compared with
  // HTTPErrorDomain. HandleError therefore tests the domain of the original error.
  return Error(Text(NC::NetworkErrorDomainTextKey, std::string(NC::NetworkErrorDomain).c_str()),
               error.IntValue(), std::move(userInfo));
}

void JUVJSONRequestErrorHandler::ShowRestartAlert(int32_t code) {
  const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(code);
  Show({message.Title, message.Message,
        {{Text(NC::RestartButtonKey, "Restart"), [] { PostReload(); }}},
        std::nullopt});
}

void JUVJSONRequestErrorHandler::ShutDown() {
  JUVNetworkProcessManager::Instance().CancellAllQueues();
  JUVNetworkServices::Get().CloseAllSocketsAndCancelRequests();
}

void JUVJSONRequestErrorHandler::HandleError(const Error& error, IJUVNetworkRequest& request) {
  const Error callerError = CallerError(error, request);
  const Json& info = *callerError.UserInfo();
  const std::string title = info[NC::ErrorTitleKey].get<std::string>();
  std::string message = info[NC::ErrorMessageKey].get<std::string>();
  if (request.ResponseReloadRequested()) {
    message += Text(NC::ReloadSentenceKey, NC::ReloadSentenceText);
  }
  IJUVNetworkErrorDelegate* delegate = ErrorDelegate;
  // Captures copies, so the lambda can still run from an alert button after HandleError has
  // returned.
  auto fail = [delegate, callerError] {
    if (delegate) delegate->RequestErrorShouldProcessFail(callerError);
  };

  const bool http = error.ErrorDomain() == NC::HTTPErrorDomain;
  const int32_t code = error.IntValue();
  auto oneOf = [code](std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };

  if (!http && code == 900) {  // a: blocked
    Show({title, message, {}, std::nullopt});
    // The failure is reported before ShutDown, so the delegate gets this error before the
    // cancelling of all queues begins. Rules b, c and d keep the same order.
    fail();
    ShutDown();
    return;
  }
  // Code 80 matches in either domain, 79 only outside HTTP.
  if ((!http && code == 79) || code == 80) {  // b: update demanded
    const std::string address = UpdateAddress(request);
    Show({title, message,
          {{Text(NC::UpdateButtonKey, "Update"),
            [address] {
              // An address that does not parse is not opened, but the app quits all the same.
              if (IsWebAddress(address)) JUVNetworkServices::Get().OpenURLOutsideApp(address);
              JUVNetworkServices::Get().QuitApp();
            }}},
          NC::UpdateAlertPanelDepth});
    fail();
    ShutDown();
    return;
  }
  // The listed codes count only outside HTTP, while a reload request in the reply matches whatever
  // the domain. An HTTP error 7 without that request goes on to the rules below.
  if ((!http && oneOf({7, 61, 62, 267, 259, ClientErrorCode::ReloadWithoutCode})) ||
      request.ResponseReloadRequested()) {  // c: reload
    Show({title, message, {{Text(NC::RestartButtonKey, "Restart"), [] { PostReload(); }}},
          std::nullopt});
    fail();
    ShutDown();
    return;
  }
  if (!http && code == 33) {  // d: a message with a link
    const std::string link = UpdateAddress(request);
    // Without a signed link no alert appears, but the request still fails and networking still
    // stops.
    if (!link.empty()) {
      Show({std::nullopt, message,
            {{Text(NC::OkButtonKey, "OK"),
              [link] { JUVNetworkServices::Get().OpenInAppLink(link); }}},
            std::nullopt});
    }
    fail();
    ShutDown();
    return;
  }
  if (request.RetryOrRestartOnFail()) {
    // For bypass codes the player gets no choice: the request fails at once and no alert is shown.
    if (IsRetryOrRestartBypassCode(request, code)) {  // e
      fail();
      return;
    }
    // f: the player chooses; the request keeps its slot meanwhile. The buttons answer only
    // while the request lives.
    const auto retry = [delegate] {
      if (delegate) delegate->RequestErrorShouldRetry();
    };
    const bool shown = Show({title, message,
                             {{Text(NC::RetryButtonKey, "Retry"), WhileRequestLives(request, retry)},
                              {Text(NC::RestartButtonKey, "Restart"),
                               [giveUp = WhileRequestLives(request, fail)] {
                                 // Failing comes before the reload, so the delegate has its answer
                                 // when the notification goes out. PostReload is not wrapped, so
                                 // the restart does not depend on the request still living.
                                 giveUp();
                                 PostReload();
                               }}},
                             std::nullopt});
    // With no alert there is no button to settle the request, so it fails here and gives up its
    // slot.
    if (!shown) fail();
    return;
  }
  fail();  // g
}

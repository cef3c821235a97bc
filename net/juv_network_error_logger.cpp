/*
 * Sends one error report and then removes the scene object that carries it. MakeRequest builds the
 * body and passes it to SendRequest, which starts a coroutine that waits for the post. Each way
 * out, including an exception, ends in DestroyObject.
 */
#include "net/juv_network_error_logger.h"

#include <exception>

#include "engine/settings.h"
#include "engine/web_request.h"
#include "foundation/json_helper.h"
#include "foundation/juv_log.h"
#include "net/network_report_texts.h"
#include "net/web_debug_calls_manager.h"

namespace T = NetworkReportTexts;

void JUVNetworkErrorLogger::MakeRequest(const Json& error) {
  try {
    Json body = WebDebugCallsManager::BodyWithSignedInUser();
    body[std::string(T::LogKey)] = error;
    body[std::string(T::VersionKey)] =
        Settings::GetString(T::ClientVersionSetting, T::DefaultClientVersion);
    SendRequest(WebDebugCallsManager::ReportAddress(T::ClientErrorPath), body);
  } catch (const std::exception& failure) {
    JUVLog::Warning(std::string("JUVNetworkErrorLogger: the report was not sent: ") +
                    failure.what());
    DestroyObject();
  }
}

void JUVNetworkErrorLogger::SendRequest(const std::string& address, const Json& body) {
  const std::optional<std::string> text = JSONHelper::DictionaryToJsonString(body, true);
  std::shared_ptr<WebRequest> post = text ? WebDebugCallsManager::HTTPPost(address, *text) : nullptr;
  if (!post) {
    // Reached when the body could not be turned into text or the post could not start; no
    // coroutine will run, so the object is removed here.
    DestroyObject();
    return;
  }
  StartCoroutine(WaitThenDestroy(std::move(post)), "JUVNetworkErrorLogger");
}

// Takes the pointer by value, so the coroutine keeps the request alive while it is suspended.
Coroutine JUVNetworkErrorLogger::WaitThenDestroy(std::shared_ptr<WebRequest> post) {
  co_await WaitForRequest(post);
  DestroyObject();
}

void JUVNetworkErrorLogger::DestroyObject() {
  // Destroys the whole scene object, not just this component, and does nothing if destruction is
  // already under way.
  if (!destroying()) GameObject::Destroy(gameObject());
}

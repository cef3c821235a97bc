/*
 * Turns log data into JSON bodies and posts them to the configured server, keeping no state
 * between calls. A sender builds its body, in most cases starting from BodyWithSignedInUser, and
 * passes it with a ReportAddress to SendRequestDictionaryToPost, which wraps it as text and hands
 * it to HTTPPost. The two switched logs check their game setting before building anything.
 * Standard exceptions thrown while wrapping or posting end there as a warning.
 */
#include "net/web_debug_calls_manager.h"

#include <exception>

#include "engine/settings.h"
#include "engine/web_request.h"
#include "foundation/json_helper.h"
#include "foundation/juv_log.h"
#include "net/juv_network_services.h"
#include "net/network_report_texts.h"
#include "staticdata/static_data_manager.h"

namespace T = NetworkReportTexts;

WebDebugCallsManager& WebDebugCallsManager::SharedInstance() {
  static WebDebugCallsManager instance;
  return instance;
}

std::string WebDebugCallsManager::ReportAddress(std::string_view path) {
  // The two parts are joined with no separator, so the slash between them has to come from the
  // setting or the path.
  return Settings::GetString(T::ServerURLSetting, T::DefaultServerURL) + std::string(path);
}

// An empty id counts as no player: the key is then absent, not present with an empty text.
WebDebugCallsManager::Json WebDebugCallsManager::BodyWithSignedInUser() {
  Json body = Json::object();
  if (const std::optional<std::string> user = JUVNetworkServices::Get().CurrentUserID();
      user && !user->empty()) {
    body[std::string(T::UserIDKey)] = *user;
  }
  return body;
}

void WebDebugCallsManager::SendDebugLog(const Json& log) {
  if (!StaticDataManager::SharedInstance().GameSettings().DebugRaceLog) return;
  Json body = BodyWithSignedInUser();
  body[std::string(T::LogKey)] = log;
  SendRequestDictionaryToPost(ReportAddress(T::DebugLogPath), body);
}

void WebDebugCallsManager::SendClientExceptionLog(const Json& log) {
  if (!StaticDataManager::SharedInstance().GameSettings().DebugClientExceptionLog) return;
  Json body = BodyWithSignedInUser();
  body[std::string(T::LogKey)] = log;
  SendRequestDictionaryToPost(ReportAddress(T::ClientErrorPath), body);
}

void WebDebugCallsManager::SendReloadLogGameCenterID(const std::string& userID,
                                                     const std::string& gameCenterID) {
  // Starts from a plain object because the user id comes from the caller and may differ from the
  // signed-in player's.
  Json body = Json::object();
  body[std::string(T::UserIDKey)] = userID;
  body[std::string(T::GameCenterIDKey)] = gameCenterID;
  SendRequestDictionaryToPost(ReportAddress(T::ReloadLogPath), body);
}

void WebDebugCallsManager::SendDQLogRaceID(const std::string& log, const std::string& raceID) {
  Json body = BodyWithSignedInUser();
  body[std::string(T::LogKey)] = log;
  body[std::string(T::RaceIDKey)] = raceID;
  SendRequestDictionaryToPost(ReportAddress(T::DQLogPath), body);
}

void WebDebugCallsManager::SendRequestDictionaryToPost(const std::string& address,
                                                       const Json& body) {
  if (body.is_null()) return;
  try {
    // The body is encoded twice: {"a":1} first becomes text, then a string member such as
    // "{\"a\":1}", so a reader must parse the payload member a second time.
    const std::optional<std::string> inner = JSONHelper::DictionaryToJsonString(body, true);
    if (!inner) return;  // logged by the writer
    Json wrapped = Json::object();
    wrapped[std::string(T::PayloadKey)] = *inner;
    HTTPPost(address, JSONHelper::ToJson(wrapped));
  } catch (const std::exception& error) {
    JUVLog::Warning(std::string("WebDebugCallsManager: a report was not sent: ") + error.what());
  }
}

std::shared_ptr<WebRequest> WebDebugCallsManager::HTTPPost(const std::string& address,
                                                           const std::string& text) {
  if (!WebUrl::IsAllowedAddress(address)) {
    // The address is left out: it is the game server's, a setting that is never logged.
    JUVLog::Warning("WebDebugCallsManager: a report was not sent: its address is neither https "
                    "nor loopback http");
    return nullptr;
  }
  // size() counts bytes, not characters, as a content length must: "é" in UTF-8 counts as 2.
  WebRequest::Headers headers = {
      {std::string(T::ContentLengthHeader), std::to_string(text.size())},
      {std::string(T::ReportHeaderName), std::string(T::ReportHeaderValue)}};
  return WebRequest::Post(address, text, std::move(headers));
}

// WebDebugCallsManager: posts debug logs, client exception logs, reload logs and disqualification
// logs to the game server's report endpoints for the developers. Fire-and-forget: the posts
// bypass the request queues and the signed envelope, nothing waits for their answer, and every
// failure is swallowed (logged without the report's content). The debug and exception logs are
// switched by the game settings DebugRaceLog and DebugClientExceptionLog, read at each call.
// Reports go only to an https address or to plain http on a loopback address. Main thread only.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class WebRequest;

class WebDebugCallsManager {
 public:
  using Json = nlohmann::ordered_json;

  static WebDebugCallsManager& SharedInstance();

  // When DebugRaceLog is on: the signed-in player's id (when there is one) and the log.
  void SendDebugLog(const Json& log);
  // When DebugClientExceptionLog is on: the same, to the client error path.
  void SendClientExceptionLog(const Json& log);
  // Always: the given user id and the Game Center id.
  void SendReloadLogGameCenterID(const std::string& userID, const std::string& gameCenterID);
  // Always: the signed-in player's id (when there is one), the log and the race id.
  void SendDQLogRaceID(const std::string& log, const std::string& raceID);

  // Posts the body's JSON text wrapped as a text member under the payload key; a null body
  // posts nothing.
  void SendRequestDictionaryToPost(const std::string& address, const Json& body);
  // Starts a post of the text as UTF-8 with the report headers; null (logged) when the address
  // is refused or no post could start.
  static std::shared_ptr<WebRequest> HTTPPost(const std::string& address, const std::string& text);

  // The report address: the game server's base address followed by the path.
  static std::string ReportAddress(std::string_view path);
  // A body holding the signed-in player's id under the user id key, when a player is signed in.
  static Json BodyWithSignedInUser();

 private:
  WebDebugCallsManager() = default;
};

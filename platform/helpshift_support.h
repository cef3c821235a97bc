// Stand-in for the help-desk plug-in (Helpshift): install, unread-message counts (answered at
// once, or later by a callback by name on the receiver object), metadata and the FAQ screen.
// Every call is recorded and the count comes from a script a test sets; a test raises the
// plug-in's two callbacks, which arrive by name (GameObject::SendMessage) on the object named at
// install. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace HelpshiftiOS {

class Support {
 public:
  // The install configuration's key naming the object that receives the callbacks.
  static constexpr const char* kReceiverObjectKey = "unityGameObject";
  static constexpr const char* kSessionEndedMethod = "helpshiftSessionEnded";
  static constexpr const char* kCountMethod = "didReceiveInAppNotificationCount";

  struct Installation {
    std::string apiKey;
    std::string domainName;
    std::string appId;
    nlohmann::ordered_json config;
  };

  void install(const std::string& apiKey, const std::string& domainName, const std::string& appId,
               const nlohmann::ordered_json& config);
  // Synchronous: the scripted count parsed as a decimal integer (0 when it is not one). Asynchronous:
  // returns 0 and answers at the next DeliverPendingCounts, as the scripted text.
  int getNotificationCount(bool async);
  void updateMetaData(const nlohmann::ordered_json& metadata);
  void showFAQs(const nlohmann::ordered_json& config);

  // ---- For tests --------------------------------------------------------------------------
  // The count text the plug-in reports (sent as it stands, parsed for synchronous answers).
  std::string scriptedCount = "0";
  // Sends the count callback once for each asynchronous request waiting; returns how many.
  int DeliverPendingCounts();
  // Raises the session-ended callback on the receiver; false when no receiver object is found.
  bool RaiseSessionEnded(const std::string& text = "");
  // Raises the count callback with any text.
  bool RaiseCount(const std::string& text);

  std::optional<Installation> installation;
  std::vector<nlohmann::ordered_json> metadataUpdates;
  std::vector<nlohmann::ordered_json> faqShows;
  int syncCountRequests = 0;
  int asyncCountRequests = 0;

  // Parses decimal text as an int; false (and 0) for anything else or a value out of range.
  static bool ParseCount(const std::string& text, int& count);

 private:
  bool SendToReceiver(const char* method, const std::string& text);
  int pendingAsync_ = 0;
};

}  // namespace HelpshiftiOS

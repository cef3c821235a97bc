// A notification one player sends another about a team event (RemoteNotification) and the
// numbered message types both ends agree on (NotificationMessageTypes). NotificationCommander
// turns one into the payload that travels over the main socket and to the push request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "net/socket_server_action.h"

enum class NotificationMessageTypes : int32_t {
  TeamStatusMessage = 0,
  TeamNotice1 = 1,
  TeamNotice2 = 2,
  TeamNotice3 = 3,
  TeamInvitationsChanged = 4,
  TeamApplicationsChanged = 5,
  TeamApplicationApproved = 6,
  TeamApplicationDenied = 7,
  RemovedFromTeam = 8,
  TeamChanged9 = 9,
  TeamChanged10 = 10,
  NoUse = 11,
  TeamChanged12 = 12,
  TeamChanged13 = 13,
  TeamInvitationsChanged14 = 14,
  PushOnly = 15,
  TurfWarCityNotClaimed = 16,
  TurfWarCityClaimed = 17,
};

struct RemoteNotification {
  using Json = nlohmann::ordered_json;

  std::string UserID;
  std::optional<std::string> Title;
  std::optional<std::string> Message;
  std::optional<std::string> ImageID;
  // Further payload entries; none or an object.
  std::optional<Json> Extra;
  NotificationMessageTypes MessageType = NotificationMessageTypes::TeamStatusMessage;
  int32_t Value = 0;
  // -1: none.
  int32_t ImageVersion = -1;
  SocketServerAction SocketAction{80};

  static std::shared_ptr<RemoteNotification> NotificationWithUserID(
      const std::string& userId, NotificationMessageTypes type, int32_t value,
      std::optional<std::string> title, std::optional<std::string> message,
      std::optional<std::string> imageId, int32_t imageVersion, std::optional<Json> extra,
      SocketServerAction action) {
    auto n = std::make_shared<RemoteNotification>();
    n->UserID = userId;
    n->MessageType = type;
    n->Value = value;
    n->Title = std::move(title);
    n->Message = std::move(message);
    n->ImageID = std::move(imageId);
    n->ImageVersion = imageVersion;
    n->Extra = std::move(extra);
    n->SocketAction = action;
    return n;
  }
  // The same on the team-message action (80).
  static std::shared_ptr<RemoteNotification> TeamNotificationWithUserID(
      const std::string& userId, NotificationMessageTypes type, int32_t value,
      std::optional<std::string> title, std::optional<std::string> message,
      std::optional<std::string> imageId, int32_t imageVersion, std::optional<Json> extra) {
    return NotificationWithUserID(userId, type, value, std::move(title), std::move(message),
                                  std::move(imageId), imageVersion, std::move(extra),
                                  SocketServerAction{80});
  }
};

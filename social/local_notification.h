// The content of one in-game banner: title, message, picture (a sprite name, a downloadable image
// path or a player's or team's avatar), an in-app link and the fields a player-to-player
// notification carries. A plain record. It lives in the social namespace because the device's
// local notifications (foundation/local_notification.h) already hold the plain name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/torvik_constants.h"

namespace social {

struct LocalNotification {
  using UserImageType = TorvikConstants::UserImageType;

  std::string Title;
  std::string Message;
  // A sprite of the banner's atlas, or an image path holding the path marker; empty shows the
  // avatar of AvatarID.
  std::string ImageName;
  std::string AvatarID;
  // The team application a player-to-player notification names; none when it named none.
  std::optional<std::string> ApplicationID;
  // Empty: no link.
  std::string URL;
  int32_t ID = 0;
  int32_t ImageVersion = 0;
  UserImageType ImageType = UserImageType::UserAvatar;

  static std::shared_ptr<LocalNotification> NotificationWithTitle(const std::string& title,
                                                                  const std::string& message,
                                                                  const std::string& url,
                                                                  const std::string& imageName);
  static std::shared_ptr<LocalNotification> NotificationWithTitle(
      const std::string& title, const std::string& message, const std::string& url,
      const std::string& avatarId, int32_t imageVersion, UserImageType imageType);
  static std::shared_ptr<LocalNotification> NotificationWithID(int32_t id, const std::string& title,
                                                               const std::string& message,
                                                               const std::string& url,
                                                               const std::string& imageName);
  static std::shared_ptr<LocalNotification> NotificationWithID(
      int32_t id, const std::string& title, const std::string& message, const std::string& url,
      const std::string& avatarId, int32_t imageVersion, UserImageType imageType);
};

}  // namespace social

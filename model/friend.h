// Friend: one entry of the player's friend list, as the log-in reply lists it or as the player
// store makes it when the player befriends someone. Two entries are the same friend when their
// FriendID are equal, or when both carry a User with the same UserID. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/base_data.h"

class User;

class Friend : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(Friend)
  // Server seconds since 1970 of the last change.
  int32_t DateModified = 0;
  double DateRaceInviteSent = 0;
  int32_t ImgVersion = 0;
  int32_t Level = 0;
  int32_t StreetCredits = 0;
  int32_t TeamImgVersion = 0;
  std::string Email;
  std::string FacebookID;
  // The friend's user id.
  std::string FriendID;
  std::string GameCenterID;
  std::string StatusMessage;
  std::string TeamID;
  std::string TeamName;
  std::string Username;
  // The friend's full record when known; may be null.
  std::shared_ptr<::User> User;
};

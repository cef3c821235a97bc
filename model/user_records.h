// Small records of the player: the local switches (UserSettings), one campaign position, one
// opponent of the race history and one offer-wall payment, as the server's replies list them.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/base_data.h"

// Kept by the player store in the preference store.
struct UserSettings {
  bool NotiCarDelivery = true;
  bool NotiFriends = true;
  bool NotiPartsCompleted = true;
  bool NotiRepairCompleted = true;
  bool NotiTeam = true;
  double SoundVolume = 1.0;
  double MusicVolume = 1.0;
};

class UserCampaign : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserCampaign)
  int32_t TournamentID = 0;
  int32_t RoundID = 0;
};

class UserRaceHistory : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserRaceHistory)
  int32_t ImgVersion = 0;
  // Seconds since 1970.
  int32_t LastRacedDate = 0;
  std::string StatusMessage;
  int64_t StreetCredits = 0;
  std::optional<std::string> TeamID;
  std::string TeamName;
  std::string UserID;
  std::string Username;
  int64_t Xp = 0;
  int32_t TeamImgVersion = 0;
};

class UserOfferPayment : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserOfferPayment)
  std::string Id;
  int32_t Points = 0;
};

// RecentRacer: one opponent in the player's list of recently raced players, and its dictionary
// form of nine entries under fixed keys (the image version of the racer's team is not part of
// it). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/base_data.h"

class RecentRacer : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(RecentRacer)
  using Json = nlohmann::ordered_json;

  // The keys of the dictionary form, in its order.
  static constexpr const char* kUserIDKey = "userID";
  static constexpr const char* kUsernameKey = "username";
  static constexpr const char* kStreetCreditsKey = "streetCredits";
  static constexpr const char* kXpKey = "xp";
  static constexpr const char* kLastRacedDateKey = "lastRacedDate";
  static constexpr const char* kImgVersionKey = "imgVersion";
  static constexpr const char* kTeamIDKey = "teamID";
  static constexpr const char* kStatusMessageKey = "statusMessage";
  static constexpr const char* kTeamNameKey = "teamName";

  std::optional<std::string> UserID;
  std::optional<std::string> Username;
  int32_t StreetCredits = 0;
  int32_t Xp = 0;
  // Seconds since 1970.
  int32_t LastRacedDate = 0;
  int32_t ImgVersion = 0;
  std::optional<std::string> TeamID;
  int32_t TeamImgVersion = 0;
  std::optional<std::string> StatusMessage;
  std::optional<std::string> TeamName;

  // The racer of a dictionary form; none (with a warning) when a key is missing or a value is of
  // another kind: texts are text or null, numbers 32-bit integers.
  static std::optional<RecentRacer> FromDictionary(const Json& dictionary);
  // The nine entries in their order; absent texts as null.
  Json ToDictionary() const;
};

// The device and identity record kept in the preference store between launches, as one JSON
// text under kPreferenceKey. Identifiers are JSON strings, or null when unset; LastUsed is a UTC
// date-and-time text ("2026-12-26T11:08:43.250Z"). Main thread only.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/base_data.h"

class PlayerPrefsStore;

class DeviceInfo : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(DeviceInfo)
  using TimePoint = std::chrono::system_clock::time_point;

  // The preference key of the stored record, shared with the player store that reads it.
  static constexpr const char* kPreferenceKey = "VelocareDeviceInfo";

  // Writes the record to the preference store (the engine's when `prefs` is null) and saves
  // it at once. A record that cannot be written as JSON is refused: the stored one stays.
  void InsertOrUpdate() override { InsertOrUpdate(nullptr); }
  bool InsertOrUpdate(PlayerPrefsStore* prefs);

  std::optional<std::string> UnityDeviceID;
  std::optional<std::string> IOSDeviceID;
  std::optional<std::string> AndroidID;
  std::optional<std::string> AndroidAdvertisingID;
  std::optional<std::string> GameCenterID;
  std::optional<std::string> HashedID;
  std::optional<std::string> UserID;
  TimePoint LastUsed{};
};

// The date-and-time text of a UTC time, to the millisecond, and its reading (nullopt for text
// of another form).
std::string DateTimeToJsonText(DeviceInfo::TimePoint time);
std::optional<DeviceInfo::TimePoint> DateTimeFromJsonText(const std::string& text);

void to_json(nlohmann::ordered_json& json, const DeviceInfo& info);
void from_json(const nlohmann::ordered_json& json, DeviceInfo& info);

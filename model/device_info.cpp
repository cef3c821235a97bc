#include "model/device_info.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "engine/player_prefs.h"
#include "foundation/juv_log.h"
#include "model/json_members.h"
#include "foundation/json_helper.h"

namespace {

constexpr const char* kIdentifierMembers[] = {
    "UnityDeviceID", "IOSDeviceID", "AndroidID", "AndroidAdvertisingID",
    "GameCenterID",  "HashedID",    "UserID"};

template <class Info, class F>
void ForEachIdentifier(Info& info, F&& f) {
  decltype(&info.UnityDeviceID) fields[] = {
      &info.UnityDeviceID, &info.IOSDeviceID, &info.AndroidID, &info.AndroidAdvertisingID,
      &info.GameCenterID,  &info.HashedID,    &info.UserID};
  for (size_t i = 0; i < std::size(fields); ++i) f(kIdentifierMembers[i], *fields[i]);
}

}  // namespace

std::string DateTimeToJsonText(DeviceInfo::TimePoint time) {
  using namespace std::chrono;
  const auto ms = floor<milliseconds>(time);
  const auto secs = floor<seconds>(ms);
  const std::time_t t = system_clock::to_time_t(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>((ms - secs).count()));
  return text;
}

std::optional<DeviceInfo::TimePoint> DateTimeFromJsonText(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &year, &month, &day, &hour,
                  &minute, &second, &millis, &consumed) != 7 ||
      static_cast<size_t>(consumed) != text.size()) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
      millis < 0) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  const std::time_t t = timegm(&tm);
  return std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(millis);
}

bool DeviceInfo::InsertOrUpdate(PlayerPrefsStore* prefs) {
  // The JSON writer logs what it cannot write and gives the empty text; storing that would
  // lose the record, so the stored one stays.
  const std::string text = JSONHelper::ToJson(JSONHelper::Json(*this));
  if (text.empty()) return false;
  PlayerPrefsStore& store = prefs ? *prefs : PlayerPrefs::Store();
  store.SetString(kPreferenceKey, text);
  store.Save();
  return true;
}

void to_json(nlohmann::ordered_json& json, const DeviceInfo& info) {
  json = nlohmann::ordered_json::object();
  ForEachIdentifier(info, [&](const char* name, const std::optional<std::string>& value) {
    json[name] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  });
  json["LastUsed"] = DateTimeToJsonText(info.LastUsed);
}

void from_json(const nlohmann::ordered_json& json, DeviceInfo& info) {
  json_members::RequireObject(json, "DeviceInfo");
  ForEachIdentifier(info, [&](const char* name, std::optional<std::string>& value) {
    json_members::Read(json, name, value);
  });
  if (const auto it = json.find("LastUsed"); it != json.end() && it->is_string()) {
    if (const auto time = DateTimeFromJsonText(it->get<std::string>())) {
      info.LastUsed = *time;
    } else {
      JUVLog::Warning("DeviceInfo: LastUsed is not a date and time");
    }
  }
}

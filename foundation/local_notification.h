// A local notification as the device delivers it back to the game: its identifier and its
// user-info dictionary (null when it has none).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct LocalNotification {
  std::string identifier;
  nlohmann::ordered_json userInfo;
};

// One mission report: what happened (the notification name), for which car class, with an
// optional property and value, how much it counts and the base of base-value awards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct MissionEvent {
  std::string NotificationName;
  // None: the report carries no property (it never matches a task event's property).
  std::optional<std::string> PropertyName;
  // Not filled by the commander.
  int32_t UserCarID = 0;
  int32_t CarClassID = 0;
  float Value = -1.0f;
  // -1: none.
  int32_t AwardBaseValue = -1;
  // The amount to count, normally 1; never negative.
  int32_t TotalCount = 1;
};

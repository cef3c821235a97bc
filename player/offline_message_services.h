// What the player store's offline messages ask of the turf-war managers above it: the dates of
// the live season's events. The turf-war managers install theirs at start-up; the default knows
// of no event. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "model/model_services.h"

// One turf-war event's dates, in seconds since 1970-01-01 UTC, as the server sends them.
struct TurfWarEventDates {
  double StartDate = 0;
  double EndDate = 0;
};

// The turf-war manager of event type 0.
class PlayerTurfWarReminderService {
 public:
  virtual ~PlayerTurfWarReminderService() = default;
  virtual std::optional<TurfWarEventDates> NextTurfWarEvent() { return std::nullopt; }
  virtual std::optional<TurfWarEventDates> CurrentTurfWarEvent() { return std::nullopt; }
  virtual bool IsTurfWarLive() { return false; }
};

using PlayerTurfWarReminders = ServiceSlot<PlayerTurfWarReminderService>;

// What the player store's offline messages and package credit ask of the subsystems above it:
// the turf-war event of the live season and the store's currency-package sales. The turf-war and
// store managers install theirs at start-up; the defaults know of no event and no sale. Main
// thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "model/model_services.h"

// One turf-war event's dates, in seconds since 1970-01-01 UTC.
struct TurfWarEventDates {
  int64_t StartDate = 0;
  int64_t EndDate = 0;
};

// The turf-war manager of event type 0.
class PlayerTurfWarReminderService {
 public:
  virtual ~PlayerTurfWarReminderService() = default;
  virtual std::optional<TurfWarEventDates> NextTurfWarEvent() { return std::nullopt; }
  virtual std::optional<TurfWarEventDates> CurrentTurfWarEvent() { return std::nullopt; }
  virtual bool IsTurfWarLive() { return false; }
};

class CurrencyPackageSalesService {
 public:
  virtual ~CurrencyPackageSalesService() = default;
  // The percentage of the package's running sale; none without one.
  virtual std::optional<int32_t> SaleValueForCurrencyPackageID(int32_t /*packageId*/) {
    return std::nullopt;
  }
};

using PlayerTurfWarReminders = ServiceSlot<PlayerTurfWarReminderService>;
using CurrencyPackageSales = ServiceSlot<CurrencyPackageSalesService>;

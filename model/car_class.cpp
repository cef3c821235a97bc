/*
 * Passes a class's prizes through the team perks on each read, leaving the record's own amounts
 * unchanged and giving 0 as start date.
 */
#include "model/car_class.h"

#include "model/model_math.h"
#include "model/model_services.h"

namespace {
int32_t WithPerk(int32_t prize, int32_t perkType) {
  return ModelMath::TruncateToInt32(ServiceSlot<PerksService>::Get().PerkValueWithDoubleValue(
      static_cast<double>(prize), perkType, 0));
}
}  // namespace

int32_t CarClass::WinPrize() const {
  return WithPerk(record_.get_win_prize(), 8);
}
int32_t CarClass::LosePrize() const {
  return WithPerk(record_.get_lose_prize(), 1);
}

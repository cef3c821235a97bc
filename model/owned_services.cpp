/*
 * Prices the repair of an owned engine: in coins by its damage, in gems by the time left. Coin and
 * gem prices pass through the same perk look-up before they are cut to whole numbers. The instant
 * price builds on the finished gem price, so a change to the gem rule moves both.
 */
#include "model/owned_services.h"

#include <cmath>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/engine.h"
#include "model/model_math.h"
#include "model/owned_object_lookups.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"

namespace {

double RepairPerk(double value) {
  return ServiceSlot<PerksService>::Get().PerkValueWithDoubleValue(value, 10, 0);
}

// A/B multipliers change a value only when they are above 0.
double Multiplier(double m) {
  return m > 0 ? m : 1.0;
}

}  // namespace

int32_t OwnedPricingService::PriceInCoinsToRepairUserEngine(const UserEngine& engine) {
  const std::shared_ptr<UserCar> car = engine.UserCar.lock();
  const std::shared_ptr<Car> catalogueCar =
      car ? BusinessExtension::UserCarBusinessExtension::Car(*car) : nullptr;
  const std::shared_ptr<model::Engine> catalogueEngine =
      BusinessExtension::UserEngineBusinessExtension::Engine(engine);
  // The link to the car is weak, so an engine whose car has been released is priced 0 here.
  if (!catalogueCar || !catalogueEngine) return 0;
  const EngineWearSettings settings = EngineWear::Get().Settings();
  if (settings.RepairCostDivisor == 0 || catalogueEngine->MaxStress() == 0) {
    JUVLog::Warning("Repair price: RepairCostDivisor or MaxStress is 0; the repair costs nothing");
    return 0;
  }
  const double price = catalogueCar->CoinPrice() * (1.0 / settings.RepairCostDivisor) *
                       (engine.Damage / catalogueEngine->MaxStress());
  // Rounding comes before the perk and truncation after it: a car of 100000 coins, divisor 10 and
  // damage equal to MaxStress pass 10000 to the perk.
  return ModelMath::TruncateToInt32(RepairPerk(std::round(price)));
}

int32_t OwnedPricingService::PriceInGemsToRepairAUserEngine(const UserEngine& engine) {
  if (!(engine.Damage > 0)) return 0;
  const EngineWearSettings settings = EngineWear::Get().Settings();
  const double remaining =
      BusinessExtension::UserEngineBusinessExtension::RemainingRepairTime(engine);
  if (!(remaining > settings.MinDurationForFreeOfCharge)) return 0;
  OwnedPlayerService& player = OwnedPlayer::Get();
  // The hourly rate is rounded up before it meets the hours: cost 10 with multipliers 1.25 and 0
  // gives ceil(12.5) = 13, and 4000 seconds count as 2 hours, so 26 goes to the perk.
  const double perHour =
      std::ceil(settings.RushCostPerHour * Multiplier(player.AbRushCostMultiplier()) *
                Multiplier(player.AbRepairCostMultiplier()));
  return ModelMath::TruncateToInt32(RepairPerk(std::ceil(remaining / 3600.0) * perHour));
}

int32_t OwnedPricingService::PriceInGemsToInstantlyRepairAUserEngine(const UserEngine& engine) {
  const int32_t price = PriceInGemsToRepairAUserEngine(engine);
  if (price == 0) return 0;
  // The factor is single precision and the product taken in it.
  constexpr float kInstantFactor = 1.1f;
  // In single precision 10 times the factor is exactly 11; a double product of the same constant
  // would lie slightly above 11 and be rounded up to 12.
  return ModelMath::CeilingToInt32(static_cast<float>(price) * kInstantFactor);
}

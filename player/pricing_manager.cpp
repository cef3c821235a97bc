/*
 * Prices a wait by turning its remaining seconds into started hours, charging the hourly rate from
 * the engine-wear settings and applying a multiplier from the log-in extras. Repairs in gems build
 * on the same hours, repairs in coins on car price and damage, and both then pass through the team
 * perk, which scales the result by a matching city. The A/B functions scale a given number and
 * leave it alone without log-in extras. At the end, small adapters hand these rules to the model's
 * service slots.
 */
#include "player/pricing_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/catalogue_interfaces.h"
#include "model/engine.h"
#include "model/extra_login_info.h"
#include "model/model_math.h"
#include "model/owned_object_lookups.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "player/user_data_manager.h"

namespace {

namespace Engines = BusinessExtension::UserEngineBusinessExtension;

// The repair prices' own perk.
constexpr int32_t kRepairPricePerk = 10;

const ExtraLoginInfo* LoginInfo() { return UserDataManager::SharedInstance().ExtraLoginInfo.get(); }

// Without log-in extras the factor is 1, so rush prices stay at their normal cost.
double SanityCheckedRushMultiplier() {
  const ExtraLoginInfo* info = LoginInfo();
  return info ? info->SanityCheckedAbRushCostMultiplier() : 1.0;
}

// A double taken to single precision; values beyond float's range become its largest value of
// the same sign and NaN stays NaN.
float ToFloatClamped(double value) {
  // NaN is answered before the clamp, whose comparisons have no usable order for it.
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

// A multiplier of 0, less or not a number leaves the value as it is; otherwise the product is
// taken to single precision and rounded up there.
int32_t ABModified(double multiplier, int32_t value) {
  // Going through single precision drops the tiny excess of a double product before the rounding
  // up: 1.1 * 100 is 110.00000000000001 as a double, which would round up to 111, but 110 as a
  // float. A real fraction still rounds up: 0.5 * 25 gives 12.5, then 13.
  if (!(multiplier > 0)) return value;
  const float product = ToFloatClamped(multiplier * value);
  return ModelMath::TruncateToInt32(std::ceil(product));
}

}  // namespace

PricingManager& PricingManager::SharedInstance() {
  static PricingManager instance;
  return instance;
}

// A started hour counts in full: 1 second and 3600 seconds both give 1, 3601 seconds give 2, and 0
// stays 0.
double PricingManager::ConvertSecondsToCeilingedHours(double seconds) {
  return std::ceil(seconds / 3600.0);
}

int32_t PricingManager::GetNormalCostFromRemainingSeconds(double seconds, double multiplier) const {
  return GetNormalCostFromRemainingSeconds(seconds, multiplier, 1.0);
}

// Rounds in two steps whose order matters: the hourly cost is cut to a whole number first, and the
// multiplied result is then rounded up. At a rate of 3 per hour, 5400 seconds are 2 hours; an
// hourMultiplier of 1.25 gives 7.5, cut to 7, and a multiplier of 0.5 gives 3.5, raised to 4.
int32_t PricingManager::GetNormalCostFromRemainingSeconds(double seconds, double multiplier,
                                                          double hourMultiplier) const {
  const double hours = ConvertSecondsToCeilingedHours(seconds);
  const int32_t base = ModelMath::TruncateToInt32(hours * hourMultiplier *
                                                  EngineWear::Get().Settings().RushCostPerHour);
  return ModelMath::CeilingToInt32(base * multiplier);
}

// The common rule of the ordinary rush prices. The negated test also sends NaN to 0, and a wait
// exactly as long as the free limit is still free; just above it, the whole started hour is
// charged.
int32_t PricingManager::RushPrice(double remaining) const {
  if (!(remaining > 0)) return 0;
  if (remaining <= EngineWear::Get().Settings().MinDurationForFreeOfCharge) return 0;
  return GetNormalCostFromRemainingSeconds(remaining, SanityCheckedRushMultiplier());
}

int32_t PricingManager::PriceInGemsForRushingAUserCarPart(const UserCarPart* part) const {
  return part ? RushPrice(part->RemainingInstallTime()) : 0;
}

int32_t PricingManager::PriceInGemsToRushAUserEnginePart(const UserEnginePart* part) const {
  return part ? RushPrice(part->RemainingInstallTime()) : 0;
}

int32_t PricingManager::PriceInGemsForRushingAUserKit(const UserKit* kit) const {
  return kit ? RushPrice(kit->RemainingInstallTime()) : 0;
}

int32_t PricingManager::PriceInGemsForRushingDeliveryOfUserCar(const UserCar& car) const {
  return RushPrice(car.RemainingDeliveryTime());
}

// The null test must come first, since typeid on a dereferenced null pointer throws. The exact
// type match is also what makes the static casts below valid.
int32_t PricingManager::PriceInGemsToRushUserEnginePartOrCarPart(const UserPart* part) const {
  if (!part) return 0;
  if (typeid(*part) == typeid(UserEnginePart)) {
    return PriceInGemsToRushAUserEnginePart(static_cast<const UserEnginePart*>(part));
  }
  if (typeid(*part) == typeid(UserCarPart)) {
    return PriceInGemsForRushingAUserCarPart(static_cast<const UserCarPart*>(part));
  }
  return 0;
}

// A wait below the free limit is charged here as a full hour, where RushPrice would answer 0. No
// remaining time still comes to 0, because it makes zero hours.
int32_t PricingManager::PriceInGemsForRushingAKitWithNoInstallationTime(const UserKit& kit) const {
  return GetNormalCostFromRemainingSeconds(kit.RemainingInstallTime(),
                                           SanityCheckedRushMultiplier());
}

int32_t PricingManager::PriceInGemsForRushingAPartWithNoInstallationTime(
    const UserPart& part) const {
  // Unlike the other rush prices, which fall back to a multiplier of 1, this one is 0 without
  // log-in extras.
  if (!LoginInfo()) return 0;
  int32_t seconds = ModelMath::TruncateToInt32(part.RemainingInstallTime());
  // Tested after the cut to whole seconds, so 0.9 seconds left counts as none and a part with an
  // install time of 7200 seconds is priced at 2 hours. Without a catalogue object the time, and so
  // the price, is 0.
  if (seconds == 0) {
    const IInstallableObject* catalogue = part.InstallableObject();
    seconds = catalogue ? catalogue->InstallTime() : 0;
  }
  return GetNormalCostFromRemainingSeconds(seconds, SanityCheckedRushMultiplier());
}

// Takes the hours from the remaining repair time, multiplies them by a rounded hourly rate and
// applies the perk last. An undamaged engine, or one whose repair time does not exceed the free
// limit, costs nothing.
int32_t PricingManager::PriceInGemsToRepairAUserEngine(const UserEngine& engine) const {
  if (!(engine.Damage > 0)) return 0;
  const EngineWearSettings settings = EngineWear::Get().Settings();
  const double remaining = Engines::RemainingRepairTime(engine);
  if (!(remaining > settings.MinDurationForFreeOfCharge)) return 0;
  // The repair multiplier is used as the server sent it: 0 makes a repair free.
  const ExtraLoginInfo* info = LoginInfo();
  // Without log-in extras this is 0, which makes the hourly rate 0 and the repair free.
  const double repairMultiplier = info ? info->AbRepairCostMultiplier : 0.0;
  const double perHour =
      std::ceil(settings.RushCostPerHour * SanityCheckedRushMultiplier() * repairMultiplier);
  // A negative or unreadable multiplier would pay the player for a repair: such a repair is free.
  if (!(perHour > 0)) return 0;
  // The rate was rounded up per hour, not over the total: a rate of 1.5 becomes 2, so 3 hours cost
  // 6 and not 5.
  const double price = ConvertSecondsToCeilingedHours(remaining) * perHour;
  return ModelMath::TruncateToInt32(
      PerksManager::PerkValueWithDoubleValue(price, kRepairPricePerk, 0));
}

// Adds the instant factor on top of the finished gem price, perk included, and rounds up: 5 gems
// become 6. A free repair stays free.
int32_t PricingManager::PriceInGemsToInstantlyRepairAUserEngine(const UserEngine& engine) const {
  const int32_t price = PriceInGemsToRepairAUserEngine(engine);
  if (price == 0) return 0;
  const double product =
      static_cast<double>(static_cast<float>(price)) * static_cast<double>(instantRepairFactor_);
  return ModelMath::CeilingToInt32(product);
}

// Charges the damage's share of MaxStress on a fraction of the catalogue price, whatever the
// repair time. With a price of 20000, a divisor of 10 and damage equal to MaxStress, the repair
// costs 2000 coins before the perk.
int32_t PricingManager::PriceInCoinsToRepairUserEngine(const UserEngine& engine) const {
  const std::shared_ptr<UserCar> car = engine.UserCar.lock();
  const std::shared_ptr<Car> catalogueCar =
      car ? BusinessExtension::UserCarBusinessExtension::Car(*car) : nullptr;
  const std::shared_ptr<model::Engine> catalogueEngine = Engines::Engine(engine);
  // The engine holds its car weakly, so the car may be gone; without it or either catalogue entry
  // there is no basis for a price and the answer is 0.
  if (!catalogueCar || !catalogueEngine) return 0;
  const int32_t divisor = EngineWear::Get().Settings().RepairCostDivisor;
  const int32_t maxStress = catalogueEngine->MaxStress();
  // Both values are divisors below, so zero has to be caught here.
  if (divisor == 0 || maxStress == 0) {
    JUVLog::Warning("PricingManager: RepairCostDivisor or MaxStress is 0; the repair costs 0 coins");
    return 0;
  }
  const double coins =
      catalogueCar->CoinPrice() * (1.0 / divisor) * (engine.Damage / maxStress);
  return ModelMath::TruncateToInt32(
      PerksManager::PerkValueWithDoubleValue(std::round(coins), kRepairPricePerk, 0));
}

int32_t PricingManager::GetABModifiedCarPriceFromOriginalPrice(int32_t value) const {
  const ExtraLoginInfo* info = LoginInfo();
  return ABModified(info ? info->AbCarMultiplier : 0.0, value);
}

// Uses the multiplier as received, not the checked one of the timed rush prices; 0 or missing
// extras therefore leave the cost unchanged.
int32_t PricingManager::GetABModifiedRushCostNumberFromOriginalRushCost(int32_t value) const {
  const ExtraLoginInfo* info = LoginInfo();
  return ABModified(info ? info->AbRushCostMultiplier : 0.0, value);
}

int32_t PricingManager::GetABModifiedCurrencyPackageValueFromOriginalValue(int32_t value) const {
  const ExtraLoginInfo* info = LoginInfo();
  return ABModified(info ? info->AbCurrencyMultiplier : 0.0, value);
}

int32_t PricingManager::GetABModifiedMissionAwardValueFromOriginalValue(int32_t value) const {
  const ExtraLoginInfo* info = LoginInfo();
  return ABModified(info ? info->AbMissionAwardMultiplier : 0.0, value);
}

std::vector<std::shared_ptr<TurfWarCity>> StoreTeamPerks::TeamTurfWarCities() {
  return UserDataManager::SharedInstance().TeamTurfWarCities();
}

std::shared_ptr<TeamMember> StoreTeamPerks::TeamMemberForUserID(const std::string& userId) {
  return UserDataManager::SharedInstance().GetTeamMemberWithUserID(userId);
}

// Perks do not add up: the search stops at the first matching city, so with cities of 10 and 20
// percent in that order the value rises by 10 percent.
double PerksManager::PerkValueWithDoubleValue(double value, int32_t perkType, int64_t date) {
  PerkTeamService& team = PerkTeam::Get();
  const std::vector<std::shared_ptr<TurfWarCity>> cities = team.TeamTurfWarCities();
  if (cities.empty()) return value;
  if (date > 0) {
    const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
    const std::shared_ptr<TeamMember> member =
        user ? team.TeamMemberForUserID(user->UserID) : nullptr;
    // A date equal to the join date still earns the perk. If the user or the membership record is
    // not found, the test is passed over and the perk applies.
    if (member && date < member->DateJoined) return value;
  }
  for (const std::shared_ptr<TurfWarCity>& city : cities) {
    // Type 0 marks a city without a perk, so it does not match even a request for type 0.
    if (!city || city->PerkType == 0 || city->PerkType != perkType) continue;
    const double percent = 100.0 + static_cast<double>(static_cast<float>(city->Value));
    // Multiplying before dividing keeps whole results whole: 100 * 110 / 100 is exactly 110, while
    // 100 * 1.1 would land just above it and round up to 111. A fraction rounds up, so 90 raised
    // by 15 percent is 103.5, then 104.
    return std::ceil(value * percent / 100.0);
  }
  return value;
}

// --- Slot installation ----------------------------------------------------------------------

namespace {

PricingManager& Pricing() { return PricingManager::SharedInstance(); }

// Turns the model's reference-based calls into PricingManager calls; taking an address here means
// the manager's null branches are not reached through this slot.
class OwnedPricingAnswers final : public OwnedPricingService {
 public:
  int32_t PriceInGemsToRushUserEnginePartOrCarPart(const UserPart& row) override {
    return Pricing().PriceInGemsToRushUserEnginePartOrCarPart(&row);
  }
  int32_t PriceInGemsForRushingAUserKit(const UserKit& kit) override {
    return Pricing().PriceInGemsForRushingAUserKit(&kit);
  }
  int32_t PriceInGemsForRushingDeliveryOfUserCar(const UserCar& car) override {
    return Pricing().PriceInGemsForRushingDeliveryOfUserCar(car);
  }
  int32_t PriceInCoinsToRepairUserEngine(const UserEngine& engine) override {
    return Pricing().PriceInCoinsToRepairUserEngine(engine);
  }
  int32_t PriceInGemsToRepairAUserEngine(const UserEngine& engine) override {
    return Pricing().PriceInGemsToRepairAUserEngine(engine);
  }
  int32_t PriceInGemsToInstantlyRepairAUserEngine(const UserEngine& engine) override {
    return Pricing().PriceInGemsToInstantlyRepairAUserEngine(engine);
  }
};

class PricingAnswers final : public PricingService {
 public:
  int32_t GetABModifiedRushCostNumberFromOriginalRushCost(int32_t cost) override {
    return Pricing().GetABModifiedRushCostNumberFromOriginalRushCost(cost);
  }
  int32_t GetABModifiedCarPriceFromOriginalPrice(int32_t price) override {
    return Pricing().GetABModifiedCarPriceFromOriginalPrice(price);
  }
};

class PerkAnswers final : public PerksService {
 public:
  double PerkValueWithDoubleValue(double value, int32_t perkType, int64_t date) override {
    return PerksManager::PerkValueWithDoubleValue(value, perkType, date);
  }
};

}  // namespace

struct PricingServices::Adapters {
  OwnedPricingAnswers owned;
  PricingAnswers pricing;
  PerkAnswers perks;
};

// The adapters must exist before the slots are pointed at them, which the order of the member
// declarations ensures. Destruction runs in reverse, so the installations end before the adapters
// go; keep adapters_ declared first.
PricingServices::PricingServices()
    : adapters_(std::make_unique<Adapters>()),
      owned_(OwnedPricing::InstallScoped(adapters_->owned)),
      pricing_(ServiceSlot<PricingService>::InstallScoped(adapters_->pricing)),
      perks_(ServiceSlot<PerksService>::InstallScoped(adapters_->perks)) {}

// Defined here because the unique_ptr needs the complete Adapters type to delete it, and the
// header only declares that type.
PricingServices::~PricingServices() = default;

// PricingManager turns the server-tuned numbers into the gem and coin prices the player sees:
// rushing a timed job, repairing an engine, and the player's A/B multipliers on car, rush,
// currency-package and mission-award values. PerksManager raises or lowers a value by the
// percentage of a team perk the player's team owns through a turf-war city. Both read their
// inputs (game settings, the log-in extras, the team's cities) at each call and cache nothing.
// PricingServices installs them into the model's price and perk slots. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/slot_installation.h"
#include "model/model_services.h"
#include "model/owned_services.h"
#include "model/player_services.h"

class TeamMember;
class TurfWarCity;
class UserCar;
class UserCarPart;
class UserEngine;
class UserEnginePart;
class UserKit;
class UserPart;

// The team state as the perk rule reads it; no cities and no members until the team state
// installs its own.
class PerkTeamService {
 public:
  virtual ~PerkTeamService() = default;
  // The cities the player's team owns, in the team's order.
  virtual std::vector<std::shared_ptr<TurfWarCity>> TeamTurfWarCities() { return {}; }
  // The player's own membership record; null outside a team.
  virtual std::shared_ptr<TeamMember> TeamMemberForUserID(const std::string& /*userId*/) {
    return nullptr;
  }
};
using PerkTeam = ServiceSlot<PerkTeamService>;

// The player store's team state as the perk rule reads it: the cities the player's team holds and
// the player's membership record in the loaded team. The client installs it for its run.
class StoreTeamPerks final : public PerkTeamService {
 public:
  std::vector<std::shared_ptr<TurfWarCity>> TeamTurfWarCities() override;
  std::shared_ptr<TeamMember> TeamMemberForUserID(const std::string& userId) override;
};

class PricingManager {
 public:
  static PricingManager& SharedInstance();

  static double ConvertSecondsToCeilingedHours(double seconds);
  int32_t GetNormalCostFromRemainingSeconds(double seconds, double multiplier) const;
  int32_t GetNormalCostFromRemainingSeconds(double seconds, double multiplier,
                                            double hourMultiplier) const;

  int32_t PriceInGemsForRushingAUserCarPart(const UserCarPart* part) const;
  int32_t PriceInGemsToRushAUserEnginePart(const UserEnginePart* part) const;
  int32_t PriceInGemsForRushingAUserKit(const UserKit* kit) const;
  int32_t PriceInGemsForRushingDeliveryOfUserCar(const UserCar& car) const;
  // The engine-part rule for exactly a UserEnginePart, the car-part rule for exactly a
  // UserCarPart, 0 for any other row.
  int32_t PriceInGemsToRushUserEnginePartOrCarPart(const UserPart* part) const;
  // The normal cost of the kit's remaining time, free limit and zero check left out.
  int32_t PriceInGemsForRushingAKitWithNoInstallationTime(const UserKit& kit) const;
  // The remaining whole seconds, or the part's full install time when none are left.
  int32_t PriceInGemsForRushingAPartWithNoInstallationTime(const UserPart& part) const;

  int32_t PriceInGemsToRepairAUserEngine(const UserEngine& engine) const;
  int32_t PriceInGemsToInstantlyRepairAUserEngine(const UserEngine& engine) const;
  int32_t PriceInCoinsToRepairUserEngine(const UserEngine& engine) const;

  int32_t GetABModifiedCarPriceFromOriginalPrice(int32_t value) const;
  int32_t GetABModifiedRushCostNumberFromOriginalRushCost(int32_t value) const;
  int32_t GetABModifiedCurrencyPackageValueFromOriginalValue(int32_t value) const;
  int32_t GetABModifiedMissionAwardValueFromOriginalValue(int32_t value) const;

 private:
  int32_t RushPrice(double remaining) const;
  // The instant-repair factor, kept in single precision.
  float instantRepairFactor_ = 1.1f;
};

class PerksManager {
 public:
  // The value raised by the first owned city's perk of that type; unchanged without a team city,
  // without one of that type, or when the date (in the unit of the join date; 0 or less for no
  // test) lies before the player joined the team.
  static double PerkValueWithDoubleValue(double value, int32_t perkType, int64_t date);
};

// The pricing and perk rules installed into the model's slots for the object's lifetime.
class PricingServices {
 public:
  PricingServices();
  ~PricingServices();
  PricingServices(const PricingServices&) = delete;
  PricingServices& operator=(const PricingServices&) = delete;

 private:
  struct Adapters;
  std::unique_ptr<Adapters> adapters_;
  SlotInstallation<OwnedPricingService> owned_;
  SlotInstallation<PricingService> pricing_;
  SlotInstallation<PerksService> perks_;
};

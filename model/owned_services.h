// What the player's owned cars, engines and rows ask of their neighbours beyond the catalogue
// look-ups of catalogue_lookup.h and part_lookup.h: the remaining catalogue look-ups (engine
// parts, wheel and tyre rows, colours, the cached part tree), the tuning values of engine wear and
// repairs, the signed-in player, the price rules and the garage's installers. Each is an
// interface whose defaults answer as if nothing were known; the static data catalogue, the
// player state and the garage install theirs at start-up, tests install doubles. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/model_services.h"

class CarColor;
class ICarDelivery;
class EnginePart;
class IInstaller;
class IUserInstallableObject;
class TireToCar;
class UserCar;
class UserEngine;
class UserKit;
class UserPart;
class WheelToCar;

class OwnedCatalogueLookup {
 public:
  virtual ~OwnedCatalogueLookup() = default;
  // The catalogue engine part of the id, purchasable or not; null when unknown.
  virtual std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t /*id*/) { return nullptr; }
  virtual std::shared_ptr<WheelToCar> WheelToCarByWheelIDAndCarID(int32_t /*wheelId*/,
                                                                  int32_t /*carId*/) {
    return nullptr;
  }
  // The first tyre-for-car row of the tyre, whatever its car.
  virtual std::shared_ptr<TireToCar> TireToCarByTireID(int32_t /*tireId*/) { return nullptr; }
  virtual std::shared_ptr<TireToCar> TireToCarByTireIDAndCarID(int32_t /*tireId*/,
                                                               int32_t /*carId*/) {
    return nullptr;
  }
  virtual std::shared_ptr<CarColor> CarColorByCarColorID(int32_t /*id*/) { return nullptr; }
  // Drops the cached part tree of the owned car.
  virtual void ResetPartsHierarchyForCar(const UserCar& /*car*/) {}
};

// The server-tuned values that engine wear and repairs read (GameSettings).
struct EngineWearSettings {
  int32_t EngineStressActivateDamage = 0;
  int32_t EngineStressMinHPLossPct = 0;
  int32_t EngineStressMaxHPLossPct = 0;
  int32_t MinDurationForFreeOfCharge = 0;
  int32_t RepairCostDivisor = 0;
  int32_t RushCostPerHour = 0;
};

class EngineWearSettingsService {
 public:
  virtual ~EngineWearSettingsService() = default;
  virtual EngineWearSettings Settings() { return {}; }
};

// The signed-in player as the owned-object rules see it.
class OwnedPlayerService {
 public:
  virtual ~OwnedPlayerService() = default;
  // The signed-in player's cars, in the player's order.
  virtual std::vector<std::shared_ptr<UserCar>> Cars() { return {}; }
  // Cancels the scheduled local notices of the engine's turbo and supercharger installations.
  virtual void CancelLocalInstallNotificationsForTurboAndSuperCharger(const UserEngine& /*e*/) {}
  // The A/B multipliers of the log-in extras; 0 (no change) when there are none.
  virtual double AbRushCostMultiplier() { return 0.0; }
  virtual double AbRepairCostMultiplier() { return 0.0; }
};

// The price rules of the player state. The defaults of the three repair prices follow the
// pricing rules over the wear settings, the team perks and the player's multipliers; the rush
// prices answer 0 until the player state installs its rules.
class OwnedPricingService {
 public:
  virtual ~OwnedPricingService() = default;
  virtual int32_t PriceInGemsToRushUserEnginePartOrCarPart(const UserPart& /*row*/) { return 0; }
  virtual int32_t PriceInGemsForRushingAUserKit(const UserKit& /*kit*/) { return 0; }
  virtual int32_t PriceInGemsForRushingDeliveryOfUserCar(const UserCar& /*car*/) { return 0; }
  virtual int32_t PriceInCoinsToRepairUserEngine(const UserEngine& engine);
  virtual int32_t PriceInGemsToRepairAUserEngine(const UserEngine& engine);
  virtual int32_t PriceInGemsToInstantlyRepairAUserEngine(const UserEngine& engine);
};

// The garage's installers and the car delivery job; null until the garage installs its own.
class OwnedInstallerFactory {
 public:
  virtual ~OwnedInstallerFactory() = default;
  virtual std::shared_ptr<IInstaller> CreatePartInstaller(const IUserInstallableObject& /*row*/,
                                                          const std::shared_ptr<UserCar>& /*car*/) {
    return nullptr;
  }
  virtual std::shared_ptr<IInstaller> CreateKitInstaller(const IUserInstallableObject& /*kit*/,
                                                         const std::shared_ptr<UserCar>& /*c*/) {
    return nullptr;
  }
  virtual std::shared_ptr<IInstaller> CreateWheelInstaller(
      const IUserInstallableObject& /*wheel*/, const std::shared_ptr<UserCar>& /*car*/) {
    return nullptr;
  }
  virtual std::shared_ptr<IInstaller> CreateTireInstaller(const IUserInstallableObject& /*tire*/,
                                                          const std::shared_ptr<UserCar>& /*c*/) {
    return nullptr;
  }
  // The paint installer of a colour on the car.
  virtual std::shared_ptr<IInstaller> CreateCarColorInstaller(
      const CarColor& /*color*/, const std::shared_ptr<UserCar>& /*userCar*/) {
    return nullptr;
  }
  virtual std::shared_ptr<ICarDelivery> CreateCarDelivery(const UserCar& /*car*/) { return nullptr; }
};

using OwnedCatalogue = ServiceSlot<OwnedCatalogueLookup>;
using EngineWear = ServiceSlot<EngineWearSettingsService>;
using OwnedPlayer = ServiceSlot<OwnedPlayerService>;
using OwnedPricing = ServiceSlot<OwnedPricingService>;
using OwnedInstallers = ServiceSlot<OwnedInstallerFactory>;

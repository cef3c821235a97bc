// The services of neighbouring subsystems that the catalogue rules call: the running sales, the
// team perks, the signed-in player's balances and campaign, asset addresses, the new-car period,
// and the factories of owned cars and paint installers. Each is a small interface whose defaults
// answer as if the service had nothing to say (no sale, no perk, empty balances, no address);
// the subsystem that owns the service installs its implementation at start-up, tests install
// doubles. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/slot_installation.h"

class Car;
class CarClass;
class CarColor;
class UserCar;
class IInstaller;

// One installed implementation per service type, or the service's defaults. Install(nullptr)
// goes back to the defaults; the installer keeps the object alive while it is installed.
// InstallScoped gives a token that takes the service out again (back to what was installed
// before) when it goes: what a test or a screen installs for its own lifetime.
template <class TService>
class ServiceSlot {
 public:
  static TService& Get() {
    static TService defaults;
    TService* installed = Installed();
    return installed ? *installed : defaults;
  }
  static void Install(TService* service) { Installed() = service; }
  [[nodiscard]] static SlotInstallation<TService> InstallScoped(TService& service) {
    return SlotInstallation<TService>(Installed(), service);
  }

 private:
  static TService*& Installed() {
    static TService* service = nullptr;
    return service;
  }
};

// Sales of the store.
class CarSalesService {
 public:
  virtual ~CarSalesService() = default;
  // The discount percentage of the car's running sale; none without a sale or once it ended.
  virtual std::optional<int32_t> SaleValueForCarID(int32_t /*carId*/) { return std::nullopt; }
  // Drops the sales that only last while the player looks at them (the showroom's sale section).
  virtual void ClearTemporaryCarSales() {}
};

// Team perks of owned turf-war cities.
class PerksService {
 public:
  virtual ~PerksService() = default;
  // The value raised by the player's team perk of that type; unchanged without one.
  virtual double PerkValueWithDoubleValue(double value, int32_t /*perkType*/,
                                          int64_t /*startDate*/) {
    return value;
  }
};

// The signed-in player as the catalogue rules see it.
class PlayerService {
 public:
  virtual ~PlayerService() = default;
  virtual int32_t Coins() { return 0; }
  // The premium currency.
  virtual int32_t Points() { return 0; }
  virtual bool HasCompletedCampaignClass(const CarClass& /*carClass*/) { return false; }
};

// Addresses of downloadable and local assets.
class AssetPathService {
 public:
  virtual ~AssetPathService() = default;
  // Base URL of asset bundles (cars, parts).
  virtual std::string UnityAssetBaseURL() { return ""; }
  // Base URL of general asset files (wraps).
  virtual std::string AssetBaseURL() { return ""; }
  // The path of that file in the persistent data folder when it exists, else empty. The version
  // is not used.
  virtual std::string CarAssetLocalURL(const std::string& name, int32_t version);
};

// The dealership's rule about new cars.
class NewCarPeriodService {
 public:
  virtual ~NewCarPeriodService() = default;
  // The car's `is_new_until_date` is set and the game clock, in whole seconds, is before it.
  virtual bool IsThisCarWithinNewPeriod(const Car& car);
};

// What a new owned car starts with.
struct NewUserCar {
  int32_t CarID = 0;
  int32_t BodyColorID = 0;
  int32_t WrapID = 0;
  int32_t ImgVersion = 0;
};

// Builders of the player's objects.
class OwnedObjectFactory {
 public:
  virtual ~OwnedObjectFactory() = default;
  // A new, initialised owned car with these values; null until the player state installs one.
  virtual std::shared_ptr<UserCar> CreateUserCar(const NewUserCar& /*values*/) { return nullptr; }
};

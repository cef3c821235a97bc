// What the inventory items and reward offers ask of the catalogue and of the player's car. The catalogue side is
// a look-up the static data catalogue installs (until then it finds nothing); the car side is a
// plain description of one owned car (OwnedCarFacts) that the caller fills from its UserCar, so
// the items never hold or reach into the player's objects. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/model_services.h"

class Car;
class CarColor;
class EnginePart;
class UpgradePackage;
class WheelReward;
class WheelToCar;

class InventoryCatalogueLookup {
 public:
  virtual ~InventoryCatalogueLookup() = default;
  // The catalogue's own list of every car (a shuffle reorders it for every later caller);
  // null while there is none.
  virtual std::vector<std::shared_ptr<Car>>* Cars() { return nullptr; }
  virtual int32_t CarPiecesRequiredByCarID(int32_t /*carId*/) { return 0; }
  virtual std::shared_ptr<CarColor> CarColorForCarColorID(int32_t /*id*/) { return nullptr; }
  virtual std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t /*id*/) { return nullptr; }
  virtual std::vector<int32_t> CarIDsFromEngineID(int32_t /*engineId*/) { return {}; }
  // The wheel's rows in file order.
  virtual std::vector<std::shared_ptr<WheelToCar>> WheelsToCarForWheelID(int32_t /*wheelId*/) {
    return {};
  }
  virtual bool HasWheelToCar(int32_t /*wheelId*/, int32_t /*carId*/) { return false; }
  // The diameters the row of the wheel and car offers, ascending.
  virtual std::vector<int32_t> WheelSizes(int32_t /*wheelId*/, int32_t /*carId*/) { return {}; }
  // -1 for an unknown wheel reward.
  virtual int32_t WheelIDByWheelRewardID(int32_t /*wheelRewardId*/) { return -1; }
  virtual std::shared_ptr<WheelReward> WheelRewardByWheelRewardID(int32_t /*id*/) {
    return nullptr;
  }
  virtual std::shared_ptr<UpgradePackage> UpgradePackageByPackageID(int32_t /*id*/) {
    return nullptr;
  }
  // The divisor as the settings library holds it.
  virtual int32_t CurrencyConvertorDivisor() { return 0; }
  // The settings in force, the player's override applied.
  virtual int32_t SellValuePercentForInventoryItems() { return 0; }
  virtual int32_t InventoryItemExpirationInMinutes() { return 0; }
};

// The inventory manager's view of how long an overflow item waits.
class InventoryOverflowService {
 public:
  virtual ~InventoryOverflowService() = default;
  // By default the setting `InventoryItemExpirationInMinutes` as the catalogue holds it now.
  virtual int32_t OverflowItemLifeInMinutes();
};

using InventoryCatalogue = ServiceSlot<InventoryCatalogueLookup>;
using InventoryOverflow = ServiceSlot<InventoryOverflowService>;

// One owned car as the inventory questions see it.
struct OwnedCarFacts {
  struct EnginePartRow {
    int32_t PartCategoryID = 0;
    int32_t PartID = 0;
  };
  struct OwnedWheel {
    int32_t WheelID = 0;
    int32_t Diameter = 0;
  };

  int32_t CarID = 0;
  int32_t BodyColorID = 0;
  // The owned car's own paint-locked flag (the catalogue car's `lock_paint` is asked apart).
  bool PaintLocked = false;
  bool AeroLocked = false;
  // The `PartID` of every owned body-part row.
  std::vector<int32_t> CarPartIDs;
  // Every owned part row of the car's engine.
  std::vector<EnginePartRow> EngineParts;
  // `Locked` of the installed wheels; none without installed wheels.
  std::optional<bool> InstalledWheelsLocked;
  // The configuration's owned wheels.
  std::vector<OwnedWheel> OwnedWheels;

  bool OwnsCarPartID(int32_t partId) const;
  bool OwnsEnginePartID(int32_t partId) const;
  // An owned engine row in that category with that id.
  bool OwnsEnginePart(int32_t partCategoryId, int32_t partId) const;
  // False without a catalogue car; the catalogue car's `lock_paint`; else the own flag.
  bool IsPaintLocked() const;
};

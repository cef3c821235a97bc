// What the part, kit, wheel and tyre models ask of their neighbours: the catalogue's part
// libraries (categories, the merged part lists, the new-part lists, wheels and tyres), the
// garage's perk-adjusted price, the player's installed parts and the builders of owned rows.
// Each is an interface whose defaults answer as if nothing were known (no category, no part,
// unchanged price, no owned row); the static data catalogue installs the library look-ups when
// it builds its libraries, the player state and the garage install theirs at start-up, tests
// install doubles. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/model_services.h"

class Brand;
class CarPart;
class EnginePart;
class IPart;
class Kit;
class PartCategory;
class Tire;
class TireToCar;
class UserCar;
class UserKit;
class UserPart;
class UserTire;
class UserWheel;
class Wheel;
class WheelToCar;

using PartCategoryList = std::vector<std::shared_ptr<PartCategory>>;
using IPartList = std::vector<std::shared_ptr<IPart>>;
using EnginePartList = std::vector<std::shared_ptr<EnginePart>>;

class PartModelLookup {
 public:
  virtual ~PartModelLookup() = default;
  // The shared category of the id, or null.
  virtual std::shared_ptr<PartCategory> PartCategoryByPartCategoryID(int32_t /*id*/) {
    return nullptr;
  }
  // The categories whose parent is the id, in store-file order.
  virtual PartCategoryList PartCategoriesWithParentID(int32_t /*parentId*/) { return {}; }
  // The body parts then the engine parts filed under the category.
  virtual IPartList PartsOfPartCategory(int32_t /*categoryId*/) { return {}; }
  // The categories of the body parts new for the car, then of the engine parts new for the
  // engine; an id may appear more than once.
  virtual std::vector<int32_t> NewPartCategoryIDs(int32_t /*carId*/, int32_t /*engineId*/) {
    return {};
  }
  // The engine's parts filed under the category, in store-file order.
  virtual EnginePartList EnginePartsOfCategoryAndEngine(int32_t /*categoryId*/,
                                                        int32_t /*engineId*/) {
    return {};
  }
  // New objects around the records of the id, or null.
  virtual std::shared_ptr<Wheel> WheelByWheelID(int32_t /*id*/) { return nullptr; }
  virtual std::shared_ptr<Tire> TireByTireID(int32_t /*id*/) { return nullptr; }
  // The first size of the car's stock wheel; 0 without one.
  virtual int32_t DefaultWheelSize(int32_t /*carId*/) { return 0; }
  virtual std::shared_ptr<Brand> BrandByBrandID(int32_t /*id*/) { return nullptr; }
};

// The garage's price rule.
class PartPriceService {
 public:
  virtual ~PartPriceService() = default;
  // The price after the player's team perks for the category; the price itself without a perk.
  virtual int32_t GetAdjustedPrice(int32_t price, int32_t /*partCategoryId*/) { return price; }
};

// The player's installed parts.
class InstalledPartService {
 public:
  virtual ~InstalledPartService() = default;
  // `IsLocked` of the part fitted to the car in the category; none when no part is fitted.
  virtual std::optional<bool> InstalledCarPartIsLocked(const UserCar& /*car*/,
                                                       int32_t /*categoryId*/) {
    return std::nullopt;
  }
  // The same on the car's engine.
  virtual std::optional<bool> InstalledEnginePartIsLocked(const UserCar& /*car*/,
                                                          int32_t /*categoryId*/) {
    return std::nullopt;
  }
};

// Builders of the owned rows made from catalogue objects; null until the player state installs
// its builders.
class OwnedPartFactory {
 public:
  virtual ~OwnedPartFactory() = default;
  virtual std::shared_ptr<UserPart> CreateUserCarPart(const CarPart& /*part*/) { return nullptr; }
  virtual std::shared_ptr<UserPart> CreateUserEnginePart(const EnginePart& /*part*/) {
    return nullptr;
  }
  virtual std::shared_ptr<UserKit> CreateUserKit(int32_t /*kitId*/) { return nullptr; }
  // A wheel of the row at the given diameter.
  virtual std::shared_ptr<UserWheel> CreateUserWheel(const WheelToCar& /*row*/,
                                                     int32_t /*diameter*/) {
    return nullptr;
  }
  virtual std::shared_ptr<UserTire> CreateUserTire(const TireToCar& /*row*/) { return nullptr; }
};

using PartModelCatalogue = ServiceSlot<PartModelLookup>;
using PartPrices = ServiceSlot<PartPriceService>;
using InstalledParts = ServiceSlot<InstalledPartService>;
using OwnedParts = ServiceSlot<OwnedPartFactory>;

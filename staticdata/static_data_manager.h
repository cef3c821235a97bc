// StaticDataManager: the facade through which the game asks questions of the static data
// catalogue. It forwards to the libraries of StaticDataLibraryManager and owns the access to the
// settings in force: the game-settings library's object with the per-player override laid over
// it at every log-in. The query operations of each catalogue domain join this class with their
// libraries. One instance per process, created on first use. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/error.h"
#include "foundation/map.h"
#include "staticdata/car_catalogue_queries.h"
#include "staticdata/game_settings.h"
#include "staticdata/level_and_asset_queries.h"
#include "staticdata/mission_queries.h"
#include "staticdata/part_category_node.h"
#include "staticdata/team_and_room_queries.h"
#include "staticdata/turf_war_queries.h"

namespace model {
class Engine;
}
class Car;
class MysteryBoxRewardCar;
class NpcUsers;
class OrderPackage;
class UpgradePackage;
class ViralReward;
class CarPart;
class EnginePart;
class IPart;
class Kit;
class PartCategory;
class Tire;
class TireToCar;
class Wheel;
class WheelToCar;

class StaticDataManager : public CarCatalogueQueries,
                          public LevelAndAssetQueries,
                          public MissionQueries,
                          public TeamAndRoomQueries,
                          public TurfWarQueries {
 public:
  // Gives the current per-player override text (the log-in extras' settings override), or none
  // when there are no log-in extras or no override. Installed at start-up by the player state.
  using OverrideSource = std::function<std::optional<std::string>()>;

  static StaticDataManager& SharedInstance();
  // Puts the instance back as a new process finds it: no query results kept, no override source.
  // For the test programs, whose cases each start so; the game keeps one facade to the end.
  static void ResetForTests();

  // The settings in force. Binds them first (ConfigureGameSettings) when none are held yet, so
  // this is never null, even before any static data is loaded.
  ::GameSettings& GameSettings();
  // Binds the game-settings library's object, then lays the per-player override over it. An
  // override that cannot be applied is returned; the entries before the failing one stay applied
  // and the binding stays.
  std::optional<Error> ConfigureGameSettings();
  void SetGameSettingsOverrideSource(OverrideSource source) { overrideSource_ = std::move(source); }

  // Has no effect: the facade is never cleared as a whole.
  void ClearData() {}

  // --- Parts and engines ----------------------------------------------------------------
  // The parent id whose children the category tree never expands.
  static constexpr int32_t UnexpandedParentCategoryID = 79;
  // The name of the body parts Brakes lists last.
  static constexpr const char* BrakePartName = "Brakes";

  // Every engine in library order; fetched once and kept, also across later loads.
  const std::vector<std::shared_ptr<model::Engine>>& Engines();
  // Null, after the unknown-id reaction, for an unknown id.
  std::shared_ptr<model::Engine> EngineByEngineID(int32_t id);

  // Null for id 0 without a look-up; a new object per call.
  std::shared_ptr<CarPart> CarPartByCarPartID(int32_t id);
  std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t id);
  std::shared_ptr<PartCategory> PartCategoryByPartCategoryID(int32_t id);
  std::shared_ptr<PartCategory> TopParentPartCategoryForPartCategoryID(int32_t id);
  // The car's parts of the stage, by `PartID` ascending.
  std::vector<std::shared_ptr<CarPart>> CarPartsForCarID(int32_t carId, int32_t stage,
                                                         bool onlyPurchasable);
  // The engine's parts of the stage, in store-file order.
  std::vector<std::shared_ptr<EnginePart>> EnginePartsForEngineID(int32_t engineId, int32_t stage,
                                                                  bool onlyPurchasable);
  // The engine's purchasable parts by category, groups in order of their first part.
  Map<int32_t, std::shared_ptr<EnginePart>> EnginePartsGroupedByCategoryForEngineID(
      int32_t engineId);
  // The purchasable parts, by stage and then by name (culture-aware); the input is untouched.
  static std::vector<std::shared_ptr<IPart>> OrderedAvailablePartsForCar(
      const std::vector<std::shared_ptr<IPart>>& parts);
  // The same over the category's body parts of the car and engine parts of its engine.
  std::vector<std::shared_ptr<IPart>> OrderedAvailablePartsForCar(const Car& car,
                                                                  const PartCategory& category);
  // The category's node: its ordered parts when it has any; else, unless its parent is 79, the
  // nodes of its upgradable children among `allCategories`, by name. A category met again below
  // itself (a cycle) is logged and not expanded again. The installed-part map is carried down
  // for the garage and changes no node.
  PartCategoryNode WrapSubPartCategoriesOf(
      const std::shared_ptr<PartCategory>& category,
      const std::vector<std::shared_ptr<PartCategory>>& allCategories, const Car& car,
      const std::unordered_map<int32_t, std::shared_ptr<IPart>>& installedParts);
  // Sorts by the categories' localised names, culture-aware; a node without a category sorts
  // as the empty name.
  static std::vector<PartCategoryNode>& AlphabeticallyOrderPartCategoriesInArray(
      std::vector<PartCategoryNode>& nodes);
  // Of neighbours with the same name, keeps the later one.
  static void RemoveSortedDuplicates(std::vector<PartCategoryNode>& nodes);
  // Every body part, those named BrakePartName last; built once.
  const std::vector<std::shared_ptr<CarPart>>& Brakes();
  // Every category but 67; the library's shared list.
  const std::vector<std::shared_ptr<PartCategory>>& AllPartCategories();
  static std::vector<int32_t> GetNonPerformancePartCategoryIDs();
  // The car's body parts (any purchasability, store-file order) in the categories; empty for a
  // null or empty list. The int argument has no effect.
  std::vector<std::shared_ptr<CarPart>> GetAllPartsForCarID(
      int32_t carId, int32_t unused, const std::vector<int32_t>* categoryIds);
  std::vector<std::shared_ptr<CarPart>> GetAllPartsForCarID(int32_t carId, int32_t unused,
                                                            int32_t categoryId);
  // The engine's parts whose adjusted coin price is at most the limit, outside the excluded
  // category; empty when that id is 0 or less.
  std::vector<std::shared_ptr<EnginePart>> GetAllEnginePartsForEngineID(int32_t engineId,
                                                                        int32_t priceLimit,
                                                                        int32_t excludedCategoryId);
  // The same for the engine of the player's car, leaving out the parts of each of the car's
  // kits the player has not settled on the engine. `settledKitIDs` are the `KitID`s of the
  // engine's owned kits that are not installing.
  std::vector<std::shared_ptr<EnginePart>> GetAllAvailableEnginePartsForUserCar(
      int32_t carId, const std::vector<int32_t>& settledKitIDs, int32_t priceLimit,
      int32_t excludedCategoryId);
  // The cars of the engine, in the catalogue's car order.
  std::vector<int32_t> GetCarIDsFromEngineID(int32_t engineId);
  // The cached part trees of the player's cars, by `UserCarID` in decimal.
  std::unordered_map<std::string, std::vector<PartCategoryNode>>& PartsHierarchyCache() {
    return partsHierarchy_;
  }
  // Drops the car's cached part tree; nothing for no car.
  void ResetPartsHierarchyForCar(std::optional<int32_t> userCarId);

  // --- Kits, wheels and tyres -----------------------------------------------------------
  // Null for id 0 without a look-up.
  std::shared_ptr<::Wheel> WheelByWheelID(int32_t id);
  std::shared_ptr<::Tire> TireByTireID(int32_t id);
  std::vector<std::shared_ptr<::Kit>> KitsByCarID(int32_t carId);
  std::shared_ptr<::Kit> KitByKitID(int32_t id);
  // Every tyre (wheel), fetched once and kept for the facade's life.
  const std::vector<std::shared_ptr<::Tire>>& Tires();
  const std::vector<std::shared_ptr<::Wheel>>& Wheels();
  // The shared wheel rows of the wheel, in file order.
  std::vector<std::shared_ptr<WheelToCar>> GetWheelsToCarForWheelID(int32_t wheelId);
  // The shared rows of the car whose wheel (tyre) has the stage; every row of the car for -1.
  std::vector<std::shared_ptr<WheelToCar>> GetWheelsToCarForCarID(int32_t carId, int32_t stage);
  std::vector<std::shared_ptr<TireToCar>> GetTiresToCarForCarID(int32_t carId, int32_t stage);
  // The categories that hold the kit's parts; none for no kit.
  std::optional<std::vector<std::shared_ptr<PartCategory>>> PartCategoriesForKit(const ::Kit* kit);

  // --- Store packages, rewards and inventory ---------------------------------------------
  std::shared_ptr<ViralReward> GetViralRewardByRewardID(int32_t rewardId);
  // Empty for a type no reward has.
  std::vector<std::shared_ptr<ViralReward>> GetViralRewardsByViralType(int32_t viralType);
  // Every purchase package in file order.
  std::vector<std::shared_ptr<OrderPackage>> OrderPackagesAll();
  // The packages with cash (gems) to show: hidden ones only while a currency sale runs for them,
  // by `SortOrder` ascending; none, not empty, when no package is left.
  std::optional<std::vector<std::shared_ptr<OrderPackage>>> OrderPackageCash();
  std::optional<std::vector<std::shared_ptr<OrderPackage>>> OrderPackagesGem();
  // A new object per call; null for an unknown id.
  std::shared_ptr<UpgradePackage> GetUpgradePackage(int32_t packageId);
  // By the reward's `reward_item_id`.
  std::shared_ptr<MysteryBoxRewardCar> GetMysteryBoxRewardCarByRewardCarID(int32_t rewardItemId);
  // There is no catalogue of non-player users: always null.
  std::shared_ptr<NpcUsers> GetNPCUsers() { return nullptr; }

 private:
  StaticDataManager() = default;

  std::shared_ptr<::GameSettings> gameSettings_;
  std::optional<std::vector<std::shared_ptr<model::Engine>>> engines_;
  std::optional<std::vector<std::shared_ptr<CarPart>>> brakes_;
  std::optional<std::vector<std::shared_ptr<::Tire>>> tires_;
  std::optional<std::vector<std::shared_ptr<::Wheel>>> wheels_;
  std::unordered_map<std::string, std::vector<PartCategoryNode>> partsHierarchy_;
  OverrideSource overrideSource_;
};

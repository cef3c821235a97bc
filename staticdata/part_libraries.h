// The libraries behind the upgrade catalogue: body parts, engine parts and the part-category
// tree, each over the record library of its store file, with the maps the garage's queries
// read (by brand, category, car or engine, and the parts new for a car or engine); and
// PartFusionStaticDataLibrary, which answers questions over body and engine parts together.
// Part look-ups build a new object per call; categories are built once per load and shared.
// Newness is fixed when the maps are built. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/frozen_map.h"
#include "foundation/map.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/part_category.h"
#include "records/part_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/composite_key.h"
#include "staticdata/mini_library.h"

using MiniCarPartLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniCarPart, &MiniDataTypes::MiniCarPart::get_part_id>;
using MiniEnginePartLibrary = FieldKeyedMiniLibrary<MiniDataTypes::MiniEnginePart,
                                                    &MiniDataTypes::MiniEnginePart::get_part_id>;
using MiniPartCategoryLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniPartCategory,
                          &MiniDataTypes::MiniPartCategory::get_part_category_id>;

using CarPartList = std::vector<std::shared_ptr<CarPart>>;
using EnginePartList = std::vector<std::shared_ptr<EnginePart>>;
using IPartList = std::vector<std::shared_ptr<IPart>>;
using PartCategoryList = std::vector<std::shared_ptr<PartCategory>>;
using IdMap = Map<int32_t, int32_t>;
// The catalogue's read-only indexes, built at each load.
using IdIndex = FrozenMap<int32_t, int32_t>;

// The engine-part category the catalogue leaves out altogether.
inline constexpr int32_t DroppedPartCategoryID = 67;

class CarPartStaticDataLibrary : public AbstractStaticDataLibrary<MiniCarPartLibrary, CarPart> {
 public:
  // Also installs the part side of the models' catalogue look-ups.
  CarPartStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  void TakeMinis(std::vector<Mini>&& minis) override;
  void UpdateMaps() override;

  // A new part, or null (also for a part that is not purchasable when only those are asked).
  std::shared_ptr<CarPart> GetCarPartByCarPartID(int32_t id, bool onlyPurchasable = false) const;
  // The parts of the ids that exist, pass the flag and are of the type asked, in id order.
  template <class T>
  std::vector<std::shared_ptr<T>> GetCarPartsByCarPartIDArray(std::span<const int32_t> ids,
                                                              bool onlyPurchasable) const {
    std::vector<std::shared_ptr<T>> parts;
    for (const int32_t id : ids) {
      if (auto part = std::dynamic_pointer_cast<T>(GetCarPartByCarPartID(id, onlyPurchasable))) {
        parts.push_back(std::move(part));
      }
    }
    return parts;
  }
  CarPartList GetCarPartsByCarIDNumber(int32_t carId, bool onlyPurchasable) const;
  CarPartList GetAllCarPartsWithPartCategoryIDNumber(int32_t categoryId) const;
  CarPartList GetAllCarPartsWithBrandIDNumber(int32_t brandId) const;
  CarPartList GetAllCarPartsWithPartCategoryIDNumberCarIDNumber(int32_t categoryId,
                                                                int32_t carId) const;
  // Record `coin_price` from low to high, both included, in store-file order.
  CarPartList GetCarPartsWithinCoinPriceLow(int32_t low, int32_t high) const;
  // 0 when there is no such part.
  int32_t GetPartCategoryIDForCarPartID(int32_t id) const;
  const std::vector<int32_t>& GetAllPartIDsOfCarPartsThatAreNewForCarID(int32_t carId) const;
  // Each category once, in order of its first new part.
  const std::vector<int32_t>& GetAllPartCategoryIDsOfCarPartsThatAreNewForCarID(
      int32_t carId) const;

 private:
  CarPartList PartsOf(std::span<const int32_t> ids, bool onlyPurchasable) const;

  IdIndex byBrand_, byCategory_, byCar_;
  FrozenMap<CompositeID, int32_t> byCategoryAndCar_;
  IdMap newByCar_, newCategoriesByCar_;
};

class EnginePartStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniEnginePartLibrary, EnginePart> {
 public:
  // The sort key that orders a category's parts by stage.
  static constexpr std::string_view StageSortKey = "Stage";

  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // Takes the records, dropping every part of category 67 before anything else sees them.
  void TakeMinis(std::vector<Mini>&& minis) override;
  void UpdateMaps() override;
  // Null for a part that is not purchasable.
  std::shared_ptr<EnginePart> CreateAndPopulateStaticObjectFromMini(
      const MiniDataTypes::MiniEnginePart* record) const;
  std::any CreateAndPopulateStaticObjectFromMini(const std::any& record) const override;

  std::shared_ptr<EnginePart> GetEnginePartByEnginePartID(int32_t id,
                                                          bool onlyPurchasable = false) const;
  EnginePartList GetEnginePartsWithArrayOfPartIDs(const std::vector<int32_t>& ids) const;
  EnginePartList GetEnginePartsWithArrayOfPartIDsOnlyIfPurchaseable(const std::vector<int32_t>& ids,
                                                                    bool onlyPurchasable) const;
  EnginePartList GetEnginePartsByEngineIDNumber(int32_t engineId, bool onlyPurchasable) const;
  EnginePartList GetAllEnginePartsWithPartCategoryIDNumber(int32_t categoryId) const;
  EnginePartList GetEnginePartsBelongingToPartCategoryIDNumber(int32_t categoryId) const;
  EnginePartList GetEnginePartsBelongingToPartCategoryIDNumber(int32_t categoryId,
                                                               int32_t engineId) const;
  // The parts, not their ids.
  EnginePartList GetEnginePartIDsBelongingToPartCategoryIDNumber(int32_t categoryId,
                                                                 int32_t engineId) const;
  // Sorted by stage when the key is StageSortKey and the flag is set; else store-file order.
  EnginePartList GetEnginePartsBelongingToPartCategoryIDNumber(
      int32_t categoryId, int32_t engineId, const std::optional<std::string>& sortKey,
      bool sort) const;
  EnginePartList GetAllEnginePartsWithBrandIDNumber(int32_t brandId) const;
  // 0 when there is no such part.
  int32_t GetPartCategoryIDNumberForEnginePartIDNumber(int32_t id) const;
  const std::vector<int32_t>& GetAllPartIDsOfEnginePartsThatAreNewForEngineID(
      int32_t engineId) const;
  const std::vector<int32_t>& GetAllPartCategoryIDsOfEnginePartsThatAreNewForEngineID(
      int32_t engineId) const;
  static int CompareEnginePartsByStageAscending(const EnginePart& a, const EnginePart& b);

 private:
  EnginePartList PartsOf(std::span<const int32_t> ids, bool onlyPurchasable) const;

  IdIndex byBrand_, byCategory_, byEngine_;
  FrozenMap<CompositeID, int32_t> byCategoryAndEngine_;
  IdMap newByEngine_, newCategoriesByEngine_;
};

class PartCategoryStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniPartCategoryLibrary, PartCategory> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  void TakeMinis(std::vector<Mini>&& minis) override;
  // Builds one shared category per record and each category's top-level category. A category
  // whose parent chain is broken (a parent id naming no category, or a cycle) is logged and has
  // no top-level category.
  void UpdateMaps() override;
  void ClearAllData() override;

  std::shared_ptr<PartCategory> GetPartCategoryByPartCategoryID(int32_t id) const;
  // The category itself when it is top-level; null for an unknown id or a broken chain.
  std::shared_ptr<PartCategory> GetTopPartCategoryForPartCategoryID(int32_t id) const;
  // The child categories in store-file order.
  PartCategoryList GetAllPartCategoriesWithParentPartCategoryIDNumber(int32_t parentId) const;
  // The categories of the ids that exist, in id order.
  PartCategoryList GetArrayOfPartCategoryColorsFromArrayOfIDs(
      const std::vector<int32_t>& ids) const;
  // Every category but 67, as new objects apart from the shared ones; built once.
  const ObjectList* SlowAndDiscouragedGetAllObjects();

 private:
  IdMap children_;
  std::unordered_map<int32_t, std::shared_ptr<PartCategory>> byId_;
  std::unordered_map<int32_t, std::shared_ptr<PartCategory>> topById_;
};

class PartFusionStaticDataLibrary {
 public:
  PartFusionStaticDataLibrary(const CarPartStaticDataLibrary& carParts,
                              const EnginePartStaticDataLibrary& engineParts)
      : carParts_(&carParts), engineParts_(&engineParts) {}
  const CarPartStaticDataLibrary& CarPartLibrary() const { return *carParts_; }
  const EnginePartStaticDataLibrary& EnginePartLibrary() const { return *engineParts_; }

  // The body part of the id, else the engine part of the id, else null.
  std::shared_ptr<IPart> GetPartByPartID(int32_t id) const;
  // The body-part list of the car, then the engine-part list of the engine.
  std::vector<int32_t> GetAllPartIDsOfPartsThatAreNewForCarID(int32_t carId,
                                                              int32_t engineId) const;
  std::vector<int32_t> GetAllPartCategoryIDsOfPartsThatAreNewForCarID(int32_t carId,
                                                                      int32_t engineId) const;
  // A purchasable tyre (wheel) whose new-until time is at or after the server time now.
  bool HaveNewTires() const;
  bool HaveNewWheels() const;
  static IPartList MergeCarAndEngineParts(const CarPartList& carParts,
                                          const EnginePartList& engineParts);
  IPartList GetAllPartsBelongingToPartCategoryIDNumber(int32_t categoryId, int32_t carId,
                                                       int32_t engineId) const;
  IPartList GetAllPartsBelongingToPartCategoryIDNumber(int32_t categoryId) const;
  IPartList GetAllPartsWithBrandIDNumber(int32_t brandId) const;
  IPartList GetAllPartsBelongingToCarIDNumberAndPartCategory(int32_t carId,
                                                             int32_t categoryId) const;
  CarPartList GetAllCarPartsBelongingToCarIDNumberAndPartCategory(int32_t carId,
                                                                  int32_t categoryId) const;
  // Empty for a car the catalogue lacks (after the car look-up's own reaction).
  EnginePartList GetAllEnginePartsBelongingToCarIDNumberAndPartCategory(int32_t carId,
                                                                        int32_t categoryId) const;

 private:
  const CarPartStaticDataLibrary* carParts_;
  const EnginePartStaticDataLibrary* engineParts_;
};

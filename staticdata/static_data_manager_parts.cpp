// The part, engine, kit, wheel and tyre queries of the facade.
#include <algorithm>
#include <unordered_set>

#include "foundation/juv_log.h"
#include "foundation/natural_order.h"
#include "model/car.h"
#include "model/catalogue_lookup.h"
#include "model/engine.h"
#include "model/part_business_extensions.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Builds one node; `ancestors` are the categories above it on the way down, so a cycle in the
// data ends the descent instead of recursing without end.
PartCategoryNode WrapCategory(StaticDataManager& manager,
                              const std::shared_ptr<PartCategory>& category,
                              const std::vector<std::shared_ptr<PartCategory>>& allCategories,
                              const Car& car, std::unordered_set<int32_t>& ancestors) {
  // A node ends in one of three ways: with parts, with neither parts nor subcategories (no
  // category, or a parent of 79), or with a list of subcategories, which may be empty.
  PartCategoryNode node;
  node.Category = category;
  if (!category) return node;
  std::vector<std::shared_ptr<IPart>> parts =
      Libraries().PartFusionStaticDataLibrary().GetAllPartsBelongingToPartCategoryIDNumber(
          category->ID(), car.Record().get_car_id(), car.Record().get_engine_id());
  // The test is on the unfiltered list. A category whose parts are all unpurchasable therefore
  // still ends here, with an empty list of parts, and its children are not visited.
  if (!parts.empty()) {
    node.Parts = StaticDataManager::OrderedAvailablePartsForCar(parts);
    return node;
  }
  if (category->ParentPartCategoryID() == StaticDataManager::UnexpandedParentCategoryID)
    return node;
  node.Subcategories.emplace();
  // Inserted before the children are walked, so a category that is its own parent is caught too.
  // With 10 under 12 and 12 under 10, a walk from 10 enters 12, meets 10 in the set, logs it and
  // goes on with the next child.
  ancestors.insert(category->ID());
  for (const std::shared_ptr<PartCategory>& child : allCategories) {
    // Only children have to be upgradable; the category the walk starts from is not tested.
    if (!child || child->ParentPartCategoryID() != category->ID() || !child->Upgradable()) continue;
    if (ancestors.contains(child->ID())) {
      JUVLog::Error("Part category " + std::to_string(child->ID()) +
                    " is its own ancestor; the category tree stops there");
      continue;
    }
    node.Subcategories->push_back(WrapCategory(manager, child, allCategories, car, ancestors));
  }
  // Taken out on the way back up, so the set holds just the path to the node being built. Without
  // this, categories finished in one branch would look like ancestors in the next.
  ancestors.erase(category->ID());
  StaticDataManager::AlphabeticallyOrderPartCategoriesInArray(*node.Subcategories);
  return node;
}

// Nodes without a category share the empty name, so RemoveSortedDuplicates treats two such
// neighbours as duplicates.
std::string NodeName(const PartCategoryNode& node) {
  return node.Category ? node.Category->Name() : std::string();
}

// The rows whose catalogue object has the stage; every row for stage -1.
template <class Row, class StageOf>
std::vector<std::shared_ptr<Row>> RowsAtStage(const std::vector<std::shared_ptr<Row>>& rows,
                                              int32_t stage, StageOf stageOf) {
  if (stage == -1) return rows;
  std::vector<std::shared_ptr<Row>> kept;
  for (const auto& row : rows) {
    const std::optional<int32_t> rowStage = stageOf(*row);
    // An empty optional never equals a number, so a row whose wheel or tyre cannot be found is
    // dropped for every stage except -1, which returns above without asking.
    if (rowStage == stage) kept.push_back(row);
  }
  return kept;
}

}  // namespace

const std::vector<std::shared_ptr<model::Engine>>& StaticDataManager::Engines() {
  // The optional records that the fetch was made, not that it found anything: an empty list is
  // kept as well and is not fetched again.
  if (!engines_) {
    const auto* all = Libraries().EngineLibrary().SlowAndDiscouragedGetAllObjects();
    engines_ = all ? *all : std::vector<std::shared_ptr<model::Engine>>();
  }
  return *engines_;
}

std::shared_ptr<model::Engine> StaticDataManager::EngineByEngineID(int32_t id) {
  return Libraries().EngineLibrary().GetEngineByEngineID(id);
}

std::shared_ptr<CarPart> StaticDataManager::CarPartByCarPartID(int32_t id) {
  if (id == 0) return nullptr;
  return Libraries().CarPartLibrary().GetCarPartByCarPartID(id);
}

std::shared_ptr<EnginePart> StaticDataManager::EnginePartByEnginePartID(int32_t id) {
  if (id == 0) return nullptr;
  return Libraries().EnginePartLibrary().GetEnginePartByEnginePartID(id);
}

std::shared_ptr<PartCategory> StaticDataManager::PartCategoryByPartCategoryID(int32_t id) {
  return Libraries().PartCategoryLibrary().GetPartCategoryByPartCategoryID(id);
}

std::shared_ptr<PartCategory> StaticDataManager::TopParentPartCategoryForPartCategoryID(
    int32_t id) {
  return Libraries().PartCategoryLibrary().GetTopPartCategoryForPartCategoryID(id);
}

std::vector<std::shared_ptr<CarPart>> StaticDataManager::CarPartsForCarID(int32_t carId,
                                                                          int32_t stage,
                                                                          bool onlyPurchasable) {
  std::vector<std::shared_ptr<CarPart>> parts =
      Libraries().CarPartLibrary().GetCarPartsByCarIDNumber(carId, onlyPurchasable);
  std::erase_if(parts, [stage](const auto& part) { return part->Stage() != stage; });
  // Rows with the same `PartID` keep the order the library gave them.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a->PartID() < b->PartID(); });
  return parts;
}

std::vector<std::shared_ptr<EnginePart>> StaticDataManager::EnginePartsForEngineID(
    int32_t engineId, int32_t stage, bool onlyPurchasable) {
  std::vector<std::shared_ptr<EnginePart>> parts =
      Libraries().EnginePartLibrary().GetEnginePartsByEngineIDNumber(engineId, onlyPurchasable);
  std::erase_if(parts, [stage](const auto& part) { return part->Stage() != stage; });
  return parts;
}

Map<int32_t, std::shared_ptr<EnginePart>>
StaticDataManager::EnginePartsGroupedByCategoryForEngineID(int32_t engineId) {
  Map<int32_t, std::shared_ptr<EnginePart>> groups;
  for (auto& part :
       Libraries().EnginePartLibrary().GetEnginePartsByEngineIDNumber(engineId, true)) {
    // The first part of a category creates its group, and later parts are appended, so each group
    // keeps the library's order.
    groups[part->PartCategoryID()].push_back(std::move(part));
  }
  return groups;
}

std::vector<std::shared_ptr<IPart>> StaticDataManager::OrderedAvailablePartsForCar(
    const std::vector<std::shared_ptr<IPart>>& parts) {
  std::vector<std::shared_ptr<IPart>> available;
  for (const auto& part : parts) {
    if (part && part->IsPurchasable()) available.push_back(part);
  }
  // The name decides only within a stage: stage 2 "Cam", stage 1 "Turbo" and stage 1 "Exhaust"
  // come out as Exhaust, Turbo, Cam. Parts equal in both keep their input order.
  std::stable_sort(available.begin(), available.end(), [](const auto& a, const auto& b) {
    if (a->Stage() != b->Stage()) return a->Stage() < b->Stage();
    return NaturalOrder::CompareText(a->Name(), b->Name()) < 0;
  });
  return available;
}

std::vector<std::shared_ptr<IPart>> StaticDataManager::OrderedAvailablePartsForCar(
    const Car& car, const PartCategory& category) {
  return OrderedAvailablePartsForCar(
      Libraries().PartFusionStaticDataLibrary().GetAllPartsBelongingToPartCategoryIDNumber(
          category.ID(), car.Record().get_car_id(), car.Record().get_engine_id()));
}

PartCategoryNode StaticDataManager::WrapSubPartCategoriesOf(
    const std::shared_ptr<PartCategory>& category,
    const std::vector<std::shared_ptr<PartCategory>>& allCategories, const Car& car,
    const std::unordered_map<int32_t, std::shared_ptr<IPart>>& /*installedParts*/) {
  // Starts empty for each call, since WrapCategory adds the starting category itself; nothing
  // carries over from one tree to the next.
  std::unordered_set<int32_t> ancestors;
  return WrapCategory(*this, category, allCategories, car, ancestors);
}

std::vector<PartCategoryNode>& StaticDataManager::AlphabeticallyOrderPartCategoriesInArray(
    std::vector<PartCategoryNode>& nodes) {
  std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
    return NaturalOrder::CompareText(NodeName(a), NodeName(b)) < 0;
  });
  return nodes;
}

// Compares neighbours only, so equal names must already stand together, as they do after
// AlphabeticallyOrderPartCategoriesInArray. The match is exact, so names that differ in case both
// stay.
void StaticDataManager::RemoveSortedDuplicates(std::vector<PartCategoryNode>& nodes) {
  std::size_t i = 0;
  while (i + 1 < nodes.size()) {
    if (NodeName(nodes[i]) == NodeName(nodes[i + 1])) {
      // The index stays put after an erase, so the survivor is compared with its new neighbour. A
      // run A1, A2, A3, B of which the first three share a name shrinks to A2, A3, B and then to
      // A3, B.
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

const std::vector<std::shared_ptr<CarPart>>& StaticDataManager::Brakes() {
  if (!brakes_) {
    const auto* all = Libraries().CarPartLibrary().SlowAndDiscouragedGetAllObjects();
    std::vector<std::shared_ptr<CarPart>> parts =
        all ? *all : std::vector<std::shared_ptr<CarPart>>();
    // The predicate is true for the parts that go first, hence the "not equal". Both halves keep
    // library order: Hood, Brakes, Spoiler becomes Hood, Spoiler, Brakes.
    std::stable_partition(parts.begin(), parts.end(),
                          [](const auto& part) { return part->Name() != BrakePartName; });
    brakes_ = std::move(parts);
  }
  return *brakes_;
}

const std::vector<std::shared_ptr<PartCategory>>& StaticDataManager::AllPartCategories() {
  return *Libraries().PartCategoryLibrary().SlowAndDiscouragedGetAllObjects();
}

std::vector<int32_t> StaticDataManager::GetNonPerformancePartCategoryIDs() {
  return {5, 6, 11, 19, 20, 24, 25, 26};
}

std::vector<std::shared_ptr<CarPart>> StaticDataManager::GetAllPartsForCarID(
    int32_t carId, int32_t /*unused*/, const std::vector<int32_t>* categoryIds) {
  if (!categoryIds || categoryIds->empty()) return {};
  std::vector<std::shared_ptr<CarPart>> parts =
      Libraries().CarPartLibrary().GetCarPartsByCarIDNumber(carId, false);
  // Unpurchasable parts are among the candidates, as the look-up above passes false for its
  // purchasable filter.
  std::erase_if(parts,
                [&](const auto& part) { return !Contains(*categoryIds, part->PartCategoryID()); });
  return parts;
}

std::vector<std::shared_ptr<CarPart>> StaticDataManager::GetAllPartsForCarID(int32_t carId,
                                                                             int32_t unused,
                                                                             int32_t categoryId) {
  // The null pointer selects the list overload, which answers it with an empty result; an id of 0
  // or less thus means no parts, not every category.
  if (categoryId <= 0) return GetAllPartsForCarID(carId, unused, nullptr);
  const std::vector<int32_t> ids{categoryId};
  return GetAllPartsForCarID(carId, unused, &ids);
}

std::vector<std::shared_ptr<EnginePart>> StaticDataManager::GetAllEnginePartsForEngineID(
    int32_t engineId, int32_t priceLimit, int32_t excludedCategoryId) {
  if (excludedCategoryId <= 0) return {};
  std::vector<std::shared_ptr<EnginePart>> parts =
      Libraries().EnginePartLibrary().GetEnginePartsByEngineIDNumber(engineId, false);
  // The limit is inclusive: with a limit of 500, a part at 500 stays and one at 501 goes. A part
  // of the excluded category goes whatever its price.
  std::erase_if(parts, [&](const auto& part) {
    return part->CoinPrice() > priceLimit || part->PartCategoryID() == excludedCategoryId;
  });
  return parts;
}

std::vector<std::shared_ptr<EnginePart>> StaticDataManager::GetAllAvailableEnginePartsForUserCar(
    int32_t carId, const std::vector<int32_t>& settledKitIDs, int32_t priceLimit,
    int32_t excludedCategoryId) {
  const std::shared_ptr<Car> car = CarByCarID(carId);
  // The engine has to exist in the catalogue as well as the car; the id alone would not show that.
  if (!car || !EngineByEngineID(car->Record().get_engine_id())) return {};
  const int32_t engineId = car->Record().get_engine_id();
  std::vector<std::shared_ptr<EnginePart>> candidates =
      GetAllEnginePartsForEngineID(engineId, priceLimit, excludedCategoryId);
  // Collects the `PartID`s of every kit of the car that is not settled. Belonging to one such kit
  // is enough: if settled kit 1 holds parts 7 and 8 and unsettled kit 2 holds 8 and 9, then 8 and
  // 9 are left out and 7 stays.
  std::unordered_set<int32_t> excluded;
  for (const auto& kit : KitsByCarID(carId)) {
    if (Contains(settledKitIDs, kit->KitID())) continue;
    for (const auto& part :
         BusinessExtension::KitBusinessExtension::GetAllEnginePartIDsbelongingToKitWithEngineID(
             *kit, engineId)) {
      excluded.insert(part->PartID());
    }
  }
  // Matching by `PartID` rather than by pointer works whether or not the two look-ups return the
  // same objects.
  std::erase_if(candidates, [&](const auto& part) { return excluded.contains(part->PartID()); });
  return candidates;
}

std::vector<int32_t> StaticDataManager::GetCarIDsFromEngineID(int32_t engineId) {
  std::vector<int32_t> ids;
  for (const auto& car : CarCatalogue::Get().CarsWithEngineID(engineId))
    ids.push_back(car->CarID());
  return ids;
}

void StaticDataManager::ResetPartsHierarchyForCar(std::optional<int32_t> userCarId) {
  // The key must be written just as the users of PartsHierarchyCache write it, in plain decimal:
  // car 42 is "42". Erasing a key that is not there does nothing.
  if (userCarId) partsHierarchy_.erase(std::to_string(*userCarId));
}

std::shared_ptr<Wheel> StaticDataManager::WheelByWheelID(int32_t id) {
  if (id == 0) return nullptr;
  return Libraries().WheelLibrary().GetWheelByWheelID(id);
}

std::shared_ptr<Tire> StaticDataManager::TireByTireID(int32_t id) {
  if (id == 0) return nullptr;
  return Libraries().TireLibrary().GetTireByTireID(id);
}

std::vector<std::shared_ptr<Kit>> StaticDataManager::KitsByCarID(int32_t carId) {
  return Libraries().KitLibrary().GetAllKitsForCarIDNumber(carId);
}

std::shared_ptr<Kit> StaticDataManager::KitByKitID(int32_t id) {
  return Libraries().KitLibrary().GetKitByKitID(id);
}

const std::vector<std::shared_ptr<Tire>>& StaticDataManager::Tires() {
  // Copies the list of shared pointers, so the tyres in it live as long as this facade holds them,
  // and a later load does not change the list.
  if (!tires_) tires_ = *Libraries().TireLibrary().SlowAndDiscouragedGetAllObjects();
  return *tires_;
}

const std::vector<std::shared_ptr<Wheel>>& StaticDataManager::Wheels() {
  if (!wheels_) wheels_ = *Libraries().WheelLibrary().SlowAndDiscouragedGetAllObjects();
  return *wheels_;
}

std::vector<std::shared_ptr<WheelToCar>> StaticDataManager::GetWheelsToCarForWheelID(
    int32_t wheelId) {
  std::vector<std::shared_ptr<WheelToCar>> rows;
  // Scans all rows on each call, at a cost that grows with the whole table; the per-car queries
  // below go through the library's RowsOfCar instead.
  for (const auto& row : *Libraries().WheelToCarLibrary().SlowAndDiscouragedGetAllObjects()) {
    if (row->WheelID() == wheelId) rows.push_back(row);
  }
  return rows;
}

std::vector<std::shared_ptr<WheelToCar>> StaticDataManager::GetWheelsToCarForCarID(int32_t carId,
                                                                                   int32_t stage) {
  return RowsAtStage(Libraries().WheelToCarLibrary().RowsOfCar(carId), stage,
                     [](const WheelToCar& row) -> std::optional<int32_t> {
                       const std::shared_ptr<Wheel> wheel = row.Wheel();
                       // No wheel means no stage, which RowsAtStage never matches to a requested
                       // one.
                       if (!wheel) return std::nullopt;
                       return wheel->Stage();
                     });
}

std::vector<std::shared_ptr<TireToCar>> StaticDataManager::GetTiresToCarForCarID(int32_t carId,
                                                                                 int32_t stage) {
  TireToCarStaticDataLibrary& library = Libraries().TireToCarLibrary();
  const auto& all = *library.SlowAndDiscouragedGetAllObjects();
  std::vector<std::shared_ptr<TireToCar>> rows;
  // This library gives positions in its full list, not the rows themselves as the wheel library
  // does, so each is resolved against `all`. A position past the end is skipped.
  for (const std::size_t i : library.RowsOfCar(carId)) {
    if (i < all.size()) rows.push_back(all[i]);
  }
  const TireStaticDataLibrary& tires = Libraries().TireLibrary();
  return RowsAtStage(rows, stage, [&](const TireToCar& row) -> std::optional<int32_t> {
    const std::shared_ptr<Tire> tire = tires.GetTireByTireID(row.TireID());
    if (!tire) return std::nullopt;
    return tire->Stage();
  });
}

std::optional<std::vector<std::shared_ptr<PartCategory>>> StaticDataManager::PartCategoriesForKit(
    const Kit* kit) {
  // No kit gives no list at all, which a caller can tell apart from a kit whose parent category
  // has no children.
  if (!kit) return std::nullopt;
  return Libraries().PartCategoryLibrary().GetAllPartCategoriesWithParentPartCategoryIDNumber(
      kit->KitPartsParentCategoryID());
}

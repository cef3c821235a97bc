/*
 * Indexes body parts, engine parts and part categories, and answers look-ups by id, brand,
 * category, car and engine. Records arrive through TakeMinis, and UpdateMaps then derives further
 * indexes; each override calls the base version first because it reads the records the base holds.
 * The indexes store part ids, and part objects are built from the records on request, whereas
 * category objects are built once and shared. PartFusionStaticDataLibrary keeps no index here: it
 * queries the two part libraries and joins their answers, body parts first.
 */
#include "staticdata/part_libraries.h"

#include <algorithm>
#include <type_traits>
#include <unordered_set>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/catalogue_lookup.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "foundation/game_timer.h"
#include "staticdata/composite_key.h"
#include "staticdata/kit_wheel_tire_libraries.h"
#include "staticdata/part_catalogue_services.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

// Returns a reference, so a missing key needs an empty vector that outlives the call.
// type_identity_t keeps the key argument out of template deduction: the map alone fixes Key, and
// the argument converts to it.
template <class Key>
const std::vector<int32_t>& IdsOf(const Map<Key, int32_t>& map, std::type_identity_t<Key> key) {
  static const std::vector<int32_t> none;
  const std::vector<int32_t>* ids = map.Find(key);
  return ids ? *ids : none;
}
template <class Key>
std::span<const int32_t> IdsOf(const FrozenMap<Key, int32_t>& map,
                               std::type_identity_t<Key> key) {
  // The span does not own the ids, so it must not be kept past a rebuild of the map it came from.
  return map.Find(key);
}

// A record is new while its new-until time lies after `now` and it can be bought.
template <class Mini>
bool IsNew(const Mini& record, int64_t now) {
  return record.get_is_new_until_date() > now && record.get_is_purchasable();
}

// The new parts' ids by owner (car or engine), and each owner's distinct categories of them in
// order of first appearance.
template <class Mini, class OwnerOf>
void BuildNewMaps(const std::vector<Mini>& records, OwnerOf ownerOf, IdMap& newParts,
                  IdMap& newCategories) {
  // Starting from empty maps keeps a second run from appending the same ids again.
  newParts = IdMap();
  newCategories = IdMap();
  // Read once, so that all records are judged against the same moment. The result is a snapshot: a
  // part whose time runs out later stays listed until the maps are next built.
  const int64_t now = GameTimer::SharedInstance().TimeStamp();
  for (const Mini& record : records) {
    if (!IsNew(record, now)) continue;
    const int32_t owner = ownerOf(record);
    newParts[owner].push_back(record.get_part_id());
    std::vector<int32_t>& categories = newCategories[owner];
    // A linear search keeps the categories distinct and in order. Three new parts of one car in
    // categories 4, 9 and 4 give {4, 9} here, while all three ids go into newParts.
    if (std::find(categories.begin(), categories.end(), record.get_part_category_id()) ==
        categories.end()) {
      categories.push_back(record.get_part_category_id());
    }
  }
}

using StaticDataParts::RecordsOr;

}  // namespace

// --- Body parts ---------------------------------------------------------------------------

CarPartStaticDataLibrary::CarPartStaticDataLibrary(std::string jsonObjectName,
                                                   std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), std::move(localFileName)) {
  // Creating this library also connects the part models to the catalogue. Creating another one is
  // harmless, since repeated installs do nothing.
  InstallPartCatalogueServices();
}

void CarPartStaticDataLibrary::TakeMinis(std::vector<Mini>&& minis) {
  // Has to come first: it takes over the records, and the indexes below are built from what the
  // base then holds, not from the moved-from argument.
  AbstractStaticDataLibrary::TakeMinis(std::move(minis));
  const auto& records = RecordsOr(GetVectorOfAllMinis());
  IdIndex::Builder byBrand(records.size());
  IdIndex::Builder byCategory(records.size());
  for (const auto& record : records) {
    byBrand.Add(record.get_brand_id(), record.get_part_id());
    byCategory.Add(record.get_part_category_id(), record.get_part_id());
  }
  // Build is called on an rvalue, so the builder is used up here and must not be added to
  // afterwards.
  byBrand_ = std::move(byBrand).Build();
  byCategory_ = std::move(byCategory).Build();
}

// Adds what TakeMinis leaves out: the new-part maps and the indexes that involve the car. Until it
// has run, look-ups by car do not reflect newly taken records.
void CarPartStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  const auto& records = RecordsOr(GetVectorOfAllMinis());
  BuildNewMaps(
      records, [](const MiniDataTypes::MiniCarPart& r) { return r.get_car_id(); }, newByCar_,
      newCategoriesByCar_);
  IdIndex::Builder byCar(records.size());
  FrozenMap<CompositeID, int32_t>::Builder byCategoryAndCar(records.size());
  for (const auto& record : records) {
    byCar.Add(record.get_car_id(), record.get_part_id());
    // Category first, car second. GetAllCarPartsWithPartCategoryIDNumberCarIDNumber composes its
    // key in the same order, and the two must stay in step or the look-up misses.
    byCategoryAndCar.Add(MakeCompositeID(record.get_part_category_id(), record.get_car_id()),
                         record.get_part_id());
  }
  byCar_ = std::move(byCar).Build();
  byCategoryAndCar_ = std::move(byCategoryAndCar).Build();
}

std::shared_ptr<CarPart> CarPartStaticDataLibrary::GetCarPartByCarPartID(
    int32_t id, bool onlyPurchasable) const {
  const MiniDataTypes::MiniCarPart* record = GetMiniObjectFromUniqueID(id);
  // An unknown id and a part that cannot be bought, when only purchasable ones are wanted, both
  // give null, so the caller cannot tell them apart. Otherwise each call builds a separate object.
  if (!record || (onlyPurchasable && !record->get_is_purchasable())) return nullptr;
  return std::make_shared<CarPart>(*record);
}

CarPartList CarPartStaticDataLibrary::PartsOf(std::span<const int32_t> ids,
                                              bool onlyPurchasable) const {
  return GetCarPartsByCarPartIDArray<CarPart>(ids, onlyPurchasable);
}

CarPartList CarPartStaticDataLibrary::GetCarPartsByCarIDNumber(int32_t carId,
                                                               bool onlyPurchasable) const {
  return PartsOf(IdsOf(byCar_, carId), onlyPurchasable);
}

CarPartList CarPartStaticDataLibrary::GetAllCarPartsWithPartCategoryIDNumber(
    int32_t categoryId) const {
  // Passing false keeps parts that cannot be bought; the brand and category-with-car look-ups
  // below do the same.
  return PartsOf(IdsOf(byCategory_, categoryId), false);
}

CarPartList CarPartStaticDataLibrary::GetAllCarPartsWithBrandIDNumber(int32_t brandId) const {
  return PartsOf(IdsOf(byBrand_, brandId), false);
}

CarPartList CarPartStaticDataLibrary::GetAllCarPartsWithPartCategoryIDNumberCarIDNumber(
    int32_t categoryId, int32_t carId) const {
  return PartsOf(IdsOf(byCategoryAndCar_, MakeCompositeID(categoryId, carId)), false);
}

CarPartList CarPartStaticDataLibrary::GetCarPartsWithinCoinPriceLow(int32_t low,
                                                                    int32_t high) const {
  CarPartList parts;
  // No index covers prices, so this goes through every record. Both bounds are included: 100 to
  // 200 keeps parts costing exactly 100 or 200, and a low above high gives an empty list.
  for (const auto& record : RecordsOr(GetVectorOfAllMinis())) {
    if (record.get_coin_price() >= low && record.get_coin_price() <= high) {
      parts.push_back(std::make_shared<CarPart>(record));
    }
  }
  return parts;
}

int32_t CarPartStaticDataLibrary::GetPartCategoryIDForCarPartID(int32_t id) const {
  const MiniDataTypes::MiniCarPart* record = GetMiniObjectFromUniqueID(id);
  // 0 stands for an unknown id; the record is read directly, without building a part object.
  return record ? record->get_part_category_id() : 0;
}

const std::vector<int32_t>& CarPartStaticDataLibrary::GetAllPartIDsOfCarPartsThatAreNewForCarID(
    int32_t carId) const {
  // The reference points into the map or to the shared empty vector, so it should be copied if it
  // is needed beyond the next UpdateMaps.
  return IdsOf(newByCar_, carId);
}

const std::vector<int32_t>&
CarPartStaticDataLibrary::GetAllPartCategoryIDsOfCarPartsThatAreNewForCarID(int32_t carId) const {
  return IdsOf(newCategoriesByCar_, carId);
}

// --- Engine parts -------------------------------------------------------------------------

void EnginePartStaticDataLibrary::TakeMinis(std::vector<Mini>&& minis) {
  // Filtering before the base takes the records means the dropped category enters neither the id
  // look-up nor any index built later.
  std::erase_if(minis, [](const MiniDataTypes::MiniEnginePart& record) {
    return record.get_part_category_id() == DroppedPartCategoryID;
  });
  AbstractStaticDataLibrary::TakeMinis(std::move(minis));
}

void EnginePartStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  const auto& records = RecordsOr(GetVectorOfAllMinis());
  // All engine-part indexes are built at this stage, including brand and category, which the
  // body-part library already fills in TakeMinis.
  IdIndex::Builder byBrand(records.size());
  IdIndex::Builder byCategory(records.size());
  IdIndex::Builder byEngine(records.size());
  FrozenMap<CompositeID, int32_t>::Builder byCategoryAndEngine(records.size());
  for (const auto& record : records) {
    const int32_t id = record.get_part_id();
    byBrand.Add(record.get_brand_id(), id);
    byCategory.Add(record.get_part_category_id(), id);
    byEngine.Add(record.get_engine_id(), id);
    // The key is category, then engine, and the look-up by both ids must compose it in that order.
    byCategoryAndEngine.Add(MakeCompositeID(record.get_part_category_id(), record.get_engine_id()),
                            id);
  }
  byBrand_ = std::move(byBrand).Build();
  byCategory_ = std::move(byCategory).Build();
  byEngine_ = std::move(byEngine).Build();
  byCategoryAndEngine_ = std::move(byCategoryAndEngine).Build();
  BuildNewMaps(
      records, [](const MiniDataTypes::MiniEnginePart& r) { return r.get_engine_id(); },
      newByEngine_, newCategoriesByEngine_);
}

std::shared_ptr<EnginePart> EnginePartStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
    const MiniDataTypes::MiniEnginePart* record) const {
  // Refuses parts that cannot be bought without asking the caller, unlike
  // GetEnginePartByEnginePartID, where a flag decides.
  if (!record || !record->get_is_purchasable()) return nullptr;
  return std::make_shared<EnginePart>(*record);
}

// The type-erased counterpart of the overload above: the base builds the object first, and the
// purchasable rule is applied to the result.
std::any EnginePartStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
    const std::any& record) const {
  std::any built = AbstractStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(record);
  // The pointer form of any_cast yields null instead of throwing when the content has another
  // type. Such content, like a null part, is passed on unchanged; only a real part that cannot be
  // bought is replaced by an empty any.
  auto* part = std::any_cast<std::shared_ptr<EnginePart>>(&built);
  if (part && *part && !(*part)->IsPurchasable()) return {};
  return built;
}

std::shared_ptr<EnginePart> EnginePartStaticDataLibrary::GetEnginePartByEnginePartID(
    int32_t id, bool onlyPurchasable) const {
  const MiniDataTypes::MiniEnginePart* record = GetMiniObjectFromUniqueID(id);
  if (!record || (onlyPurchasable && !record->get_is_purchasable())) return nullptr;
  return std::make_shared<EnginePart>(*record);
}

EnginePartList EnginePartStaticDataLibrary::PartsOf(std::span<const int32_t> ids,
                                                    bool onlyPurchasable) const {
  EnginePartList parts;
  for (const int32_t id : ids) {
    // Ids that are unknown or filtered out are skipped, so the result can be shorter than the id
    // list; the order of the ids is kept.
    if (auto part = GetEnginePartByEnginePartID(id, onlyPurchasable))
      parts.push_back(std::move(part));
  }
  return parts;
}

EnginePartList EnginePartStaticDataLibrary::GetEnginePartsWithArrayOfPartIDs(
    const std::vector<int32_t>& ids) const {
  return PartsOf(ids, false);
}

EnginePartList EnginePartStaticDataLibrary::GetEnginePartsWithArrayOfPartIDsOnlyIfPurchaseable(
    const std::vector<int32_t>& ids, bool onlyPurchasable) const {
  // The flag decides, not the method name: with false the result equals that of
  // GetEnginePartsWithArrayOfPartIDs.
  return PartsOf(ids, onlyPurchasable);
}

EnginePartList EnginePartStaticDataLibrary::GetEnginePartsByEngineIDNumber(
    int32_t engineId, bool onlyPurchasable) const {
  return PartsOf(IdsOf(byEngine_, engineId), onlyPurchasable);
}

EnginePartList EnginePartStaticDataLibrary::GetAllEnginePartsWithPartCategoryIDNumber(
    int32_t categoryId) const {
  return PartsOf(IdsOf(byCategory_, categoryId), false);
}

EnginePartList EnginePartStaticDataLibrary::GetEnginePartsBelongingToPartCategoryIDNumber(
    int32_t categoryId) const {
  // Uses the same index as GetAllEnginePartsWithPartCategoryIDNumber and returns the same parts.
  return PartsOf(IdsOf(byCategory_, categoryId), false);
}

EnginePartList EnginePartStaticDataLibrary::GetEnginePartsBelongingToPartCategoryIDNumber(
    int32_t categoryId, int32_t engineId) const {
  return PartsOf(IdsOf(byCategoryAndEngine_, MakeCompositeID(categoryId, engineId)), false);
}

EnginePartList EnginePartStaticDataLibrary::GetEnginePartIDsBelongingToPartCategoryIDNumber(
    int32_t categoryId, int32_t engineId) const {
  // Returns part objects in spite of its name, by forwarding to the look-up by category and
  // engine.
  return GetEnginePartsBelongingToPartCategoryIDNumber(categoryId, engineId);
}

EnginePartList EnginePartStaticDataLibrary::GetEnginePartsBelongingToPartCategoryIDNumber(
    int32_t categoryId, int32_t engineId, const std::optional<std::string>& sortKey,
    bool sort) const {
  EnginePartList parts = GetEnginePartsBelongingToPartCategoryIDNumber(categoryId, engineId);
  // Sorting needs both the flag and the stage key. An empty optional equals no key, so without a
  // key, or with any other one, the parts keep their index order.
  if (sort && sortKey == StageSortKey) {
    // Stable, so parts of equal stage stay in index order. The three-way result is turned into the
    // strict less-than that the sort requires.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
      return CompareEnginePartsByStageAscending(*a, *b) < 0;
    });
  }
  return parts;
}

EnginePartList EnginePartStaticDataLibrary::GetAllEnginePartsWithBrandIDNumber(
    int32_t brandId) const {
  return PartsOf(IdsOf(byBrand_, brandId), false);
}

int32_t EnginePartStaticDataLibrary::GetPartCategoryIDNumberForEnginePartIDNumber(
    int32_t id) const {
  const MiniDataTypes::MiniEnginePart* record = GetMiniObjectFromUniqueID(id);
  return record ? record->get_part_category_id() : 0;
}

const std::vector<int32_t>&
EnginePartStaticDataLibrary::GetAllPartIDsOfEnginePartsThatAreNewForEngineID(
    int32_t engineId) const {
  return IdsOf(newByEngine_, engineId);
}

const std::vector<int32_t>&
EnginePartStaticDataLibrary::GetAllPartCategoryIDsOfEnginePartsThatAreNewForEngineID(
    int32_t engineId) const {
  return IdsOf(newCategoriesByEngine_, engineId);
}

int EnginePartStaticDataLibrary::CompareEnginePartsByStageAscending(const EnginePart& a,
                                                                    const EnginePart& b) {
  // Compares instead of subtracting, so no pair of stages can overflow: stages 1 and 3 give -1,
  // equal stages give 0.
  return a.Stage() < b.Stage() ? -1 : (a.Stage() > b.Stage() ? 1 : 0);
}

// --- Part categories ----------------------------------------------------------------------

void PartCategoryStaticDataLibrary::TakeMinis(std::vector<Mini>&& minis) {
  AbstractStaticDataLibrary::TakeMinis(std::move(minis));
  // Emptied first so that taking records again does not repeat children. Each parent's list then
  // follows record order.
  children_ = IdMap();
  for (const auto& record : RecordsOr(GetVectorOfAllMinis())) {
    children_[record.get_parent_part_category_id()].push_back(record.get_part_category_id());
  }
}

// Works in two passes. The first creates one object per category id; the second climbs from each
// category to its topmost ancestor and stores that. The climb needs the full byId_ map, because a
// parent may be listed after its child.
void PartCategoryStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  byId_.clear();
  topById_.clear();
  // Holds each id once, in order of first appearance, so a repeated row is not resolved, or
  // reported as broken, a second time.
  std::vector<int32_t> order;
  for (const auto& record : RecordsOr(GetVectorOfAllMinis())) {
    const int32_t id = record.get_part_category_id();
    if (byId_.contains(id)) {
      JUVLog::Warning("Part category " + std::to_string(id) +
                      " is listed twice; the later row wins");
    } else {
      order.push_back(id);
    }
    byId_[id] = std::make_shared<PartCategory>(record);
  }
  for (const int32_t id : order) {
    std::unordered_set<int32_t> seen;
    std::shared_ptr<PartCategory> category = byId_[id];
    // A parent id of 0 or less marks the top. If 12 has parent 5 and 5 has parent 0, then 5
    // becomes the top of 12 and also of itself.
    while (category && category->ParentPartCategoryID() > 0) {
      // Without this check a cycle would loop forever. With 3 under 4 and 4 under 3, the climb
      // from 3 meets 3 again on its third step and gives up.
      if (!seen.insert(category->ID()).second) {
        JUVLog::Error("Part category " + std::to_string(id) + ": its parents run in a cycle");
        category = nullptr;
        break;
      }
      const auto parent = byId_.find(category->ParentPartCategoryID());
      if (parent == byId_.end()) {
        JUVLog::Error("Part category " + std::to_string(id) + ": parent category " +
                      std::to_string(category->ParentPartCategoryID()) + " is missing");
        // Null marks the climb as failed, as it does for a cycle, so the store after the loop is
        // skipped.
        category = nullptr;
        break;
      }
      category = parent->second;
    }
    // A category with a broken parent chain gets no entry, so GetTopPartCategoryForPartCategoryID
    // returns null for it although the category itself can still be found.
    if (category) topById_[id] = std::move(category);
  }
}

void PartCategoryStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  byId_.clear();
  topById_.clear();
}

std::shared_ptr<PartCategory> PartCategoryStaticDataLibrary::GetPartCategoryByPartCategoryID(
    int32_t id) const {
  const auto it = byId_.find(id);
  // Hands out the object held in the map, so all callers share it and a change made through one
  // pointer is seen by the others.
  return it == byId_.end() ? nullptr : it->second;
}

std::shared_ptr<PartCategory> PartCategoryStaticDataLibrary::GetTopPartCategoryForPartCategoryID(
    int32_t id) const {
  const auto it = topById_.find(id);
  return it == topById_.end() ? nullptr : it->second;
}

PartCategoryList PartCategoryStaticDataLibrary::GetAllPartCategoriesWithParentPartCategoryIDNumber(
    int32_t parentId) const {
  return GetArrayOfPartCategoryColorsFromArrayOfIDs(IdsOf(children_, parentId));
}

PartCategoryList PartCategoryStaticDataLibrary::GetArrayOfPartCategoryColorsFromArrayOfIDs(
    const std::vector<int32_t>& ids) const {
  PartCategoryList categories;
  for (const int32_t id : ids) {
    // Ids without a category object are left out, so the list holds no null entries.
    if (auto category = GetPartCategoryByPartCategoryID(id))
      categories.push_back(std::move(category));
  }
  return categories;
}

const PartCategoryStaticDataLibrary::ObjectList*
PartCategoryStaticDataLibrary::SlowAndDiscouragedGetAllObjects() {
  // Built on the first call and then kept, so later calls return the same list.
  if (!allObjects_) {
    ObjectList objects;
    for (const auto& record : RecordsOr(GetVectorOfAllMinis())) {
      // The dropped category is left out of this list only; look-ups by id still find it. These
      // objects are also separate from those in byId_, and an id listed twice appears twice here.
      if (record.get_part_category_id() != DroppedPartCategoryID) {
        objects.push_back(std::make_shared<PartCategory>(record));
      }
    }
    allObjects_ = std::move(objects);
  }
  return &*allObjects_;
}

// --- Body and engine parts together -------------------------------------------------------

std::shared_ptr<IPart> PartFusionStaticDataLibrary::GetPartByPartID(int32_t id) const {
  // Body parts are tried first, so if an id exists in both libraries the body part is returned.
  if (auto part = carParts_->GetCarPartByCarPartID(id)) return part;
  return engineParts_->GetEnginePartByEnginePartID(id);
}

std::vector<int32_t> PartFusionStaticDataLibrary::GetAllPartIDsOfPartsThatAreNewForCarID(
    int32_t carId, int32_t engineId) const {
  // A copy, since the engine's ids are appended to it and the body-part library's own list must
  // stay unchanged.
  std::vector<int32_t> ids = carParts_->GetAllPartIDsOfCarPartsThatAreNewForCarID(carId);
  const auto& engineIds = engineParts_->GetAllPartIDsOfEnginePartsThatAreNewForEngineID(engineId);
  ids.insert(ids.end(), engineIds.begin(), engineIds.end());
  return ids;
}

std::vector<int32_t> PartFusionStaticDataLibrary::GetAllPartCategoryIDsOfPartsThatAreNewForCarID(
    int32_t carId, int32_t engineId) const {
  // Each half has distinct categories, but the halves are joined without comparing them, so a
  // category with new body and engine parts appears twice.
  std::vector<int32_t> ids = carParts_->GetAllPartCategoryIDsOfCarPartsThatAreNewForCarID(carId);
  const auto& engineIds =
      engineParts_->GetAllPartCategoryIDsOfEnginePartsThatAreNewForEngineID(engineId);
  ids.insert(ids.end(), engineIds.begin(), engineIds.end());
  return ids;
}

namespace {

// A purchasable object whose new-until time is at or after now (with fractions).
template <class Library>
bool AnyNew(Library& library) {
  const double now = GameTimer::SharedInstance().GetTime();
  const auto* objects = library.SlowAndDiscouragedGetAllObjects();
  if (!objects) return false;
  return std::any_of(objects->begin(), objects->end(), [now](const auto& object) {
    // At time 100.4 an object marked new until 100 no longer counts, while at exactly 100.0 it
    // still does. Objects that cannot be bought are ignored whatever their date.
    return object->IsPurchasable() && static_cast<double>(object->NewUntilDate()) >= now;
  });
}

}  // namespace

bool PartFusionStaticDataLibrary::HaveNewTires() const {
  return AnyNew(StaticDataLibraryManager::SharedInstance().TireLibrary());
}

bool PartFusionStaticDataLibrary::HaveNewWheels() const {
  return AnyNew(StaticDataLibraryManager::SharedInstance().WheelLibrary());
}

// Puts all body parts before all engine parts and keeps the order within each group. The pointers
// are converted to IPart, so the merged list shares its objects with the inputs.
IPartList PartFusionStaticDataLibrary::MergeCarAndEngineParts(const CarPartList& carParts,
                                                              const EnginePartList& engineParts) {
  IPartList parts;
  parts.reserve(carParts.size() + engineParts.size());
  parts.insert(parts.end(), carParts.begin(), carParts.end());
  parts.insert(parts.end(), engineParts.begin(), engineParts.end());
  return parts;
}

IPartList PartFusionStaticDataLibrary::GetAllPartsBelongingToPartCategoryIDNumber(
    int32_t categoryId, int32_t carId, int32_t engineId) const {
  // Body parts are matched by car and engine parts by engine, so the caller must pass the engine
  // that belongs to the car; no check ties the two ids together.
  return MergeCarAndEngineParts(
      carParts_->GetAllCarPartsWithPartCategoryIDNumberCarIDNumber(categoryId, carId),
      engineParts_->GetEnginePartsBelongingToPartCategoryIDNumber(categoryId, engineId));
}

IPartList PartFusionStaticDataLibrary::GetAllPartsBelongingToPartCategoryIDNumber(
    int32_t categoryId) const {
  return MergeCarAndEngineParts(
      carParts_->GetAllCarPartsWithPartCategoryIDNumber(categoryId),
      engineParts_->GetEnginePartsBelongingToPartCategoryIDNumber(categoryId));
}

IPartList PartFusionStaticDataLibrary::GetAllPartsWithBrandIDNumber(int32_t brandId) const {
  return MergeCarAndEngineParts(carParts_->GetAllCarPartsWithBrandIDNumber(brandId),
                                engineParts_->GetAllEnginePartsWithBrandIDNumber(brandId));
}

IPartList PartFusionStaticDataLibrary::GetAllPartsBelongingToCarIDNumberAndPartCategory(
    int32_t carId, int32_t categoryId) const {
  return MergeCarAndEngineParts(
      GetAllCarPartsBelongingToCarIDNumberAndPartCategory(carId, categoryId),
      GetAllEnginePartsBelongingToCarIDNumberAndPartCategory(carId, categoryId));
}

CarPartList PartFusionStaticDataLibrary::GetAllCarPartsBelongingToCarIDNumberAndPartCategory(
    int32_t carId, int32_t categoryId) const {
  // Starts from all parts of the car, including those that cannot be bought, and then removes the
  // other categories.
  CarPartList parts = carParts_->GetCarPartsByCarIDNumber(carId, false);
  std::erase_if(parts,
                [categoryId](const auto& part) { return part->PartCategoryID() != categoryId; });
  return parts;
}

EnginePartList PartFusionStaticDataLibrary::GetAllEnginePartsBelongingToCarIDNumberAndPartCategory(
    int32_t carId, int32_t categoryId) const {
  // Engine parts are indexed by engine, not by car, so the car is needed for its engine id. An
  // unknown car gives an empty list here, and the merged query above then returns body parts
  // alone.
  const std::shared_ptr<Car> car = CarCatalogue::Get().CarByCarID(carId);
  if (!car) return {};
  EnginePartList parts =
      engineParts_->GetEnginePartsByEngineIDNumber(car->Record().get_engine_id(), false);
  std::erase_if(parts,
                [categoryId](const auto& part) { return part->PartCategoryID() != categoryId; });
  return parts;
}

/*
 * Finds the kits, wheels and tyres that belong to a car, and the sizes and asset scales of its
 * wheels. For kits the index maps a car to kit ids; for the wheel and tyre rows it maps a car to
 * positions in the record list. Look-ups go from the car through its index to the rows, and those
 * by stage go on to the wheel or tyre to read its stage. A position has meaning only for the
 * records it was built from, so index and records must change together.
 */
#include "staticdata/kit_wheel_tire_libraries.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "foundation/juv_log.h"
#include "model/part_business_extensions.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::RecordsOr;

// Positions of each car's rows in file order.
template <class Mini>
FrozenMap<int32_t, uint32_t> RowsByCar(const std::vector<Mini>* records) {
  const auto& all = RecordsOr(records);
  FrozenMap<int32_t, uint32_t>::Builder rows(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Rows for cars 7, 9, 7 give 7 the positions 0 and 2, and 9 the position 1.
    rows.Add(all[i].get_car_id(), static_cast<uint32_t>(i));
  }
  return std::move(rows).Build();
}

// A value outside the 32-bit range becomes the nearest limit, where a plain cast would keep only
// its low bits.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The (size, asset scale) pairs a row offers, ascending by size: `DiameterSteps` sizes from
// `MinDiameter`, one step apart (truncating division), and their scales from `MinAssetSize`.
std::vector<std::pair<int32_t, int32_t>> SizesAndScales(const WheelToCar& row) {
  int64_t steps = row.DiameterSteps();
  if (steps <= 0) return {};
  // The cap bounds both the memory reserved and the loop below when a row carries a huge step
  // count.
  if (steps > WheelToCarStaticDataLibrary::MaxWheelSizes) {
    JUVLog::Error("Wheel row " + row.ObjectID() + " offers " + std::to_string(steps) +
                  " sizes; only the first " +
                  std::to_string(WheelToCarStaticDataLibrary::MaxWheelSizes) + " are used");
    steps = WheelToCarStaticDataLibrary::MaxWheelSizes;
  }
  int64_t sizeStep = 0;
  int64_t scaleStep = 0;
  // A single size needs no step, and its divisor would be 0.
  if (row.DiameterSteps() != 1) {
    // Uses the row's own count, not the capped one, so the cap cuts off the last sizes without
    // changing the spacing of the rest.
    const int64_t divisor = int64_t{row.DiameterSteps()} - 1;
    // From 17 to 20 in 3 steps the step is 3 / 2 = 1, which gives 17, 18 and 19: truncation can
    // leave the maximum out. Widening to 64 bits first keeps the subtraction from overflowing.
    sizeStep = (int64_t{row.MaxDiameter()} - row.MinDiameter()) / divisor;
    scaleStep = (int64_t{row.MaxAssetSize()} - row.MinAssetSize()) / divisor;
  }
  std::vector<std::pair<int32_t, int32_t>> pairs;
  pairs.reserve(static_cast<std::size_t>(steps));
  for (int64_t i = 0; i < steps; ++i) {
    pairs.emplace_back(ClampToInt32(row.MinDiameter() + sizeStep * i),
                       ClampToInt32(row.MinAssetSize() + scaleStep * i));
  }
  return pairs;
}

}  // namespace

// --- Kits ---------------------------------------------------------------------------------

void KitStaticDataLibrary::TakeMinis(std::vector<Mini>&& minis) {
  // The base must take the records first, because the loop below reads them back from the library;
  // the argument has been moved from by then.
  AbstractStaticDataLibrary::TakeMinis(std::move(minis));
  const auto& records = RecordsOr(GetVectorOfAllMinis());
  FrozenMap<int32_t, int32_t>::Builder kitsByCar(records.size());
  for (const auto& record : records) kitsByCar.Add(record.get_car_id(), record.get_kit_id());
  kitsByCar_ = std::move(kitsByCar).Build();
}

std::shared_ptr<Kit> KitStaticDataLibrary::GetKitByKitID(int32_t id) const {
  return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
}

KitList KitStaticDataLibrary::GetAllKitsForCarIDNumber(int32_t carId) const {
  return KitsOf(kitsByCar_.Find(carId));
}

KitList KitStaticDataLibrary::GetArrayOfKitsFromArrayOfKitIDs(
    const std::vector<int32_t>& ids) const {
  return KitsOf(ids);
}

KitList KitStaticDataLibrary::KitsOf(std::span<const int32_t> ids) const {
  KitList kits;
  for (const int32_t id : ids) {
    // An id without a kit is dropped, so the result can be shorter than the ids, and positions in
    // the two need not match.
    if (auto kit = GetKitByKitID(id)) kits.push_back(std::move(kit));
  }
  return kits;
}

// --- Wheels and tyres ---------------------------------------------------------------------

std::shared_ptr<Wheel> WheelStaticDataLibrary::GetWheelByWheelID(int32_t id) const {
  return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
}

nlohmann::ordered_json WheelStaticDataLibrary::
    getDictionaryOfWheelUnityAssetFileNameToDictionaryOfAssetVersionAndUnityCRC() const {
  nlohmann::ordered_json files = nlohmann::ordered_json::object();
  // An ordered object finds keys by a linear search; the names seen are kept aside, so that a
  // catalogue of many wheels is not searched once per wheel.
  auto& entries = files.get_ref<nlohmann::ordered_json::object_t&>();
  std::unordered_set<std::string> seen;
  for (const auto& record : RecordsOr(GetVectorOfAllMinis())) {
    std::string name = BusinessExtension::WheelBusinessExtension::EmbeddedAssetFileName(
        record.get_part_category_id(), record.get_wheel_id());
    // The first record with a given file name decides its asset version; later ones with the same
    // name are skipped. The insert copies the name, which leaves the original free to be moved
    // below.
    if (!seen.insert(name).second) continue;
    // Appends straight to the vector beneath the ordered map, which skips the map's own key
    // search. Only the check against seen keeps the keys unique. The CRC entry is written as 0 for
    // each file.
    entries.Container::emplace_back(
        std::move(name), nlohmann::ordered_json{{std::string(AssetVersionKey),
                                                 record.get_asset_version()},
                                                {std::string(UnityCRCKey), 0}});
  }
  return files;
}

std::shared_ptr<Tire> TireStaticDataLibrary::GetTireByTireID(int32_t id) const {
  return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
}

// --- Tyre rows ----------------------------------------------------------------------------

void TireToCarStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  // Rebuilt along with the base's maps, since positions from an earlier set of records would pick
  // the wrong rows.
  rowsByCar_ = RowsByCar(GetVectorOfAllMinis());
}

std::span<const uint32_t> TireToCarStaticDataLibrary::RowsOfCar(int32_t carId) const {
  return rowsByCar_.Find(carId);
}

std::vector<std::shared_ptr<TireToCar>> TireToCarStaticDataLibrary::GetTireToCarObjectsByCarID(
    int32_t carId) const {
  const auto& records = RecordsOr(GetVectorOfAllMinis());
  std::vector<std::shared_ptr<TireToCar>> rows;
  // Each call makes new objects from the records, so two calls never share a row object.
  for (const uint32_t i : RowsOfCar(carId))
    rows.push_back(std::make_shared<TireToCar>(records[i]));
  return rows;
}

std::shared_ptr<TireToCar> TireToCarStaticDataLibrary::GetTireToCarByTireID(int32_t tireId) const {
  // The index is by car, so a search by tyre alone scans all the records. For a tyre that fits
  // several cars this gives the first row in file order.
  for (const auto& record : RecordsOr(GetVectorOfAllMinis())) {
    if (record.get_tire_id() == tireId) return std::make_shared<TireToCar>(record);
  }
  return nullptr;
}

std::shared_ptr<TireToCar> TireToCarStaticDataLibrary::GetTireToCarByTireIDAndCarID(
    int32_t tireId, int32_t carId) const {
  const auto& records = RecordsOr(GetVectorOfAllMinis());
  // Only this car's rows are compared, through the index, instead of the whole list.
  for (const uint32_t i : RowsOfCar(carId)) {
    if (records[i].get_tire_id() == tireId) return std::make_shared<TireToCar>(records[i]);
  }
  return nullptr;
}

// --- Wheel rows ---------------------------------------------------------------------------

void WheelToCarStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  rowsByCar_ = RowsByCar(GetVectorOfAllMinis());
}

std::vector<std::shared_ptr<WheelToCar>> WheelToCarStaticDataLibrary::RowsOfCar(int32_t carId) {
  const ObjectList& all = *SlowAndDiscouragedGetAllObjects();
  std::vector<std::shared_ptr<WheelToCar>> rows;
  for (const uint32_t i : rowsByCar_.Find(carId)) {
    // The positions were counted over the records but are used on the object list, so object i has
    // to come from record i. The bound check skips positions past the end of that list. Unlike the
    // tyre look-ups, this hands out the library's shared objects.
    if (i < all.size()) rows.push_back(all[i]);
  }
  return rows;
}

std::shared_ptr<WheelToCar> WheelToCarStaticDataLibrary::GetWheelToCarByWheelIDAndCarID(
    int32_t wheelId, int32_t carId) {
  for (const auto& row : RowsOfCar(carId)) {
    if (row->WheelID() == wheelId) return row;
  }
  return nullptr;
}

std::vector<int32_t> WheelToCarStaticDataLibrary::GetWheelSizes(const WheelToCar& row) {
  std::vector<int32_t> sizes;
  for (const auto& [size, scale] : SizesAndScales(row)) sizes.push_back(size);
  return sizes;
}

std::vector<int32_t> WheelToCarStaticDataLibrary::GetWheelSizes(int32_t wheelId, int32_t carId) {
  const std::shared_ptr<WheelToCar> row = GetWheelToCarByWheelIDAndCarID(wheelId, carId);
  // A car without a row for this wheel gives an empty list, not an error.
  return row ? GetWheelSizes(*row) : std::vector<int32_t>();
}

int32_t WheelToCarStaticDataLibrary::GetDefaultWheelSize(int32_t carId) {
  // Stage 0 stands for the default wheel here. If the car has none, the id is -1, which gives an
  // empty size list and so 0, provided no row uses -1 as a wheel id.
  const int32_t wheelId = GetWheelIDFromCarIDForSelectedStage(carId, 0);
  const std::vector<int32_t> sizes = GetWheelSizes(wheelId, carId);
  // The first size is the row's MinDiameter, as the steps are counted from there.
  return sizes.empty() ? 0 : sizes.front();
}

int32_t WheelToCarStaticDataLibrary::GetWheelIDFromCarIDForSelectedStage(int32_t carId,
                                                                         int32_t stage) {
  // The car's rows read in place: the background stream asks this of every car.
  const ObjectList& all = *SlowAndDiscouragedGetAllObjects();
  for (const uint32_t i : rowsByCar_.Find(carId)) {
    if (i >= all.size()) continue;
    const WheelToCar& row = *all[i];
    const std::shared_ptr<Wheel> wheel = row.Wheel();
    // Rows whose wheel cannot be found are passed over, and of several wheels at the same stage
    // the first in file order wins.
    if (wheel && wheel->Stage() == stage) return row.WheelID();
  }
  // No wheel at this stage; callers must test for -1 before using the result as an id.
  return -1;
}

std::map<int32_t, int32_t> WheelToCarStaticDataLibrary::GetWheelScales(int32_t wheelId,
                                                                       int32_t carId) {
  std::map<int32_t, int32_t> scales;
  for (const auto& row : RowsOfCar(carId)) {
    if (row->WheelID() != wheelId) continue;
    // Merges all rows of this wheel and car, while GetWheelSizes reads only the first. When a size
    // repeats, the last scale stays: sizes 17 to 18 in 3 steps have step 0, so with scales 100 to
    // 120 size 17 is stored three times and ends at 120.
    for (const auto& [size, scale] : SizesAndScales(*row)) scales[size] = scale;
  }
  return scales;
}

int32_t WheelToCarStaticDataLibrary::GetWheelAssetScale(int32_t wheelId, int32_t carId,
                                                        int32_t size) {
  const std::map<int32_t, int32_t> scales = GetWheelScales(wheelId, carId);
  const auto it = scales.find(size);
  // The size must be one of the computed steps; nothing is interpolated. If those are 17, 18 and
  // 19, asking for 20 logs an error and returns 0.
  if (it != scales.end()) return it->second;
  JUVLog::Error("No asset scale for wheel " + std::to_string(wheelId) + " on car " +
                std::to_string(carId) + " at size " + std::to_string(size));
  return 0;
}

int32_t TireToCarStaticDataLibrary::GetTireIDFromCarIDForSelectedStage(int32_t carId,
                                                                       int32_t stage) const {
  // The rows hold only tyre ids, so the stage has to come from the tyre library, reached through
  // the shared manager. That library must be loaded first, or no tyre is found and the result is
  // -1.
  const TireStaticDataLibrary& tires = StaticDataLibraryManager::SharedInstance().TireLibrary();
  const auto& records = RecordsOr(GetVectorOfAllMinis());
  for (const uint32_t i : RowsOfCar(carId)) {
    const std::shared_ptr<Tire> tire = tires.GetTireByTireID(records[i].get_tire_id());
    // The first matching row in file order wins, as in the wheel version, and a row with an
    // unknown tyre is passed over.
    if (tire && tire->Stage() == stage) return records[i].get_tire_id();
  }
  return -1;
}

/*
 * Turns loaded records into look-ups by id and by relation. The relation maps, filled while a
 * library takes its records or updates its maps, hold only ids; a query finds the ids there and
 * then resolves each into an object. Cars come from a cache built on first use and shared by
 * callers, colours are built anew for each query, and brands are built during UpdateMaps. A reload
 * replaces the maps but not the cached cars, which stay until ClearAllData.
 */
#include "staticdata/car_catalogue_libraries.h"

#include "staticdata/catalogue_interruption.h"
#include "staticdata/catalogue_lookup_bridge.h"
#include "staticdata/static_data_error.h"

CarStaticDataLibrary::CarStaticDataLibrary(std::string jsonObjectName, std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), std::move(localFileName)) {
  // Catalogue objects reach each other through the libraries from now on.
  InstallCatalogueLookupBridge();
}

void CarStaticDataLibrary::TakeMinis(std::vector<Mini>&& minis) {
  // Must come first: it empties the parameter, so the loop below reads the records back from the
  // library, whose vector exists from here on.
  AbstractStaticDataLibrary::TakeMinis(std::move(minis));
  const std::vector<MiniDataTypes::MiniCar>& records = *GetVectorOfAllMinis();
  FrozenMap<int32_t, int32_t>::Builder byEngine(records.size());
  FrozenMap<int32_t, int32_t>::Builder byClass(records.size());
  FrozenMap<int32_t, int32_t>::Builder byMake(records.size());
  // Each record adds one pair to each map: car 7 with engine 3, class 2 and make 5 is filed under
  // 3, 2 and 5 respectively.
  for (const MiniDataTypes::MiniCar& record : records) {
    byEngine.Add(record.get_engine_id(), record.get_car_id());
    byClass.Add(record.get_car_class_id(), record.get_car_id());
    byMake.Add(record.get_make_id(), record.get_car_id());
  }
  byEngine_ = std::move(byEngine).Build();
  byClass_ = std::move(byClass).Build();
  byMake_ = std::move(byMake).Build();
}

void CarStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  // The index shares its cars with the list just dropped; left in place, it would keep answering
  // with old cars after the list is rebuilt.
  carsById_.reset();
}

// Hides the base method, which is not virtual: a call through a base reference returns the list
// without filling the id index.
const CarStaticDataLibrary::ObjectList* CarStaticDataLibrary::SlowAndDiscouragedGetAllObjects() {
  const ObjectList* cars = AbstractStaticDataLibrary::SlowAndDiscouragedGetAllObjects();
  if (!carsById_) {
    carsById_.emplace();
    carsById_->reserve(cars->size());
    for (const std::shared_ptr<Car>& car : *cars) carsById_->insert_or_assign(car->CarID(), car);
  }
  return cars;
}

std::shared_ptr<Car> CarStaticDataLibrary::GetCarByCarID(int32_t id) {
  // An index that is present but empty means a build that found no cars, so the build is not
  // repeated.
  if (!carsById_) SlowAndDiscouragedGetAllObjects();
  if (const auto it = carsById_->find(id); it != carsById_->end()) return it->second;
  ReportUnknownCatalogueID("Car", id, CatalogueInterruptionTexts::MissingCarReason);
  return nullptr;
}

std::vector<std::shared_ptr<Car>> CarStaticDataLibrary::CarsOf(std::span<const int32_t> ids) {
  std::vector<std::shared_ptr<Car>> cars;
  cars.reserve(ids.size());
  // Ids 4, 9, 4 with 9 unknown give the same car twice, and 9 goes through the unknown-id report
  // before it is left out.
  for (const int32_t id : ids) {
    if (std::shared_ptr<Car> car = GetCarByCarID(id)) cars.push_back(std::move(car));
  }
  return cars;
}

std::vector<std::shared_ptr<Car>> CarStaticDataLibrary::GetCarsByCarClassIDNumber(int32_t classId) {
  return CarsOf(byClass_.Find(classId));
}
std::vector<std::shared_ptr<Car>> CarStaticDataLibrary::GetAllCarsWithCarEngineIDNumber(
    int32_t engineId) {
  return CarsOf(byEngine_.Find(engineId));
}
std::vector<std::shared_ptr<Car>> CarStaticDataLibrary::GetAllCarsWithMakeIDNumber(int32_t makeId) {
  return CarsOf(byMake_.Find(makeId));
}

std::vector<std::shared_ptr<Car>> CarStaticDataLibrary::GetArrayOfCarsFromArrayOfCarIDs(
    const std::vector<int32_t>& ids) {
  return CarsOf(ids);
}

void CarColorStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  // Null before the first load; the map is then built empty.
  const std::vector<MiniDataTypes::MiniCarColor>* minis = GetVectorOfAllMinis();
  FrozenMap<int32_t, int32_t>::Builder byCar(minis ? minis->size() : 0);
  if (minis) {
    for (const MiniDataTypes::MiniCarColor& record : *minis) {
      byCar.Add(record.get_car_id(), record.get_car_color_id());
    }
  }
  byCar_ = std::move(byCar).Build();
}

std::vector<std::shared_ptr<CarColor>> CarColorStaticDataLibrary::GetAllCarColorsByCarIDNumber(
    int32_t carId) const {
  return ColorsOf(byCar_.Find(carId));
}

std::vector<std::shared_ptr<CarColor>>
CarColorStaticDataLibrary::GetArrayOfCarColorsFromArrayOfCarColorIDs(
    const std::vector<int32_t>& ids) const {
  return ColorsOf(ids);
}

std::vector<std::shared_ptr<CarColor>> CarColorStaticDataLibrary::ColorsOf(
    std::span<const int32_t> ids) const {
  std::vector<std::shared_ptr<CarColor>> colors;
  colors.reserve(ids.size());
  for (const int32_t id : ids) {
    if (std::shared_ptr<CarColor> color = GetCarColorByCarColorID(id))
      colors.push_back(std::move(color));
  }
  return colors;
}

std::vector<std::shared_ptr<CarWrap>> CarWrapStaticDataLibrary::GetCarWrapsForCar(int32_t carId) {
  std::vector<std::shared_ptr<CarWrap>> wraps;
  // No map leads from a car to its wraps, so each call scans the whole list, which the first call
  // builds.
  for (const std::shared_ptr<CarWrap>& wrap : *SlowAndDiscouragedGetAllObjects()) {
    if (wrap->CarID() == carId) wraps.push_back(wrap);
  }
  return wraps;
}

namespace {

// Reports the brand library's duplicate id as the failure of the load that met it.
class BrandStaticDataPopulator final : public AbstractStaticDataPopulator {
 public:
  BrandStaticDataPopulator(BrandStaticDataLibrary& library, std::string localFileName)
      : AbstractStaticDataPopulator(library, std::move(localFileName)), brands_(&library) {}

  std::optional<Error> PopulateLibraryFromStoreFile(std::span<const uint8_t> storeFile) override {
    if (std::optional<Error> error =
            AbstractStaticDataPopulator::PopulateLibraryFromStoreFile(storeFile)) {
      return error;
    }
    // UpdateMaps returns nothing, so a duplicate it met waits in the library and becomes the
    // result of the load here.
    return brands_->DuplicateBrandError();
  }

 private:
  BrandStaticDataLibrary* brands_;
};

}  // namespace

BrandStaticDataLibrary::BrandStaticDataLibrary(std::string jsonObjectName,
                                               std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), localFileName) {
  // Replaces the populator the base constructor made. The name was copied to the base, not moved,
  // because it is needed again here.
  SetDataPopulator(std::make_unique<BrandStaticDataPopulator>(*this, std::move(localFileName)));
}

void BrandStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  brandsById_.clear();
  duplicateError_.reset();
  const std::vector<MiniDataTypes::MiniBrand>* minis = GetVectorOfAllMinis();
  if (!minis) return;
  for (const MiniDataTypes::MiniBrand& record : *minis) {
    // With ids 1, 2, 1, 3 the second 1 is refused: brands 1 and 2 stay, 3 is never reached, and
    // the error names 1.
    if (!brandsById_.try_emplace(record.get_brand_id(), std::make_shared<Brand>(record)).second) {
      duplicateError_ = StaticDataError(
          StaticDataErrorCode::BadStoreFile,
          "brand id " + std::to_string(record.get_brand_id()) + " appears twice in the brand file");
      return;
    }
  }
}

void BrandStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  brandsById_.clear();
}

std::shared_ptr<Brand> BrandStaticDataLibrary::GetBrandByBrandID(int32_t id) const {
  const auto it = brandsById_.find(id);
  return it == brandsById_.end() ? nullptr : it->second;
}

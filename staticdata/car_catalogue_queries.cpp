/*
 * Answers catalogue questions by picking, filtering and sorting what the libraries hold. Cars()
 * and CarClassList() copy a library's list on first use and keep the copy, so the filters over
 * them do not notice a later library reload, while look-ups by id ask the library each time.
 * RandomCar and GetMaxCarClassID read the kept copies without filling them, so they find nothing
 * until Cars() or CarClassList() has run. CreateCarMakes fills and sorts the list of makes.
 */
#include "staticdata/car_catalogue_queries.h"

#include <algorithm>

#include "engine/random.h"
#include "foundation/list_extension.h"
#include "foundation/string_x.h"
#include "model/car_business_extension.h"
#include "foundation/game_timer.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

int32_t IdOf(const std::shared_ptr<Car>& car) {
  return car->CarID();
}
int32_t SortOrderOf(const std::shared_ptr<CarColor>& color) {
  return color->SortOrder();
}
int32_t ColorIdOf(const std::shared_ptr<CarColor>& color) {
  return color->CarColorID();
}

}  // namespace

CarCatalogueQueries::CarList& CarCatalogueQueries::Cars() {
  // Copies the pointers, not the cars: the list is separate from the library's, the Car objects
  // are the same.
  if (!cars_) cars_ = *Libraries().CarLibrary().SlowAndDiscouragedGetAllObjects();
  return *cars_;
}

CarCatalogueQueries::CarList CarCatalogueQueries::CarsSortedByID() {
  return ListExtension::CopySorted(Cars(), IdOf, false);
}

CarCatalogueQueries::CarList CarCatalogueQueries::CarsWithCarIDs(const std::vector<int32_t>& ids) {
  return Libraries().CarLibrary().GetArrayOfCarsFromArrayOfCarIDs(ids);
}

CarCatalogueQueries::CarList CarCatalogueQueries::CarsFromStringOfCarIDs(
    std::optional<std::string_view> text) {
  if (!text) return {};
  std::vector<int32_t> ids;
  std::string_view rest = *text;
  while (true) {
    const std::size_t comma = rest.find(',');
    // A piece that is empty or no number counts as 0 and is skipped, so "12,,x,7" gives the ids 12
    // and 7.
    const int32_t id = StringX::ParseInt32(rest.substr(0, comma)).value_or(0);
    if (id != 0) ids.push_back(id);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return CarsWithCarIDs(ids);
}

std::shared_ptr<Car> CarCatalogueQueries::CarByCarID(int32_t id) {
  return Libraries().CarLibrary().GetCarByCarID(id);
}

std::shared_ptr<Car> CarCatalogueQueries::RandomCar() {
  if (!cars_ || cars_->empty()) return nullptr;
  // The seed is the clock in thousandths, cut to 32 bits. The step through int64_t matters: a
  // double too large for uint32_t has no defined direct conversion, whereas 1700000000500 wraps to
  // 3487918580. Two calls within the same thousandth share a seed.
  RandomSource random(
      static_cast<uint32_t>(static_cast<int64_t>(GameTimer::DeviceUtcNow() * 1000.0)));
  // Relies on Range leaving out its upper bound, as the size is no valid index.
  return (*cars_)[static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(cars_->size())))];
}

CarCatalogueQueries::CarList CarCatalogueQueries::CarsWithClassID(int32_t classId) {
  return Libraries().CarLibrary().GetCarsByCarClassIDNumber(classId);
}

CarCatalogueQueries::CarList CarCatalogueQueries::CarsWithClassIDSortedByID(int32_t classId) {
  CarList cars = ListExtension::CopyWhere(
      Cars(), [classId](const std::shared_ptr<Car>& car) { return car->CarClassID() == classId; });
  return ListExtension::SortByField(cars, IdOf, false);
}

CarCatalogueQueries::CarList CarCatalogueQueries::PurchasableCarsWithinTargetET(double targetET) {
  return PurchasableCarsWithinTargetETFromCars(targetET, Cars());
}

CarCatalogueQueries::CarList CarCatalogueQueries::PurchasableCarsWithinTargetETFromCars(
    double targetET, const CarList& cars) {
  // Both ends count: a purchasable car with MinET 9.5 and MaxET 12.0 matches the targets 9.5 and
  // 12.0 but not 12.1.
  return ListExtension::CopyWhere(cars, [targetET](const std::shared_ptr<Car>& car) {
    return BusinessExtension::CarBusinessExtension::Purchasable(*car) && car->MinET() <= targetET &&
           targetET <= car->MaxET();
  });
}

CarCatalogueQueries::CarList CarCatalogueQueries::PurchasableCarsWithMaxCoinPrice(
    int32_t maxCoinPrice, int32_t minCarClassId) {
  namespace Rules = BusinessExtension::CarBusinessExtension;
  // The gem test is needed besides the price: a gem car with a coin price of 0 would pass any
  // limit from 0 up. The class bound is inclusive.
  return ListExtension::CopyWhere(Cars(), [&](const std::shared_ptr<Car>& car) {
    return Rules::Purchasable(*car) && car->CoinPrice() <= maxCoinPrice &&
           !Rules::ShouldPurchaseCarWithGems(*car) && car->CarClassID() >= minCarClassId;
  });
}

CarCatalogueQueries::ClassList& CarCatalogueQueries::CarClassList() {
  if (!carClasses_) carClasses_ = *Libraries().CarClassLibrary().SlowAndDiscouragedGetAllObjects();
  return *carClasses_;
}

CarCatalogueQueries::ClassList CarCatalogueQueries::CarClassListSorted() {
  return ListExtension::CopySorted(
      CarClassList(),
      [](const std::shared_ptr<CarClass>& carClass) { return carClass->SortOrder(); }, false);
}

std::shared_ptr<CarClass> CarCatalogueQueries::GetCarClassWithClassID(int32_t id) {
  return Libraries().CarClassLibrary().GetCarClassByCarClassID(id);
}

int32_t CarCatalogueQueries::GetMaxCarClassID() const {
  if (!carClasses_ || carClasses_->empty()) return 0;
  // Starting from a real id rather than 0 keeps the result right even if every id is negative; 0
  // stands for no list.
  int32_t largest = carClasses_->front()->CarClassID();
  for (const std::shared_ptr<CarClass>& carClass : *carClasses_) {
    largest = std::max(largest, carClass->CarClassID());
  }
  return largest;
}

std::shared_ptr<CarWrap> CarCatalogueQueries::CarWrapByCarWrapID(int32_t id) {
  return Libraries().CarWrapLibrary().GetCarWrapByCarWrapID(id);
}

std::shared_ptr<CarColor> CarCatalogueQueries::CarColorForCarColorID(int32_t id) {
  return Libraries().CarColorLibrary().GetCarColorByCarColorID(id);
}

CarCatalogueQueries::CarColorList CarCatalogueQueries::StockCarColorsForCarID(int32_t carId) {
  return ListExtension::CopySorted(
      Libraries().CarColorLibrary().GetAllCarColorsByCarIDNumber(carId), SortOrderOf, false);
}

CarCatalogueQueries::CarColorList CarCatalogueQueries::StockCarColorsForCarIDSortedByCarColorID(
    int32_t carId) {
  return ListExtension::CopySorted(
      Libraries().CarColorLibrary().GetAllCarColorsByCarIDNumber(carId), ColorIdOf, false);
}

CarCatalogueQueries::CarColorList CarCatalogueQueries::GlobalCarColors() {
  return StockCarColorsForCarID(0);
}

bool CarCatalogueQueries::IsStockCarColorID(int32_t colorId, int32_t carId) {
  // Only colours filed under this very car id count: one filed under car 0 is stock for car id 0,
  // not for car 7.
  const CarColorList colors = StockCarColorsForCarID(carId);
  return std::any_of(
      colors.begin(), colors.end(),
      [colorId](const std::shared_ptr<CarColor>& color) { return color->CarColorID() == colorId; });
}

std::optional<std::string> CarCatalogueQueries::HexValueForCarColorID(int32_t id) {
  const std::shared_ptr<CarColor> color = CarColorForCarColorID(id);
  // No value means an unknown id, which a caller can tell from a colour whose hex text is empty.
  if (!color) return std::nullopt;
  return color->HexValue();
}

int32_t CarCatalogueQueries::GetCarPiecesRequiredByCarID(int32_t carId) {
  return Libraries().CarPieceLibrary().GetCarPieceCountByCarID(carId);
}

std::shared_ptr<CarPiece> CarCatalogueQueries::GetCarPieceByCarID(int32_t carId) {
  return Libraries().CarPieceLibrary().GetCarPieceByCarID(carId);
}

std::shared_ptr<BoostPackage> CarCatalogueQueries::GetBoostPackageByBoostPackageID(int32_t id) {
  return Libraries().BoostPackageLibrary().GetBoostPackageByBoostPackageID(id);
}

// A count, not the highest id: the package ids need not run from 1 up to it.
int32_t CarCatalogueQueries::GetBoostPackageCount() {
  return Libraries().BoostPackageLibrary().GetBoostPackageCount();
}

void CarCatalogueQueries::CreateCarMakes() {
  // Copies the library's list on every call, unlike Cars(), which keeps its first copy.
  carMakes_ = *Libraries().CarMakeLibrary().SlowAndDiscouragedGetAllObjects();
  if (!carMakes_.empty()) SortCarMakes();
}

void CarCatalogueQueries::SortCarMakes() {
  // Sorts in place; the library's own list keeps file order because carMakes_ is a copy.
  ListExtension::SortByField(
      carMakes_, [](const std::shared_ptr<CarMake>& make) { return make->Name(); }, false);
}

// The car, class, make, colour, wrap and piece queries of the static data facade. The facade
// (StaticDataManager) inherits them; they read the libraries of
// StaticDataLibraryManager::SharedInstance(). The car list, the class list and CarMakes are
// filled on first use and then kept, also across later loads. Sorts are ascending and keep the
// order of equal keys. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Car;
class CarClass;
class CarColor;
class CarMake;
class BoostPackage;
class CarPiece;
class CarWrap;

class CarCatalogueQueries {
 public:
  using CarList = std::vector<std::shared_ptr<Car>>;
  using CarColorList = std::vector<std::shared_ptr<CarColor>>;
  using ClassList = std::vector<std::shared_ptr<CarClass>>;
  using CarMakeList = std::vector<std::shared_ptr<CarMake>>;

  // The facade's own car list, in file order until someone reorders it.
  CarList& Cars();
  CarList CarsSortedByID();
  CarList CarsWithCarIDs(const std::vector<int32_t>& ids);
  // Comma-separated decimal ids; a piece that does not parse counts as 0 and ids 0 are dropped.
  CarList CarsFromStringOfCarIDs(std::optional<std::string_view> text);
  // Null, after the unknown-id reaction, for an unknown id.
  std::shared_ptr<Car> CarByCarID(int32_t id);
  // Uniformly from the car list as it stands (not filled here); null when it is empty.
  std::shared_ptr<Car> RandomCar();
  CarList CarsWithClassID(int32_t classId);
  CarList CarsWithClassIDSortedByID(int32_t classId);
  // Purchasable now with `min_et` <= target <= `max_et`.
  CarList PurchasableCarsWithinTargetET(double targetET);
  static CarList PurchasableCarsWithinTargetETFromCars(double targetET, const CarList& cars);
  // Purchasable now, coin price at most the maximum, sold for coins, class at least the minimum.
  CarList PurchasableCarsWithMaxCoinPrice(int32_t maxCoinPrice, int32_t minCarClassId);

  ClassList& CarClassList();
  ClassList CarClassListSorted();
  std::shared_ptr<CarClass> GetCarClassWithClassID(int32_t id);
  // The largest class id of the class list as it stands (not filled here); 0 when it is empty.
  int32_t GetMaxCarClassID() const;
  // Classes up to 4 compare one way and higher classes the other.
  static bool IsCarClassID(int32_t first, int32_t second) {
    return first <= 4 ? first > second : first < second;
  }

  std::shared_ptr<CarWrap> CarWrapByCarWrapID(int32_t id);
  std::shared_ptr<CarColor> CarColorForCarColorID(int32_t id);
  // The car's colours by `sort_order`.
  CarColorList StockCarColorsForCarID(int32_t carId);
  CarColorList StockCarColorsForCarIDSortedByCarColorID(int32_t carId);
  // The colours of every car (car id 0) by `sort_order`.
  CarColorList GlobalCarColors();
  bool IsStockCarColorID(int32_t colorId, int32_t carId);
  std::optional<std::string> HexValueForCarColorID(int32_t id);
  // -1 when the car has no piece record.
  int32_t GetCarPiecesRequiredByCarID(int32_t carId);
  std::shared_ptr<CarPiece> GetCarPieceByCarID(int32_t carId);
  // Null for an id that is not loaded; the count is 0 without a boost-package store file.
  std::shared_ptr<BoostPackage> GetBoostPackageByBoostPackageID(int32_t id);
  int32_t GetBoostPackageCount();

  // The makes by name, set at log-in by CreateCarMakes.
  CarMakeList& CarMakes() { return carMakes_; }
  void SetCarMakes(CarMakeList makes) { carMakes_ = std::move(makes); }
  void CreateCarMakes();
  void SortCarMakes();

 private:
  std::optional<CarList> cars_;
  std::optional<ClassList> carClasses_;
  CarMakeList carMakes_;
};

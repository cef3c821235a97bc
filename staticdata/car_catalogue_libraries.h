// The libraries of the car catalogue: cars, car classes, makes, paint colours, wraps, car pieces,
// part brands and boost packages, each over the record library of its store file. The car library keeps one
// shared Car per id and the cars of each engine, class and make; the colour library the colours
// of each car (car id 0: the colours of every car); the brand library one Brand per id. The other
// look-ups build a new object around the record on every call. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "foundation/frozen_map.h"
#include "model/brand.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/car_fragment.h"
#include "model/car_wrap.h"
#include "model/reward_packages.h"
#include "records/car_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniCarLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniCar, &MiniDataTypes::MiniCar::get_car_id>;
using MiniCarClassLibrary = FieldKeyedMiniLibrary<MiniDataTypes::MiniCarClass,
                                                  &MiniDataTypes::MiniCarClass::get_car_class_id>;
using MiniCarMakeLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniCarMake, &MiniDataTypes::MiniCarMake::get_make_id>;
using MiniCarColorLibrary = FieldKeyedMiniLibrary<MiniDataTypes::MiniCarColor,
                                                  &MiniDataTypes::MiniCarColor::get_car_color_id>;
using MiniCarWrapLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniCarWrap, &MiniDataTypes::MiniCarWrap::get_car_wrap_id>;
using MiniCarPieceLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniCarPiece, &MiniDataTypes::MiniCarPiece::get_car_id>;
using MiniBrandLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniBrand, &MiniDataTypes::MiniBrand::get_brand_id>;
using MiniBoostPackageLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniBoostPackage,
                          &MiniDataTypes::MiniBoostPackage::get_boost_package_id>;

class CarStaticDataLibrary : public AbstractStaticDataLibrary<MiniCarLibrary, Car> {
 public:
  CarStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  // Takes the records, then the cars of each engine, class and make, in file order.
  void TakeMinis(std::vector<Mini>&& minis) override;
  // Drops the cars and their id index; the relation maps stay.
  void ClearAllData() override;

  // One shared car per record, in file order; of two records with one id the later one is the
  // car of that id.
  const ObjectList* SlowAndDiscouragedGetAllObjects();
  // The car of the id, or null after the unknown-id reaction (catalogue_interruption.h).
  std::shared_ptr<Car> GetCarByCarID(int32_t id);
  std::vector<std::shared_ptr<Car>> GetCarsByCarClassIDNumber(int32_t classId);
  std::vector<std::shared_ptr<Car>> GetAllCarsWithCarEngineIDNumber(int32_t engineId);
  std::vector<std::shared_ptr<Car>> GetAllCarsWithMakeIDNumber(int32_t makeId);
  // The car of each id in order; ids without a car are left out.
  std::vector<std::shared_ptr<Car>> GetArrayOfCarsFromArrayOfCarIDs(
      const std::vector<int32_t>& ids);

 private:
  // The car of each id in order; ids without a car are left out.
  std::vector<std::shared_ptr<Car>> CarsOf(std::span<const int32_t> ids);

  FrozenMap<int32_t, int32_t> byEngine_;
  FrozenMap<int32_t, int32_t> byClass_;
  FrozenMap<int32_t, int32_t> byMake_;
  std::optional<boost::unordered_flat_map<int32_t, std::shared_ptr<Car>>> carsById_;
};

class CarClassStaticDataLibrary : public AbstractStaticDataLibrary<MiniCarClassLibrary, CarClass> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // A new class around the record; null for an unknown id.
  std::shared_ptr<CarClass> GetCarClassByCarClassID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class CarMakeStaticDataLibrary : public AbstractStaticDataLibrary<MiniCarMakeLibrary, CarMake> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<CarMake> GetCarMakeByCarMakeID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class CarColorStaticDataLibrary : public AbstractStaticDataLibrary<MiniCarColorLibrary, CarColor> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // The id index, then the colours of each car in file order.
  void UpdateMaps() override;
  std::shared_ptr<CarColor> GetCarColorByCarColorID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // File order; car id 0 gives the colours of every car.
  std::vector<std::shared_ptr<CarColor>> GetAllCarColorsByCarIDNumber(int32_t carId) const;
  std::vector<std::shared_ptr<CarColor>> GetArrayOfCarColorsFromArrayOfCarColorIDs(
      const std::vector<int32_t>& ids) const;

 private:
  std::vector<std::shared_ptr<CarColor>> ColorsOf(std::span<const int32_t> ids) const;

  FrozenMap<int32_t, int32_t> byCar_;
};

class CarWrapStaticDataLibrary : public AbstractStaticDataLibrary<MiniCarWrapLibrary, CarWrap> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<CarWrap> GetCarWrapByCarWrapID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // The kept wrap objects of the car, in file order.
  std::vector<std::shared_ptr<CarWrap>> GetCarWrapsForCar(int32_t carId);
};

class CarPieceStaticDataLibrary : public AbstractStaticDataLibrary<MiniCarPieceLibrary, CarPiece> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<CarPiece> GetCarPieceByCarID(int32_t carId) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(carId));
  }
  // The pieces the car needs; -1 when the car has no piece record.
  int32_t GetCarPieceCountByCarID(int32_t carId) const {
    const MiniDataTypes::MiniCarPiece* record = GetMiniObjectFromUniqueID(carId);
    return record ? record->get_number_of_pieces() : -1;
  }
};

class BoostPackageStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniBoostPackageLibrary, BoostPackage> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // A new package around the record of the id; null for an id that is not loaded.
  std::shared_ptr<BoostPackage> GetBoostPackageByBoostPackageID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // The records loaded (0 when none).
  int32_t GetBoostPackageCount() const { return static_cast<int32_t>(MiniCount()); }
};

class BrandStaticDataLibrary : public AbstractStaticDataLibrary<MiniBrandLibrary, Brand> {
 public:
  BrandStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  // The id index, then one Brand per record. A second record of an id stops the pass: the
  // brands before it stay, and the load that ran it fails with DuplicateBrandError.
  void UpdateMaps() override;
  // Empties the brands: look-ups find none until the next load.
  void ClearAllData() override;
  // Null for an id that is not loaded.
  std::shared_ptr<Brand> GetBrandByBrandID(int32_t id) const;
  // The failure of the last UpdateMaps, if any.
  const std::optional<Error>& DuplicateBrandError() const { return duplicateError_; }

 private:
  boost::unordered_flat_map<int32_t, std::shared_ptr<Brand>> brandsById_;
  std::optional<Error> duplicateError_;
};

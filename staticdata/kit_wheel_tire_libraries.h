// The libraries of engine kits, wheels, tyres and the per-car wheel and tyre rows, with the
// queries the owned rows, the garage trees, the race model and the asset loader ask of them:
// kits of a car, wheels and tyres of a car at a stage, the sizes and asset scales of a wheel on
// a car, a car's default wheel size, and the asset files of all wheels. Per-car row queries
// keep the rows' file order (an index by car only skips the other cars' rows). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/frozen_map.h"
#include "model/kit.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "records/part_records.h"
#include "records/wheel_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniKitLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniKit, &MiniDataTypes::MiniKit::get_kit_id>;
using MiniWheelLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniWheel, &MiniDataTypes::MiniWheel::get_wheel_id>;
using MiniTireLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniTire, &MiniDataTypes::MiniTire::get_tire_id>;
using MiniWheelToCarLibrary =
    CompositeKeyedMiniLibrary<MiniDataTypes::MiniWheelToCar,
                              &MiniDataTypes::MiniWheelToCar::get_wheel_id,
                              &MiniDataTypes::MiniWheelToCar::get_car_id>;
using MiniTireToCarLibrary = CompositeKeyedMiniLibrary<MiniDataTypes::MiniTireToCar,
                                                       &MiniDataTypes::MiniTireToCar::get_tire_id,
                                                       &MiniDataTypes::MiniTireToCar::get_car_id>;

using KitList = std::vector<std::shared_ptr<Kit>>;

// A tyre and a car.
struct TireCarPair {
  TireCarPair() = default;
  TireCarPair(int32_t tireId, int32_t carId) : TireID(tireId), CarID(carId) {}
  int32_t TireID = 0;
  int32_t CarID = 0;
};

class KitStaticDataLibrary : public AbstractStaticDataLibrary<MiniKitLibrary, Kit> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // Takes the records, then maps each car to its kits in file order.
  void TakeMinis(std::vector<Mini>&& minis) override;

  std::shared_ptr<Kit> GetKitByKitID(int32_t id) const;
  KitList GetAllKitsForCarIDNumber(int32_t carId) const;
  // The kits of the ids that exist, in id order.
  KitList GetArrayOfKitsFromArrayOfKitIDs(const std::vector<int32_t>& ids) const;

 private:
  KitList KitsOf(std::span<const int32_t> ids) const;

  FrozenMap<int32_t, int32_t> kitsByCar_;
};

class WheelStaticDataLibrary : public AbstractStaticDataLibrary<MiniWheelLibrary, Wheel> {
 public:
  // Keys of the entries of the wheel asset dictionary.
  static constexpr std::string_view AssetVersionKey = "AssetVersion";
  static constexpr std::string_view UnityCRCKey = "UnityCRC";

  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  std::shared_ptr<Wheel> GetWheelByWheelID(int32_t id) const;
  // Each wheel's embedded-asset file name (the first record of a name wins) to its asset
  // version and a CRC of 0, in file order.
  nlohmann::ordered_json
  getDictionaryOfWheelUnityAssetFileNameToDictionaryOfAssetVersionAndUnityCRC() const;
};

class TireStaticDataLibrary : public AbstractStaticDataLibrary<MiniTireLibrary, Tire> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<Tire> GetTireByTireID(int32_t id) const;
};

class TireToCarStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTireToCarLibrary, TireToCar> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  void UpdateMaps() override;

  // New rows of the car, in file order.
  std::vector<std::shared_ptr<TireToCar>> GetTireToCarObjectsByCarID(int32_t carId) const;
  // A new row of the first record of the tyre, whatever its car; null when none.
  std::shared_ptr<TireToCar> GetTireToCarByTireID(int32_t tireId) const;
  std::shared_ptr<TireToCar> GetTireToCarByTireIDAndCarID(int32_t tireId, int32_t carId) const;
  // The tyre of the car's first row whose catalogue tyre has the stage; -1 when none.
  int32_t GetTireIDFromCarIDForSelectedStage(int32_t carId, int32_t stage) const;
  // The car's rows in file order, as positions in the records and the all-objects list.
  std::span<const uint32_t> RowsOfCar(int32_t carId) const;

 private:
  FrozenMap<int32_t, uint32_t> rowsByCar_;
};

class WheelToCarStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniWheelToCarLibrary, WheelToCar> {
 public:
  // Rows offering more sizes than this are cut to it, with an error logged.
  static constexpr int32_t MaxWheelSizes = 64;

  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  void UpdateMaps() override;

  // The shared row of the all-objects list with both ids, or null.
  std::shared_ptr<WheelToCar> GetWheelToCarByWheelIDAndCarID(int32_t wheelId, int32_t carId);
  // The diameters offered by the row, ascending.
  static std::vector<int32_t> GetWheelSizes(const WheelToCar& row);
  std::vector<int32_t> GetWheelSizes(int32_t wheelId, int32_t carId);
  // The first size of the car's stage-0 wheel; 0 without one.
  int32_t GetDefaultWheelSize(int32_t carId);
  // The wheel of the car's first row whose catalogue wheel has the stage; -1 when none.
  int32_t GetWheelIDFromCarIDForSelectedStage(int32_t carId, int32_t stage);
  // Size to asset scale over every row of the wheel and car (a later row overwrites).
  std::map<int32_t, int32_t> GetWheelScales(int32_t wheelId, int32_t carId);
  // The asset scale of the size; 0, with an error logged, for a size not offered.
  int32_t GetWheelAssetScale(int32_t wheelId, int32_t carId, int32_t size);
  // The shared rows of the car, in file order.
  std::vector<std::shared_ptr<WheelToCar>> RowsOfCar(int32_t carId);

 private:
  FrozenMap<int32_t, uint32_t> rowsByCar_;
};

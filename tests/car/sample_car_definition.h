// The packed sample car as the loading steps would describe it: the catalogue rows it needs
// (its colour, the brake and hood part categories, the wheel and the wheel's sizes on the car),
// written as store files into the data folder and loaded, and a stock definition of the sample
// car with the sample wheel at 18 inches, tyre, brakes and hood. Shared by tests and benchmarks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "records/car_records.h"
#include "records/part_records.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/part_store_fixture.h"

namespace samplecar {

inline constexpr int32_t kCarId = 1;
inline constexpr int32_t kWheelId = 4001;
inline constexpr int32_t kTireId = 5001;
inline constexpr int32_t kBrakeId = 1003;
inline constexpr int32_t kHoodCategory = 11;
inline constexpr int32_t kHoodDisplayId = 7;
inline constexpr int32_t kColourId = 3;
inline constexpr const char* kMaterialSet = "car_materials";
// The bundles of the sample car, named as their URLs name them under the base address.
inline const std::vector<std::string> kBundles = {"car_1", "25_4001", "75_1003", "tires"};

// False when the libraries did not load.
inline bool WriteCatalogue() {
  storefixture::ForgetCatalogue();  // only these records, as in a process of the case's own
  MiniDataTypes::MiniCarColor colour;
  colour.set_car_color_id(kColourId);
  colour.set_hex_value("3366CC");
  storefixture::WriteStore(std::vector{colour});
  storefixture::WriteStore(std::vector{partstore::CategoryRow(75, 0, "Brakes"),
                                       partstore::CategoryRow(kHoodCategory, 0, "Hood")});
  storefixture::WriteStore(std::vector{partstore::WheelRow(kWheelId, 0, 25)});
  storefixture::WriteStore(std::vector{partstore::WheelToCarRow(kWheelId, kCarId, 17, 20, 4, 90, 120)});
  return !StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value();
}

inline std::shared_ptr<Car> MakeCar(int32_t version = 1) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(kCarId);
  row.set_asset_version(version);
  row.set_default_sidewall_size(45);
  row.set_sidewall_wheel_size_limit(19);
  row.set_drive_type("RWD");
  return std::make_shared<Car>(row);
}

inline std::shared_ptr<CarDefinition> StockDefinition(int32_t carVersion = 1) {
  auto definition = std::make_shared<CarDefinition>(MakeCar(carVersion));
  definition->instanceName = std::string(CarSpriteTexts::CarObjectName);
  definition->carMaterial = kMaterialSet;
  definition->cubemapMode = std::string(CarSpriteTexts::NoneMarker);
  definition->colourId = kColourId;
  definition->wheel = std::make_shared<CarSpriteWheel>(
      std::make_shared<Wheel>(partstore::WheelRow(kWheelId, 0, 25)), 18, kCarId, false);
  MiniDataTypes::MiniTire tire;
  tire.set_tire_id(kTireId);
  tire.set_part_category_id(23);
  tire.set_asset_version(1);
  definition->tire = std::make_shared<CarSpriteTire>(std::make_shared<Tire>(tire), false);
  MiniDataTypes::MiniCarPart brake = partstore::CarPartRow(kBrakeId, kCarId, 75);
  brake.set_display_id(kBrakeId);
  brake.set_asset_version(1);
  definition->brake = std::make_shared<CarSpritePart>(std::make_shared<CarPart>(brake), false);
  MiniDataTypes::MiniCarPart hood = partstore::CarPartRow(2007, kCarId, kHoodCategory);
  hood.set_display_id(kHoodDisplayId);
  hood.set_asset_version(1);
  definition->parts.push_back(std::make_shared<CarSpritePart>(std::make_shared<CarPart>(hood), false));
  return definition;
}

}  // namespace samplecar

// Small part, category, kit, wheel and tyre catalogues for the static data tests: rows made in
// code, written as store files into a temporary data folder and loaded by the library manager,
// on an engine whose clock is fixed at Now.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "records/part_records.h"
#include "records/wheel_records.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace partstore {

inline constexpr int64_t Now = 1'800'000'000;

inline MiniDataTypes::MiniCarPart CarPartRow(int32_t id, int32_t carId, int32_t category,
                                             int32_t stage = 0, bool purchasable = true) {
  MiniDataTypes::MiniCarPart row;
  row.set_part_id(id);
  row.set_car_id(carId);
  row.set_part_category_id(category);
  row.set_stage(stage);
  row.set_is_purchasable(purchasable);
  return row;
}

inline MiniDataTypes::MiniEnginePart EnginePartRow(int32_t id, int32_t engineId, int32_t category,
                                                   int32_t stage = 0, bool purchasable = true) {
  MiniDataTypes::MiniEnginePart row;
  row.set_part_id(id);
  row.set_engine_id(engineId);
  row.set_part_category_id(category);
  row.set_stage(stage);
  row.set_is_purchasable(purchasable);
  return row;
}

inline MiniDataTypes::MiniPartCategory CategoryRow(int32_t id, int32_t parent,
                                                   std::string name = "", bool upgradable = true) {
  MiniDataTypes::MiniPartCategory row;
  row.set_part_category_id(id);
  row.set_parent_part_category_id(parent);
  row.set_name(std::move(name));
  row.set_upgradable(upgradable);
  return row;
}

inline MiniDataTypes::MiniWheel WheelRow(int32_t id, int32_t stage, int32_t category = 77,
                                         int32_t assetVersion = 1) {
  MiniDataTypes::MiniWheel row;
  row.set_wheel_id(id);
  row.set_stage(stage);
  row.set_part_category_id(category);
  row.set_asset_version(assetVersion);
  return row;
}

inline MiniDataTypes::MiniWheelToCar WheelToCarRow(int32_t wheelId, int32_t carId,
                                                   int32_t minDiameter, int32_t maxDiameter,
                                                   int32_t steps, int32_t minAsset = 0,
                                                   int32_t maxAsset = 0) {
  MiniDataTypes::MiniWheelToCar row;
  row.set_wheel_id(wheelId);
  row.set_car_id(carId);
  row.set_min_diameter(minDiameter);
  row.set_max_diameter(maxDiameter);
  row.set_diameter_steps(steps);
  row.set_min_asset_size(minAsset);
  row.set_max_asset_size(maxAsset);
  return row;
}

inline MiniDataTypes::MiniTire TireRow(int32_t id, int32_t stage) {
  MiniDataTypes::MiniTire row;
  row.set_tire_id(id);
  row.set_stage(stage);
  row.set_part_category_id(23);
  return row;
}

inline MiniDataTypes::MiniTireToCar TireToCarRow(int32_t tireId, int32_t carId) {
  MiniDataTypes::MiniTireToCar row;
  row.set_tire_id(tireId);
  row.set_car_id(carId);
  return row;
}

inline MiniDataTypes::MiniKit KitRow(int32_t id, int32_t carId, int32_t category = 89,
                                     int32_t partsParent = 33) {
  MiniDataTypes::MiniKit row;
  row.set_kit_id(id);
  row.set_car_id(carId);
  row.set_part_category_id(category);
  row.set_kit_parts_parent_category_id(partsParent);
  return row;
}

class PartStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // The data folder first: the engine settles on one when it starts.
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
    engine.emplace();
    engine->SetUtcNowOverride([this] { return now; });
  }

  // Writes the rows' store file (replacing an earlier one).
  template <class R>
  void Write(const std::vector<R>& rows) {
    storefixture::WriteStore(rows);
  }
  // Loads every library from the store files written so far.
  void Load() { ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value()); }

  static std::vector<int32_t> Ids(const auto& parts) {
    std::vector<int32_t> ids;
    for (const auto& part : parts) ids.push_back(part->ID());
    return ids;
  }

  double now = static_cast<double>(Now);
  std::optional<Engine> engine;
  // Before the references below: only the records the case writes.
  bool catalogueForgotten = (storefixture::ForgetCatalogue(), true);
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
  StaticDataManager& facade = StaticDataManager::SharedInstance();
};

}  // namespace partstore

// Small catalogues for the store, reward and inventory tests: record builders and a fixture
// with a temporary data folder, a virtual clock and the library manager.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace rewardfixture {

// Every car gets class 1, make 1 and is purchasable, so a case varies just the id, the engine and
// the two prices.
inline MiniDataTypes::MiniCar CarRow(int32_t id, int32_t engineId = 1, int32_t coins = 0,
                                     int32_t points = 0) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(id);
  row.set_car_class_id(1);
  row.set_engine_id(engineId);
  row.set_make_id(1);
  row.set_coin_price(coins);
  row.set_point_price(points);
  row.set_is_purchasable(true);
  return row;
}

// Files the part under category 2 in every case; tests that depend on the category need a row of
// their own making.
inline MiniDataTypes::MiniCarPart CarPartRow(int32_t id, int32_t carId, int32_t coins,
                                             int32_t points = 0) {
  MiniDataTypes::MiniCarPart row;
  row.set_part_id(id);
  row.set_car_id(carId);
  row.set_part_category_id(2);
  row.set_coin_price(coins);
  row.set_point_price(points);
  row.set_is_purchasable(true);
  return row;
}

// Unlike the car part builder this sets no point price, which stays at the record's default.
inline MiniDataTypes::MiniEnginePart EnginePartRow(int32_t id, int32_t engineId, int32_t category,
                                                   int32_t coins = 0) {
  MiniDataTypes::MiniEnginePart row;
  row.set_part_id(id);
  row.set_engine_id(engineId);
  row.set_part_category_id(category);
  row.set_coin_price(coins);
  row.set_is_purchasable(true);
  return row;
}

// The id lists are taken by value and moved into the record through its mutable getters.
inline MiniDataTypes::MiniUpgradePackage PackageRow(int32_t id, std::vector<int32_t> carParts,
                                                    std::vector<int32_t> engineParts,
                                                    std::vector<int32_t> kits) {
  MiniDataTypes::MiniUpgradePackage row;
  row.set_package_id(id);
  row.get_car_parts() = std::move(carParts);
  row.get_engine_parts() = std::move(engineParts);
  row.get_kits() = std::move(kits);
  return row;
}

// Cases write store files first, then call Load(), then ask the manager or the facade. Both of
// those are process-wide instances, not members built anew for a case.
class RewardCatalogueTest : public testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    // The lambda reads the member at each call, so a case moves the engine's clock by assigning to
    // now.
    engine.SetUtcNowOverride([this] { return now; });
  }
  // The populate call returns a value on failure. The assertion leaves just this helper, so a
  // failed load is reported but the calling case runs on.
  void Load() { ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value()); }
  // Writes all three settings together because WriteStore replaces the whole file; a second call
  // does not merge with the first. Settings(50, 10) leaves the expiry at 60 minutes. The values
  // count from the next Load().
  void Settings(int32_t sellPercent, int32_t divisor, int32_t expiryMinutes = 60) {
    storefixture::WriteStore(std::vector<MiniDataTypes::MiniGameSettings>{
        storefixture::SettingRow("SellValuePercentForInventoryItems", sellPercent),
        storefixture::SettingRow("CurrencyConvertorDivisor", divisor),
        storefixture::SettingRow("InventoryItemExpirationInMinutes", expiryMinutes)});
  }

  // Before the engine, which opens the data folder.
  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine;
  double now = 1'800'000'000.0;
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
  StaticDataManager& facade = StaticDataManager::SharedInstance();
};

// Collects what the callable id returns for each object, keeping order and duplicates. Objects are
// dereferenced unchecked, so the list must hold no null pointers.
template <class T, class Id>
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<T>>& objects, Id id) {
  std::vector<int32_t> ids;
  for (const auto& object : objects) ids.push_back(id(*object));
  return ids;
}

}  // namespace rewardfixture

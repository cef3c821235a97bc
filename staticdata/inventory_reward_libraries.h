// The libraries of inventory sizes and their prices, upgrade packages and mystery-box reward
// cars. The inventory-limit library also keeps a table from inventory size to gem price,
// rebuilt after every load. Each look-up makes a new catalogue object. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "model/inventory_item.h"
#include "model/reward_car.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniInventoryLimitLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniInventoryLimit,
                          &MiniDataTypes::MiniInventoryLimit::get_limit>;
using MiniUpgradePackageLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniUpgradePackage,
                          &MiniDataTypes::MiniUpgradePackage::get_package_id>;
using MiniMysteryBoxRewardCarLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniMysteryBoxRewardCar,
                          &MiniDataTypes::MiniMysteryBoxRewardCar::get_reward_item_id>;

class InventoryLimitStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniInventoryLimitLibrary, InventoryLimit> {
 public:
  // Its populator rebuilds the price table after each load.
  InventoryLimitStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  std::shared_ptr<InventoryLimit> GetInventoryLimitByInventoryLimitID(int32_t limit) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(limit));
  }
  // Size to price over the records in file order (a later size overwrites); replaces the table.
  void PopulateDictionary();
  // The size's price; for a size the table lacks, the dearest known price; 0 before a load.
  int32_t GetPointPriceByInventoryLimitID(int32_t limit) const;
  // 0 for an empty table.
  int32_t GetLargestKnowInventoryPointPrice() const;
  int32_t GetMaxInventorySlots() const;

 private:
  std::optional<std::map<int32_t, int32_t>> prices_;
};

class UpgradePackageStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniUpgradePackageLibrary, UpgradePackage> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<UpgradePackage> GetUpgradePackageByUpgradePackageID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class MysteryBoxRewardCarStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniMysteryBoxRewardCarLibrary, MysteryBoxRewardCar> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // By `reward_item_id`, not by car.
  std::shared_ptr<MysteryBoxRewardCar> GetMysteryBoxRewardCarByMysteryBoxRewardCarID(
      int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

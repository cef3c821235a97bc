// Makes the listed item of one turf-war award: a prize car for kind 1, the city perk for kind
// 17 (the reference id is the city), every other kind through the mystery-box listables. All
// through the installed TurfWarListableMaker. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "model/inventory_item.h"
#include "model/item.h"

class TurfWarEventRewardCar;

class TurfWarListableFactory {
 public:
  // None when the maker makes none for that kind.
  static std::shared_ptr<IInventoryItemListable> CreateIInventoryItemMysteryBoxListable(
      Item::AwardableEnum kind, int32_t referenceID, int32_t quantity,
      std::shared_ptr<TurfWarEventRewardCar> rewardCar);
};

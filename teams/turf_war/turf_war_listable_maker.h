// The makers of the listed items the turf-war prizes are shown as: a prize car, a city's perk
// and every other award kind (the mystery-box listable factory). They live with the mystery-box
// listables; that subsystem installs its maker at start-up (ServiceSlot), tests install their
// own. The default makes none and warns once. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "model/inventory_item.h"
#include "model/item.h"
#include "model/model_services.h"

class TurfWarEventRewardCar;

class TurfWarListableMaker {
 public:
  virtual ~TurfWarListableMaker() = default;
  // A prize car with its quantity; the car may be none.
  virtual std::shared_ptr<IInventoryItemListable> RewardCarListable(
      std::shared_ptr<TurfWarEventRewardCar> rewardCar, int32_t quantity);
  // The perk of a turf-war city, quantity 1.
  virtual std::shared_ptr<IInventoryItemListable> PerkListable(int32_t turfWarCityID);
  // Any other award kind; possibly none.
  virtual std::shared_ptr<IInventoryItemListable> MysteryBoxListable(Item::AwardableEnum kind,
                                                                     int32_t referenceID,
                                                                     int32_t quantity);

 private:
  std::shared_ptr<IInventoryItemListable> None();
  bool warned_ = false;
};

using TurfWarListableMakers = ServiceSlot<TurfWarListableMaker>;

/*
 * Picks the installed maker's method from the award kind and passes on the arguments that method
 * takes; kinds without a case of their own go to the mystery-box listing.
 */
#include "teams/turf_war/turf_war_listable_factory.h"

#include <utility>

#include "teams/turf_war/turf_war_listable_maker.h"

std::shared_ptr<IInventoryItemListable> TurfWarListableFactory::CreateIInventoryItemMysteryBoxListable(
    Item::AwardableEnum kind, int32_t referenceID, int32_t quantity,
    std::shared_ptr<TurfWarEventRewardCar> rewardCar) {
  TurfWarListableMaker& maker = TurfWarListableMakers::Get();
  switch (kind) {
    case Item::AwardableEnum::RewardCar:
      return maker.RewardCarListable(std::move(rewardCar), quantity);
    case Item::AwardableEnum::Perk:
      // The quantity and the car play no part for a perk.
      return maker.PerkListable(referenceID);
    default:
      return maker.MysteryBoxListable(kind, referenceID, quantity);
  }
}

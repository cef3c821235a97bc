/*
 * Fallback answers for a maker that overrides nothing: the three listing methods share one helper
 * that returns null.
 */
#include "teams/turf_war/turf_war_listable_maker.h"

#include "foundation/juv_log.h"

std::shared_ptr<IInventoryItemListable> TurfWarListableMaker::None() {
  // The flag is kept per maker object and shared by the three methods, so a perk request after a
  // prize-car request stays silent.
  if (!warned_) {
    warned_ = true;
    JUVLog::Warning("TurfWarListableMaker: no listable maker is installed; prizes are not listed");
  }
  return nullptr;
}

std::shared_ptr<IInventoryItemListable> TurfWarListableMaker::RewardCarListable(
    std::shared_ptr<TurfWarEventRewardCar> /*rewardCar*/, int32_t /*quantity*/) {
  return None();
}

std::shared_ptr<IInventoryItemListable> TurfWarListableMaker::PerkListable(
    int32_t /*turfWarCityID*/) {
  return None();
}

std::shared_ptr<IInventoryItemListable> TurfWarListableMaker::MysteryBoxListable(
    Item::AwardableEnum /*kind*/, int32_t /*referenceID*/, int32_t /*quantity*/) {
  return None();
}

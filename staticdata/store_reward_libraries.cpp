/*
 * Turns records into lists of catalogue objects by looking each one up by id; viral rewards of one
 * type come through an id index that is rebuilt whenever records are taken.
 */
#include "staticdata/store_reward_libraries.h"

#include <utility>

OrderPackageList OrderPackageStaticDataLibrary::SlowAndDiscouragedGetAllOrderPackages() const {
  OrderPackageList packages;
  if (const auto* records = GetVectorOfAllMinis()) {
    packages.reserve(records->size());
    for (const auto& record : *records) {
      if (auto package = GetOrderPackageByOrderPackageID(record.get_order_package_id())) {
        packages.push_back(std::move(package));
      }
    }
  }
  return packages;
}

void ViralRewardStaticDataLibrary::TakeMinis(std::vector<Mini>&& minis) {
  // The base goes first: the count and the loop below read the records it has just taken.
  AbstractStaticDataLibrary::TakeMinis(std::move(minis));
  Map<int32_t, int32_t> byType(MiniCount());
  if (const auto* records = GetVectorOfAllMinis()) {
    for (const auto& record : *records) {
      // Records with (id, type) of (7, 2), (9, 1) and (4, 2) give type 2 the ids 7, 4.
      byType[record.get_viral_type()].push_back(record.get_viral_reward_id());
    }
  }
  // Replaces the whole index, so types gone from the new records do not linger.
  byViralType_ = std::move(byType);
}

ViralRewardList ViralRewardStaticDataLibrary::GetAllViralRewardsWithViralTypeNumber(
    int32_t viralType) {
  const std::vector<int32_t> ids = byViralType_[viralType];
  return GetArrayOfViralRewardsFromArrayOfViralRewardIDs(ids);
}

ViralRewardList ViralRewardStaticDataLibrary::GetArrayOfViralRewardsFromArrayOfViralRewardIDs(
    const std::vector<int32_t>& ids) const {
  ViralRewardList rewards;
  for (const int32_t id : ids) {
    if (auto reward = GetViralRewardByViralRewardID(id)) rewards.push_back(std::move(reward));
  }
  return rewards;
}

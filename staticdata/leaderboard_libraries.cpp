/*
 * Answers prize-tier queries by scanning the records and building new tier objects on each call,
 * so no list is cached here. The look-up by prize tries the indexed record before it scans. The
 * reward library's override builds nothing and only reports a record of the wrong type.
 */
#include "staticdata/leaderboard_libraries.h"

#include "foundation/juv_log.h"

LeaderboardTierStaticDataLibrary::TierList
LeaderboardTierStaticDataLibrary::GetLeaderboardTiersByLeaderboardTypeID(
    int32_t leaderboardType) const {
  TierList tiers;
  if (const std::vector<Mini>* records = GetVectorOfAllMinis()) {
    for (const Mini& record : *records) {
      if (record.get_leaderboard_type() == leaderboardType) {
        tiers.push_back(std::make_shared<LeaderboardTier>(record));
      }
    }
  }
  return tiers;
}

LeaderboardTierStaticDataLibrary::TierList
LeaderboardTierStaticDataLibrary::GetAllLeaderboardTiers() const {
  TierList tiers;
  if (const std::vector<Mini>* records = GetVectorOfAllMinis()) {
    tiers.reserve(records->size());
    for (const Mini& record : *records) tiers.push_back(std::make_shared<LeaderboardTier>(record));
  }
  return tiers;
}

std::shared_ptr<LeaderboardTier> LeaderboardTierStaticDataLibrary::GetTierWithPrizeValue(
    int32_t prize) const {
  // The id is just a shortcut, so the keyed tier must still pass the range test. For prize 2, a
  // tier keyed 2 with range 2 to 5 is refused, and the scan looks for one whose Min and Max are
  // both 2.
  if (std::shared_ptr<LeaderboardTier> keyed = GetLeaderboardTierByLeaderboardTierID(prize);
      keyed && FoundMatchWithTierAndPrizeValue(*keyed, prize)) {
    return keyed;
  }
  if (const std::vector<Mini>* records = GetVectorOfAllMinis()) {
    for (const Mini& record : *records) {
      if (record.get_min() == prize && record.get_max() == prize) {
        return std::make_shared<LeaderboardTier>(record);
      }
    }
  }
  return nullptr;
}

const LeaderboardTierStaticDataLibrary::ObjectList*
LeaderboardTierStaticDataLibrary::SlowAndDiscouragedGetAllObjects() {
  JUVLog::Error(JsonObjectName() + " library has no catalogue objects to list");
  return nullptr;
}

std::any LeaderboardTierRewardStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
    const std::any& record) const {
  // The pointer form of any_cast gives null on a mismatch instead of throwing. An empty record is
  // not reported.
  if (record.has_value() && !std::any_cast<const Mini*>(&record)) {
    JUVLog::Error(JsonObjectName() + " library: a record of another type cannot build its object");
  }
  return {};
}

// The leader-board libraries of the static catalogue: the tiers of the prize boards, with the
// prize-tier queries, and the tier rewards, whose records are read and indexed but build no
// objects (the turf-war prize code makes the rewards it shows from server replies). Neither keeps
// an all-objects list. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/leaderboard.h"
#include "records/leaderboard_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniLeaderboardTierLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniLeaderboardTier,
                          &MiniDataTypes::MiniLeaderboardTier::get_leaderboard_tier_id>;

class LeaderboardTierStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniLeaderboardTierLibrary, LeaderboardTier> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  using TierList = std::vector<std::shared_ptr<LeaderboardTier>>;

  std::shared_ptr<LeaderboardTier> GetLeaderboardTierByLeaderboardTierID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // The tiers of one leader-board kind in record order; empty when it has none.
  TierList GetLeaderboardTiersByLeaderboardTypeID(int32_t leaderboardType) const;
  // One new tier per record, in record order, on every call.
  TierList GetAllLeaderboardTiers() const;

  std::shared_ptr<LeaderboardTier> GetFirstPrizeTier() const { return GetTierWithPrizeValue(1); }
  std::shared_ptr<LeaderboardTier> GetSecondPrizeTier() const { return GetTierWithPrizeValue(2); }
  std::shared_ptr<LeaderboardTier> GetThirdPrizeTier() const { return GetTierWithPrizeValue(3); }
  // The tier whose range is exactly the prize: the tier keyed by the prize when its range is,
  // else the first such tier in record order; null when there is none.
  std::shared_ptr<LeaderboardTier> GetTierWithPrizeValue(int32_t prize) const;
  static bool FoundMatchWithTierAndPrizeValue(const LeaderboardTier& tier, int32_t prize) {
    return tier.Min == prize && tier.Max == prize;
  }

  // Tiers are listed through GetAllLeaderboardTiers: an error and null.
  const ObjectList* SlowAndDiscouragedGetAllObjects();
};

using MiniLeaderboardTierRewardLibrary = FieldKeyedMiniLibrary<
    MiniDataTypes::MiniLeaderboardTierReward,
    &MiniDataTypes::MiniLeaderboardTierReward::get_leaderboard_tier_reward_id>;

class LeaderboardTierRewardStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniLeaderboardTierRewardLibrary> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  using RewardList = std::vector<std::shared_ptr<LeaderboardTierReward>>;

  // The records build no reward objects: null and empty lists.
  std::shared_ptr<LeaderboardTierReward> GetLeaderboardTierRewardsByLeaderboardTierRewardsID(
      int32_t /*id*/) const {
    return nullptr;
  }
  RewardList GetLeaderboardTierRewardsByLeaderboardTierID(int32_t /*tierId*/) const { return {}; }
  RewardList GetAllLeaderboardTierRewards() const { return {}; }
  // Empty for every record; a record of another type is reported first.
  std::any CreateAndPopulateStaticObjectFromMini(const std::any& record) const override;
};

// Leader-board records: one of the player's leader-board results, the tiers of a prize board and
// the rewards of a tier. A tier takes its record's values once; the turf-war prize code also
// fills tiers and rewards from server dictionaries through the members. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/model_class.h"
#include "records/leaderboard_records.h"

class IInventoryItemMysteryBoxListable;
class User;
// The listing contract of model/inventory_item.h under the name the prize lists use.
using IInventoryItemListable = IInventoryItemMysteryBoxListable;

// The JSON mapper builds it by class and property name (RegisterTeamModelClasses).
class LeaderboardScore : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(LeaderboardScore)

  // The end of the leader-board period; the player's results are listed most recent first by it.
  double DateEnd = 0;
  int32_t LeaderboardID = 0;
  int32_t LeaderboardType = 0;
  int32_t Score = 0;
  int32_t State = 0;

  // The player the result belongs to; the result does not keep the player alive.
  std::shared_ptr<::User> User() const { return user_.lock(); }
  void SetUser(const std::shared_ptr<::User>& user) { user_ = user; }

  static void RegisterModelClass();

 private:
  std::weak_ptr<::User> user_;
};

// A tier whose Min and Max both equal N is the N-th prize tier.
class LeaderboardTier {
 public:
  LeaderboardTier() = default;
  explicit LeaderboardTier(const MiniDataTypes::MiniLeaderboardTier& record)
      : LeaderboardTierID(record.get_leaderboard_tier_id()),
        LeaderboardType(record.get_leaderboard_type()),
        Name(record.get_name()),
        TierType(record.get_tier_type()),
        Min(record.get_min()),
        Max(record.get_max()) {}

  int32_t LeaderboardTierID = 0;
  int32_t LeaderboardType = 0;
  std::string Name;
  int32_t TierType = 0;
  int32_t Min = 0;
  int32_t Max = 0;
};

class LeaderboardTierReward {
 public:
  int32_t LeaderboardTierRewardID = 0;
  // The LeaderboardTierID of the tier the reward belongs to.
  int32_t TierID = 0;
  // The reward as an entry of the reward lists.
  std::shared_ptr<IInventoryItemListable> RewardItem;
  // Shown as the tier's featured reward.
  bool Featured = false;
};

class LeaderboardTierRewards {
 public:
  int32_t LeaderboardTierID = 0;
  int32_t LeaderboardTypeID = 0;
  std::string Name;
  int32_t TierType = 0;
  int32_t Min = 0;
  int32_t Max = 0;
};

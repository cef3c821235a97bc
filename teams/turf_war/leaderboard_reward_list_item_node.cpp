/*
 * Creates a tier node, asking the installed maker for its cell factory once; that factory may be
 * null.
 */
#include "teams/turf_war/leaderboard_reward_list_item_node.h"

#include <utility>

LeaderboardRewardListItemNode::LeaderboardRewardListItemNode(
    std::shared_ptr<::LeaderboardTier> tier, RewardList rewards)
    : tier_(std::move(tier)),
      rewards_(std::move(rewards)),
      factory_(LeaderboardRewardDisplayFactoryMakers::Get().MakeDisplayFactory()) {}

/*
 * Decides what a team rank may do and how it looks. The permission questions all end in
 * HasPermission, which asks the static data, and the other rules compare rank numbers, where the
 * smaller number outranks the larger. Nothing is stored here, so each answer follows from the
 * arguments and the loaded catalogue.
 */
#include "teams/page/team_rank_rules.h"

#include <algorithm>

#include "staticdata/static_data_manager.h"
#include "ui/team_screen_texts.h"

namespace TeamRankRules {

bool HasPermission(TeamMemberPermissions permission, int32_t rank) {
  return StaticDataManager::SharedInstance().HasTeamMemberPermission(permission, rank);
}

int PageModeForRank(int32_t rank) {
  return HasPermission(TeamMemberPermissions::HandleJoinRequests, rank) ? TeamScreenTexts::kManagerMode
                                                                        : TeamScreenTexts::kMemberMode;
}

// The comparison is strict, so members of equal rank cannot change each other.
bool CanChangeRank(int32_t playerRank, int32_t memberRank) {
  return HasPermission(TeamMemberPermissions::ChangeMemberRank, playerRank) && memberRank > playerRank;
}

bool CanKick(int32_t playerRank, int32_t memberRank, bool memberIsPlayer) {
  return !memberIsPlayer && HasPermission(TeamMemberPermissions::KickMember, playerRank) &&
         memberRank > playerRank;
}

std::vector<int32_t> OfferedRanks(int32_t playerRank, int32_t memberRank) {
  std::vector<int32_t> ranks;
  // Example: player 2 and member 3 give 4 and 2. The max keeps a player rank below 1 from adding
  // ranks under the leader's.
  for (int32_t rank = kLowest; rank >= std::max(playerRank, kLeader); --rank) {
    if (rank != memberRank) ranks.push_back(rank);
  }
  return ranks;
}

// Rank 4 starts on 3; rank 1 has no step above it.
int32_t PickerStartRank(int32_t memberRank) { return memberRank == kLeader ? 2 : memberRank - 1; }

Color RankColor(int32_t rank) {
  switch (rank) {
    case 1:
      return {0.992f, 0.576f, 0.0f, 1.0f};
    case 2:
      return {0.0f, 0.521f, 0.722f, 1.0f};
    case 3:
      return {0.521f, 0.722f, 0.259f, 1.0f};
    default:
      return {0.39f, 0.39f, 0.39f, 1.0f};
  }
}

std::string RankBadgeSprite(int32_t rank) {
  if (rank < 1 || rank > 3) return {};
  return "team_rank_badge_" + std::to_string(rank);
}

}  // namespace TeamRankRules

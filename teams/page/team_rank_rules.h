// How team ranks and permissions work for every team screen: rank 1 is the leader, larger numbers
// are lower ranks, 1 to 4 in use (4 for a newly accepted member). Which rank holds which
// permission comes from the catalogue's rank-permission rows (StaticDataManager). The page mode of
// the player's own team, who may move or remove whom, the ranks the rank picker offers, and the
// rank's colour and badge shared by the roster row and the member page. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.h"
#include "model/team_catalogue.h"

namespace TeamRankRules {

inline constexpr int32_t kLeader = 1;
inline constexpr int32_t kLowest = 4;

// The catalogue grants the permission to the rank.
bool HasPermission(TeamMemberPermissions permission, int32_t rank);
// Manager mode for a rank that may handle join requests, member mode otherwise.
int PageModeForRank(int32_t rank);
// Only a rank that may change ranks, and only for a member of a lower rank (a larger number).
bool CanChangeRank(int32_t playerRank, int32_t memberRank);
// Only a rank that may kick, only a lower rank, and never the player himself.
bool CanKick(int32_t playerRank, int32_t memberRank, bool memberIsPlayer);
// The ranks the picker offers for a member: from the lowest up to and including the player's own,
// without the member's current one (rank 1 therefore only for the leader).
std::vector<int32_t> OfferedRanks(int32_t playerRank, int32_t memberRank);
// The rank the picker starts on: one step up from the member's, rank 2 for a rank-1 member.
int32_t PickerStartRank(int32_t memberRank);

// Ranks 1 to 3 have a colour and a badge of their own; every other rank the grey and no badge.
Color RankColor(int32_t rank);
// The badge sprite; empty for a rank without one.
std::string RankBadgeSprite(int32_t rank);

}  // namespace TeamRankRules

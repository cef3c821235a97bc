// The campaign opponent's timing for a round mission (reaction time and target elapsed time over
// the quarter mile, drawn from a range that narrows from round 1 to round 5 per car class), the
// round's difficulty label, the catalogue facts of a player's mission row, and whether a
// leaderboard prize can be claimed. Stateless; the random draws come from the source given
// (the engine's shared one by default), so a seeded source gives the same values. Main thread
// only.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>

#include "engine/random.h"

class Mission;
class UserMission;

namespace BusinessExtension {

namespace MissionBusinessExtension {

// Per car class 1 to 5, then the row of every other class: L1, U1, L5, U5 in seconds.
using OpponentTable = std::array<std::array<float, 4>, 6>;
const OpponentTable& ReactionTimeTable();
const OpponentTable& MatchTimeTable();
// Per round 1 to 5: the share of the car's ET range by which the opponent's base ET lies below
// the car's MaxET.
const std::array<float, 5>& RoundFactors();

inline constexpr std::array<std::string_view, 4> DifficultyLabels = {"Hard", "Medium", "Easy",
                                                                     "Very Easy"};

// The table row of the player's current car's class; a round is the mission's OrderBy, and one
// outside 1 to 5 counts as the nearest of them (with a warning). Without a current car the last
// row is used and the car's ET range counts as 0 (with a warning).
float ReactionTime(const Mission& mission, RandomSource& random = Random::Shared());
float MatchTime(const Mission& mission, RandomSource& random = Random::Shared());
// Label 1 without a current car; else by MatchTime minus the car's SpeedRating: up to 0.1,
// 0.4, 0.9, above (or not a number).
std::string_view Difficulty(const Mission& mission, RandomSource& random = Random::Shared());

// The value of the random range of row (L1, U1, L5, U5) at round index k (OrderBy - 1).
float RandomRangeValue(const std::array<float, 4>& row, float k, RandomSource& random);

}  // namespace MissionBusinessExtension

namespace UserMissionBusinessExtension {
// OrderBy of the row's mission; 0, with a warning, when the catalogue lacks it.
int32_t OrderBy(const UserMission& userMission);
// True when the mission is unknown.
bool HiddenFromUser(const UserMission& userMission);
bool HasMission(const UserMission& userMission);
}  // namespace UserMissionBusinessExtension

namespace LeaderboardScoreBusinessExtension {
template <class TScore>
concept HasPrizeState = requires(const TScore& score) {
  { score.State } -> std::convertible_to<int32_t>;
};
// States 0 and 2 cannot be claimed.
template <HasPrizeState TScore>
bool PrizeCanBeClaimed(const TScore& score) {
  const int32_t state = score.State;
  return state != 0 && state != 2;
}
}  // namespace LeaderboardScoreBusinessExtension

}  // namespace BusinessExtension

// The player and social rules: stateless functions over the signed-in player's User, its
// friends, teams and the log-in extras (A/B-test multipliers, the Dp race counters in the
// standard settings store), and a value-or-default look-up for any dictionary. The rules over
// the player's owned cars are in user_car_list_rules.h. Main thread only.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/player_services.h"

class Friend;
class Level;
class Team;
class TeamMember;
class User;
class UserRaceHistory;

namespace BusinessExtension {

namespace UserBusinessExtension {

// Sets Coins, then Points: two change reports, coins first.
void UpdateUserCoinsAndPoints(User& user, int32_t coins, int32_t points);
// Always false: the player is never a computer opponent.
bool IsNPC(const User& user);
// The companion's team id; the empty text without a team.
std::string TeamID(const User& user);
void SetTeamID(User& user, std::string teamId);
// The number of the level the user's XP is in (the last level's above the table).
int32_t Level(const User& user);
int32_t CurrentLevelNumber(const User& user);
std::shared_ptr<::Level> CurrentLevel(const User& user);
std::shared_ptr<::Level> PreviousLevel(const User& user);
// Xp + amount through the setter (one change report); a sum outside 32 bits is clamped, with a
// warning.
void AddXp(User& user, int32_t amount);

// Every friend's FriendID in list order.
std::vector<std::string> FriendIDs(const User& user);
// The last friend whose FriendID is exactly the id, or null.
std::shared_ptr<Friend> GetFriendModelByFriendUserID(const User& user, std::string_view userId);
bool AddUserAsFriend(User& user, const std::shared_ptr<User>& other);
// Removes the friend at once (announcing it), then asks the player store to remove it through
// the server.
void UnFriend(User& user, const std::shared_ptr<Friend>& friendEntry);
// Removes the first entry that is the same friend (equal FriendID, or both with a User of the
// same UserID) and posts FriendRemovedNotification without payload. True when an entry was
// removed: a second removal of the same friend finds nothing and posts nothing, so the reply to
// an UnFriend does not announce the friend again.
bool RemoveFriendsObject(User& user, const Friend& friendEntry);
inline constexpr const char* FriendRemovedNotification = "FriendRemovedNotification";
bool IsCurrentOnline(const User& user);

// A new list, oldest LastRacedDate first; RaceHistories keeps its order.
std::vector<std::shared_ptr<UserRaceHistory>> RaceHistoriesSorted(const User& user);
std::string DobString(const User& user);
// The mechanic boost's horsepower percentage: GameSettings.CarBoostPercent while the user holds
// boosts and has them switched on, else 0. A missing user gives 0 with a warning.
double MechanicBoostHPPercentIncrease(const User* user);

// Leaderboards are not provided here: each reports the unfinished feature and gives 0.
int32_t GetLeaderboardScoreByLeaderboardId(int32_t leaderboardId);
int32_t GetActiveLeaderboardID();
int32_t GetPreviousLeaderboardID();
int32_t GetLeaderboardTypeIDByLeaderboardID(int32_t leaderboardId);
void PostLeaderboardHintNotification();

}  // namespace UserBusinessExtension

namespace ExtraLoginInfoABTestingHelpers {

// The A/B rule: a multiplier not above 0 (or not a number) leaves the value; otherwise the
// multiplier and the value at single precision, multiplied, the product rounded to single
// precision and then up to a whole number (clamped to 32 bits).
int32_t ABModifiedValue(double multiplier, int32_t value);

template <class TInfo>
concept HasMissionAwardMultiplier = requires(const TInfo& info) {
  { info.AbMissionAwardMultiplier } -> std::convertible_to<double>;
};
template <class TInfo>
concept HasCurrencyMultiplier = requires(const TInfo& info) {
  { info.AbCurrencyMultiplier } -> std::convertible_to<double>;
};

template <HasMissionAwardMultiplier TInfo>
int32_t GetABModifiedMissionAwardValueNumberFromOriginalValue(const TInfo& info, int32_t value) {
  return ABModifiedValue(info.AbMissionAwardMultiplier, value);
}
template <HasCurrencyMultiplier TInfo>
int32_t GetABModifiedCurrencyPackageValueFromOriginalValue(const TInfo& info, int32_t value) {
  return ABModifiedValue(info.AbCurrencyMultiplier, value);
}
// The pricing manager's rules; the log-in extras are not consulted.
template <class TInfo>
int32_t GetABModifiedRushCostFromOriginalCost(const TInfo& /*info*/, int32_t cost) {
  return ServiceSlot<PricingService>::Get().GetABModifiedRushCostNumberFromOriginalRushCost(cost);
}
template <class TInfo>
int32_t GetABModifiedCarPriceFromOriginalPrice(const TInfo& /*info*/, int32_t price) {
  return ServiceSlot<PricingService>::Get().GetABModifiedCarPriceFromOriginalPrice(price);
}

}  // namespace ExtraLoginInfoABTestingHelpers

// The drivers'-challenge win and loss counters, kept as decimal text in the standard settings
// store. The log-in extras they belong to are not consulted.
namespace ExtraLoginInfoBusinessExtension {
inline constexpr const char* kDpWinsKey = "DpWins";
inline constexpr const char* kDpLossesKey = "DpLosses";
// 0 when absent or not a decimal 32-bit number.
int32_t DpWins();
void SetDpWins(int32_t wins);
int32_t DpLosses();
void SetDpLosses(int32_t losses);
// The same, called on the log-in extras as the callers hold them.
template <class TInfo>
int32_t DpWins(const TInfo& /*info*/) {
  return DpWins();
}
template <class TInfo>
void SetDpWins(const TInfo& /*info*/, int32_t wins) {
  SetDpWins(wins);
}
template <class TInfo>
int32_t DpLosses(const TInfo& /*info*/) {
  return DpLosses();
}
template <class TInfo>
void SetDpLosses(const TInfo& /*info*/, int32_t losses) {
  SetDpLosses(losses);
}
}  // namespace ExtraLoginInfoBusinessExtension

namespace FriendBusinessExtension {
// The key under which the friend requests send a friend's user id.
inline constexpr const char* kPrimaryKey = "friendID";
inline std::string PrimaryKey(const Friend& /*friendEntry*/) {
  return kPrimaryKey;
}
bool IsCurrentlyOnline(const Friend& friendEntry);
}  // namespace FriendBusinessExtension

namespace TeamBusinessExtension {
// The player store's members of the team, ascending by rank.
std::vector<std::shared_ptr<TeamMember>> TeamMemberSorted(const Team& team);
}  // namespace TeamBusinessExtension

namespace IDictionaryExtension {
template <class TMap, class TKey>
typename TMap::mapped_type GetValueOrDefault(const TMap& map, const TKey& key,
                                             typename TMap::mapped_type defaultValue) {
  const auto it = map.find(key);
  return it == map.end() ? std::move(defaultValue) : it->second;
}
// The factory runs only when the key is missing.
template <class TMap, class TKey, std::invocable TFactory>
typename TMap::mapped_type GetValueOrDefault(const TMap& map, const TKey& key, TFactory factory) {
  const auto it = map.find(key);
  return it == map.end() ? std::invoke(factory) : it->second;
}
}  // namespace IDictionaryExtension

}  // namespace BusinessExtension

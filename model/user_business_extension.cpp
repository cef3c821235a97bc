/*
 * Questions about the player are answered by combining fields of the User record with services
 * fetched from their slots at each call: the catalogue for levels and boost strength, the session
 * for who is online, the player store for friends and teams. Changes to coins, points, XP and team
 * go through the User's setters, so the reports made there still go out. The race counters are
 * kept apart from the User, as text in the settings store. Unusable input mostly yields a neutral
 * or clamped value, in several places with a warning.
 */
#include "model/user_business_extension.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/ns_user_defaults.h"
#include "foundation/torvik_constants.h"
#include "model/friend.h"
#include "model/user.h"
#include "model/user_records.h"

namespace BusinessExtension {

namespace UserBusinessExtension {

void UpdateUserCoinsAndPoints(User& user, int32_t coins, int32_t points) {
  user.SetCoins(coins);
  user.SetPoints(points);
}

bool IsNPC(const User& /*user*/) {
  return false;
}

std::string TeamID(const User& user) {
  return user.TeamID().value_or("");
}

void SetTeamID(User& user, std::string teamId) {
  user.SetTeamID(std::move(teamId));
}

int32_t Level(const User& user) {
  return ServiceSlot<PlayerCatalogueLookup>::Get().LevelForXP(user.Xp());
}

int32_t CurrentLevelNumber(const User& user) {
  return Level(user);
}

std::shared_ptr<::Level> CurrentLevel(const User& user) {
  return ServiceSlot<PlayerCatalogueLookup>::Get().LevelModelForXP(user.Xp());
}

std::shared_ptr<::Level> PreviousLevel(const User& user) {
  return ServiceSlot<PlayerCatalogueLookup>::Get().PreviousLevelForXP(user.Xp());
}

void AddXp(User& user, int32_t amount) {
  // Added in 64 bits, since a 32-bit sum could overflow before it is tested. XP 2147483600 plus
  // 100 gives 2147483700, which is stored as 2147483647. A negative amount lowers the XP by the
  // same path.
  const int64_t sum = int64_t{user.Xp()} + amount;
  const int64_t clamped = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
  if (clamped != sum)
    JUVLog::Warning("UserBusinessExtension.AddXp: XP total outside 32 bits, clamped");
  user.SetXp(static_cast<int32_t>(clamped));
}

std::vector<std::string> FriendIDs(const User& user) {
  std::vector<std::string> ids;
  ids.reserve(user.Friends.size());
  for (const auto& entry : user.Friends) {
    // Null entries are skipped, so the result can be shorter than Friends and its positions need
    // not match.
    if (entry) ids.push_back(entry->FriendID);
  }
  return ids;
}

std::shared_ptr<Friend> GetFriendModelByFriendUserID(const User& user, std::string_view userId) {
  std::shared_ptr<Friend> found;
  for (const auto& entry : user.Friends) {
    // The loop runs on after a match so that a later duplicate wins. RemoveFriendsObject takes the
    // first match instead, so with duplicates the two can pick different entries.
    if (entry && entry->FriendID == userId) found = entry;
  }
  return found;
}

bool AddUserAsFriend(User& /*user*/, const std::shared_ptr<User>& other) {
  return ServiceSlot<PlayerStoreService>::Get().AddUserAsFriend(other);
}

void UnFriend(User& user, const std::shared_ptr<Friend>& friendEntry) {
  if (!friendEntry) {
    JUVLog::Warning("UserBusinessExtension.UnFriend: no friend given");
    return;
  }
  // The result is not used: the store is asked to remove the friend even when the local list did
  // not hold it.
  RemoveFriendsObject(user, *friendEntry);
  ServiceSlot<PlayerStoreService>::Get().RemoveFriend(friendEntry);
}

bool RemoveFriendsObject(User& user, const Friend& friendEntry) {
  const auto same = [&](const std::shared_ptr<Friend>& entry) {
    if (!entry) return false;
    // The ids are compared first; the linked users serve as a second chance when the ids differ,
    // and count only if both sides have one. Two entries without a User are therefore not taken
    // for the same friend.
    if (entry->FriendID == friendEntry.FriendID) return true;
    return entry->User && friendEntry.User && entry->User->UserID == friendEntry.User->UserID;
  };
  const auto it = std::find_if(user.Friends.begin(), user.Friends.end(), same);
  if (it == user.Friends.end()) return false;
  user.Friends.erase(it);
  // Posted after the erase, so an observer that reads Friends finds the entry gone.
  NSNotificationCenter::DefaultCenter().PostNotification(FriendRemovedNotification);
  return true;
}

bool IsCurrentOnline(const User& user) {
  return ServiceSlot<SessionService>::Get().IsFriendOrTeamMemberOnline(user.UserID);
}

std::vector<std::shared_ptr<UserRaceHistory>> RaceHistoriesSorted(const User& user) {
  std::vector<std::shared_ptr<UserRaceHistory>> histories;
  for (const auto& history : user.RaceHistories) {
    // Nulls are left out before sorting because the comparison dereferences both sides. The stable
    // sort then keeps races with equal dates in their list order.
    if (history) histories.push_back(history);
  }
  std::stable_sort(histories.begin(), histories.end(), [](const auto& a, const auto& b) {
    return a->LastRacedDate < b->LastRacedDate;
  });
  return histories;
}

std::string DobString(const User& user) {
  return std::to_string(user.Dob);
}

double MechanicBoostHPPercentIncrease(const User* user) {
  if (!user) {
    JUVLog::Warning("UserBusinessExtension.MechanicBoostHPPercentIncrease: no user");
    return 0;
  }
  // Both tests are needed: SetBoostLeft switches the boost off at 0, but SetBoostToggleOn can
  // switch it on again without looking at the count.
  if (user->BoostLeft() <= 0 || !user->BoostToggleOn()) return 0;
  return ServiceSlot<PlayerCatalogueLookup>::Get().CarBoostPercent();
}

int32_t GetLeaderboardScoreByLeaderboardId(int32_t /*leaderboardId*/) {
  TorvikConstants::ClaimFeatureNotImplemented();
  return 0;
}

int32_t GetActiveLeaderboardID() {
  TorvikConstants::ClaimFeatureNotImplemented();
  return 0;
}

int32_t GetPreviousLeaderboardID() {
  TorvikConstants::ClaimFeatureNotImplemented();
  return 0;
}

int32_t GetLeaderboardTypeIDByLeaderboardID(int32_t /*leaderboardId*/) {
  TorvikConstants::ClaimFeatureNotImplemented();
  return 0;
}

void PostLeaderboardHintNotification() {
  TorvikConstants::ClaimFeatureNotImplemented();
}

}  // namespace UserBusinessExtension

namespace ExtraLoginInfoABTestingHelpers {

int32_t ABModifiedValue(double multiplier, int32_t value) {
  // Written as a negation because comparisons with not-a-number are false; testing for multiplier
  // <= 0 would let it through.
  if (!(multiplier > 0)) return value;
  // The product of two floats is exact in double, so it is rounded just once. For 1.1 and 10 it is
  // about 11.00000024, which becomes 11 as a float and stays 11 when rounded up; without the float
  // step the result would be 12.
  const float product = static_cast<float>(double{static_cast<float>(multiplier)} *
                                           double{static_cast<float>(value)});
  const double up = std::ceil(double{product});
  // Tested before the cast, which is undefined outside the 32-bit range. Even a multiplier of 1
  // can get here: 2147483647 becomes 2147483648 as a float and is clamped back.
  if (!(up < 2147483648.0) || !(up >= -2147483648.0)) {
    JUVLog::Warning("ExtraLoginInfoABTestingHelpers: scaled value outside 32 bits, clamped");
    return up > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(up);
}

}  // namespace ExtraLoginInfoABTestingHelpers

namespace ExtraLoginInfoBusinessExtension {

namespace {

int32_t ReadCounter(const char* key) {
  const std::string text = NSUserDefaults::StandardUserDefaults().StringForKey(key, "");
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12x" parses as 12 but stops at the x, so it counts as 0.
  // Empty text, a leading space or plus sign, and numbers too large for 32 bits also give 0,
  // without an exception.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

void WriteCounter(const char* key, int32_t value) {
  NSUserDefaults::StandardUserDefaults().RegisterDefaults(key, std::to_string(value));
}

}  // namespace

int32_t DpWins() {
  return ReadCounter(kDpWinsKey);
}
void SetDpWins(int32_t wins) {
  WriteCounter(kDpWinsKey, wins);
}
int32_t DpLosses() {
  return ReadCounter(kDpLossesKey);
}
void SetDpLosses(int32_t losses) {
  WriteCounter(kDpLossesKey, losses);
}

}  // namespace ExtraLoginInfoBusinessExtension

namespace FriendBusinessExtension {

// The friend's FriendID goes into the same session query that IsCurrentOnline makes with a User's
// UserID, so both ids must be of one kind.
bool IsCurrentlyOnline(const Friend& friendEntry) {
  return ServiceSlot<SessionService>::Get().IsFriendOrTeamMemberOnline(friendEntry.FriendID);
}

}  // namespace FriendBusinessExtension

namespace TeamBusinessExtension {

// No sorting happens here; members and their order are what the player store returns.
std::vector<std::shared_ptr<TeamMember>> TeamMemberSorted(const Team& team) {
  return ServiceSlot<PlayerStoreService>::Get().SortTeamMembersWithTeam(team);
}

}  // namespace TeamBusinessExtension

}  // namespace BusinessExtension

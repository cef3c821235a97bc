/*
 * Each setter stores its new value first and announces it after: currencies, XP, name and token
 * total go to the player store with old and new value, boost changes go to the notification centre
 * without any. The getters for companions and links are const but may finish the wiring of an
 * object that was set and not yet initialised. That wiring hands out a pointer to this user, so
 * the user should already be held by a shared pointer when they are first read.
 */
#include "model/user.h"

#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/inventory_item.h"
#include "model/npc_users.h"
#include "model/user_mission.h"
#include "model/player_services.h"

namespace {

// Both values travel as JSON, so whole numbers and text share one path. It is called after the
// field is written, so an observer that reads the user back finds the new value.
void Report(const char* key, const nlohmann::ordered_json& oldValue,
            const nlohmann::ordered_json& newValue) {
  ServiceSlot<PlayerStoreService>::Get().NotifyObservers(key, oldValue, newValue);
}

}  // namespace

std::shared_ptr<User> UserNonAtomic::User() const {
  std::shared_ptr<::User> user = user_.lock();
  if (user && !user->IsInitialised()) user->Init();
  return user;
}

// Unlike shared_from_this, which throws, this gives null for a user that no shared pointer holds.
// The cast is needed because const getters hand this user on as a changeable owner.
std::shared_ptr<User> User::Self() const {
  return std::const_pointer_cast<User>(weak_from_this().lock());
}

void User::SetBoostLeft(int32_t count) {
  boostLeft_ = count;
  // The count is posted before the switch is touched. With a count of 0 observers get two posts,
  // count then switch, and during the first BoostToggleOn may still be true.
  NSNotificationCenter::DefaultCenter().PostNotification(BoostLeftChangedNotification);
  if (boostLeft_ <= 0) SetBoostToggleOn(false);
}

void User::SetBoostToggleOn(bool on) {
  boostToggleOn_ = on;
  NSNotificationCenter::DefaultCenter().PostNotification(BoostToggleChangedNotification);
}

void User::SetCoins(int32_t coins) {
  const int32_t old = coins_;
  coins_ = coins;
  Report(CoinsPropertyKey, old, coins_);
}

void User::SetPoints(int32_t points) {
  const int32_t old = points_;
  points_ = points;
  Report(PointsPropertyKey, old, points_);
}

void User::SetXp(int32_t xp) {
  const int32_t old = xp_;
  xp_ = xp;
  Report(XpPropertyKey, old, xp_);
}

void User::SetUsername(std::string username) {
  // The old text is moved out instead of copied, as the next line overwrites the field anyway.
  std::string old = std::move(username_);
  username_ = std::move(username);
  Report(UsernamePropertyKey, old, username_);
}

std::optional<std::string> User::TeamID() const {
  return UserNonAtomic()->TeamID;
}

void User::SetTeamID(std::optional<std::string> teamId) {
  UserNonAtomic()->TeamID = std::move(teamId);
}

std::shared_ptr<UserNonAtomic> User::UserNonAtomic() const {
  if (!userNonAtomic_) userNonAtomic_ = std::make_shared<::UserNonAtomic>();
  // A companion that arrives already initialised is returned as it is, with its own user link and
  // UserID. UserID is copied here once; a later change of this user's UserID does not reach the
  // companion.
  if (!userNonAtomic_->IsInitialised()) {
    userNonAtomic_->Init();
    userNonAtomic_->SetUser(Self());
    userNonAtomic_->UserID = UserID;
  }
  return userNonAtomic_;
}

std::shared_ptr<UserInventory> User::Inventory() const {
  if (!inventory_) inventory_ = std::make_shared<UserInventory>();
  return inventory_;
}

namespace {

// A null row is dropped silently. The owner is set before the row enters the list, so code walking
// the list does not meet a row still waiting for its owner.
template <class TRow>
void AddRow(const std::shared_ptr<User>& owner, std::vector<std::shared_ptr<TRow>>& list,
            const std::shared_ptr<TRow>& row) {
  if (!row) return;
  row->SetUser(owner);
  list.push_back(row);
}

}  // namespace

void User::AddMissionsObject(const std::shared_ptr<UserMission>& row) {
  AddRow(Self(), Missions, row);
}
void User::AddMissionTasksObject(const std::shared_ptr<UserMissionTask>& row) {
  AddRow(Self(), MissionTasks, row);
}
void User::AddMissionTaskEventsObject(const std::shared_ptr<UserMissionTaskEvent>& row) {
  AddRow(Self(), MissionTaskEvents, row);
}
void User::AddMissionRequisitesObject(const std::shared_ptr<UserMissionRequisite>& row) {
  AddRow(Self(), MissionRequisites, row);
}

std::shared_ptr<NpcUsers> User::NpcUsers() const {
  if (npcUsers_ && !npcUsers_->IsInitialised()) {
    npcUsers_->Init();
    if (std::shared_ptr<User> self = Self()) {
      npcUsers_->AddUsersObject(self);
    } else {
      JUVLog::Warning("User: a user not held by a shared pointer cannot join its group");
    }
  }
  return npcUsers_ ? npcUsers_ : npcUsersBack_.lock();
}

void User::SetNpcUsers(std::shared_ptr<::NpcUsers> group) {
  npcUsers_ = std::move(group);
  // Dropping the back link makes the new setting final: after setting null, the getter gives null
  // and not a group that added this user earlier.
  npcUsersBack_.reset();
}

std::shared_ptr<User> User::Zorvex() const {
  if (zorvex_ && !zorvex_->IsInitialised()) {
    zorvex_->Init();
    // If A is given B, A owns B and B only points back. B's own owning link has to go first: the
    // getter prefers it, so B would otherwise keep answering with its earlier opponent, and two
    // owning links could keep both users alive for good.
    zorvex_->zorvex_.reset();
    zorvex_->zorvexBack_ = Self();
  }
  return zorvex_ ? zorvex_ : zorvexBack_.lock();
}

void User::SetZorvex(std::shared_ptr<User> other) {
  zorvex_ = std::move(other);
  zorvexBack_.reset();
}

int32_t User::GetMysteryBoxOpenedCount(int32_t mysteryBoxId) const {
  const auto it = MysteryBoxesOpened.find(mysteryBoxId);
  return it == MysteryBoxesOpened.end() ? 0 : it->second;
}

int32_t User::GetMysteryBoxTokensCount(int32_t mysteryBoxId) const {
  const auto it = MysteryBoxTokens.find(mysteryBoxId);
  return it == MysteryBoxTokens.end() ? 0 : it->second;
}

int32_t User::TotalMysteryBoxTokens() const {
  MysteryBoxService& boxes = ServiceSlot<MysteryBoxService>::Get();
  // Summed in 64 bits so the range test sees the true total: two boxes of 2000000000 tokens make
  // 4000000000, which is returned as 2147483647.
  int64_t total = 0;
  for (const auto& [box, count] : MysteryBoxTokens) {
    if (!boxes.IsMysteryBoxExpired(box)) total += count;
  }
  if (total > INT32_MAX || total < INT32_MIN) {
    JUVLog::Warning("User: mystery-box token total outside 32 bits, clamped");
    return total > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<int32_t>(total);
}

void User::SetMysteryBoxTokensCountWithList(const std::vector<::MysteryBoxTokens>& tokens) {
  // Must be taken before the clear, or the reported old total would be 0.
  const int32_t oldTotal = TotalMysteryBoxTokens();
  MysteryBoxTokens.clear();
  for (const ::MysteryBoxTokens& entry : tokens) {
    // emplace keeps the entry already there. For boxes 7, 9, 7, 8 the map ends with the first 7
    // and 9, and 8 is not reached.
    if (!MysteryBoxTokens.emplace(entry.MysteryBoxID, entry.Quantity).second) {
      JUVLog::Error("User: mystery box " + std::to_string(entry.MysteryBoxID) +
                    " listed twice in the token counts");
      return;
    }
  }
  Report(MysteryBoxTokensPropertyKey, oldTotal, TotalMysteryBoxTokens());
}

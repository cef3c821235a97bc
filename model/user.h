// User: the signed-in player's own record as the log-in and restore replies fill it (currencies,
// experience, boosts, identities, cars, friends, campaign and mission rows), and UserNonAtomic,
// its companion holding team and gift data. Changes of coins, points, XP and the user name are
// reported to the player store; changes of the boost count and switch are posted on the
// notification centre. Companions and groups come into being or are wired on first read. Main
// thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base_data.h"

class Friend;
class LeaderboardScore;
class NpcUsers;
class User;
class UserCampaign;
class UserCar;
class UserInventory;
class UserMission;
class UserMissionRequisite;
class UserMissionTask;
class UserMissionTaskEvent;
class UserRaceHistory;

// The store subsystem's token count of one mystery box; a mapped class, so an award's balances
// carry a list of them.
struct MysteryBoxTokens : public MappedObject {
  VELOCARE_MAPPED_CLASS(MysteryBoxTokens)
  MysteryBoxTokens() = default;
  MysteryBoxTokens(int32_t mysteryBoxId, int32_t quantity)
      : MysteryBoxID(mysteryBoxId), Quantity(quantity) {}
  int32_t MysteryBoxID = 0;
  int32_t Quantity = 0;
};

class UserNonAtomic : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserNonAtomic)
  // Null for a player without a team.
  std::optional<std::string> TeamID;
  std::string TeamName;
  std::string UserID;
  int32_t TeamImgVersion = 0;
  int32_t NumberOfGiftReceived = 0;
  int64_t DateOfGiftReceived = 0;

  // The owning player, initialised on read when it was not.
  std::shared_ptr<::User> User() const;
  void SetUser(const std::shared_ptr<::User>& user) { user_ = user; }

 private:
  std::weak_ptr<::User> user_;
};

class User : public BaseData, public std::enable_shared_from_this<User> {
 public:
  VELOCARE_MAPPED_CLASS(User)
  // The keys handed to the player store with a change, and the two boost notifications.
  static constexpr const char* CoinsPropertyKey = "Coins";
  static constexpr const char* PointsPropertyKey = "Points";
  static constexpr const char* XpPropertyKey = "Xp";
  static constexpr const char* UsernamePropertyKey = "Username";
  static constexpr const char* MysteryBoxTokensPropertyKey = "MysteryBoxTokens";
  static constexpr const char* BoostLeftChangedNotification = "BoostLeftChangedNotification";
  static constexpr const char* BoostToggleChangedNotification = "BoostToggleChangedNotification";

  std::string ApnToken;
  bool Banned = false;
  double BestET = 0;
  double BestRT = 0;
  int32_t BiggestWin = 0;
  int32_t PurchaseScore = 0;
  int32_t CurrentUserCarID = 0;
  int32_t Dob = 0;
  std::string FbID;
  std::string FirstName;
  std::string PlayerID;
  std::string GcNickname;
  std::string GooglePlayID;
  std::string AmazonGameCircleID;
  std::string AmazonGameCircleName;
  std::string GooglePlayName;
  std::string Gender;
  bool HasBoughtBoost = false;
  int32_t ImgVersion = 0;
  bool IsNPCLocalOnly = false;
  bool IsUsingGameCenter = false;
  int32_t LastUserCarID = 0;
  std::string Name;
  std::string PendingRaceID;
  int32_t RacesWon = 0;
  std::string StatusMessage;
  int32_t StreetCredits = 0;
  int32_t TeamImgVersion = 0;
  int32_t TotalRacesRan = 0;
  int32_t TutorialCheckpoint = 0;
  // Mystery-box id -> boxes opened / tokens held.
  std::map<int32_t, int32_t> MysteryBoxesOpened;
  std::map<int32_t, int32_t> MysteryBoxTokens;
  int32_t TutorialVersion = 0;
  std::string UserID;
  int64_t DateLastEditedUsername = 0;
  int32_t OfflineNotificationStartTime = 0;

  // Added, found, replaced and removed through the rules of user_car_list_rules.h.
  std::vector<std::shared_ptr<UserCar>> Cars;
  std::vector<std::shared_ptr<Friend>> Friends;
  std::vector<std::shared_ptr<UserMissionRequisite>> MissionRequisites;
  std::vector<std::shared_ptr<UserMission>> Missions;
  std::vector<std::shared_ptr<UserMissionTaskEvent>> MissionTaskEvents;
  std::vector<std::shared_ptr<UserMissionTask>> MissionTasks;
  std::vector<std::shared_ptr<UserRaceHistory>> RaceHistories;
  std::vector<std::shared_ptr<UserCampaign>> UserCampaigns;
  std::vector<std::shared_ptr<LeaderboardScore>> LeaderboardScores;

  // The inventory, created empty on first read.
  std::shared_ptr<UserInventory> Inventory() const;
  void SetInventory(std::shared_ptr<UserInventory> inventory) { inventory_ = std::move(inventory); }

  // Each sets the row's owner to this user, then appends it (no duplicate check).
  void AddMissionsObject(const std::shared_ptr<UserMission>& row);
  void AddMissionTasksObject(const std::shared_ptr<UserMissionTask>& row);
  void AddMissionTaskEventsObject(const std::shared_ptr<UserMissionTaskEvent>& row);
  void AddMissionRequisitesObject(const std::shared_ptr<UserMissionRequisite>& row);

  // Setting a count of 0 or less also switches the boost off (through SetBoostToggleOn).
  int32_t BoostLeft() const { return boostLeft_; }
  void SetBoostLeft(int32_t count);
  bool BoostToggleOn() const { return boostToggleOn_; }
  void SetBoostToggleOn(bool on);
  // Each set reports the old and new value to the player store, also when they are equal.
  int32_t Coins() const { return coins_; }
  void SetCoins(int32_t coins);
  int32_t Points() const { return points_; }
  void SetPoints(int32_t points);
  int32_t Xp() const { return xp_; }
  void SetXp(int32_t xp);
  const std::string& Username() const { return username_; }
  void SetUsername(std::string username);

  // Held by the companion: null without a team.
  std::optional<std::string> TeamID() const;
  void SetTeamID(std::optional<std::string> teamId);

  // Created on first read, and wired to this user when it is not initialised.
  std::shared_ptr<::UserNonAtomic> UserNonAtomic() const;
  void SetUserNonAtomic(std::shared_ptr<::UserNonAtomic> companion) {
    userNonAtomic_ = std::move(companion);
  }
  // The group of non-player users: the one set, or the one that added this user. A group set
  // but not initialised is initialised and adds this user on first read.
  std::shared_ptr<::NpcUsers> NpcUsers() const;
  void SetNpcUsers(std::shared_ptr<::NpcUsers> group);
  // Another user linked as opponent. One set but not initialised is initialised on first read
  // and linked back to this user.
  std::shared_ptr<User> Zorvex() const;
  void SetZorvex(std::shared_ptr<User> other);

  int32_t GetMysteryBoxOpenedCount(int32_t mysteryBoxId) const;
  int32_t GetMysteryBoxTokensCount(int32_t mysteryBoxId) const;
  // Tokens of the boxes the mystery-box store does not count as expired.
  int32_t TotalMysteryBoxTokens() const;
  // Replaces every token count by the list's and reports (old total, new total). A box id
  // listed twice ends the replacement at its second entry, with an error and no report.
  void SetMysteryBoxTokensCountWithList(const std::vector<::MysteryBoxTokens>& tokens);

 private:
  friend class NpcUsers;

  std::shared_ptr<User> Self() const;

  int32_t boostLeft_ = 0;
  bool boostToggleOn_ = false;
  int32_t coins_ = 0;
  int32_t points_ = 0;
  int32_t xp_ = 0;
  std::string username_;
  mutable std::shared_ptr<::UserNonAtomic> userNonAtomic_;
  mutable std::shared_ptr<UserInventory> inventory_;
  // Links set from outside own their object; links made by wiring point back without owning, so
  // that two objects never keep each other alive.
  std::shared_ptr<::NpcUsers> npcUsers_;
  std::weak_ptr<::NpcUsers> npcUsersBack_;
  std::shared_ptr<User> zorvex_;
  std::weak_ptr<User> zorvexBack_;
};

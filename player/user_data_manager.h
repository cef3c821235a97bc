// UserDataManager: the one in-memory store of the signed-in player. It holds the User, the device
// identity, the extra log-in information, the local settings, the engine-repair timers, the
// mission changes waiting for upload and the local ignore list, and it installs the log-in,
// restore and car-page replies. Only the device identity, the settings and the play-session
// counter live in the preference store; everything else lasts for the run. Created on first use.
// Main thread only.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "foundation/model_class.h"
#include "foundation/notification_center.h"
#include "foundation/torvik_constants.h"
#include "foundation/unity_timer.h"
#include "model/chat_conversation.h"
#include "model/user_records.h"
#include "net/vc_network_domain_request_helper.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/player_store_prompts.h"

class DeviceInfo;
class IPurchasable;
class IUserInstallableObject;
class OrderPackage;
class UserCar;
class ExtraLoginInfo;
class IPart;
class Kit;
class UserEngine;
class UserKit;
class UserPart;
class TurfWarEvent;
class User;
class Car;
class CarClass;
class Friend;
class SSUser;
class UserMission;
class UserMissionTask;
class UserMissionTaskEvent;
class UserMissionRequisite;
class MissionTask;
class CarColor;
class IDeliveryDelegate;
class Team;
class TeamApplication;
class TeamBankTransaction;
class TeamLeaderboardScore;
class TeamMember;
class TeamRecruitRequest;
class TurfWarCity;
class TurfWarMemberPoints;

class UserDataManager : public NotificationObserver {
 public:
  using Json = nlohmann::ordered_json;

  static UserDataManager& SharedInstance();
  // Forgets the shared store (its timers and observers go with it); the next SharedInstance
  // builds a new, empty one.
  static void OnApplicationQuit();

  UserDataManager();
  ~UserDataManager() override;
  UserDataManager(const UserDataManager&) = delete;
  UserDataManager& operator=(const UserDataManager&) = delete;

  // The mapping context handed to every reply mapping; never cleared.
  std::map<std::string, ModelPtr> ManagedObjectContext;
  std::shared_ptr<::DeviceInfo> DeviceInfo;
  ::AdditionalDeviceInfo AdditionalDeviceInfo;
  // The extra information of the last log-in; null before the first.
  std::shared_ptr<::ExtraLoginInfo> ExtraLoginInfo;
  bool ShouldDisplaySplashScreens = true;
  std::array<bool, 6> TrackVisited{};
  int32_t MemberRankID = 0;
  // Mission objects and race summaries waiting for upload, in the order they were queued.
  std::vector<VCWebSyncActionRequests::MissionObject> PendingMissionUpdates;

  // Never null: without a player a new empty User is made and kept.
  std::shared_ptr<::User> User();
  // The player installed by a log-in, or null.
  std::shared_ptr<::User> SignedInUser() const { return user_; }
  int32_t PlaySessionsCount() const { return playSessionsCount_; }
  // The copy of User.PlayerID taken when the last log-in reply was installed.
  const std::string& PlayerIDCopy() const { return playerIdCopy_; }

  // Loaded on first read; the defaults (not saved) when nothing or unreadable text is stored.
  ::UserSettings& userSettings();
  void SetuserSettings(const ::UserSettings& settings) { settings_ = settings; }
  // Writes the loaded settings to the preference store.
  void SaveUserSettings();

  // --- Device identity ---------------------------------------------------------------------
  bool IsNewUser();
  // Loads the stored identity or makes, saves and keeps a new one; an error (and no identity)
  // when the stored text cannot be read, which is then left as it is.
  std::optional<Error> initializeDeviceInfo();
  // The stored identity, else an earlier installation's (not saved), else null; `error` is set
  // when the stored text cannot be read.
  std::shared_ptr<::DeviceInfo> GetStoredDeviceInfo(std::optional<Error>* error = nullptr);
  // Copies User.UserID into the identity and saves it.
  void UpdateDeviceInfoWithUserId();
  std::optional<std::string> GetUserID();
  void SetUserID(const std::string& userId);

  // --- Installing and clearing the player --------------------------------------------------
  // Installs the player (crash-reporter identity, device identity, team). A player of another
  // user id than the previous one starts with an empty ignore list and no pending updates.
  void SetUser(std::shared_ptr<::User> user);
  // The reload's clean-up: team, player and repair timers go; the rest stays.
  void ClearData();
  void ClearTimers();
  // Refreshes each car's timed data (after a pending race was claimed).
  void DataUpdate();

  // Posts UserDataChangedNotification with the property's key and its old and new value.
  void NotifyObservers(std::string_view key, const Json& oldValue, const Json& newValue);

  // --- Street credits, profile and licence -------------------------------------------------
  // Reports the street credits to the mission engine 2 s later.
  void PostStreetCreditsUpdate();
  void FinishStreetCreditsPost();
  void UpdateUserInfo();
  void UpdateUserDriverLicense(std::function<void(const Json&)> success,
                               std::function<void(const Error&)> failure);
  void OnUserContentLoadingFinished();
  void OnUserImageUpdated();

  // --- Replies -----------------------------------------------------------------------------
  // Installs a log-in reply; an error when it cannot be read (the log-in then fails).
  std::optional<Error> ParseServerResponseObject(const Json& reply);
  // The hand-read entries of the extra log-in information; `info` is the object mapped from it.
  std::optional<Error> ParseExtraLoginInfoFromResponse(const Json* extra, ::ExtraLoginInfo& info);
  // None for a missing or empty list; `error` is set when an event cannot be read.
  std::optional<std::vector<std::shared_ptr<TurfWarEvent>>> ParseTurfWarEvents(
      const Json& events, std::optional<Error>& error);
  std::optional<Error> ParseRestoreResponseObject(const Json& reply);
  // Adds one page of cars: an array of cars, or a dictionary holding it under the cars key.
  void ParseLoadUserCarAdditionalPage(const Json& reply);

  // --- Missions (user_data_manager_missions.cpp) ---------------------------------------------
  // The player's mission rows: creating and adding them, queueing changed rows for one upload,
  // and the mission and campaign queries of the screens, the mission engine and the race set-up.
  using MissionModel = VCWebSyncActionRequests::Model;
  std::shared_ptr<UserMission> CreateNewMission();
  std::shared_ptr<UserMissionTask> CreateNewMissionTask();
  std::shared_ptr<UserMissionTaskEvent> CreateNewMissionTaskEvent();
  std::shared_ptr<UserMissionRequisite> CreateNewMissionRequisite();
  // Each appends the row to its list of User, then runs the matching update with the flag.
  void AddMissionDoPost(const std::shared_ptr<UserMission>& mission, bool post);
  void AddMissionTaskDoPost(const std::shared_ptr<UserMissionTask>& task, bool post);
  void AddMissionTaskEventDoPost(const std::shared_ptr<UserMissionTaskEvent>& event, bool post);
  void AddMissionRequisiteDoPost(const std::shared_ptr<UserMissionRequisite>& requisite, bool post);
  // Each queues the row unless it is queued already; with the flag set, uploads the queue.
  void UpdateMission(const std::shared_ptr<UserMission>& mission, bool post);
  void UpdateMissionTaskDoPost(const std::shared_ptr<UserMissionTask>& task, bool post);
  void UpdateMissionTaskEventDoPost(const std::shared_ptr<UserMissionTaskEvent>& event, bool post);
  void UpdateMissionRequisiteDoPost(const std::shared_ptr<UserMissionRequisite>& requisite,
                                    bool post);
  // Sends the whole queue in one sync request and empties it; nothing when it is empty.
  void UpdateMissionData();
  // Queues the summary (a race may be reported more than once) and uploads the queue.
  void UpdateMissionDataWithRaceSummary(const std::shared_ptr<const ISyncRaceSummary>& summary);
  // The mission and its changed rows, straight to the server; the bool is not used.
  void UpdateMission(const std::shared_ptr<UserMission>& mission,
                     const std::vector<MissionModel>& changes, bool,
                     JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure);
  void UpdateMission(const std::shared_ptr<UserMission>& mission,
                     const std::vector<MissionModel>& changes, bool);

  // The player's first row of that id, else null.
  std::shared_ptr<UserMission> GetUserMissionWithMissionID(int32_t missionId);
  std::shared_ptr<UserMissionTask> GetUserMissionTaskWithMissionTaskID(int32_t missionTaskId);
  std::shared_ptr<UserMissionTaskEvent> GetUserMissionTaskEventWithMissionTaskEventID(
      int32_t missionTaskEventId);
  // Known, not collected, shown: awarded ones first, then by OrderBy.
  std::vector<std::shared_ptr<UserMission>> GetAllVisibleOpenMissions();
  // Known, not collected, hidden: by OrderBy.
  std::vector<std::shared_ptr<UserMission>> GetAllHiddenOpenMissions();
  // Known and not awarded: by OrderBy.
  std::vector<std::shared_ptr<UserMission>> GetAllActiveMissions();
  // Awarded, not collected tournaments, in the player's order.
  std::vector<std::shared_ptr<UserMission>> GetAwardedButNotCompletedMissions();
  // The tasks of every active mission in order, then every optional task of the catalogue.
  std::vector<std::shared_ptr<MissionTask>> GetAllActiveMissionTasks();
  // The missions awarded but not collected.
  int32_t GetTotalCompletedMissions();
  // The first open tournament of the player. Without one: a new empty row when the catalogue
  // has no tournament, else the player's row of the last tournament (null without one).
  std::shared_ptr<UserMission> CurrentTournament();
  // The player's first open row among the current tournament's rounds, in catalogue order.
  std::shared_ptr<UserMission> CurrentRound();
  // A class sorting before the current campaign class is completed; the current one when its
  // tournament is collected.
  bool HasCompletedCampaignClass(const CarClass& carClass);
  // The first class of the current tournament's mission; null, with a warning, without one.
  std::shared_ptr<CarClass> GetCurrentCampaignCarClass();
  // A win credits the prize at once; the result is reported either way.
  void UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(uint32_t prize, double startDate,
                                                                   bool winner, double raceFPS);

  // --- Friends, race history and viral rewards (user_data_manager_friends.cpp) --------------
  // Friends are added and removed through the server; every change is mirrored to the session
  // store and the socket server, and the socket server's own pushes are applied here.
  // The player as a new friend sees it; null for no user. The context is not used.
  std::shared_ptr<Friend> ConvertUserToFriendModelUsingContext(const std::shared_ptr<::User>& user,
                                                               const void* context);
  void AddSSUserAsFriend(const std::shared_ptr<SSUser>& user);
  // False (and nothing sent) when the user already is a friend. The friend is listed at once
  // and taken off again when the server refuses.
  bool AddUserAsFriend(const std::shared_ptr<::User>& other);
  bool AddFriendAsFriend(const std::shared_ptr<Friend>& friendEntry);
  void RemoveFriend(const std::shared_ptr<Friend>& friendEntry);
  // The ids without those of existing friends, in their order; the list itself when empty.
  std::vector<std::string> CheckFriendExistByGameCenterID(const std::vector<std::string>& ids);
  std::vector<std::string> CheckFriendExistByFacebookID(const std::vector<std::string>& ids);
  void AddFriendsWithGameCenterID(const std::vector<std::string>& ids);
  void AddFriendsWithFacebookID(const std::vector<std::string>& ids);
  // Handlers of the store's own notifications and of the socket server's pushes.
  void FriendsAddedNotification(const NSNotification& notification);
  void FriendsRemovedNotification(const NSNotification& notification);
  void FriendAddedFromSocketServer(const NSNotification& notification);
  void FriendRemovedFromSocketServer(const NSNotification& notification);
  void GetViralReward(const NSNotification& notification);
  // Fetches the opponent's profile and lists the opponent among the recent racers.
  void AddUserRaceHistoryForOpponentUserIDLastRacedDate(const std::string& opponentUserID,
                                                        int32_t lastRacedDate);
  bool CanSendViralReward() const;

  // --- Ignore list ------------------------------------------------------------------------
  void UpdateIgnoredList();
  void IgnoreUserID(const std::string& userId);
  void UnIgnoreUserID(const std::string& userId);
  bool IsUserIdIgnored(const std::string& userId) const;
  const std::vector<std::string>& IgnoreList() const { return ignoreList_; }

  // --- Timers of other parts of the store ---------------------------------------------------
  std::map<std::string, UnityTimerToken>& RepairTimers() { return repairTimers_; }
  // The next daily-counter reset: 08:00 UTC by the server clock.
  void SetDailyCounterResetDate();
  std::optional<GameTimer::DateTime> DailyCounterResetDate() const { return dailyResetDate_; }

  // --- Engine repairs (user_data_manager_repairs.cpp) -----------------------------------------
  // One one-shot timer per car under repair, under the car's ObjectID.
  // After the server accepted the repair purchase: charges the cash price and starts the clock.
  void StartUserCarEngineRepair(const std::shared_ptr<UserCar>& car);
  // The repair timer's callback; its user object must be the UserCar.
  void RepairCompleted(const std::any& userInfo);
  void CompleteRepairsForUserCar(const std::shared_ptr<UserCar>& car, bool postNotification);
  // Takes the seconds off the repair and returns the whole seconds left (0 or less: the caller
  // finishes the repair with RushRepairsForUserCar).
  int32_t ReduceCarRepairTimeForUserCar(int32_t seconds, const std::shared_ptr<UserCar>& car);
  void RushRepairsForUserCar(const std::shared_ptr<UserCar>& car);
  void RemoveRepairTimer(const std::string& key);
  // Re-arms the car's repair from its stored start date, or completes it when its time passed.
  void CleanupCarRepairsAndStartTimers(const std::shared_ptr<UserCar>& car);

  // --- Daily counters and currency checks (user_data_manager_daily.cpp) ----------------------
  // 0 without the counter; a value that is not an integer reads 0 and logs an error.
  int32_t GetDailyCounterPinkSlips();
  void IncrementDailyCounterPinkSlips(int32_t n);
  int32_t GetDailyCounterPerfectLaunches();
  void IncrementDailyCounterPerfectLaunches(int32_t n);
  // At or after the reset moment: the next moment is set and every counter becomes 0.
  void CheckDailyCounterTime();
  bool ValidateRushPart(const std::shared_ptr<UserCar>& car, const IUserInstallableObject& item);
  bool ValidateBalanceWithPointPrice(int32_t pointPrice, int32_t coinPrice);
  void ShowAddCurrencyType(int32_t currencyType);
  // The currency types of CurrencyType: 1 gems (User.Points), anything else cash (User.Coins).
  bool CheckIfUserHasEnoughCurrencyWithPrompt(int32_t currencyType, int32_t amount);
  bool CheckIfUserHasEnoughCurrencyWithPrompt(int32_t currencyType, const IPurchasable& item);
  bool CheckIfUserHasEnoughCurrentWithPrompt(int32_t currencyType,
                                             const IUserInstallableObject& item);
  // Credits a confirmed real-money currency package, raised by its running sale, and adds its
  // price to the purchase score.
  void PurchaseStoreOrderPackage(const OrderPackage& package);

  // --- Part states, installs and offline messages (user_data_manager_part_states.cpp) -----
  // Part states: 0 available, 1 owned, 2 installed and still installing, 3 installed, 5 locked
  // behind the previous stage, 6 owned while another part of the same category installs.
  int PartStateForPart(const IPart& part, const UserCar& car);
  int PartStateForKit(const Kit& kit, const UserCar& car);
  int PartStateForTire(int tireID, const UserCar& car);
  int PartStateForWheel(int wheelID, const UserCar& car);
  int PartStateForWheel(int wheelID, const UserCar& car, int diameter);
  // Installs and install-time reductions go to the installation manager; the bool is not used.
  void InstallPart(const UserPart& part, const std::shared_ptr<UserCar>& car, bool);
  void InstallKit(const std::shared_ptr<UserKit>& kit, const std::shared_ptr<UserCar>& car, bool);
  void ReducePartInstallationTime(int seconds, const UserCar& car, const UserPart& part);
  void ReduceKitInstallationTime(int seconds, const UserCar& car, const UserKit& kit);
  // Cancels the running installations of the engine parts that the engine's turbo and
  // supercharger kits replace.
  void CancelLocalInstallNotificationsForTurboAndSuperCharger(const UserEngine& engine);
  // The local notifications left behind when the app goes to the background.
  void ScheduleOfflineInstallationMessages();
  void ScheduleOfflineRetentionMessages();
  void ScheduleTurfWarOfflineMessages();

  // --- Player cars and pink slips (user_data_manager_cars.cpp) -------------------------------
  // Car states: delivering while IsBeingDelivered(), lost while LostPinkSlipDate has a value,
  // locked while Lock is set. Sync actions report nothing back: the local change stands.
  void SetCurrentUserCar(const std::shared_ptr<UserCar>& car, bool updateRaceRoom);
  // Callers pass the id of an owned car; an unknown id changes nothing (logged).
  void SetCurrentUserCarWithUserCarID(int32_t userCarID);
  // Advances LastUserCarID to the car's id and adds it to the player's cars.
  void AddUserCarToUser(const std::shared_ptr<UserCar>& car);
  // Cancels the car's installation and repair timers, then removes it.
  void RemoveUserCar(const std::shared_ptr<UserCar>& car);
  void RemoveAllLockedCars();
  // Builds the catalogue car's deliverable (in that colour when one is given) and hands its
  // delivery job to the car delivery manager. `currency` is a CurrencyType value.
  void PurchaseCarWithDeliveryDelegate(const std::shared_ptr<Car>& car, int32_t currency,
                                       const std::shared_ptr<CarColor>& color,
                                       std::weak_ptr<IDeliveryDelegate> delegate,
                                       TorvikConstants::Locations location);
  // Callers keep another car (AllowedToSellUserCar, CanBetPinkSlip).
  void SellCar(const std::shared_ptr<UserCar>& car);
  // After a lost pink-slip race: the car that followed it in the garage order becomes current,
  // or the one before it when it was the last.
  void LoseCar(const std::shared_ptr<UserCar>& car);
  bool CanRegisterCar(const std::shared_ptr<UserCar>& car);
  void RegisterCar();
  void PaintBodyOfUserCar(const std::shared_ptr<UserCar>& car,
                          const std::shared_ptr<CarColor>& color);
  void CancelUserCarTimers(const std::shared_ptr<UserCar>& car);
  // Restarts the installation timers of the car's parts and kits that are still installing.
  void UpdateUserCarData(const std::shared_ptr<UserCar>& car);
  // Records a better elapsed time for the car and sends it.
  void UpdateUserCarID(int32_t userCarID, double elapsedTime);
  void UpdateUserBestET(double bestET, double bestRT, int32_t biggestWin, int32_t racesWon,
                        int32_t totalRacesRan);

  std::shared_ptr<UserCar> GetUserCarForUserCarID(int32_t userCarID);
  std::shared_ptr<UserCar> GetUserCarByCarID(int32_t carID);
  std::vector<std::shared_ptr<UserCar>> GetUserCarsForCarClassID(int32_t carClassID);
  // A copy of the cars in the garage organiser's stored order.
  std::vector<std::shared_ptr<UserCar>> OrderedUserCars();
  // The cars not being delivered.
  std::vector<std::shared_ptr<UserCar>> UserCarsAvailable();
  int32_t UserCarCountAvailbleForPinkSlip();
  bool CanBetPinkSlip();
  bool AllowedToSellUserCar(const std::shared_ptr<UserCar>& car, const CarClass* carClass);
  bool DidLosePinkSlip();
  // Newest loss first.
  std::vector<std::shared_ptr<UserCar>> UserCarsWithLostPinkSlip();
  // The catalogue cars of the lost cars, oldest loss first.
  std::vector<std::shared_ptr<Car>> CarsWithLostPinkSlip();
  // The catalogue cars of the current tournament's computer racers, for the rounds the player
  // has not collected yet (a round without a mission row counts as uncollected), in round order;
  // racers naming no known car are skipped. Empty without a current tournament.
  std::vector<std::shared_ptr<Car>> AllCarsForRoundsUncollected();
  std::shared_ptr<UserCar> GetPinkSlipUserCarByCarID(int32_t carID);
  bool UserCarWasLostInPinkSlip(const std::shared_ptr<UserCar>& car);
  // The player's own car of that id for the player's own user id; null with a warning for any
  // other user (the store keeps no other player's cars).
  std::shared_ptr<UserCar> GetUserCarForUserID(const std::string& userID, int32_t userCarID);
  // The preference-store key of the garage organiser's order (shared with the organiser screen).
  static constexpr const char* GarageOrganizerOrderKey = "GarageOrganizerSortType";
  // Mission event value of a paint job: the part category paint counts as.
  static constexpr int32_t PaintPartCategoryID = 78;

  // --- Team state (user_data_manager_team.cpp) ----------------------------------------------
  // Every setter posts its notification (no payload), also when the value did not change.
  static constexpr const char* UserTeamUpdatedNotification = "UserTeamUpdatedNotification";
  static constexpr const char* TeamApplicationsUpdatedNotification =
      "TeamApplicationsUpdatedNotification";
  static constexpr const char* TeamRecruitRequestsUpdatedNotification =
      "TeamRecruitRequestsUpdatedNotification";
  static constexpr const char* TeamLeaderboardRankUpdatedNotification =
      "TeamLeaderboardRankUpdatedNotification";
  static constexpr const char* TeamScoreboardUpdatedNotification =
      "TeamScoreboardUpdatedNotification";
  static constexpr const char* TeamTurfWarCitiesUpdatedNotification =
      "TeamTurfWarCitiesUpdatedNotification";
  // The fixed ids shared with the team chat and the game-services leader boards.
  static constexpr const char* TeamConversationID = ChatConversationIDs::Team;
  static constexpr const char* TeamPointsLeaderboardID = "velocare.team.points";
  // MemberRankID without a team.
  static constexpr int32_t NoTeamMemberRankID = 4;

  template <class T>
  using TeamList = std::vector<std::shared_ptr<T>>;
  using TeamApplicationList = std::shared_ptr<TeamList<TeamApplication>>;

  // The player's team; null without one.
  std::shared_ptr<Team> team() const { return team_; }
  // Stores the team, takes its id and the player's rank from it (rank 4 and the team chat
  // conversation dropped without a team), then SaveTeam().
  void Setteam(std::shared_ptr<Team> team);
  void SaveTeam();
  // Made empty on first read.
  TeamApplicationList teamApplications();
  // Merges into the stored list object when both exist; otherwise replaces.
  void SetteamApplications(TeamApplicationList applications);
  TeamList<TeamRecruitRequest>& teamRecruitRequests() { return teamRecruitRequests_; }
  void SetteamRecruitRequests(TeamList<TeamRecruitRequest> requests);
  TeamList<TeamBankTransaction>& teamBankRequests() { return teamBankRequests_; }
  void SetteamBankRequests(TeamList<TeamBankTransaction> requests) {
    teamBankRequests_ = std::move(requests);
  }
  std::shared_ptr<TeamLeaderboardScore> TeamLeaderBoardRank() const { return teamRank_; }
  void SetTeamLeaderBoardRank(std::shared_ptr<TeamLeaderboardScore> rank);
  // Members' points in the running event, highest Score first.
  TeamList<TurfWarMemberPoints>& TeamScoreBoard() { return teamScoreBoard_; }
  // Submits the player's entry's score to the team-points leader board when listed.
  void SetTeamScoreBoard(TeamList<TurfWarMemberPoints> board);
  TeamList<TurfWarCity>& TeamTurfWarCities() { return teamCities_; }
  void SetTeamTurfWarCities(TeamList<TurfWarCity> cities);

  // Loads the team block at log-in, and again when the player is put back in his team. For a
  // player with a team, `teamRead` hears that the team itself was read and `failed` that its read
  // failed; no other part of the load has a failure callback (a failed one changes nothing).
  void LoadUserTeam(std::function<void()> teamRead = nullptr,
                    std::function<void(const Error&)> failed = nullptr);
  void UpdateUserTeam();
  // `success` hears only the team reply; never called without a team id.
  void UpdateUserTeamWithSuccessBlock(std::function<void(bool)> success);
  void UpdateTeamEvents();
  void UpdateTeamTurfWarCitiesWithSuccessBlock(std::function<void(bool)> success,
                                               std::function<void(const Error&)> failure);
  void UpdateTeamTurfWarCities();
  // Trades the car for event points, then refreshes the team's rank and score board and removes
  // the car.
  void GetEventPointsForUserCardID(int32_t userCarID, int32_t eventID, int32_t cityID,
                                   const std::optional<std::string>& raceID,
                                   std::function<void(bool)> success,
                                   std::function<void(const Error&)> failure);

  bool UserCanCreateTeam();
  // False without a team and for a team of one member or none.
  bool TeamHasMemberWithUserID(const std::string& userID);
  std::shared_ptr<TeamMember> GetTeamMemberWithUserID(const std::string& userID);
  // A new list of the team's members, ascending by rank.
  static TeamList<TeamMember> SortTeamMembersWithTeam(const Team& team);
  bool DidApplyToTeam(const std::string& teamID);
  void RemoveTeamApplication(const std::string& applicationID);
  bool TeamHasPerkType(int32_t perkType);
  std::shared_ptr<TurfWarCity> TeamTurfWarCityWithPerkType(int32_t perkType);
  bool TeamHasTurfWarCityID(int32_t cityID);
  // Adds the catalogue city unless listed; no notification.
  void AddTeamTurfWarCityWithCityID(int32_t cityID);
  // Leaves the team: no team id, no team, empty lists, no leader-board entry.
  void DropUserTeam();
  static std::shared_ptr<Team> CreateNewTeam();
  static std::shared_ptr<TeamMember> CreateNewTeamMember();
  static std::shared_ptr<TeamRecruitRequest> CreateNewTeamRecruitRequest();
  static std::shared_ptr<TeamApplication> CreateNewTeamApplication();

 private:
  // The reply's user record mapped: null (and no error) when the reply names none or it maps to
  // another class.
  std::optional<Error> MapUserRecord(const Json& reply, std::shared_ptr<::User>& mapped);
  std::optional<Error> ParseSplashScreens(const Json& extra, ::ExtraLoginInfo& target);

  // Team state.
  std::shared_ptr<Team> team_;
  TeamApplicationList teamApplications_;
  TeamList<TeamRecruitRequest> teamRecruitRequests_;
  TeamList<TeamBankTransaction> teamBankRequests_;
  std::shared_ptr<TeamLeaderboardScore> teamRank_;
  TeamList<TurfWarMemberPoints> teamScoreBoard_;
  TeamList<TurfWarCity> teamCities_;
  void LoadTeamEventBoards(int32_t eventID, int32_t cityID, bool withScoreBoard);

  std::shared_ptr<::User> user_;
  std::optional<std::string> previousUserId_;
  std::string playerIdCopy_;
  std::optional<::UserSettings> settings_;
  std::map<std::string, UnityTimerToken> repairTimers_;
  std::vector<std::string> ignoreList_;
  // Every street-credit timer still to fire, and the one whose handle is kept.
  std::vector<UnityTimerToken> streetCreditTimers_;
  UnityTimerInstance* streetCreditTimer_ = nullptr;
  bool newUser_ = false;
  bool deviceInfoChecked_ = false;
  int32_t playSessionsCount_ = 1;
  std::optional<GameTimer::DateTime> dailyResetDate_;

  int32_t GetDailyCounter(std::string_view key);
  void IncrementDailyCounter(std::string_view key, int32_t n);
  void StartRepairTimer(const std::shared_ptr<UserCar>& car, double seconds);
  void ShowCurrencyPrompt(int32_t currencyType);
  void QueueMissionUpdate(const MissionModel& row, bool post);
  void RegisterFriendObservers();
  // Syncs a friend already listed; a refusal takes it off again.
  void SyncAddedFriend(const std::shared_ptr<Friend>& friendEntry);
};

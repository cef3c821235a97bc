// SessionDataManager: what the game knows about the current session and never saves: the
// socket server addresses and the main socket they open, the base addresses of assets, user
// images, engine bundles and the localisation file, the friends, friend requests and teammates
// the socket server reports with their presence, and the users of the race room the player is
// in, computer racers included. One instance per run, created on first use and dropped at
// application quit; while it lives it answers the model's session and asset-address slots and
// the socket catalogue's team-member slot. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/model_class.h"
#include "foundation/notification_center.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_user.h"
#include "player/session_services.h"
#include "player/replay_race_room_info.h"

class JUVNetworkSocket;
class UserCar;

class SessionDataManager : public NotificationObserver {
 public:
  using Json = nlohmann::ordered_json;
  using UserMap = std::map<std::string, std::shared_ptr<SSUser>>;

  // Created on first access; a new, empty manager after OnApplicationQuit.
  static SessionDataManager& SharedInstance();
  // Drops the shared instance. References to it are no longer valid.
  static void OnApplicationQuit();

  SessionDataManager();
  ~SessionDataManager() override;
  SessionDataManager(const SessionDataManager&) = delete;
  SessionDataManager& operator=(const SessionDataManager&) = delete;

  // Copies the static data's two Game Center settings.
  void configureGameCenterSettings();

  // --- Addresses, set by the configuration step of the loading chain ----------------------------
  // Base address of game assets (images, sounds).
  std::string assetBaseURLString;
  // Address of the all-files (static data) download.
  std::string allFileURLString;
  // Base address of user images (avatars, team logos).
  std::string userAssetBaseURLString;
  // Base address of engine asset bundles: asset base, engine version and platform, each
  // followed by a separator.
  std::string unityAssetBaseURLString;
  // Address of the localisation file.
  std::string locFileURL;

  bool UnityBackgroundDownloaderComplete = false;
  double DailyBonusCapResetTime = 0;
  bool ShouldUseGameCenter = false;
  int32_t GameCenterTimeout = 0;
  // Free disk space the server requires, in megabytes.
  float requiredAvailableSpaceMB = 0;
  int32_t localeVersion = 0;
  // Until when the stored localisation stays valid, seconds since 1970.
  double localeValidThrough = 0;

  // --- Socket server addresses and the main socket ---------------------------------------------
  // The socket server addresses in the order the server gave them.
  const std::vector<std::string>& SocketServerAddresses() const {
    return sessionSocketServerAddresses_;
  }
  // The address reply arrived: replaces the addresses with the reply's (an array of
  // {"address": text} dictionaries; other elements are skipped, any other reply gives none),
  // then opens the main socket with them, closing an older one.
  void updateSocketServerAddresses(const NSNotification& notification);
  // The address request failed: empties the addresses.
  void clearSocketServerAddresses();
  // The main socket's connect handler, run after every successful open (a reconnect too):
  // queues the log-in, the team chat room, the friend list, the teammate list and presence 1 on
  // the socket's own queue, in that order.
  static void MainSocketConnected(bool wasReconnect, JUVNetworkSocket& socket);

  // --- Friends, friend requests and teammates ---------------------------------------------------
  // Lookups return null (or false) for ids not held; updates of ids not held do nothing.
  UserMap Friends;
  UserMap FriendRequests;
  UserMap TeamMembers;

  // Stores the record under its id, replacing an older one; a record without an image version
  // takes the player's friend model's.
  void UpdateFriendsList(const std::shared_ptr<SSUser>& user);
  void RemoveFriendByID(const std::string& userID);
  void RemoveFriend(const std::shared_ptr<SSUser>& user);
  std::shared_ptr<SSUser> GetFriendByUserID(const std::string& userID) const;
  bool IsFriendOnline(const std::string& userID) const;

  // Adds the record unless its id is held (the held record stays; nothing is posted then).
  void UpdateTeamMembersList(const std::shared_ptr<SSUser>& user);
  void RemoveTeamMemberByID(const std::string& userID);
  void RemoveTeamMember(const std::shared_ptr<SSUser>& user);
  std::shared_ptr<SSUser> GetTeamMemberByUserID(const std::string& userID) const;
  bool isTeamMemberOnline(const std::string& userID) const;
  bool IsTeamMemberOnline(const std::string& userID) const { return isTeamMemberOnline(userID); }

  bool IsFriendOrTeamMemberOnline(const std::string& userID) const;
  std::shared_ptr<SSUser> GetFriendOrTeamMemberByUserID(const std::string& userID) const;

  void UpdateFriendRequestList(const std::shared_ptr<SSUser>& user);
  void RemoveFriendRequest(const std::shared_ptr<SSUser>& user);

  // The friend's current race room (friends only), then UpdateUserChatRoomNotification.
  void UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
      const std::string& roomID, int32_t roomType, const std::string& roomURL,
      const std::string& loadBalancerUserID, const std::string& userID);
  // The same on the friend's or else the teammate's record, with the short room id.
  void UpdateFriendCurrentShortChatRoom(const std::string& shortRoomID, const std::string& roomID,
                                        int32_t roomType, const std::string& roomURL,
                                        const std::string& loadBalancerUserID,
                                        const std::string& userID);

  // --- Presence reports (from the online status manager) ----------------------------------------
  // A value outside the presence numbers is logged and changes nothing.
  void UpdateFriendPresence(const std::string& userID, SSUserPresence presence);
  void UpdateTeamMemberPresence(const std::string& userID, SSUserPresence presence);
  void UpdateRaceRoomPresence(const std::string& userID, SSUserPresence presence);

  // --- Race room ----------------------------------------------------------------------------
  // The users of the current room, real and computer racers, in the order they came.
  RaceLobbyUserTree RaceChatUsers;
  // Chooser of the room's computer racers; null until a room is joined (and when none is made).
  std::shared_ptr<::AIRaceRoomHelper> AiRaceRoomHelper;
  // The races each room may still replay behind its idle lobby, by room id; kept for the whole
  // session.
  std::map<std::string, std::shared_ptr<SpectatorRaceRoomInfo>> SpectatorRacesInfo;

  // users: a list of user dictionaries (null adds nothing). Empties the room and fills it with
  // the users and the computer racers; posts nothing.
  void JoinRaceChatRoom(const Json& users, const std::string& roomID, double value, bool flag);
  // The server's complete list of the room: posts left and entered for users who changed cars,
  // presence changes, and left for users no longer listed (the player's own record stays).
  void UpdateUsersInRaceChatRoom(const Json& users);
  // The user's new record; null (logged) for a null dictionary or one without a user id.
  std::shared_ptr<SSUser> UserEnterRaceChatRoom(const Json& user);
  void UserLeaveRaceChatRoom(const Json& user);
  void UserLeaveRaceChatRoom(const std::string& userID);
  void UserLeaveRaceChatRoom(const char* userID) { UserLeaveRaceChatRoom(std::string(userID)); }
  // Brings the computer racers in line with the number of real users.
  void UpdateAIChatUsers();

  std::shared_ptr<SSUser> RaceChatUserForUserID(const std::optional<std::string>& userID) const;
  std::shared_ptr<SSUser> GetRaceChatUserByUserID(const std::string& userID) const;
  // A set-default-car report: replaces the named room user's car record.
  void UserUserCarRaceChatUpdated(const Json& dictionary);
  // Replaces the player's own room record's car.
  void SelfUserCarUpdated(const std::shared_ptr<SSUserCar>& car);
  void UpdateRaceChatUserStreetCredit(const std::string& userID, int32_t streetCredit);
  void UpdateRaceChatUserEventPoints(const std::string& userID, int32_t eventPoints);
  RaceLobbyUserTree& AllRaceChatUsers() { return RaceChatUsers; }
  std::vector<std::shared_ptr<SSUser>> NonAIRaceChatUsers() const;
  void PurgeRaceChatUsers();

  // --- Other -----------------------------------------------------------------------------------
  // The model objects of the list's dictionaries; other elements and unknown classes skipped.
  static std::vector<ModelPtr> ConvertToDataModelFromArray(const Json& list);

  // Chat channels: six to start with, for the user ids "0" to "5".
  std::vector<std::string> AllChatChannels();
  void OpenChatWithPlayerID(const std::string& userID);
  void CloseChatWithPlayerID(const std::string& userID);
  // The channel's message list; null when there is no channel for the id.
  const Json* ChatForUserID(const std::string& userID);

 private:
  class Services;

  void PostPresence(const std::string& userID, SSUserPresence presence);
  std::shared_ptr<SSUser> UserFromRoomEntry(const Json& entry, const char* operation) const;
  std::optional<std::string> PlayerUserID() const;
  double CurrentCarSpeedRating() const;
  void EnsureChatChannels();

  std::vector<std::string> sessionSocketServerAddresses_;
  // Remembered when a room is joined.
  std::optional<std::string> roomPlayerID_;
  std::shared_ptr<UserCar> roomCurrentCar_;
  // Each channel: {"messages": [...], "userID": id}.
  std::optional<Json> chatChannels_;
  std::vector<std::string> chatChannelUserIDs_;
  bool chatChannelsValid_ = false;
  std::unique_ptr<Services> services_;
};

// JoinRaceChatHelper: takes the player from any screen into a live race room and its lobby. It
// checks that the player and the current car may race, asks the game server for the race-socket
// addresses, leaves the room the player is in, opens the race socket, logs in to it, stores the
// room the log-in reply describes, announces it with EnterChatRoomReplyNotification and pushes the
// race lobby over the race scene. In a turf-war lobby it also swaps the player to another room of
// the event. Every failure ends in an alert and, for the callers waiting on the result, in
// EnterChatRoomFailedNotification. Each screen that starts joins holds one helper. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "foundation/error.h"
#include "foundation/notification_center.h"
#include "lobby/join/race_room_keys.h"

class JUVActivityView;
class JUVNetworkRaceSocketReconnectingNotificationHandler;
class JUVNetworkSocket;
class RaceRoomInfo;
class VCTurfWarLoginSource;

// What a join needs of the race lobby view it creates by class name (the lobby view implements
// it).
class JoinableRaceLobby {
 public:
  virtual ~JoinableRaceLobby() = default;
  // Set-up for a normal room, or for a turf-war room with the event's manager.
  virtual void Initialize() = 0;
  virtual void InitForTurfWar(VCTurfWarLoginSource* turfWarManager) = 0;
  // The race socket's reconnecting handler, told when the lobby is shown and destroyed.
  virtual void SetReconnectingHandler(
      std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler> handler) = 0;
};

// The extra information of EnterChatRoomReplyNotification: the new room and, on a join (not on a
// swap), the race socket's reconnecting handler.
struct EnterChatRoomReplyExtra {
  std::shared_ptr<RaceRoomInfo> roomInfo;
  std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler> reconnectingHandler;
};

class JoinRaceChatHelper : public NotificationObserver {
 public:
  using Json = nlohmann::ordered_json;

  enum class JoinRaceChatType : int32_t {
    AnyRoom = 0,
    UserRoom = 1,
    UserRoomAlt = 2,
    TurfWarRoom = 3
  };

  // Posted here.
  static constexpr std::string_view EnterChatRoomReplyNotification =
      "EnterChatRoomReplyNotification";
  static constexpr std::string_view EnterChatRoomFailedNotification =
      "EnterChatRoomFailedNotification";
  static constexpr std::string_view EnterChatRoomFullNotification = "EnterChatRoomFullNotification";
  static constexpr std::string_view RefreshRaceChatRoomUsersNotification =
      "RefreshRaceChatRoomUsersNotification";
  static constexpr std::string_view RaceLobbySwapStartNotification =
      "RaceLobbySwapStartNotification";
  static constexpr std::string_view SwapRaceRoomCompleteNotification =
      "SwapRaceRoomCompleteNotification";
  static constexpr std::string_view SwapRaceRoomTimeoutNotification =
      "SwapRaceRoomTimeoutNotification";

  // Keys of the room list, of the log-in reply and of the reply notification (docs/protocol.md).
  static constexpr const char* kRoomAddressKey = RaceRoomKeys::Address;
  static constexpr const char* kUsersKey = RaceRoomKeys::Users;
  static constexpr const char* kRoomIDKey = RaceRoomKeys::RoomID;
  static constexpr const char* kRoomValueKey = RaceRoomKeys::RoomValue;
  static constexpr const char* kServerTimeKey = RaceRoomKeys::ServerTime;
  static constexpr const char* kRoomTypeKey = RaceRoomKeys::RoomType;
  static constexpr const char* kRoomNameKey = RaceRoomKeys::RoomName;
  static constexpr const char* kRoomKeyKey = RaceRoomKeys::RoomKey;
  static constexpr const char* kRoomInfoKey = "roomInfo";
  static constexpr const char* kFirstTimeKey = "firstTime";

  // The socket action the race socket opens with.
  static constexpr int32_t kRaceSocketOpenAction = 911;
  // The log-in refusal of a car that may not race, and the code whose title is its own message.
  static constexpr int32_t kIneligibleCarCode = 412;
  static constexpr int32_t kMaintenanceCode = 800;
  static constexpr const char* kRacerLicenseClassName = "RacerLicenseViewController";
  static constexpr const char* kConnectBreadCrumb = "JoinRaceChatHelper: race socket connected";

  // Localisation keys of the texts shown.
  static constexpr const char* kTitleKey = "JOIN_RACE_TITLE";
  static constexpr const char* kDeliveryKey = "JOIN_RACE_CAR_DELIVERY";
  static constexpr const char* kRepairKey = "JOIN_RACE_ENGINE_REPAIR";
  static constexpr const char* kLicenseKey = "JOIN_RACE_LICENSE";
  static constexpr const char* kLicenseAltKey = "JOIN_RACE_LICENSE_ALT";
  static constexpr const char* kLicenseTurfWarKey = "JOIN_RACE_LICENSE_TURF_WAR";
  static constexpr const char* kPinkSlipKey = "JOIN_RACE_PINK_SLIP";
  static constexpr const char* kChallengeKey = "JOIN_RACE_CHALLENGE";
  static constexpr const char* kConnectingKey = "JOIN_RACE_CONNECTING";
  static constexpr const char* kConnectingUserKey = "JOIN_RACE_CONNECTING_USER";
  static constexpr const char* kNoRoomsKey = "JOIN_RACE_NO_ROOMS";
  static constexpr const char* kRetryKey = "JOIN_RACE_RETRY";
  static constexpr const char* kDismissKey = "JOIN_RACE_DISMISS";
  static constexpr const char* kNotInRoomKey = "JOIN_RACE_NOT_IN_ROOM";
  static constexpr const char* kIneligibleCarKey = "JOIN_RACE_INELIGIBLE_CAR";
  static constexpr const char* kCannotConnectKey = "JOIN_RACE_CANNOT_CONNECT";
  static constexpr const char* kLoadingKey = "JOIN_RACE_LOADING";

  JoinRaceChatHelper();
  ~JoinRaceChatHelper() override;
  JoinRaceChatHelper(const JoinRaceChatHelper&) = delete;
  JoinRaceChatHelper& operator=(const JoinRaceChatHelper&) = delete;

  void JoinRaceChatAndGotoRaceLobby();
  void JoinRaceChatAndGotoTurfWarLobby(VCTurfWarLoginSource* manager);
  void JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinRaceChatType joinType,
                                                         const std::optional<std::string>& userID);
  void SwapRooms(VCTurfWarLoginSource* manager);
  void UserDismissedJoinActivityView();
  bool SocketConnectCancelled() const { return socketConnectCancelled_; }
  void SetSocketConnectCancelled(bool value) { socketConnectCancelled_ = value; }
  // Removes this helper's observers and abandons the join or swap under way: its activity view
  // goes, a late reply of a request it sent is ignored, and the joining flag it set is cleared.
  // The race socket it opened keeps logging in on each reconnection (the lobby needs that).
  void CleanUp();

  // ---- Steps run as callbacks -------------------------------------------------------------
  void ReceivedRaceRoomList(const Json& response);
  void ReceivedFailureResponseRaceRoomList(const Error& error);
  void ReceivedRaceRoomListDisconnectComplete(const std::vector<std::string>& addresses);
  void EnterChatRoomReply(const NSNotification& notification);
  void EnterChatRoomFull();
  void ReceivedPlayerBanned();
  void ShowUserNotInRoom();
  void ShowIneligibleCar(const Error& error);
  void ShowUnableToConnect(const Error& error);
  void SwapRoomsLeftRoom();
  void SwapRoomsEnterChatRoomReply(const Json& reply);
  void ShowUnableToSwapRooms();
  // A reconnection of the race socket during a swap drops the swap's pending requests: the swap
  // ends as a failed one (the reconnection's own log-in puts the player back in a room).
  void SwapInterruptedByReconnection();

  bool WaitingForRoom() const { return waitingForRoom_; }
  JUVActivityView* JoinActivityView() const;

 private:
  // What one opened race socket needs for its log-ins, kept by its connect handler for the life
  // of the socket: the helper (while it lives and has not been cleaned up since) takes the
  // replies; without it a reconnection still logs in and the reply is still stored and posted.
  struct RaceConnection;
  static void Connected(const std::shared_ptr<RaceConnection>& connection, bool wasReconnect,
                        JUVNetworkSocket& socket);
  static void LoggedIn(const std::shared_ptr<RaceConnection>& connection, const Json& reply,
                       bool wasReconnect);
  static void LoginRefused(const std::shared_ptr<RaceConnection>& connection, const Error& error);
  // Stores the reply and posts EnterChatRoomReplyNotification (and the refresh after a
  // reconnection); false when the reply is not of the expected form.
  static bool PostLoginReply(
      const Json& reply, bool wasReconnect,
      const std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler>& handler);
  // The failure row's alert and notification, and the joining flag cleared.
  static void ReportJoinFailure(const std::string& message);
  static std::string LoginFailureMessage(const Error& error);
  // A callback that runs only while this helper lives and has not been cleaned up since.
  template <class F>
  auto Guarded(F body);
  void RemoveObservers();
  bool IsUserRoomType() const;
  // The five checks on the player and the current car; false after showing its alert.
  bool PassesEligibilityChecks();
  void ShowCheckAlert(const char* messageKey, bool animated);
  void ShowFailureAlert(const std::string& message);
  void HideActivityView(bool animated);
  void LoginReply(
      const Json& reply, bool wasReconnect,
      const std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler>& handler);
  void LoginFailed(const Error& error);
  // Reads the log-in reply dictionary (the reply array's last element) into the challenge
  // manager and the session; null when the reply is not of the expected form.
  static std::optional<Json> ApplyLoginReply(const Json& reply,
                                             std::shared_ptr<RaceRoomInfo>& roomInfo);
  void EndInFailure(const std::string& message);

  Handle<JUVActivityView> activityView_;
  std::optional<std::string> targetUserID_;
  std::optional<std::string> swapRoomKey_;
  VCTurfWarLoginSource* turfWarManager_ = nullptr;
  JoinRaceChatType joinType_ = JoinRaceChatType::AnyRoom;
  bool waitingForRoom_ = true;
  bool socketConnectCancelled_ = false;
  // Set while a join or swap this helper started holds IsJoiningRaceRoom.
  bool joinUnderWay_ = false;
  // Set from the start of a swap until it completes or fails; a reply after that is late.
  bool swapUnderWay_ = false;
  // Counts clean-ups: a callback of an earlier count is late.
  uint64_t generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};


/*
 * Takes the player into a race chat room and on to the race lobby, and can also leave and re-enter
 * the current room as a swap. A join passes the eligibility checks, fetches the room list, leaves
 * a race socket that is still valid, opens a new one and logs in once it connects. The log-in
 * reply updates the shared managers and is then posted as a notification, which the helper itself
 * observes to open the lobby, so its observers must be in place before the socket opens. Late
 * callbacks are sorted out by a generation number, a cancel flag and a swap flag.
 */
#include "lobby/join/join_race_chat_helper.h"

#include <cstdint>
#include <utility>

#include "api/socket/vc_socket_request_support.h"
#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "api/vc_web_race_requests.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_room_info.h"
#include "lobby/states/race_lobby_states.h"
#include "model/extra_login_info.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "net/juv_network_race_socket_reconnecting_notification_handler.h"
#include "net/juv_network_request_queue.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "scene/tracks/race_track.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/navigation_commander.h"

namespace {

using Json = JoinRaceChatHelper::Json;
using State = JUVRaceChallengeAbstractState;

std::string RaceSocket() {
  return std::string(JUVNetworkSocketConstants::RaceSocketName);
}

// An absolute ws or wss address, or none.
std::optional<std::string> AbsoluteSocketAddress(const Json& entry, const char* key) {
  if (!entry.is_object()) return std::nullopt;
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return std::nullopt;
  const std::string address = it->get<std::string>();
  if (address.rfind("ws://", 0) != 0 && address.rfind("wss://", 0) != 0) return std::nullopt;
  if (address.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
  const size_t host = address.find("://") + 3;
  if (host >= address.size() || address[host] == '/') return std::nullopt;
  return address;
}

// Whether the lobby is one of the main stack's screens (shown or under others).
bool IsOnMainStack(const RaceChallengeLobby* lobby) {
  const NavigationItemList* stack = NavigationCommander::SharedInstance().MainStack();
  if (!lobby || !stack) return false;
  for (const NavigationItem& item : stack->items()) {
    const JUVBaseOverlayView* overlay = item.OverlayView.Get();
    // The stack holds overlay views and the lobby is known by another base type, so the cast
    // brings both to the same type before the pointers are compared. An item whose view is gone
    // yields null and is passed over.
    if (overlay && dynamic_cast<const RaceChallengeLobby*>(overlay) == lobby) return true;
  }
  return false;
}

// A lobby view made but never shown (the one a ban during a join leaves, made with its manager)
// is no lobby to return to: a new join drops it, so that the join shows its own lobby and the
// left-over manager answers nothing any more.
void DropUnshownLobby() {
  auto& manager = RaceChallengeManager::SharedInstance();
  RaceChallengeLobby* lobby = manager.raceLobbyView();
  if (!lobby || IsOnMainStack(lobby)) return;
  // The manager lets go of the lobby before its game object is destroyed, so it is not left
  // pointing at a view on its way out.
  manager.SetRaceLobbyView(nullptr);
  if (auto* view = dynamic_cast<UIView*>(lobby)) GameObject::Destroy(view->gameObject());
}

}  // namespace

// What the socket's connect callback needs for as long as the socket keeps it. That callback runs
// again on a reconnect, possibly after the helper has been cleaned up or destroyed, so the log-in
// data is held here and not read from the helper.
struct JoinRaceChatHelper::RaceConnection {
  std::weak_ptr<bool> helperAlive;
  JoinRaceChatHelper* helper = nullptr;
  uint64_t generation = 0;
  VCTurfWarLoginSource* turfWarManager = nullptr;
  std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler> handler;

  // The helper if it still exists and is still in the generation that opened this connection,
  // otherwise null. The expiry test must come first, because the raw helper pointer may only be
  // followed while the helper is alive.
  JoinRaceChatHelper* Live() const {
    if (helperAlive.expired() || helper->generation_ != generation) return nullptr;
    return helper;
  }
};

// Wraps a callback so that it does nothing once the helper is destroyed or cleaned up. The
// generation is taken when the wrapper is made: one made at generation 4 is ignored after CleanUp
// raises the number to 5. The weak pointer is tested before generation_ is read, since that read
// goes through this.
template <class F>
auto JoinRaceChatHelper::Guarded(F body) {
  return [alive = std::weak_ptr<bool>(alive_), generation = generation_, this,
          body = std::move(body)](auto&&... args) {
    if (alive.expired() || generation_ != generation) return;
    body(std::forward<decltype(args)>(args)...);
  };
}

JoinRaceChatHelper::JoinRaceChatHelper() = default;

JUVActivityView* JoinRaceChatHelper::JoinActivityView() const {
  return activityView_.Get();
}

JoinRaceChatHelper::~JoinRaceChatHelper() {
  CleanUp();
}

void JoinRaceChatHelper::RemoveObservers() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// Returns the helper to rest without telling the user or posting a notification. It also serves
// the destructor, and the helper can start another join afterwards.
void JoinRaceChatHelper::CleanUp() {
  RemoveObservers();
  // Retires the callbacks handed out so far. A socket that is already open stays open, and its
  // later log-ins take the route that needs no helper.
  ++generation_;
  swapUnderWay_ = false;
  HideActivityView(false);
  // The joining flag is global, so it is cleared only when this helper has a join or swap under
  // way; otherwise the flag may belong to someone else.
  if (joinUnderWay_) NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
  joinUnderWay_ = false;
}

void JoinRaceChatHelper::JoinRaceChatAndGotoRaceLobby() {
  JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinRaceChatType::AnyRoom, std::nullopt);
}

void JoinRaceChatHelper::JoinRaceChatAndGotoTurfWarLobby(VCTurfWarLoginSource* manager) {
  // Stored before the join starts, because the later steps read it from the field when they open
  // the socket and set up the lobby.
  turfWarManager_ = manager;
  JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinRaceChatType::TurfWarRoom, std::nullopt);
}

bool JoinRaceChatHelper::IsUserRoomType() const {
  return joinType_ != JoinRaceChatType::AnyRoom && joinType_ != JoinRaceChatType::TurfWarRoom;
}

// The common entry of the joins. It clears the cancel flag left by an earlier attempt, and it
// raises the joining flags only after the target and eligibility checks, so a join refused by them
// has no flag to take back.
void JoinRaceChatHelper::JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(
    JoinRaceChatType joinType, const std::optional<std::string>& userID) {
  VCWebRaceRequests::UpdateBoostAndDamage();
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Busy);

  joinType_ = joinType;
  targetUserID_ = userID;
  socketConnectCancelled_ = false;
  waitingForRoom_ = true;

  // An early answer for a target who is plainly not in a room; a room type of 0 counts as none. A
  // missing or empty user ID passes here and is caught for user rooms just before the socket is
  // opened.
  if (joinType_ != JoinRaceChatType::AnyRoom && userID && !userID->empty()) {
    const auto target = SessionDataManager::SharedInstance().GetFriendOrTeamMemberByUserID(*userID);
    if (!target || target->CurrentRoomType == 0) {
      ShowUserNotInRoom();
      return;
    }
  }
  if (!PassesEligibilityChecks()) return;

  auto& nav = NavigationCommander::SharedInstance();
  nav.IsJoiningRaceRoom = true;
  joinUnderWay_ = true;
  DropUnshownLobby();

  HideActivityView(false);
  auto* view =
      nav.UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName);
  // Kept as a handle, which reads as null once the view is gone, so HideActivityView needs no
  // notice of the view's end.
  activityView_ = ObjectMap::HandleOf(view);
  if (view) {
    view->InitWithTitle("",
                        Localization::Get(IsUserRoomType() ? kConnectingUserKey : kConnectingKey),
                        "", true, true, Guarded([this] { UserDismissedJoinActivityView(); }));
    view->ShowWithAnimation(true);
  }

  VCWebRaceRequests::GetChatRoom(
      Guarded([this](const Json& response) { ReceivedRaceRoomList(response); }),
      Guarded([this](const Error& error) { ReceivedFailureResponseRaceRoomList(error); }));
}

// Stops at the first obstacle and shows only that one, in the order delivery, repair, licence,
// lost pink slip, running challenge. Without a signed-in player or a current car the car checks
// are passed over, while the licence check still applies.
bool JoinRaceChatHelper::PassesEligibilityChecks() {
  const auto player = UserDataManager::SharedInstance().SignedInUser();
  const auto car =
      player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
  if (car && car->IsBeingDelivered()) {
    ShowCheckAlert(kDeliveryKey, false);
    return false;
  }
  if (car && car->UserEngine && car->UserEngine->RepairStartDate != 0) {
    ShowCheckAlert(kRepairKey, true);
    return false;
  }
  const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (!info || !info->LicenseInfoComplete) {
    // A plain join opens the licence screen itself in place of an alert; the other join types get
    // an alert with a text of their own.
    if (joinType_ == JoinRaceChatType::AnyRoom) {
      NavigationCommander::SharedInstance().LoadControllerWithClassName(kRacerLicenseClassName,
                                                                        false);
      return false;
    }
    ShowCheckAlert(joinType_ == JoinRaceChatType::UserRoomAlt   ? kLicenseAltKey
                   : joinType_ == JoinRaceChatType::TurfWarRoom ? kLicenseTurfWarKey
                                                                : kLicenseKey,
                   true);
    return false;
  }
  if (car && car->LostPinkSlipDate.has_value()) {
    ShowCheckAlert(kPinkSlipKey, true);
    return false;
  }
  const auto* state = RaceChallengeManager::SharedInstance().raceChallengeState();
  // No challenge state at all counts the same as not racing.
  if (state && !State::IsExactly<JUVRaceChallengeNotRacingState>(state)) {
    ShowCheckAlert(kChallengeKey, true);
    return false;
  }
  return true;
}

void JoinRaceChatHelper::ShowCheckAlert(const char* messageKey, bool animated) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(Localization::Get(kTitleKey), Localization::Get(messageKey),
                       Localization::Get(CommonTexts::kOkKey), "", AlertCallback(), AlertCallback());
  if (animated) {
    alert->ShowWithAnimation(true);
  } else {
    alert->Show();
  }
}

void JoinRaceChatHelper::ShowFailureAlert(const std::string& message) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle("", message, Localization::Get(CommonTexts::kOkKey), "", AlertCallback(),
                       AlertCallback());
  alert->Show();
}

void JoinRaceChatHelper::HideActivityView(bool animated) {
  // The field is emptied before the view is touched, so a second call, or one made while the view
  // is hiding, finds nothing left to do.
  JUVActivityView* view = std::exchange(activityView_, {}).Get();
  if (!view) return;
  // Without this, a hide made by the code could run UserDismissedJoinActivityView, which would
  // mark the join as cancelled by the user.
  view->DismissCallback = nullptr;
  view->HideWithAnimation(animated);
}

void JoinRaceChatHelper::ReceivedRaceRoomList(const Json& response) {
  if (socketConnectCancelled_) return;
  // Registrations from an earlier attempt go first, so a repeated join does not end up observing
  // the same notification twice.
  RemoveObservers();
  if (!response.is_array() || response.empty()) {
    auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
        NavigationCommander::kAlertViewClassName);
    if (alert) {
      alert->InitWithTitle(
          "", Localization::Get(kNoRoomsKey), Localization::Get(kRetryKey),
          Localization::Get(kDismissKey),
          Guarded([this](bool) { JoinRaceChatAndGotoRaceLobby(); }),
          AlertCallback());
      alert->Show();
    }
    return;
  }
  // Registered ahead of any socket work, because the outcome of the log-in comes back through
  // these notifications.
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&JoinRaceChatHelper::EnterChatRoomReply>(this, EnterChatRoomReplyNotification);
  center.AddObserver<&JoinRaceChatHelper::EnterChatRoomFull>(this, EnterChatRoomFullNotification);
  center.AddObserver<&JoinRaceChatHelper::ReceivedPlayerBanned>(
      this, VCSocketHandlerNotifications::MultiplayerBannedNotification);
  std::vector<std::string> addresses;
  // One bad entry ends the whole join: with three entries and no usable address in the second,
  // none of the three is tried.
  for (const Json& entry : response) {
    auto address = AbsoluteSocketAddress(entry, kRoomAddressKey);
    if (!address) {
      JUVLog::Error("JoinRaceChatHelper: a room-list entry has no ws or wss address");
      ShowUnableToConnect(Error("JoinRaceChatHelper", -1));
      return;
    }
    addresses.push_back(std::move(*address));
  }
  // A valid race socket means the player may still be in a room, so that room is left first.
  // Success and failure lead to the same next step, since a failed leave need not hold up the new
  // connection. The addresses are captured by copy because the local list is gone when the answer
  // arrives.
  if (JUVNetworkSocketManager::Instance().SocketIsValid(RaceSocket())) {
    VCSocketRequests::LeaveRaceChatRoom(
        false,
        Guarded([this, addresses](const Json&) { ReceivedRaceRoomListDisconnectComplete(addresses); }),
        Guarded([this, addresses](const Error&) { ReceivedRaceRoomListDisconnectComplete(addresses); }));
    return;
  }
  ReceivedRaceRoomListDisconnectComplete(addresses);
}

void JoinRaceChatHelper::ReceivedFailureResponseRaceRoomList(const Error&) {
  if (socketConnectCancelled_) return;
  EndInFailure(Localization::Get(kCannotConnectKey));
}

// The shared end of a failed join. joinUnderWay_ is cleared here because ReportJoinFailure clears
// only the global flag; were it left set, a later CleanUp could clear the flag of another join.
void JoinRaceChatHelper::EndInFailure(const std::string& message) {
  HideActivityView(true);
  RemoveObservers();
  joinUnderWay_ = false;
  ReportJoinFailure(message);
}

// Touches no member of a helper, so a connection whose helper is gone can report its failure in
// the same way. Other code learns of the failure from the notification even when no alert could be
// made.
void JoinRaceChatHelper::ReportJoinFailure(const std::string& message) {
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (alert) {
    alert->InitWithTitle("", message, Localization::Get(CommonTexts::kOkKey), "", AlertCallback(),
                         AlertCallback());
    alert->Show();
  }
  NSNotificationCenter::DefaultCenter().PostNotification(EnterChatRoomFailedNotification);
}

void JoinRaceChatHelper::ReceivedRaceRoomListDisconnectComplete(
    const std::vector<std::string>& addresses) {
  if (socketConnectCancelled_) return;
  if (joinType_ == JoinRaceChatType::TurfWarRoom && !turfWarManager_) {
    JUVLog::Error("JoinRaceChatHelper: a turf-war join without a turf-war manager");
    return;
  }
  auto handler = std::make_shared<JUVNetworkRaceSocketReconnectingNotificationHandler>();
  std::shared_ptr<SSUser> target;
  // The target is looked up again because the friend may have left the room while the list was
  // being fetched. A user join that came without an ID also ends here.
  if (IsUserRoomType()) {
    if (targetUserID_ && !targetUserID_->empty()) {
      target = SessionDataManager::SharedInstance().GetFriendOrTeamMemberByUserID(*targetUserID_);
    }
    if (!target || target->CurrentRoomType == 0) {
      ShowUserNotInRoom();
      NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
      joinUnderWay_ = false;
      return;
    }
  }
  auto& manager = RaceChallengeManager::SharedInstance();
  manager.InTurfWarRoom = joinType_ == JoinRaceChatType::TurfWarRoom;
  std::optional<std::string> socketUserID;
  // Only a user join points the manager at a room before the log-in; the other types open the
  // socket without a user ID. Either way the log-in reply later sets the key to the one the server
  // names.
  if (target) {
    manager.raceRoomKey = target->CurrentRoomID;
    socketUserID = target->CurrentLoadBalancerUserID;
  }
  // Filled with copies of the present values, so that a later join which changes the fields does
  // not alter what this socket logs in with.
  auto connection = std::make_shared<RaceConnection>();
  connection->helperAlive = alive_;
  connection->helper = this;
  connection->generation = generation_;
  connection->turfWarManager = turfWarManager_;
  connection->handler = handler;
  JUVNetworkSocketManager::Instance().CreateAndOpenSocket(
      RaceSocket(), socketUserID, true, addresses,
      [connection](bool wasReconnect, JUVNetworkSocket& socket) {
        Connected(connection, wasReconnect, socket);
      },
      SocketServerAction{kRaceSocketOpenAction}, handler);
}

// Runs on the first connect and on each reconnect, and logs in anew each time. It has to work
// without a helper, so everything it needs comes from the connection or the singletons.
void JoinRaceChatHelper::Connected(const std::shared_ptr<RaceConnection>& connection,
                                   bool wasReconnect, JUVNetworkSocket& socket) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(kConnectBreadCrumb);
  auto request = VCSocketRequests::CreateLoginToRaceSocketRequest(
      std::nullopt, false, true, connection->turfWarManager,
      [connection, wasReconnect](const Json& reply) { LoggedIn(connection, reply, wasReconnect); },
      [connection](const Error& error) { LoginRefused(connection, error); });
  if (request && socket.RequestQueue()) socket.RequestQueue()->AddOperation(request);
  const auto* state = RaceChallengeManager::SharedInstance().raceChallengeState();
  // A first connect reports OnlineDelayed. A reconnect depends on the challenge: Online when none
  // is running, Busy when one is, so a player in the middle of a challenge does not appear free
  // after a dropped line.
  SSUserPresence presence = SSUserPresence::OnlineDelayed;
  if (wasReconnect) {
    presence = !state || State::IsExactly<JUVRaceChallengeNotRacingState>(state)
                   ? SSUserPresence::Online
                   : SSUserPresence::Busy;
  }
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(presence);
}

// A live helper takes the reply through its own cancel check and failure handling. Without one the
// reply is still applied and posted, so a reconnect after the join has been cleaned up keeps the
// room data current.
void JoinRaceChatHelper::LoggedIn(const std::shared_ptr<RaceConnection>& connection,
                                  const Json& reply, bool wasReconnect) {
  if (JoinRaceChatHelper* helper = connection->Live()) {
    helper->LoginReply(reply, wasReconnect, connection->handler);
    return;
  }
  if (!PostLoginReply(reply, wasReconnect, connection->handler)) {
    JUVLog::Error("JoinRaceChatHelper: the race log-in reply is not of the expected form");
    ReportJoinFailure(Localization::Get(kCannotConnectKey));
  }
}

void JoinRaceChatHelper::LoginRefused(const std::shared_ptr<RaceConnection>& connection,
                                      const Error& error) {
  // The two branches differ in clean-up: a live helper also hides its activity view and removes
  // its observers, while without one there is only the failure to report.
  if (JoinRaceChatHelper* helper = connection->Live()) {
    helper->LoginFailed(error);
    return;
  }
  ReportJoinFailure(LoginFailureMessage(error));
}

// Checks the whole reply before it changes any manager, so a malformed one leaves the shared state
// as it was and gives none. On success it stores the room and returns the reply's last element,
// extended with the room info and the first-time flag for the notification. Joins, reconnects and
// swaps all pass through here.
std::optional<Json> JoinRaceChatHelper::ApplyLoginReply(const Json& reply,
                                                        std::shared_ptr<RaceRoomInfo>& roomInfo) {
  if (!reply.is_array() || reply.empty() || !reply.back().is_object()) return std::nullopt;
  Json dictionary = reply.back();
  const auto users = dictionary.find(kUsersKey);
  const auto roomID = dictionary.find(kRoomIDKey);
  const auto value = dictionary.find(kRoomValueKey);
  const auto serverTime = dictionary.find(kServerTimeKey);
  const auto roomType = dictionary.find(kRoomTypeKey);
  const auto roomName = dictionary.find(kRoomNameKey);
  const auto roomKey = dictionary.find(kRoomKeyKey);
  const auto optionalText = [&](Json::const_iterator it) {
    return it == dictionary.end() || it->is_null() || it->is_string();
  };
  // Users, room ID, room value, server time and room type are required, each in its own type. Room
  // name and room key may be absent or null but not of another type.
  if (users == dictionary.end() || !users->is_array() || roomID == dictionary.end() ||
      !roomID->is_string() || value == dictionary.end() || !value->is_number() ||
      serverTime == dictionary.end() || !serverTime->is_number_integer() ||
      roomType == dictionary.end() || !roomType->is_number_integer() || !optionalText(roomName) ||
      !optionalText(roomKey)) {
    return std::nullopt;
  }
  const int64_t type = roomType->get<int64_t>();
  // The type is narrowed to 32 bits below, so a number that would change in the cast is refused.
  if (type < INT32_MIN || type > INT32_MAX) return std::nullopt;
  // Read every entry before the dictionary grows (growing it moves its entries).
  const Json roomUsers = *users;
  const std::string id = roomID->get<std::string>();
  const double roomValue = value->get<double>();
  const int64_t seconds = serverTime->get<int64_t>();
  std::optional<std::string> name;
  if (roomName != dictionary.end() && roomName->is_string()) name = roomName->get<std::string>();
  std::optional<std::string> key;
  if (roomKey != dictionary.end() && roomKey->is_string()) key = roomKey->get<std::string>();

  auto& manager = RaceChallengeManager::SharedInstance();
  // The offset is server time minus local time, so adding it to the local clock gives the
  // server's. With the server at 1000 and the local timer at 940.5 it is 59.5.
  manager.raceServerClockOffset =
      static_cast<double>(seconds) - GameTimer::SharedInstance().GetTime();
  roomInfo = std::make_shared<RaceRoomInfo>(static_cast<int32_t>(type), name, id);
  manager.SetRaceRoomInfo(roomInfo);
  Json info = Json::object();
  info[kRoomTypeKey] = roomInfo->RoomType;
  info[kRoomNameKey] = name ? Json(*name) : Json(nullptr);
  info[kRoomIDKey] = id;
  dictionary[kRoomInfoKey] = info;
  dictionary[kFirstTimeKey] = false;
  SessionDataManager::SharedInstance().JoinRaceChatRoom(roomUsers, id, roomValue,
                                                        roomInfo->IsNoobRoom());
  // Replaces whatever key was set before the log-in, also with none when the reply has no key.
  // SwapRooms reads this value to find its way back to the same room.
  manager.raceRoomKey = key;
  return dictionary;
}

void JoinRaceChatHelper::LoginReply(
    const Json& reply, bool wasReconnect,
    const std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler>& handler) {
  if (socketConnectCancelled_) return;
  if (!PostLoginReply(reply, wasReconnect, handler)) {
    JUVLog::Error("JoinRaceChatHelper: the race log-in reply is not of the expected form");
    ShowUnableToConnect(Error("JoinRaceChatHelper", -1));
  }
}

// Applies the reply and tells the observers. False means the reply was refused and nothing was
// posted, so the caller has to report the failure.
bool JoinRaceChatHelper::PostLoginReply(
    const Json& reply, bool wasReconnect,
    const std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler>& handler) {
  std::shared_ptr<RaceRoomInfo> roomInfo;
  auto dictionary = ApplyLoginReply(reply, roomInfo);
  if (!dictionary) return false;
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(EnterChatRoomReplyNotification, *dictionary,
                          EnterChatRoomReplyExtra{roomInfo, handler});
  // Comes after the reply has been applied, so those who refresh see the new users. It is also the
  // signal by which a swap under way learns that the socket has reconnected.
  if (wasReconnect) center.PostNotification(RefreshRaceChatRoomUsersNotification);
  return true;
}

void JoinRaceChatHelper::LoginFailed(const Error& error) {
  if (socketConnectCancelled_) return;
  if (error.IntValue() == kIneligibleCarCode) {
    ShowIneligibleCar(error);
  } else {
    ShowUnableToConnect(error);
  }
}

// Chooses the text from the error code alone and uses no helper state, so it also serves
// connections without a live helper.
std::string JoinRaceChatHelper::LoginFailureMessage(const Error& error) {
  if (error.IntValue() == kIneligibleCarCode) return Localization::Get(kIneligibleCarKey);
  if (error.IntValue() == kMaintenanceCode) {
    return ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(kMaintenanceCode).Title;
  }
  return Localization::Get(kCannotConnectKey);
}

void JoinRaceChatHelper::ShowIneligibleCar(const Error&) {
  EndInFailure(Localization::Get(kIneligibleCarKey));
}

// Only maintenance gets its own text here. The ineligible-car code is sorted out earlier, in
// LoginFailed.
void JoinRaceChatHelper::ShowUnableToConnect(const Error& error) {
  EndInFailure(error.IntValue() == kMaintenanceCode ? LoginFailureMessage(error)
                                                    : Localization::Get(kCannotConnectKey));
}

void JoinRaceChatHelper::EnterChatRoomFull() {
  EndInFailure(Localization::Get(kCannotConnectKey));
}

// Ends the join without an alert of its own. The lobby view is made and given to the challenge
// manager but not pushed on the stack; DropUnshownLobby removes it when the next join starts.
void JoinRaceChatHelper::ReceivedPlayerBanned() {
  RemoveObservers();
  HideActivityView(false);
  joinUnderWay_ = false;
  auto& nav = NavigationCommander::SharedInstance();
  auto* lobby = dynamic_cast<RaceChallengeLobby*>(
      nav.UIViewFromClassName(NavigationCommander::kRaceLobbyViewClassName));
  if (lobby) RaceChallengeManager::SharedInstance().SetRaceLobbyView(lobby);
  nav.IsJoiningRaceRoom = false;
  NSNotificationCenter::DefaultCenter().PostNotification(EnterChatRoomFailedNotification);
}

// Leaves the joining flags to the caller, because it is used both before they are raised and
// after.
void JoinRaceChatHelper::ShowUserNotInRoom() {
  HideActivityView(true);
  ShowFailureAlert(Localization::Get(kNotInRoomKey));
}

void JoinRaceChatHelper::EnterChatRoomReply(const NSNotification& notification) {
  std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler> handler;
  // The pointer form of any_cast gives null for a notification with another payload or none, so
  // the handler then stays empty instead of an exception being thrown.
  if (const auto* extra = std::any_cast<EnterChatRoomReplyExtra>(&notification.ExtraInfo)) {
    handler = extra->reconnectingHandler;
  }
  // The reply is handled once per join. A reconnect posts the same notification, and a helper that
  // still observed it would go through the lobby set-up again.
  RemoveObservers();
  HideActivityView(false);
  if (socketConnectCancelled_) return;
  // From here on, a dismissed activity view no longer counts as cancelling the join.
  waitingForRoom_ = false;
  joinUnderWay_ = false;
  auto& nav = NavigationCommander::SharedInstance();
  nav.IsJoiningRaceRoom = false;
  auto& manager = RaceChallengeManager::SharedInstance();
  if (RaceChallengeLobby* existing = manager.raceLobbyView()) {
    RaceLobbyManager* lobbyManager = existing->LobbyManager();
    // A lobby that is already on the stack is reused: the top screen is dismissed and the lobby
    // goes to its idle state, so no second lobby is pushed over the first.
    if (lobbyManager && IsOnMainStack(existing)) {
      nav.PerformDismiss();
      lobbyManager->SetState(std::make_shared<RaceLobbyMPIdleState>());
      return;
    }
    // A lobby never shown or left without its manager (after a ban) counts as none.
    manager.SetRaceLobbyView(nullptr);
  }
  UIView* view = nav.UIViewFromClassName(NavigationCommander::kRaceLobbyViewClassName);
  auto* joinable = dynamic_cast<JoinableRaceLobby*>(view);
  auto* overlayView = dynamic_cast<JUVBaseOverlayView*>(view);
  if (!joinable || !overlayView) {
    JUVLog::Error("JoinRaceChatHelper: no race lobby view could be made");
    return;
  }
  if (joinType_ == JoinRaceChatType::TurfWarRoom) {
    joinable->InitForTurfWar(turfWarManager_);
  } else {
    joinable->Initialize();
  }
  joinable->SetReconnectingHandler(handler);
  // The manager is given the lobby before the scene is pushed, so that code reaching the lobby
  // through the manager finds the new one.
  if (auto* lobby = dynamic_cast<RaceChallengeLobby*>(view)) manager.SetRaceLobbyView(lobby);

  auto* loading = nav.UIViewFromClassName<LoadingUnityOverlayView>(
      NavigationCommander::kLoadingUnityOverlayViewClassName);
  if (loading) {
    loading->Initialize();
    NavigationData data = NavigationData::object();
    data[NavigationCommander::kLoadingTextDataKey] = Localization::Get(kLoadingKey);
    loading->LoadWithData(data);
  }
  nav.PerformDismiss();
  if (joinType_ == JoinRaceChatType::TurfWarRoom) {
    auto& unity = UnityCommManager::SharedInstance();
    const auto track = unity.CurrentRaceTrack();
    const int32_t city = unity.CurrentTrackCity;
    const auto& visited = UserDataManager::SharedInstance().TrackVisited;
    // The range tests stand before the lookup because the city indexes the visited list: with 5
    // entries, -1 and 5 are turned away and 4 is read. The UI root is hidden only for an open
    // track in a city not yet visited.
    if (track && track->open() && city >= 0 && city < static_cast<int32_t>(visited.size()) &&
        !visited[static_cast<size_t>(city)]) {
      if (Transform* root = nav.GetUIRoot()) root->gameObject()->SetActive(false);
    }
    // Static because its address is handed on, so it stays valid after this method returns.
    static const WorldMapTurfWarLoadConfig config;
    nav.PushUnityControllerWithSceneAction(UnityScenes::kRace, true, overlayView, loading, true,
                                           &config);
    return;
  }
  nav.PushUnityControllerWithScene(UnityScenes::kRace, true, overlayView, loading);
}

// Cancelling does not stop requests already sent. It sets a flag that the later steps test before
// they go on, and the next join clears it. Once the room has been entered there is nothing left to
// cancel, and only the handle is dropped.
void JoinRaceChatHelper::UserDismissedJoinActivityView() {
  activityView_ = {};
  if (!waitingForRoom_) return;
  RemoveObservers();
  joinUnderWay_ = false;
  socketConnectCancelled_ = true;
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
}

// Leaves the room and logs in again with the same room key over the existing race socket, without
// the room list or a new connection. It ends in either the complete or the timeout notification,
// and both ends clear the flags raised here.
void JoinRaceChatHelper::SwapRooms(VCTurfWarLoginSource* manager) {
  auto& nav = NavigationCommander::SharedInstance();
  nav.IsJoiningRaceRoom = true;
  joinUnderWay_ = true;
  swapUnderWay_ = true;
  HideActivityView(false);
  auto* view =
      nav.UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName);
  activityView_ = ObjectMap::HandleOf(view);
  if (view) {
    view->InitWithTitle("", "", "", true, false);
    view->ShowWithAnimation(true);
  }
  // Saved before the leave, so the log-in that follows does not depend on what happens to the
  // manager's key in between.
  swapRoomKey_ = RaceChallengeManager::SharedInstance().raceRoomKey;
  turfWarManager_ = manager;
  SessionDataManager::SharedInstance().PurgeRaceChatUsers();
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(RaceLobbySwapStartNotification);
  // This also takes away the join's observers. If EnterChatRoomReply were still registered, the
  // swap's own reply notification would set off the lobby set-up of a join.
  RemoveObservers();
  center.AddObserver<&JoinRaceChatHelper::SwapInterruptedByReconnection>(
      this, RefreshRaceChatRoomUsersNotification);
  center.AddObserver<&JoinRaceChatHelper::SwapInterruptedByReconnection>(
      this, EnterChatRoomFailedNotification);
  // A failed leave ends the swap as a failed log-in does.
  VCSocketRequests::LeaveRaceChatRoom(
      false, Guarded([this](const Json&) {
        // Guarded is not enough here: a swap ended by a reconnect keeps its generation, so only
        // this flag stops a late answer from carrying on with it.
        if (swapUnderWay_) SwapRoomsLeftRoom();
      }),
      Guarded([this](const Error&) {
        if (swapUnderWay_) ShowUnableToSwapRooms();
      }));
}

void JoinRaceChatHelper::SwapRoomsLeftRoom() {
  VCSocketRequests::CreateLoginToRaceSocketRequest(
      swapRoomKey_, true, false, turfWarManager_,
      Guarded([this](const Json& reply) {
        if (swapUnderWay_) SwapRoomsEnterChatRoomReply(reply);
      }),
      Guarded([this](const Error&) {
        if (swapUnderWay_) ShowUnableToSwapRooms();
      }));
}

// Posts the room's data first and the end of the swap second, so observers of the completion can
// count on the managers holding the new room. A malformed reply ends the swap like a refused
// log-in.
void JoinRaceChatHelper::SwapRoomsEnterChatRoomReply(const Json& reply) {
  std::shared_ptr<RaceRoomInfo> roomInfo;
  auto dictionary = ApplyLoginReply(reply, roomInfo);
  if (!dictionary) {
    JUVLog::Error("JoinRaceChatHelper: the swap's log-in reply is not of the expected form");
    ShowUnableToSwapRooms();
    return;
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(EnterChatRoomReplyNotification, *dictionary,
                          EnterChatRoomReplyExtra{roomInfo, nullptr});
  RemoveObservers();
  HideActivityView(false);
  swapUnderWay_ = false;
  center.PostNotification(SwapRaceRoomCompleteNotification);
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
  joinUnderWay_ = false;
}

// Observes two notifications, the refresh after a reconnect and the failed room entry, and ends
// the swap for either one.
void JoinRaceChatHelper::SwapInterruptedByReconnection() {
  JUVLog::Warning("JoinRaceChatHelper: the race socket reconnected during a swap; the swap ends");
  ShowUnableToSwapRooms();
}

// The single end of a failed swap. The flag falls first, so answers still on their way are
// ignored, and the observers go before the notification is posted. It shows no alert; whoever
// observes the timeout notification has to react.
void JoinRaceChatHelper::ShowUnableToSwapRooms() {
  swapUnderWay_ = false;
  HideActivityView(true);
  RemoveObservers();
  NSNotificationCenter::DefaultCenter().PostNotification(SwapRaceRoomTimeoutNotification);
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
  joinUnderWay_ = false;
}

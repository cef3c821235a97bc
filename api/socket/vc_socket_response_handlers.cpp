/*
 * Turns messages arriving over the main and race sockets into calls on the session, chat,
 * challenge and live-race services, into notifications, and sometimes into new requests. Two
 * registration functions hand the socket manager one function per action, a larger set for
 * dictionary payloads and a small one for Protocol Buffers, and the manager then calls them with
 * the socket and the payload. A dictionary handler picks the first, the last or every dictionary
 * element, reads fields through the tolerant readers near the top, and gives up early when a field
 * it needs is missing. The handlers hold no state of their own, since it lives in the services
 * they look up on each call. The socket's name matters where presence, race-room events and
 * reconnects differ between the two sockets.
 */
#include "api/socket/vc_socket_response_handlers.h"

#include <cmath>
#include <limits>
#include <memory>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_request_support.h"
#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_services.h"
#include "api/socket/vc_team_socket_requests.h"
#include "api/vc_web_requests.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "foundation/dictionary_extension.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/string_x.h"
#include "model/player_services.h"
#include "model/ss_race.h"
#include "model/ss_race_message_code.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_network_socket_services.h"
#include "race/live_race_services.h"
#include "race/live_racing_communications_helper.h"
#include "race/race_cheat_prevention_helper.h"
#include "race/race_manager.h"
#include "race/race_resolver_live_race.h"

namespace A = VCSocketActions;
namespace I = VCSocketIncomingActions;
namespace K = VCSocketKeys;
namespace H = VCSocketHandlerKeys;
namespace N = VCSocketHandlerNotifications;
namespace T = VCSocketTexts;
using Json = nlohmann::ordered_json;
using SSUserPresence = SocketMessages::SSUserPresence;

namespace VCSocketHandlerTexts {
inline constexpr const char* RoomMessageWithoutUserID =
    "VCSocketResponseHandlers: a room message without a user id is dropped";
inline constexpr const char* RoomMessageWithoutText =
    "VCSocketResponseHandlers: a room message without a text is dropped";
inline constexpr const char* RoomMessageWithoutUserName =
    "VCSocketResponseHandlers: a room message without a user name is dropped";
inline constexpr const char* RoomMessageWithoutTimeStamp =
    "VCSocketResponseHandlers: a room message without a time stamp is dropped";
inline constexpr const char* RoomMessageFromUnknownSender =
    "VCSocketResponseHandlers: a room message from a user not in the room is dropped";
// Joined at the log call with the arriving id, the next text and the current id, for example "a
// race result for race r7 arrived while the current race is r9". The spaces at the joints belong
// to these texts.
inline constexpr const char* ResultForAnotherRace =
    "VCSocketResponseHandlers: a race result for race ";
inline constexpr const char* ResultForAnotherRaceCurrent = " arrived while the current race is ";
inline constexpr const char* UnreadableChallenge =
    "VCSocketResponseHandlers: a challenge message without a readable race is dropped: ";
// The range is spelled out by hand here, while the check compares with
// SSRaceMessageCode::ServerError. A new last code needs both looked at.
inline constexpr const char* ChallengeCodeOutOfRange =
    "VCSocketResponseHandlers: a challenge message with a code outside 0..14 is ignored: ";
inline constexpr const char* FriendRoomConsoleLine = "VCSocketResponseHandlers: friend's room ";
inline constexpr const char* PresenceWithoutEntries =
    "VCSocketResponseHandlers: a presence update without a text user id or a numeric presence is "
    "dropped";
// The reload alert of a server error with the reload flag: title, message and button keys.
inline constexpr const char* ReloadAlertTitleKey = "ERROR_TITLE";
inline constexpr const char* ReloadAlertMessageKey = "SOCKET_SERVER_RELOAD_MESSAGE";
inline constexpr const char* ReloadAlertButtonKey = "RESTART_BUTTON";
// Points at the constant declared with the Protocol Buffers handlers, so there is one wording to
// change.
inline constexpr const char* ExtractDataFailed =
    VCSocketResponseHandlersProto::ExtractDataFailedText;
}  // namespace VCSocketHandlerTexts
namespace X = VCSocketHandlerTexts;

namespace {

// Looked up on each call and not kept in a static, so whatever ServiceSlot holds at that moment is
// used. The other accessors below work the same way.
VCSocketSessionService& Session() {
  return ServiceSlot<VCSocketSessionService>::Get();
}
VCSocketChatService& Chat() {
  return ServiceSlot<VCSocketChatService>::Get();
}
VCSocketChallengeService& ChallengeService() {
  return ServiceSlot<VCSocketChallengeService>::Get();
}
LiveRaceChallengeService& LiveChallenge() {
  return ServiceSlot<LiveRaceChallengeService>::Get();
}
NSNotificationCenter& Center() {
  return NSNotificationCenter::DefaultCenter();
}

// Compares by name, because handlers are registered per action and not per socket: the same
// function can be called for either one.
bool OnRaceSocket(const JUVNetworkSocket& socket) {
  return socket.Name == VCSocketRequestSupport::RaceSocket();
}

// The first or last element of the data when it is a dictionary.
const Json* First(const Json& data) {
  // A null result covers three cases alike: data that is no list, an empty list, and a first
  // element that is no dictionary. A later dictionary is not searched for, so [5, {...}] gives
  // null here although Last would find one.
  if (!data.is_array() || data.empty() || !data.front().is_object()) return nullptr;
  return &data.front();
}
const Json* Last(const Json& data) {
  // With a one-element list this and First return the same dictionary; they differ only when
  // several elements arrive together. The pointer refers into data and must not outlive it.
  if (!data.is_array() || data.empty() || !data.back().is_object()) return nullptr;
  return &data.back();
}
// Every dictionary element of the data (others are skipped).
std::vector<const Json*> Dictionaries(const Json& data) {
  // The pointers refer to elements of data, so the result is valid only while data lives
  // unchanged. Data that is no list gives an empty vector, which lets callers loop without a check
  // of their own.
  std::vector<const Json*> out;
  if (!data.is_array()) return out;
  for (const auto& element : data)
    if (element.is_object()) out.push_back(&element);
  return out;
}

// Strict about the type: a number under the key counts as missing, with no conversion to text. An
// empty text is a value here, which is the difference from NonEmptyText.
std::optional<std::string> Text(const Json& d, const char* key) {
  const auto it = d.find(key);
  if (it == d.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
// The fallback replaces a missing or non-text entry only. An empty text that was really sent comes
// back empty, even with another fallback.
std::string TextOr(const Json& d, const char* key, std::string fallback = "") {
  return Text(d, key).value_or(std::move(fallback));
}
// Treats an empty text like a missing one, for ids that are used as a lookup key and would name
// nobody when empty.
std::optional<std::string> NonEmptyText(const Json& d, const char* key) {
  auto text = Text(d, key);
  if (text && text->empty()) return std::nullopt;
  return text;
}
// An integer from an integer, a finite double (truncated) or a decimal text; a value outside the
// 64-bit range reads as the nearest end of it.
std::optional<int64_t> Integer(const Json& d, const char* key) {
  // The order of the type tests matters: nlohmann reports an unsigned number as an integer too, so
  // the unsigned case has to be taken first or a huge value would wrap to a negative one.
  const auto it = d.find(key);
  if (it == d.end()) return std::nullopt;
  if (it->is_number_unsigned()) {
    // Above the 64-bit signed range it reads as the top of the range, never as a wrapped value.
    return static_cast<int64_t>(std::min<uint64_t>(
        it->get<uint64_t>(), static_cast<uint64_t>(std::numeric_limits<int64_t>::max())));
  }
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) {
    const double v = it->get<double>();
    // NaN and infinity must leave here, because std::clamp passes NaN through and converting it to
    // an integer is undefined.
    if (!std::isfinite(v)) return std::nullopt;
    // Truncation goes towards zero: 2.7 gives 2 and -2.7 gives -2. The bounds lie just inside the
    // 64-bit range, because converting a double outside that range is undefined; 1e30 therefore
    // reads as 9200000000000000000.
    return static_cast<int64_t>(std::clamp(std::trunc(v), -9.2e18, 9.2e18));
  }
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    try {
      // stoll stops at the first character that is no digit and reports how many it used, so the
      // comparison below demands that the whole text was a number. "120" uses 3 of 3 and gives
      // 120; "12x" uses 2 of 3 and gives nothing. For text without digits or beyond the range
      // stoll throws, which is swallowed and also ends in no value.
      const long long value = std::stoll(text, &used);
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}
// The fallback stands in for a missing or unreadable value only. A readable one outside 32 bits is
// clamped and not cut off: 3000000000 becomes 2147483647, where a bare cast would give a negative
// number.
int32_t Int32(const Json& d, const char* key, int32_t fallback = 0) {
  const auto v = Integer(d, key);
  if (!v) return fallback;
  return static_cast<int32_t>(std::clamp<int64_t>(*v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
// Unlike Integer this does not read numbers sent as text: "1.5" gives 0.0, as do a missing key and
// a value that is not finite. A caller cannot tell a missing time from a real zero.
double Double(const Json& d, std::string_view key) {
  const auto it = d.find(key);
  if (it == d.end() || !it->is_number()) return 0.0;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : 0.0;
}
// Accepts true and false as well as whole numbers, where anything but 0 is true. A missing key, a
// text such as "true" and a fractional number all read as false.
bool Bool(const Json& d, std::string_view key) {
  const auto it = d.find(key);
  if (it == d.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number_integer()) return it->get<int64_t>() != 0;
  return false;
}

// A missing or unreadable entry becomes the presence with value 0. The number is cast without a
// check against the enum's named values, so code that switches on the result needs a default.
SSUserPresence PresenceOf(const Json& d, const char* key) {
  return static_cast<SSUserPresence>(Int32(d, key, 0));
}

// Nothing is reloaded when the alert appears; pressing the button posts ReloadAppNotification, and
// its observers do the work. The button's function captures nothing, so it can run long after the
// message that caused the alert is gone.
void ShowReloadAlert() {
  std::vector<JUVNetworkSocketServices::AlertButton> buttons;
  buttons.push_back({Localization::Get(X::ReloadAlertButtonKey), [] {
                       Center().PostNotification(JUVNetworkSocketConstants::ReloadAppNotification);
                     }});
  JUVNetworkSocketServices::Get().ShowAlert(Localization::Get(X::ReloadAlertTitleKey),
                                            Localization::Get(X::ReloadAlertMessageKey),
                                            std::move(buttons));
}

// Can be null, so callers test the result before using it. It is fetched anew each time and
// follows a change of the signed-in player.
std::shared_ptr<User> CurrentPlayer() {
  return ServiceSlot<PlayerStoreService>::Get().SignedInUser();
}

// The time is stored as given, so the caller picks the clock: race-room lines carry the stamp sent
// with the message, private and team lines carry the chat service's main server time. The
// conversation id decides where the line belongs: a fixed id for the race room and for the team,
// the sender's id for a private chat.
VCSocketChatLine ChatLine(std::string conversation, const std::string& userID,
                          const std::string& userName, double t, const std::string& text,
                          int32_t imageVersion) {
  VCSocketChatLine line;
  line.conversationID = std::move(conversation);
  line.userID = userID;
  line.userName = userName;
  line.timeStamp = t;
  line.text = text;
  line.imageVersion = imageVersion;
  line.messageType = 0;
  return line;
}

}  // namespace

// --- Registration --------------------------------------------------------------------------------

namespace {
// The server's only answer to a team change: its refusal.
template <SocketServerAction Action>
void TeamChangeRefused(JUVNetworkSocket&, const Json& data, int32_t packetId) {
  // The packet handler signature does not carry the action, so it is baked in as a template
  // argument, giving each action its own plain function pointer. The returned flag is dropped
  // because these actions have no other meaning to fall back on, unlike JoinTeam.
  VCTeamSocketRequests::ChangeRefused(Action, data, packetId);
}
}  // namespace

// Uses two tables because there are two handler signatures: most actions need only the socket and
// the data, while team changes also need the packet id. A new action belongs in the table that
// matches its handler, and nothing in this file is called for it until it is listed there.
void VCSocketResponseHandlers::RegisterAllSocketResponseHandlers() {
  auto& m = JUVNetworkSocketManager::Instance();
  using V = VCSocketResponseHandlers;
  const std::pair<SocketServerAction, void (*)(JUVNetworkSocket&, const Json&)> table[] = {
      {A::Ping, &V::SocketActionPingDelegate},
      {I::CommandAcknowledgement, &V::SocketActionCommandAcknowledgement},
      {I::EventPointsUpdate, &V::SocketActionEventPointsUpdate},
      {A::UserLogin, &V::SocketActionUserLogin},
      {I::UserLogout, &V::SocketActionUserLogout},
      {I::TeamMessage, &V::SocketActionTeamMessage},
      {A::SetUserDefaultCar, &V::SocketActionSetUserDefaultCar},
      {A::UserStatusUpdate, &V::SocketActionUserStatusUpdate},
      {I::AuthenticationFailed, &V::SocketActionAuthenticationFailed},
      {I::Message, &V::SocketActionMessage},
      {A::GetFriendList, &V::SocketActionGetFriendList},
      {A::AddFriend, &V::SocketActionAddFriend},
      {A::RemoveFriend, &V::SocketActionRemoveFriend},
      {I::SendFriendRequest, &V::SocketActionSendFriendRequest},
      {A::RaceData, &V::SocketActionRaceData},
      {I::RaceWonFromServer, &V::SocketActionRaceWonFromServer},
      {I::RaceLostFromServer, &V::SocketActionRaceLostFromServer},
      {I::RaceTieFromServer, &V::SocketActionRaceTieFromServer},
      {I::RaceBothLoseFromServer, &V::SocketActionRaceBothLoseFromServer},
      {A::UpdateStreetCredits, &V::SocketActionStreetCreditUpdate},
      {I::RaceServerAddressResponse, &V::SocketActionRaceServerAddressResponse},
      {A::RaceChallenge, &V::SocketActionRaceChallengeMessage},
      {A::ChatMessage, &V::SocketActionChatMessage},
      {I::RaceHeartbeat, &V::SocketActionRaceHeartbeat},
      {I::ChatRoomListReply, &V::SocketActionChatRoomListReply},
      {I::EnterChatRoom, &V::SocketActionEnterChatRoom},
      {A::LeaveChatRoom, &V::SocketActionLeaveChatRoom},
      {A::RaceChatRoomMessage, &V::SocketActionChatRoomMessage},
      {I::RaceChatAnnouncement, &V::SocketActionRaceChatAnnouncement},
      {A::TeamChatMessage, &V::SocketActionTeamChatMessage},
      {I::TeamPresenceListReply, &V::SocketActionTeamPresenceListReply},
      {A::LeaveTeam, &V::SocketActionLeaveTeam},
      {I::TeamAppApproved, &V::SocketActionTeamAppApproved},
      {A::TeamMemberKicked, &V::SocketActionTeamMemberKicked},
      {I::MultiplayerBanned, &V::SocketActionMultiplayerBanned},
      {I::Reconnect, &V::SocketActionReconnect},
      {I::FriendChatRoomStatus, &V::SocketActionFriendChatRoomStatus},
      {I::SyncSeq, &V::SocketActionSyncSeq},
      {I::Error, &V::SocketActionError},
      {I::ChatroomInfoResponse, &V::SocketActionChatroomInfoResponse},
  };
  // Captureless functions are registered, so no object has to stay alive for the handlers to
  // remain valid.
  for (const auto& [action, handler] : table) m.RegisterHandler(action, handler);
  // A refusal answers with the packet id of the message it refuses.
  const std::pair<SocketServerAction, void (*)(JUVNetworkSocket&, const Json&, int32_t)> changes[] = {
      {A::JoinTeam, &V::SocketActionJoinTeam},
      {A::JoinTeamRequestSent, &TeamChangeRefused<A::JoinTeamRequestSent>},
      {A::TeamRecruitRequestSent, &TeamChangeRefused<A::TeamRecruitRequestSent>},
      {A::TeamApplicationDenied, &TeamChangeRefused<A::TeamApplicationDenied>},
      {A::TeamApplicationAccepted, &TeamChangeRefused<A::TeamApplicationAccepted>},
      {A::TeamMemberKickedNotice, &TeamChangeRefused<A::TeamMemberKickedNotice>},
      {A::TeamMemberDemoted, &TeamChangeRefused<A::TeamMemberDemoted>},
      {A::TeamMemberPromoted, &TeamChangeRefused<A::TeamMemberPromoted>},
      {A::TeamMemberLeft, &TeamChangeRefused<A::TeamMemberLeft>},
      {A::TeamInvitationDeclined, &TeamChangeRefused<A::TeamInvitationDeclined>},
      {A::TeamInvitationAccepted, &TeamChangeRefused<A::TeamInvitationAccepted>},
  };
  // The packet id lets ChangeRefused relate the answer to the request that was sent, which the
  // action alone could not do when two changes of the same kind are under way.
  for (const auto& [action, handler] : changes) m.RegisterPacketHandler(action, handler);
}

// --- Handlers without an effect ------------------------------------------------------------------

void VCSocketResponseHandlers::SocketActionPingDelegate(JUVNetworkSocket&, const Json&) {}
// This and the other empty bodies are registered on purpose with no effect: the message is
// accepted for its action and changes nothing here.
void VCSocketResponseHandlers::SocketActionCommandAcknowledgement(JUVNetworkSocket&, const Json&) {}
void VCSocketResponseHandlers::SocketActionRaceServerAddressResponse(JUVNetworkSocket&,
                                                                     const Json&) {}
void VCSocketResponseHandlers::SocketActionRaceHeartbeat(JUVNetworkSocket&, const Json&) {}
void VCSocketResponseHandlers::SocketActionChatRoomListReply(JUVNetworkSocket&, const Json&) {}

// --- Presence and the session
// ---------------------------------------------------------------------

SSUserPresence VCSocketResponseHandlers::SsUserPresenceForString(
    std::optional<std::string_view> text) {
  // The text form of a presence is a number written out, so "1" becomes the presence with value 1.
  // The cast does not check that the enum names the value.
  return static_cast<SSUserPresence>(StringX::IntValue(text));
}

void VCSocketResponseHandlers::SocketActionEventPointsUpdate(JUVNetworkSocket&, const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const auto userID = Text(*d, K::UserID);
  if (!userID) return;
  // A missing points entry is stored as 0, while a missing user id stops the handler before
  // anything changes. The notification comes after the update, so observers that read the session
  // see the new points.
  Session().UpdateRaceChatUserEventPoints(*userID, Int32(*d, H::EventPoints));
  Center().PostNotification(N::RaceChatUserEventPointsUpdatedNotification);
}

void VCSocketResponseHandlers::SocketActionUserLogin(JUVNetworkSocket&, const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  const auto stamp = Integer(*d, K::TimeStamp);
  if (!stamp) return;
  // The offset is server time minus game clock: a stamp of 1000 read when the clock shows 940
  // gives 60, to be added to the clock to get server time. Without a readable stamp the handler
  // returns earlier and the previous offset stays in force.
  Chat().SetMainServerTimeOffset(static_cast<double>(*stamp) -
                                 GameTimer::SharedInstance().GetTime());
}

void VCSocketResponseHandlers::SocketActionUserLogout(JUVNetworkSocket& socket, const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  const auto userID = Text(*d, K::UserID);
  if (!userID) return;
  // Presence is recorded per socket, hence the name is passed along. A user can therefore be gone
  // from one socket and still be present on the other.
  Session().UpdateUserOnlinePresense(*userID, 0, socket.Name);
  // A log-out on the main socket leaves the race room's list alone; only one on the race socket
  // also takes the user out of the room.
  if (OnRaceSocket(socket)) Session().UserLeaveRaceChatRoomByID(*userID);
}

void VCSocketResponseHandlers::SocketActionTeamMessage(JUVNetworkSocket&, const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  const auto inner = d->find(K::NotificationData);
  if (inner == d->end() || !inner->is_object()) return;
  // A copy, because data is const and one more entry may have to be added below.
  Json notification = *inner;
  std::vector<std::pair<std::string, Json>> further;
  for (auto it = d->begin(); it != d->end(); ++it)
    if (it.key() != K::NotificationData) further.emplace_back(it.key(), it.value());
  // A sibling of the notification is merged in only when there is exactly one. {notification, x}
  // gives the notification with x added, replacing an x it already had; with no sibling, or with
  // two or more, the notification goes on unchanged.
  if (further.size() == 1) notification[further[0].first] = further[0].second;
  ServiceSlot<VCSocketNotificationService>::Get().ManageNotification(notification);
}

void VCSocketResponseHandlers::SocketActionSetUserDefaultCar(JUVNetworkSocket&, const Json& data) {
  if (const Json* d = First(data)) Session().UserUserCarRaceChatUpdated(*d);
}

void VCSocketResponseHandlers::SocketActionUserStatusUpdate(JUVNetworkSocket& socket,
                                                            const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  const auto userID = Text(*d, K::UserID);
  const auto presence = Integer(*d, K::Presence);
  // Both values are required, since a default of 0 for the presence would be stored as if the
  // server had sent it.
  if (!userID || !presence) {
    JUVLog::Warning(X::PresenceWithoutEntries);
    return;
  }
  Session().UpdateUserOnlinePresense(
      *userID,
      static_cast<int32_t>(std::clamp<int64_t>(*presence, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max())),
      socket.Name);
}

void VCSocketResponseHandlers::SocketActionAuthenticationFailed(JUVNetworkSocket&, const Json&) {
  // The payload is ignored: whatever the reason for the refusal, the socket server addresses are
  // requested again through the web API.
  VCWebRequests::GetSocketServerAddresses();
}

void VCSocketResponseHandlers::SocketActionMessage(JUVNetworkSocket&, const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  Json info = Json::object();
  // Both entries are put in even when the message lacks them, then as empty texts, so observers
  // can read the keys without testing for them.
  info[N::MessageSubjectKey] = TextOr(*d, H::Subject);
  info[N::MessageTextKey] = TextOr(*d, K::MessageText);
  Center().PostNotification(N::SocketMessageReceivedNotification, info);
}

// --- Friends -------------------------------------------------------------------------------------

void VCSocketResponseHandlers::SocketActionGetFriendList(JUVNetworkSocket&, const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  const auto list = d->find(H::FriendList);
  if (list == d->end() || !list->is_array()) return;
  for (const auto& entry : *list) {
    // The id is checked before the entry is parsed, because an entry without one could not be
    // matched to a friend, and the notification below reads the parsed user's id without testing
    // it.
    if (!entry.is_object() || !NonEmptyText(entry, K::UserID)) continue;
    std::optional<Error> error;
    auto user = SSUser::FromDictionary(entry, error);
    if (!user) continue;
    // Set after parsing, so anything the entry said about this status is replaced before the user
    // reaches the session's list.
    user->GameCenterStatus = SSUserGameCenterStatus::Unknown;
    Session().UpdateFriendsList(user);
    Json info = Json::object();
    info[H::TeamPresenceUserID] = *user->UserID;
    // The value is fixed at 1 for every listed friend and is not taken from the entry. Observers
    // that need the actual presence have to read it from the user in the session's list.
    info[H::TeamPresencePresence] = 1;
    Center().PostNotification(N::TeamMemberFriendPresenceUpdatedNotification, info);
  }
}

void VCSocketResponseHandlers::SocketActionAddFriend(JUVNetworkSocket&, const Json& data) {
  if (!data.is_array() || data.empty()) return;
  for (const Json* entry : Dictionaries(data)) {
    std::optional<Error> error;
    auto user = SSUser::FromDictionary(*entry, error);
    if (!user) continue;
    // Overrides any presence in the entry: a friend reported through this action counts as online
    // from now on.
    user->SetPresence(SSUserPresence::Online);
    Session().UpdateFriendsList(user);
  }
  // Posted once after the loop with the whole payload, so the list already holds the new friends.
  // It is posted even if no entry could be parsed, but not for an empty payload.
  Center().PostNotificationWithExtraInfo(N::FriendAddedFromSocketServerNotification, data);
}

void VCSocketResponseHandlers::SocketActionRemoveFriend(JUVNetworkSocket&, const Json& data) {
  if (!data.is_array()) return;
  for (const auto& element : data) {
    // Posted once per element and before that element is removed, each time with the complete
    // payload. Three elements give three notifications with the same data, so observers must cope
    // with repeats. It is also posted for an element that is no dictionary, for which nothing is
    // removed.
    Center().PostNotificationWithExtraInfo(N::FriendRemovedFromSocketServerNotification, data);
    if (!element.is_object()) continue;
    if (const auto userID = NonEmptyText(element, K::UserID)) Session().RemoveFriendByID(*userID);
  }
}

void VCSocketResponseHandlers::SocketActionSendFriendRequest(JUVNetworkSocket&, const Json& data) {
  for (const Json* entry : Dictionaries(data)) {
    // Built field by field and not through SSUser::FromDictionary, because this message uses its
    // own keys: the Game Center id, for one, comes under the subject key.
    auto user = std::make_shared<SSUser>();
    user->UserID = Text(*entry, K::UserID);
    user->GameCenterID = Text(*entry, H::Subject);
    user->NickName = Text(*entry, K::UserName);
    user->Message = Text(*entry, K::MessageText);
    const auto presence = entry->find(K::Presence);
    // The presence may arrive as a number or as a text. A whole number is used directly;
    // everything else goes through the text reader, so 1 and "1" end up as the same presence.
    if (presence != entry->end() && presence->is_number_integer())
      user->SetPresence(static_cast<SSUserPresence>(Int32(*entry, K::Presence)));
    else
      user->SetPresence(SsUserPresenceForString(Text(*entry, K::Presence)));
    Session().UpdateFriendsList(user);
  }
  // Posted even when the payload held no usable entry, and without the data that the add-friend
  // handler attaches to the same notification. Observers must not rely on extra info being there.
  Center().PostNotification(N::FriendAddedFromSocketServerNotification);
}

void VCSocketResponseHandlers::SocketActionFriendChatRoomStatus(JUVNetworkSocket&,
                                                                const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  const auto userID = NonEmptyText(*d, K::UserID);
  if (!userID) return;
  const std::string lbUserID = TextOr(*d, K::LoadBalancerUserID);
  const std::string roomID = TextOr(*d, K::RoomID);
  const std::string address = TextOr(*d, H::ReconnectAddress);
  // The same key carries a delay in a reconnect message and a room type here; which one it is
  // depends on the action alone.
  const int32_t roomType = Int32(*d, H::DelayOrRoomType);
  Debug::Log(X::FriendRoomConsoleLine + *userID + " " + roomID + " " + std::to_string(roomType) +
             " " + address);
  // Everything but the user id may be missing and is then passed as an empty text or 0, so an
  // update without room details overwrites the values kept for that friend.
  Session().UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
      roomID, roomType, address, lbUserID, *userID);
}

// --- The live race -------------------------------------------------------------------------------

void VCSocketResponseHandlers::SocketActionRaceData(JUVNetworkSocket&, const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const auto message = d->find(K::RaceData);
  const auto userID = Text(*d, K::UserID);
  if (message == d->end() || !userID) return;
  // There may be no communications helper, and the message is then dropped and not kept for a
  // later one. The local pointer also keeps the helper alive for the duration of the call.
  if (const auto link = LiveChallenge().LiveRacingCommunicationsHelper())
    link->ReceivedSocketDataOpponentUserID(*message, *userID);
}

void VCSocketResponseHandlers::SocketActionRaceWonFromServer(JUVNetworkSocket&, const Json& data) {
  HandleRaceWinLoseTie(I::RaceWonFromServer, data);
}
void VCSocketResponseHandlers::SocketActionRaceLostFromServer(JUVNetworkSocket&, const Json& data) {
  HandleRaceWinLoseTie(I::RaceLostFromServer, data);
}
void VCSocketResponseHandlers::SocketActionRaceTieFromServer(JUVNetworkSocket&, const Json& data) {
  HandleRaceWinLoseTie(I::RaceTieFromServer, data);
}
void VCSocketResponseHandlers::SocketActionRaceBothLoseFromServer(JUVNetworkSocket&,
                                                                  const Json& data) {
  HandleRaceWinLoseTie(I::RaceBothLoseFromServer, data);
}

// Shared by the four result actions, which differ only in the status they stand for. What happens
// depends on the race manager's state: while it is Configured the current race is finished
// directly, otherwise the result goes to the live race's resolver. Without a race manager the
// result is dropped.
void VCSocketResponseHandlers::HandleRaceWinLoseTie(SocketServerAction action, const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  namespace S = RaceSignatureKeys;
  const double playerRT = Double(*d, S::PlayerReactionTime);
  const double playerET = Double(*d, S::PlayerElapsedTime);
  const double opponentRT = Double(*d, S::OpponentReactionTime);
  const double opponentET = Double(*d, S::OpponentElapsedTime);
  const bool fouled = Bool(*d, S::PlayerFouled);
  // These three are the opponent's foul, the player's disqualification and the opponent's
  // disqualification, in that order. A missing entry reads as false, so a short payload means a
  // clean run for both sides.
  const bool flagA = Bool(*d, H::OpponentFouled);
  const bool flagB = Bool(*d, H::PlayerDisqualified);
  const bool flagC = Bool(*d, H::OpponentDisqualified);
  const std::optional<std::string> raceID = Text(*d, K::RaceID);

  auto& challenge = LiveChallenge();
  const std::shared_ptr<RaceManager> manager = challenge.CurrentRaceManager();
  if (!manager) return;
  if (manager->State() == RaceManagerState::Configured) {
    const std::shared_ptr<SSRace> current = challenge.challengeCurrentRace();
    // The id must be there because the error text below reads it without a test.
    if (!current || !current->RaceID) return;
    // Both sides are optional texts. As the current id is known to be set, a result without a race
    // id never matches and is logged as "(none)".
    if (raceID == current->RaceID) {
      // Only the race itself is handed on: the times and flags read from the payload are not used
      // on this path.
      challenge.RaceFinish(current, false, false, false, 0, nullptr, 0, true, nullptr, false);
    } else {
      JUVLog::Error(X::ResultForAnotherRace + raceID.value_or("(none)") +
                    X::ResultForAnotherRaceCurrent + *current->RaceID);
    }
    // Leaves whether or not the ids matched, so a result that arrives in the Configured state
    // never reaches the resolver.
    return;
  }
  const std::shared_ptr<RaceResolverLiveRace> resolver = challenge.RaceResolverLiveRace();
  if (!resolver) return;
  // Won is the starting value and the other three actions replace it. A further action routed here
  // without its own line would count as a win.
  RaceResultsStatus status = RaceResultsStatus::Won;
  if (action == I::RaceLostFromServer) status = RaceResultsStatus::Lost;
  if (action == I::RaceTieFromServer) status = RaceResultsStatus::Tie;
  if (action == I::RaceBothLoseFromServer) status = RaceResultsStatus::BothLose;
  // The arguments after the times are bare flags, so their order is easy to upset: the player's
  // foul, the opponent's foul, a fixed true, then the two disqualifications.
  resolver->ReceivedRaceResult(status, playerRT, playerET, opponentRT, opponentET, fouled, flagA,
                               true, flagB, flagC);
}

void VCSocketResponseHandlers::SocketActionRaceChallengeMessage(JUVNetworkSocket&,
                                                                const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const auto record = d->find(K::RaceRecord);
  std::optional<Error> error;
  std::shared_ptr<SSRace> race =
      record == d->end() ? nullptr : SSRace::DictionaryToObject(*record, error);
  // Kept in 64 bits until the range check has passed. Narrowed first, 4294967297 would turn into 1
  // and be taken for a real code.
  const auto code = Integer(*d, K::MessageCode);
  if (!race || !code) {
    // The parser's error is logged if there is one; otherwise the text is "no race", which is also
    // what appears when the race was readable and only the code was missing.
    JUVLog::Warning(X::UnreadableChallenge + (error ? error->ToString() : std::string("no race")));
    return;
  }
  // Checked whole, before it is narrowed: a wide number whose low bits name a code is no code.
  if (*code < 0 || *code > static_cast<int64_t>(SSRaceMessageCode::ServerError)) {
    JUVLog::Warning(X::ChallengeCodeOutOfRange + std::to_string(*code));
    return;
  }
  // The cast cannot lose anything after the range check. The whole dictionary goes along as well,
  // so the service can read entries that are neither race nor code.
  ChallengeService().raceChallengeMessageReceived(race, static_cast<int32_t>(*code), *d);
}

// --- The race room -------------------------------------------------------------------------------

void VCSocketResponseHandlers::SocketActionStreetCreditUpdate(JUVNetworkSocket&, const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  if (const auto userID = Text(*d, K::UserID))
    Session().UpdateRaceChatUserStreetCredit(*userID, Int32(*d, H::StreetCredit));
}

void VCSocketResponseHandlers::SocketActionEnterChatRoom(JUVNetworkSocket& socket,
                                                         const Json& data) {
  const Json* d = Last(data);
  // Room changes count only on the race socket; the same action on the main socket is ignored
  // without a log line.
  if (d && OnRaceSocket(socket)) Session().UserEnterRaceChatRoom(*d);
}

void VCSocketResponseHandlers::SocketActionLeaveChatRoom(JUVNetworkSocket& socket,
                                                         const Json& data) {
  const Json* d = Last(data);
  // Takes the whole dictionary, whereas a log-out on the race socket removes the user by id alone.
  if (d && OnRaceSocket(socket)) Session().UserLeaveRaceChatRoom(*d);
}

void VCSocketResponseHandlers::SocketActionChatRoomMessage(JUVNetworkSocket& socket,
                                                           const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const auto userID = Text(*d, K::UserID);
  // Each missing field has its own warning, so the log tells which one was absent. These checks
  // run before the socket test further down, so an incomplete message is logged whichever socket
  // it came over.
  if (!userID) return JUVLog::Warning(X::RoomMessageWithoutUserID);
  const auto text = Text(*d, K::MessageText);
  if (!text) return JUVLog::Warning(X::RoomMessageWithoutText);
  const auto userName = Text(*d, K::UserName);
  if (!userName) return JUVLog::Warning(X::RoomMessageWithoutUserName);
  const auto stamp = Integer(*d, K::TimeStamp);
  if (!stamp) return JUVLog::Warning(X::RoomMessageWithoutTimeStamp);
  // The sender must be in the session's room list, because the line takes its image version from
  // there. A message that arrives before the sender's entry into the room is therefore dropped and
  // not held back.
  const std::shared_ptr<SSUser> sender = Session().RaceChatUserForUserID(*userID);
  if (!sender) return JUVLog::Warning(X::RoomMessageFromUnknownSender);
  if (!OnRaceSocket(socket)) return;
  const VCSocketChatLine line = ChatLine(T::RaceRoomConversationID, *userID, *userName,
                                         static_cast<double>(*stamp), *text, sender->ImgVersion);
  // Stored first and announced second, so an observer that reloads the conversation finds the line
  // in it.
  Chat().AddChatMessage(line);
  Center().PostNotificationWithExtraInfo(N::RaceChatRoomMessageNotification, line);
}

void VCSocketResponseHandlers::SocketActionRaceChatAnnouncement(JUVNetworkSocket&,
                                                                const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  ChatAnnouncement announcement;
  // None of the three entries is required: a missing one becomes an empty text or 0 and the
  // announcement is still posted.
  announcement.message = TextOr(*d, H::AnnouncementMessage);
  announcement.raceID = TextOr(*d, K::RaceID);
  announcement.chatMessageType = Int32(*d, H::AnnouncementType);
  Center().PostNotificationWithExtraInfo(N::RaceChatAnnouncementNotification, announcement);
}

void VCSocketResponseHandlers::SocketActionChatroomInfoResponse(JUVNetworkSocket&,
                                                                const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const auto users = d->find(H::RoomUsers);
  if (users == d->end()) return;
  // A user list that cannot be read as dictionaries leaves the current room list untouched, while
  // a readable but empty one is passed on as an empty array.
  const auto list = DictionaryExtension::DictionaryListFromObject(*users);
  if (!list) return;
  Json array = Json::array();
  for (const auto& user : *list) array.push_back(user);
  // Hands over the complete list in one call, unlike the enter and leave handlers, which pass on
  // one user at a time.
  Session().UpdateUsersInRaceChatRoom(array);
}

// --- Chat ----------------------------------------------------------------------------------------

void VCSocketResponseHandlers::SocketActionChatMessage(JUVNetworkSocket&, const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const std::string userID = TextOr(*d, K::UserID);
  const std::string text = TextOr(*d, K::MessageText);
  const std::string userName = TextOr(*d, K::UserName);
  // The time comes from the chat service and not from the message, so it marks the arrival, on the
  // server time scale set at log-in.
  const double t = Chat().GetMainServerTimeStamp();
  const std::shared_ptr<SSUser> sender = Session().GetFriendOrTeamMemberByUserID(userID);
  // The sender's id serves as conversation id too, so replies sent to that user belong to the same
  // conversation. An unknown sender is no obstacle; the line is stored with image version 0.
  Chat().AddChatMessage(
      ChatLine(userID, userID, userName, t, text, sender ? sender->ImgVersion : 0));
  // A message from a sender who is listed as offline contradicts the list, so the friend list is
  // asked for again. Strangers do not trigger this, since there is no entry to correct.
  if (sender && sender->Presence() == SSUserPresence::Offline)
    VCSocketRequests::RequestFriendList();
}

void VCSocketResponseHandlers::SocketActionTeamChatMessage(JUVNetworkSocket&, const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const std::string userID = TextOr(*d, K::UserID);
  const auto player = CurrentPlayer();
  const auto teamID = player ? player->TeamID() : std::nullopt;
  // Without a signed-in player who has a team there is no conversation for the line, so a message
  // that arrives just after leaving a team is dropped.
  if (!teamID || teamID->empty()) return;
  const std::string text = TextOr(*d, K::MessageText);
  const std::string userName = TextOr(*d, K::UserName);
  const double t = Chat().GetMainServerTimeStamp();
  const std::shared_ptr<SSUser> sender = Session().GetFriendOrTeamMemberByUserID(userID);
  const VCSocketChatLine line =
      ChatLine(T::TeamConversationID, userID, userName, t, text, sender ? sender->ImgVersion : 0);
  // The line goes into the store before the notification, the same order as for race-room
  // messages.
  Chat().AddChatMessage(line);
  Center().PostNotificationWithExtraInfo(N::TeamChatMessageReceivedNotification, line);
}

// --- Teams ---------------------------------------------------------------------------------------

void VCSocketResponseHandlers::SocketActionTeamPresenceListReply(JUVNetworkSocket&,
                                                                 const Json& data) {
  for (const Json* entry : Dictionaries(data)) {
    auto member = std::make_shared<SSUser>();
    member->UserID = TextOr(*entry, H::TeamPresenceUserID);
    member->NickName = TextOr(*entry, H::TeamPresenceName);
    // The presence must be a number or a number written as text; an entry without it is still
    // added, with the presence of value 0.
    member->SetPresence(PresenceOf(*entry, H::TeamPresencePresence));
    Session().UpdateTeamMembersList(member);
  }
}

namespace {
// Used for members who join or are approved, whose messages are not read for a presence. They
// start as offline until a status update says otherwise. The id key is a parameter because the two
// messages name it differently.
std::shared_ptr<SSUser> OfflineMember(const Json& entry, const char* idKey) {
  auto member = std::make_shared<SSUser>();
  member->UserID = Text(entry, idKey);
  member->NickName = Text(entry, K::UserName);
  member->ImgVersion = Int32(entry, K::MemberImageVersion);
  member->SetPresence(SSUserPresence::Offline);
  return member;
}
// False when nobody is signed in or the id is missing, so a malformed entry is never taken for the
// player.
bool IsPlayer(const std::optional<std::string>& userID) {
  const auto player = CurrentPlayer();
  return player && userID && *userID == player->UserID;
}
}  // namespace

void VCSocketResponseHandlers::SocketActionJoinTeam(JUVNetworkSocket&, const Json& data,
                                                    int32_t packetId) {
  // The server's answer to the player's own join is only ever its refusal.
  if (VCTeamSocketRequests::ChangeRefused(A::JoinTeam, data, packetId)) return;
  // Reached only when the message was no refusal, and then it names other members who joined. The
  // loop adds each of them to the session's team list.
  for (const Json* entry : Dictionaries(data))
    Session().UpdateTeamMembersList(OfflineMember(*entry, K::UserID));
}

void VCSocketResponseHandlers::SocketActionLeaveTeam(JUVNetworkSocket&, const Json& data) {
  for (const Json* entry : Dictionaries(data)) {
    const std::string userID = TextOr(*entry, K::UserID);
    // The member is removed before the notification, so observers find the list already shortened.
    // An entry without an id still goes through both steps, with an empty text.
    Session().RemoveTeamMemberByID(userID);
    Center().PostNotificationWithExtraInfo(N::TeamMemberLeftNotification, userID);
  }
}

void VCSocketResponseHandlers::SocketActionTeamAppApproved(JUVNetworkSocket&, const Json& data) {
  for (const Json* entry : Dictionaries(data)) {
    const auto member = OfflineMember(*entry, K::MemberUserID);
    Session().UpdateTeamMembersList(member);
    // When the approved member is the player, the team is new to this device, so its chat room is
    // joined and its member list requested. For anybody else adding the member is enough.
    if (IsPlayer(member->UserID)) {
      // The returned request is not needed, because the first argument has it queued at once. The
      // second says that it does not belong to the connect phase.
      VCSocketRequests::CreateJoinTeamChatRoomRequest(true, false);
      VCSocketRequests::CreateTeammateListRequest(true, false);
    }
  }
}

void VCSocketResponseHandlers::SocketActionTeamMemberKicked(JUVNetworkSocket&, const Json& data) {
  for (const Json* entry : Dictionaries(data)) {
    const auto memberID = Text(*entry, K::MemberUserID);
    Session().RemoveTeamMemberByID(memberID.value_or(""));
    // Only the player's own removal closes the team chat; for another member the shortened list is
    // all that changes. The optional id is tested here and not the empty text used above, so an
    // entry without an id never counts as the player.
    if (IsPlayer(memberID)) VCSocketRequests::LeaveTeamChatroom();
  }
}

// --- Server control ------------------------------------------------------------------------------

void VCSocketResponseHandlers::SocketActionMultiplayerBanned(JUVNetworkSocket&, const Json& data) {
  if (const Json* d = Last(data)) Center().PostNotification(N::MultiplayerBannedNotification, *d);
}

void VCSocketResponseHandlers::SocketActionReconnect(JUVNetworkSocket& socket, const Json& data) {
  const Json* d = Last(data);
  if (!d) return;
  const std::optional<std::string> address = Text(*d, H::ReconnectAddress);
  // A missing delay means 0, and a negative one is raised to 0: -5 reconnects without waiting.
  const int32_t delay = std::max(0, Int32(*d, H::DelayOrRoomType));
  const std::string message = TextOr(*d, K::MessageText);
  // During a race on the race socket the challenge service takes over the reconnect, so that it
  // can deal with the running race. The main socket, and the race socket outside a race, are
  // reconnected by the socket manager.
  if (OnRaceSocket(socket) && !ChallengeService().IsNotRacing()) {
    // The two paths treat a missing address differently: the service gets an empty text, the
    // manager below gets no value at all.
    ChallengeService().ReconnectWithDelay(address.value_or(""), delay, message);
    return;
  }
  JUVNetworkSocketManager::Instance().ReconnectWithDelay(address, delay, socket.Name);
}

void VCSocketResponseHandlers::SocketActionSyncSeq(JUVNetworkSocket&, const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  // The stored sequence is replaced without a comparison, so a lower number is accepted as well.
  // An unreadable one leaves the old value in place.
  if (const auto sequence = Integer(*d, H::SyncSequence))
    JUVNetworkProcessManager::Instance().LastSyncSeq = *sequence;
}

void VCSocketResponseHandlers::SocketActionError(JUVNetworkSocket&, const Json& data) {
  const Json* d = First(data);
  if (!d) return;
  const int32_t code = Int32(*d, H::ErrorCode);
  const bool reload = Bool(*d, H::ReloadFlag);
  std::optional<std::string> raceID;
  // The race id sits one level down, in the details. Without details, or with details that are no
  // dictionary, the id stays unset, which decides between the claim and the alert below.
  if (const auto details = d->find(H::ErrorDetails); details != d->end() && details->is_object())
    raceID = Text(*details, K::RaceID);

  // The reload flag comes before the codes: an error with the flag and code 266 cleans up and
  // shows the reload alert, and no pending race is claimed.
  if (reload) {
    // The challenge state is cleared before the alert is shown, so no challenge is left running
    // while the player has yet to press the button.
    ChallengeService().cleanUp();
    ShowReloadAlert();
  } else if (code == 266 || code == 267) {
    if (raceID && !raceID->empty()) {
      // Once the pending race is claimed, the challenge is issued again. The race is read inside
      // the callback, so it is the one current at that moment and not at the time of the error;
      // the claimed race itself is not used.
      VCSocketRequestSupport::ClaimPendingRace(*raceID, [](const std::shared_ptr<SSRace>&) {
        ChallengeService().issueRaceChallenge(LiveChallenge().challengeCurrentRace(), true);
      });
    } else {
      // Without a race id there is nothing to claim automatically, so the player is asked through
      // an alert that depends on the code.
      VCSocketRequestSupport::ShowPendingRaceClaimAlert(code);
    }
  } else if (code == 264 || code == 265) {
    // Here observers get the whole error dictionary and decide for themselves what to show.
    Center().PostNotification(N::RaceChallengeOpponentCarLockedOrPendingRaceNotification, *d);
    return;
  }
  // Stands outside the chain above, so it also applies to an error that carried the reload flag.
  // The last element is sent, as in the handler for the ban message, although the code was read
  // from the first.
  if (code == 800 && data.is_array() && !data.empty())
    Center().PostNotification(N::MultiplayerBannedNotification, data.back());
}

// --- Protocol Buffers handlers -------------------------------------------------------------------

void VCSocketResponseHandlersProto::RegisterAllSocketResponseHandlers() {
  // The six actions here are also in the dictionary table, so both registration functions are
  // needed for these actions to work in either frame kind.
  auto& m = JUVNetworkSocketManager::Instance();
  using P = VCSocketResponseHandlersProto;
  m.RegisterHandlerProto(A::Ping, &P::SocketActionPingDelegate);
  m.RegisterHandlerProto(I::CommandAcknowledgement, &P::SocketActionCommandAcknowledgement);
  m.RegisterHandlerProto(A::UserStatusUpdate, &P::SocketActionUserStatusUpdate);
  m.RegisterHandlerProto(I::AuthenticationFailed, &P::SocketActionAuthenticationFailed);
  m.RegisterHandlerProto(A::RaceData, &P::SocketActionRaceData);
  m.RegisterHandlerProto(I::RaceHeartbeat, &P::SocketActionRaceHeartbeat);
}

void VCSocketResponseHandlersProto::SocketActionPingDelegate(JUVNetworkSocket&, const Header&) {}
void VCSocketResponseHandlersProto::SocketActionCommandAcknowledgement(JUVNetworkSocket&,
                                                                       const Header&) {}
void VCSocketResponseHandlersProto::SocketActionRaceHeartbeat(JUVNetworkSocket&, const Header&) {}

void VCSocketResponseHandlersProto::SocketActionUserStatusUpdate(JUVNetworkSocket& socket,
                                                                 const Header& header) {
  // ExtractData gives no value when the header does not yield a message of this type, and the
  // handler then does nothing.
  const auto update = ExtractData<SocketMessages::SocketMessageUserStatusUpdate>(header);
  if (!update) return;
  // Ends in the same session call as the dictionary form, so a presence counts the same whichever
  // way it was sent. Both the user and the presence come from the message itself and not from the
  // header.
  Session().UpdateUserOnlinePresense(update->get_u(), static_cast<int32_t>(update->get_s()),
                                     socket.Name);
}

void VCSocketResponseHandlersProto::SocketActionAuthenticationFailed(JUVNetworkSocket&,
                                                                     const Header&) {
  VCWebRequests::GetSocketServerAddresses();
}

void VCSocketResponseHandlersProto::SocketActionRaceData(JUVNetworkSocket&, const Header& header) {
  const auto message = ExtractData<SocketMessages::SocketMessageRaceData>(header);
  if (!message) return;
  // The opponent's id comes from the header, whereas the dictionary form reads it beside the race
  // data. As there, the message is dropped when no communications helper exists.
  if (const auto link = LiveChallenge().LiveRacingCommunicationsHelper())
    link->ReceivedSocketDataOpponentUserID(*message, header.get_u());
}

SSUserPresence VCSocketResponseHandlersProto::SsUserPresenceForString(
    std::optional<std::string_view> text) {
  // Forwards to the dictionary class so that both frame kinds share one conversion.
  return VCSocketResponseHandlers::SsUserPresenceForString(text);
}

void VCSocketResponseHandlersProto::LogExtractFailure(std::string_view typeName) {
  // The type name directly follows the fixed text, so any space between them has to be part of
  // that text.
  JUVLog::Error(std::string(X::ExtractDataFailed) + std::string(typeName));
}

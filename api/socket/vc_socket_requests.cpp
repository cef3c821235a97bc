/*
 * Builds the messages the signed-in player sends over the main and race sockets, and queues them
 * or hands them back to the caller. The functions that return a request serve connection time:
 * they leave it unqueued for the caller unless their queue-now argument is true, and they give
 * null when something needed is lacking. The others queue their message themselves and keep no
 * hold on it. Payloads are JSON dictionaries wrapped by Payload, apart from presence, which goes
 * out as an encoded binary record. Some calls also change local state, such as the room id, the
 * chat list, the team list or the player's mirrored presence, without waiting for the server.
 */
#include "api/socket/vc_socket_requests.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_request_support.h"
#include "api/socket/vc_team_socket_requests.h"
#include "engine/settings.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/security.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_socket_request_error_handler.h"

namespace A = VCSocketActions;
namespace K = VCSocketKeys;
namespace T = VCSocketTexts;
using namespace VCSocketRequestSupport;
using Json = nlohmann::ordered_json;
using BusinessExtension::UserBusinessExtension::CurrentUserCar;
using BusinessExtension::UserBusinessExtension::FriendIDs;
using BusinessExtension::UserBusinessExtension::TeamID;

namespace {

// Looked up at every use instead of being kept, so a callback that runs later works with the
// service that is in the slot at that moment.
VCSocketChallengeService& Challenge() {
  return ServiceSlot<VCSocketChallengeService>::Get();
}

// A dictionary holding only the player's id; none (logged) before log-in.
std::optional<Json> PlayerDictionary(std::string_view operation) {
  const auto user = SignedInPlayer(operation);
  if (!user) return std::nullopt;
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  return dictionary;
}

// An absent key and an empty one count alike as no key. Both log-ins test this first, because
// AuthenticationTokenWithTimeStamp does not refuse a missing key: it would hash an empty text in
// its place.
bool HasSessionKey() {
  const auto& key = JUVNetworkProcessManager::Instance().SessionKey;
  return key && !key->empty();
}

// The car record of the player's current car with its three race values; none (logged) without
// a current car or without its race physics.
std::optional<Json> CarValues(User& user) {
  const auto car = CurrentUserCar(&user);
  if (!car) {
    JUVLog::Error("VCSocketRequests: the player has no current car; no race log-in is sent");
    return std::nullopt;
  }
  const auto record = SSUserCar::SsUserCarForUserCar(*car);
  // The race physics are dereferenced below, so both the record and its RaceCarData must be
  // present before the dictionary is made.
  if (!record || !record->RaceCarData) {
    JUVLog::Error("VCSocketRequests: the current car has no race physics; no race log-in is sent");
    return std::nullopt;
  }
  Json values = record->ObjectToDictionary();
  // Added after ObjectToDictionary, since the three race values are written into the dictionary
  // that call creates.
  AddRaceCarValues(values, *record->RaceCarData);
  return values;
}

// The three forms of the player's presence: one binary action 13 with u and s.
std::shared_ptr<JUVSocketRequest> PresenceRequest(const User& user,
                                                  SocketMessages::SSUserPresence presence,
                                                  const std::string& socketName) {
  SocketMessages::SocketMessageUserStatusUpdate message;
  message.set_u(user.UserID);
  message.set_s(presence);
  std::string bytes;
  // A record that does not encode yields null, so callers must test the result before they set a
  // queue name or a flag on it.
  const records::CodecStatus status = records::WriteRecord(message, bytes);
  if (!status.ok()) {
    JUVLog::Error("VCSocketRequests: the presence did not encode: " + status.message());
    return nullptr;
  }
  auto request = CreateSocketRequest();
  // Both callbacks are empty: whoever asked for the presence change is not told whether the
  // message got through.
  request->PrepareBinary(
      socketName, A::UserStatusUpdate, std::nullopt, std::move(bytes), std::nullopt, [] {},
      [](const Error&) {}, false);
  return request;
}

// Copies the presence onto the challenge service's own user object, but only if that object
// belongs to the same player. Its UserID is optional, so it is tested before it is compared; with
// no current user, no id or another id nothing changes.
void MirrorPresence(const User& user, SocketMessages::SSUserPresence presence) {
  const auto current = Challenge().ChallengeCurrentUser();
  if (current && current->UserID && *current->UserID == user.UserID) current->SetPresence(presence);
}

// Gives one message either of two endings. With queueNow it is prepared and queued on the parallel
// queue by QueueMessage, and the pointer returned is to a request already queued. Otherwise it is
// only prepared, gets the reconnect error handler, and the caller has to send it.
std::shared_ptr<JUVSocketRequest> ConnectTimeMessage(SocketServerAction action, Json payload,
                                                     bool retryOrRestart, bool queueNow,
                                                     bool beforeReady) {
  auto request = CreateSocketRequest();
  // Set ahead of the branch so that a request queued at once already carries the flag.
  request->BeforeReady = beforeReady;
  if (queueNow) {
    QueueMessage(request, MainSocket(), action, std::move(payload), nullptr, nullptr,
                 retryOrRestart, ParallelQueue());
    return request;
  }
  request->PrepareRequest(MainSocket(), action, std::move(payload), std::nullopt, nullptr, nullptr,
                          retryOrRestart);
  // The handler gets a plain pointer to the request that owns it. It cannot outlive that request,
  // and a shared pointer here would keep the two alive through each other.
  request->ErrorHandler = std::make_unique<JUVSocketReconnectErrorHandler>(request.get());
  return request;
}

// Both directions of the toggle run through here; the flag picks the operation name, the action
// and the failure text. Without a signed-in player the failure block runs at once, inside this
// call, with an empty Error.
void BoostToggle(bool on, JUVSocketRPCRequestSuccessBlock success,
                 JUVSocketRPCRequestFailedBlock failure) {
  const char* operation =
      on ? "VCSocketRequests.RequestSetBoostToggleOn" : "VCSocketRequests.RequestSetBoostToggleOff";
  const auto user = SignedInPlayer(operation);
  if (!user) {
    if (failure) failure(Error());
    return;
  }
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  auto onReply = [success = std::move(success)](const Json& data) {
    // The sequence is stored before the caller's block runs, so that block already sees the new
    // value in the process manager.
    StoreSyncSequence(data);
    if (success) success(data);
  };
  auto onFailure = [on, failure = std::move(failure)](const Error& error) {
    const char* text = on ? T::BoostOnFailed : T::BoostOffFailed;
    // Reporting is fenced off so that a standard exception thrown by the error platform or the
    // socket lookup is logged and the caller's failure block below still runs.
    try {
      auto& platform = ErrorPlatform::SharedInstance();
      platform.AddCustomData(T::ReportTypeKey, text);
      platform.AddCustomData(T::ReportSocketKey, MainSocket());
      platform.AddCustomData(T::ReportSocketValidKey,
                             Sockets().SocketIsValid(MainSocket()) ? "True" : "False");
      JUVLog::Error(text);
    } catch (const std::exception& caught) {
      JUVLog::Exception(caught, text);
    }
    if (failure) failure(error);
  };
  QueueRPC(CreateSocketRPCRequest(), MainSocket(), on ? A::BoostToggleOn : A::BoostToggleOff,
           A::GenericRPCReply, Payload(std::move(dictionary)), std::move(onReply),
           std::move(onFailure), false, DefaultQueue());
}

}  // namespace

// --- Log-in token
// ---------------------------------------------------------------------------------

std::string VCSocketRequests::AuthenticationTokenWithTimeStamp(const std::string& timeStamp) {
  // The token is the SHA-256 hash of salt, time stamp, player id and session key, in that order,
  // with the separator between them. With salt S, separator |, time stamp 1000, player u7 and key
  // k the hashed text is S|1000|u7|k. A missing player or key leaves an empty text but keeps its
  // separator, so the other parts hold their places: without a player it is S|1000||k.
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  const std::string salt = Settings::GetString(JUVNetworkConstants::SigningSaltSetting,
                                               JUVNetworkConstants::DefaultSigningSalt);
  const std::string separator =
      Settings::GetString(T::TokenSeparatorSetting, T::DefaultTokenSeparator);
  std::string input;
  input.append(salt).append(separator).append(timeStamp).append(separator);
  input.append(user ? user->UserID : "").append(separator);
  input.append(JUVNetworkProcessManager::Instance().SessionKey.value_or(""));
  return Security::SHA256Hash(input);
}

// The game time multiplied by 1000 with the fraction cut off, as text: a time of 12.3456 becomes
// 12345.6 and then "12345".
std::string VCSocketRequests::CurrentTimeStamp() {
  const double ms = std::trunc(GameTimer::SharedInstance().GetTime() * 1000.0);
  // Converting a double that int64 cannot hold is undefined, so values that are not finite or lie
  // above 9.0e18, a little under the type's limit of about 9.22e18, give "0" before the cast.
  // Negative times give "0" as well.
  if (!std::isfinite(ms) || ms < 0 || ms > 9.0e18) return "0";
  return std::to_string(static_cast<int64_t>(ms));
}

// --- Connect-time requests
// ------------------------------------------------------------------------

std::shared_ptr<JUVSocketRPCRequest> VCSocketRequests::CreateLoginToMainSocketRequest(
    bool beforeReady) {
  const auto user = SignedInPlayer("VCSocketRequests.CreateLoginToMainSocketRequest");
  if (!user) return nullptr;
  // Tested before anything is built, as the token below takes the session key as one of its parts.
  if (!HasSessionKey()) {
    Refuse("VCSocketRequests.CreateLoginToMainSocketRequest", "no session key yet");
    return nullptr;
  }
  // Read once and used twice: the token is hashed over this very text and the same text is sent
  // beside it. A second reading could differ and the two would no longer belong together.
  const std::string t = CurrentTimeStamp();
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::Flag] = false;
  dictionary[K::UserName] = user->Username();
  // The key is left out altogether for a player without a team, instead of being sent with an
  // empty text.
  if (const std::string team = TeamID(*user); !team.empty()) dictionary[K::TeamID] = team;
  dictionary[K::LoginToken] = AuthenticationTokenWithTimeStamp(t);
  dictionary[K::TimeStamp] = t;

  // The fields are set by hand because QueueRPC would also queue the request, while this one is
  // returned for the caller to send.
  auto request = CreateSocketRPCRequest();
  request->SocketNameValue = MainSocket();
  request->Action = A::UserLogin;
  // The reply is awaited under the same action that is sent, unlike the race log-in, which is
  // answered by an action of its own.
  request->SetSocketServerRPCAction(A::UserLogin);
  request->SetPayload(Payload(std::move(dictionary)));
  request->Success = [](const Json&) {};
  request->Failure = [](const Error&) {};
  request->SetRetryOrRestartOnFail(true);
  request->ErrorHandler = std::make_unique<JUVSocketReconnectErrorHandler>(request.get());
  request->BeforeReady = beforeReady;
  return request;
}

std::shared_ptr<JUVSocketRequest> VCSocketRequests::CreateJoinTeamChatRoomRequest(
    bool queueNow, bool beforeReady) {
  auto dictionary = PlayerDictionary("VCSocketRequests.CreateJoinTeamChatRoomRequest");
  if (!dictionary) return nullptr;
  // Joining the chat room asks for retry-or-restart on failure; the teammate list below does not.
  return ConnectTimeMessage(A::JoinTeamChatRoom, Payload(std::move(*dictionary)), true, queueNow,
                            beforeReady);
}

std::shared_ptr<JUVSocketRequest> VCSocketRequests::CreateTeammateListRequest(bool queueNow,
                                                                              bool beforeReady) {
  auto dictionary = PlayerDictionary("VCSocketRequests.CreateTeammateListRequest");
  if (!dictionary) return nullptr;
  return ConnectTimeMessage(A::TeammateList, Payload(std::move(*dictionary)), false, queueNow,
                            beforeReady);
}

// There is no queue-now choice here: the request is always returned unqueued. RequestFriendList
// sends the same dictionary through the parallel queue, without retry-or-restart.
std::shared_ptr<JUVSocketRequest> VCSocketRequests::CreateRequestFriendListRequest(
    bool beforeReady) {
  const auto user = SignedInPlayer("VCSocketRequests.CreateRequestFriendListRequest");
  if (!user) return nullptr;
  Json dictionary = Json::object();
  dictionary[K::FriendIDs] = FriendIDs(*user);
  return ConnectTimeMessage(A::GetFriendList, Payload(std::move(dictionary)), true, false,
                            beforeReady);
}

std::shared_ptr<JUVSocketRequest> VCSocketRequests::CreateUpdateUserStateRequest(
    SSUserPresence presence, const std::string& socketName, bool beforeReady) {
  const auto user = SignedInPlayer("VCSocketRequests.CreateUpdateUserStateRequest");
  if (!user) return nullptr;
  auto request = PresenceRequest(*user, presence, socketName);
  if (!request) return nullptr;
  request->BeforeReady = beforeReady;
  // Mirrored when the request is created, not when it is sent, and only once the message has
  // encoded. A caller that drops the request still leaves the new presence on the challenge user.
  MirrorPresence(*user, presence);
  return request;
}

// Null comes back without a player, a session key or a current car with race physics. In these
// cases neither callback is called, so a caller must check the pointer and not wait for the
// failure block.
std::shared_ptr<JUVSocketRPCRequest> VCSocketRequests::CreateLoginToRaceSocketRequest(
    const std::optional<std::string>& roomID, bool queueNow, bool beforeReady,
    VCTurfWarLoginSource* turfWarManager, JUVSocketRPCRequestSuccessBlock success,
    JUVSocketRPCRequestFailedBlock failure) {
  const auto user = SignedInPlayer("VCSocketRequests.CreateLoginToRaceSocketRequest");
  if (!user) return nullptr;
  if (!HasSessionKey()) {
    Refuse("VCSocketRequests.CreateLoginToRaceSocketRequest", "no session key yet");
    return nullptr;
  }
  const std::string t = CurrentTimeStamp();
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::UserName] = user->Username();
  dictionary[K::ImageVersion] = user->ImgVersion;
  dictionary[K::StreetCredits] = user->StreetCredits;
  dictionary[K::LoginToken] = AuthenticationTokenWithTimeStamp(t);
  dictionary[K::TimeStamp] = t;
  auto& challenge = Challenge();
  // A room asked for and a room kept from before travel under different keys, never together. With
  // roomID r2 and a kept room r1 only RequestedRoomID r2 is sent; without roomID the kept r1 goes
  // out as RoomID, and with neither no room key is written.
  if (!roomID) {
    if (const auto kept = challenge.RoomID()) dictionary[K::RoomID] = *kept;
  }
  // The manager may be null, and each of its three ids is optional: one that is absent leaves its
  // key out without holding back the others.
  if (challenge.IsTurfWarRoom() && turfWarManager) {
    if (const auto id = turfWarManager->CurrentTurfWarEventID())
      dictionary[K::TurfWarEventID] = *id;
    if (const auto id = turfWarManager->CurrentEventLegID()) dictionary[K::TurfWarLegID] = *id;
    if (const auto id = turfWarManager->FirstCityID()) dictionary[K::TurfWarCityID] = *id;
  }
  // Returning here queues nothing, because the request is not created until the dictionary is
  // complete.
  auto car = CarValues(*user);
  if (!car) return nullptr;
  // The id the socket manager holds for the race socket is preferred; the player's own id stands
  // in when there is none.
  const auto socketUser = Sockets().GetSocketUserID(RaceSocket());
  dictionary[K::LoadBalancerUserID] = socketUser ? *socketUser : user->UserID;
  dictionary[K::Car] = std::move(*car);
  dictionary[K::Presence] = static_cast<int32_t>(SSUserPresence::OnlineDelayed);
  dictionary[K::Flag] = false;
  if (roomID) dictionary[K::RequestedRoomID] = *roomID;

  auto request = CreateSocketRPCRequest();
  // Set before QueueRPC is reached, so a request queued at once carries it too.
  request->BeforeReady = beforeReady;
  if (queueNow) {
    QueueRPC(request, RaceSocket(), A::LoginToRaceSocket, A::RaceSocketLoggedIn,
             Payload(std::move(dictionary)), std::move(success), std::move(failure), false,
             DefaultQueue());
    return request;
  }
  // The same fields that QueueRPC would set, but without queueing and with the reconnect handler
  // in place of the ordinary one. A change to the actions or the retry flag has to be made in both
  // branches.
  request->SocketNameValue = RaceSocket();
  request->Action = A::LoginToRaceSocket;
  request->SetSocketServerRPCAction(A::RaceSocketLoggedIn);
  request->SetPayload(Payload(std::move(dictionary)));
  request->Success = std::move(success);
  request->Failure = std::move(failure);
  request->SetRetryOrRestartOnFail(false);
  request->ErrorHandler = std::make_unique<JUVSocketReconnectErrorHandler>(request.get());
  return request;
}

// --- Presence, ping, leaving --------------------------------------------------------------------

void VCSocketRequests::UpdateUserStateRequest(SSUserPresence presence) {
  const auto user = SignedInPlayer("VCSocketRequests.UpdateUserStateRequest");
  if (!user) return;
  if (auto request = PresenceRequest(*user, presence, MainSocket())) {
    // The queue name must be on the request before the process manager receives it.
    request->SetQueueName(ParallelQueue());
    JUVNetworkProcessManager::Instance().QueueRequest(request);
  }
  MirrorPresence(*user, presence);
}

void VCSocketRequests::UpdateUserRaceStateRequest(SSUserPresence presence) {
  const auto user = SignedInPlayer("VCSocketRequests.UpdateUserRaceStateRequest");
  if (!user) return;
  // Without a usable race socket the call ends before the mirror is touched, so the challenge user
  // keeps its former presence.
  if (!Sockets().SocketIsValid(RaceSocket())) return;
  if (auto request = PresenceRequest(*user, presence, RaceSocket())) {
    request->TrackLatency = false;
    request->SetQueueName(ParallelQueue());
    JUVNetworkProcessManager::Instance().QueueRequest(request);
  }
  MirrorPresence(*user, presence);
}

// Works for whichever socket is named and needs no signed-in player: the payload is the time stamp
// alone.
void VCSocketRequests::PingSocket(const std::string& socketName) {
  Json dictionary = Json::object();
  dictionary[K::TimeStamp] = CurrentTimeStamp();
  QueueMessage(CreateSocketRequest(), socketName, A::Ping, Payload(std::move(dictionary)), nullptr,
               nullptr, false, ParallelQueue());
}

void VCSocketRequests::LeaveRaceChatRoom(bool closeSocket, JUVSocketRPCRequestSuccessBlock success,
                                         JUVSocketRPCRequestFailedBlock failure) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(T::LeaveRaceRoomBreadcrumb);
  auto request = CreateSocketRPCRequest();
  // Stopped ahead of the checks, so latency monitoring ends even when there is no room to leave.
  Sockets().StopSocketLatencyMonitor(RaceSocket());
  auto& challenge = Challenge();
  // A copy taken while the id is still set; it has to be read before ClearRoomID below, as the
  // payload names the room being left.
  const auto room = challenge.RoomID();
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!room || !Sockets().SocketIsValid(RaceSocket()) || !user) {
    // This refusal is reported inside the call itself, so a caller's failure block may run before
    // LeaveRaceChatRoom returns.
    if (failure) failure(Error());
    return;
  }
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::RoomID] = *room;
  dictionary[K::UserName] = user->Username();
  dictionary[K::LeaveReason] = T::LeaveReasonValue;
  // Cleared before the message is queued, not when the reply comes. A second call made meanwhile
  // finds no room and takes the refusal above instead of sending another leave message.
  challenge.ClearRoomID();
  // Shared by both outcomes, so a failed leave closes the socket just as a successful one does. It
  // captures only the flag and looks the services up again when it runs, and it clears the room id
  // once more because one may have been set since the message was queued.
  auto close = [closeSocket] {
    if (!closeSocket) return;
    Challenge().ClearRoomID();
    Sockets().CloseSocketConnection(RaceSocket());
  };
  QueueRPC(
      request, RaceSocket(), A::LeaveChatRoom, A::LeaveChatRoom, Payload(std::move(dictionary)),
      [close, success = std::move(success)](const Json& data) {
        // Closing comes before the caller's block, which can therefore count on the close having
        // been asked for already.
        close();
        if (success) success(data);
      },
      [close, failure = std::move(failure)](const Error& error) {
        close();
        if (failure) failure(error);
      },
      false, DefaultQueue());
}

void VCSocketRequests::LogoutAndCloseRaceSocket() {
  // With null blocks the outcome goes unreported. The close is asked for by the leave message's
  // reply or failure handler, after this function has returned.
  LeaveRaceChatRoom(true, nullptr, nullptr);
}

// --- Chat
// -----------------------------------------------------------------------------------------

void VCSocketRequests::SendChatMessageToUserID(const std::string& text,
                                               const std::string& targetUserID) {
  constexpr const char* operation = "VCSocketRequests.SendChatMessageToUserID";
  // Checked before the player is looked up, so an empty id or text is the reason logged even when
  // nobody is signed in.
  if (targetUserID.empty() || text.empty()) return Refuse(operation, "no target or no text");
  const auto user = SignedInPlayer(operation);
  if (!user) return;
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::TargetUser] = targetUserID;
  dictionary[K::MessageText] = text;
  dictionary[K::UserName] = user->Username();
  auto& chat = ServiceSlot<VCSocketChatService>::Get();
  // The time is for the local copy only; the message that is sent carries none.
  const double t = chat.GetMainServerTimeStamp();
  QueueMainMessage(A::ChatMessage, std::move(dictionary));
  // The player's own message enters the chat list at once, without waiting for the server. It is
  // filed under the target's id as the conversation, with the player as sender.
  chat.AddChatMessage({targetUserID, user->UserID, user->Username(), t, text, user->ImgVersion, 0});
}

void VCSocketRequests::SendTeamChatMessage(const std::string& text) {
  const auto user = SignedInPlayer("VCSocketRequests.SendTeamChatMessage");
  if (!user) return;
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::UserName] = user->Username();
  dictionary[K::MessageText] = text;
  auto& chat = ServiceSlot<VCSocketChatService>::Get();
  const double t = chat.GetMainServerTimeStamp();
  QueueMainMessage(A::TeamChatMessage, std::move(dictionary));
  // Every team message is filed under one fixed conversation id, where a direct message uses the
  // other player's id.
  chat.AddChatMessage(
      {T::TeamConversationID, user->UserID, user->Username(), t, text, user->ImgVersion, 0});
}

// True means that the notification was queued, not that it arrived. False means a missing player,
// target or notification, which is logged, or a main socket that is not valid, which is not logged
// here.
bool VCSocketRequests::SendNotificationToUserID(const std::string& targetUserID,
                                                const std::optional<Json>& notification,
                                                SocketServerAction action) {
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  // An absent notification and one holding a JSON null are both refused; the optional is tested
  // first because is_null reads through it.
  if (!user || user->UserID.empty() || targetUserID.empty() || !notification ||
      notification->is_null()) {
    JUVLog::Error(T::NotificationRefused);
    return false;
  }
  Json dictionary = Json::object();
  dictionary[K::NotificationData] = *notification;
  dictionary[K::TargetUser] = targetUserID;
  dictionary[K::UserID] = user->UserID;
  if (!Sockets().SocketIsValid(MainSocket())) return false;
  QueueMainMessage(action, std::move(dictionary));
  return true;
}

// --- Friends
// --------------------------------------------------------------------------------------

void VCSocketRequests::RequestFriendList() {
  const auto user = SignedInPlayer("VCSocketRequests.RequestFriendList");
  if (!user) return;
  Json dictionary = Json::object();
  dictionary[K::FriendIDs] = FriendIDs(*user);
  QueueMainMessage(A::GetFriendList, std::move(dictionary));
}

// Uses the action and key of the whole friend list, filled with this one id.
void VCSocketRequests::RequestFriendStatus(const std::string& friendID) {
  if (friendID.empty()) return Refuse("VCSocketRequests.RequestFriendStatus", "no friend id");
  Json dictionary = Json::object();
  dictionary[K::FriendIDs] = friendID;
  QueueMainMessage(A::GetFriendList, std::move(dictionary));
}

void VCSocketRequests::RequestAddFriend(const std::string& friendID,
                                        const std::optional<Json>& friendRecord,
                                        const std::optional<Json>& playerRecord) {
  constexpr const char* operation = "VCSocketRequests.RequestAddFriend";
  const auto user = SignedInPlayer(operation);
  if (!user) return;
  // The friend's record is required, and its presence is proved here before it is dereferenced
  // below.
  if (user->UserID.empty() || friendID.empty() || !friendRecord || friendRecord->is_null()) {
    return Refuse(operation, "no player id, no friend id or no friend record");
  }
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::TargetUser] = friendID;
  dictionary[K::FriendRecord] = *friendRecord;
  // The player's record may be missing. The key is then still written, with a JSON null as its
  // value.
  dictionary[K::PlayerRecord] = playerRecord ? *playerRecord : Json();
  QueueMainMessage(A::AddFriend, std::move(dictionary));
}

void VCSocketRequests::RequestRemoveFriend(const std::string& friendID) {
  constexpr const char* operation = "VCSocketRequests.RequestRemoveFriend";
  if (friendID.empty()) return Refuse(operation, "no friend id");
  auto dictionary = PlayerDictionary(operation);
  if (!dictionary) return;
  (*dictionary)[K::TargetUser] = friendID;
  QueueMainMessage(A::RemoveFriend, std::move(*dictionary));
}

// The friend's id goes out under two keys, as the load balancer's user id and as the target; the
// player's own id is already in the dictionary.
void VCSocketRequests::GetFriendChatRoom(const std::string& friendID) {
  constexpr const char* operation = "VCSocketRequests.GetFriendChatRoom";
  if (friendID.empty()) return Refuse(operation, "no friend id");
  auto dictionary = PlayerDictionary(operation);
  if (!dictionary) return;
  (*dictionary)[K::LoadBalancerUserID] = friendID;
  (*dictionary)[K::TargetUser] = friendID;
  QueueMainMessage(A::GetFriendChatRoom, std::move(*dictionary));
}

// --- Teams
// ----------------------------------------------------------------------------------------

void VCSocketRequests::JoinTeam(const std::string& teamID, JUVSocketRequestSuccessBlock success,
                                JUVSocketRequestFailedBlock failure) {
  constexpr const char* operation = "VCSocketRequests.JoinTeam";
  // Refuse hands the failure block an empty Error itself, whereas SignedInPlayer only logs, which
  // is why the branch below has to call the block on its own.
  if (teamID.empty()) return Refuse(operation, "no team id", failure);
  const auto user = SignedInPlayer(operation);
  if (!user) {
    if (failure) failure(Error());
    return;
  }
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::UserName] = user->Username();
  dictionary[K::MemberImageVersion] = user->ImgVersion;
  dictionary[K::FixedEntry] = T::FixedEntryValue;
  dictionary[K::TeamID] = teamID;
  // The server answers a join only by refusing it: the failure waits for that once it is sent.
  VCTeamSocketRequests::QueueChange(A::JoinTeam, std::move(dictionary), std::move(success),
                                    std::move(failure));
}

// The id comes from the caller and is sent as given. The signed-in player is not consulted, so the
// call also works for another member's id.
void VCSocketRequests::LeaveTeam(const std::string& userID) {
  if (userID.empty()) return Refuse("VCSocketRequests.LeaveTeam", "no user id");
  Json dictionary = Json::object();
  dictionary[K::UserID] = userID;
  QueueMainMessage(A::LeaveTeam, std::move(dictionary));
}

void VCSocketRequests::LeaveTeamChatroom() {
  if (auto dictionary = PlayerDictionary("VCSocketRequests.LeaveTeamChatroom")) {
    QueueMainMessage(A::LeaveTeamChatRoom, std::move(*dictionary));
  }
}

void VCSocketRequests::TeamMemberKicked(const std::string& memberID) {
  if (memberID.empty()) return Refuse("VCSocketRequests.TeamMemberKicked", "no member id");
  // The member leaves the local list before the message is queued, and no reply is awaited that
  // could put the entry back.
  ServiceSlot<VCSocketSessionService>::Get().RemoveTeamMemberByID(memberID);
  Json dictionary = Json::object();
  dictionary[K::MemberUserID] = memberID;
  QueueMainMessage(A::TeamMemberKicked, std::move(dictionary));
}

void VCSocketRequests::TeamAppApproved(const std::string& memberID, const std::string& memberName,
                                       const std::string& teamID) {
  if (memberID.empty() || teamID.empty()) {
    return Refuse("VCSocketRequests.TeamAppApproved", "no member id or no team id");
  }
  // A local entry for the new member, so the team list shows them before the server has answered.
  // They start as offline with image version 1. The message below sends the same version, so the
  // two values must be changed together.
  auto member = std::make_shared<SSUser>();
  member->UserID = memberID;
  member->NickName = memberName;
  member->ImgVersion = 1;
  member->SetPresence(SSUserPresence::Offline);
  ServiceSlot<VCSocketSessionService>::Get().UpdateTeamMembersList(member);
  Json dictionary = Json::object();
  dictionary[K::MemberUserID] = memberID;
  dictionary[K::UserName] = memberName;
  dictionary[K::MemberImageVersion] = 1;
  dictionary[K::FixedEntry] = T::FixedEntryValue;
  dictionary[K::TeamID] = teamID;
  QueueMainMessage(A::TeamApplicationAccepted, std::move(dictionary));
}

// --- Boost
// ----------------------------------------------------------------------------------------

void VCSocketRequests::RequestSetBoostToggleOn(JUVSocketRPCRequestSuccessBlock success,
                                               JUVSocketRPCRequestFailedBlock failure) {
  BoostToggle(true, std::move(success), std::move(failure));
}

void VCSocketRequests::RequestSetBoostToggleOff(JUVSocketRPCRequestSuccessBlock success,
                                                JUVSocketRPCRequestFailedBlock failure) {
  // When nobody is signed in the failure block has already run by the time this returns; otherwise
  // it waits for the RPC to fail.
  BoostToggle(false, std::move(success), std::move(failure));
}

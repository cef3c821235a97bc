// VCSocketResponseHandlers: one handler per incoming JSON socket action, and
// VCSocketResponseHandlersProto one per incoming Protocol Buffers action. Start-up registers them
// once in the socket manager's two tables; the manager calls a handler on the main thread for each
// frame whose action has one, with the socket it came on. The handlers turn server messages into
// updates of the session, the chat store, the challenge manager and the live race, and into
// notifications; what they reach above api/ goes through the slots of vc_socket_services.h and
// race/live_race_services.h. They keep no state of their own. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/juv_network_socket.h"
#include "net/socket_server_action.h"
#include "records/record_codec.h"
#include "records/socket_enums.h"
#include "records/socket_messages.h"

// The actions the handlers answer, besides those the catalogue sends.
namespace VCSocketIncomingActions {
inline constexpr SocketServerAction CommandAcknowledgement{911};
inline constexpr SocketServerAction EventPointsUpdate{28};
inline constexpr SocketServerAction UserLogout{2};
inline constexpr SocketServerAction TeamMessage{80};
inline constexpr SocketServerAction AuthenticationFailed{16};
inline constexpr SocketServerAction Message{15};
inline constexpr SocketServerAction SendFriendRequest{21};
inline constexpr SocketServerAction RaceWonFromServer{34};
inline constexpr SocketServerAction RaceLostFromServer{35};
inline constexpr SocketServerAction RaceTieFromServer{344};
inline constexpr SocketServerAction RaceBothLoseFromServer{355};
inline constexpr SocketServerAction RaceServerAddressResponse{38};
inline constexpr SocketServerAction RaceHeartbeat{101};
inline constexpr SocketServerAction ChatRoomListReply{53};
inline constexpr SocketServerAction EnterChatRoom{54};
inline constexpr SocketServerAction RaceChatAnnouncement{61};
inline constexpr SocketServerAction TeamPresenceListReply{77};
inline constexpr SocketServerAction TeamAppApproved{73};
inline constexpr SocketServerAction MultiplayerBanned{666};
inline constexpr SocketServerAction Reconnect{903};
inline constexpr SocketServerAction FriendChatRoomStatus{25};
inline constexpr SocketServerAction SyncSeq{200};
inline constexpr SocketServerAction Error{301};
inline constexpr SocketServerAction ChatroomInfoResponse{592};
}  // namespace VCSocketIncomingActions

// Keys the handlers read besides the catalogue's (vc_socket_constants.h).
namespace VCSocketHandlerKeys {
inline constexpr const char* EventPoints = "eventPoints";
inline constexpr const char* StreetCredit = "streetCredit";
inline constexpr const char* FriendList = "friends";
inline constexpr const char* ErrorCode = "errorCode";  // as an RPC reply's
inline constexpr const char* ReloadFlag = "reload";    // as the signed reply envelope's
inline constexpr const char* ErrorDetails = "errorDetails";
inline constexpr const char* OpponentFouled = "opponentFouled";              // result flag A
inline constexpr const char* PlayerDisqualified = "playerDisqualified";      // result flag B
inline constexpr const char* OpponentDisqualified = "opponentDisqualified";  // result flag C
inline constexpr const char* ReconnectAddress = "address";
// The reconnect delay (seconds) in the reconnect action, the room type in the friend-room action.
inline constexpr const char* DelayOrRoomType = "type";
inline constexpr const char* RoomUsers = "users";
inline constexpr const char* AnnouncementMessage = "announcement";
inline constexpr const char* AnnouncementType = "announcementType";
// The team presence list's own keys; the first and the last also key the presence notification.
inline constexpr const char* TeamPresenceUserID = "userID";
inline constexpr const char* TeamPresenceName = "username";
inline constexpr const char* TeamPresencePresence = "presence";
inline constexpr const char* SyncSequence = "syncSequence";
inline constexpr const char* Subject = "subject";
}  // namespace VCSocketHandlerKeys

// Notification names the handlers post, and the keys of SocketMessageReceivedNotification.
namespace VCSocketHandlerNotifications {
inline constexpr std::string_view RaceChatUserEventPointsUpdatedNotification =
    "RaceChatUserEventPointsUpdatedNotification";
inline constexpr std::string_view SocketMessageReceivedNotification =
    "SocketMessageReceivedNotification";
inline constexpr std::string_view FriendAddedFromSocketServerNotification =
    "FriendAddedFromSocketServerNotification";
inline constexpr std::string_view FriendRemovedFromSocketServerNotification =
    "FriendRemovedFromSocketServerNotification";
inline constexpr std::string_view TeamChatMessageReceivedNotification =
    "TeamChatMessageReceivedNotification";
inline constexpr std::string_view MultiplayerBannedNotification = "MultiplayerBannedNotification";
inline constexpr std::string_view RaceChallengeOpponentCarLockedOrPendingRaceNotification =
    "RaceChallengeOpponentCarLockedOrPendingRaceNotification";
inline constexpr std::string_view RaceChatRoomMessageNotification =
    "RaceChatRoomMessageNotification";
inline constexpr std::string_view RaceChatAnnouncementNotification =
    "RaceChatAnnouncementNotification";
inline constexpr std::string_view TeamMemberLeftNotification = "TeamMemberLeftNotification";
inline constexpr std::string_view TeamMemberFriendPresenceUpdatedNotification =
    "TeamMemberFriendPresenceUpdatedNotification";
inline constexpr const char* MessageSubjectKey = "subject";
inline constexpr const char* MessageTextKey = "message";
}  // namespace VCSocketHandlerNotifications

// A race-room announcement as RaceChatAnnouncementNotification carries it (extra information).
// An empty raceID means the announcement belongs to no race.
struct ChatAnnouncement {
  std::string message;
  std::string raceID;
  int32_t chatMessageType = 0;
  // Kept for its readers; the result test is IsResult.
  bool isResult = false;
  // The result half of an announcement pair (3/4, 5/6, 7/8).
  bool IsResult() const { return chatMessageType == 4 || chatMessageType == 6 || chatMessageType == 8; }
};

class VCSocketResponseHandlers {
 public:
  using Json = nlohmann::ordered_json;
  using SSUserPresence = SocketMessages::SSUserPresence;

  static void RegisterAllSocketResponseHandlers();

  static void SocketActionPingDelegate(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionCommandAcknowledgement(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionEventPointsUpdate(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionUserLogin(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionUserLogout(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionTeamMessage(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionSetUserDefaultCar(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionUserStatusUpdate(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionAuthenticationFailed(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionMessage(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionGetFriendList(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionAddFriend(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRemoveFriend(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionSendFriendRequest(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceData(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceWonFromServer(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceLostFromServer(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceTieFromServer(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceBothLoseFromServer(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionStreetCreditUpdate(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceServerAddressResponse(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceChallengeMessage(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionChatMessage(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceHeartbeat(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionChatRoomListReply(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionEnterChatRoom(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionLeaveChatRoom(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionChatRoomMessage(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionRaceChatAnnouncement(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionTeamChatMessage(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionTeamPresenceListReply(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionJoinTeam(JUVNetworkSocket& socket, const Json& data, int32_t packetId);
  static void SocketActionLeaveTeam(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionTeamAppApproved(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionTeamMemberKicked(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionMultiplayerBanned(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionReconnect(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionFriendChatRoomStatus(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionSyncSeq(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionError(JUVNetworkSocket& socket, const Json& data);
  static void SocketActionChatroomInfoResponse(JUVNetworkSocket& socket, const Json& data);

  // The server's outcome of a live race (34 won, 35 lost, 344 tie, 355 both lose).
  static void HandleRaceWinLoseTie(SocketServerAction action, const Json& data);
  // The integer value of the text (0 when it is none).
  static SSUserPresence SsUserPresenceForString(std::optional<std::string_view> text);
};

class VCSocketResponseHandlersProto {
 public:
  using Header = SocketMessages::SocketMessageHeader;
  using SSUserPresence = SocketMessages::SSUserPresence;

  static void RegisterAllSocketResponseHandlers();

  static void SocketActionPingDelegate(JUVNetworkSocket& socket, const Header& header);
  static void SocketActionCommandAcknowledgement(JUVNetworkSocket& socket, const Header& header);
  static void SocketActionUserStatusUpdate(JUVNetworkSocket& socket, const Header& header);
  static void SocketActionAuthenticationFailed(JUVNetworkSocket& socket, const Header& header);
  static void SocketActionRaceData(JUVNetworkSocket& socket, const Header& header);
  static void SocketActionRaceHeartbeat(JUVNetworkSocket& socket, const Header& header);

  // The header's data read as a message of type T; none (logged with the type's name) when it
  // cannot be read.
  template <class T>
  static std::optional<T> ExtractData(const Header& header);
  static SSUserPresence SsUserPresenceForString(std::optional<std::string_view> text);

  static constexpr const char* ExtractDataFailedText =
      "VCSocketResponseHandlersProto: the frame's data does not read as ";

 private:
  static void LogExtractFailure(std::string_view typeName);
};

template <class T>
std::optional<T> VCSocketResponseHandlersProto::ExtractData(const Header& header) {
  T message;
  const auto& bytes = header.get_data();
  if (!bytes) {
    LogExtractFailure(T::kTypeName);
    return std::nullopt;
  }
  if (!records::ReadRecord(std::span<const std::uint8_t>(bytes->data(), bytes->size()), message)) {
    LogExtractFailure(T::kTypeName);
    return std::nullopt;
  }
  return message;
}

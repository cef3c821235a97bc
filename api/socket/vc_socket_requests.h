// VCSocketRequests: the catalogue of what the game sends over its two sockets, the main socket
// (log-in, presence, friends, private and team chat, teams, the boost switch) and the race socket
// (race log-in, presence, leaving the room). Each operation fixes one socket action: its number,
// socket, frame kind, queue, retry-or-restart flag and payload (a list holding one dictionary,
// keys in vc_socket_constants.h). Operations that miss what they need (no signed-in player or
// session key, an empty id or text, an invalid race socket) log an error and send nothing. The
// catalogue keeps no state. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "api/socket/vc_socket_services.h"
#include "model/ss_race_message_code.h"
#include "net/juv_socket_request.h"
#include "net/juv_socket_rpc_request.h"
#include "records/socket_messages.h"

class PlayerRaceCarModel;
class SSRace;

class VCSocketRequests {
 public:
  using Json = nlohmann::ordered_json;
  using SSUserPresence = SocketMessages::SSUserPresence;

  // --- Connect-time requests; the socket's connect handler adds them to its own queue. ---------
  // Null (an error logged) without a signed-in player or a session key.
  static std::shared_ptr<JUVSocketRPCRequest> CreateLoginToMainSocketRequest(bool beforeReady);
  // With queueNow the request is also queued on the parallel request queue.
  static std::shared_ptr<JUVSocketRequest> CreateJoinTeamChatRoomRequest(bool queueNow,
                                                                         bool beforeReady);
  static std::shared_ptr<JUVSocketRequest> CreateTeammateListRequest(bool queueNow,
                                                                     bool beforeReady);
  static std::shared_ptr<JUVSocketRequest> CreateRequestFriendListRequest(bool beforeReady);
  static std::shared_ptr<JUVSocketRequest> CreateUpdateUserStateRequest(
      SSUserPresence presence, const std::string& socketName, bool beforeReady);
  // Null (an error logged, nothing queued) without a signed-in player, a session key, or a current
  // car with its race physics.
  static std::shared_ptr<JUVSocketRPCRequest> CreateLoginToRaceSocketRequest(
      const std::optional<std::string>& roomID, bool queueNow, bool beforeReady,
      VCTurfWarLoginSource* turfWarManager, JUVSocketRPCRequestSuccessBlock success,
      JUVSocketRPCRequestFailedBlock failure);

  // --- Presence, ping, leaving the race room. ----------------------------------------------------
  static void UpdateUserStateRequest(SSUserPresence presence);
  // Nothing at all (no send, no mirror) while the race socket is not valid.
  static void UpdateUserRaceStateRequest(SSUserPresence presence);
  static void PingSocket(const std::string& socketName);
  // Without a kept room id or a valid race socket the failure gets an empty Error and the
  // socket stays open.
  static void LeaveRaceChatRoom(bool closeSocket, JUVSocketRPCRequestSuccessBlock success,
                                JUVSocketRPCRequestFailedBlock failure);
  static void LogoutAndCloseRaceSocket();

  // --- The log-in token.
  // -------------------------------------------------------------------------- Lower-case hex
  // SHA-256 of salt, separator, time stamp, separator, user id, separator, session key (the salt
  // and separator are settings shared with the server).
  static std::string AuthenticationTokenWithTimeStamp(const std::string& timeStamp);
  // The game clock in whole milliseconds since 1970, as decimal digits.
  static std::string CurrentTimeStamp();

  // --- Chat, friends, teams, boost (main socket). ------------------------------------------------
  // Nothing for an empty text or target; stored in the target's conversation even when the
  // socket is down.
  static void SendChatMessageToUserID(const std::string& text, const std::string& targetUserID);
  static void SendTeamChatMessage(const std::string& text);
  // False (an error logged) without player id, target or notification; false when the main
  // socket is not valid.
  static bool SendNotificationToUserID(const std::string& targetUserID,
                                       const std::optional<Json>& notification,
                                       SocketServerAction action);
  static void RequestFriendList();
  static void RequestFriendStatus(const std::string& friendID);
  static void RequestAddFriend(const std::string& friendID, const std::optional<Json>& friendRecord,
                               const std::optional<Json>& playerRecord);
  static void RequestRemoveFriend(const std::string& friendID);
  static void GetFriendChatRoom(const std::string& friendID);
  static void JoinTeam(const std::string& teamID, JUVSocketRequestSuccessBlock success,
                       JUVSocketRequestFailedBlock failure);
  static void LeaveTeam(const std::string& userID);
  static void LeaveTeamChatroom();
  // Removes the member from the session's list first.
  static void TeamMemberKicked(const std::string& memberID);
  // Adds the member to the session's list first.
  static void TeamAppApproved(const std::string& memberID, const std::string& memberName,
                              const std::string& teamID);
  static void RequestSetBoostToggleOn(JUVSocketRPCRequestSuccessBlock success,
                                      JUVSocketRPCRequestFailedBlock failure);
  static void RequestSetBoostToggleOff(JUVSocketRPCRequestSuccessBlock success,
                                       JUVSocketRPCRequestFailedBlock failure);

  // --- Race room and live challenges (race socket). --------------------------------------------
  // Challenge, accept, bet, call and chicken-out as an RPC (action 48, reply 200); the reply's
  // sync sequence is kept before success runs. Without a kept room, for another code, or when the
  // race lacks what the payload needs, the challenge manager's error path gets the text and
  // nothing is sent. A refused challenge (code 0) that names a pending race claims it.
  static void SendRaceChallengeRPCMessage(SSRaceMessageCode code, const SSRace& race,
                                          JUVSocketRPCRequestSuccessBlock success,
                                          JUVSocketRPCRequestFailedBlock failure);
  // The same codes as that RPC without a caller success; every other code as a plain message.
  static void SendRaceChallengeMessage(SSRaceMessageCode code, const SSRace& race,
                                       JUVSocketRPCRequestFailedBlock failure);
  // The developer report of a challenge message.
  static void RaceChallengeDebugMessage(SSRaceMessageCode code, const SSRace& race,
                                        const std::optional<std::string>& uniqueID,
                                        const std::string& text);
  // One race message to the target (action 36, binary), the signature in the header's h; false
  // when nothing was queued (no player id, no target, the race socket not valid).
  static bool SendGameDataBinary(const SocketMessages::SocketMessageRaceData& message,
                                 const std::string& targetUserID, const std::string& raceID,
                                 const PlayerRaceCarModel& model, const std::string& signature);
  // A race message in dictionary form (action 36, text), signed from the payload.
  static bool SendGameData(const std::optional<Json>& data, const std::string& targetUserID,
                           const std::string& raceID, const PlayerRaceCarModel& model);
  // The completed race (actions 30 to 33 by won and after time-out), signed; the payload sent.
  static Json SendCompletedRaceChallenge(bool won, bool afterTimeOut, const std::string& raceID,
                                         double playerReactionTime, double playerElapsedTime,
                                         double opponentReactionTime, double opponentElapsedTime,
                                         bool fouled, int32_t slipped, int32_t usedNitrous,
                                         const PlayerRaceCarModel& model);
  static void UpdateCurrentStreetCredits(int32_t streetCredits);
  static void UpdateEventPointsForOpponent(const std::string& opponentUserID);
  static void SendRaceChatRoomMessage(const std::string& text);
  static void UpdateRaceRoomCurrentCar();
  static void ChatRoomInfoRequest();
};

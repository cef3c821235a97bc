/*
 * Answers, relays and books what clients send over their sockets. Received passes a frame to
 * ReceivedText or ReceivedBinary, which record it and, once a log-in has marked the connection's
 * Peer, hand it to the chat, team, friend or race code. A race log-in seats the peer in a room;
 * challenges there run through ledger_, and reports gather in liveRaces_ until TryDecide makes a
 * Decision for Publish. Where locks nest, the order is core_.stateMutex, outcomesMutex_, mutex_,
 * scriptedMutex_. Connections are collected under mutex_ and written to after its release.
 */
#include "devserver/socket_hub.h"

#include <algorithm>
#include <span>

#include <cmath>

#include "api/socket/vc_socket_response_handlers.h"
#include "devserver/protocol_texts.h"
#include "model/ss_constants.h"
#include "model/ss_race.h"
#include "model/ss_user_car.h"
#include "model/ss_user.h"
#include "model/text_limits.h"
#include "race/race_cheat_prevention_helper.h"
#include "records/record_codec.h"
#include "records/socket_messages.h"

namespace devserver {
namespace {

namespace t = texts;
namespace a = texts::actions;

// An ASCII digit, whatever the byte: ::isdigit is undefined above 0x7f.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A chat line the chat screen would send: 1 to its entry's characters of plain text.
bool AcceptableChatLine(const std::string& text) {
  return TextLimits::AcceptableText(text, 1, TextLimits::kLongestChatLine);
}
// One text for every way AcceptableChatLine can fail. It reaches the log alone: a sender whose
// line is dropped gets no answer.
constexpr const char* kChatLineRefused =
    "no text, a text over 200 characters, a control character or text that is not UTF-8";

// Gives none for an absent member, a text, a fraction such as 5.0 and a number beyond 32 bits such
// as 3000000000, so that callers can tell "not given" from zero. The frame need not be a
// dictionary: nlohmann's find answers end() for other kinds of value.
std::optional<int> IntMember(const Json& frame, std::string_view key) {
  const auto it = frame.find(key);
  if (it == frame.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// An absent entry, one of another type and an empty text all come back as the empty text, so
// callers treat "" as not given.
std::string TextMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return "";
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// The first dictionary of a frame's data (a list holding one dictionary, or the dictionary).
Json FirstDictionary(const Json& data) {
  if (data.is_object()) return data;
  if (data.is_array() && !data.empty() && data.front().is_object()) return data.front();
  // An empty dictionary instead of null lets the handlers look up entries without first asking
  // whether the client sent data.
  return Json::object();
}

}  // namespace

// Null data leaves the data entry out altogether. An answer carries the packet id of its request;
// chat, challenge and announcement frames that the hub pushes by itself pass 0. The false in the
// result marks the frame as text, against true for the encoded records further down.
OutgoingFrame SocketHub::TextFrame(int action, int packetId, Json data) {
  Json frame;
  frame[std::string(t::kFrameAction)] = action;
  if (!data.is_null()) frame[std::string(t::kFrameData)] = std::move(data);
  frame[std::string(t::kFramePacketId)] = packetId;
  return {frame.dump(), false};
}

// Two actions travel in one reply: the outer one says that this is an RPC answer, the inner one,
// inside the data list, names what is being answered. Error code 0 means success, and an empty
// message leaves the message entry out.
OutgoingFrame SocketHub::RpcReply(int packetId, const std::string& userId, int action, int errorCode,
                                  const std::string& message, Json data, Json extraDetails) {
  Json details;
  details[std::string(t::kFrameErrorCode)] = errorCode;
  if (!message.empty()) details[std::string(t::kFrameErrorMessage)] = message;
  details[std::string(t::kFrameAction)] = action;
  details[std::string(t::kFrameData)] = std::move(data);
  // The extra details are copied last, so one with the name of an entry set above replaces it.
  // AnswerChallenge passes the id of the race waiting for its claim this way.
  for (auto& item : extraDetails.items()) details[item.key()] = item.value();
  Json frame;
  frame[std::string(t::kFrameAction)] = a::kRpcReply;
  frame[std::string(t::kFramePacketId)] = packetId;
  frame[std::string(t::kFrameUserId)] = userId;
  frame[std::string(t::kFrameData)] = Json::array({details});
  return {frame.dump(), false};
}

// The peer is keyed by the connection's address and refers to it weakly, so the hub does not keep
// a closed connection alive; whoever wants to send must lock the pointer first. A new connection
// at an address used before replaces the old entry whole.
void SocketHub::Opened(const std::shared_ptr<SocketConnection>& connection) {
  std::lock_guard lock(mutex_);
  Peer peer;
  peer.connection = connection;
  peers_[connection.get()] = std::move(peer);
}

// What the others have to be told is copied out under the lock, the entry is erased, and the
// sending happens afterwards, since SendRoomLeft and RelayPresence take mutex_ themselves. A
// connection that never logged in leaves without notice.
void SocketHub::Closed(const SocketConnection* connection) {
  std::string userId;
  std::string room;
  {
    std::lock_guard lock(mutex_);
    const auto it = peers_.find(connection);
    if (it == peers_.end()) return;
    const bool authenticated = it->second.authenticated;
    const bool wasOnline = authenticated && connection->socket == "main";
    if (authenticated && connection->socket == t::paths::kRaceSocket) room = it->second.room;
    userId = connection->userId;
    // The erase has to come before SendRoomLeft, which keeps quiet while the player still has a
    // connection in the room. With this entry still in the map the closing connection could count
    // as such a one, and the room would not hear of the leave.
    peers_.erase(it);
    // While the server stops, all connections go down; telling each of the others would only be
    // noise.
    if (core_.stopping) return;
    if (!wasOnline && room.empty()) return;
  }
  if (!room.empty()) {
    SendRoomLeft(room, userId);
    return;
  }
  // Reached by a logged-in main connection alone. Presence 0 is also what WithPresence lists for a
  // user without a main connection.
  RelayPresence(userId, 0);
}

// False asks the caller to close the connection, true keeps it open even when the frame was
// refused or ignored. An exception from a handler, for example a JSON type error, is logged and
// ends as false, so a bad frame costs its sender the connection and does not reach the server's
// loop.
bool SocketHub::Received(const std::shared_ptr<SocketConnection>& connection, const std::string& bytes,
                         bool binary) {
  try {
    return binary ? ReceivedBinary(connection, bytes) : ReceivedText(connection, bytes);
  } catch (const std::exception& ex) {
    core_.Log("socket " + connection->socket + " of " + connection->userId + ": " + ex.what());
    return false;
  }
}

// Answers the reason for a refusal, or none when the log-in stands. The cheap checks on the
// message come first, then the stored player. The token is computed anew from the stored session
// key and the time stamp the client sent, so it matches only if the client knew the same key, user
// and salt.
std::optional<std::string> SocketHub::CheckLogin(const SocketConnection& connection, const Json& login,
                                                 const std::string& frameSessionKey) {
  const std::string userId = TextMember(login, t::kUserId);
  const std::string token = TextMember(login, t::kLoginToken);
  const std::string timeStamp = TextMember(login, t::kTimeStamp);
  if (userId.empty() || token.empty() || timeStamp.empty()) return "log-in without user, token or time stamp";
  // A race connection may be routed to a room's server through another user's id (the log-in's
  // load-balancer id); the token still proves the player.
  const bool routed = connection.socket == t::paths::kRaceSocket &&
                      TextMember(login, t::race::kLoadBalancerUserId) == connection.userId;
  if (userId != connection.userId && !routed) return "log-in for another user than the connection's";
  std::optional<PlayerRow> player;
  {
    // The row is copied out so that the hashing and comparing below do not hold up other users of
    // the state.
    std::lock_guard lock(core_.stateMutex);
    player = core_.state.Player(userId);
  }
  // A player without a session key must be turned away here: SameText finds two empty texts equal,
  // so a frame without a key would pass the next test.
  if (!player || player->sessionKey.empty()) return "unknown user";
  if (!SameText(frameSessionKey, player->sessionKey)) return "stale session key";
  if (!SameText(token, core_.signer->LoginToken(timeStamp, userId, player->sessionKey))) return "bad token";
  return std::nullopt;
}

// The frame is recorded first, whatever is wrong with it, then checked for form, then answered.
// Pings and log-ins are handled before the test for a log-in; everything after that test needs an
// authenticated peer. Actions in the switch are open to any socket unless a case asks for the main
// one, and the race actions follow behind it.
bool SocketHub::ReceivedText(const std::shared_ptr<SocketConnection>& connection, const std::string& text) {
  const Json frame = ParseBounded(text);
  const auto action = frame.is_object() ? IntMember(frame, t::kFrameAction) : std::nullopt;
  const auto packetId = frame.is_object() ? IntMember(frame, t::kFramePacketId) : std::nullopt;
  RecordedFrame record;
  record.socket = connection->socket;
  record.userId = connection->userId;
  record.time = std::chrono::system_clock::now();
  if (frame.is_object()) {
    for (const auto& item : frame.items()) record.keys.push_back(item.key());
    if (frame.contains(t::kFrameData)) record.data = frame[std::string(t::kFrameData)];
  }
  // In the record, -1 stands for a frame without an integer action and 0 for one without a packet
  // id, so that malformed frames can be found there too.
  record.action = action.value_or(-1);
  record.packetId = packetId.value_or(0);
  core_.Record(record);
  // A set-up fault: when the configured action arrives, the connection is closed with the request
  // unanswered but already recorded. 0 switches the fault off, and a frame without an action never
  // equals it.
  if (const int closeOn = core_.Faults().closeSocketOnRpcAction; closeOn != 0 && action == closeOn) {
    core_.Log("fault: socket " + connection->socket + " of " + connection->userId +
              " closed during RPC action " + std::to_string(closeOn));
    return false;
  }
  // Without a packet id no answer could be matched to the request, so such a frame ends the
  // connection instead of being ignored.
  if (!action || !packetId) {
    core_.Log("socket " + connection->socket + " of " + connection->userId +
              ": a text frame without an integer action and packet id; closing");
    return false;
  }
  // The data as sent is kept beside its first dictionary: a ping is echoed with the former, the
  // handlers read the latter.
  const Json data = frame.contains(t::kFrameData) ? frame[std::string(t::kFrameData)] : Json();
  const Json values = FirstDictionary(data);
  const std::string sessionKey = TextMember(frame, t::kFrameSessionKey);

  // Answered before the log-in test, so a connection can be kept alive while its log-in is still
  // to come.
  if (*action == a::kPing) {
    connection->Send(TextFrame(a::kPing, *packetId, data));
    return true;
  }
  if (*action == a::kUserLogin || *action == a::kLoginToRaceSocket) {
    const bool race = *action == a::kLoginToRaceSocket;
    const int replyAction = race ? a::kRaceSocketLoggedIn : a::kUserLogin;
    const auto refusal = CheckLogin(*connection, values, sessionKey);
    std::optional<ScriptedReply> script;
    // The script is asked for only by a race log-in that passed its check, so a refused log-in
    // does not take up a scripted answer meant for a later one.
    if (!refusal && race) {
      script = core_.TakeScript(std::string(t::race::kLoginScript));
      // The client gets no answer, yet the connection stays open and is not marked as logged in,
      // so the client meets its own time-out.
      if (script && script->hangUp) {
        core_.Log("race log-in of " + connection->userId + " held back (scripted)");
        return true;
      }
      // Like a real refusal this leaves the peer's mark untouched, but the authentication-failed
      // frame that follows a real one is not sent.
      if (script && script->errorCode) {
        connection->Send(RpcReply(*packetId, connection->userId, replyAction, script->errorCode,
                                  "scripted refusal", Json::object()));
        return true;
      }
    }
    {
      std::lock_guard lock(mutex_);
      // The mark follows the latest log-in: a second log-in that fails takes away what an earlier
      // one on the same connection gave.
      peers_[connection.get()].authenticated = !refusal;
      if (!refusal && race) {
        peers_[connection.get()].presence = 3;
        // A routed log-in comes over a connection opened under another user's id. From here on the
        // connection carries the player's own id, by which relays find it. The change is made
        // under mutex_ because the loops over the peers read the id under that lock.
        connection->userId = TextMember(values, t::kUserId);
      }
    }
    // The client gets two frames, the RPC error with the reason and then the authentication-failed
    // notice. The connection stays open, so it may try again.
    if (refusal) {
      core_.Log("socket log-in of " + connection->userId + " refused: " + *refusal);
      connection->Send(RpcReply(*packetId, connection->userId, replyAction, texts::errors::kBadToken,
                                *refusal, Json::object()));
      connection->Send(TextFrame(a::kAuthenticationFailed, *packetId, Json::array({Json::object()})));
      return true;
    }
    // The race log-in seats the player only now, after the peer was marked: UsersIn lists
    // authenticated peers, and the newcomer has to appear in the list of its own reply.
    Json reply = race ? JoinRaceRoom(*connection, values)
                      : Json{{std::string(t::kUserId), connection->userId}};
    // A JSON merge patch: an entry given as null is taken out of the reply, others are set. It
    // changes what the client reads, not the seat that JoinRaceRoom has given.
    if (script && script->payloadPatch) reply.merge_patch(*script->payloadPatch);
    connection->Send(RpcReply(*packetId, connection->userId, replyAction, 0, "", reply));
    if (!race) {
      // The main log-in's answer: the server clock in whole seconds.
      connection->Send(TextFrame(a::kUserLogin, 0,
                                 Json::array({Json{{std::string(t::kUserId), connection->userId},
                                                   {std::string(t::kTimeStamp),
                                                    core_.NowSeconds()}}})));
    }
    return true;
  }
  // The mark is read under mutex_, as another thread may be changing the peers. A frame sent too
  // early is dropped with a log line, and the connection stays open so that the log-in can still
  // follow.
  bool authenticated = false;
  {
    std::lock_guard lock(mutex_);
    authenticated = peers_[connection.get()].authenticated;
  }
  if (!authenticated) {
    core_.Log("socket " + connection->socket + " of " + connection->userId + ": action " +
              std::to_string(*action) + " before log-in ignored");
    return true;
  }
  switch (*action) {
    case a::kJoinTeamChatRoom: {
      std::string team;
      {
        // The team comes from the stored player, not from the message. A player without one is
        // answered with a null team id and "joined" false.
        std::lock_guard lock(core_.stateMutex);
        const auto player = core_.state.Player(connection->userId);
        team = player ? player->teamId : "";
      }
      connection->Send(TextFrame(a::kJoinTeamChatRoom, *packetId,
                                 Json::array({Json{{std::string(t::kTeamId), team.empty() ? Json() : Json(team)},
                                                   {"joined", !team.empty()}}})));
      return true;
    }
    case a::kGetFriendList: {
      const auto ids = values.find(t::kFriendIds);
      if (ids != values.end() && ids->is_array()) {
        // The ids the client sends are added to the stored friends and none is taken away, so the
        // answer can list more friends than the request named. The player's own id, empty texts,
        // texts over 64 bytes and values that are no text are passed over.
        std::lock_guard lock(core_.stateMutex);
        for (const Json& id : *ids) {
          if (id.is_string() && !id.get<std::string>().empty() && id.get<std::string>() != connection->userId &&
              id.get<std::string>().size() <= 64) {
            core_.state.AddFriend(connection->userId, id.get<std::string>());
          }
        }
      }
      // FriendList locks the state's mutex itself, which is a plain std::mutex, so the block above
      // has to have released it first.
      connection->Send(TextFrame(a::kGetFriendList, *packetId,
                                 Json::array({Json{{std::string(t::kFriendList), FriendList(connection->userId)}}})));
      return true;
    }
    case a::kGetFriendChatRoom: {
      // The friend is named under the target-user key. A request without a usable id gets no
      // answer at all, unlike one for somebody who is no friend, which FriendRoomStatus answers
      // with an empty room.
      const std::string friendId = TextMember(values, t::race::kTargetUser);
      if (friendId.empty() || friendId.size() > 64) {
        core_.Log("friend room request of " + connection->userId + " without a friend ignored");
        return true;
      }
      connection->Send(TextFrame(a::kFriendChatRoomStatus, *packetId,
                                 Json::array({FriendRoomStatus(connection->userId, friendId)})));
      return true;
    }
    case a::kTeammateList: {
      std::vector<std::string> members;
      {
        std::lock_guard lock(core_.stateMutex);
        const auto player = core_.state.Player(connection->userId);
        if (player && !player->teamId.empty()) members = core_.state.TeamMembers(player->teamId);
      }
      // The team's list includes the asker, who is left out of the answer. A player without a team
      // gets an empty list.
      std::erase(members, connection->userId);
      connection->Send(TextFrame(a::kTeamPresenceListReply, *packetId, WithPresence(members)));
      return true;
    }
    case a::kBoostToggleOn:
    case a::kBoostToggleOff: {
      // The switch is stored as the player sets it (the log-in reports it on only with boosts
      // left); a test may script a refusal.
      const bool on = *action == a::kBoostToggleOn;
      if (const auto script = core_.TakeScript(std::string(t::kBoostToggleScript)); script && script->errorCode) {
        connection->Send(RpcReply(*packetId, connection->userId, a::kGenericRpcReply, script->errorCode,
                                  "scripted refusal", Json::array()));
        return true;
      }
      int64_t sequence = 0;
      {
        // The whole row is read, changed in one field and written back under one lock, so its
        // other fields keep their values and no other change slips in between. The sync sequence
        // for the reply is drawn in the same step.
        std::lock_guard lock(core_.stateMutex);
        BoostStateRow row = core_.state.BoostState(connection->userId);
        row.toggleOn = on;
        core_.state.SetBoostState(connection->userId, row);
        sequence = core_.state.NextSyncSequence(connection->userId);
      }
      connection->Send(RpcReply(*packetId, connection->userId, a::kGenericRpcReply, 0, "",
                                Json::array({Json{{std::string(t::kFrameSyncSequence), sequence}}})));
      return true;
    }
    case a::kChatMessage:
    case a::kTeamChatMessage:
      // Chat is taken on the main socket. On another one the case breaks out of the switch, none
      // of the race actions below matches, and the closing log line is all that happens; team
      // messages and team changes below do the same.
      if (connection->socket == "main") {
        RelayChat(*connection, *action, values);
        return true;
      }
      break;
    case a::kTeamMessage:
      if (connection->socket == "main") {
        RelayTeamMessage(*connection, values);
        return true;
      }
      break;
    case a::kJoinTeam:
    case a::kTeamMemberLeft:
    case a::kTeamInvitationDeclined:
    case a::kTeamInvitationAccepted:
    case a::kTeamApplicationDenied:
    case a::kTeamApplicationAccepted:
    case a::kTeamMemberKicked:
    case a::kTeamMemberDemoted:
    case a::kTeamMemberPromoted:
    case a::kJoinTeamRequestSent:
    case a::kTeamRecruitRequestSent:
      if (connection->socket == "main") {
        // The eleven actions above share one handler, which tells them apart itself. One of them,
        // the plain join, is its last branch, so an action added to this list without a branch
        // there would be handled as a join.
        ApplyTeamChange(connection, *action, *packetId, values);
        return true;
      }
      break;
    default:
      break;
  }
  if (connection->socket == "race") {
    if (*action == a::kRaceData) {
      RelayRaceDataText(connection, *packetId, values);
      return true;
    }
    if (*action == a::kRaceChallenge) {
      AnswerChallenge(connection, frame, *packetId, values);
      return true;
    }
    if (*action == a::kLeaveChatRoom) {
      LeaveRaceRoom(connection, *packetId, values);
      return true;
    }
    if (*action == a::kRaceChatRoomMessage) {
      RelayRoomChat(*connection, values);
      return true;
    }
    if (*action == a::kChatroomInfo) {
      // The users of the connection's room, as a log-in to it lists them; none out of a room.
      Json users = Json::array();
      {
        // The room is read and its users are listed under one lock, which UsersIn requires of its
        // caller, so nobody can move between the two steps.
        std::lock_guard lock(mutex_);
        const std::string room = peers_[connection.get()].room;
        if (!room.empty()) users = UsersIn(room);
      }
      connection->Send(TextFrame(a::kChatroomInfoResponse, *packetId,
                                 Json::array({Json{{std::string(t::race::kUsers), users}}})));
      return true;
    }
    // A range test: it holds because the race-completed actions are numbered without a gap from
    // the won one to the one lost after a time-out. Each of them is a racer's report, and the
    // action itself is stored with it.
    if (*action >= a::kRaceCompletedWon && *action <= a::kRaceCompletedLostAfterTimeOut) {
      RecordCompletedRace(*connection, *action, values);
      return true;
    }
  }
  // Reached by actions no handler took. They are not an error: the frame was recorded at the top
  // and the connection goes on.
  core_.Log("socket " + connection->socket + ": action " + std::to_string(*action) + " recorded, not answered");
  return true;
}

// A binary frame is a record within a record: the header gives action, room, target and sender,
// and its data holds the encoded message. The header is decoded here for every frame, the inner
// record only where its content matters. As with text, the frame is recorded before anything is
// refused.
bool SocketHub::ReceivedBinary(const std::shared_ptr<SocketConnection>& connection, const std::string& bytes) {
  SocketMessages::SocketMessageHeader header;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto status = records::ReadRecord(std::span<const std::uint8_t>(data, bytes.size()), header);
  RecordedFrame record;
  record.socket = connection->socket;
  record.userId = connection->userId;
  record.binary = true;
  record.time = std::chrono::system_clock::now();
  // An undecodable header is recorded as action -1, the same mark a text frame without an action
  // gets.
  record.action = status ? header.get_a() : -1;
  record.packetId = status ? header.get_id() : 0;
  if (status && header.get_a() == a::kUserStatusUpdate && header.get_data()) {
    // A presence report is recorded with its user and value ({"u", "s"}).
    SocketMessages::SocketMessageUserStatusUpdate update;
    const auto& payload = *header.get_data();
    if (records::ReadRecord(std::span<const std::uint8_t>(payload.data(), payload.size()), update)) {
      record.data = Json{{"u", update.get_u()}, {"s", static_cast<int>(update.get_s())}};
    }
  }
  core_.Record(record);
  // A broken header closes the connection, since nothing in the frame can be relied on. A broken
  // presence record inside a good header is only ignored further down.
  if (!status) {
    core_.Log("socket " + connection->socket + " of " + connection->userId +
              ": a binary frame that does not decode (" + status.message() + "); closing");
    return false;
  }
  bool authenticated = false;
  {
    std::lock_guard lock(mutex_);
    authenticated = peers_[connection.get()].authenticated;
  }
  if (!authenticated) {
    core_.Log("socket " + connection->socket + ": binary action " + std::to_string(header.get_a()) +
              " before log-in ignored");
    return true;
  }
  if (header.get_a() == a::kRaceData && connection->socket == "race") {
    RelayRaceDataBinary(connection, header);
    return true;
  }
  if (header.get_a() == a::kUserStatusUpdate && header.get_data()) {
    SocketMessages::SocketMessageUserStatusUpdate update;
    const auto& payload = *header.get_data();
    if (!records::ReadRecord(std::span<const std::uint8_t>(payload.data(), payload.size()), update)) {
      core_.Log("socket presence of " + connection->userId + " does not decode; ignored");
      return true;
    }
    // The record names a user of its own, and a client may report for itself alone; otherwise one
    // player could change how another appears to friends and room.
    if (update.get_u() != connection->userId) {
      core_.Log("socket presence for another user than the connection's ignored");
      return true;
    }
    std::string room;
    {
      // The presence is kept in two places: in the peer, for the friend lists, and in its room
      // entry, so that a player who joins later finds the current value in the users list. The
      // room is copied out because the sending below must not happen under this lock.
      std::lock_guard lock(mutex_);
      Peer& peer = peers_[connection.get()];
      peer.presence = static_cast<int>(update.get_s());
      if (connection->socket == t::paths::kRaceSocket && !peer.room.empty()) {
        room = peer.room;
        peer.roomEntry[SSUser::kPresenceKey] = peer.presence;
      }
    }
    // A main connection's presence goes to the player's friends, a race connection's to the others
    // in its room; the two do not mix.
    if (connection->socket == "main") RelayPresence(connection->userId, static_cast<int>(update.get_s()));
    if (!room.empty()) {
      const OutgoingFrame frame = PresenceFrame(connection->userId, static_cast<int>(update.get_s()));
      for (const auto& other : RoomConnections(room, connection->userId)) other->Send(frame);
    }
    // The scripted opponent enters with the others as just arrived; it reports itself free to a
    // player once that player reports itself free in the room, as a client arrived with it would
    // (its delayed presence comes due on the same clock as the player's).
    if (connection->socket == "race" && update.get_s() == SocketMessages::SSUserPresence::Online) {
      if (const auto scripted = ScriptedIn(RoomOf(connection.get()))) {
        SendRoomPresenceTo(connection->userId, *scripted, 1);
      }
    }
  }
  return true;
}

// Gives the empty text for an unknown connection as well as for one in no room. It locks mutex_,
// which must therefore not be held by the caller.
std::string SocketHub::RoomOf(const SocketConnection* connection) {
  std::lock_guard lock(mutex_);
  const auto it = peers_.find(connection);
  return it == peers_.end() ? std::string() : it->second.room;
}

// Works in two steps with a lock each: first whether the asker may know, from the stored friends
// and teams, then where the friend is, from the open connections. A stranger's request and a
// friend who is in no room get the same answer, an empty room and type 0, so the reply does not
// give away which it was.
Json SocketHub::FriendRoomStatus(const std::string& askerId, const std::string& friendId) {
  bool befriended = false;
  {
    std::lock_guard lock(core_.stateMutex);
    const auto friends = core_.state.Friends(askerId);
    befriended = std::find(friends.begin(), friends.end(), friendId) != friends.end();
    // A teammate's room is open to the team as a friend's is to the friend.
    const auto asker = core_.state.Player(askerId);
    const auto other = core_.state.Player(friendId);
    if (asker && other && !asker->teamId.empty() && asker->teamId == other->teamId) befriended = true;
  }
  std::string room;
  int type = 0;
  if (befriended) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      // Only a logged-in race connection that is seated and still alive counts; the first one
      // found decides when there are several.
      if (!peer.authenticated || key->socket != t::paths::kRaceSocket || key->userId != friendId ||
          peer.room.empty() || peer.connection.expired()) {
        continue;
      }
      room = peer.room;
      if (const auto it = rooms_.find(room); it != rooms_.end()) type = it->second.type;
      break;
    }
  }
  // The friend's id is also given as the load-balancer id. CheckLogin accepts a race log-in whose
  // connection was opened under that id, with the asker's own id and token inside.
  return Json{{std::string(t::kUserId), friendId},
              {VCSocketKeys::LoadBalancerUserID, friendId},
              {VCSocketKeys::RoomID, room},
              {VCSocketHandlerKeys::ReconnectAddress, ""},
              {VCSocketHandlerKeys::DelayOrRoomType, type}};
}

// A user can have more than one connection to a room, for instance while reconnecting, so the
// answer is a list and each receives the frame. The shared pointers keep the connections alive
// after the lock is released, which lets callers send without it.
std::vector<std::shared_ptr<SocketConnection>> SocketHub::RaceConnections(const std::string& userId,
                                                                          const std::string& room) {
  std::vector<std::shared_ptr<SocketConnection>> out;
  std::lock_guard lock(mutex_);
  for (const auto& [key, peer] : peers_) {
    if (!peer.authenticated || key->socket != "race" || key->userId != userId || peer.room != room) continue;
    if (auto c = peer.connection.lock()) out.push_back(std::move(c));
  }
  return out;
}

// The text form: the payload goes to its target with the user id entry set to the sender's
// logged-in id, whatever the sender wrote there.
void SocketHub::RelayRaceDataText(const std::shared_ptr<SocketConnection>& connection, int packetId,
                                  Json values) {
  const std::string target = TextMember(values, t::race::kTargetUser);
  // The sender's seat decides the room, not the message, so race data cannot reach a player who
  // sits in another room.
  const std::string room = RoomOf(connection.get());
  values[std::string(t::kUserId)] = connection->userId;
  if (!target.empty()) {
    const OutgoingFrame frame = TextFrame(a::kRaceData, packetId, Json::array({values}));
    for (const auto& peer : RaceConnections(target, room)) peer->Send(frame);
  }
  // The ping is looked at after the relay, so a target who reads it gets it before any staged
  // message it sets off.
  const auto data = values.find(t::race::kRaceData);
  if (data != values.end() && data->is_object()) {
    const auto type = IntMember(*data, t::race::kMessageType);
    if (type && *type == t::race::kStagingPing) StagingPinged(connection);
  }
}

// The binary form: a fresh header (no session key passes on) with the sender's logged-in id in u.
void SocketHub::RelayRaceDataBinary(const std::shared_ptr<SocketConnection>& connection,
                                    const SocketMessages::SocketMessageHeader& received) {
  const std::string room = RoomOf(connection.get());
  const std::string target = received.get_tid();
  if (target.empty()) {
    core_.Log("race data of " + connection->userId + " without a target ignored");
    return;
  }
  // ScriptedIn may answer none, which never equals the target, as an empty target has returned
  // above. Race data of other kinds sent to the scripted opponent ends here, as there is nobody to
  // pass it to.
  if (ScriptedIn(room) == target) {
    // The scripted opponent has no connection: its answer to a staging ping is the double's.
    SocketMessages::SocketMessageRaceData message;
    const auto& payload = received.get_data();
    if (payload && records::ReadRecord(std::span<const std::uint8_t>(payload->data(), payload->size()), message) &&
        message.get_messageType() == SocketMessages::RaceMessageType::StagingPing) {
      StagingPinged(connection);
    }
    return;
  }
  // A recorded opponent has no connection either. Its recording needs the decoded message to know
  // what to play next, so data that does not decode is dropped here, while between two players it
  // would be passed on unread.
  if (const auto recorded = RecordedOpponentIn(room, target)) {
    SocketMessages::SocketMessageRaceData message;
    const auto& payload = received.get_data();
    if (!payload || !records::ReadRecord(std::span<const std::uint8_t>(payload->data(), payload->size()),
                                         message)) {
      core_.Log("race data of " + connection->userId + " for a recorded opponent does not decode; ignored");
      return;
    }
    PlayRecordedOpponent(*recorded, connection, message, received.get_h());
    return;
  }
  // The forwarded fields are set one by one, so anything else the sender put into its header stays
  // behind. The h entry and the data pass unchanged: the hub does not decode what one player sends
  // another.
  SocketMessages::SocketMessageHeader header;
  header.set_a(a::kRaceData);
  header.set_tid(target);
  header.set_rid(room);
  header.set_u(connection->userId);
  header.set_h(received.get_h());
  if (received.get_data()) header.set_data(*received.get_data());
  std::string bytes;
  records::WriteRecord(header, bytes);
  for (const auto& peer : RaceConnections(target, room)) peer->Send({bytes, true});
}

namespace {

// The staged message (race data of type 0) from one racer to another in a room.
OutgoingFrame StagedFrame(const std::string& from, const std::string& to, const std::string& room) {
  // The message is encoded by itself first and then put into the header as bytes, the same nesting
  // that ReceivedBinary takes apart. The sender goes into u and the receiver into tid.
  SocketMessages::SocketMessageRaceData message;
  message.set_messageType(SocketMessages::RaceMessageType::Staged);
  std::string payload;
  records::WriteRecord(message, payload);
  SocketMessages::SocketMessageHeader header;
  header.set_a(a::kRaceData);
  header.set_tid(to);
  header.set_rid(room);
  header.set_u(from);
  header.set_data(records::Bytes(payload.begin(), payload.end()));
  std::string bytes;
  records::WriteRecord(header, bytes);
  return OutgoingFrame{bytes, true};
}

}  // namespace

// Once two racers of one room have pinged, each gets the staged message from the other.
void SocketHub::StagingPinged(const std::shared_ptr<SocketConnection>& connection) {
  // Three kinds of opponent are tried in turn: the scripted one, if the ledger has a challenge
  // between the two in play, then a recorded one, then another player who has pinged. A scripted
  // opponent without such a challenge does not answer, and the search goes on.
  if (const auto scripted = ScriptedIn(RoomOf(connection.get()));
      scripted && ledger_.InPlayBetween(*scripted, connection->userId)) {
    // The scripted opponent is staged as soon as the player is.
    connection->Send(StagedFrame(*scripted, connection->userId, RoomOf(connection.get())));
    core_.Log("race room: " + connection->userId + " staged against the scripted opponent");
    return;
  }
  if (const auto recorded = RecordedOpponentIn(RoomOf(connection.get()))) {
    // A recorded opponent has pinged already: the client is staged at once, and the recording
    // goes on with what it sent after its own ping.
    SocketMessages::SocketMessageRaceData staged;
    staged.set_messageType(SocketMessages::RaceMessageType::Staged);
    connection->Send(recorded->Frame(connection->userId, {staged, ""}));
    // This method is told who pinged, not with what message, so a ping is made up to move the
    // recording forward. The staged frame has gone out before it, which fixes the order in which
    // the client sees the two.
    SocketMessages::SocketMessageRaceData ping;
    ping.set_messageType(SocketMessages::RaceMessageType::StagingPing);
    PlayRecordedOpponent(*recorded, connection, ping);
    return;
  }
  std::shared_ptr<SocketConnection> other;
  {
    std::lock_guard lock(mutex_);
    // The first racer's ping finds nobody and sets its own flag. The second racer's ping finds
    // that flag, clears it and leaves its own down, so both are staged once. With both flags down
    // again, the next race in the room needs two new pings.
    auto& self = peers_[connection.get()];
    for (auto& [key, peer] : peers_) {
      if (key == connection.get() || !peer.authenticated || key->socket != "race") continue;
      // The other must have pinged, sit in the same room and be a different user: a second
      // connection of the same player does not count as an opponent.
      if (!peer.stagingPinged || peer.room != self.room || key->userId == connection->userId) continue;
      if (auto c = peer.connection.lock()) {
        other = std::move(c);
        peer.stagingPinged = false;
        break;
      }
    }
    self.stagingPinged = !other;
  }
  if (!other) return;
  const std::string room = RoomOf(connection.get());
  // Each frame names the other racer as its sender, as if the two clients had written to each
  // other.
  connection->Send(StagedFrame(other->userId, connection->userId, room));
  other->Send(StagedFrame(connection->userId, other->userId, room));
  core_.Log("race room " + room + ": " + connection->userId + " and " + other->userId + " staged");
}

// Challenge messages. RPCs are answered with the player's next sync sequence; a challenge while
// the player has a race waiting for its claim is refused with that race's id. The challenge role:
// a challenge opens a ledger entry whose race id goes back in the reply and, as code 12, to both
// racers; accepts, bets and calls of a challenge it opened are checked against the ledger and the
// payer's balance (a refusal is an RPC error), booked and charged (those of a challenge it does
// not know are only answered); codes 0-2 and 4-7 are relayed to the target in
// the room with the ledger's race id and stakes; a back-out settles the race for the other racer.
void SocketHub::AnswerChallenge(const std::shared_ptr<SocketConnection>& connection, const Json& frame,
                                int packetId, const Json& values) {
  // The rpc entry counts when it is true or a non-zero integer. A message without it is handled
  // the same way but gets neither an answer nor an error; a refusal is then seen in the log alone.
  const auto rpc = frame.find(t::kFrameRpc);
  const bool isRpc = rpc != frame.end() && ((rpc->is_boolean() && rpc->get<bool>()) ||
                                             (rpc->is_number_integer() && rpc->get<int64_t>() != 0));
  const auto code = IntMember(values, t::race::kMessageCode);
  const std::string room = TextMember(values, t::kRoomId);
  if (room.empty() || !code) {
    if (isRpc) {
      connection->Send(RpcReply(packetId, connection->userId, a::kGenericRpcReply,
                                texts::errors::kMissingValue,
                                "challenge without a room or a message code", Json::array()));
    }
    return;
  }
  // Logs and, for an RPC, answers; it does not end the method, so each use is followed by a
  // return. The extra entries land beside the error code in the reply's details.
  const auto refuse = [&](int errorCode, const std::string& text, Json extra = Json::object()) {
    core_.Log("challenge of " + connection->userId + " refused: " + text);
    if (isRpc) {
      connection->Send(RpcReply(packetId, connection->userId, a::kGenericRpcReply, errorCode, text,
                                Json::array(), std::move(extra)));
    }
  };
  if (isRpc) {
    if (const auto script = core_.TakeScript(std::string(t::race::kChallengeScript));
        script && script->errorCode) {
      Json extra = Json::object();
      // The script's payload takes the place in which a real refusal carries its details, such as
      // the id of the waiting race.
      if (script->payload) extra[std::string(t::race::kErrorDetails)] = *script->payload;
      refuse(script->errorCode, "scripted refusal", std::move(extra));
      return;
    }
  }
  // A copy of the race as the client describes it. The ledger's id and amounts are written over it
  // below, and the result is what the other racer receives; other entries pass as sent.
  Json record = values.contains(t::kRace) && values[std::string(t::kRace)].is_object()
                    ? values[std::string(t::kRace)]
                    : Json::object();
  const std::string clientRaceId = TextMember(record, SSRace::kClientRaceIDKey);
  const std::string target = TextMember(values, t::race::kTargetUser);
  std::optional<std::string> pending;
  int64_t sequence = 0;
  int64_t balance = 0;
  {
    // The waiting race matters to a new challenge only: bets, calls and back-outs of a running one
    // go through. The balance read here is what the ledger checks a stake against.
    std::lock_guard lock(core_.stateMutex);
    if (*code == t::race::kChallengeCode) pending = core_.state.PendingRace(connection->userId);
    if (const auto player = core_.state.Player(connection->userId)) balance = player->coins;
  }
  // Refused before the ledger is touched, so no entry is opened for a challenge that does not take
  // place.
  if (pending) {
    refuse(t::race::kPendingRaceError, "a race waits for its claim",
           Json{{std::string(t::race::kErrorDetails), Json{{std::string(t::kRaceId), *pending}}}});
    return;
  }
  Json reply = Json::object();
  if (*code == t::race::kChallengeCode && !clientRaceId.empty()) {
    // The ledger is keyed by the client's own race id, and Open gives the id the server knows the
    // race by. It goes into the record for the other racer and into the reply for this one.
    const std::string raceId = ledger_.Open(clientRaceId, room, connection->userId, target);
    record[SSRace::kRaceIDKey] = raceId;
    reply[std::string(t::kRaceId)] = raceId;
  } else if ((*code == 1 || *code == 4 || *code == 5) && !clientRaceId.empty() &&
             ledger_.Find(clientRaceId)) {
    // Codes 1, 4 and 5 are the accept, the bet and the call. Check is asked before anything
    // changes: a refusal leaves ledger and balance as they were, while an accepted stake is first
    // charged and then booked with the amount the verdict named, so that pot and payment agree.
    const auto verdict = ledger_.Check(clientRaceId, connection->userId, *code, record, balance);
    if (verdict.refusal) {
      refuse(t::race::kStakeRefusedError, *verdict.refusal);
      return;
    }
    if (verdict.paid > 0) {
      std::lock_guard lock(core_.stateMutex);
      core_.state.Charge(connection->userId, -verdict.paid, 0);
    }
    ledger_.Apply(clientRaceId, *code, record, verdict.paid);
  }
  if (isRpc) {
    {
      // The sequence is drawn only once the challenge has passed every refusal above, so a refused
      // one does not move the player's sequence on.
      std::lock_guard lock(core_.stateMutex);
      sequence = core_.state.NextSyncSequence(connection->userId);
    }
    reply[std::string(t::kFrameSyncSequence)] = sequence;
    connection->Send(
        RpcReply(packetId, connection->userId, a::kGenericRpcReply, 0, "", Json::array({reply})));
  }
  // Looked up again after Apply, so the pot and the call sent on already include this stake. A
  // challenge the ledger does not know has been answered by now and goes no further.
  const auto entry = clientRaceId.empty() ? std::nullopt : ledger_.Find(clientRaceId);
  if (!entry) return;
  core_.Log("race " + entry->raceId + ": code " + std::to_string(*code) + " from " +
            connection->userId + ", pot " + std::to_string(entry->pot));
  record[SSRace::kRaceIDKey] = entry->raceId;
  // The client's own figures are replaced by the ledger's, so both racers read the same pot and
  // the same amount still to be called.
  if (*code == 1 || *code == 4 || *code == 5) {
    record[SSRace::kBettingPoolAmountKey] = entry->pot;
    record[SSRace::kCallAmountKey] = entry->call;
  }
  // The frame goes to the room the ledger holds for the race, whatever room this message named.
  const auto send = [&](const std::string& userId, int messageCode, const Json& race) {
    const Json message{{std::string(t::kRace), race}, {std::string(t::race::kMessageCode), messageCode}};
    for (const auto& peer : RaceConnections(userId, entry->room)) {
      peer->Send(TextFrame(a::kRaceChallenge, 0, Json::array({message})));
    }
  };
  const std::string other =
      connection->userId == entry->challengerId ? entry->challengedId : entry->challengerId;
  // A back-out is not relayed as it came: SettleBackOut writes the outcome and sends each racer
  // its own code.
  if (*code == 6) {
    SettleBackOut(*entry, connection->userId, record);
    return;
  }
  // Of the remaining codes 0 to 2, 4, 5 and 7 go to the other racer; any other is answered and
  // logged but not passed on.
  if (*code == 0 || *code == 1 || *code == 2 || (*code >= 4 && *code <= 7)) send(other, *code, record);
  // The call closes the betting, which is when the room hears that the race begins.
  if (*code == t::race::kCallCode) AnnounceRaceStart(*entry, connection->userId);
  if (*code == t::race::kChallengeCode) {
    send(connection->userId, t::race::kRaceIdAssigned, record);
    send(other, t::race::kRaceIdAssigned, record);
  }
  // A challenge, an accept or a bet to the scripted opponent waits for its answer; a time-out
  // after its silence ends the challenge.
  if ((*code == 0 || *code == 1 || *code == 4) && ScriptedIn(entry->room) == other) {
    AnswerAsScripted(clientRaceId, record);
  }
  // A time-out against the scripted opponent has no second client to end the challenge, so the
  // double settles it. The false says that the state's mutex is not held here.
  if (*code == 7 && ScriptedIn(entry->room) == other) SettleScriptedTimeOut(entry->raceId, false);
}

bool SocketHub::SettleScriptedTimeOut(const std::string& raceId, bool stateLocked) {
  const auto race = ledger_.FindByRaceId(raceId);
  if (!race || race->settled) return false;
  std::string self;
  {
    std::lock_guard lock(scriptedMutex_);
    if (!scripted_ || !scriptedSilent_.contains(race->clientRaceId)) return false;
    self = scripted_->userId;
  }
  if (race->challengerId != self && race->challengedId != self) return false;
  // The ledger's answer decides who pays: the caller for whom Settle succeeds goes on, another one
  // that comes at the same time stops here, so the pot goes out once.
  if (!ledger_.Settle(race->clientRaceId)) return false;
  const std::string player = race->challengerId == self ? race->challengedId : race->challengerId;
  // The record is built from the ledger alone, as no client reports this race. The open call is 0
  // because nothing more is owed once the race is over.
  const Json record{{SSRace::kRaceIDKey, race->raceId},
                    {SSRace::kClientRaceIDKey, race->clientRaceId},
                    {SSRace::kChallengeUserIDKey, race->challengerId},
                    {SSRace::kBeingChallengedUserIDKey, race->challengedId},
                    {SSRace::kBettingPoolAmountKey, race->pot},
                    {SSRace::kCallAmountKey, 0},
                    {SSRace::kPinkSlipCountKey, race->pinkSlips},
                    {SSRace::kRoomIDKey, race->room},
                    {SSRace::kWinnerKey, player},
                    {SSRace::kLoserKey, self}};
  {
    // std::mutex cannot be locked twice by one thread, so the lock is prepared without taking it
    // and taken only when the caller does not hold it.
    std::unique_lock<std::mutex> lock(core_.stateMutex, std::defer_lock);
    if (!stateLocked) lock.lock();
    if (race->pot > 0) core_.state.Charge(player, race->pot, 0);
    core_.state.StoreRace(race->raceId, race->challengerId, race->challengedId, record.dump(),
                          core_.Now());
  }
  core_.Log("race " + race->raceId + ": the scripted opponent timed out, " + player + " wins " +
            std::to_string(race->pot));
  return true;
}

// The steps still waiting are stopped first, without holding the lock they need to run. Then
// purse, step counter and noted silences start afresh, so nothing of an earlier opponent carries
// over. None removes the opponent.
void SocketHub::SetScriptedChallenger(std::optional<ScriptedChallenger> challenger) {
  scriptedTasks_.Stop();
  std::lock_guard lock(scriptedMutex_);
  scriptedCoins_ = challenger ? challenger->coins : 0;
  scriptedNext_ = 0;
  scriptedSilent_.clear();
  scripted_ = std::move(challenger);
}

// A scripted opponent without a room of its own is present in every room; with one, in that room
// alone. An empty room, meaning a player who sits nowhere, has none. It locks scriptedMutex_, so
// it must not be called with that lock held.
std::optional<std::string> SocketHub::ScriptedIn(const std::string& room) {
  std::lock_guard lock(scriptedMutex_);
  if (!scripted_ || room.empty() || (!scripted_->room.empty() && scripted_->room != room)) {
    return std::nullopt;
  }
  return scripted_->userId;
}

// Reads scripted_ without a lock or a test, as ScriptedRoomEntry does: the caller has to hold
// scriptedMutex_ and have made sure that an opponent is set.
Json SocketHub::ScriptedCar() const {
  Json car{{SSUserCar::kMessageVersionKey, SSConstants::CarRecordMessageVersion},
           {SSUserCar::kCarIDKey, scripted_->carId},
           {SSUserCar::kUserCarIDKey, kScriptedUserCarId},
           {SSUserCar::kImgVersionKey, 1},
           {SSUserCar::kSpeedRatingKey, 12.0}};
  // Its stock set-up, as a client showing the car needs it: wheel and diameter, tyre and colour.
  if (const CarEntry* entry = core_.catalogue.Car(scripted_->carId)) {
    car[SSUserCar::kWheelIDKey] = entry->wheelId;
    car[SSUserCar::kDiameterKey] = core_.catalogue.StockWheelDiameter(entry->wheelId, scripted_->carId);
    car[SSUserCar::kTireIDKey] = entry->tireId;
    car[SSUserCar::kBodyColorIDKey] = entry->defaultColorId;
  }
  return car;
}

// Shaped like the entry JoinRaceRoom makes for a player, with the same arrival presence 3, so a
// client lists the opponent like anybody else in the room.
Json SocketHub::ScriptedRoomEntry() const {
  return Json{{SSUser::kUserIDKey, scripted_->userId},
              {SSUser::kNickNameKey, scripted_->nickName},
              {SSUser::kImgVersionKey, 1},
              {SSUser::kStreetCredKey, 0},
              {SSUser::kSsUserCarKey, ScriptedCar()},
              {SSUser::kPresenceKey, 3}};
}

// Takes the next step of the script and plays it after its delay. The counter runs over the whole
// script, not per challenge: with the steps accept and call, the first challenge's accept uses up
// one, and whatever is answered next gets the call.
void SocketHub::AnswerAsScripted(const std::string& clientRaceId, Json record) {
  ScriptedChallengeStep step;
  {
    std::lock_guard lock(scriptedMutex_);
    if (!scripted_) return;
    if (scriptedNext_ >= scripted_->steps.size()) {
      // Silence is noted by race because SettleScriptedTimeOut pays out only where it finds this
      // mark. Running out of steps counts as silence, so the player's time-out can still end the
      // challenge.
      scriptedSilent_.insert(clientRaceId);
      core_.Log("the scripted opponent has no steps left: it stays silent");
      return;
    }
    // The counter moves on when the step is taken, not when it is played, so a step that is
    // refused later is not tried again.
    step = scripted_->steps[scriptedNext_++];
    if (step.action == ScriptedChallengeStep::Action::Silent) {
      scriptedSilent_.insert(clientRaceId);
      core_.Log("the scripted opponent stays silent");
      return;
    }
  }
  // The step, the id and the record are captured by value because this call has returned long
  // before the task runs.
  scriptedTasks_.Post(step.delay, [this, step, clientRaceId, record = std::move(record)]() mutable {
    PlayScriptedStep(step, clientRaceId, std::move(record));
  });
}

// The step as a client would send it: its stakes against the ledger's pot and call, checked
// against its purse and booked, then relayed to the player with the pot and the call the player
// now owes; a back-out is settled as a client's is.
void SocketHub::PlayScriptedStep(const ScriptedChallengeStep& step, const std::string& clientRaceId,
                                 Json record) {
  using Action = ScriptedChallengeStep::Action;
  // The challenge is looked up when the step is played: during the delay the player may have
  // backed out or the race may have been settled, and then the step is dropped.
  const auto entry = ledger_.Find(clientRaceId);
  std::string self, nickName;
  int64_t purse = 0;
  Json car;
  {
    // Everything needed of the opponent is copied in one go, so the rest works on one consistent
    // opponent and takes the other locks without holding this one.
    std::lock_guard lock(scriptedMutex_);
    if (!scripted_) return;
    self = scripted_->userId;
    nickName = scripted_->nickName;
    purse = scriptedCoins_;
    car = ScriptedCar();
  }
  if (!entry || entry->settled || (entry->challengerId != self && entry->challengedId != self)) {
    core_.Log("the scripted opponent's step finds no challenge in play");
    return;
  }
  const std::string player = entry->challengerId == self ? entry->challengedId : entry->challengerId;
  record[SSRace::kRaceIDKey] = entry->raceId;
  // Both racers by name, as the room lists them, so that a client that does not list the room
  // reads the sides too.
  const bool selfChallenges = entry->challengerId == self;
  // The player's id serves as the name until a room entry with a nickname is found.
  std::string playerName = player;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (key->userId == player && peer.roomEntry.is_object()) {
        const std::string name = TextMember(peer.roomEntry, SSUser::kNickNameKey);
        if (!name.empty()) playerName = name;
      }
    }
  }
  // The names go under the keys of the side each racer is on, which depends on who opened the
  // challenge.
  record[selfChallenges ? SSRace::kChallengeUserNickNameKey : SSRace::kBeingChallengedUserNickNameKey] =
      nickName;
  record[selfChallenges ? SSRace::kBeingChallengedUserNickNameKey : SSRace::kChallengeUserNickNameKey] =
      playerName;
  if (step.action == Action::BackOut) {
    // A back-out carries no stake, so it leaves before the code is chosen and the purse is
    // checked.
    SettleBackOut(*entry, self, std::move(record));
    return;
  }
  // The racer to move next: the acceptor moves first, after a bet or a call the player.
  record[SSRace::kCurrentBettorKey] = step.action == Action::Accept ? self : player;
  int code = 1;
  if (step.action == Action::Accept) {
    // The opening call as the challenger asked it; the accept carries the accepting car. The
    // double computes no race physics: the scripted opponent's car races with those of the
    // challenger's car when both are the same catalogue car, so that the challenge can be raced.
    const auto challenger = record.find(SSRace::kChallengeSSUserCarKey);
    // Compared by catalogue car id. When the challenger's car is another model, no physics are
    // added and the opponent's car goes out without them.
    if (challenger != record.end() && challenger->is_object() &&
        challenger->value(SSUserCar::kCarIDKey, Json()) == car.value(SSUserCar::kCarIDKey, Json())) {
      if (const auto physics = challenger->find(SSUserCar::kRaceCarDataKey); physics != challenger->end()) {
        car[SSUserCar::kRaceCarDataKey] = *physics;
      }
    }
    record[SSRace::kBeingChallengedSSUserCarKey] = car;
  } else {
    // A bet is code 4 and a call code 5, the same codes AnswerChallenge reads from players. Pot
    // and call come from the ledger, the raise from the script; a call raises by 0, and only a bet
    // sets the pink slips.
    code = step.action == Action::Bet ? 4 : 5;
    record[SSRace::kBettingPoolAmountKey] = entry->pot;
    record[SSRace::kCallAmountKey] = entry->call;
    record[SSRace::kRaiseAmountKey] = step.action == Action::Bet ? step.raise : 0;
    if (step.action == Action::Bet) record[SSRace::kPinkSlipCountKey] = step.pinkSlips;
  }
  // The same check a player's stake passes, with the opponent's purse in place of a stored
  // balance, so a script cannot stake more than the rules allow a player.
  const auto verdict = ledger_.Check(clientRaceId, self, code, record, purse);
  if (verdict.refusal) {
    core_.Log("the scripted opponent's step is refused: " + *verdict.refusal);
    std::lock_guard lock(scriptedMutex_);
    // A refused step is treated as silence, as the player would otherwise wait in a challenge that
    // no time-out could settle.
    scriptedSilent_.insert(clientRaceId);
    return;
  }
  {
    std::lock_guard lock(scriptedMutex_);
    scriptedCoins_ -= verdict.paid;
  }
  ledger_.Apply(clientRaceId, code, record, verdict.paid);
  // Read again because Apply changed it: the player must see the pot with this stake in it and the
  // call that it now owes.
  const auto booked = ledger_.Find(clientRaceId);
  record[SSRace::kBettingPoolAmountKey] = booked->pot;
  record[SSRace::kCallAmountKey] = booked->call;
  const Json message{{std::string(t::kRace), record}, {std::string(t::race::kMessageCode), code}};
  for (const auto& peer : RaceConnections(player, booked->room)) {
    peer->Send(TextFrame(a::kRaceChallenge, 0, Json::array({message})));
  }
  core_.Log("race " + booked->raceId + ": the scripted opponent sent code " + std::to_string(code) +
            ", pot " + std::to_string(booked->pot));
  // The player's id is passed because the room is found through a connection, which the scripted
  // opponent does not have.
  if (code == t::race::kCallCode) AnnounceRaceStart(*booked, player);
  // Having accepted, the challenged racer moves first.
  if (code == 1) AnswerAsScripted(clientRaceId, std::move(record));
}

// The backer loses the pot to the other racer, whose coins the double credits now; the race is
// stored decided (so that a claim answers it), the backer gets code 9 with its street-credit
// penalty and the other racer code 6.
void SocketHub::SettleBackOut(const ChallengeLedger::Race& race, const std::string& backerId,
                              Json record) {
  // A race that is already settled stops here, before any coin moves or any frame goes out, so a
  // back-out repeated or sent after a time-out has no effect.
  if (!ledger_.Settle(race.clientRaceId)) return;
  const std::string winner = backerId == race.challengerId ? race.challengedId : race.challengerId;
  const bool backerIsChallenger = backerId == race.challengerId;
  record[SSRace::kRaceIDKey] = race.raceId;
  record[SSRace::kBettingPoolAmountKey] = race.pot;
  record[SSRace::kCallAmountKey] = 0;
  record[SSRace::kWinnerKey] = winner;
  record[SSRace::kLoserKey] = backerId;
  // The penalty is shown under the key of the side that backed out; the same amount is booked on
  // that player below.
  record[backerIsChallenger ? SSRace::kChallengeUserSCKey : SSRace::kBeingChallengedUserSCKey] =
      t::race::kBackOutStreetCredit;
  {
    // Pot, penalty and record are written under one hold of the state's mutex, so no claim can
    // find the race stored without the coins. Callers must not hold that mutex.
    std::lock_guard lock(core_.stateMutex);
    if (race.pot > 0) core_.state.Charge(winner, race.pot, 0);
    core_.state.AddStreetCredits(backerId, t::race::kBackOutStreetCredit);
    core_.state.StoreRace(race.raceId, race.challengerId, race.challengedId, record.dump(),
                          core_.Now());
  }
  // Each racer gets the same record with a code of its own. For the scripted opponent no
  // connection is found, so a frame to it goes nowhere.
  const auto send = [&](const std::string& userId, int messageCode) {
    const Json message{{std::string(t::kRace), record},
                       {std::string(t::race::kMessageCode), messageCode}};
    for (const auto& peer : RaceConnections(userId, race.room)) {
      peer->Send(TextFrame(a::kRaceChallenge, 0, Json::array({message})));
    }
  };
  send(backerId, t::race::kChickenOutResultsCode);
  send(winner, 6);
  core_.Log("race " + race.raceId + ": " + backerId + " backed out, " + winner + " wins " +
            std::to_string(race.pot));
}

// Tries the scripted opponent's nickname, then the name in a room entry, then the stored user
// name, and falls back to the id. The three locks are taken one after the other, not within each
// other.
std::string SocketHub::RacerName(const std::string& userId) {
  {
    std::lock_guard lock(scriptedMutex_);
    if (scripted_ && scripted_->userId == userId) return scripted_->nickName;
  }
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (key->userId != userId || !peer.roomEntry.is_object()) continue;
      if (std::string name = TextMember(peer.roomEntry, SSUser::kNickNameKey); !name.empty()) return name;
    }
  }
  std::lock_guard lock(core_.stateMutex);
  const auto player = core_.state.Player(userId);
  return player && !player->username.empty() ? player->username : userId;
}

// The racer given serves to find the room; the text names both racers, the challenger first.
void SocketHub::AnnounceRaceStart(const ChallengeLedger::Race& race, const std::string& racerId) {
  namespace r = t::race;
  const std::string text =
      RacerName(race.challengerId) + std::string(r::kRacesAnnouncement) + RacerName(race.challengedId);
  AnnounceInRoomOf(racerId, text, race.raceId, r::kRaceStartAnnouncementType);
}

// A tie and a race both lost are told by their own entries and tested first, as such a record has
// no winner. Otherwise the winner's id is matched against the two sides to put the names in the
// right order. A record whose winner is on neither side is not announced.
void SocketHub::AnnounceRaceResult(const std::string& room, const std::string& raceId, const Json& record,
                                   const std::string& challengerName, const std::string& challengedName) {
  namespace r = t::race;
  std::string text;
  const std::string winner = TextMember(record, SSRace::kWinnerKey);
  if (record.contains(SSRace::kTieKey) || record.contains(SSRace::kBothLoseKey)) {
    text = challengerName + std::string(r::kAndAnnouncement) + challengedName +
           std::string(record.contains(SSRace::kTieKey) ? r::kTiedAnnouncement : r::kBothFouledAnnouncement);
  } else if (winner == TextMember(record, SSRace::kChallengeUserIDKey)) {
    text = challengerName + std::string(r::kBeatAnnouncement) + challengedName;
  } else if (winner == TextMember(record, SSRace::kBeingChallengedUserIDKey)) {
    text = challengedName + std::string(r::kBeatAnnouncement) + challengerName;
  } else {
    return;
  }
  AnnounceInRoom(room, text, raceId, r::kRaceResultAnnouncementType);
}

// The ledger's view of a race that is still open, under the same keys a stored record uses. A
// settled race gives none, as its stored record is then the one to read.
std::optional<nlohmann::ordered_json> SocketHub::RaceInPlay(const std::string& raceId) const {
  const auto race = ledger_.FindByRaceId(raceId);
  if (!race || race->settled) return std::nullopt;
  return Json{{SSRace::kRaceIDKey, race->raceId},
              {SSRace::kClientRaceIDKey, race->clientRaceId},
              {SSRace::kChallengeUserIDKey, race->challengerId},
              {SSRace::kBeingChallengedUserIDKey, race->challengedId},
              {SSRace::kBettingPoolAmountKey, race->pot},
              {SSRace::kCallAmountKey, race->call},
              {SSRace::kPinkSlipCountKey, race->pinkSlips},
              {SSRace::kRoomIDKey, race->room}};
}

// Stores one racer's report and gathers it with the other's. The second report decides the race at
// once; with one report alone it stays open until the time-out has passed and
// DecideLiveRaceOnFinish asks again.
void SocketHub::RecordCompletedRace(const SocketConnection& connection, int action,
                                    const Json& values) {
  const std::string raceId = TextMember(values, t::kRaceId);
  if (raceId.empty() || raceId.size() > 64) {
    core_.Log("completed race of " + connection.userId + " without a race id ignored");
    return;
  }
  {
    std::lock_guard lock(core_.stateMutex);
    core_.state.RecordCompletedRace(connection.userId, raceId, action, values.dump());
  }
  {
    std::lock_guard lock(outcomesMutex_);
    // The first report creates the entry. A report for a decided race is still stored above but no
    // longer changes the result.
    LiveRace& race = liveRaces_[raceId];
    if (race.decided) return;
    // The first report starts the time-out and fixes the room. RoomOf takes mutex_ while
    // outcomesMutex_ is held, so no code may take these two the other way round.
    if (race.reports.empty()) {
      race.firstReport = core_.Now();
      race.room = RoomOf(&connection);
    }
    // A racer enters the order once, however often it reports, while the newest report replaces
    // the older one. Order and reports therefore grow together, which TryDecide relies on when it
    // reads the second entry.
    if (!race.reports.contains(connection.userId)) race.order.push_back(connection.userId);
    race.reports[connection.userId] = values;
  }
  // TryDecide locks outcomesMutex_ itself, so the block above has to end first.
  if (auto decision = TryDecide(raceId, false)) Publish(std::move(*decision), false);
}

// Reaches logged-in connections only, while Push further down also writes to those that are not.
// The result is the number of connections written to, 0 for a player who is not there.
int SocketHub::SendToLoggedIn(const std::string& userId, const std::string& socket,
                              const OutgoingFrame& frame) {
  std::vector<std::shared_ptr<SocketConnection>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (key->socket != socket || key->userId != userId || !peer.authenticated) continue;
      if (auto c = peer.connection.lock()) targets.push_back(std::move(c));
    }
  }
  for (const auto& target : targets) target->Send(frame);
  return static_cast<int>(targets.size());
}

void SocketHub::RelayChat(const SocketConnection& connection, int action, const Json& values) {
  const std::string text = TextMember(values, t::kChatText);
  const std::string sender = connection.userId;
  std::string senderName;
  std::vector<std::string> targets;
  std::string refusal;
  {
    // Sender, text and receivers are all checked under one hold of the state's mutex; the frames
    // go out after it is released.
    std::lock_guard lock(core_.stateMutex);
    const auto player = core_.state.Player(sender);
    senderName = player ? player->username : "";
    if (!AcceptableChatLine(text)) {
      refusal = kChatLineRefused;
    } else if (action == a::kChatMessage) {
      const std::string target = TextMember(values, t::race::kTargetUser);
      if (target.empty() || target == sender || !core_.state.Player(target)) {
        refusal = "no target, the sender itself or an unknown player";
      } else {
        targets.push_back(target);
      }
    } else if (!player || player->teamId.empty()) {
      refusal = "the sender has no team";
    } else {
      // The team list includes the sender, who does not get his own line back. In a team of one
      // nobody is left and nothing is sent.
      targets = core_.state.TeamMembers(player->teamId);
      std::erase(targets, sender);
    }
  }
  if (!refusal.empty()) {
    core_.Log("chat " + std::to_string(action) + " of " + sender + " dropped: " + refusal);
    return;
  }
  // The sender's id and name are the ones the double knows, whatever the message claims.
  const OutgoingFrame frame = TextFrame(
      action, 0,
      Json::array({Json{{std::string(t::kUserId), sender},
                        {std::string(t::kUserName), senderName},
                        {std::string(t::kChatText), text}}}));
  for (const std::string& target : targets) SendToLoggedIn(target, "main", frame);
}

// An empty exceptUserId leaves nobody out, since a logged-in connection has an id; AnnounceInRoom
// uses this to reach the whole room.
std::vector<std::shared_ptr<SocketConnection>> SocketHub::RoomConnections(const std::string& room,
                                                                          const std::string& exceptUserId) {
  std::vector<std::shared_ptr<SocketConnection>> out;
  std::lock_guard lock(mutex_);
  for (const auto& [key, peer] : peers_) {
    if (!peer.authenticated || key->socket != "race" || peer.room != room || key->userId == exceptUserId) continue;
    if (auto c = peer.connection.lock()) out.push_back(std::move(c));
  }
  return out;
}

// The counterpart of RelayChat for a race room: the receivers are those seated with the sender,
// friends or not, and the line carries the server's time.
void SocketHub::RelayRoomChat(const SocketConnection& connection, const Json& values) {
  const std::string text = TextMember(values, t::kChatText);
  const std::string sender = connection.userId;
  const std::string room = RoomOf(&connection);
  std::string refusal;
  if (room.empty()) {
    refusal = "the sender is in no room";
  } else if (!AcceptableChatLine(text)) {
    refusal = kChatLineRefused;
  }
  if (!refusal.empty()) {
    core_.Log("chat 56 of " + sender + " dropped: " + refusal);
    return;
  }
  std::string senderName;
  {
    std::lock_guard lock(core_.stateMutex);
    const auto player = core_.state.Player(sender);
    senderName = player ? player->username : "";
  }
  // The room the double seated the sender in, whatever room the message names.
  const OutgoingFrame frame = TextFrame(
      a::kRaceChatRoomMessage, 0,
      Json::array({Json{{std::string(t::kUserId), sender},
                        {std::string(t::kUserName), senderName},
                        {std::string(t::kChatText), text},
                        {std::string(t::kTimeStamp), core_.NowSeconds()}}}));
  for (const auto& peer : RoomConnections(room, sender)) peer->Send(frame);
}

// Finds the room through the player's first seated race connection and answers 0 when there is
// none.
int SocketHub::AnnounceInRoomOf(const std::string& userId, const std::string& text, const std::string& raceId,
                                int type) {
  std::string room;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (peer.authenticated && key->socket == "race" && key->userId == userId && !peer.room.empty()) {
        room = peer.room;
        break;
      }
    }
  }
  return room.empty() ? 0 : AnnounceInRoom(room, text, raceId, type);
}

// The result counts the connections written to, not players. An announcement that belongs to no
// race leaves the race id entry out.
int SocketHub::AnnounceInRoom(const std::string& room, const std::string& text, const std::string& raceId,
                              int type) {
  Json entry{{std::string(t::kAnnouncementText), text}, {std::string(t::kAnnouncementType), type}};
  if (!raceId.empty()) entry[std::string(t::kRaceId)] = raceId;
  const OutgoingFrame frame = TextFrame(a::kRaceAnnouncement, 0, Json::array({std::move(entry)}));
  const auto targets = RoomConnections(room, "");
  for (const auto& peer : targets) peer->Send(frame);
  return static_cast<int>(targets.size());
}

void SocketHub::RelayTeamMessage(const SocketConnection& connection, const Json& values) {
  namespace tm = t::team_message;
  const std::string sender = connection.userId;
  const std::string target = TextMember(values, t::race::kTargetUser);
  const auto notification = values.find(tm::kNotification);
  std::string refusal;
  // Four rules decide whether a team message passes: it has a notification, the sender has a team,
  // the target is another member of it, and an approval names that team. A denial follows a rule
  // of its own below.
  if (notification == values.end() || !notification->is_object()) {
    refusal = "no notification";
  } else {
    std::lock_guard lock(core_.stateMutex);
    const auto player = core_.state.Player(sender);
    const std::string team = player ? player->teamId : "";
    const auto members = team.empty() ? std::vector<std::string>() : core_.state.TeamMembers(team);
    const bool targetIsMember = std::find(members.begin(), members.end(), target) != members.end();
    const auto type = notification->find(tm::kMessageType);
    const auto avatar = notification->find(tm::kAvatarID);
    // Someone who was turned down is not a member, so the membership rule would block each denial;
    // the target must have applied to the team instead.
    const bool denial = type != notification->end() && *type == tm::kDeniedType;
    if (denial && !team.empty()) {
      if (!core_.state.HasApplication(team, target)) refusal = "a denial to a player who did not apply";
    } else if (team.empty()) {
      refusal = "the sender has no team";
    } else if (target.empty() || target == sender || !targetIsMember) {
      refusal = "the target is not another member of the sender's team";
    } else if (type != notification->end() && *type == tm::kApprovedType &&
               (avatar == notification->end() || !avatar->is_string() || avatar->get<std::string>() != team)) {
      refusal = "an approval naming another team";
    }
  }
  if (!refusal.empty()) {
    core_.Log("team message of " + sender + " dropped: " + refusal);
    return;
  }
  // Only the notification is passed on; other entries of the message stay behind.
  const OutgoingFrame frame =
      TextFrame(a::kTeamMessage, 0, Json::array({Json{{std::string(tm::kNotification), *notification}}}));
  SendToLoggedIn(target, "main", frame);
}

// One branch per action, each testing its rules in order and changing the state only when all of
// them hold, under a single hold of the state's mutex. Branches fill in a refusal, or whom to tell
// and with what; the frames go out after the lock. A refusal is answered to the sender, while an
// applied change gets no answer.
void SocketHub::ApplyTeamChange(const std::shared_ptr<SocketConnection>& connection, int action,
                                int packetId, const Json& values) {
  const std::string sender = connection->userId;
  // Who hears of the change: the other members, with the frame to send them.
  std::vector<std::string> told;
  Json relayed;
  // Stays 0 for changes that nobody else is told of, such as a new application or a declined
  // invitation.
  int relayAction = 0;
  int code = 0;
  std::string refusal;
  // Taken before the state's lock: the scripts have a lock of their own.
  // A script of the action ("socket/<action>") refuses it with its code, or with a delay holds
  // back the answer of a refused change.
  const std::optional<ScriptedReply> script = core_.TakeScript(std::string(t::kTeamChangeScriptPrefix) +
                                                               std::to_string(action));
  {
    std::lock_guard lock(core_.stateMutex);
    StateStore& state = core_.state;
    const auto player = state.Player(sender);
    const std::string team = player ? player->teamId : "";
    const auto refuse = [&](int errorCode, std::string why) {
      code = errorCode;
      refusal = std::move(why);
    };
    // A scripted refusal wins over the real rules, and nothing is changed.
    if (script && script->errorCode) {
      refuse(script->errorCode, "scripted refusal");
    } else if (!player) {
      refuse(texts::errors::kUnknownUser, "unknown sender");
    } else if (action == a::kTeamMemberLeft) {
      // The id in the message has to be the sender's own: removing somebody else is the kick's
      // job, with its test of ranks.
      const std::string leaving = TextMember(values, t::kUserId);
      if (leaving != sender) {
        refuse(texts::errors::kTeamRefused, "a leave for another player");
      } else if (team.empty()) {
        refuse(texts::errors::kNoTeam, "the sender has no team");
      } else if (state.TeamRank(sender) == 1) {
        // A leader leaves only by dissolving a team he is alone in (team/drop).
        refuse(texts::errors::kTeamRefused, "the leader cannot leave");
      } else {
        // The member is taken out before the list is read, so the leaver is not among those told.
        state.SetTeam(sender, "");
        state.SetTeamRank(sender, 0);
        told = state.TeamMembers(team);
        relayAction = a::kMemberLeftRelay;
        relayed = Json::array({Json{{std::string(t::kUserId), sender}}});
      }
    } else if (action == a::kTeamMemberKicked || action == a::kTeamMemberDemoted ||
               action == a::kTeamMemberPromoted) {
      // Only a rank holding the permission moves or removes, and only a member of a lower rank.
      const std::string target = TextMember(values, t::kMemberId);
      // A smaller number is a higher rank: 1 is the leader, 4 is what new members get, and 0 goes
      // with having no team.
      const int64_t senderRank = state.TeamRank(sender);
      const auto targetRow = state.Player(target);
      const int64_t targetRank = state.TeamRank(target);
      const bool kick = action == a::kTeamMemberKicked;
      // A rank that is missing from the message becomes 0, which the range test below refuses; for
      // a kick, 0 is the rank the target ends with.
      const int64_t newRank = kick ? 0 : IntMember(values, t::kMemberRankId).value_or(0);
      if (team.empty()) {
        refuse(texts::errors::kNoTeam, "the sender has no team");
      } else if (!core_.catalogue.HasTeamPermission(kick ? 2 : 1, senderRank)) {
        refuse(texts::errors::kTeamRefused, "rank " + std::to_string(senderRank) + " may not do that");
      } else if (!targetRow || targetRow->teamId != team || target == sender) {
        refuse(texts::errors::kTeamRefused, "the member is not another member of the sender's team");
      } else if (targetRank <= senderRank) {
        refuse(texts::errors::kTeamRefused, "the member's rank is not below the sender's");
      } else if (kick) {
        state.SetTeam(target, "");
        state.SetTeamRank(target, 0);
        told = state.TeamMembers(team);
        // After SetTeam the target is no longer in the team's list, so it is added by hand to
        // learn that it was removed.
        told.push_back(target);
        relayAction = a::kMemberLeftRelay;
        relayed = Json::array({Json{{std::string(t::kUserId), target}}});
      } else if (newRank < senderRank || newRank > 4 || newRank < 1 ||
                 (action == a::kTeamMemberDemoted ? newRank <= targetRank : newRank >= targetRank)) {
        refuse(texts::errors::kTeamRefused, "rank " + std::to_string(newRank) + " is not offered");
      } else {
        // By the test above, a sender of rank 2 can promote a member of rank 3 to 2 and demote it
        // to 4, and nothing else: the new rank may not be above the sender's own, and it must move
        // in the direction the action names. Rank 1 can therefore be given by a leader alone.
        state.SetTeamRank(target, newRank);
        // A new leader: the former one steps down to the next rank.
        if (newRank == 1) state.SetTeamRank(sender, 2);
      }
    } else if (action == a::kTeamApplicationDenied || action == a::kTeamApplicationAccepted) {
      // The answer is the team manager's, and only to a pending application to his team; an
      // accept makes the applicant a member.
      if (team.empty()) {
        refuse(texts::errors::kNoTeam, "the sender has no team");
      } else if (!core_.catalogue.HasTeamPermission(3, state.TeamRank(sender))) {
        refuse(texts::errors::kTeamRefused, "rank " + std::to_string(state.TeamRank(sender)) +
                                                " may not answer applications");
      } else {
        const std::string applicationId = TextMember(values, t::kApplicationId);
        // The application is checked against the sender's own team and must still have status 0,
        // pending, so an answer cannot be given twice or for another team.
        const auto application = state.Application(applicationId);
        if (!application || application->teamId != team || application->status != 0) {
          refuse(texts::errors::kTeamRefused, "no pending application " + applicationId + " to the sender's team");
        } else if (action == a::kTeamApplicationDenied) {
          // Status 2 marks a denial and 1 an acceptance; invitations below use the same numbers.
          state.SetApplicationStatus(applicationId, 2);
        } else if (state.Player(application->applicantId) && !state.Player(application->applicantId)->teamId.empty()) {
          // The applicant may have joined another team while the application was pending, so this
          // is asked again at the moment of acceptance.
          refuse(texts::errors::kAlreadyInTeam, "the applicant has a team");
        } else if (core_.catalogue.TeamMembersLimit() > 0 &&
                   static_cast<int64_t>(state.TeamMembers(team).size()) >= core_.catalogue.TeamMembersLimit()) {
          // A limit of 0 or less in the catalogue means that team size is not limited.
          refuse(texts::errors::kTeamFull, "the team is full");
        } else {
          // Nobody is told here: the team hears of the new member when the applicant's own join
          // message arrives, which is the last branch.
          state.SetApplicationStatus(applicationId, 1);
          state.SetTeam(application->applicantId, team);
          state.SetTeamRank(application->applicantId, 4);
        }
      }
    } else if (action == a::kJoinTeamRequestSent) {
      // An application of a teamless player, once per team while it is pending.
      const std::string teamId = TextMember(values, t::kTeamId);
      const std::string message = TextMember(values, t::kChatText);
      // This list holds the sender's applications whatever became of them; the test below counts
      // only those with status 0, so a player who was denied may apply again.
      const auto pending = state.ApplicationsOfUser(sender);
      if (TextMember(values, t::kUserId) != sender) {
        refuse(texts::errors::kTeamRefused, "an application for another player");
      } else if (!team.empty()) {
        refuse(texts::errors::kAlreadyInTeam, "the sender has a team");
      } else if (!state.Team(teamId)) {
        refuse(texts::errors::kNoTeam, "no team " + teamId);
      } else if (message.size() > 1024) {
        refuse(texts::errors::kTeamRefused, "a message over 1024 bytes");
      } else if (std::ranges::any_of(pending, [&](const auto& row) { return row.teamId == teamId && row.status == 0; })) {
        refuse(texts::errors::kTeamRefused, "an application to " + teamId + " is pending");
      } else {
        state.AddApplication(teamId, sender, message);
      }
    } else if (action == a::kTeamRecruitRequestSent) {
      // An invitation from a member of a team that has room to a teamless player, once while
      // it is pending.
      const std::string candidate = TextMember(values, t::kCandidateId);
      const auto candidateRow = state.Player(candidate);
      const auto pending = state.TeamInvitations(team);
      if (TextMember(values, t::kUserId) != sender) {
        refuse(texts::errors::kTeamRefused, "an invitation from another player");
      } else if (team.empty()) {
        refuse(texts::errors::kNoTeam, "the sender has no team");
      } else if (!candidateRow || candidate == sender) {
        refuse(texts::errors::kUnknownUser, "no other player " + candidate);
      } else if (!candidateRow->teamId.empty()) {
        refuse(texts::errors::kAlreadyInTeam, "the candidate has a team");
      } else if (std::ranges::any_of(pending, [&](const auto& row) { return row.candidateId == candidate; })) {
        refuse(texts::errors::kTeamRefused, "an invitation to " + candidate + " is pending");
      } else if (core_.catalogue.TeamMembersLimit() > 0 &&
                 static_cast<int64_t>(state.TeamMembers(team).size()) >= core_.catalogue.TeamMembersLimit()) {
        refuse(texts::errors::kTeamFull, "the team is full");
      } else {
        state.AddInvitation(team, candidate, sender);
      }
    } else if (action == a::kTeamInvitationDeclined || action == a::kTeamInvitationAccepted) {
      // The invitation's team travels under the user id key.
      const std::string teamId = TextMember(values, t::kUserId);
      const std::string requestId = TextMember(values, t::kRequestId);
      // The invitation must be addressed to the sender and still be pending, so an id alone does
      // not let another player use it.
      const auto invitation = state.Invitation(requestId);
      if (!invitation || invitation->candidateId != sender || invitation->status != 0) {
        refuse(texts::errors::kTeamRefused, "no pending invitation " + requestId + " for the sender");
      } else if (invitation->teamId != teamId) {
        refuse(texts::errors::kTeamRefused, "an invitation of another team");
      } else if (action == a::kTeamInvitationDeclined) {
        // A decline is handled before the team is looked up, so an invitation from a team that no
        // longer exists can still be turned down.
        state.SetInvitationStatus(requestId, 2);
      } else if (!state.Team(teamId)) {
        refuse(texts::errors::kInvitationTeamGone, "the invitation's team is gone");
      } else if (!team.empty()) {
        refuse(texts::errors::kAlreadyInTeam, "the sender has a team");
      } else if (core_.catalogue.TeamMembersLimit() > 0 &&
                 static_cast<int64_t>(state.TeamMembers(teamId).size()) >= core_.catalogue.TeamMembersLimit()) {
        refuse(texts::errors::kTeamFull, "the team is full");
      } else {
        // Invitation, team and rank change together under the lock. As with an accepted
        // application, the team is told by the join message that follows.
        state.SetInvitationStatus(requestId, 1);
        state.SetTeam(sender, teamId);
        state.SetTeamRank(sender, 4);
      }
    } else {
      // The join itself was made by an accepted invitation or an approved application: the
      // message only tells the team, and only of a member.
      const std::string teamId = TextMember(values, t::kTeamId);
      if (team.empty() || teamId != team) {
        refuse(texts::errors::kTeamRefused, "the sender is not a member of " + teamId);
      } else {
        // The list includes the sender, whom the sending loop at the end passes over.
        told = state.TeamMembers(team);
        relayAction = a::kJoinTeam;
        relayed = Json::array({Json{{std::string(t::kUserId), sender}, {"username", player->username}, {"memberImgVersion", 0}}});
      }
    }
  }
  if (!refusal.empty()) {
    core_.Log("team change " + std::to_string(action) + " of " + sender + " refused: " + refusal);
    // The refusal goes back under the action and packet id of the request, so the client can match
    // it.
    OutgoingFrame frame =
        TextFrame(action, packetId, Json::array({Json{{"errorCode", code}, {"errorMessage", refusal}}}));
    // A scripted delay makes the refusal come late, after the client's next messages.
    if (script && script->delay.count() > 0) {
      // The task keeps its own shared pointer to the connection and its own copy of the frame, as
      // both must outlast this call.
      teamTasks_.Post(script->delay, [connection, frame] { connection->Send(frame); });
    } else {
      connection->Send(std::move(frame));
    }
    return;
  }
  core_.Log("team change " + std::to_string(action) + " of " + sender + " applied");
  if (relayAction == 0) return;
  const OutgoingFrame frame = TextFrame(relayAction, 0, relayed);
  for (const std::string& member : told) {
    if (member != sender) SendToLoggedIn(member, "main", frame);
  }
}

// Unlike SendToLoggedIn, this also writes to connections that have not logged in.
int SocketHub::Push(const std::string& userId, const std::string& socket,
                    const OutgoingFrame& frame) {
  std::vector<std::shared_ptr<SocketConnection>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (key->socket != socket || key->userId != userId) continue;
      if (auto c = peer.connection.lock()) targets.push_back(std::move(c));
    }
  }
  for (const auto& target : targets) target->Send(frame);
  return static_cast<int>(targets.size());
}

// The entries stay in peers_ until Closed takes them out. Drop is called after the lock is
// released, as Closed needs the same mutex and may be called while the connection goes down.
int SocketHub::Drop(const std::string& userId, const std::string& socket) {
  std::vector<std::shared_ptr<SocketConnection>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (key->socket != socket || key->userId != userId) continue;
      if (auto c = peer.connection.lock()) targets.push_back(std::move(c));
    }
  }
  for (const auto& target : targets) target->Drop();
  return static_cast<int>(targets.size());
}

// Counts live connections whether or not they have logged in.
int SocketHub::Count(const std::string& userId, const std::string& socket) {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& [key, peer] : peers_) {
    if (key->socket == socket && key->userId == userId && !peer.connection.expired()) ++count;
  }
  return count;
}

// Looks a room up or makes it at first use, deriving type, name and value from its key. The caller
// must hold mutex_. Rooms are not removed here, so the reference stays good while others are
// added.
const SocketHub::Room& SocketHub::RoomByKey(const std::string& key) {
  auto it = rooms_.find(key);
  if (it != rooms_.end()) return it->second;
  Room room;
  room.key = key;
  room.id = std::string(t::race::kRoomIdPrefix) + key;
  // Reads the digits after the last dash, if the key starts with the prefix. The digits are
  // checked first because std::stoi would also take a sign or leading blanks, and at most six of
  // them, so the number fits an int.
  const auto number = [&](std::string_view prefix) -> std::optional<int> {
    if (!key.starts_with(prefix)) return std::nullopt;
    const std::string rest = key.substr(key.rfind('-') + 1);
    if (rest.empty() || rest.size() > 6 || !std::all_of(rest.begin(), rest.end(), IsDigit)) {
      return std::nullopt;
    }
    return std::stoi(rest);
  };
  // A key with more than one dash is not an ordinary room even when it starts with the prefix.
  // Number 1 is the beginners' room, any other number an open one that carries the number in its
  // name.
  if (const auto n = number(t::race::kRoomPrefix); n && key.find('-') == key.rfind('-')) {
    room.type = *n == 1 ? t::race::kBeginnersRoomType : t::race::kOpenRoomType;
    room.name = *n == 1 ? std::string(t::race::kBeginnersRoomName)
                        : std::string(t::race::kOpenRoomName) + std::to_string(*n);
  } else if (const auto m = number(t::race::kTurfWarRoomPrefix)) {
    room.type = t::race::kTurfWarRoomType;
    room.name = std::string(t::race::kTurfWarRoomName) + std::to_string(*m);
  } else {
    room.type = t::race::kOpenRoomType;  // a room only a log-in named: no name
  }
  room.value = room.type == t::race::kBeginnersRoomType ? t::race::kBeginnersRoomValue
                                                        : t::race::kRoomValue;
  // The key is stored too, so a later log-in that names it finds the same room with the same
  // settings.
  return rooms_.emplace(key, std::move(room)).first->second;
}

// Chooses by the first rule that applies: a room named in the log-in, the room after the one just
// left, the room set in the options, and else number 1 of its kind. The event decides the kind.
// The caller must hold mutex_.
const SocketHub::Room& SocketHub::RoomForLogin(const Json& login) {
  const std::string named = TextMember(login, t::kRoomId);
  // A longer name is passed over, not refused: the log-in then goes on as if it had named no room.
  if (!named.empty() && named.size() <= 64) return RoomByKey(named);
  // The event id is a number (a text is taken as well).
  std::string event = TextMember(login, t::race::kTurfWarEventId);
  if (const auto id = IntMember(login, t::race::kTurfWarEventId)) event = std::to_string(*id);
  // Letters, digits and underscores only. A dash in the event would shift the parts of the key
  // that RoomByKey reads back, and the cast is there because std::isalnum is undefined for
  // negative values.
  const bool plainEvent = !event.empty() && event.size() <= 32 &&
                          std::all_of(event.begin(), event.end(), [](char c) {
                            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                          });
  const std::string prefix = plainEvent
                                 ? std::string(t::race::kTurfWarRoomPrefix) + event + "-"
                                 : std::string(t::race::kRoomPrefix);
  // The room left: the next one of its kind.
  const std::string left = TextMember(login, t::race::kRequestedRoomId);
  int number = 1;
  // A player who leaves number 3 gets number 4. When what follows the prefix is no number of up to
  // six digits, number stays 1.
  if (left.starts_with(prefix)) {
    const std::string rest = left.substr(prefix.size());
    if (!rest.empty() && rest.size() <= 6 && std::all_of(rest.begin(), rest.end(), IsDigit)) {
      number = std::stoi(rest) + 1;
    }
  } else if (!left.empty()) {
    // The room left was of another kind, so there is no number to count on from; the second room
    // is taken.
    number = 2;
  } else if (!plainEvent && !core_.options.raceRoom.empty()) {
    // The configured room is for a plain log-in: a player who changes rooms or comes for an event
    // is not held in it.
    return RoomByKey(core_.options.raceRoom);
  }
  return RoomByKey(prefix + std::to_string(number));
}

// The caller must hold mutex_, as the list collects pointers to peers that are valid only under
// it. The scripted opponent stands first, then the players in the order they joined.
Json SocketHub::UsersIn(const std::string& roomKey) {
  std::vector<const Peer*> in;
  for (const auto& [key, peer] : peers_) {
    if (key->socket == t::paths::kRaceSocket && peer.authenticated && peer.room == roomKey &&
        !peer.connection.expired()) {
      in.push_back(&peer);
    }
  }
  // The map is ordered by connection, which says nothing about arrival, so joinOrder restores the
  // order.
  std::stable_sort(in.begin(), in.end(),
                   [](const Peer* a, const Peer* b) { return a->joinOrder < b->joinOrder; });
  Json users = Json::array();
  {
    // Taken while the caller holds mutex_. Code that holds scriptedMutex_ must therefore not go on
    // to lock mutex_, or two threads could wait for each other.
    std::lock_guard lock(scriptedMutex_);
    if (scripted_ && (scripted_->room.empty() || scripted_->room == roomKey)) {
      users.push_back(ScriptedRoomEntry());
    }
  }
  for (const Peer* peer : in) users.push_back(peer->roomEntry);
  return users;
}

// Builds the player's entry for the users list, seats the peer, tells the old room and the new
// one, and answers the log-in's reply. The caller sends that reply, so the others hear of the
// newcomer before the newcomer has its answer.
Json SocketHub::JoinRaceRoom(const SocketConnection& connection, const Json& login) {
  Json entry = Json::object();
  entry[SSUser::kUserIDKey] = connection.userId;
  // Name, numbers and car are taken over only when sent in the right type; otherwise the entry
  // simply lacks them.
  if (const std::string name = TextMember(login, t::race::kUserName); !name.empty()) {
    entry[SSUser::kNickNameKey] = name;
  }
  for (const auto& [from, to] : {std::pair{t::race::kImgVersion, SSUser::kImgVersionKey},
                                 std::pair{t::race::kStreetCredits, SSUser::kStreetCredKey}}) {
    const auto it = login.find(from);
    if (it != login.end() && it->is_number()) entry[to] = *it;
  }
  const auto car = login.find(t::race::kCar);
  if (car != login.end() && car->is_object()) entry[SSUser::kSsUserCarKey] = *car;
  entry[SSUser::kPresenceKey] = 3;

  Json reply = Json::object();
  std::string joined, left;
  {
    // Choosing the room, taking the seat and listing the users happen under one lock, so the list
    // in the reply matches the room at the moment of entry and includes the newcomer.
    std::lock_guard lock(mutex_);
    const Room& room = RoomForLogin(login);
    Peer& peer = peers_[&connection];
    // A second log-in to the same room is no leave, so left stays empty and nobody is told of one.
    if (peer.room != room.key) left = peer.room;
    joined = room.key;
    peer.room = room.key;
    // A ping from an earlier stay must not pair the player with somebody in this room.
    peer.stagingPinged = false;
    peer.joinOrder = ++joins_;
    peer.roomEntry = entry;
    reply[std::string(t::kUserId)] = connection.userId;
    reply[std::string(t::race::kUsers)] = UsersIn(room.key);
    reply[std::string(t::race::kReplyRoomId)] = room.id;
    reply[std::string(t::race::kReplyRoomKey)] = room.key;
    if (room.name) reply[std::string(t::race::kReplyRoomName)] = *room.name;
    reply[std::string(t::race::kReplyRoomType)] = room.type;
    reply[std::string(t::race::kReplyRoomValue)] = room.value;
    reply[std::string(t::race::kReplyServerTime)] = core_.NowSeconds();
  }
  core_.Log("race room " + joined + ": " + connection.userId + " joined");
  // By now the peer sits in the new room, so SendRoomLeft does not mistake this connection for one
  // that is still in the old room.
  if (!left.empty()) SendRoomLeft(left, connection.userId);
  const OutgoingFrame entered = TextFrame(a::kEnterChatRoom, 0, Json::array({entry}));
  const auto others = RoomConnections(joined, connection.userId);
  for (const auto& other : others) other->Send(entered);
  if (!others.empty()) {
    core_.Log("race room " + joined + ": " + std::to_string(others.size()) +
              " connections told that " + connection.userId + " came in");
  }
  return reply;
}

// Callers must have erased the peer or changed its room before, since its own connection would
// otherwise count as still being there.
void SocketHub::SendRoomLeft(const std::string& room, const std::string& userId) {
  // A player still in the room by another connection (a reconnect) has not left it.
  if (!RaceConnections(userId, room).empty()) return;
  const OutgoingFrame frame =
      TextFrame(a::kLeaveChatRoom, 0, Json::array({Json{{SSUser::kUserIDKey, userId}}}));
  for (const auto& other : RoomConnections(room, userId)) other->Send(frame);
  core_.Log("race room " + room + ": the others told that " + userId + " left");
}

// The leave of the room the connection is in (its room key as roomID); refused for another room
// or a leave naming another player.
void SocketHub::LeaveRaceRoom(const std::shared_ptr<SocketConnection>& connection, int packetId,
                              const Json& values) {
  // A scripted refusal leaves the player seated, and the others hear nothing.
  if (const auto script = core_.TakeScript(std::string(t::race::kLeaveScript));
      script && script->errorCode) {
    connection->Send(RpcReply(packetId, connection->userId, a::kLeaveChatRoom, script->errorCode,
                              "scripted refusal", Json::array()));
    return;
  }
  const std::string room = TextMember(values, t::kRoomId);
  const std::string user = TextMember(values, t::kUserId);
  bool left = false;
  {
    std::lock_guard lock(mutex_);
    Peer& peer = peers_[connection.get()];
    if (!room.empty() && peer.room == room && (user.empty() || user == connection->userId)) {
      // Cleared under the lock and before SendRoomLeft asks who is still there. The connection
      // stays logged in, so it can enter another room with a new log-in.
      peer.room.clear();
      peer.stagingPinged = false;
      left = true;
    }
  }
  if (!left) {
    connection->Send(RpcReply(packetId, connection->userId, a::kLeaveChatRoom, texts::errors::kMissingValue,
                              "not in that room", Json::array()));
    return;
  }
  core_.Log("race room " + room + " left by " + connection->userId);
  // The leaver is answered first, then the others are told.
  connection->Send(RpcReply(packetId, connection->userId, a::kLeaveChatRoom, 0, "", Json::array()));
  SendRoomLeft(room, connection->userId);
}

// For a race with one report whose time-out may have passed by now; it does nothing while the
// time-out runs or when the race is decided. The true given to Publish means that the caller holds
// core_.stateMutex.
void SocketHub::DecideLiveRaceOnFinish(const std::string& raceId) {
  if (auto decision = TryDecide(raceId, true)) Publish(std::move(*decision), true);
}

namespace {

namespace sk = RaceSignatureKeys;

// An absent entry, one that is no number and one that is not finite all count as 0, so the totals
// can be compared without further tests.
double NumberMember(const Json& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end() || !it->is_number()) return 0.0;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : 0.0;
}

// Clients may write a flag as true or as a non-zero integer; anything else is false.
bool FlagMember(const Json& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_number_integer() && it->get<int64_t>() != 0;
}

// One side as its own report gives it.
struct Side {
  std::string userId;
  double rt = 0, et = 0;
  bool fouled = false;
  // The race goes by reaction and elapsed time together: 0.1 + 10.2 makes 10.3 and beats 0.4 +
  // 10.0, which makes 10.4, although the second car was quicker on the track.
  double Total() const { return et + rt; }
};

Side SideOf(const std::string& userId, const Json& report) {
  return {userId, NumberMember(report, sk::PlayerReactionTime),
          NumberMember(report, sk::PlayerElapsedTime), FlagMember(report, sk::PlayerFouled)};
}

// The other side as the reporter saw it.
Side OpponentFrom(const std::string& userId, const Json& report) {
  // The foul is set to false because the reporter's account is read for the two times only.
  return {userId, NumberMember(report, sk::OpponentReactionTime),
          NumberMember(report, sk::OpponentElapsedTime), false};
}

// Written from the point of view of me: for the two racers it is called with the sides exchanged,
// so each reads its own times under the player keys.
Json OutcomeData(const std::string& raceId, const Side& me, const Side& other) {
  Json d = Json::object();
  d[std::string(t::kRaceId)] = raceId;
  d[std::string(sk::PlayerReactionTime)] = me.rt;
  d[std::string(sk::PlayerElapsedTime)] = me.et;
  d[std::string(sk::OpponentReactionTime)] = other.rt;
  d[std::string(sk::OpponentElapsedTime)] = other.et;
  d[std::string(sk::PlayerFouled)] = me.fouled;
  d[std::string(t::race::kOpponentFouled)] = other.fouled;
  d[std::string(t::race::kPlayerDisqualified)] = false;
  d[std::string(t::race::kOpponentDisqualified)] = false;
  return Json::array({d});
}

}  // namespace

// Answers a decision at most once per race, and none while there is still something to wait for.
// With afterTimeOutOnly it deals only with races that have a single report. The caller publishes
// the decision after the lock here is released.
std::optional<SocketHub::Decision> SocketHub::TryDecide(const std::string& raceId,
                                                        bool afterTimeOutOnly) {
  std::lock_guard lock(outcomesMutex_);
  const auto it = liveRaces_.find(raceId);
  if (it == liveRaces_.end() || it->second.decided || it->second.reports.empty()) {
    return std::nullopt;
  }
  LiveRace& race = it->second;
  const bool both = race.reports.size() >= 2;
  // On the double's clock: with a session's clock the time-out passes with the game time the
  // client waits it out in.
  const double timeOut = std::chrono::duration<double>(core_.options.raceWonTimeout).count();
  // With a time-out of 10 seconds and a first report at 100, a lone report decides the race from
  // 110 on.
  const bool timedOut = core_.Now() - race.firstReport >= timeOut;
  if (!both && !timedOut) return std::nullopt;
  if (afterTimeOutOnly && both) return std::nullopt;  // decided when the second report came
  // Set under the lock and before publishing, so a second thread that asks meanwhile gets none and
  // nothing is paid twice.
  race.decided = true;

  Decision decision;
  decision.raceId = raceId;
  decision.room = race.room;
  // Who reported first stands in as the challenger for now; Publish puts the sides right when the
  // ledger or a stored record knows them.
  const std::string firstId = race.order.front();
  Side first = SideOf(firstId, race.reports.at(firstId));
  Side second;
  int firstAction = a::kRaceWonFromServer;
  int secondAction = a::kRaceLostFromServer;
  if (both) {
    const std::string secondId = race.order[1];
    second = SideOf(secondId, race.reports.at(secondId));
    // Both fouling means both lose. Otherwise a foul loses to a clean run whatever the times: a
    // clean 10.4 beats a fouled 9.9. Between clean runs the smaller total wins, and only exactly
    // equal totals make a tie. The actions start as a win for the first, so only the other cases
    // change them.
    if (first.fouled && second.fouled) {
      firstAction = secondAction = a::kRaceBothLoseFromServer;
    } else if (first.fouled || (!second.fouled && second.Total() < first.Total())) {
      std::swap(firstAction, secondAction);
    } else if (!second.fouled && second.Total() == first.Total()) {
      firstAction = secondAction = a::kRaceTieFromServer;
    }
  } else {
    // The opponent never reported: the reporter wins, the opponent as the reporter saw it.
    second = OpponentFrom("", race.reports.at(firstId));
  }
  decision.challengerId = first.userId;
  decision.challengedId = second.userId;
  decision.outcomes.push_back({first.userId, firstAction, OutcomeData(raceId, first, second)});
  // A racer who never reported has no id here and so gets no outcome; Publish may still find its
  // name for the record.
  if (!second.userId.empty()) {
    decision.outcomes.push_back({second.userId, secondAction, OutcomeData(raceId, second, first)});
  }

  Json& record = decision.record;
  record[SSRace::kRaceIDKey] = raceId;
  record[SSRace::kChallengeUserIDKey] = first.userId;
  if (!second.userId.empty()) record[SSRace::kBeingChallengedUserIDKey] = second.userId;
  record[SSRace::kChallengeETKey] = first.et;
  record[SSRace::kChallengeRTKey] = first.rt;
  record[SSRace::kChallengeFouledKey] = first.fouled;
  record[SSRace::kBeingChallengedETKey] = second.et;
  record[SSRace::kBeingChallengedRTKey] = second.rt;
  record[SSRace::kBeingChallengedFouledKey] = second.fouled;
  if (firstAction == a::kRaceTieFromServer) {
    record[SSRace::kTieKey] = true;
  } else if (firstAction == a::kRaceBothLoseFromServer) {
    record[SSRace::kBothLoseKey] = true;
  } else {
    const bool firstWon = firstAction == a::kRaceWonFromServer;
    const std::string& winner = firstWon ? first.userId : second.userId;
    const std::string& loser = firstWon ? second.userId : first.userId;
    // In a race decided by time-out the loser is not known yet and is left out; Publish adds it.
    if (!winner.empty()) record[SSRace::kWinnerKey] = winner;
    if (!loser.empty()) record[SSRace::kLoserKey] = loser;
  }
  return decision;
}

namespace {

// The racer of the booked challenge, else of the stored record, who is not the reporter; empty
// when the reporter is neither racer.
std::string OtherRacer(const std::string& reporter, const std::optional<ChallengeLedger::Race>& booked,
                       const Json& stored) {
  std::string first, second;
  if (booked) {
    first = booked->challengerId;
    second = booked->challengedId;
  } else {
    first = TextMember(stored, SSRace::kChallengeUserIDKey);
    second = TextMember(stored, SSRace::kBeingChallengedUserIDKey);
  }
  if (reporter == first) return second;
  if (reporter == second) return first;
  return std::string();
}

}  // namespace

// Carries a decision out in a fixed order: settle the ledger, gather the room's entries, pay and
// store in one transaction, send the outcomes, announce the result. The decision is taken by value
// because its record and sides are completed on the way. stateLocked must be true exactly when the
// caller holds core_.stateMutex.
void SocketHub::Publish(Decision decision, bool stateLocked) {
  // A decided race is no longer in play; the pot of a challenge the ledger booked goes to the
  // winner (a tie gives each racer half back, both losing gives nobody anything), once; and each
  // racer of a booked challenge but a loser who fouled counts the race, a win for the winner, a
  // loss for the others, and gets the room race's prize while within the day's limit
  // (CountRoomRace).
  const auto booked = ledger_.FindByRaceId(decision.raceId);
  // Settle succeeds once, so a challenge already ended by a back-out or time-out pays nothing
  // here. A race that was never booked has no stakes and is only recorded and answered.
  const bool settled = booked && ledger_.Settle(booked->clientRaceId);
  const bool payOut = settled && booked->pot > 0;
  if (booked) decision.record[SSRace::kBettingPoolAmountKey] = booked->pot;
  // The room's id and its racers as its users list shows them, for the stored record.
  std::string roomId;
  std::map<std::string, Json> entries;
  {
    // With stateLocked the state's mutex is already held at this point. For this reason nothing
    // that holds mutex_ may go on to lock the state.
    std::lock_guard lock(mutex_);
    if (const auto room = rooms_.find(decision.room); room != rooms_.end()) roomId = room->second.id;
    for (const auto& [key, peer] : peers_) {
      const std::string userId = TextMember(peer.roomEntry, SSUser::kUserIDKey);
      if (peer.room == decision.room && !userId.empty()) entries[userId] = peer.roomEntry;
    }
  }
  Json storedRecord;
  bool kept = false;
  {
    // The lock is taken only when the caller does not hold it, since locking a std::mutex twice in
    // one thread would hang.
    std::unique_lock<std::mutex> lock(core_.stateMutex, std::defer_lock);
    if (!stateLocked) lock.lock();
    // The pay-outs, the race counts and the record are kept together or not at all.
    kept = core_.state.Transaction([&] {
      if (settled) {
        for (const Outcome& outcome : decision.outcomes) {
          const Json first = outcome.data.is_array() && !outcome.data.empty() ? outcome.data[0] : Json();
          if (outcome.userId.empty()) continue;
          // Runs for each racer who reported; the foul is read from that racer's own outcome,
          // where the player keys mean the racer itself.
          PayRoomRace(core_, outcome.userId, outcome.action == a::kRaceWonFromServer,
                      FlagMember(first, RaceSignatureKeys::PlayerFouled));
        }
      }
      if (payOut) {
        const Json& decidedRecord = decision.record;
        // A tie over a pot of 300 gives each racer 150. A race both lost has neither the tie entry
        // nor a winner, so no branch applies and the pot goes to nobody.
        if (decidedRecord.contains(SSRace::kTieKey)) {
          core_.state.Charge(booked->challengerId, booked->pot / 2, 0);
          core_.state.Charge(booked->challengedId, booked->pot / 2, 0);
        } else if (const std::string winner = TextMember(decidedRecord, SSRace::kWinnerKey);
                   !winner.empty()) {
          core_.state.Charge(winner, booked->pot, 0);
        }
      }
      // A record stored for the race before (by a test) keeps its other entries and its sides.
      Json record = Json::object();
      // The stored record is made in layers: what was stored before, over it the entries of this
      // decision, and last, by keep, details that are still absent.
      if (const auto stored = core_.state.RaceRecord(decision.raceId)) {
        record = ParseBounded(*stored);
        if (!record.is_object()) record = Json::object();
      }
      Json& decided = decision.record;
      // A racer who never reported (its client killed mid-race) is the other racer of the
      // challenge, or of the record stored before: the record names it, as the loser.
      if (decision.challengedId.empty()) {
        decision.challengedId = OtherRacer(decision.challengerId, booked, record);
        if (!decision.challengedId.empty()) {
          decided[SSRace::kBeingChallengedUserIDKey] = decision.challengedId;
          // The loser is filled in only when the one who reported is the winner.
          if (TextMember(decided, SSRace::kWinnerKey) == decision.challengerId) {
            decided[SSRace::kLoserKey] = decision.challengedId;
          }
        }
      }
      // The sides are the challenge's (the ledger's, else a stored record's), not the reports'
      // order.
      const auto storedChallenger = record.find(SSRace::kChallengeUserIDKey);
      const bool storedTheOtherWay = storedChallenger != record.end() &&
                                     storedChallenger->is_string() &&
                                     *storedChallenger == decision.challengedId;
      // The ledger's sides come before those of a stored record, which are used only for a race
      // that was never booked.
      const bool bookedTheOtherWay = booked && booked->challengerId == decision.challengedId;
      if (!decision.challengedId.empty() && (booked ? bookedTheOtherWay : storedTheOtherWay)) {
        const std::pair<const char*, const char*> sides[] = {
            {SSRace::kChallengeUserIDKey, SSRace::kBeingChallengedUserIDKey},
            {SSRace::kChallengeETKey, SSRace::kBeingChallengedETKey},
            {SSRace::kChallengeRTKey, SSRace::kBeingChallengedRTKey},
            {SSRace::kChallengeFouledKey, SSRace::kBeingChallengedFouledKey}};
        // All eight entries exist by now, so neither lookup adds one while the other's reference
        // is in use. Winner and loser are stored by user id and need no exchange.
        for (const auto& [a1, a2] : sides) std::swap(decided[a1], decided[a2]);
        std::swap(decision.challengerId, decision.challengedId);
      }
      // The decided entries replace stored ones of the same name; keep below does the opposite and
      // leaves what is there.
      for (auto& item : decided.items()) record[item.key()] = item.value();
      // As the race server keeps a decided race: the record's version, its room, and each racer's
      // name, avatar version and car; what a record stored before holds stays.
      const auto keep = [&record](const char* key, const Json& value) {
        if (!record.contains(key) && !value.is_null()) record[key] = value;
      };
      keep(SSRace::kMessageVersionKey, SSConstants::RaceRecordMessageVersion);
      if (!roomId.empty()) keep(SSRace::kRoomIDKey, roomId);
      const auto side = [&](const std::string& userId, const char* name, const char* image,
                            const char* car) {
        // The room entry is asked first and the stored user name after it: keep writes a key once,
        // so the stored name is used only when no nickname was found.
        if (const auto entry = entries.find(userId); entry != entries.end()) {
          for (const auto& [to, from] : {std::pair{name, SSUser::kNickNameKey},
                                         std::pair{image, SSUser::kImgVersionKey},
                                         std::pair{car, SSUser::kSsUserCarKey}}) {
            if (const auto value = entry->second.find(from); value != entry->second.end()) keep(to, *value);
          }
        }
        // Gone from the room (its client killed mid-race), or listed without a name: named as the
        // state knows it.
        if (const auto player = userId.empty() ? std::nullopt : core_.state.Player(userId);
            player && !player->username.empty()) {
          keep(name, player->username);
        }
      };
      side(decision.challengerId, SSRace::kChallengeUserNickNameKey, SSRace::kChallengeImgVersionKey,
           SSRace::kChallengeSSUserCarKey);
      side(decision.challengedId, SSRace::kBeingChallengedUserNickNameKey,
           SSRace::kBeingChallengedImgVersionKey, SSRace::kBeingChallengedSSUserCarKey);
      // Done after the merge and the exchange of sides, because it reads winner, loser and
      // challenger from the finished record, and before StoreRace, so that what it adds is stored.
      if (settled) SettleStakes(*booked, record);
      core_.state.StoreRace(
          decision.raceId, decision.challengerId, decision.challengedId, record.dump(), core_.Now());
      // Kept for the announcement, which is made after the lock is released and needs the names
      // found here.
      storedRecord = record;
      return true;
    });
  }
  core_.Log("live race " + decision.raceId + " decided");
  for (const Outcome& outcome : decision.outcomes) {
    // The room is the one the first reporter sat in. A racer who has left it since gets no frame.
    for (const auto& connection : RaceConnections(outcome.userId, decision.room)) {
      connection->Send(TextFrame(outcome.action, 0, outcome.data));
    }
  }
  // Only booked challenges are announced, and only when the transaction went through.
  if (booked && kept) {
    const auto name = [&storedRecord](const char* nameKey, const char* idKey) {
      const std::string nickName = TextMember(storedRecord, nameKey);
      return nickName.empty() ? TextMember(storedRecord, idKey) : nickName;
    };
    AnnounceRaceResult(decision.room, decision.raceId, storedRecord,
                       name(SSRace::kChallengeUserNickNameKey, SSRace::kChallengeUserIDKey),
                       name(SSRace::kBeingChallengedUserNickNameKey, SSRace::kBeingChallengedUserIDKey));
  }
}

// What a decided challenge carries beyond its pot. Pink slips staked by both racers: the record
// says so, and a car of the scripted opponent's that it lost goes to the winner, a new car of its
// catalogue car and colour in the winner's garage (the car the winner's finish and claim answer).
// In a turf-war room the winner earns the race's event points and, for a pink slip, is offered
// the won car's trade-in value.
void SocketHub::SettleStakes(const ChallengeLedger::Race& booked, Json& record) {
  const std::string winner = TextMember(record, SSRace::kWinnerKey);
  const std::string loser = TextMember(record, SSRace::kLoserKey);
  // Each racer who stakes a car adds one to the count, so 2 means that both did.
  const bool pinkSlips = booked.pinkSlips == 2;
  if (pinkSlips) record[SSRace::kPinkSlipCountKey] = booked.pinkSlips;
  // After a tie or a race both lost there is nobody to receive anything.
  if (winner.empty() || loser.empty()) return;
  const bool winnerChallenges = TextMember(record, SSRace::kChallengeUserIDKey) == winner;
  if (booked.room.starts_with(t::race::kTurfWarRoomPrefix)) {
    record[winnerChallenges ? SSRace::kChallengerEPKey : SSRace::kChallengeeEPKey] = texts::kTurfWarRaceEventPoints;
    if (pinkSlips) {
      record[winnerChallenges ? SSRace::kChallengerPinkslipBonusKey : SSRace::kChallengeePinkslipBonusKey] =
          texts::kTradeInEventPoints;
    }
  }
  // Called with the state's mutex held. Only a car lost by the scripted opponent is handed over,
  // and only to a player the state knows; a race with any other loser changes no garage here.
  if (!pinkSlips || ScriptedIn(booked.room) != loser || !core_.state.Player(winner)) return;
  int64_t carId = 0;
  {
    std::lock_guard lock(scriptedMutex_);
    if (!scripted_) return;
    carId = scripted_->carId;
  }
  const CarEntry* entry = core_.catalogue.Car(carId);
  if (!entry) return;
  const int64_t won = core_.state.AddCar(winner, carId, entry->defaultColorId);
  // The new car is noted under the race's id, so that it can be found again from the race.
  core_.state.RecordPinkSlipWin(booked.raceId, winner, won);
  core_.Log("race " + booked.raceId + ": " + winner + " won the scripted opponent's car as car " +
            std::to_string(won));
}

void SocketHub::AddRecordedOpponent(std::shared_ptr<RecordedOpponent> opponent) {
  if (!opponent) return;
  std::lock_guard lock(mutex_);
  recordedOpponents_.push_back(std::move(opponent));
}

// An empty user id matches whichever opponent was added first for the room. The shared pointer
// lets the caller go on playing it after the lock is released.
std::shared_ptr<RecordedOpponent> SocketHub::RecordedOpponentIn(const std::string& room,
                                                                const std::string& userId) {
  std::lock_guard lock(mutex_);
  for (const auto& opponent : recordedOpponents_) {
    if (opponent->Room() == room && (userId.empty() || opponent->UserId() == userId)) return opponent;
  }
  return nullptr;
}

// One message from the player may bring several from the recording, or none; they are sent in the
// recorded order. The signature goes along because the recording is given what the client sent
// with its message.
void SocketHub::PlayRecordedOpponent(RecordedOpponent& opponent,
                                     const std::shared_ptr<SocketConnection>& connection,
                                     const SocketMessages::SocketMessageRaceData& message,
                                     const std::string& signature) {
  for (const auto& played : opponent.Received(message, signature)) {
    connection->Send(opponent.Frame(connection->userId, played));
  }
}

// The receivers are the user's own stored friends. The list is copied first, as SendPresence takes
// another lock.
void SocketHub::RelayPresence(const std::string& userId, int presence) {
  std::vector<std::string> friends;
  {
    std::lock_guard lock(core_.stateMutex);
    friends = core_.state.Friends(userId);
  }
  SendPresence(userId, presence, friends, "main");
}

// Lets one player alone see the change; the rest of the room is told nothing. ReceivedBinary uses
// it for the scripted opponent.
void SocketHub::SendRoomPresenceTo(const std::string& receiver, const std::string& userId, int presence) {
  SendPresence(userId, presence, {receiver}, "race");
}

OutgoingFrame SocketHub::PresenceFrame(const std::string& userId, int presence) {
  SocketMessages::SocketMessageUserStatusUpdate update;
  update.set_u(userId);
  // Values outside 0 to 4 are drawn to the nearest end, so 7 is sent as 4 and the cast stays
  // within the range given here.
  update.set_s(static_cast<SocketMessages::SSUserPresence>(std::clamp(presence, 0, 4)));
  std::string payload;
  records::WriteRecord(update, payload);
  SocketMessages::SocketMessageHeader header;
  header.set_a(a::kUserStatusUpdate);
  header.set_data(records::Bytes(payload.begin(), payload.end()));
  std::string bytes;
  records::WriteRecord(header, bytes);
  return {bytes, true};
}

// The frame is built once and shared. A receiver without a logged-in connection on the given
// socket is passed over, and nothing is kept for later.
void SocketHub::SendPresence(const std::string& userId, int presence, const std::vector<std::string>& receivers,
                             const std::string& socket) {
  const OutgoingFrame frame = PresenceFrame(userId, presence);
  std::vector<std::shared_ptr<SocketConnection>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (!peer.authenticated || key->socket != socket) continue;
      if (std::find(receivers.begin(), receivers.end(), key->userId) == receivers.end()) continue;
      if (auto c = peer.connection.lock()) targets.push_back(std::move(c));
    }
  }
  for (const auto& target : targets) target->Send(frame);
}

Json SocketHub::FriendList(const std::string& userId) {
  std::vector<std::string> friends;
  {
    std::lock_guard lock(core_.stateMutex);
    friends = core_.state.Friends(userId);
  }
  return WithPresence(friends);
}

// Keeps the order of the ids given and lists every one of them. A user with several main
// connections gets the highest presence among them, and one with none gets 0; race connections do
// not count. It locks mutex_, so callers must not hold it.
Json SocketHub::WithPresence(const std::vector<std::string>& userIds) {
  Json list = Json::array();
  std::lock_guard lock(mutex_);
  for (const auto& id : userIds) {
    int presence = 0;
    for (const auto& [key, peer] : peers_) {
      if (key->userId == id && key->socket == "main" && peer.authenticated) presence = std::max(presence, peer.presence);
    }
    list.push_back(Json{{std::string(t::kUserId), id}, {std::string(t::kPresence), presence}});
  }
  return list;
}

}  // namespace devserver

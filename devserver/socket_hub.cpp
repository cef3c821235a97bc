#include "devserver/socket_hub.h"

#include <span>

#include "devserver/protocol_texts.h"
#include "records/record_codec.h"
#include "records/socket_messages.h"

namespace devserver {
namespace {

namespace t = texts;
namespace a = texts::actions;

std::optional<int> IntMember(const Json& frame, std::string_view key) {
  const auto it = frame.find(key);
  if (it == frame.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int>(v);
}

std::string TextMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return "";
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// The first dictionary of a frame's data (a list holding one dictionary, or the dictionary).
Json FirstDictionary(const Json& data) {
  if (data.is_object()) return data;
  if (data.is_array() && !data.empty() && data.front().is_object()) return data.front();
  return Json::object();
}

}  // namespace

OutgoingFrame SocketHub::TextFrame(int action, int packetId, Json data) {
  Json frame;
  frame[std::string(t::kFrameAction)] = action;
  if (!data.is_null()) frame[std::string(t::kFrameData)] = std::move(data);
  frame[std::string(t::kFramePacketId)] = packetId;
  return {frame.dump(), false};
}

OutgoingFrame SocketHub::RpcReply(int packetId, const std::string& userId, int action, int errorCode,
                                  const std::string& message, Json data) {
  Json details;
  details[std::string(t::kFrameErrorCode)] = errorCode;
  if (!message.empty()) details[std::string(t::kFrameErrorMessage)] = message;
  details[std::string(t::kFrameAction)] = action;
  details[std::string(t::kFrameData)] = std::move(data);
  Json frame;
  frame[std::string(t::kFrameAction)] = a::kRpcReply;
  frame[std::string(t::kFramePacketId)] = packetId;
  frame[std::string(t::kFrameUserId)] = userId;
  frame[std::string(t::kFrameData)] = Json::array({details});
  return {frame.dump(), false};
}

void SocketHub::Opened(const std::shared_ptr<SocketConnection>& connection) {
  std::lock_guard lock(mutex_);
  peers_[connection.get()] = Peer{connection, false, 0};
}

void SocketHub::Closed(const SocketConnection* connection) {
  std::string userId;
  {
    std::lock_guard lock(mutex_);
    const auto it = peers_.find(connection);
    if (it == peers_.end()) return;
    const bool wasOnline = it->second.authenticated && connection->socket == "main";
    userId = connection->userId;
    peers_.erase(it);
    if (!wasOnline || core_.stopping) return;
  }
  RelayPresence(userId, 0);
}

bool SocketHub::Received(const std::shared_ptr<SocketConnection>& connection, const std::string& bytes,
                         bool binary) {
  try {
    return binary ? ReceivedBinary(connection, bytes) : ReceivedText(connection, bytes);
  } catch (const std::exception& ex) {
    core_.Log("socket " + connection->socket + " of " + connection->userId + ": " + ex.what());
    return false;
  }
}

std::optional<std::string> SocketHub::CheckLogin(const SocketConnection& connection, const Json& login,
                                                 const std::string& frameSessionKey) {
  const std::string userId = TextMember(login, t::kUserId);
  const std::string token = TextMember(login, t::kLoginToken);
  const std::string timeStamp = TextMember(login, t::kTimeStamp);
  if (userId.empty() || token.empty() || timeStamp.empty()) return "log-in without user, token or time stamp";
  if (userId != connection.userId) return "log-in for another user than the connection's";
  std::optional<PlayerRow> player;
  {
    std::lock_guard lock(core_.stateMutex);
    player = core_.state.Player(userId);
  }
  if (!player || player->sessionKey.empty()) return "unknown user";
  if (!SameText(frameSessionKey, player->sessionKey)) return "stale session key";
  if (!SameText(token, core_.signer->LoginToken(timeStamp, userId, player->sessionKey))) return "bad token";
  return std::nullopt;
}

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
  record.action = action.value_or(-1);
  record.packetId = packetId.value_or(0);
  core_.Record(record);
  if (!action || !packetId) {
    core_.Log("socket " + connection->socket + " of " + connection->userId +
              ": a text frame without an integer action and packet id; closing");
    return false;
  }
  const Json data = frame.contains(t::kFrameData) ? frame[std::string(t::kFrameData)] : Json();
  const Json values = FirstDictionary(data);
  const std::string sessionKey = TextMember(frame, t::kFrameSessionKey);

  if (*action == a::kPing) {
    connection->Send(TextFrame(a::kPing, *packetId, data));
    return true;
  }
  if (*action == a::kUserLogin || *action == a::kLoginToRaceSocket) {
    const bool race = *action == a::kLoginToRaceSocket;
    const int replyAction = race ? a::kRaceSocketLoggedIn : a::kUserLogin;
    const auto refusal = CheckLogin(*connection, values, sessionKey);
    {
      std::lock_guard lock(mutex_);
      peers_[connection.get()].authenticated = !refusal;
      if (!refusal && race) peers_[connection.get()].presence = 3;
    }
    if (refusal) {
      core_.Log("socket log-in of " + connection->userId + " refused: " + *refusal);
      connection->Send(RpcReply(*packetId, connection->userId, replyAction, texts::errors::kBadToken,
                                *refusal, Json::object()));
      connection->Send(TextFrame(a::kAuthenticationFailed, *packetId, Json::array({Json::object()})));
      return true;
    }
    Json reply = {{std::string(t::kUserId), connection->userId}};
    if (race) {
      std::string room = TextMember(values, t::kRoomId);
      reply[std::string(t::kRoomId)] = room.empty() ? "room-1" : room;
    }
    connection->Send(RpcReply(*packetId, connection->userId, replyAction, 0, "", reply));
    return true;
  }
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
        std::lock_guard lock(core_.stateMutex);
        for (const Json& id : *ids) {
          if (id.is_string() && !id.get<std::string>().empty() && id.get<std::string>() != connection->userId &&
              id.get<std::string>().size() <= 64) {
            core_.state.AddFriend(connection->userId, id.get<std::string>());
          }
        }
      }
      connection->Send(TextFrame(a::kGetFriendList, *packetId,
                                 Json::array({Json{{std::string(t::kFriendList), FriendList(connection->userId)}}})));
      return true;
    }
    case a::kTeammateList: {
      std::vector<std::string> members;
      {
        std::lock_guard lock(core_.stateMutex);
        const auto player = core_.state.Player(connection->userId);
        if (player && !player->teamId.empty()) members = core_.state.TeamMembers(player->teamId);
      }
      std::erase(members, connection->userId);
      connection->Send(TextFrame(a::kTeamPresenceListReply, *packetId, WithPresence(members)));
      return true;
    }
    default:
      core_.Log("socket " + connection->socket + ": action " + std::to_string(*action) + " recorded, not answered");
      return true;
  }
}

bool SocketHub::ReceivedBinary(const std::shared_ptr<SocketConnection>& connection, const std::string& bytes) {
  SocketMessages::SocketMessageHeader header;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto status = records::ReadRecord(std::span<const std::uint8_t>(data, bytes.size()), header);
  RecordedFrame record;
  record.socket = connection->socket;
  record.userId = connection->userId;
  record.binary = true;
  record.time = std::chrono::system_clock::now();
  record.action = status ? header.get_a() : -1;
  record.packetId = status ? header.get_id() : 0;
  core_.Record(record);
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
  if (header.get_a() == a::kUserStatusUpdate && header.get_data()) {
    SocketMessages::SocketMessageUserStatusUpdate update;
    const auto& payload = *header.get_data();
    if (!records::ReadRecord(std::span<const std::uint8_t>(payload.data(), payload.size()), update)) {
      core_.Log("socket presence of " + connection->userId + " does not decode; ignored");
      return true;
    }
    if (update.get_u() != connection->userId) {
      core_.Log("socket presence for another user than the connection's ignored");
      return true;
    }
    {
      std::lock_guard lock(mutex_);
      peers_[connection.get()].presence = static_cast<int>(update.get_s());
    }
    if (connection->socket == "main") RelayPresence(connection->userId, static_cast<int>(update.get_s()));
  }
  return true;
}

void SocketHub::RelayPresence(const std::string& userId, int presence) {
  std::vector<std::string> friends;
  {
    std::lock_guard lock(core_.stateMutex);
    friends = core_.state.Friends(userId);
  }
  SocketMessages::SocketMessageUserStatusUpdate update;
  update.set_u(userId);
  update.set_s(static_cast<SocketMessages::SSUserPresence>(std::clamp(presence, 0, 4)));
  std::string payload;
  records::WriteRecord(update, payload);
  SocketMessages::SocketMessageHeader header;
  header.set_a(a::kUserStatusUpdate);
  header.set_data(records::Bytes(payload.begin(), payload.end()));
  std::string bytes;
  records::WriteRecord(header, bytes);
  std::vector<std::shared_ptr<SocketConnection>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, peer] : peers_) {
      if (!peer.authenticated || key->socket != "main") continue;
      if (std::find(friends.begin(), friends.end(), key->userId) == friends.end()) continue;
      if (auto c = peer.connection.lock()) targets.push_back(std::move(c));
    }
  }
  for (const auto& target : targets) target->Send({bytes, true});
}

Json SocketHub::FriendList(const std::string& userId) {
  std::vector<std::string> friends;
  {
    std::lock_guard lock(core_.stateMutex);
    friends = core_.state.Friends(userId);
  }
  return WithPresence(friends);
}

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

/*
 * Maps a chat message to JSON and back, one member per property. The two lists of names have to
 * stay equal, or a value that is written would not be read again.
 */
#include "model/chat_message.h"

#include "model/json_members.h"

void to_json(nlohmann::ordered_json& json, const ChatMessage& m) {
  json = nlohmann::ordered_json{
      {"Message", m.Message},
      {"UserID", m.UserID},
      {"Username", m.Username},
      {"AvatarVersion", m.AvatarVersion},
      {"Ts", m.Ts},
      {"messageType", m.messageType},
      {"expirationDate", m.expirationDate},
      {"messageID", m.messageID},
  };
}

// Reading overwrites the given message in place, so start from a fresh one if missing members are
// to end up at their defaults.
void from_json(const nlohmann::ordered_json& json, ChatMessage& m) {
  json_members::RequireObject(json, "ChatMessage");
  using json_members::Read;
  Read(json, "Message", m.Message);
  Read(json, "UserID", m.UserID);
  Read(json, "Username", m.Username);
  Read(json, "AvatarVersion", m.AvatarVersion);
  Read(json, "Ts", m.Ts);
  Read(json, "messageType", m.messageType);
  Read(json, "expirationDate", m.expirationDate);
  Read(json, "messageID", m.messageID);
}

// One chat message as the chat store keeps it; its JSON member names are the property names
// below, as in the chat cache files.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct ChatMessage {
  std::string Message;
  std::string UserID;
  std::string Username;
  int32_t AvatarVersion = 0;
  // Seconds since 1970.
  double Ts = 0.0;
  int32_t messageType = 0;
  int64_t expirationDate = 0;
  int64_t messageID = 0;
};

void to_json(nlohmann::ordered_json& json, const ChatMessage& message);
// Members that are missing or of another kind leave their property at its default.
void from_json(const nlohmann::ordered_json& json, ChatMessage& message);

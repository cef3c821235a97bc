// A chat conversation: its messages in time order, oldest first, and the bookkeeping the chat
// store keeps with it. Messages are shared objects, so a clone has its own list of the same
// messages. Its JSON member names are the property names below. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/chat_message.h"

// The fixed conversation ids of the chat store; a private conversation's id is the other
// player's user id. Every folder names these conversations through these constants.
namespace ChatConversationIDs {
inline constexpr const char* Team = "TeamChat";
inline constexpr const char* RaceRoom = "RaceRoomChat";
inline constexpr const char* Broadcast = "BroadcastChat";
}  // namespace ChatConversationIDs

class ChatConversation {
 public:
  using MessageList = std::vector<std::shared_ptr<ChatMessage>>;

  // The chat server's clock in seconds since 1970 (the device clock plus the chat server's
  // offset), installed at start-up by the chat store; the device's UTC clock until then.
  static void SetServerTimeStampSource(std::function<double()> source);
  static double ServerTimeStamp();

  ChatConversation() = default;

  // Resets the bookkeeping for a new conversation of that id; the messages stay.
  void FreshConversation(const std::string& id);
  // Inserts in time order; a message with the time stamp of existing ones goes before them.
  void AddChatMessagesObject(std::shared_ptr<ChatMessage> message);
  // All values copied; a new list holding the same message objects.
  ChatConversation Clone() const { return *this; }
  // By Order: 0 when equal, -1 when this one's is smaller, 1 otherwise.
  int CompareTo(const ChatConversation& other) const;

  MessageList ChatMessages;
  std::string ChatConversationID;
  bool HasUnreadMessages = false;
  int32_t Order = 0;
  double TimeLastMessageReceived = 0.0;
  int32_t AvatarVersion = 0;
};

void to_json(nlohmann::ordered_json& json, const ChatConversation& conversation);
void from_json(const nlohmann::ordered_json& json, ChatConversation& conversation);

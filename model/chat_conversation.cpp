/*
 * Keeps a conversation's messages sorted by time stamp, supplies the clock for new conversations,
 * and converts conversations to and from JSON. Insertion relies on the list being sorted already,
 * while loading takes messages in the order of the file. The clock source is shared by all
 * conversations.
 */
#include "model/chat_conversation.h"

#include <chrono>

#include "engine/engine.h"
#include "model/json_members.h"

namespace {

// Being a local static, the source is built on first use, so it can be installed at any point of
// start-up.
std::function<double()>& TimeStampSource() {
  static std::function<double()> source;
  return source;
}

}  // namespace

void ChatConversation::SetServerTimeStampSource(std::function<double()> source) {
  TimeStampSource() = std::move(source);
}

// Tries the installed source, then the running engine's clock, then the system clock. Installing
// an empty function brings the last two back into use.
double ChatConversation::ServerTimeStamp() {
  if (const auto& source = TimeStampSource()) return source();
  if (const Engine* engine = Engine::Current()) return engine->UtcNow();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void ChatConversation::FreshConversation(const std::string& id) {
  ChatConversationID = id;
  // The new conversation counts as active from now, not from 1970.
  TimeLastMessageReceived = ServerTimeStamp();
  HasUnreadMessages = false;
  Order = 0;
  AvatarVersion = 0;
}

// Changes the list only: the unread flag and the time of the last message are left to the caller.
// A null message is dropped.
void ChatConversation::AddChatMessagesObject(std::shared_ptr<ChatMessage> message) {
  if (!message) return;
  if (ChatMessages.empty() || !(message->Ts < ChatMessages.back()->Ts)) {
    ChatMessages.push_back(std::move(message));
    return;
  }
  // After the last message (seen from the end) that is not newer than the new one: stamps are
  // whole seconds, so messages of one second keep the order they arrived in.
  size_t at = ChatMessages.size();
  while (at > 0 && message->Ts < ChatMessages[at - 1]->Ts) --at;
  // With stamps 5, 7, 7 and a new 5, the index falls from 3 to 1 and the message lands right after
  // the existing 5.
  ChatMessages.insert(ChatMessages.begin() + static_cast<std::ptrdiff_t>(at), std::move(message));
}

int ChatConversation::CompareTo(const ChatConversation& other) const {
  if (Order == other.Order) return 0;
  return Order < other.Order ? -1 : 1;
}

void to_json(nlohmann::ordered_json& json, const ChatConversation& c) {
  auto messages = nlohmann::ordered_json::array();
  for (const auto& message : c.ChatMessages) {
    // Null entries are left out, so the written array can be shorter than the list.
    if (message) messages.push_back(*message);
  }
  json = nlohmann::ordered_json{
      {"ChatMessages", std::move(messages)},
      {"ChatConversationID", c.ChatConversationID},
      {"HasUnreadMessages", c.HasUnreadMessages},
      {"Order", c.Order},
      {"TimeLastMessageReceived", c.TimeLastMessageReceived},
      {"AvatarVersion", c.AvatarVersion},
  };
}

void from_json(const nlohmann::ordered_json& json, ChatConversation& c) {
  json_members::RequireObject(json, "ChatConversation");
  if (const auto it = json.find("ChatMessages"); it != json.end() && it->is_array()) {
    // Cleared only once an array was found; otherwise the conversation keeps the messages it had.
    c.ChatMessages.clear();
    for (const auto& element : *it) {
      // Other kinds of element are skipped. Each message starts from a default one, so its missing
      // members get default values.
      if (element.is_object())
        c.ChatMessages.push_back(std::make_shared<ChatMessage>(element.get<ChatMessage>()));
    }
  }
  using json_members::Read;
  Read(json, "ChatConversationID", c.ChatConversationID);
  Read(json, "HasUnreadMessages", c.HasUnreadMessages);
  Read(json, "Order", c.Order);
  Read(json, "TimeLastMessageReceived", c.TimeLastMessageReceived);
  Read(json, "AvatarVersion", c.AvatarVersion);
}

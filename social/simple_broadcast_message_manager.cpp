/*
 * Polls the server for broadcast messages on a repeating timer and adds them to the broadcast
 * conversation in ChatManager. StartTimer drives GetSimpleBroadcastMessages, which sends the
 * newest time seen so far, and HandleReply adds the returned entries and moves that time forward.
 * LastMessageReceived links the two steps. SendSimpleBroadcastMessage adds a message locally
 * without touching that time, and the next poll picks it up from the conversation.
 */
#include "social/simple_broadcast_message_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "api/vc_web_inventory_requests.h"
#include "foundation/juv_log.h"
#include "model/model_services.h"
#include "model/player_services.h"
#include "model/user.h"
#include "social/chat_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

namespace Ids = ChatConversationIDs;
using Json = SimpleBroadcastMessageManager::Json;
using M = SimpleBroadcastMessageManager;

// The whole text has to be a decimal number that fits: "1700" gives 1700, while "17a", " 17", an
// empty text and a number out of range give nullopt.
std::optional<int64_t> ParseInt64(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// The pointer leads into the element itself, so it is valid only as long as the reply is. Null
// means the entry is missing or not a string.
const std::string* TextEntry(const Json& element, const char* key) {
  const auto it = element.find(key);
  return it != element.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

void Skip(size_t index, std::string_view why) {
  JUVLog::Warning("SimpleBroadcastMessageManager: broadcast message " + std::to_string(index) +
                  " skipped: " + std::string(why));
}

}  // namespace

SimpleBroadcastMessageManager& SimpleBroadcastMessageManager::SharedInstance() {
  static SimpleBroadcastMessageManager instance;
  return instance;
}

bool SimpleBroadcastMessageManager::TimerRunning() const {
  return pollTimer_ && pollTimer_->IsValid() && !pollTimer_->IsDeleted();
}

void SimpleBroadcastMessageManager::StartTimer() {
  // Keeps a second call from starting another timer beside the first.
  if (TimerRunning()) return;
  const int64_t seconds = StaticDataManager::SharedInstance().GameSettings().SimpleBroadcastInterval;
  // Clamping before the multiplication keeps the result within an int: the limit is 2147483
  // seconds, so 3000000 becomes 2147483000 ms. A negative setting becomes 0.
  const int64_t repeatMs = std::clamp<int64_t>(seconds, 0, INT32_MAX / 1000) * 1000;
  pollTimer_ = UnityTimer::StartTimer([this] { GetSimpleBroadcastMessages(); }, 0,
                                      static_cast<int>(repeatMs));
}

void SimpleBroadcastMessageManager::GetSimpleBroadcastMessages() {
  const auto conversation = ChatManager::SharedInstance().GetConversation(Ids::Broadcast);
  for (const auto& message : conversation->ChatMessages) {
    if (message->Ts > static_cast<double>(LastMessageReceived)) {
      // The fraction is dropped, so a message at 1700.9 stores 1700. It passes the test again on
      // the next poll and stores the same 1700.
      LastMessageReceived = static_cast<int64_t>(std::trunc(message->Ts));
    }
  }
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  // Without a signed-in user the request carries an empty ID. A failed request is ignored and
  // leaves the time unchanged, so the next poll asks from the same point.
  VCWebSimpleBroadcastMessages::GetSimpleBroadcastMessages(
      user ? user->UserID : std::string(), LastMessageReceived,
      [](const Json& reply) { SimpleBroadcastMessageManager::SharedInstance().HandleReply(reply); },
      [](const Error&) {});
}

void SimpleBroadcastMessageManager::HandleReply(const Json& reply) {
  if (!reply.is_object()) return;
  const auto entry = reply.find(kMessagesKey);
  if (entry == reply.end() || entry->is_null()) return;
  if (!entry->is_array()) {
    JUVLog::Warning("SimpleBroadcastMessageManager: the reply's messages are not a list; ignored");
    return;
  }
  ChatManager& chat = ChatManager::SharedInstance();
  if (entry->empty()) {
    chat.GetConversation(Ids::Broadcast);
    return;
  }
  // A bad entry is logged and skipped on its own, so the rest of the list still arrives.
  for (size_t i = 0; i < entry->size(); ++i) {
    const Json& element = (*entry)[i];
    if (!element.is_object()) {
      Skip(i, "not a dictionary");
      continue;
    }
    const std::string* time = TextEntry(element, kTimeKey);
    const std::string* sender = TextEntry(element, kSenderKey);
    const std::string* text = TextEntry(element, kTextKey);
    const std::string* expires = TextEntry(element, kExpirationKey);
    const std::string* id = TextEntry(element, kMessageIDKey);
    // All five entries must be strings; a time sent as a JSON number is skipped as well.
    if (!time || !sender || !text || !expires || !id) {
      Skip(i, "an entry is missing or not a text");
      continue;
    }
    const auto ts = ParseInt64(*time);
    if (!ts) {
      Skip(i, "its time is not a whole number");
      continue;
    }
    // The time has to parse, but an expiration or ID that does not parse becomes 0 and the message
    // is still added.
    chat.AddChatMessage(Ids::Broadcast, ChatManager::kSystemSenderID, *sender,
                        static_cast<double>(*ts), *text, kBroadcastAvatarVersion,
                        kBroadcastMessageType, ParseInt64(*expires).value_or(0),
                        ParseInt64(*id).value_or(0));
    // Only added messages count, and the time never goes back: times 5, 9 and 7 leave 9, whatever
    // order the list has.
    if (*ts > LastMessageReceived) LastMessageReceived = *ts;
  }
}

void SimpleBroadcastMessageManager::SendSimpleBroadcastMessage(const std::string& senderName,
                                                               const std::string& text,
                                                               int64_t time, int32_t messageID,
                                                               int64_t expiration) {
  // An expiration of 0 stands for none given, so the default lifetime is counted from the
  // message's own time, not from the current clock.
  if (expiration == 0) expiration = time + kDefaultLifetimeSeconds;
  ChatManager::SharedInstance().AddChatMessage(
      Ids::Broadcast, ChatManager::kSystemSenderID, senderName, static_cast<double>(time), text,
      kBroadcastAvatarVersion, kBroadcastMessageType, expiration, static_cast<int64_t>(messageID));
}

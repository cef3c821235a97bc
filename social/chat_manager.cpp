/*
 * Holds the loaded conversations in one list and fills it on demand: GetConversation finds an
 * entry or has LoadConversation make it, from a cache file where the id has one. AddChatMessage
 * builds on that, setting the unread flag, trimming to the cap and posting a notification. It
 * writes no file; SaveConversation is a separate call. Unread flags depend on what the
 * ChatScreenConversation service reports as open and shown. Conversations and messages are shared
 * pointers, so callers hold the store's own objects, not copies.
 */
#include "social/chat_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/localization.h"
#include "foundation/game_timer.h"
#include "foundation/geometry.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/room/race_room_info.h"
#include "model/model_services.h"
#include "model/player_services.h"
#include "model/user.h"
#include "ui/navigation_commander.h"

namespace {

namespace Ids = ChatConversationIDs;

// Keeping the pointer apart from SharedInstance lets Exists look without creating a store and lets
// OnApplicationQuit destroy it.
std::unique_ptr<ChatManager>& Instance() {
  static std::unique_ptr<ChatManager> instance;
  return instance;
}

// Empty when nobody is signed in; callers must test for that before comparing ids.
std::string SignedInUserID() {
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  return user ? user->UserID : std::string();
}

std::string SystemSenderName() { return Localization::Get(ChatManager::kSystemSenderNameKey); }

}  // namespace

bool ChatScreenConversation::ChatScreenIsOpen() {
  return NavigationCommander::SharedInstance().CurrentModalControllerClassName() ==
         ChatManager::kChatScreenClassName;
}

ChatManager& ChatManager::SharedInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<ChatManager>();
  return *instance;
}

bool ChatManager::Exists() { return Instance() != nullptr; }

void ChatManager::OnApplicationQuit() { Instance().reset(); }

ChatManager::ChatManager() = default;

ChatManager::~ChatManager() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

// May be called repeatedly. While nobody is signed in, the last served player is remembered: A,
// then nobody, then B drops A's chats at B's call, whereas A, then nobody, then A keeps them.
void ChatManager::ConfigureWithMaxTeamChatMessage(int cap) {
  const std::string user = SignedInUserID();
  if (servedUserID_ && !user.empty() && *servedUserID_ != user) DropOtherPlayersChats();
  if (!user.empty()) servedUserID_ = user;
  // Stored messages are not trimmed here; a lower cap takes effect when the next team message is
  // added.
  teamCap_ = cap;
  auto& center = NSNotificationCenter::DefaultCenter();
  // Removing the observer first leaves a single registration however often this runs.
  center.RemoveObserver(this, JoinRaceChatHelper::EnterChatRoomReplyNotification);
  center.AddObserver<&ChatManager::NewRaceChatRoomJoined>(
      this, JoinRaceChatHelper::EnterChatRoomReplyNotification);
}

void ChatManager::DropOtherPlayersChats() {
  std::erase_if(conversations_, [](const ConversationPtr& c) {
    return c->ChatConversationID != Ids::Team && c->ChatConversationID != Ids::Broadcast;
  });
  // The counter can restart because the conversations numbered from it have just been dropped.
  nextConversationOrder_ = 1;
  LastConversationID.clear();
  RaceChatShortCache.clear();
  ChatLobbyMessageToDisplay.reset();
  // Find is used rather than GetConversation, so a broadcast conversation that is not loaded stays
  // that way.
  if (const auto broadcast = Find(Ids::Broadcast)) RemoveUnsavedMessage(broadcast.get());
}

void ChatManager::NewRaceChatRoomJoined(const NSNotification& notification) {
  // The pointer form of any_cast gives null for a missing or different payload, which then leads
  // to the default room name.
  const auto* extra = std::any_cast<EnterChatRoomReplyExtra>(&notification.ExtraInfo);
  const RaceRoomInfo* room = extra ? extra->roomInfo.get() : nullptr;
  CurrentRaceChatRoomName =
      room && room->RoomName ? *room->RoomName : std::string(kDefaultRaceChatRoomName);
  // Must come before the welcome is added below: it discards the previous room's messages and the
  // short cache, and would discard the welcome too.
  RemoveConversation(Ids::RaceRoom);
  bool firstTime = false;
  if (notification.UserInfo.is_object()) {
    const auto it = notification.UserInfo.find(kFirstTimeKey);
    // The type is checked before get, which would throw on a non-boolean; a missing or odd flag
    // counts as false.
    firstTime = it != notification.UserInfo.end() && it->is_boolean() && it->get<bool>();
  }
  ChatLobbyMessageToDisplay = nullptr;
  if (firstTime) {
    ChatLobbyMessageToDisplay =
        AddChatMessage(Ids::RaceRoom, kSystemSenderID, SystemSenderName(), GetMainServerTimeStamp(),
                       Localization::Get(kFirstRoomWelcomeKey), 0, 2, 0, 0);
  }
}

// Returns null for an id that is not loaded and never loads it, so callers can check without side
// effects.
ChatManager::ConversationPtr ChatManager::Find(const std::string& id) const {
  for (const auto& c : conversations_) {
    if (c->ChatConversationID == id) return c;
  }
  return nullptr;
}

// The empty check keeps a message with an empty sender id from counting as the player's own while
// nobody is signed in.
bool ChatManager::IsOwnMessage(const std::string& userID) const {
  const std::string user = SignedInUserID();
  return !user.empty() && userID == user;
}

bool ChatManager::ChatScreenShows(const std::string& id) const {
  const auto shown = ServiceSlot<ChatScreenConversation>::Get().ShownConversationID();
  return shown && *shown == id;
}

ChatManager::MessagePtr ChatManager::AddChatMessage(const std::string& conversationID,
                                                    const std::string& userID,
                                                    const std::string& userName, double ts,
                                                    const std::string& message,
                                                    int32_t avatarVersion, int32_t messageType,
                                                    int64_t expiration, int64_t messageID) {
  const bool own = IsOwnMessage(userID);
  const bool team = conversationID == Ids::Team;
  const bool raceRoom = conversationID == Ids::RaceRoom;
  // The lower bound of 0 keeps a negative cap from turning into a huge size_t.
  const size_t cap = static_cast<size_t>(std::max(team ? teamCap_ : kDefaultMessageCap, 0));
  // Fetched before the broadcast checks, so even a dropped message leaves its conversation loaded.
  const ConversationPtr conversation = GetConversation(conversationID);

  if (conversationID == Ids::Broadcast) {
    if (static_cast<double>(expiration) < GameTimer::SharedInstance().GetTime()) return nullptr;
    // Negative ids skip the duplicate check: id 7 arriving twice is stored once, while two notices
    // with kUnsavedMessageID are both stored.
    if (messageID >= 0) {
      for (const auto& stored : conversation->ChatMessages) {
        if (stored && stored->messageID == messageID) return nullptr;
      }
    }
  }

  // The sender id is compared with the localised system name because the team welcome passes that
  // name as its id; changing one side alone would make the welcome count as unread.
  if (own || userID == SystemSenderName()) {
    conversation->HasUnreadMessages = false;
  } else if (ServiceSlot<ChatScreenConversation>::Get().ChatScreenIsOpen()) {
    // With the screen open, a private message that arrives while the team is shown becomes unread,
    // and one for the shown conversation is read. Race-room messages count as read here, and leave
    // the flag as it was when the screen is closed.
    conversation->HasUnreadMessages = !(ChatScreenShows(conversationID) || raceRoom);
  } else if (!raceRoom) {
    conversation->HasUnreadMessages = true;
  }

  auto entry = std::make_shared<ChatMessage>();
  entry->Message = message;
  entry->UserID = userID;
  entry->Username = userName;
  entry->Ts = ts;
  entry->messageType = messageType;
  entry->expirationDate = expiration;
  entry->messageID = messageID;
  // Zero or less means no version was given and leaves the conversation's avatar version
  // untouched.
  if (avatarVersion > 0) {
    entry->AvatarVersion = avatarVersion;
    conversation->AvatarVersion = avatarVersion;
  }
  conversation->TimeLastMessageReceived = std::trunc(ts);
  conversation->AddChatMessagesObject(entry);
  auto& messages = conversation->ChatMessages;
  if (messages.size() > cap) {
    // Removes the whole excess from the front at once: with 51 messages and a cap lowered to 30,
    // the first 21 go.
    messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(messages.size() - cap));
  }
  if (raceRoom) {
    RaceChatShortCache.push_back(entry);
    // One entry was added, so removing one is enough to return to the limit. The cache shares the
    // entries, so they outlive trimming of the conversation.
    if (RaceChatShortCache.size() > kRaceChatShortCacheSize) RaceChatShortCache.erase(RaceChatShortCache.begin());
  }
  // Posted last, so observers find the message stored and the unread flag already set. It is sent
  // for the player's own messages too.
  NSNotificationCenter::DefaultCenter().PostNotification(kUnseenChatReceivedNotification, nullptr,
                                                         conversationID);
  return entry;
}

ChatManager::ConversationPtr ChatManager::GetConversation(const std::string& id) {
  if (auto found = Find(id)) return found;
  return LoadConversation(id);
}

// Loading, saving and removing all ask this whether to touch storage, so an id accepted here is
// persisted by all three.
std::optional<std::string> ChatManager::CacheFileName(const std::string& id) {
  if (id != Ids::Team && id != Ids::Broadcast) return std::nullopt;
  return std::string(kCacheDirectory) + "/" + id + kCacheFileExtension;
}

ChatManager::ConversationPtr ChatManager::LoadConversation(const std::string& id) {
  JUVDebug::Assert(Find(id) == nullptr, "ChatManager.LoadConversation: the conversation is new");
  // Returning the existing object keeps one conversation per id should the assertion not stop the
  // program.
  if (auto found = Find(id)) return found;
  auto conversation = std::make_shared<ChatConversation>();
  if (const auto file = CacheFileName(id); file && LocalStorageUtil::IsSafeName(*file)) {
    if (auto loaded = LocalStorageUtil::SharedInstance().Load<ChatConversation>(*file)) {
      if (loaded->ChatConversationID.empty() || loaded->ChatConversationID == id) {
        *conversation = std::move(*loaded);
      } else {
        // A file that holds another conversation is not this one's: start empty.
        JUVDebug::Assert(false, "ChatManager.LoadConversation: the cache file's id matches");
      }
    } else {
      JUVLog::Warning("ChatManager: the cache file " + *file + " cannot be read; starting empty");
    }
    // Other methods use the stored messages without a null check, so null entries from a file must
    // go here.
    std::erase(conversation->ChatMessages, nullptr);
  }
  // The id is still empty when no usable file was read, or when the file held none.
  if (conversation->ChatConversationID.empty()) conversation->FreshConversation(id);
  // Assigned after loading, so a saved order never wins. Private conversations get 1, 2, 3 and so
  // on as they are first loaded.
  if (id == Ids::Broadcast) {
    conversation->Order = 0;
  } else if (id == Ids::Team) {
    conversation->Order = 1;
  } else if (id == Ids::RaceRoom) {
    conversation->Order = 2;
  } else {
    conversation->Order = nextConversationOrder_++;
  }
  if (id == Ids::Broadcast) RemoveExpiredMessages(conversation.get());
  conversations_.push_back(conversation);
  return conversation;
}

void ChatManager::SaveConversation(const std::string& id) {
  const auto file = CacheFileName(id);
  // A conversation that is not loaded is not saved, so its file is never overwritten with an empty
  // one.
  const ConversationPtr conversation = file ? Find(id) : nullptr;
  if (!conversation) return;
  conversation->ChatConversationID = id;
  auto& storage = LocalStorageUtil::SharedInstance();
  if (id == Ids::Broadcast) {
    // The device's notices are taken out of a copy; the live conversation keeps them for the rest
    // of the run.
    ChatConversation copy = conversation->Clone();
    RemoveUnsavedMessage(&copy);
    storage.SaveAsync(*file, copy);
  } else {
    // Encoded here, on the main thread: the worker only writes the bytes.
    storage.SaveAsync(*file, *conversation);
  }
}

// A welcome is added only to an empty race-room or team conversation; others may come back empty.
// AddChatMessage finds the same object by id, so the returned pointer already holds the welcome.
ChatManager::ConversationPtr ChatManager::CreateEmptyOrGetCurrent(const std::string& id,
                                                                  int32_t avatarVersion) {
  const ConversationPtr conversation = GetConversation(id);
  if (avatarVersion > 0) conversation->AvatarVersion = avatarVersion;
  if (conversation->ChatMessages.empty()) {
    if (id == Ids::RaceRoom) {
      AddChatMessage(id, kSystemSenderID, SystemSenderName(), GetMainServerTimeStamp(),
                     Localization::Get(kRaceRoomWelcomeKey), 0, 2, 0, 0);
    } else if (id == Ids::Team) {
      const std::string system = SystemSenderName();
      AddChatMessage(id, system, system, GetMainServerTimeStamp(), Localization::Get(kTeamWelcomeKey),
                     avatarVersion, 0, 0, 0);
    }
  }
  return conversation;
}

std::vector<ChatManager::ConversationPtr> ChatManager::GetConversationListOrdered(
    bool includeTeam) const {
  std::vector<ConversationPtr> list;
  for (const auto& c : conversations_) {
    if (c->ChatConversationID == Ids::RaceRoom) continue;
    if (!includeTeam && c->ChatConversationID == Ids::Team) continue;
    list.push_back(c);
  }
  // The stable sort keeps load order between conversations that compare equal.
  std::stable_sort(list.begin(), list.end(),
                   [](const ConversationPtr& a, const ConversationPtr& b) { return a->CompareTo(*b) < 0; });
  return list;
}

// Built on the ordered list, so the race room never appears here even when its flag is set.
std::vector<ChatManager::ConversationPtr> ChatManager::GetUnreadConversations() const {
  std::vector<ConversationPtr> list = GetConversationListOrdered(true);
  std::erase_if(list, [](const ConversationPtr& c) { return !c->HasUnreadMessages; });
  return list;
}

// Asking about an unknown id creates that conversation, which then shows up in the lists.
bool ChatManager::HasUnreadConversations(const std::string& id) {
  return GetConversation(id)->HasUnreadMessages;
}

void ChatManager::MarkConversationRead(const std::string& id) {
  const ConversationPtr conversation = GetConversation(id);
  JUVDebug::Assert(conversation, "ChatManager.MarkConversationRead: the conversation exists");
  if (conversation) conversation->HasUnreadMessages = false;
}

// Changes only the message types; the conversation's HasUnreadMessages flag is left as it is.
void ChatManager::MarkAllSBMessagesRead() {
  if (const auto broadcast = Find(Ids::Broadcast)) {
    for (const auto& message : broadcast->ChatMessages) message->messageType = 0;
  }
}

void ChatManager::RemoveConversation(const std::string& id) {
  const ConversationPtr conversation = Find(id);
  if (!conversation) return;
  // The local pointer keeps the conversation alive after this, so id stays valid even if the
  // caller passed the conversation's own id field.
  std::erase(conversations_, conversation);
  if (id == Ids::RaceRoom) {
    RaceChatShortCache.clear();
  } else if (LastConversationID == Ids::Team) {
    LastConversationID.clear();
  }
  if (const auto file = CacheFileName(id); file && LocalStorageUtil::IsSafeName(*file)) {
    auto& storage = LocalStorageUtil::SharedInstance();
    if (storage.Exists(*file)) storage.Delete(*file);
  }
}

void ChatManager::RemoveExpiredMessages(ChatConversation* conversation) {
  if (!conversation) return;
  const double now = GameTimer::SharedInstance().GetTime();
  auto& messages = conversation->ChatMessages;
  // Walks backwards so that an erase shifts only entries already checked. A message expiring
  // exactly now is kept.
  for (size_t i = messages.size(); i-- > 0;) {
    if (static_cast<double>(messages[i]->expirationDate) < now) messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ChatManager::RemoveUnsavedMessage(ChatConversation* conversation) {
  if (!conversation) return;
  std::erase_if(conversation->ChatMessages,
                [](const MessagePtr& m) { return m->messageID == kUnsavedMessageID; });
}

// A failure is only logged; the path is returned either way, so it does not prove that the folder
// exists.
std::string ChatManager::CreateCacheDirectoryIfNeeded() {
  auto& storage = LocalStorageUtil::SharedInstance();
  const std::string path = storage.GetRawPersistentDataPath() + kCacheDirectory;
  if (!storage.Exists(kCacheDirectory) && !storage.MakeDir(kCacheDirectory)) {
    JUVLog::Error(std::string(kCacheDirectoryFailure) + path);
  }
  return path;
}

// With a device clock of 1000 and an offset of -2.5 the result is 997.5. Until an offset is set,
// it equals the device clock.
double ChatManager::GetMainServerTimeStamp() const {
  return NSDate::TimeIntervalSince1970() + mainServerTimeOffset_;
}

std::string ChatManager::FilteredString(const std::string& text) {
  JUVDebug::Assert(!text.empty(), "ChatManager.FilteredString: the text is not empty");
  return filter_.FilteredString(text);
}

// ChatManager: the process-wide store of the signed-in player's chat conversations: the race room
// the player is in, the team, the broadcast conversation (server announcements and notices made
// on the device) and one private conversation per other player, by conversation id. Every chat
// message, sent or received, enters through AddChatMessage; the chat screen, the race lobby and
// the top bar read conversations and unread flags here. The team and broadcast conversations
// survive between runs as JSON cache files under the local storage root; every other
// conversation lives for the run only and touches no file. The store also owns the chat filter.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "model/chat_conversation.h"
#include "social/chat_filter.h"

// What the chat screen tells the store: whether it is open and the conversation it shows. The
// chat screen installs its own; until then the default reads the screen stack's modal screen
// and shows no conversation.
class ChatScreenConversation {
 public:
  virtual ~ChatScreenConversation() = default;
  // The current modal screen is the chat screen.
  virtual bool ChatScreenIsOpen();
  // The id of the conversation the open chat screen shows; none when it shows none.
  virtual std::optional<std::string> ShownConversationID() { return std::nullopt; }
};

class ChatManager : public NotificationObserver {
 public:
  using ConversationPtr = std::shared_ptr<ChatConversation>;
  using MessagePtr = std::shared_ptr<ChatMessage>;

  // Cache files: <kCacheDirectory>/<conversation id><kCacheFileExtension>.
  static constexpr const char* kCacheDirectory = "ChatCache";
  static constexpr const char* kCacheFileExtension = ".chat";
  // The sender id of broadcast messages and of the race-room welcome messages.
  static constexpr const char* kSystemSenderID = "system";
  // Localisation keys: the system sender's name and the welcome texts.
  static constexpr const char* kSystemSenderNameKey = "CHAT_SYSTEM_SENDER";
  static constexpr const char* kRaceRoomWelcomeKey = "CHAT_RACE_ROOM_WELCOME";
  static constexpr const char* kTeamWelcomeKey = "CHAT_TEAM_WELCOME";
  static constexpr const char* kFirstRoomWelcomeKey = "CHAT_FIRST_ROOM_WELCOME";
  static constexpr const char* kDefaultRaceChatRoomName = "Race Room";
  // The chat screen's class name, against which the open modal screen is compared.
  static constexpr const char* kChatScreenClassName = "ChatViewController";
  static constexpr const char* kUnseenChatReceivedNotification = "UnseenChatReceivedNotification";
  // The keys of EnterChatRoomReplyNotification's dictionary the store reads: the first-room flag.
  static constexpr const char* kFirstTimeKey = "firstTime";
  static constexpr const char* kCacheDirectoryFailure = "ChatManager: the chat cache folder cannot be made: ";
  // Every conversation but the team one keeps at most this many messages; the team one too until
  // configured.
  static constexpr int kDefaultMessageCap = 50;
  static constexpr size_t kRaceChatShortCacheSize = 2;
  // The message id of a broadcast notice made on the device (never saved, never deduplicated).
  static constexpr int64_t kUnsavedMessageID = -2;

  // The store, made on first use; OnApplicationQuit forgets it (the next use makes a new, empty
  // one).
  static ChatManager& SharedInstance();
  static bool Exists();
  static void OnApplicationQuit();

  ChatManager();
  ~ChatManager() override;
  ChatManager(const ChatManager&) = delete;
  ChatManager& operator=(const ChatManager&) = delete;

  // Sets the team cap and starts following race-room entries. Signed in as another player than
  // the one the store last served, it first drops what belonged to that player (private and
  // race-room conversations, the last shown id, the short cache, the lobby message and the
  // device's broadcast notices).
  void ConfigureWithMaxTeamChatMessage(int cap);
  void NewRaceChatRoomJoined(const NSNotification& notification);

  // The new message, or null when dropped (an expired or repeated broadcast message).
  MessagePtr AddChatMessage(const std::string& conversationID, const std::string& userID,
                            const std::string& userName, double ts, const std::string& message,
                            int32_t avatarVersion, int32_t messageType, int64_t expiration,
                            int64_t messageID);

  ConversationPtr GetConversation(const std::string& id);
  ConversationPtr LoadConversation(const std::string& id);
  void SaveConversation(const std::string& id);
  ConversationPtr CreateEmptyOrGetCurrent(const std::string& id, int32_t avatarVersion);
  std::vector<ConversationPtr> GetConversationListOrdered(bool includeTeam) const;
  std::vector<ConversationPtr> GetUnreadConversations() const;
  bool HasUnreadConversations(const std::string& id);
  void MarkConversationRead(const std::string& id);
  void MarkAllSBMessagesRead();
  void RemoveConversation(const std::string& id);
  static void RemoveExpiredMessages(ChatConversation* conversation);
  static void RemoveUnsavedMessage(ChatConversation* conversation);
  std::string CreateCacheDirectoryIfNeeded();

  // The main server's clock in seconds since 1970: the game clock plus the offset.
  double GetMainServerTimeStamp() const;
  double MainServerTimeOffset() const { return mainServerTimeOffset_; }
  void SetMainServerTimeOffset(double offset) { mainServerTimeOffset_ = offset; }

  std::string FilteredString(const std::string& text);
  ChatFilter& Filter() { return filter_; }
  // Clears ChatLobbyMessageToDisplay.
  void CleanUp() { ChatLobbyMessageToDisplay.reset(); }

  // Every conversation loaded in this run, in the order they were first loaded.
  const std::vector<ConversationPtr>& AllConversations() const { return conversations_; }
  int TeamMessageCap() const { return teamCap_; }
  // The cache file name of a conversation that is kept in a file; none for any other id.
  static std::optional<std::string> CacheFileName(const std::string& id);

  std::string CurrentRaceChatRoomName = kDefaultRaceChatRoomName;
  std::string LastConversationID;
  std::vector<MessagePtr> RaceChatShortCache;
  MessagePtr ChatLobbyMessageToDisplay;

 private:
  ConversationPtr Find(const std::string& id) const;
  bool IsOwnMessage(const std::string& userID) const;
  bool ChatScreenShows(const std::string& id) const;
  void DropOtherPlayersChats();

  std::vector<ConversationPtr> conversations_;
  double mainServerTimeOffset_ = 0.0;
  int teamCap_ = kDefaultMessageCap;
  int nextConversationOrder_ = 1;
  std::optional<std::string> servedUserID_;
  ChatFilter filter_;
};

// The chat store: AddChatMessage's caps, order, unread rules, avatar versions, race short cache
// and broadcast drops; the cache files of the team and broadcast conversations across two stores
// on one data folder; race-room entries; the ordered list, removal, reads and quit; another
// account signing in; the filter.
#include <fstream>
#include <set>

#include "lobby/join/join_race_chat_helper.h"
#include "lobby/room/race_room_info.h"
#include "social/chat_manager.h"
#include "tests/social/chat_store_fixture.h"

using namespace chattest;
namespace Ids = ChatConversationIDs;

namespace {

// Wraps AddChatMessage with defaults for an ordinary message. The order of the last parameters
// differs: here the type comes last, while the store takes it before the expiration and the id.
// The result is null when the store drops the message.
ChatManager::MessagePtr Add(const std::string& conversation, const std::string& sender, double ts,
                            const std::string& text = "hi", int32_t avatar = 0, int64_t expiration = 0,
                            int64_t id = 0, int32_t type = 0) {
  return ChatManager::SharedInstance().AddChatMessage(conversation, sender, sender + "-name", ts,
                                                      text, avatar, type, expiration, id);
}

std::vector<std::string> Texts(const ChatConversation& conversation) {
  std::vector<std::string> texts;
  for (const auto& m : conversation.ChatMessages) texts.push_back(m->Message);
  return texts;
}

// Keeps the order of the list it is given, which is what the ordering checks compare.
std::vector<std::string> IdsOf(const std::vector<ChatManager::ConversationPtr>& list) {
  std::vector<std::string> ids;
  for (const auto& c : list) ids.push_back(c->ChatConversationID);
  return ids;
}

// Paths are relative to the root and kept in a set, so the result depends neither on the temporary
// folder's name nor on the order in which the directory is read. Folders are not listed, so an
// empty cache folder does not count as a change.
std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& root) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), root));
  }
  return files;
}

// Plays the reply to entering a room. The store takes its data from two places: the first-time
// flag from the dictionary and the room's name from the extra.
void PostRoomEntry(const std::optional<std::string>& name, bool firstTime) {
  EnterChatRoomReplyExtra extra;
  extra.roomInfo = std::make_shared<RaceRoomInfo>(0, name, std::string("id-room-1"));
  NSNotificationCenter::DefaultCenter().PostNotification(
      JoinRaceChatHelper::EnterChatRoomReplyNotification,
      nlohmann::ordered_json{{ChatManager::kFirstTimeKey, firstTime}}, extra);
}

}  // namespace

// Treats the unread flag and the notification as two separate results of adding a message. The
// flag depends on the conversation, the sender and the open screen, while the notification is
// posted once in every row, even for the player's own message.
TEST_F(ChatStoreTest, UnreadFlagAndNotificationFollowConversationSenderAndOpenScreen) {
  // The team welcome is recognised by the localized sender name, so the row uses the same lookup
  // instead of a fixed text.
  const std::string system = Localization::Get(ChatManager::kSystemSenderNameKey);
  const double later = Now() + 3600;
  const struct {
    const char* what;
    std::string conversation;
    std::string sender;
    bool screenOpen;
    std::optional<std::string> shown;
    // The starting value is chosen so that the outcome shows: where the flag should change it
    // starts the other way round. The two race-room rows without a chat screen start from both
    // values, because there the flag is left alone.
    bool unreadBefore;
    bool unreadAfter;
  } cases[] = {
      {"another player's private message", "u-ann", "u-ann", false, std::nullopt, false, true},
      {"the player's own message", "u-ann", "u-me", false, std::nullopt, true, false},
      {"the team welcome's sender", Ids::Team, system, false, std::nullopt, true, false},
      {"open chat showing that conversation", "u-ann", "u-ann", true, "u-ann", true, false},
      {"open chat showing another one", "u-ann", "u-ann", true, "u-bob", false, true},
      {"open chat, the race room", Ids::RaceRoom, "u-ann", true, "u-bob", true, false},
      {"no chat, the race room stays unread", Ids::RaceRoom, "u-ann", false, std::nullopt, true, true},
      {"no chat, the race room stays read", Ids::RaceRoom, "u-ann", false, std::nullopt, false, false},
      {"a team message", Ids::Team, "u-ann", false, std::nullopt, false, true},
      {"a broadcast", Ids::Broadcast, ChatManager::kSystemSenderID, false, std::nullopt, false, true},
  };
  for (const auto& c : cases) {
    ChatManager::OnApplicationQuit();
    unseen.counts.clear();
    screen.open = c.screenOpen;
    screen.shown = c.shown;
    // GetConversation creates the conversation when there is none, which lets the flag be set
    // before the first message arrives.
    chat().GetConversation(c.conversation)->HasUnreadMessages = c.unreadBefore;
    // The expiration and the id matter for the broadcast row, which would be dropped without a
    // future expiration; they are passed in every row to keep one call.
    ASSERT_TRUE(Add(c.conversation, c.sender, Now(), "hi", 0, static_cast<int64_t>(later), 7))
        << c.what;
    EXPECT_EQ(chat().GetConversation(c.conversation)->HasUnreadMessages, c.unreadAfter) << c.what;
    EXPECT_EQ(unseen.counts[c.conversation], 1) << c.what;
  }
}

TEST_F(ChatStoreTest, CapsKeepTheNewestAndTheTeamCapFollowsTheSetting) {
  const struct {
    const char* what;
    std::string conversation;
    // Without a value the store is not configured, and the team falls back to the same 50 as other
    // conversations.
    std::optional<int> teamCap;
    size_t kept;
  } cases[] = {
      {"private", "u-ann", std::nullopt, 50},
      {"race room", Ids::RaceRoom, std::nullopt, 50},
      {"team before configuring", Ids::Team, std::nullopt, 50},
      {"team once configured", Ids::Team, 5, 5},
      {"private once the team is configured", "u-ann", 5, 50},
  };
  for (const auto& c : cases) {
    ChatManager::OnApplicationQuit();
    if (c.teamCap) chat().ConfigureWithMaxTeamChatMessage(*c.teamCap);
    // 60 messages, the oldest added last.
    for (int i = 1; i < 60; ++i) Add(c.conversation, "u-ann", 1000 + i, std::to_string(i));
    // Message "oldest" has time 1000 and the others 1001 to 1059. It sorts to the front and is
    // trimmed at once, although it was added last, so the cap goes by time and not by arrival.
    Add(c.conversation, "u-ann", 1000, "oldest");
    const auto conversation = chat().GetConversation(c.conversation);
    ASSERT_EQ(conversation->ChatMessages.size(), c.kept) << c.what;
    // With 60 messages and a cap of 50, "oldest" and "1" to "9" are gone and the first left is
    // "10"; with a cap of 5 it is "55".
    EXPECT_EQ(conversation->ChatMessages.front()->Message, std::to_string(60 - c.kept)) << c.what;
    EXPECT_EQ(conversation->ChatMessages.back()->Message, "59") << c.what;
  }
}

TEST_F(ChatStoreTest, MessagesGoInTimeOrderWithAvatarVersionsTimesAndTheRaceShortCache) {
  // The one message with an avatar version. It is added first, so the two that follow with version
  // 0 could overwrite the conversation's 3 if zero were taken as a value.
  Add("u-ann", "u-ann", 1000.75, "b", 3);
  // Earlier than the message before it, so it has to be inserted in front and not appended.
  Add("u-ann", "u-ann", 990, "a", 0);
  Add("u-ann", "u-ann", 1005, "c", 0);
  const auto conversation = chat().GetConversation("u-ann");
  EXPECT_EQ(Texts(*conversation), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(conversation->AvatarVersion, 3) << "a message without a version leaves it";
  EXPECT_EQ(conversation->ChatMessages[1]->AvatarVersion, 3);
  EXPECT_EQ(conversation->ChatMessages[0]->AvatarVersion, 0);
  EXPECT_EQ(conversation->TimeLastMessageReceived, 1005);
  // Time 1000.75 is cut to 1000, and it replaces the 1005 of "c": the field follows the message
  // added last, not the latest time in the list.
  Add("u-ann", "u-ann", 1000.75, "d");
  EXPECT_EQ(conversation->TimeLastMessageReceived, 1000) << "whole seconds of the last added";

  // The short cache holds two entries, so the third message pushes "r1" out. Removing the race
  // room below must empty this cache too, as it is kept apart from the conversation.
  for (const char* text : {"r1", "r2", "r3"}) Add(Ids::RaceRoom, "u-ann", Now(), text);
  ASSERT_EQ(chat().RaceChatShortCache.size(), 2u);
  EXPECT_EQ(chat().RaceChatShortCache[0]->Message, "r2");
  EXPECT_EQ(chat().RaceChatShortCache[1]->Message, "r3");
  chat().RemoveConversation(Ids::RaceRoom);
  EXPECT_TRUE(chat().RaceChatShortCache.empty());
}

// The rows build on one another in a single store, so their order matters: the repeated id 5 needs
// the "fresh" row before it, and the second id 0 needs the first. Device notices share one id and
// are exempt from the duplicate rule, which is why both are kept.
TEST_F(ChatStoreTest, BroadcastsThatExpiredOrRepeatAnIdAreDroppedSilently) {
  const int64_t later = static_cast<int64_t>(Now()) + 3600;
  const struct {
    const char* what;
    int64_t expiration;
    int64_t id;
    bool kept;
  } cases[] = {
      {"fresh", later, 5, true},
      {"expiration 0", 0, 6, false},
      {"expired", static_cast<int64_t>(Now()) - 1, 7, false},
      {"the id of a stored one", later, 5, false},
      {"id 0 the first time", later, 0, true},
      {"id 0 again", later, 0, false},
      {"a device notice", later, ChatManager::kUnsavedMessageID, true},
      {"a second device notice", later, ChatManager::kUnsavedMessageID, true},
  };
  size_t stored = 0;
  for (const auto& c : cases) {
    unseen.counts.clear();
    // The row's description doubles as the message text, with avatar version 1 and type 2.
    const auto message = Add(Ids::Broadcast, ChatManager::kSystemSenderID, Now(), c.what, 1,
                             c.expiration, c.id, 2);
    EXPECT_EQ(message != nullptr, c.kept) << c.what;
    if (c.kept) ++stored;
    // Four of the eight rows are kept, so the size ends at 4. A dropped row must leave the size as
    // it was and post no notification.
    EXPECT_EQ(chat().GetConversation(Ids::Broadcast)->ChatMessages.size(), stored) << c.what;
    EXPECT_EQ(unseen.counts[Ids::Broadcast], c.kept ? 1 : 0) << c.what;
  }
}

TEST_F(ChatStoreTest, TeamAndBroadcastSurviveInTheirFilesWithoutNoticesOrExpiredMessages) {
  const int64_t later = static_cast<int64_t>(Now()) + 3600;
  // Expires after the save but before the second run, which starts 120 seconds later. It is
  // therefore written as a valid message and has to be left out on loading.
  const int64_t soon = static_cast<int64_t>(Now()) + 60;
  Add(Ids::Team, "u-ann", Now(), "team line", 4);
  Add(Ids::Broadcast, ChatManager::kSystemSenderID, Now(), "kept", 1, later, 11, 2);
  Add(Ids::Broadcast, ChatManager::kSystemSenderID, Now(), "expires soon", 1, soon, 12, 2);
  Add(Ids::Broadcast, ChatManager::kSystemSenderID, Now(), "notice", 1, later,
      ChatManager::kUnsavedMessageID, 2);
  Add("u-ann", "u-ann", Now(), "private");
  Add(Ids::RaceRoom, "u-ann", Now(), "room");
  // All four conversations are asked to save, yet the private one and the race room must leave no
  // file.
  for (const char* id : {Ids::Team, Ids::Broadcast, "u-ann", Ids::RaceRoom}) chat().SaveConversation(id);
  // Writes run in the background, so the folder is listed after the last of them has been
  // delivered.
  ASSERT_TRUE(WaitForWrites());
  EXPECT_EQ(FilesUnder(root), (std::set<std::filesystem::path>{
                                  std::filesystem::path(ChatManager::kCacheDirectory) / "TeamChat.chat",
                                  std::filesystem::path(ChatManager::kCacheDirectory) / "BroadcastChat.chat"}));
  EXPECT_EQ(chat().GetConversation(Ids::Broadcast)->ChatMessages.size(), 3u)
      << "the live conversation keeps its notice";

  // The next run, two minutes later.
  ChatManager::OnApplicationQuit();
  // Moves the clock by 120 seconds: the message expiring after 60 is now too old, the one expiring
  // after 3600 is still good. The quit comes first, so the next GetConversation has to read the
  // files.
  engine.RunFrame(120.0);
  const auto team = chat().GetConversation(Ids::Team);
  EXPECT_EQ(Texts(*team), std::vector<std::string>{"team line"});
  EXPECT_EQ(team->AvatarVersion, 4);
  EXPECT_EQ(team->Order, 1);
  const auto broadcast = chat().GetConversation(Ids::Broadcast);
  EXPECT_EQ(Texts(*broadcast), std::vector<std::string>{"kept"});
  EXPECT_EQ(broadcast->Order, 0);
  // Nothing was written for these two, so a new store starts them empty.
  EXPECT_TRUE(chat().GetConversation("u-ann")->ChatMessages.empty());
  EXPECT_TRUE(chat().GetConversation(Ids::RaceRoom)->ChatMessages.empty());

  // The team drop deletes the file.
  chat().RemoveConversation(Ids::Team);
  // Checked without waiting for writes, so the file must be gone by the time RemoveConversation
  // returns. The line after it shows that asking again does not bring back the old messages.
  EXPECT_FALSE(std::filesystem::exists(CacheFile(Ids::Team)));
  EXPECT_TRUE(chat().GetConversation(Ids::Team)->ChatMessages.empty());
}

TEST_F(ChatStoreTest, PrivateIdsThatNamePathsTouchNoFile) {
  // The cache folder has to exist, or a path that leads through it and back up would fail to
  // resolve and the test would prove nothing.
  std::filesystem::create_directories(root / ChatManager::kCacheDirectory);
  // Placed where the first id would lead if it were used as a file name: from the cache folder,
  // "../victim" plus the extension is this very file.
  std::ofstream(root / "victim.chat") << "keep me";
  // The explicit length of 3 keeps the zero byte inside the id; without it the string would end
  // after "a". The last but one is longer than file systems commonly allow for a name.
  const std::string ids[] = {"../victim", "../../etc/passwd", "/tmp/x", std::string("a\0b", 3),
                             std::string(10240, 'x'), "ChatCache/../victim"};
  const auto before = FilesUnder(root);
  for (const std::string& id : ids) {
    // Adding, saving and removing are the three calls that could create, overwrite or delete a
    // file, so each id goes through all of them.
    Add(id, id, Now(), "hello");
    chat().SaveConversation(id);
    chat().RemoveConversation(id);
  }
  ASSERT_TRUE(WaitForWrites());
  EXPECT_EQ(FilesUnder(root), before);
  // The listing compares names and not contents, so an overwritten file is noticed by reading it
  // back.
  std::ifstream victim(root / "victim.chat");
  std::string text;
  std::getline(victim, text);
  EXPECT_EQ(text, "keep me");
}

TEST_F(ChatStoreTest, UnreadableCacheFilesStartEmpty) {
  const int64_t later = static_cast<int64_t>(Now()) + 3600;
  std::string big = R"({"ChatConversationID":"TeamChat","ChatMessages":[)";
  // Builds a valid file by hand with times 1000 to 10999, far more messages than the store itself
  // would keep.
  for (int i = 0; i < 10000; ++i) {
    if (i) big += ",";
    big += R"({"Message":"m)" + std::to_string(i) + R"(","Ts":)" + std::to_string(1000 + i) + "}";
  }
  big += "]}";
  const struct {
    const char* what;
    std::string text;
    size_t loaded;
  } cases[] = {
      {"not JSON", "{ this is not", 0},
      {"an array", "[1, 2, 3]", 0},
      {"mistyped members", R"({"ChatConversationID":5,"ChatMessages":"none","Order":"x"})", 0},
      {"another conversation", R"({"ChatConversationID":"u-ann","ChatMessages":[{"Message":"x","Ts":1}]})", 0},
      {"messages of the wrong kind", R"({"ChatMessages":[1,"x",null,{"Message":"ok","Ts":2}]})", 1},
      {"10000 messages", big, 10000},
  };
  for (const auto& c : cases) {
    ChatManager::OnApplicationQuit();
    // The file is written directly, before the store first asks for the team, because loading
    // happens on that first access. Truncating replaces the previous row's text.
    std::filesystem::create_directories(root / ChatManager::kCacheDirectory);
    std::ofstream(CacheFile(Ids::Team), std::ios::trunc) << c.text;
    const auto team = chat().GetConversation(Ids::Team);
    EXPECT_EQ(team->ChatConversationID, Ids::Team) << c.what;
    // Bad content never stops the load: a file of the wrong shape or for another conversation
    // gives an empty one, and in a mixed list the single proper object is kept. A file that names
    // no conversation is accepted. Loading applies no cap, hence the full 10000.
    EXPECT_EQ(team->ChatMessages.size(), c.loaded) << c.what;
  }
  // The next message trims the big one to the cap.
  Add(Ids::Team, "u-ann", 20000, "new");
  EXPECT_EQ(chat().GetConversation(Ids::Team)->ChatMessages.size(), 50u);
  (void)later;
}

TEST_F(ChatStoreTest, RaceRoomEntriesEmptyTheRoomAndWelcomeOnlyTheFirstEver) {
  chat().ConfigureWithMaxTeamChatMessage(20);
  // Called twice on purpose: if the store listened twice for room entries, the entry below would
  // add two welcomes.
  chat().ConfigureWithMaxTeamChatMessage(20);
  EXPECT_EQ(chat().CurrentRaceChatRoomName, ChatManager::kDefaultRaceChatRoomName);
  // Gives the room old content, so that the single message found after the entry shows that it was
  // emptied first.
  Add(Ids::RaceRoom, "u-ann", Now(), "old room");
  PostRoomEntry("Beginners", true);
  EXPECT_EQ(chat().CurrentRaceChatRoomName, "Beginners");
  auto room = chat().GetConversation(Ids::RaceRoom);
  ASSERT_EQ(room->ChatMessages.size(), 1u) << "one welcome, though configured twice";
  ASSERT_TRUE(chat().ChatLobbyMessageToDisplay);
  EXPECT_EQ(chat().ChatLobbyMessageToDisplay->Message,
            Localization::Get(ChatManager::kFirstRoomWelcomeKey));
  EXPECT_EQ(chat().ChatLobbyMessageToDisplay->UserID, ChatManager::kSystemSenderID);
  EXPECT_EQ(chat().ChatLobbyMessageToDisplay->messageType, 2);

  // A later entry replaces the name and empties the room as before, but adds no welcome and clears
  // the one waiting for the lobby.
  PostRoomEntry("Street", false);
  EXPECT_EQ(chat().CurrentRaceChatRoomName, "Street");
  EXPECT_TRUE(chat().GetConversation(Ids::RaceRoom)->ChatMessages.empty());
  EXPECT_FALSE(chat().ChatLobbyMessageToDisplay);
  EXPECT_TRUE(chat().RaceChatShortCache.empty());

  // The chat screen's own welcomes once a conversation is empty.
  chat().CreateEmptyOrGetCurrent(Ids::RaceRoom, 0);
  // The second call finds a conversation that is no longer empty, so the welcome stays single.
  chat().CreateEmptyOrGetCurrent(Ids::RaceRoom, 0);
  EXPECT_EQ(Texts(*chat().GetConversation(Ids::RaceRoom)),
            std::vector<std::string>{Localization::Get(ChatManager::kRaceRoomWelcomeKey)});
  const auto team = chat().CreateEmptyOrGetCurrent(Ids::Team, 9);
  EXPECT_EQ(Texts(*team), std::vector<std::string>{Localization::Get(ChatManager::kTeamWelcomeKey)});
  // The 9 passed in becomes the conversation's avatar version, since it is new here.
  EXPECT_EQ(team->AvatarVersion, 9);
  EXPECT_FALSE(team->HasUnreadMessages) << "the team welcome never sets the flag";
  EXPECT_TRUE(chat().CreateEmptyOrGetCurrent("u-ann", 0)->ChatMessages.empty());
  chat().CleanUp();
  EXPECT_FALSE(chat().ChatLobbyMessageToDisplay);
}

TEST_F(ChatStoreTest, OrderedListsRemovalReadsAndQuit) {
  // Private conversations are numbered from 1 in the order they are first used, while the
  // broadcast has a fixed 0 and the team a fixed 1. The race room is used too, to show that
  // neither the ordered nor the unread list contains it.
  Add("u-ann", "u-ann", Now());
  Add(Ids::Team, "u-bob", Now());
  Add("u-cat", "u-cat", Now());
  Add(Ids::RaceRoom, "u-dan", Now());
  Add(Ids::Broadcast, ChatManager::kSystemSenderID, Now(), "b", 1,
      static_cast<int64_t>(Now()) + 60, 1, 2);
  // The team and the first private conversation share order 1: first loaded first.
  EXPECT_EQ(IdsOf(chat().GetConversationListOrdered(true)),
            (std::vector<std::string>{Ids::Broadcast, "u-ann", Ids::Team, "u-cat"}));
  // With false the team is left out and the rest keep their order.
  EXPECT_EQ(IdsOf(chat().GetConversationListOrdered(false)),
            (std::vector<std::string>{Ids::Broadcast, "u-ann", "u-cat"}));
  EXPECT_EQ(IdsOf(chat().GetUnreadConversations()),
            (std::vector<std::string>{Ids::Broadcast, "u-ann", Ids::Team, "u-cat"}));

  chat().MarkConversationRead("u-ann");
  EXPECT_FALSE(chat().HasUnreadConversations("u-ann"));
  EXPECT_TRUE(chat().HasUnreadConversations("u-cat"));
  // Changes the type of the broadcast messages, not the conversation's unread flag, so the
  // broadcast is still among the unread ones further down.
  chat().MarkAllSBMessagesRead();
  EXPECT_EQ(chat().GetConversation(Ids::Broadcast)->ChatMessages[0]->messageType, 0);

  chat().LastConversationID = Ids::Team;
  // Removing any conversation clears the last one, even though the team, not u-cat, was recorded
  // there.
  chat().RemoveConversation("u-cat");
  EXPECT_TRUE(chat().LastConversationID.empty());
  EXPECT_EQ(IdsOf(chat().GetUnreadConversations()),
            (std::vector<std::string>{Ids::Broadcast, Ids::Team}));
  // Removing an id the store does not hold must pass without effect.
  chat().RemoveConversation("u-nobody");

  ChatManager::OnApplicationQuit();
  // Asked before the next chat() call, which creates a new instance.
  EXPECT_FALSE(ChatManager::Exists());
  EXPECT_TRUE(chat().AllConversations().empty());
  EXPECT_EQ(chat().CurrentRaceChatRoomName, ChatManager::kDefaultRaceChatRoomName);
}

TEST_F(ChatStoreTest, AnotherAccountSeesNoneOfThePreviousPlayersChats) {
  const int64_t later = static_cast<int64_t>(Now()) + 3600;
  // Configuring ties the store to the player signed in at that moment; a later call compares the
  // two.
  chat().ConfigureWithMaxTeamChatMessage(20);
  Add("u-ann", "u-ann", Now(), "for me");
  Add(Ids::RaceRoom, "u-ann", Now(), "room");
  Add(Ids::Broadcast, ChatManager::kSystemSenderID, Now(), "server", 1, later, 3, 2);
  Add(Ids::Broadcast, ChatManager::kSystemSenderID, Now(), "my notice", 1, later,
      ChatManager::kUnsavedMessageID, 2);
  chat().LastConversationID = "u-ann";
  PostRoomEntry("Beginners", true);
  // The private conversation and the broadcast. The race room is never counted as unread here.
  ASSERT_EQ(chat().GetUnreadConversations().size(), 2u);

  // A reload of the same player keeps everything.
  chat().ConfigureWithMaxTeamChatMessage(20);
  EXPECT_EQ(chat().GetUnreadConversations().size(), 2u);
  EXPECT_EQ(chat().LastConversationID, "u-ann");

  // Changes the signed-in user and nothing else. The store notices on the next configure call,
  // which then drops what belonged to the previous player.
  SignIn("u-other");
  chat().ConfigureWithMaxTeamChatMessage(20);
  EXPECT_EQ(IdsOf(chat().GetConversationListOrdered(true)), std::vector<std::string>{Ids::Broadcast});
  // The broadcast conversation survives the change of account, but the device notice in it
  // belonged to the previous player and goes.
  EXPECT_EQ(Texts(*chat().GetConversation(Ids::Broadcast)), std::vector<std::string>{"server"});
  EXPECT_TRUE(chat().LastConversationID.empty());
  EXPECT_TRUE(chat().RaceChatShortCache.empty());
  EXPECT_FALSE(chat().ChatLobbyMessageToDisplay);
  // This call creates the conversation anew for the second player, so it is empty and takes the
  // first private order again.
  EXPECT_TRUE(chat().GetConversation("u-ann")->ChatMessages.empty());
  EXPECT_EQ(chat().GetConversation("u-ann")->Order, 1) << "private orders start again";
}

// The steps run in a fixed order, which the rows make visible. Emoji go first, so the halves of a
// split word join and are then matched. Matching ignores case and needs word boundaries, so
// "twitter" stays whole, while a non-ASCII letter next to a word counts as a boundary. Broken
// bytes become replacement characters and the rest is still filtered.
TEST_F(ChatStoreTest, TheFilterStarsTableWordsByCodePointsAfterDroppingEmoji) {
  const struct {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"empty", "", ""},
      {"no table word", "good race, well driven", "good race, well driven"},
      {"mixed case", "you TwIt!", "you ****!"},
      {"a run wildcard", "Darnation and darn", "********* and ****"},
      {"a one-letter wildcard", "bullshit BULLSHOT", "******** ********"},
      {"inside another word is left", "twitter", "twitter"},
      {"emoji removed first", "tw\xF0\x9F\x98\x80it", "****"},
      {"an escape becomes ?", "twit \\u0041", "**** ?"},
      {"non-ASCII around", "\xC3\xA9twit\xC3\xA9", "\xC3\xA9****\xC3\xA9"},
      {"bad UTF-8 is replaced, not a stop", "\xFF twit \xFE", "\xEF\xBF\xBD **** \xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chat().Filter().FilteredString(c.in), c.out) << c.what;
  }
  // Five bytes but three code points, so three stars.
  EXPECT_EQ(ChatFilter::StarCensoredMatch("\xC3\xA9t\xC3\xA9"), "***");
  // A leading star becomes a lazy run of word characters, a question mark exactly one and a
  // trailing star a greedy run, with a word boundary at both ends. So "ab" followed by one letter
  // and "c" matches inside a longer word, and the whole word is taken.
  EXPECT_EQ(ChatFilter::ToRegexPattern("*ab?c*"), "\\b\\w*?ab\\wc\\w*\\b");
  const auto words = ChatFilter::TableWords();
  // Requires the table to come back in ascending order, whatever order its words are stored in.
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
}

/*
 * Checks a chat conversation as an ordered list of shared messages and as a JSON cache file.
 * Messages go in one by one and are sorted by time stamp as they arrive, and the tests read the
 * order back through the message ids. The storage tests write a conversation under a temporary
 * data folder, compare the text exactly and load it again. The reader has to be lenient: absent
 * files and members of the wrong kind give defaults, not errors.
 */
#include "model/chat_conversation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/local_storage_util.h"
#include "tests/support/temp_dir.h"

namespace {

std::shared_ptr<ChatMessage> Message(double ts, int64_t id) {
  auto m = std::make_shared<ChatMessage>();
  m->Ts = ts;
  m->messageID = id;
  return m;
}

// Comparing ids instead of messages keeps the expected order short and readable when a check
// fails.
std::vector<int64_t> Ids(const ChatConversation& c) {
  std::vector<int64_t> ids;
  for (const auto& m : c.ChatMessages) ids.push_back(m->messageID);
  return ids;
}

// Stamps are whole seconds: messages of the same second keep their order of arrival.
TEST(ChatConversationTest, MessagesAreInsertedInTimeOrderAndTiesInOrderOfArrival) {
  // Each message's id is its position in the list of additions.
  const struct {
    const char* what;
    std::vector<double> stamps;
    // The expected ids from first to last. For the stamps 1, 3, 5, 3 the last message, id 3, goes
    // behind id 1, which has the same stamp, and before id 2 with stamp 5, which gives 0, 1, 3, 2.
    std::vector<int64_t> order;
  } cases[] = {
      {"out of order", {1, 5, 3}, {0, 2, 1}},
      {"older than all goes first", {1, 5, 3, 0}, {3, 0, 2, 1}},
      {"newer than all goes last", {1, 5, 3, 7}, {0, 2, 1, 3}},
      {"equal to the newest goes after it", {1, 5, 5}, {0, 1, 2}},
      {"equal to one in the middle goes after it", {1, 3, 5, 3}, {0, 1, 3, 2}},
      {"equal to several goes after them all", {2, 2, 2}, {0, 1, 2}},
      {"equal to the oldest goes after it", {4, 6, 4}, {0, 2, 1}},
      {"older, then equal to it", {5, 3, 3}, {1, 2, 0}},
  };
  for (const auto& c : cases) {
    ChatConversation conversation;
    for (size_t i = 0; i < c.stamps.size(); ++i) {
      conversation.AddChatMessagesObject(Message(c.stamps[i], static_cast<int64_t>(i)));
    }
    EXPECT_EQ(Ids(conversation), c.order) << c.what;
  }
}

TEST(ChatConversationTest, AClonesListIsItsOwnButItsMessagesAreShared) {
  ChatConversation source;
  source.ChatConversationID = "team";
  source.Order = 4;
  source.AddChatMessagesObject(Message(1, 1));
  // The clone copies the list of pointers, not the messages. Adding to the copy leaves the source
  // at one message, while an edit made through the copy is seen in both.
  ChatConversation copy = source.Clone();
  EXPECT_EQ(copy.ChatConversationID, "team");
  EXPECT_EQ(copy.Order, 4);
  copy.AddChatMessagesObject(Message(2, 2));
  EXPECT_EQ(source.ChatMessages.size(), 1u);
  copy.ChatMessages[0]->Message = "edited";
  EXPECT_EQ(source.ChatMessages[0]->Message, "edited");
}

TEST(ChatConversationTest, CompareToOrdersByOrder) {
  ChatConversation a, b;
  // The result is only a sign, not the distance: -5 against 0 gives -1.
  for (const auto& [x, y, expected] : {std::tuple{1, 1, 0}, {1, 2, -1}, {3, 2, 1}, {-5, 0, -1}}) {
    a.Order = x;
    b.Order = y;
    EXPECT_EQ(a.CompareTo(b), expected) << x << " vs " << y;
  }
}

TEST(ChatConversationTest, FreshConversationTakesTheChatServersClockAndKeepsTheMessages) {
  // The source is static and serves all conversations. The value has an exact binary form, so it
  // can be compared without a tolerance.
  ChatConversation::SetServerTimeStampSource([] { return 1700000000.25; });
  ChatConversation c;
  c.AddChatMessagesObject(Message(1, 1));
  c.HasUnreadMessages = true;
  c.Order = 3;
  c.AvatarVersion = 9;
  // Resets the id, time, unread flag, order and avatar version, but leaves the messages already in
  // the list.
  c.FreshConversation("broadcast");
  EXPECT_EQ(c.ChatConversationID, "broadcast");
  EXPECT_EQ(c.TimeLastMessageReceived, 1700000000.25);
  EXPECT_FALSE(c.HasUnreadMessages);
  EXPECT_EQ(c.Order, 0);
  EXPECT_EQ(c.AvatarVersion, 0);
  EXPECT_EQ(c.ChatMessages.size(), 1u);
}

TEST(ChatConversationTest, ACacheFileUsesThePropertyNamesAndReadsBack) {
  const auto root = testsupport::UseTempDataFolder();
  // The temporary folder is set first and the shared storage is reset after it, before it is
  // fetched, so that the file ends up under root.
  LocalStorageUtil::ResetForTests();
  auto& files = LocalStorageUtil::SharedInstance();
  ChatConversation c;
  c.ChatConversationID = "team-7";
  c.HasUnreadMessages = true;
  c.Order = 2;
  c.TimeLastMessageReceived = 1.5;
  c.AvatarVersion = 3;
  // The id, 2^40, and the expiry date below, 2^33, don't fit into 32 bits, so a narrower type
  // anywhere on the way would change them in the file.
  auto m = Message(1.25, 1LL << 40);
  m->Message = "hi";
  m->UserID = "u1";
  m->Username = "Ann";
  m->AvatarVersion = 4;
  m->messageType = 2;
  m->expirationDate = 1LL << 33;
  c.AddChatMessagesObject(m);
  ASSERT_TRUE(files.Save("Chat/team-7.json", c));

  std::ifstream in(root / "Chat/team-7.json");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The comparison is exact, so the names, the order of the members and the lack of spaces are all
  // part of the format.
  EXPECT_EQ(text,
            R"({"ChatMessages":[{"Message":"hi","UserID":"u1","Username":"Ann","AvatarVersion":4,)"
            R"("Ts":1.25,"messageType":2,"expirationDate":8589934592,"messageID":1099511627776}],)"
            R"("ChatConversationID":"team-7","HasUnreadMessages":true,"Order":2,)"
            R"("TimeLastMessageReceived":1.5,"AvatarVersion":3})");

  const auto loaded = files.Load<ChatConversation>("Chat/team-7.json");
  ASSERT_TRUE(loaded);
  // Comparing both as JSON covers all the saved members at once, including those of the messages.
  EXPECT_EQ(nlohmann::ordered_json(*loaded), nlohmann::ordered_json(c));

  // A missing cache file reads as an empty conversation.
  const auto missing = files.Load<ChatConversation>("Chat/none.json");
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->ChatMessages.empty());
  EXPECT_EQ(missing->ChatConversationID, "");
}

TEST(ChatConversationTest, MembersOfAnotherKindKeepTheirDefaults) {
  // A number where a text belongs, a text where a number belongs, and a list element that is no
  // object. 4294967296 is 2^32, too large for a 32-bit field.
  const auto json = nlohmann::ordered_json::parse(
      R"({"ChatConversationID":5,"Order":"3","HasUnreadMessages":true,)"
      R"("ChatMessages":[{"Ts":2,"messageID":"x","AvatarVersion":4294967296},7]})");
  const auto c = json.get<ChatConversation>();
  EXPECT_EQ(c.ChatConversationID, "");
  EXPECT_EQ(c.Order, 0);
  // One unusable member doesn't spoil its neighbours: the flag here and the message's Ts below are
  // still read.
  EXPECT_TRUE(c.HasUnreadMessages);
  ASSERT_EQ(c.ChatMessages.size(), 1u) << "an element that is not an object is left out";
  EXPECT_EQ(c.ChatMessages[0]->Ts, 2.0);
  EXPECT_EQ(c.ChatMessages[0]->messageID, 0);
  EXPECT_EQ(c.ChatMessages[0]->AvatarVersion, 0) << "out of 32-bit range";
}

}  // namespace

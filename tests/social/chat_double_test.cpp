// The chat store and the broadcast poll against the game-server double: a private and a team
// message that a second player sends reach the store through the double's relay under the
// sender's real id; the player store's team drop empties the conversation the team handler
// filled; the main log-in sets the server clock offset; the broadcast poll's time, its reply's
// expired, repeated, malformed and fresh elements, and one poll per interval.
#include <gtest/gtest.h>

#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_constants.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "social/chat_manager.h"
#include "social/chat_services.h"
#include "social/simple_broadcast_message_manager.h"
#include "tests/social/social_double_fixture.h"

namespace {

namespace Ids = ChatConversationIDs;
using Json = nlohmann::ordered_json;
using M = SimpleBroadcastMessageManager;

// Tests share one pattern: put the double or the store into a known state, act as the second
// player or start a poll, then run frames until the effect arrives. The client's managers are
// shared instances, so whatever one test leaves in them would be visible to the next.
class ChatDoubleTest : public socialtest::SocialDoubleTest {
 protected:
  // The interval test below depends on this 30: its 20 s frame must fall short of it and the
  // further 11 s must pass it.
  ChatDoubleTest() {
    StaticDataManager::SharedInstance().GameSettings().SimpleBroadcastInterval = 30;
  }
  // Some tests expect an empty conversation list at their start, so the chat store must not
  // outlive the test that filled it.
  ~ChatDoubleTest() override { ChatManager::OnApplicationQuit(); }

  static ChatManager& chat() { return ChatManager::SharedInstance(); }
  static M& broadcasts() { return M::SharedInstance(); }
  // This is the game clock, not the double's. The broadcast tests cut it to whole seconds, because
  // a time such as "12.5" is refused.
  static double Now() { return GameTimer::SharedInstance().GetTime(); }

  // The name is copied out while the state is held. The id must belong to a player the double
  // knows, since the result is dereferenced unchecked.
  std::string OtherName(const std::string& id) {
    std::string name;
    server->WithState([&](devserver::StateStore& state) { name = state.Player(id)->username; });
    return name;
  }

  // A broadcast element as the double serves it.
  static Json Element(const std::string& time, const std::string& text, const std::string& expires,
                      const std::string& id) {
    // Times, expiry and id are passed as strings, which lets a test put unreadable values such as
    // "soon" or "x" in their place.
    return Json{{M::kTimeKey, time}, {M::kSenderKey, "Ops"}, {M::kTextKey, text},
                {M::kExpirationKey, expires}, {M::kMessageIDKey, id}};
  }
  // The texts keep the store's order, so comparing the list checks the order as well as which
  // messages were kept.
  std::vector<std::string> BroadcastTexts() {
    std::vector<std::string> texts;
    for (const auto& m : chat().GetConversation(Ids::Broadcast)->ChatMessages) texts.push_back(m->Message);
    return texts;
  }

  // Declared before the slot that refers to it: members are destroyed in reverse, so the service
  // outlives its installation.
  ChatStoreTeamDrop teamDrop;
  SlotInstallation<VCChatService> dropSlot = ServiceSlot<VCChatService>::InstallScoped(teamDrop);
};

TEST_F(ChatDoubleTest, TheMainLogInSetsTheServerClockThatChatTimesFollow) {
  // The jump drives the two clocks apart. If they happened to agree, an offset that was never set
  // could still pass the checks below.
  server->AdvanceClock(5000);
  ConnectMain();
  // The game clock runs apart from the double's: the offset brings chat times to the server's.
  const double before = chat().GetMainServerTimeStamp();
  EXPECT_NEAR(before, server->ServerTime(), 2);
  EXPECT_NEAR(chat().MainServerTimeOffset(), server->ServerTime() - Now(), 2);
  // One second of game time must move chat time by one second too, which shows that the offset is
  // added to a running clock and is not a frozen server time.
  engine.RunFrame(1.0);
  EXPECT_NEAR(chat().GetMainServerTimeStamp() - before, 1, 0.1);
  const auto mine = chat().AddChatMessage("u-ann", userId, "Mara", chat().GetMainServerTimeStamp(),
                                          "sent", 0, 0, 0, 0);
  EXPECT_NEAR(mine->Ts, server->ServerTime(), 2);
}

TEST_F(ChatDoubleTest, APrivateMessageFromAnotherPlayerArrivesUnreadUnderItsSendersRealId) {
  ConnectMain();
  Other other = ConnectOther("device-other");
  // The relay needs a connected receiver and sender, so the send waits until the double lists the
  // second player's main socket.
  ASSERT_TRUE(Pump([&] { return server->SocketConnections(other.userId, "main") > 0; }));
  // The payload lies about its sender: it gives the receiver's id and a false name. The checks
  // below can therefore pass only if the double replaces both with the real ones.
  other.Send(50, Json{{"userID", userId}, {"targetUserID", userId}, {"message", "hello there"},
                      {"username", "Not Me"}});
  // Waits for a message in any conversation, not in the expected one, so a message filed under the
  // wrong id fails the id check below instead of timing out.
  ASSERT_TRUE(Pump([&] {
    for (const auto& c : chat().AllConversations()) {
      if (!c->ChatMessages.empty()) return true;
    }
    return false;
  }));
  ASSERT_EQ(chat().AllConversations().size(), 1u);
  const auto conversation = chat().AllConversations()[0];
  EXPECT_EQ(conversation->ChatConversationID, other.userId) << "the double names the real sender";
  ASSERT_EQ(conversation->ChatMessages.size(), 1u);
  EXPECT_EQ(conversation->ChatMessages[0]->Message, "hello there");
  EXPECT_EQ(conversation->ChatMessages[0]->UserID, other.userId);
  EXPECT_EQ(conversation->ChatMessages[0]->Username, OtherName(other.userId));
  EXPECT_TRUE(conversation->HasUnreadMessages);
  EXPECT_EQ(chat().GetUnreadConversations().size(), 1u);

  // The double drops a message to nobody, to an unknown player or without text.
  other.Send(50, Json{{"targetUserID", "u-unknown"}, {"message", "x"}});
  other.Send(50, Json{{"targetUserID", userId}, {"message", ""}});
  // A message that must not arrive cannot be waited for. The log line shows that the double has
  // dropped one, and the extra frames give a wrongly relayed message time to show up.
  ASSERT_TRUE(server->WaitForLogLine("chat 50 of " + other.userId + " dropped"));
  engine.RunFrames(20);
  EXPECT_EQ(conversation->ChatMessages.size(), 1u);
}

TEST_F(ChatDoubleTest, TheTeamDropEmptiesTheConversationTheTeamHandlerFilled) {
  std::string teamId;
  ConnectMain();
  Other other = ConnectOther("device-mate");
  // Both players must be in the team before the send: the message below names no team, so the
  // double has to find the receivers through the sender's membership.
  server->WithState([&](devserver::StateStore& state) {
    teamId = *state.CreateTeam("Crew", userId);
    state.SetTeam(userId, teamId);
    state.SetTeam(other.userId, teamId);
  });
  player().SetTeamID(teamId);
  other.Send(72, Json{{"userID", other.userId}, {"message", "team line"}});
  ASSERT_TRUE(Pump([&] { return !chat().GetConversation(Ids::Team)->ChatMessages.empty(); }));
  EXPECT_EQ(chat().GetConversation(Ids::Team)->ChatMessages[0]->Message, "team line");
  // The player store has its own constant for this conversation. If the two differed, the drop
  // would clear some other conversation and leave the team's messages in place.
  EXPECT_EQ(UserDataManager::TeamConversationID, std::string(Ids::Team));

  store().Setteam(nullptr);
  // The list is checked before the lookup, because the next line gets a usable, empty conversation
  // even though the id is no longer listed.
  for (const auto& c : chat().AllConversations()) EXPECT_NE(c->ChatConversationID, Ids::Team);
  EXPECT_TRUE(chat().GetConversation(Ids::Team)->ChatMessages.empty());
}

TEST_F(ChatDoubleTest, TheFirstPollAsksAfterTheNewestStoredBroadcast) {
  const int64_t now = static_cast<int64_t>(Now());
  // The newest time is added second, so a poll that took the first or the last added message would
  // send now - 30 or now - 20 instead of now - 10.
  for (int64_t t : {now - 30, now - 10, now - 20}) {
    chat().AddChatMessage(Ids::Broadcast, ChatManager::kSystemSenderID, "Ops", static_cast<double>(t),
                          "stored", 1, 2, now + 3600, t);
  }
  broadcasts().GetSimpleBroadcastMessages();
  ASSERT_TRUE(WaitForRequests(VCWebPaths::BroadcastMessages));
  const auto sent = Record(VCWebPaths::BroadcastMessages).at(0).payload;
  EXPECT_EQ(sent[std::string(VCWebKeys::BroadcastTime)], now - 10);
  EXPECT_EQ(sent["userID"], userId);
}

TEST_F(ChatDoubleTest, AReplyMixingExpiredRepeatedMalformedAndFreshElements) {
  const int64_t now = static_cast<int64_t>(Now());
  const std::string later = std::to_string(now + 3600);
  // Three of the nine elements survive. "expired" ended a second ago, "again" repeats id "2",
  // "soon" is no readable expiry, and three others are no dictionary, lack a sender or have a
  // fractional time. An unreadable id alone does not drop a message. The newest time comes from
  // the dropped "soon" element: now + 50, against now - 1 for the last one kept.
  Json messages = Json::array({
      Element(std::to_string(now - 5), "expired", std::to_string(now - 1), "1"),
      Element(std::to_string(now - 4), "first", later, "2"),
      Element(std::to_string(now - 3), "again", later, "2"),
      "not a dictionary",
      Json{{M::kTimeKey, std::to_string(now)}, {M::kTextKey, "no sender"}},
      Element("12.5", "bad time", later, "3"),
      Element(std::to_string(now + 50), "newest but expiry unreadable", "soon", "4"),
      Element(std::to_string(now - 2), "unreadable id", later, "x"),
      Element(std::to_string(now - 1), "last", later, "5"),
  });
  server->SetBroadcastMessages(messages);
  broadcasts().GetSimpleBroadcastMessages();
  ASSERT_TRUE(WaitForRequests(VCWebPaths::BroadcastMessages));
  ASSERT_TRUE(Until([&] { return BroadcastTexts().size() >= 3; }));
  EXPECT_EQ(BroadcastTexts(), (std::vector<std::string>{"first", "unreadable id", "last"}));
  EXPECT_EQ(broadcasts().LastMessageReceived, now + 50) << "dropped ones advance it too";
  EXPECT_TRUE(network.alerts.empty()) << "no restart alert";
  EXPECT_TRUE(Logged("not a dictionary"));
  EXPECT_TRUE(Logged("not a whole number"));

  // The next poll asks after the newest time; the double serves only what is newer (and the
  // malformed time, which the client skips again).
  broadcasts().GetSimpleBroadcastMessages();
  ASSERT_TRUE(WaitForRequests(VCWebPaths::BroadcastMessages, 2));
  EXPECT_EQ(Record(VCWebPaths::BroadcastMessages)[1].payload["since"], now + 50);
  EXPECT_EQ(BroadcastTexts().size(), 3u);
}

TEST_F(ChatDoubleTest, RepliesWithoutMessagesOrWithAnEmptyListAddNothing) {
  // None of these replies holds an array under the messages key, so handling must stop before it
  // touches the store: not even an empty conversation may appear.
  for (const Json& reply : {Json::object(), Json{{M::kMessagesKey, nullptr}},
                            Json{{M::kMessagesKey, "text"}}, Json{{M::kMessagesKey, Json::object()}}}) {
    broadcasts().HandleReply(reply);
  }
  EXPECT_TRUE(chat().AllConversations().empty());
  // An empty array is a valid reply, and it is enough to open the broadcast conversation.
  broadcasts().HandleReply(Json{{M::kMessagesKey, Json::array()}});
  ASSERT_EQ(chat().AllConversations().size(), 1u);
  EXPECT_EQ(chat().AllConversations()[0]->ChatConversationID, Ids::Broadcast);
}

TEST_F(ChatDoubleTest, ShowingHomeRepeatedlyLeavesOnePollPerInterval) {
  // Repeated starts must not stack timers or ask again at once: four calls in all, one of them
  // after the first request, still give a single request.
  for (int i = 0; i < 3; ++i) broadcasts().StartTimer();
  ASSERT_TRUE(WaitForRequests(VCWebPaths::BroadcastMessages));
  broadcasts().StartTimer();
  engine.RunFrame(20.0);
  engine.RunFrames(5);
  EXPECT_EQ(Record(VCWebPaths::BroadcastMessages).size(), 1u);
  // 20 + 11 = 31 s, just past the interval of 30. The frames after the second request would reveal
  // an extra poll from a leftover timer.
  engine.RunFrame(11.0);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::BroadcastMessages, 2));
  engine.RunFrames(5);
  EXPECT_EQ(Record(VCWebPaths::BroadcastMessages).size(), 2u);
}

TEST_F(ChatDoubleTest, ANoticeWithoutExpiryLastsFourteenDaysAndIsNeverSaved) {
  const int64_t now = static_cast<int64_t>(Now());
  // The last argument is the expiry, and 0 stands for none. The two identical calls must both be
  // stored, unlike a repeated id in a served reply.
  broadcasts().SendSimpleBroadcastMessage("Ops", "prize claimed", now, -2, 0);
  broadcasts().SendSimpleBroadcastMessage("Ops", "prize claimed", now, -2, 0);
  broadcasts().SendSimpleBroadcastMessage("Ops", "an hour", now, -2, now + 3600);
  // Equal times: in the order they came.
  const auto& messages = chat().GetConversation(Ids::Broadcast)->ChatMessages;
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[2]->expirationDate, now + 3600);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(messages[i]->Message, "prize claimed");
    // 14 days of 86400 s are 1209600 s, counted from the notice's own time. The third notice keeps
    // the expiry it was given.
    EXPECT_EQ(messages[i]->expirationDate, now + 1209600);
    EXPECT_EQ(messages[i]->AvatarVersion, 1);
    EXPECT_EQ(messages[i]->messageType, 2);
    EXPECT_EQ(messages[i]->UserID, ChatManager::kSystemSenderID);
  }
}

}  // namespace

// Chat, friend, team and boost actions, and the team family's messages: the frames the double
// records (payload keys in order), the local effects before the message, the refusals of bad
// input, and (against the scripted ws peer) the boost reply's sync sequence and leaving a room.
#include <cstdio>
#include <fstream>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_team_socket_requests.h"
#include "net/juv_network_constants.h"
#include "tests/api/socket_catalogue_fixture.h"
#include "tests/support/ws_peer.h"

using namespace sockcat;
using Keys = std::vector<std::string>;

namespace {

// protoc's view of a captured binary frame.
std::string DecodeRaw(const std::string& hex, const std::string& folder) {
  std::string bytes;
  // Two hex digits make one byte, so "0d" becomes 13; the i + 1 bound keeps substr on whole pairs
  // and leaves out a trailing odd digit.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  const std::string file = folder + "/frame.bin";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before protoc opens it.
  std::ofstream(file, std::ios::binary) << bytes;
  std::string out;
  // protoc has to be on the PATH. popen starts a shell, so a missing protoc still gives a valid
  // pipe, and the result is then an empty string rather than an error.
  FILE* pipe = popen(("protoc --decode_raw < '" + file + "'").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

class SocketActionsTest : public SocketCatalogueTest {
 protected:
  void SetUp() override {
    SocketCatalogueTest::SetUp();
    OpenReady("MainSocket", "socket");
  }
  // The one frame of the action the double recorded, after waiting for it.
  devserver::RecordedFrame Only(int action) {
    // The wait ends with the first matching frame, and the size check then catches a duplicate
    // recorded by that time. These are EXPECTs because ASSERT cannot be used in a function that
    // returns a value; the empty frame returned on a timeout keeps frames[0] from reading past the
    // end.
    EXPECT_TRUE(WaitForFrames(action));
    const auto frames = FramesOf(action);
    EXPECT_EQ(frames.size(), 1u) << "action " << action;
    return frames.empty() ? devserver::RecordedFrame{} : frames[0];
  }
};

}  // namespace

TEST_F(SocketActionsTest, ChatFriendAndTeamMessagesCarryTheirKeysInOrder) {
  // Friends go straight into the local player, and their order matters: the friend list request
  // below reads it and must send u-a before u-b.
  AddFriend("u-a");
  AddFriend("u-b");
  VCSocketRequests::SendChatMessageToUserID("hello", "u-a");
  VCSocketRequests::SendTeamChatMessage("team hello");
  // The caller picks the action here, so the 44 passed in is the one looked up in the table below.
  EXPECT_TRUE(VCSocketRequests::SendNotificationToUserID("u-a", Json{{"kind", "gift"}},
                                                         SocketServerAction{44}));
  VCSocketRequests::RequestFriendList();
  VCSocketRequests::RequestAddFriend("u-c", Json{{"userID", "u-c"}}, Json{{"userID", userId}});
  VCSocketRequests::RequestRemoveFriend("u-b");
  VCSocketRequests::GetFriendChatRoom("u-a");
  VCSocketRequests::JoinTeam("t-1", nullptr, nullptr);
  VCSocketRequests::LeaveTeam(userId);
  VCSocketRequests::LeaveTeamChatroom();

  // Each row pairs an action with its payload keys in sending order. The comparison is between
  // vectors, so a reordered key fails just as a missing one does.
  const struct {
    int action;
    Keys keys;
  } expected[] = {
      {50, {"userID", "targetUserID", "message", "username"}},
      {72, {"userID", "username", "message"}},
      {44, {"notification", "targetUserID", "userID"}},
      {17, {"friendIDs"}},
      {18, {"userID", "targetUserID", "friend", "user"}},
      {19, {"userID", "targetUserID"}},
      {24, {"userID", "lbUserID", "targetUserID"}},
      {70, {"userID", "username", "memberImgVersion", "mode", "teamID"}},
      {71, {"userID"}},
      {75, {"userID"}},
  };
  for (const auto& row : expected) {
    SCOPED_TRACE(row.action);
    const auto frame = Only(row.action);
    EXPECT_EQ(frame.socket, "main");
    EXPECT_EQ(PayloadKeys(frame), row.keys);
    EXPECT_EQ(frame.keys, (Keys{"a", "data", "sk", "id"}));
  }
  // Indexing [0] directly relies on the loop above having waited for each of these actions.
  EXPECT_EQ(FramesOf(17)[0].data[0]["friendIDs"], Json::array({"u-a", "u-b"}));
  EXPECT_EQ(FramesOf(24)[0].data[0]["lbUserID"], "u-a");
  EXPECT_EQ(FramesOf(70)[0].data[0]["mode"], 4);
  // The 6 is the ImgVersion the fixture gives the signed-in player.
  EXPECT_EQ(FramesOf(70)[0].data[0]["memberImgVersion"], 6);

  // Of the ten requests, just the two chat messages store a line. ASSERT stops the test here
  // because the checks below index both entries.
  ASSERT_EQ(chat.lines.size(), 2u);
  EXPECT_EQ(chat.lines[0].conversationID, "u-a");
  EXPECT_EQ(chat.lines[0].userID, userId);
  EXPECT_EQ(chat.lines[0].userName, "Mara");
  EXPECT_EQ(chat.lines[0].text, "hello");
  EXPECT_EQ(chat.lines[0].timeStamp, 1798761600.25);
  EXPECT_EQ(chat.lines[0].imageVersion, 6);
  // Team chat has no target user, so its line is filed under a fixed conversation ID instead of a
  // friend's ID.
  EXPECT_EQ(chat.lines[1].conversationID, VCSocketTexts::TeamConversationID);
}

TEST_F(SocketActionsTest, TeamApprovalAndKickChangeTheSessionListBeforeTheMessage) {
  VCSocketRequests::TeamAppApproved("u-new", "Ola", "t-1");
  // The local part has run before anything went out.
  ASSERT_EQ(session.calls, (Keys{"update u-new"}));
  EXPECT_TRUE(FramesOf(84).empty());
  const auto member = session.added[0];
  EXPECT_EQ(member->NickName, "Ola");
  // A newly approved member starts at image version 1, not at the player's own 6, and the message
  // checked below repeats that 1.
  EXPECT_EQ(member->ImgVersion, 1);
  EXPECT_EQ(member->Presence(), SocketMessages::SSUserPresence::Offline);
  VCSocketRequests::TeamMemberKicked("u-old");
  EXPECT_EQ(session.calls, (Keys{"update u-new", "remove u-old"}));

  const auto approved = Only(84);
  EXPECT_EQ(PayloadKeys(approved),
            (Keys{"memberID", "username", "memberImgVersion", "mode", "teamID"}));
  EXPECT_EQ(approved.data[0]["memberImgVersion"], 1);
  EXPECT_EQ(approved.data[0]["username"], "Ola");
  // This kick goes out as action 79, while the team family's own TeamMemberKicked uses 85 and
  // leaves the session list alone.
  const auto kicked = Only(79);
  EXPECT_EQ(kicked.data, Json::array({Json{{"memberID", "u-old"}}}));
}

TEST_F(SocketActionsTest, BadInputIsRefusedWithAnErrorAndNothingGoesOut) {
  int failures = 0;
  // Refusals must carry the integer value 0, which sets them apart from a server failure such as
  // the 321 in the boost test.
  const auto countFailure = [&](const Error& error) {
    EXPECT_EQ(error.IntValue(), 0);
    ++failures;
  };
  VCSocketRequests::SendChatMessageToUserID("", "u-a");
  VCSocketRequests::SendChatMessageToUserID("hi", "");
  EXPECT_FALSE(
      VCSocketRequests::SendNotificationToUserID("u-a", std::nullopt, SocketServerAction{44}));
  // A JSON null counts as a missing notification, just like the nullopt above.
  EXPECT_FALSE(VCSocketRequests::SendNotificationToUserID("u-a", Json(), SocketServerAction{44}));
  EXPECT_FALSE(
      VCSocketRequests::SendNotificationToUserID("", Json{{"k", 1}}, SocketServerAction{44}));
  // The friend's ID is valid here, so the refusal is due to the missing friend payload; the next
  // call reverses this with an empty ID.
  VCSocketRequests::RequestAddFriend("u-c", std::nullopt, Json::object());
  VCSocketRequests::RequestAddFriend("", Json::object(), Json::object());
  VCSocketRequests::RequestRemoveFriend("");
  VCSocketRequests::GetFriendChatRoom("");
  VCSocketRequests::RequestFriendStatus("");
  VCSocketRequests::JoinTeam("", nullptr, countFailure);
  VCSocketRequests::LeaveTeam("");
  VCSocketRequests::TeamMemberKicked("");
  VCSocketRequests::TeamAppApproved("", "Ola", "t-1");
  VCTeamSocketRequests::TeamMemberPromoted(2, "", nullptr, countFailure);
  VCTeamSocketRequests::TeamInvitationAccepted("t-1", "", nullptr, countFailure);
  VCTeamSocketRequests::JoinTeamRequestSent("", "t-1", "let me in", nullptr, countFailure);
  // Four calls were given countFailure: JoinTeam, TeamMemberPromoted, TeamInvitationAccepted and
  // JoinTeamRequestSent. No frame has been pumped yet, so the callbacks ran inside the calls
  // themselves.
  EXPECT_EQ(failures, 4);
  // One error is logged per refused call, with or without a failure callback: 14 through
  // VCSocketRequests and 3 through VCTeamSocketRequests. Adding a bad call above changes this
  // total.
  EXPECT_EQ(log.Errors().size(), 17u);
  EXPECT_TRUE(chat.lines.empty()) << "an empty chat is not stored";
  // The refused kick and approval stop before their local part, so an empty ID never reaches the
  // team list.
  EXPECT_TRUE(session.calls.empty());

  // A player without friends sends an empty list, not a refusal.
  VCSocketRequests::RequestFriendList();
  // Waiting for this frame pumps the engine, which gives anything queued by the refused calls a
  // chance to appear in the full list checked below.
  const auto list = Only(17);
  EXPECT_EQ(list.data[0]["friendIDs"], Json::array());
  std::vector<int> actions;
  for (const auto& frame : server->Frames()) actions.push_back(frame.action);
  EXPECT_EQ(actions, std::vector<int>{17}) << "only the friend list went out";
}

TEST_F(SocketActionsTest, AChatIsStoredWhileTheSocketIsDownAndANotificationIsRefused) {
  manager().CloseSocketConnection("MainSocket");
  engine.RunFrames(2);
  VCSocketRequests::SendChatMessageToUserID("offline hello", "u-a");
  ASSERT_EQ(chat.lines.size(), 1u);
  EXPECT_EQ(chat.lines[0].text, "offline hello");
  // The target and payload are both valid, and the same kind of call succeeds on an open socket,
  // so the closed socket is what makes it return false.
  EXPECT_FALSE(
      VCSocketRequests::SendNotificationToUserID("u-a", Json{{"k", 1}}, SocketServerAction{44}));
  // More frames run so that a message held back for later would have a chance to go out; the
  // stored chat line must not produce one.
  engine.RunFrames(5);
  EXPECT_TRUE(server->Frames().empty());
}

TEST_F(SocketActionsTest, TeamFamilyMessagesCarryTheirActionsAndPayloadOrder) {
  using F = VCTeamSocketRequests;
  int sent = 0;
  // One counter is shared by all eleven requests, which is where the 11 expected at the end comes
  // from.
  const auto count = [&] { ++sent; };
  F::JoinTeam("t-1", count, nullptr);
  F::JoinTeamRequestSent(userId, "t-1", "let me in", count, nullptr);
  F::TeamRecruitRequestSent(userId, "u-cand", count, nullptr);
  F::TeamApplicationDenied("app-1", count, nullptr);
  F::TeamApplicationAccepted("app-2", count, nullptr);
  F::TeamMemberKicked("u-k", count, nullptr);
  F::TeamMemberDemoted(3, "u-d", count, nullptr);
  F::TeamMemberPromoted(2, "u-p", count, nullptr);
  F::TeamMemberLeft(userId, count, nullptr);
  // The first argument travels under the key userID and the second under requestID, as the rows
  // for 90 and 91 show.
  F::TeamInvitationDeclined("t-9", "req-1", count, nullptr);
  F::TeamInvitationAccepted("t-9", "req-2", count, nullptr);

  const struct {
    int action;
    Json payload;
  } expected[] = {
      {70,
       {{"userID", userId},
        {"username", "Mara"},
        {"memberImgVersion", 6},
        {"mode", 4},
        {"teamID", "t-1"}}},
      {81, {{"userID", userId}, {"teamID", "t-1"}, {"message", "let me in"}}},
      {82, {{"userID", userId}, {"candidateID", "u-cand"}}},
      {83, {{"applicationID", "app-1"}}},
      {84, {{"applicationID", "app-2"}}},
      {85, {{"memberID", "u-k"}}},
      {86, {{"rankID", 3}, {"memberID", "u-d"}}},
      {87, {{"rankID", 2}, {"memberID", "u-p"}}},
      {89, {{"userID", userId}}},
      {90, {{"userID", "t-9"}, {"requestID", "req-1"}}},
      {91, {{"userID", "t-9"}, {"requestID", "req-2"}}},
  };
  for (const auto& row : expected) {
    SCOPED_TRACE(row.action);
    const auto frame = Only(row.action);
    EXPECT_EQ(frame.socket, "main");
    EXPECT_FALSE(frame.binary);
    ASSERT_TRUE(frame.data.is_array());
    ASSERT_EQ(frame.data.size(), 1u);
    // Comparing the dumped text makes key order count: rankID has to precede memberID in 86 and
    // 87.
    EXPECT_EQ(frame.data[0].dump(), Json(row.payload).dump()) << "entries and their order";
  }
  EXPECT_EQ(sent, 11) << "the callers' success callbacks ran";
  EXPECT_TRUE(session.calls.empty()) << "the family's kick has no local part";
}

// Against the ws peer: replies the double does not give.
class SocketRepliesTest : public SocketCatalogueTest {
 protected:
  void SetUp() override {
    SocketCatalogueTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a peer.
    ASSERT_TRUE(peer.ok()) << peer.error();
  }
  std::shared_ptr<JUVNetworkSocket> OpenPeer(const std::string& name) {
    // The URL is the scripted peer's, so nothing reaches the double and its recorded frames are of
    // no use in these tests; use Received or peer.EventsOf instead.
    manager().CreateAndOpenSocket(name, userId, false, {peer.Url()}, {},
                                  SocketServerAction::CommandAcknowledgement, nullptr);
    auto socket = manager().GetSocket(name);
    EXPECT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
    return socket;
  }
  // The last text frame the peer received, once there are `count`.
  nlohmann::json Received(size_t count) {
    EXPECT_TRUE(Pump([&] { return peer.TextFrames().size() >= count; }));
    // count is 1-based, so Received(1) returns frames[0]. After a timeout the result is a null
    // JSON value instead of an out-of-range read.
    const auto frames = peer.TextFrames();
    return frames.size() >= count ? frames[count - 1] : nlohmann::json();
  }
  // Answers a request by echoing its id in an outer action 201. The inner action goes into the
  // details: Reply(frame, 200, {"errorCode": 0}) sends data as [{"errorCode": 0, "a": 200}]. The
  // result tells whether the peer took the command, so callers assert on it.
  bool Reply(const nlohmann::json& frame, int action, const nlohmann::json& details) {
    nlohmann::json reply = {
        {"a", 201}, {"id", frame["id"]}, {"u", userId}, {"data", nlohmann::json::array({details})}};
    reply["data"][0]["a"] = action;
    return peer.Command({{"op", "send"}, {"text", reply.dump()}});
  }
  testsupport::WsPeer peer;
};

TEST_F(SocketRepliesTest, BoostReplyStoresSyncSequence7BeforeTheCallersSuccess) {
  OpenPeer("MainSocket");
  // Starting from 1 means a 7 can only have come from the reply; a success callback that ran
  // before the store would see the 1.
  JUVNetworkProcessManager::Instance().LastSyncSeq = 1;
  // -1 marks that the callback has not run. It differs from both the starting 1 and the expected
  // 7, so the pump below can wait on it.
  int64_t seenBySuccess = -1;
  VCSocketRequests::RequestSetBoostToggleOn(
      [&](const Json&) { seenBySuccess = JUVNetworkProcessManager::Instance().LastSyncSeq; },
      nullptr);
  const auto frame = Received(1);
  EXPECT_EQ(frame["a"], 64);
  EXPECT_EQ(frame["isRPC"], 1);
  EXPECT_EQ(frame["data"], nlohmann::json::array({{{"userID", userId}}}));
  ASSERT_TRUE(Reply(frame, 200,
                    {{"errorCode", 0}, {"data", nlohmann::json::array({{{"syncSequence", 7}}})}}));
  ASSERT_TRUE(Pump([&] { return seenBySuccess != -1; }));
  EXPECT_EQ(seenBySuccess, 7);
}

TEST_F(SocketRepliesTest, ABoostFailureRecordsItsReportValuesThenReachesTheCaller) {
  OpenPeer("MainSocket");
  std::optional<Error> failed;
  VCSocketRequests::RequestSetBoostToggleOff(nullptr, [&](const Error& error) { failed = error; });
  const auto frame = Received(1);
  EXPECT_EQ(frame["a"], 65);
  // The inner action is 200, as in the successful reply; the nonzero errorCode is what sends this
  // one to the failure callback.
  ASSERT_TRUE(Reply(frame, 200, {{"errorCode", 321}, {"errorMessage", "no boost"}}));
  ASSERT_TRUE(Pump([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->IntValue(), 321);
  // LastCustomData searches backwards, so it returns the newest value recorded under each key.
  EXPECT_EQ(LastCustomData("ReportType"), VCSocketTexts::BoostOffFailed);
  EXPECT_EQ(LastCustomData("SocketName"), "MainSocket");
  EXPECT_EQ(LastCustomData("SocketIsValid"), "True");
}

TEST_F(SocketRepliesTest, LeavingAKeptRoomSendsAction55ClearsTheRoomAndClosesOnTheReply) {
  OpenPeer("RaceSocket");
  challenge.room = "room-4";
  bool left = false;
  VCSocketRequests::LeaveRaceChatRoom(
      true, [&](const Json&) { left = true; }, nullptr);
  // Checked before any pumping, so the room is already gone when the call returns. The message
  // must therefore have taken its roomID beforehand, as the payload below still carries room-4.
  EXPECT_FALSE(challenge.room) << "cleared when the message is queued";
  const auto frame = Received(1);
  EXPECT_EQ(frame["a"], 55);
  EXPECT_EQ(
      frame["data"][0].dump(),
      nlohmann::json(
          {{"userID", userId}, {"roomID", "room-4"}, {"username", "Mara"}, {"reason", "left"}})
          .dump());
  // Sending the message alone must not close the socket; it stays valid until the reply below
  // arrives.
  EXPECT_TRUE(manager().SocketIsValid("RaceSocket"));
  ASSERT_TRUE(Reply(frame, 55, {{"data", nlohmann::json::array({nlohmann::json::object()})}}));
  ASSERT_TRUE(Pump([&] { return left; }));
  EXPECT_FALSE(manager().SocketIsValid("RaceSocket"));
  EXPECT_EQ(challenge.clears, 2);
}

TEST_F(SocketRepliesTest, PresenceIsOneBinaryAction13HeaderCarryingTheUserAndTheValue) {
  OpenPeer("MainSocket");
  VCSocketRequests::UpdateUserStateRequest(SocketMessages::SSUserPresence::Busy);
  ASSERT_TRUE(Pump([&] { return !peer.EventsOf("binary").empty(); }));
  // The peer reports binary frames as hex text, and the fixture's temporary folder holds the file
  // protoc reads.
  const std::string decoded = DecodeRaw(peer.EventsOf("binary")[0]["hex"], dir.path().string());
  // a 13, sk, a packet id, then data: u and s (2, busy).
  EXPECT_TRUE(decoded.starts_with("2: 13\n7: \"" + sessionKey + "\"\n8: ")) << decoded;
  // Raw decoding prints field numbers instead of names. The text is matched from both ends because
  // the packet id in between is not known to the test.
  EXPECT_TRUE(decoded.ends_with("9 {\n  1: \"" + userId + "\"\n  2: 2\n}\n")) << decoded;
}

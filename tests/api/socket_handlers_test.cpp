// The incoming socket action handlers, reached by frames the game-server double pushes over the
// main and race sockets, against recording session, chat, challenge-manager and notification
// stand-ins; and the live race's outcome handed to a real live-race resolver.
#include "api/socket/vc_socket_response_handlers.h"

#include <gtest/gtest.h>

#include "api/socket/vc_socket_request_support.h"
#include "net/vc_system_settings.h"
#include "race/live_race_services.h"
#include "race/live_racing_communications_helper.h"
#include "race/race_manager.h"
#include "race/race_resolver_live_race.h"
#include "records/record_codec.h"
#include "tests/api/api_test_support.h"
#include "tests/api/socket_catalogue_fixture.h"
#include "tests/race/race_results_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
namespace N = VCSocketHandlerNotifications;

// Keeps a null user apart from a user without an id: the first is logged as "(null)", the second
// as an empty string.
std::string Id(const std::shared_ptr<SSUser>& user) {
  return user ? user->UserID.value_or("") : "(null)";
}

// Turns each update the handlers make into one line of text, in call order. The tests compare
// whole lines, so a change to a format here has to be made in the expected strings as well.
class RecordingSession : public VCSocketSessionService {
 public:
  std::vector<std::string> calls;
  std::shared_ptr<SSUser> known;  // the friend, team member and room user of id "u-known"
  void Add(std::string call) { calls.push_back(std::move(call)); }
  // The user must not be null: Id would cope with it, but the presence is read straight from the
  // pointer. A team member t-1 with presence 1 gives "team+ t-1 1".
  void UpdateTeamMembersList(const std::shared_ptr<SSUser>& m) override {
    Add("team+ " + Id(m) + " " + std::to_string(static_cast<int>(m->Presence())));
  }
  void RemoveTeamMemberByID(const std::string& id) override { Add("team- " + id); }
  // The socket name ends the line, which lets the tests tell the same presence change on the main
  // socket from one on the race socket.
  void UpdateUserOnlinePresense(const std::string& id, int32_t p, const std::string& s) override {
    Add("presence " + id + " " + std::to_string(p) + " " + s);
  }
  void UpdateRaceChatUserEventPoints(const std::string& id, int32_t p) override {
    Add("ep " + id + " " + std::to_string(p));
  }
  void UpdateRaceChatUserStreetCredit(const std::string& id, int32_t c) override {
    Add("sc " + id + " " + std::to_string(c));
  }
  void UserLeaveRaceChatRoomByID(const std::string& id) override { Add("leave-id " + id); }
  // A missing userID is logged as an empty string, but the argument has to be a JSON object, since
  // value() throws on any other type.
  void UserLeaveRaceChatRoom(const Json& u) override { Add("leave " + u.value("userID", "")); }
  void UserEnterRaceChatRoom(const Json& u) override { Add("enter " + u.value("userID", "")); }
  void UserUserCarRaceChatUpdated(const Json& d) override { Add("car " + d.value("userID", "")); }
  // Only the number of users is kept, so a list of users a and b gives "room-users 2" and their
  // ids are not checked.
  void UpdateUsersInRaceChatRoom(const Json& users) override {
    Add("room-users " + std::to_string(users.size()));
  }
  // The message comes last and may be absent, which leaves a trailing space: "friend+ f-2 1 "
  // without one, "friend+ f-4 2 hi" with one. The expected strings need that space.
  void UpdateFriendsList(const std::shared_ptr<SSUser>& u) override {
    Add("friend+ " + Id(u) + " " + std::to_string(static_cast<int>(u->Presence())) + " " +
        u->Message.value_or(""));
  }
  void RemoveFriendByID(const std::string& id) override { Add("friend- " + id); }
  // Any id but "u-known" gives null, so a test picks the path for a known or an unknown sender
  // just by the id it puts in the frame.
  std::shared_ptr<SSUser> GetFriendOrTeamMemberByUserID(const std::string& id) override {
    return id == "u-known" ? known : nullptr;
  }
  std::shared_ptr<SSUser> RaceChatUserForUserID(const std::string& id) override {
    return id == "u-known" ? known : nullptr;
  }
  void UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
      const std::string& room, int32_t type, const std::string& url, const std::string& lb,
      const std::string& id) override {
    Add("friend-room " + id + " " + room + " " + std::to_string(type) + " " + url + " " + lb);
  }
};

class RecordingChat : public VCSocketChatService {
 public:
  std::vector<VCSocketChatLine> lines;
  // Stays empty until a handler sets it, so a test can wait for the call itself whatever the value
  // is.
  std::optional<double> offset;
  // A fixed time with a half second in it, so a stored line stamped from here can be recognised
  // and a loss of the fraction would show.
  double GetMainServerTimeStamp() override { return 1798761600.5; }
  void AddChatMessage(const VCSocketChatLine& line) override { lines.push_back(line); }
  void SetMainServerTimeOffset(double o) override { offset = o; }
};

// Serves both challenge interfaces with one object, so calls made through either service slot land
// in the same list and share the same race state.
class RecordingChallenge : public VCSocketChallengeService, public LiveRaceChallengeService {
 public:
  std::vector<std::string> calls;
  // Starts as not racing; a test sets it to false to get the behaviour during a challenge.
  bool notRacing = true;
  // This pointer and the three below start as null, so the handlers see no link, race manager,
  // resolver or current race until a test supplies one.
  std::shared_ptr<::LiveRacingCommunicationsHelper> link;
  std::shared_ptr<RaceManager> manager;
  std::shared_ptr<::RaceResolverLiveRace> resolver;
  std::shared_ptr<SSRace> current;
  void raceChallengeMessageReceived(const std::shared_ptr<SSRace>& race, int32_t code,
                                    const Json&) override {
    calls.push_back("challenge " + race->RaceID.value_or("") + " " + std::to_string(code));
  }
  bool IsNotRacing() override { return notRacing; }
  void ReconnectWithDelay(const std::string& a, int32_t d, const std::string& m) override {
    calls.push_back("reconnect " + a + " " + std::to_string(d) + " " + m);
  }
  void cleanUp() override { calls.push_back("cleanUp"); }
  std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper() override {
    return link;
  }
  std::shared_ptr<::RaceResolverLiveRace> RaceResolverLiveRace() override { return resolver; }
  std::shared_ptr<RaceManager> CurrentRaceManager() override { return manager; }
  std::shared_ptr<SSRace> challengeCurrentRace() override { return current; }
  void RaceFinish(const std::shared_ptr<SSRace>& race, bool, bool, bool, int32_t,
                  RaceFinishSuccess success, double, bool, RaceFinishFailure, bool) override {
    calls.push_back("finish " + race->RaceID.value_or(""));
    if (success) success(race);
  }
};

class RecordingBanners : public VCSocketNotificationService {
 public:
  std::vector<Json> seen;
  void ManageNotification(const Json& n) override { seen.push_back(n); }
};

class StagingRecorder : public LiveRacingStagingMessageHandlerProtocol {
 public:
  int staged = 0;
  void ReceivedStagedMessage() override { ++staged; }
};

// Connects the real handlers to the recorders. A test pushes a frame from the double, pumps until
// an effect shows, and then reads the recorders, the notification log or the frames and requests
// the double received.
class SocketHandlersTest : public sockcat::SocketCatalogueTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the lines below already use the server double.
    SocketCatalogueTest::SetUp();
    // Points web requests at the double as well, which is how the claim of a race can be found
    // among server->Requests().
    ASSERT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    // The text and the binary handlers are registered separately, and both before the sockets
    // open, so no pushed frame can arrive ahead of its handler.
    VCSocketResponseHandlers::RegisterAllSocketResponseHandlers();
    VCSocketResponseHandlersProto::RegisterAllSocketResponseHandlers();
    main = OpenReady(VCSocketRequestSupport::MainSocket(), "socket");
    race = OpenReady(VCSocketRequestSupport::RaceSocket(), "race");
    recording.known = std::make_shared<SSUser>();
    recording.known->UserID = "u-known";
    // A value other than 0, so that a chat line from the known user differs from one by an unknown
    // sender, whose image version is 0.
    recording.known->ImgVersion = 9;
  }

  // Pushes a text frame of the action on the socket ("main" or "race") and pumps until the
  // condition holds.
  bool PushText(const std::string& socket, int action, Json data,
                const std::function<bool()>& until) {
    Json frame{{"a", action}, {"data", std::move(data)}, {"id", 0}};
    // Gives up at once unless exactly one push is reported, rather than waiting out the limit for
    // an effect that cannot come.
    if (server->PushFrame(userId, socket, frame.dump(), false) != 1) return false;
    return Pump(until, 5.0);
  }
  // Pushes a binary frame built in two layers: the message is written to bytes, those bytes become
  // the data of a header that also holds the action and sender, and the header is written in turn.
  template <class R>
  bool PushRecord(const std::string& socket, int action, const std::string& sender,
                  const R& message, const std::function<bool()>& until) {
    std::string payload;
    records::WriteRecord(message, payload);
    SocketMessages::SocketMessageHeader header;
    header.set_a(action);
    header.set_u(sender);
    header.set_data(records::Bytes(payload.begin(), payload.end()));
    std::string bytes;
    records::WriteRecord(header, bytes);
    if (server->PushFrame(userId, socket, bytes, true) != 1) return false;
    return Pump(until, 5.0);
  }

  // Searches the whole list for an exact line, so a call made earlier in the same test also
  // counts. Waiting for a repeated call needs a different string or a cleared list.
  bool Called(const std::string& call) const {
    return std::find(recording.calls.begin(), recording.calls.end(), call) != recording.calls.end();
  }
  bool ChallengeCalled(const std::string& call) const {
    return std::find(challengeManager.calls.begin(), challengeManager.calls.end(), call) !=
           challengeManager.calls.end();
  }

  std::shared_ptr<JUVNetworkSocket> main, race;
  RecordingSession recording;
  RecordingChat chatStore;
  RecordingChallenge challengeManager;
  RecordingBanners banners;
  // The installations are declared after the recorders, so they are destroyed before them and no
  // slot holder outlives its recorder. As member initialisers they also run before SetUp opens the
  // sockets.
  SlotInstallation<VCSocketSessionService> s1 =
      ServiceSlot<VCSocketSessionService>::InstallScoped(recording);
  SlotInstallation<VCSocketChatService> s2 =
      ServiceSlot<VCSocketChatService>::InstallScoped(chatStore);
  SlotInstallation<VCSocketChallengeService> s3 =
      ServiceSlot<VCSocketChallengeService>::InstallScoped(challengeManager);
  // The same object goes into a second slot, because the live-race code looks up its own
  // interface.
  SlotInstallation<LiveRaceChallengeService> s4 =
      ServiceSlot<LiveRaceChallengeService>::InstallScoped(challengeManager);
  SlotInstallation<VCSocketNotificationService> s5 =
      ServiceSlot<VCSocketNotificationService>::InstallScoped(banners);
  // The tests look up counts and payloads under these names, converted to strings.
  apitest::NotificationLog notes{
      {N::RaceChatUserEventPointsUpdatedNotification, N::SocketMessageReceivedNotification,
       N::FriendAddedFromSocketServerNotification, N::FriendRemovedFromSocketServerNotification,
       N::TeamChatMessageReceivedNotification, N::MultiplayerBannedNotification,
       N::RaceChallengeOpponentCarLockedOrPendingRaceNotification,
       N::RaceChatRoomMessageNotification, N::RaceChatAnnouncementNotification,
       N::TeamMemberLeftNotification, N::TeamMemberFriendPresenceUpdatedNotification,
       JUVNetworkSocketConstants::ReloadAppNotification}};
};

TEST_F(SocketHandlersTest, SessionAndPresenceActionsReachTheSession) {
  const std::string r = VCSocketRequestSupport::RaceSocket();
  const std::string m = VCSocketRequestSupport::MainSocket();
  // One pushed frame and the exact line it must leave in the session's list.
  struct Row {
    std::string socket;
    int action;
    Json data;
    std::string call;
  };
  // Action 2 on the race socket is listed twice, once for each call looked for: the presence
  // change and the leaving of the room. The data also varies in form: presence "3" as text and 1
  // as a number are both read, and without one the result is 1 for action 18 but 0 for 17 and 70.
  const std::vector<Row> rows = {
      {"race", 28, Json::array({{{"userID", "u-2"}, {"eventPoints", 7}}}), "ep u-2 7"},
      {"race", 2, Json::array({{{"userID", "u-3"}}}), "presence u-3 0 " + r},
      {"race", 2, Json::array({{{"userID", "u-3"}}}), "leave-id u-3"},
      {"main", 2, Json::array({{{"userID", "u-4"}}}), "presence u-4 0 " + m},
      {"main", 12, Json::array({{{"userID", "u-5"}}}), "car u-5"},
      {"main", 13, Json::array({{{"userID", "u-6"}, {"presence", "3"}}}), "presence u-6 3 " + m},
      {"race", 26, Json::array({{{"userID", "u-7"}, {"streetCredit", 40}}}), "sc u-7 40"},
      {"race", 54, Json::array({{{"userID", "u-8"}}}), "enter u-8"},
      {"race", 55, Json::array({{{"userID", "u-9"}}}), "leave u-9"},
      {"race", 592, Json::array({{{"users", Json::array({{{"userID", "a"}}, {{"userID", "b"}}})}}}),
       "room-users 2"},
      {"main", 17,
       Json::array({{{"friends", Json::array({{{"userID", "f-1"}}, {{"userID", ""}}})}}}),
       "friend+ f-1 0 "},
      {"main", 18, Json::array({{{"userID", "f-2"}}}), "friend+ f-2 1 "},
      {"main", 19, Json::array({{{"userID", "f-3"}}}), "friend- f-3"},
      {"main", 21, Json::array({{{"userID", "f-4"}, {"message", "hi"}, {"presence", "2"}}}),
       "friend+ f-4 2 hi"},
      {"main", 25,
       Json::array({{{"userID", "f-5"},
                     {"roomID", "r9"},
                     {"type", 2},
                     {"address", "ws://x"},
                     {"lbUserID", "lb"}}}),
       "friend-room f-5 r9 2 ws://x lb"},
      {"main", 77, Json::array({{{"userID", "t-1"}, {"username", "T"}, {"presence", 1}}}),
       "team+ t-1 1"},
      {"main", 70, Json::array({{{"userID", "t-2"}, {"username", "T2"}}}), "team+ t-2 0"},
      {"main", 71, Json::array({{{"userID", "t-3"}}}), "team- t-3"},
      {"main", 73, Json::array({{{"memberID", "t-4"}}}), "team+ t-4 0"},
      {"main", 79, Json::array({{{"memberID", "t-5"}}}), "team- t-5"},
  };
  // The expected lines all differ, so no row can be satisfied by a call that an earlier row
  // caused. A failing row does not stop the rest.
  for (const Row& row : rows) {
    EXPECT_TRUE(PushText(row.socket, row.action, row.data, [&] { return Called(row.call); }))
        << row.action << ": " << row.call;
  }
  // Room entries only count on the race socket.
  EXPECT_TRUE(PushText("main", 54, Json::array({{{"userID", "u-main"}}}),
                       [&] { return Called("team- t-5"); }));
  // The condition given to the push above already holds from the last row, so that push does not
  // wait for its own effect. This pump, whose condition never holds, gives the frame time to be
  // handled before its absence is checked.
  Pump([] { return false; }, 0.2);
  EXPECT_FALSE(Called("enter u-main"));
  // The posts are fewer than the calls: three rows end in a "friend+" call but two added
  // notifications are expected, and two rows end in "team-" but only one member-left notification.
  EXPECT_EQ(notes.counts[std::string(N::RaceChatUserEventPointsUpdatedNotification)], 1);
  EXPECT_EQ(notes.counts[std::string(N::TeamMemberFriendPresenceUpdatedNotification)], 1);
  EXPECT_EQ(notes.counts[std::string(N::FriendRemovedFromSocketServerNotification)], 1);
  EXPECT_EQ(notes.counts[std::string(N::FriendAddedFromSocketServerNotification)], 2);
  EXPECT_EQ(notes.counts[std::string(N::TeamMemberLeftNotification)], 1);
}

TEST_F(SocketHandlersTest, ChatMessagesAndAnnouncements) {
  // A private message from a friend shown as offline is stored and asks for the friend list.
  recording.known->SetPresence(SSUserPresence::Offline);
  // The frame carries neither a time nor an image version, so the handler has to fill in both.
  ASSERT_TRUE(PushText("main", 50,
                       Json::array({{{"userID", "u-known"}, {"message", "yo"}, {"username", "K"}}}),
                       [&] { return !chatStore.lines.empty(); }));
  EXPECT_EQ(chatStore.lines[0].conversationID, "u-known");
  // Comes from the known user's record, as the frame does not contain it.
  EXPECT_EQ(chatStore.lines[0].imageVersion, 9);
  EXPECT_DOUBLE_EQ(chatStore.lines[0].timeStamp, 1798761600.5);
  // Action 17 is the friend-list request, sent back to the server because a friend marked offline
  // has just written.
  EXPECT_TRUE(WaitForFrames(17));
  // One from an unknown sender: image version 0, no friend-list request.
  ASSERT_TRUE(PushText("main", 50, Json::array({{{"userID", "u-x"}, {"message", "?"}}}),
                       [&] { return chatStore.lines.size() == 2; }));
  EXPECT_EQ(chatStore.lines[1].imageVersion, 0);

  // A room message without a time stamp is dropped with a warning; a full one is stored.
  ASSERT_TRUE(PushText("race", 56,
                       Json::array({{{"userID", "u-known"}, {"message", "gg"}, {"username", "K"}}}),
                       [&] {
                         // A dropped message leaves no stored line to wait for, so the warning in
                         // the log is the sign that the frame has been handled.
                         for (const auto& w : log.Warnings())
                           if (w.find("without a time stamp") != std::string::npos) return true;
                         return false;
                       }));
  // Waiting for exactly three lines also shows that the dropped message was not stored: two
  // private messages and this one.
  ASSERT_TRUE(PushText("race", 56,
                       Json::array({{{"userID", "u-known"},
                                     {"message", "gg"},
                                     {"username", "K"},
                                     {"timeStamp", 1798761700}}}),
                       [&] { return chatStore.lines.size() == 3; }));
  EXPECT_EQ(chatStore.lines[2].conversationID, VCSocketTexts::RaceRoomConversationID);
  EXPECT_DOUBLE_EQ(chatStore.lines[2].timeStamp, 1798761700);
  // Two room messages were pushed and one notification is expected, so the dropped one must not
  // post.
  EXPECT_EQ(notes.counts[std::string(N::RaceChatRoomMessageNotification)], 1);
  // Still the single request from the first message: neither the unknown sender nor the room
  // messages may ask for the friend list again.
  EXPECT_EQ(FramesOf(17).size(), 1u);

  ASSERT_TRUE(PushText(
      "race", 61, Json::array({{{"announcement", "Big win"}, {"raceID", "R1"}}}),
      [&] { return notes.counts[std::string(N::RaceChatAnnouncementNotification)] == 1; }));
  ASSERT_TRUE(PushText("main", 15, Json::array({{{"subject", "S"}, {"message", "M"}}}), [&] {
    return notes.counts[std::string(N::SocketMessageReceivedNotification)] == 1;
  }));
  // The notification carries the first element of the data array as it came, not the array around
  // it.
  EXPECT_EQ(notes.userInfo[std::string(N::SocketMessageReceivedNotification)],
            (Json{{"subject", "S"}, {"message", "M"}}));
  // Only the fact that an offset was set is checked, not its value.
  ASSERT_TRUE(PushText("main", 1, Json::array({{{"timeStamp", 1798761600}}}),
                       [&] { return chatStore.offset.has_value(); }));
  ASSERT_TRUE(PushText("main", 80,
                       Json::array({{{"notification", {{"kind", "gift"}}}, {"from", "u-2"}}}),
                       [&] { return !banners.seen.empty(); }));
  // The sender from the outer object is added to the inner notification. Json keeps insertion
  // order and compares in that order, so "from" has to come after "kind".
  EXPECT_EQ(banners.seen[0], (Json{{"kind", "gift"}, {"from", "u-2"}}));
}

TEST_F(SocketHandlersTest, AnApprovalNamingThePlayerJoinsTheTeamChatAndAsksForTheTeammates) {
  // The member id equals the logged-in user's id, which is what sets this apart from the approval
  // of t-4 in the session table. The member is still added to the team list like any other.
  ASSERT_TRUE(PushText("main", 73, Json::array({{{"memberID", userId}, {"username", "Mara"}}}),
                       [&] { return Called("team+ " + userId + " 0"); }));
  // Actions 74 and 76 are the requests to join the team chat room and to list the teammates, so
  // the approval is followed by both.
  EXPECT_TRUE(WaitForFrames(74));
  EXPECT_TRUE(WaitForFrames(76));
  // Kicked: the player leaves the team chat room.
  ASSERT_TRUE(PushText("main", 79, Json::array({{{"memberID", userId}}}),
                       [&] { return Called("team- " + userId); }));
  // Action 75 is the request to leave the team chat room. It follows only because the removed
  // member is the player.
  EXPECT_TRUE(WaitForFrames(75));
}

TEST_F(SocketHandlersTest, ServerControlActions) {
  // The sequence number is kept by the process manager, outside the recorders, so the wait reads
  // it there.
  ASSERT_TRUE(PushText("main", 200, Json::array({{{"syncSequence", 41}}}),
                       [] { return JUVNetworkProcessManager::Instance().LastSyncSeq == 41; }));
  // Code 800 with the reload flag: clean-up, reload alert and the banned notification.
  ASSERT_TRUE(PushText("main", 301, Json::array({{{"errorCode", 800}, {"reload", true}}}), [&] {
    return notes.counts[std::string(N::MultiplayerBannedNotification)] == 1;
  }));
  // Checked without a further wait, so the clean-up has to be done by the time the banned
  // notification is counted.
  EXPECT_TRUE(ChallengeCalled("cleanUp"));
  // The same action 301 leads to a different notification by its error code, so the code in the
  // data, not the action, decides the outcome.
  ASSERT_TRUE(PushText("main", 301, Json::array({{{"errorCode", 264}}}), [&] {
    return notes.counts[std::string(N::RaceChallengeOpponentCarLockedOrPendingRaceNotification)] ==
           1;
  }));
  // 267 with a race id claims the race.
  ASSERT_TRUE(PushText(
      "main", 301, Json::array({{{"errorCode", 267}, {"errorDetails", {{"raceID", "R-7"}}}}}), [&] {
        // The claim goes out as a web request, so it is looked for among the double's requests and
        // not among its socket frames.
        for (const auto& request : server->Requests())
          if (request.path == "race/claim") return true;
        return false;
      }));
  // Action 666 posts the same notification as code 800 did earlier in this test, which is why the
  // expected count is 2.
  ASSERT_TRUE(PushText("race", 666, Json::array({{{"reason", "x"}}}), [&] {
    return notes.counts[std::string(N::MultiplayerBannedNotification)] == 2;
  }));
  // A reconnect on the race socket during a challenge is only kept pending by the manager.
  challengeManager.notRacing = false;
  // The address, type and message are passed on unchanged, so the recorded line contains all
  // three.
  ASSERT_TRUE(PushText(
      "race", 903,
      Json::array({{{"address", "ws://127.0.0.1:1/race"}, {"type", 3}, {"message", "moving"}}}),
      [&] { return ChallengeCalled("reconnect ws://127.0.0.1:1/race 3 moving"); }));
  // The network layer must not have a reconnect of its own waiting, or the socket could be moved
  // in the middle of the race.
  EXPECT_FALSE(manager().IsReconnectPending(VCSocketRequestSupport::RaceSocket()));
  ASSERT_TRUE(PushText("race", 48,
                       Json::array({{{"race", {{"raceID", "R-9"}, {"challengeUserID", "u-2"}}},
                                     {"messageCode", 1}}}),
                       [&] { return ChallengeCalled("challenge R-9 1"); }));
  // A challenge without a readable race is dropped with a warning.
  ASSERT_TRUE(PushText("race", 48, Json::array({{{"race", 5}, {"messageCode", 1}}}), [&] {
    for (const auto& w : log.Warnings())
      if (w.find("without a readable race") != std::string::npos) return true;
    return false;
  }));
}

// A challenge code is checked as the whole number it came as: one outside 0..14 is ignored with a
// warning, however its low 32 bits read (2^32 + 1 would otherwise be Accept).
TEST_F(SocketHandlersTest, AChallengeCodeOutsideTheListIsIgnoredBeforeItIsNarrowed) {
  // Several of these would look valid after narrowing to 32 bits: 4294967297 and -4294967295 both
  // become 1, the text "4294967300" becomes 4, and the floating-point value becomes 2. The values
  // -1 and 15 lie just past each end, 2147483648 is one above the largest signed 32-bit number,
  // and the largest unsigned 64-bit value would read as -1.
  const Json outside[] = {Json(4294967297LL),
                          Json(-4294967295LL),
                          Json(-1),
                          Json(15),
                          Json(2147483648LL),
                          Json("4294967300"),
                          Json(18446744073709551615ULL),
                          Json(4294967296.0 + 2)};
  int n = 0;
  for (const Json& code : outside) {
    SCOPED_TRACE(code.dump());
    // A separate race id for each value, so that a challenge that got through would show in the
    // list which value caused it.
    const std::string id = "R-out-" + std::to_string(n++);
    // The warning text is the same for each value, so the wait is for a higher count. Searching
    // for the text would succeed at once from the second value on.
    const size_t warnings = log.Warnings().size();
    ASSERT_TRUE(PushText("race", 48,
                         Json::array({{{"race", {{"raceID", id}, {"challengeUserID", "u-2"}}},
                                       {"messageCode", code}}}),
                         [&] { return log.Warnings().size() > warnings; }));
    EXPECT_NE(log.Warnings().back().find("outside 0..14"), std::string::npos)
        << log.Warnings().back();
  }
  // Both ends of the range count as valid, which pins the limits at 0 and 14 inclusive.
  for (const int code : {0, 14}) {
    ASSERT_TRUE(PushText(
        "race", 48,
        Json::array(
            {{{"race", {{"raceID", "R-in"}, {"challengeUserID", "u-2"}}}, {"messageCode", code}}}),
        [&] { return ChallengeCalled("challenge R-in " + std::to_string(code)); }));
  }
  // Compares the complete list, so it also proves that none of the eight values outside the range
  // reached the challenge manager.
  EXPECT_EQ(challengeManager.calls,
            (std::vector<std::string>{"challenge R-in 0", "challenge R-in 14"}));
}

TEST_F(SocketHandlersTest, RaceDataReachesTheLinkInBothForms) {
  // Built with the id "u-opp", the same one the pushed race data names as its sender.
  challengeManager.link = std::make_shared<LiveRacingCommunicationsHelper>("u-opp");
  auto staging = std::make_shared<StagingRecorder>();
  challengeManager.link->LiveRacingStagingMessageHandler = staging;
  // In the text form the sender's id travels inside the data, next to the race data. The binary
  // form below carries it in the header instead.
  ASSERT_TRUE(PushText("race", 36, Json::array({{{"raceData", {{"mt", 0}}}, {"userID", "u-opp"}}}),
                       [&] { return staging->staged == 1; }));
  SocketMessages::SocketMessageRaceData message;
  message.set_messageType(SocketMessages::RaceMessageType::Staged);
  // The counter continues from the text frame, so reaching 2 shows that the binary form ends in
  // the same staging handler.
  ASSERT_TRUE(PushRecord("race", 36, "u-opp", message, [&] { return staging->staged == 2; }));
  // A binary presence report.
  SocketMessages::SocketMessageUserStatusUpdate update;
  update.set_u("u-b");
  update.set_s(SSUserPresence::OnlineDelayed);
  // The header's sender is left empty because the report names its own user, "u-b". OnlineDelayed
  // is logged as presence 3, the same number that a text report gives.
  ASSERT_TRUE(PushRecord("main", 13, "", update, [&] {
    return Called("presence u-b 3 " + VCSocketRequestSupport::MainSocket());
  }));
  // Unreadable binary data is logged, not delivered.
  SocketMessages::SocketMessageHeader header;
  // Built by hand because PushRecord always writes a well-formed message. Here the header itself
  // is readable and only the three bytes inside it are not.
  header.set_a(36);
  header.set_u("u-opp");
  header.set_data(records::Bytes{0xff, 0xff, 0xff});
  std::string bytes;
  records::WriteRecord(header, bytes);
  ASSERT_EQ(server->PushFrame(userId, "race", bytes, true), 1);
  EXPECT_TRUE(Pump([&] {
    for (const auto& e : log.Errors())
      if (e.find("SocketMessageRaceData") != std::string::npos) return true;
    return false;
  }));
  // Checked after the error was logged, when the frame has been handled, so an unchanged count
  // means that nothing was delivered.
  EXPECT_EQ(staging->staged, 2);
}

// The live race's outcome, from the server's frames to the resolver's outcome.
class LiveOutcomeHandlersTest : public SocketHandlersTest {
 protected:
  // Sets up a race that waits for its outcome, with a fresh record, race, resolver and manager
  // each time, so it can be called again for the next case. It does not clear the status; the
  // caller has to do that.
  void Resolve() {
    record = std::make_shared<SSRace>(race_results_test::PlayerChallengesOther());
    // Makes the logged-in user the challenger, so the opponent's values belong to the challenged
    // side of the record.
    record->ChallengeUser->UserID = userId;
    // The result frames name this id. A result for another race must not be applied.
    record->RaceID = "race-1";
    fake = std::make_shared<race_results_test::FakeRace>();
    fake->type = 0;
    challengeManager.resolver = std::make_shared<RaceResolverLiveRace>();
    // The callback keeps only the status. The tests read the winner, times and flags from the fake
    // race and the record, which the resolver was given.
    challengeManager.resolver->ResolveRaceRace(
        fake, [this](RaceResolutionStatus s, const Json&, std::shared_ptr<SSRace>) { status = s; },
        record, false);
    // A manager has to exist, because a result that arrives without one is ignored.
    challengeManager.manager = std::make_shared<RaceManager>();
  }
  std::shared_ptr<SSRace> record;
  std::shared_ptr<race_results_test::FakeRace> fake;
  // Empty until the resolver calls back, so has_value() serves as the condition to wait for.
  std::optional<RaceResolutionStatus> status;
};

TEST_F(LiveOutcomeHandlersTest, EachOutcomeActionGivesItsStatus) {
  struct Row {
    int action;
    bool playerWins, tie, bothLose;
  };
  // The four outcomes in turn: 34 is a win, 35 a loss, 344 a tie and 355 a race both lose. The
  // flags are the values expected afterwards, not part of the frame, except that bothLose also
  // sets the opponent's foul.
  for (const Row row : {Row{34, true, false, false}, Row{35, false, false, false},
                        Row{344, false, true, false}, Row{355, false, false, true}}) {
    // A new resolver is needed for each row, since one that already has an outcome ignores any
    // further one.
    Resolve();
    const Json data = Json::array({{{"raceID", "race-1"},
                                    {"playerRT", 0.2},
                                    {"et", 11.0},
                                    {"opponentRT", 0.3},
                                    {"opponentET", 11.5},
                                    {"playerFouled", false},
                                    {"opponentFouled", row.bothLose}}});
    ASSERT_TRUE(PushText("race", row.action, data, [&] { return status.has_value(); }))
        << row.action;
    EXPECT_EQ(*status, RaceResolutionStatus::ResolvedByServerMessage);
    // True for action 34 only; a tie and a double loss leave the player without the win.
    EXPECT_EQ(fake->player.Winner, row.playerWins) << row.action;
    EXPECT_EQ(record->Tie, row.tie) << row.action;
    EXPECT_EQ(record->BothLose, row.bothLose) << row.action;
    // Taken from opponentET, while the player's own elapsed time is sent under the shorter key
    // "et".
    EXPECT_DOUBLE_EQ(fake->opponent.ElapsedTime, 11.5);
    // The opponent is the challenged side, so opponentFouled ends up in this flag. It is true only
    // in the row for action 355.
    EXPECT_EQ(record->BeingChallengedFouled, row.bothLose);
    // Without this the next row's wait would succeed at once on the old status, before its frame
    // was handled.
    status.reset();
  }
}

TEST_F(LiveOutcomeHandlersTest, AResultBeforeTheRaceStartsClaimsOnlyItsOwnRace) {
  Resolve();
  challengeManager.current = record;
  // A copy, so the manager holds a different object from the current challenge race. The two agree
  // in their race id, "race-1".
  auto configured = std::make_shared<SSRace>(*record);
  challengeManager.manager->ConfigureRaceWithSSRace(configured, 0, {}, {}, RaceLocationType::Room,
                                                    0, 0, 0, 0, 0, 0);
  // The rest of the test depends on this state: the race is set up but has not started.
  ASSERT_EQ(challengeManager.manager->State(), RaceManagerState::Configured);
  // The id "race-2" does not match the configured race, so the result is only reported as an error
  // and nothing is finished.
  ASSERT_TRUE(PushText("race", 34, Json::array({{{"raceID", "race-2"}}}), [&] {
    for (const auto& e : log.Errors())
      if (e.find("race-2") != std::string::npos) return true;
    return false;
  }));
  EXPECT_TRUE(challengeManager.calls.empty());
  // With the matching id the race is finished through the challenge service rather than through
  // the resolver, which is why the status below stays empty.
  ASSERT_TRUE(PushText("race", 34, Json::array({{{"raceID", "race-1"}}}),
                       [&] { return ChallengeCalled("finish race-1"); }));
  EXPECT_FALSE(status.has_value());
  // Without a lobby (no race manager) a result is ignored.
  challengeManager.manager.reset();
  // Removes the "finish race-1" line, so that the empty list checked below speaks for the next
  // frame alone.
  challengeManager.calls.clear();
  // Nothing is expected to happen, so there is no effect to wait for: the condition is true from
  // the start, and the pump after it gives the frame time to be handled.
  ASSERT_TRUE(PushText("race", 35, Json::array({{{"raceID", "race-1"}}}), [] { return true; }));
  Pump([] { return false; }, 0.2);
  EXPECT_TRUE(challengeManager.calls.empty());
  EXPECT_FALSE(status.has_value());
  // Empty data does nothing either.
  VCSocketResponseHandlers::HandleRaceWinLoseTie(VCSocketIncomingActions::RaceWonFromServer,
                                                 Json::array());
  EXPECT_FALSE(status.has_value());
}

TEST_F(LiveOutcomeHandlersTest, ASecondOutcomeIsIgnored) {
  Resolve();
  // The same data is sent with both actions, so only the action differs between the first and the
  // second outcome.
  const Json won = Json::array({{{"raceID", "race-1"}, {"et", 11.0}, {"opponentET", 12.0}}});
  ASSERT_TRUE(PushText("race", 34, won, [&] { return status.has_value(); }));
  // Cleared so that a second callback from the resolver would be noticed.
  status.reset();
  // A loss after a win for the same race. The logged warning shows that the frame arrived and was
  // turned away.
  ASSERT_TRUE(PushText("race", 35, won, [&] {
    for (const auto& w : log.Warnings())
      if (w.find("further race outcome") != std::string::npos) return true;
    return false;
  }));
  EXPECT_FALSE(status.has_value());
  // The win from the first frame stands; the later loss must not overwrite it.
  EXPECT_TRUE(fake->player.Winner);
}

}  // namespace

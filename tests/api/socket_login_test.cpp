// Connecting and staying connected: the main socket's five connect-time requests before Ready,
// the log-in token the double recomputes, presence on either socket, the race log-in's entries
// and car values, leaving the race room.
#include <openssl/sha.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_requests.h"
#include "engine/settings.h"
#include "records/record_codec.h"
#include "tests/api/socket_catalogue_fixture.h"

using namespace sockcat;
using SSUserPresence = SocketMessages::SSUserPresence;
using Keys = std::vector<std::string>;

namespace {

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  std::string hex;
  char byte[3];
  for (unsigned char b : digest) {
    std::snprintf(byte, sizeof byte, "%02x", b);
    hex += byte;
  }
  return hex;
}

// The session's connect handler until the player layer has its own: the five connect-time
// requests on the socket's own queue.
void AddConnectTimeRequests(JUVNetworkSocket& socket) {
  auto* queue = socket.RequestQueue();
  queue->AddOperation(VCSocketRequests::CreateLoginToMainSocketRequest(true));
  queue->AddOperation(VCSocketRequests::CreateJoinTeamChatRoomRequest(false, true));
  queue->AddOperation(VCSocketRequests::CreateRequestFriendListRequest(true));
  queue->AddOperation(VCSocketRequests::CreateTeammateListRequest(false, true));
  queue->AddOperation(VCSocketRequests::CreateUpdateUserStateRequest(
      SSUserPresence::Online, std::string(JUVNetworkSocketConstants::MainSocketName), true));
}

class SocketLoginTest : public SocketCatalogueTest {
 protected:
  std::string Token(const std::string& stamp, const std::string& key) const {
    const std::string sep = Settings::GetString("socket.token_separator", "|");
    return Sha256Hex(Settings::GetString("net.signing_salt", "") + sep + stamp + sep + userId +
                     sep + key);
  }

  // Opens the main socket with the connect-time requests; counts the double's answers.
  std::shared_ptr<JUVNetworkSocket> ConnectMain() {
    for (int action : {16, 74, 17, 77}) {
      manager().RegisterHandler(
          SocketServerAction{action},
          [this, action](JUVNetworkSocket&, const Json&) { ++answers[action]; });
    }
    return Open("MainSocket", "socket", [this](bool, JUVNetworkSocket& socket) {
      statesAtConnect.push_back(socket.State());
      AddConnectTimeRequests(socket);
    });
  }

  std::map<int, int> answers;
  std::vector<JUVNetworkSocketState> statesAtConnect;
};

}  // namespace

TEST_F(SocketLoginTest,
       MainSocketSendsItsFiveConnectTimeRequestsBeforeReadyAndTheDoubleAcceptsTheToken) {
  AddFriend("u-friend");
  server->WithState([&](devserver::StateStore& state) { state.AddFriend(userId, "u-friend"); });
  auto socket = ConnectMain();
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_TRUE(Pump([&] { return answers[77] == 1 && answers[17] == 1 && answers[74] == 1; }));
  ASSERT_EQ(statesAtConnect, std::vector{JUVNetworkSocketState::Open});
  // The presence frame goes out after the last answer: wait until the double has it too.
  ASSERT_TRUE(WaitForFrames(13));

  std::vector<int> actions;
  for (const auto& frame : server->Frames()) actions.push_back(frame.action);
  EXPECT_EQ(actions, (std::vector<int>{1, 74, 17, 76, 13}));
  const auto login = FramesOf(1).at(0);
  EXPECT_EQ(login.socket, "main");
  EXPECT_EQ(login.keys, (Keys{"a", "isRPC", "u", "data", "sk", "id"}));
  EXPECT_EQ(PayloadKeys(login), (Keys{"userID", "flag", "username", "token", "timeStamp"}))
      << "a player without a team sends no team id";
  const Json& entries = login.data[0];
  EXPECT_EQ(entries["userID"], userId);
  EXPECT_EQ(entries["flag"], false);
  EXPECT_EQ(entries["username"], "Mara");
  const std::string stamp = entries["timeStamp"].get<std::string>();
  EXPECT_EQ(entries["token"], Token(stamp, sessionKey));
  EXPECT_EQ(entries["token"].get<std::string>().size(), 64u);
  // Milliseconds of the game clock, whole digits.
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_NEAR(std::stod(stamp) / 1000.0, GameTimer::SharedInstance().GetTime(), 60.0);

  EXPECT_EQ(PayloadKeys(FramesOf(74).at(0)), Keys{"userID"});
  EXPECT_EQ(FramesOf(17).at(0).data[0]["friendIDs"], Json::array({"u-friend"}));
  EXPECT_EQ(PayloadKeys(FramesOf(76).at(0)), Keys{"userID"});
  EXPECT_TRUE(FramesOf(13).at(0).binary);
  EXPECT_EQ(answers[16], 0) << "no authentication failure";
  for (const auto& line : server->LogLines())
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
}

TEST_F(SocketLoginTest, ABadTokenIsRefusedByTheDouble) {
  Settings::Set("net.signing_salt", "not-the-shared-salt");
  auto socket = ConnectMain();
  ASSERT_TRUE(Pump([&] { return answers[16] == 1; }));
  EXPECT_TRUE(server->WaitForLogLine("refused: bad token"));
  EXPECT_NE(socket->State(), JUVNetworkSocketState::Ready) << "the log-in failed; nothing else ran";
  EXPECT_TRUE(FramesOf(74).empty());
  Settings::Unset("net.signing_salt");
}

TEST_F(SocketLoginTest, TheTokenChangesWithTheTimeStampAndTheSessionKey) {
  const std::string first = VCSocketRequests::AuthenticationTokenWithTimeStamp("1798761600000");
  const std::string secondLater =
      VCSocketRequests::AuthenticationTokenWithTimeStamp("1798761601000");
  EXPECT_EQ(first, Token("1798761600000", sessionKey));
  EXPECT_EQ(secondLater, Token("1798761601000", sessionKey));
  EXPECT_NE(first, secondLater);
  JUVNetworkProcessManager::Instance().SessionKey = "fedcba9876543210fedcba9876543210";
  EXPECT_NE(VCSocketRequests::AuthenticationTokenWithTimeStamp("1798761600000"), first);
}

TEST_F(SocketLoginTest, TeamIdIsSentOnlyWhenNotEmpty) {
  for (const std::optional<std::string>& team :
       {std::optional<std::string>(""), std::optional<std::string>("t-5")}) {
    player().SetTeamID(team);
    const auto login = VCSocketRequests::CreateLoginToMainSocketRequest(true);
    ASSERT_TRUE(login);
    const Json& entries = login->Payload()[0];
    if (team->empty()) {
      EXPECT_FALSE(entries.contains("teamID"));
    } else {
      EXPECT_EQ(entries["teamID"], "t-5");
      Keys keys;
      for (const auto& item : entries.items()) keys.push_back(item.key());
      EXPECT_EQ(keys, (Keys{"userID", "flag", "username", "teamID", "token", "timeStamp"}));
    }
    EXPECT_TRUE(login->BeforeReady);
  }
}

TEST_F(SocketLoginTest, NoPlayerOrNoSessionKeyBuildsNoLogIn) {
  JUVNetworkProcessManager::Instance().SessionKey.reset();
  EXPECT_FALSE(VCSocketRequests::CreateLoginToMainSocketRequest(true));
  EXPECT_FALSE(VCSocketRequests::CreateLoginToRaceSocketRequest(std::nullopt, false, true, nullptr,
                                                                nullptr, nullptr));
  JUVNetworkProcessManager::Instance().SessionKey = sessionKey;
  // A player without a current car sends no race log-in with a half-built car record.
  player().CurrentUserCarID = 99;
  EXPECT_FALSE(VCSocketRequests::CreateLoginToRaceSocketRequest(std::nullopt, true, false, nullptr,
                                                                nullptr, nullptr));
  store.user.reset();
  EXPECT_FALSE(VCSocketRequests::CreateLoginToMainSocketRequest(true));
  EXPECT_FALSE(VCSocketRequests::CreateJoinTeamChatRoomRequest(false, true));
  EXPECT_FALSE(VCSocketRequests::CreateRequestFriendListRequest(true));
  VCSocketRequests::UpdateUserStateRequest(SSUserPresence::Busy);
  EXPECT_EQ(log.Errors().size(), 7u);
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->OperationCount(), 0u);
}

TEST_F(SocketLoginTest, PresenceGoesOutAsBinaryAction13OnTheNamedSocketAndIsMirrored) {
  OpenReady("MainSocket", "socket");
  auto self = std::make_shared<SSUser>();
  self->UserID = userId;
  challenge.currentUser = self;

  VCSocketRequests::UpdateUserStateRequest(SSUserPresence::Busy);
  ASSERT_TRUE(WaitForFrames(13));
  EXPECT_EQ(self->Presence(), SSUserPresence::Busy);

  // The race socket is not open: nothing is sent and nothing changes.
  VCSocketRequests::UpdateUserRaceStateRequest(SSUserPresence::InChallenge);
  engine.RunFrames(3);
  EXPECT_EQ(self->Presence(), SSUserPresence::Busy);
  OpenReady("RaceSocket", "race");
  VCSocketRequests::UpdateUserRaceStateRequest(SSUserPresence::OnlineDelayed);
  ASSERT_TRUE(WaitForFrames(13, 2));
  const auto frames = FramesOf(13);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].socket, "main");
  EXPECT_EQ(frames[1].socket, "race");
  EXPECT_TRUE(frames[0].binary && frames[1].binary);

  // Another user's record is left alone.
  self->UserID = "u-other";
  VCSocketRequests::UpdateUserStateRequest(SSUserPresence::Online);
  EXPECT_EQ(self->Presence(), SSUserPresence::OnlineDelayed);
}

TEST_F(SocketLoginTest, RaceLogInCarriesRoomTurfWarIdsLoadBalancerIdAndRoundedCarValues) {
  struct TurfWar : VCTurfWarLoginSource {
    std::optional<int32_t> CurrentTurfWarEventID() override { return 12; }
    std::optional<int32_t> CurrentEventLegID() override { return 3; }
    std::optional<int32_t> FirstCityID() override { return 40; }
  } turfWar;
  challenge.room = "room-7";
  // The race socket opened with a friend's id: joining the friend's room.
  auto race = OpenReady("RaceSocket", "race", std::string("u-friend"));

  auto login = VCSocketRequests::CreateLoginToRaceSocketRequest(std::nullopt, false, true, &turfWar,
                                                                nullptr, nullptr);
  ASSERT_TRUE(login);
  Json entries = login->Payload()[0];
  Keys keys;
  for (const auto& item : entries.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (Keys{"userID", "username", "imgVersion", "streetCredits", "token", "timeStamp",
                        "roomID", "lbUserID", "car", "presence", "flag"}))
      << "no turf-war ids outside a turf-war room";
  EXPECT_EQ(entries["roomID"], "room-7");
  EXPECT_EQ(entries["lbUserID"], "u-friend");
  EXPECT_EQ(entries["presence"], 3);
  EXPECT_EQ(entries["imgVersion"], 6);
  EXPECT_EQ(entries["streetCredits"], 420);
  EXPECT_EQ(entries["car"]["userCarID"], 31);
  EXPECT_EQ(entries["car"]["weight"], 3000063) << "3000062.5 goes up, not to the even neighbour";
  EXPECT_EQ(entries["car"]["hpIncrease"], 2063);
  EXPECT_EQ(entries["car"]["boostHPIncrease"], -63) << "halves away from zero";

  // A turf-war room, a requested room: the kept id is not sent, the turf-war ids are.
  challenge.turfWar = true;
  carData->data.BoostHPIncrease = std::nan("");
  const auto swap = VCSocketRequests::CreateLoginToRaceSocketRequest("room-8", true, false,
                                                                     &turfWar, nullptr, nullptr);
  ASSERT_TRUE(swap);
  entries = swap->Payload()[0];
  EXPECT_FALSE(entries.contains("roomID"));
  EXPECT_EQ(entries["requestedRoomID"], "room-8");
  EXPECT_EQ(entries["turfWarEventID"], 12);
  EXPECT_EQ(entries["turfWarLegID"], 3);
  EXPECT_EQ(entries["turfWarCityID"], 40);
  EXPECT_EQ(entries["car"]["boostHPIncrease"], 0);
  const auto warnings = log.Warnings();
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), VCSocketTexts::NotFiniteCarValue), 1)
      << "a value that is not finite is sent as 0 with a warning";
  // Queued now: the double (the socket's user is the friend, so it refuses the log-in for
  // another user) records the frame.
  ASSERT_TRUE(WaitForFrames(51));
  EXPECT_EQ(FramesOf(51)[0].socket, "race");
}

TEST_F(SocketLoginTest, RaceLogInForAnOrdinaryRoomSendsThePlayersIdAndTheDoubleAnswers59) {
  OpenReady("RaceSocket", "race");
  challenge.room = "room-3";
  Json got;
  VCSocketRequests::CreateLoginToRaceSocketRequest(
      std::nullopt, true, false, nullptr, [&](const Json& data) { got = data; }, nullptr);
  ASSERT_TRUE(Pump([&] { return !got.is_null(); }));
  EXPECT_EQ(got[0]["roomKey"], "room-3");
  EXPECT_EQ(got[0]["roomID"], "id-room-3");
  EXPECT_EQ(FramesOf(51).at(0).data[0]["lbUserID"], userId);
}

TEST_F(SocketLoginTest, LeavingWithoutAKeptRoomLeavesTheRaceSocketOpen) {
  auto race = OpenReady("RaceSocket", "race");
  std::optional<Error> failed;
  VCSocketRequests::LeaveRaceChatRoom(true, nullptr, [&](const Error& error) { failed = error; });
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->IntValue(), 0);
  VCSocketRequests::LogoutAndCloseRaceSocket();
  engine.RunFrames(3);
  EXPECT_TRUE(manager().SocketIsValid("RaceSocket"));
  EXPECT_TRUE(FramesOf(55).empty());
}

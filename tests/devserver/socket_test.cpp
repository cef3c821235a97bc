// The double's sockets: the main log-in RPC with a good and a bad token, the connect-time
// answers, pings echoed with their packet id, presence relayed between two players, the race
// log-in, and frames that do not decode.
#include <gtest/gtest.h>

#include <span>

#include "records/record_codec.h"
#include "records/socket_messages.h"
#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

class DoubleSocketTest : public DevServerTest {
 protected:
  // Connects the main socket and logs in; the RPC reply's details.
  Json MainLogin(WsClient& ws, const Session& s, const std::string& tokenKey, int packetId = 11) {
    EXPECT_TRUE(ws.Connect(port(), "socket?userID=" + s.userId));
    const Shared shared = Shared::FromSettings();
    const std::string stamp = "1798761600000";
    Json login{{"userID", s.userId}, {"flag", false}, {"username", "Mara"},
               {"token", LoginToken(shared, stamp, s.userId, tokenKey)}, {"timeStamp", stamp}};
    ws.SendText(TextFrame(1, packetId, Json::array({login}), s.sessionKey, true, s.userId));
    const auto reply = ws.Read();
    if (!reply) return Json();
    const Json frame = reply->Frame();
    EXPECT_EQ(frame["a"], 201);
    EXPECT_EQ(frame["id"], packetId);
    EXPECT_EQ(frame["u"], s.userId);
    const Json details = frame["data"].back();
    if (details["errorCode"] == 0) {
      // Then the log-in's answer with the double's clock, whole seconds.
      const auto clock = ws.Read();
      EXPECT_TRUE(clock);
      if (clock) {
        const Json answer = clock->Frame();
        EXPECT_EQ(answer["a"], 1);
        EXPECT_EQ(answer["data"][0]["userID"], s.userId);
        EXPECT_TRUE(answer["data"][0]["timeStamp"].is_number_integer());
        EXPECT_NEAR(answer["data"][0]["timeStamp"].get<double>(), server_->ServerTime(), 2);
      }
    }
    return details;
  }

  static std::string StatusUpdate(const std::string& userId, int presence, int packetId) {
    SocketMessages::SocketMessageUserStatusUpdate update;
    update.set_u(userId);
    update.set_s(static_cast<SocketMessages::SSUserPresence>(presence));
    std::string payload;
    records::WriteRecord(update, payload);
    SocketMessages::SocketMessageHeader header;
    header.set_a(13);
    header.set_sk("secret-session-key");
    header.set_id(packetId);
    header.set_data(records::Bytes(payload.begin(), payload.end()));
    std::string bytes;
    records::WriteRecord(header, bytes);
    return bytes;
  }
};

TEST_F(DoubleSocketTest, MainLogInWithAGoodTokenSucceeds) {
  const Session s = Login("device-ws-good");
  WsClient ws;
  const Json details = MainLogin(ws, s, s.sessionKey);
  EXPECT_EQ(details["errorCode"], 0);
  EXPECT_EQ(details["a"], 1);
  EXPECT_EQ(details["data"]["userID"], s.userId);
  EXPECT_TRUE(server_->WaitFor([](const auto&, const auto& frames) {
    return !frames.empty() && frames.back().action == 1 && frames.back().socket == "main";
  }));
  EXPECT_EQ(server_->Frames().back().keys,
            (std::vector<std::string>{"a", "isRPC", "u", "data", "sk", "id"}));
}

TEST_F(DoubleSocketTest, MainLogInWithABadTokenFailsTheRpcAndSendsAuthenticationFailed) {
  const Session s = Login("device-ws-bad");
  WsClient ws;
  const Json details = MainLogin(ws, s, "not-the-session-key");
  EXPECT_EQ(details["errorCode"], 614);
  EXPECT_EQ(details["a"], 1);
  const auto failed = ws.Read();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->Frame()["a"], 16);
  EXPECT_TRUE(Logged("bad token"));
  // Nothing else is answered before a good log-in.
  ws.SendText(TextFrame(17, 12, Json::array({Json{{"friendIDs", Json::array()}}}), s.sessionKey, false, ""));
  EXPECT_TRUE(Logged("before log-in ignored"));
}

TEST_F(DoubleSocketTest, AStaleSessionKeyOnTheFrameFailsTheLogIn) {
  const Session old = Login("device-ws-stale");
  const Session s = Login("device-ws-stale");
  WsClient ws;
  Session mixed = s;
  mixed.sessionKey = old.sessionKey;  // the frame carries the old key; the token the new one
  EXPECT_EQ(MainLogin(ws, mixed, s.sessionKey)["errorCode"], 614);
}

TEST_F(DoubleSocketTest, PingsAreEchoedWithTheirPacketIdAndConnectTimeRequestsAnswered) {
  const Session s = Login("device-ws-ping");
  WsClient ws;
  ASSERT_EQ(MainLogin(ws, s, s.sessionKey)["errorCode"], 0);
  for (const int id : {41, 42, 977}) {
    ws.SendText(TextFrame(0, id, Json::array({Json{{"timeStamp", "1798761600000"}}}), s.sessionKey, false, ""));
    const auto echo = ws.Read();
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->Frame()["a"], 0);
    EXPECT_EQ(echo->Frame()["id"], id);
    EXPECT_EQ(echo->Frame()["data"][0]["timeStamp"], "1798761600000");
  }
  ws.SendText(TextFrame(74, 50, Json::array({Json{{"userID", s.userId}}}), s.sessionKey, false, ""));
  EXPECT_EQ(ws.Read()->Frame()["a"], 74);
  ws.SendText(TextFrame(17, 51, Json::array({Json{{"friendIDs", Json::array({"u-9999"})}}}), s.sessionKey, false, ""));
  const Json friends = ws.Read()->Frame();
  EXPECT_EQ(friends["a"], 17);
  EXPECT_EQ(friends["data"][0]["friends"][0]["userID"], "u-9999");
  EXPECT_EQ(friends["data"][0]["friends"][0]["presence"], 0);
  const Session mate = Login("device-ws-mate");
  server_->WithState([&](devserver::StateStore& state) {
    state.SetTeam(s.userId, "t-1");
    state.SetTeam(mate.userId, "t-1");
  });
  ws.SendText(TextFrame(76, 52, Json::array({Json{{"userID", s.userId}}}), s.sessionKey, false, ""));
  const Json mates = ws.Read()->Frame();
  EXPECT_EQ(mates["a"], 77);
  EXPECT_EQ(mates["data"], (Json::array({Json{{"userID", mate.userId}, {"presence", 0}}})));
}

TEST_F(DoubleSocketTest, PresenceIsRelayedToOnlineFriendsWithoutTheSendersSessionKey) {
  const Session a = Login("device-ws-a");
  const Session b = Login("device-ws-b");
  WsClient wa, wb;
  ASSERT_EQ(MainLogin(wa, a, a.sessionKey)["errorCode"], 0);
  ASSERT_EQ(MainLogin(wb, b, b.sessionKey)["errorCode"], 0);
  wa.SendText(TextFrame(17, 2, Json::array({Json{{"friendIDs", Json::array({b.userId})}}}), a.sessionKey, false, ""));
  const Json list = wa.Read()->Frame();
  EXPECT_EQ(list["data"][0]["friends"][0]["userID"], b.userId);

  wb.SendBinary(StatusUpdate(b.userId, 1, 7));
  const auto relayed = wa.Read();
  ASSERT_TRUE(relayed);
  ASSERT_TRUE(relayed->binary);
  SocketMessages::SocketMessageHeader header;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(relayed->bytes.data());
  ASSERT_TRUE(records::ReadRecord(std::span<const std::uint8_t>(bytes, relayed->bytes.size()), header));
  EXPECT_EQ(header.get_a(), 13);
  EXPECT_TRUE(header.get_sk().empty());
  SocketMessages::SocketMessageUserStatusUpdate update;
  ASSERT_TRUE(header.get_data());
  ASSERT_TRUE(records::ReadRecord(std::span<const std::uint8_t>(header.get_data()->data(), header.get_data()->size()),
                                  update));
  EXPECT_EQ(update.get_u(), b.userId);
  EXPECT_EQ(update.get_s(), SocketMessages::SSUserPresence::Online);

  // A presence for someone else is not relayed; a closed connection tells its friends offline.
  wb.SendBinary(StatusUpdate(a.userId, 2, 8));
  EXPECT_TRUE(Logged("for another user"));
  wb.Drop();
  const auto offline = wa.Read();
  ASSERT_TRUE(offline);
  header = {};
  bytes = reinterpret_cast<const std::uint8_t*>(offline->bytes.data());
  ASSERT_TRUE(records::ReadRecord(std::span<const std::uint8_t>(bytes, offline->bytes.size()), header));
  update = {};
  ASSERT_TRUE(records::ReadRecord(std::span<const std::uint8_t>(header.get_data()->data(), header.get_data()->size()),
                                  update));
  EXPECT_EQ(update.get_u(), b.userId);
  EXPECT_EQ(update.get_s(), SocketMessages::SSUserPresence::Offline);
}

TEST_F(DoubleSocketTest, RaceLogInIsAnsweredWithTheRaceLoggedInAction) {
  const Session s = Login("device-ws-race");
  WsClient ws;
  ASSERT_TRUE(ws.Connect(port(), "race?userID=" + s.userId));
  const Shared shared = Shared::FromSettings();
  const std::string stamp = "1798761601000";
  Json login{{"userID", s.userId}, {"username", "Mara"}, {"imgVersion", 1}, {"streetCredits", 0},
             {"token", LoginToken(shared, stamp, s.userId, s.sessionKey)}, {"timeStamp", stamp}, {"roomID", "r-7"}};
  ws.SendText(TextFrame(51, 90, Json::array({login}), s.sessionKey, true, s.userId));
  const Json frame = ws.Read()->Frame();
  EXPECT_EQ(frame["a"], 201);
  EXPECT_EQ(frame["id"], 90);
  EXPECT_EQ(frame["data"][0]["a"], 59);
  EXPECT_EQ(frame["data"][0]["errorCode"], 0);
  EXPECT_EQ(frame["data"][0]["data"]["roomKey"], "r-7");
  EXPECT_EQ(frame["data"][0]["data"]["roomID"], "id-r-7");
}

TEST_F(DoubleSocketTest, FramesThatDoNotDecodeCloseTheConnectionWithALogLine) {
  const Session s = Login("device-ws-junk");
  const std::vector<std::function<void(WsClient&)>> sends = {
      [](WsClient& ws) { ws.SendRawText("{not json"); },
      [](WsClient& ws) { ws.SendRawText(R"({"a": "one", "id": 1})"); },
      [](WsClient& ws) { ws.SendRawText(R"({"a": 0, "id": 1, "data": )" + std::string(30000, '[')); },
      [](WsClient& ws) { ws.SendBinary(std::string("\xff\xff\xff\xff\xff", 5)); },
      [](WsClient& ws) { ws.SendRawText(std::string(100 << 10, 'x')); },
  };
  for (const auto& send : sends) {
    WsClient ws;
    ASSERT_TRUE(ws.Connect(port(), "socket?userID=" + s.userId));
    send(ws);
    EXPECT_FALSE(ws.Read()) << "the connection stayed open";
  }
  EXPECT_TRUE(Logged("closing"));
  EXPECT_TRUE(Logged("closed"));
  WsClient slash;
  EXPECT_FALSE(slash.Connect(port(), "socket?userID=..%2F" + s.userId));
  EXPECT_EQ(Post(port(), "server/time", Json{{"a", 1}}).status, 200);
}

}  // namespace
}  // namespace rawclient

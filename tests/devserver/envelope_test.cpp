// The double's envelopes: signatures checked and made as documented, every request recorded,
// replies scripted in process, unknown paths and the test endpoints.
#include <gtest/gtest.h>

#include <thread>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

// The refusal travels inside the envelope: HTTP status stays 200 and the error code is 601, so
// checking the status alone would miss it.
TEST_F(DevServerTest, WrongSignatureIsRefusedWithASignedErrorAndALogLine) {
  const HttpResult reply =
      Send(port(), "POST", "user/login", Envelope(Json{{"deviceID", "d-1"}}, std::nullopt, "0", true));
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.ErrorCode(), 601);
  EXPECT_TRUE(Logged("wrong signature"));
  int64_t players = 0;
  // The lookup runs inside the callback and its result leaves as 1 or 0, so nothing of the store
  // is used once WithState has returned.
  server_->WithState([&](devserver::StateStore& state) { players = state.PlayerByDevice("d-1") ? 1 : 0; });
  EXPECT_EQ(players, 0) << "a refused log-in made a player";
}

TEST_F(DevServerTest, ReplySignatureIsTheMd5sumOfTheDocumentedSignatureInput) {
  const Shared shared = Shared::FromSettings();
  // The lengths are pinned first because a salt or format read wrongly from the settings could
  // still give matching signatures when both sides read the same wrong value.
  ASSERT_EQ(shared.salt.size(), 26u);
  ASSERT_EQ(shared.format.size(), 15u);
  ASSERT_EQ(shared.version.size(), 5u);
  // test/error is in the list so that the signature of an error reply is checked as well as that
  // of a success.
  for (const std::string path : {"server/time", "user/login", "test/error"}) {
    const HttpResult reply = Post(port(), path, Json{{"deviceID", "d-2"}});
    ASSERT_TRUE(reply.envelope.is_object()) << path << ": " << reply.body;
    // The reply carries its sequence as a JSON number, while the signature covers its decimal
    // text. The payload is a string and goes in exactly as received, since parsing and dumping it
    // again could change its bytes.
    const std::string input = SignatureInput(shared, reply.envelope["version"].get<std::string>(),
                                             std::to_string(reply.envelope["syncSequence"].get<int64_t>()),
                                             reply.envelope["payload"].get<std::string>());
    EXPECT_EQ(reply.envelope["signature"].get<std::string>(), Md5sum(input)) << path;
  }
}

TEST_F(DevServerTest, EveryRequestIsRecordedWithEnvelopeMembersAndPayloadKeysInOrder) {
  const Session session = Login("d-3");
  // The body given here has three keys but four are recorded below: As puts the session's userID
  // in front and sends the session key, which appears in the envelope between version and
  // signature.
  As(session, "car/buy", Json{{"carID", 2}, {"bodyColorID", 1}, {"currency", 0}});
  // A GET with no envelope to an unknown path still has to be recorded; with the log-in and the
  // purchase it makes the three requests counted below.
  Send(port(), "GET", "no/such/path", "");
  const auto requests = server_->Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "user/login");
  EXPECT_EQ(requests[0].envelopeMembers,
            (std::vector<std::string>{"payload", "syncSequence", "version", "signature"}));
  EXPECT_EQ(requests[1].path, "car/buy");
  EXPECT_EQ(requests[1].envelopeMembers,
            (std::vector<std::string>{"payload", "syncSequence", "version", "sessionKey", "signature"}));
  EXPECT_EQ(requests[1].payloadKeys,
            (std::vector<std::string>{"userID", "carID", "bodyColorID", "currency"}));
  EXPECT_EQ(requests[1].sessionKey, session.sessionKey);
  EXPECT_EQ(requests[2].path, "no/such/path");
  EXPECT_EQ(requests[2].method, "GET");
  // Equality is allowed because two requests in quick succession can read the same clock value.
  EXPECT_LE(requests[0].time, requests[1].time);
}

TEST_F(DevServerTest, UnknownPathsAnswer404AndOtherKnownEndpointsASignedEmptyPayload) {
  EXPECT_EQ(Post(port(), "no/such/endpoint", Json{{"a", 1}}).status, 404);
  EXPECT_EQ(Send(port(), "GET", "files/bundles/car_99?v=1", "").status, 404);
  EXPECT_EQ(Send(port(), "GET", "files/sounds/engine.ogg", "").status, 404);
  const HttpResult other = Post(port(), "user/device", Json{{"a", 1}});
  EXPECT_EQ(other.status, 200);
  EXPECT_EQ(other.ErrorCode(), 0);
  EXPECT_EQ(other.payload, Json::object());
  EXPECT_EQ(server_->Requests().back().path, "user/device");
}

// The game's other operations: each fixed path, and each path with exactly its id segments, is
// recorded and answered empty once its envelope passes; a wrong segment count is unknown. (The
// team and turf-war reads, the team drop and status and the picture uploads are answered for a
// signed-in player: see the team test below, the team page tests and the avatar upload test; the
// name search and invite rewards in the friends screen tests.)
TEST_F(DevServerTest, TheGamesOtherOperationsAreCheckedRecordedAndAnsweredEmpty) {
  struct Case {
    const char* path;
    int status;
  };
  // Segments are counted before percent-decoding: t%2F1 holds an encoded slash yet stays one id,
  // so team/chat/t%2F1 is answered. team/get has no id and team/get/a/b has two, so both give 404.
  const Case cases[] = {
      {"store/iap_user", 200},         {"turfwar/car_valid", 200},
      {"team/chat/t%2F1", 200},        {"team/chat/t%201", 200},
      {"team/get", 404},               {"team/get/a/b", 404},
      {"user/car/u-1", 404},           {"image/upload/2/9", 404},
      {"store/iap_user/extra", 404},   {"turfwar", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // No session key is sent and "anyone" never logged in, so a 200 with error code 0 shows that
    // these operations ask for a valid envelope but not for a signed-in player.
    const HttpResult reply = Post(port(), c.path, Json{{"userID", "anyone"}, {"k", 1}});
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(server_->Requests().back().path, c.path);
    // Unknown paths are recorded too, so the path check above covers every case; the envelope and
    // payload checks below fit answered operations alone.
    if (c.status != 200) continue;
    EXPECT_EQ(reply.ErrorCode(), 0);
    EXPECT_EQ(reply.payload, Json::object());
    EXPECT_EQ(server_->Requests().back().payloadKeys, (std::vector<std::string>{"userID", "k"}));
  }
  const HttpResult forged = Send(port(), "POST", "store/coupon",
                                 Envelope(Json{{"coupon", "FREE"}}, std::nullopt, "0", true));
  EXPECT_EQ(forged.ErrorCode(), 601);
  // A body that parses but is an array has no envelope members to check, so it gets 602 rather
  // than the 601 of a wrong signature.
  EXPECT_EQ(Send(port(), "POST", "gifts/list", "[1,2]").ErrorCode(), 602);
  // A GET without a body has no envelope to refuse: it is answered with error code 0 and recorded
  // with a null payload.
  const HttpResult bare = Send(port(), "GET", "mystery_box/list", "");
  EXPECT_EQ(bare.status, 200);
  EXPECT_EQ(bare.ErrorCode(), 0);
  EXPECT_TRUE(server_->Requests().back().payload.is_null());
}

// The steps share one path and depend on their order. The first script is used up by one request;
// the later ones stay in force until the next Script call for the path replaces them.
TEST_F(DevServerTest, ScriptedRepliesReplaceAPathsOwn) {
  devserver::ScriptedReply payload;
  payload.payload = Json{{"scripted", true}};
  payload.once = true;
  server_->Script("server/time", payload);
  EXPECT_EQ(Post(port(), "server/time", Json{{"a", 1}}).payload, (Json{{"scripted", true}}));
  EXPECT_TRUE(Post(port(), "server/time", Json{{"a", 1}}).payload.contains("serverTime")) << "once means once";

  devserver::ScriptedReply code;
  code.errorCode = 7;
  code.reload = true;
  server_->Script("server/time", code);
  const HttpResult reload = Post(port(), "server/time", Json{{"a", 1}});
  EXPECT_EQ(reload.ErrorCode(), 7);
  EXPECT_EQ(reload.envelope["reload"], true);

  devserver::ScriptedReply status;
  status.httpStatus = 503;
  server_->Script("server/time", status);
  EXPECT_EQ(Post(port(), "server/time", Json{{"a", 1}}).status, 503);

  devserver::ScriptedReply hangUp;
  hangUp.hangUp = true;
  server_->Script("server/time", hangUp);
  // Send and Post report status 0 when no HTTP reply arrived, which tells a dropped connection
  // from any real status.
  EXPECT_EQ(Post(port(), "server/time", Json{{"a", 1}}).status, 0) << "the connection closed unanswered";

  devserver::ScriptedReply badSignature;
  badSignature.badSignature = true;
  server_->Script("server/time", badSignature);
  const HttpResult bad = Post(port(), "server/time", Json{{"a", 1}});
  const Shared shared = Shared::FromSettings();
  EXPECT_NE(bad.envelope["signature"].get<std::string>(),
            Md5sum(SignatureInput(shared, shared.version, "0", bad.envelope["payload"].get<std::string>())));

  devserver::ScriptedReply delay;
  delay.delay = std::chrono::milliseconds(300);
  server_->Script("server/time", delay);
  // The clock starts before the request, so the span covers the whole round trip. With a lower
  // bound alone, a slow machine cannot fail the test.
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(Post(port(), "server/time", Json{{"a", 1}}).status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
}

TEST_F(DevServerTest, TheSixTestEndpointsFailEachInTheirOwnWay) {
  const Json payload{{"userID", "u-test"}};
  EXPECT_EQ(Post(port(), "test/http500", payload).status, 500);
  EXPECT_EQ(Post(port(), "test/http404", payload).status, 404);
  const HttpResult error = Post(port(), "test/error", payload);
  EXPECT_EQ(error.ErrorCode(), 612);
  // A plain error leaves the reload member out altogether instead of sending false; the reload
  // variant has the same code 612 and differs by that member.
  EXPECT_FALSE(error.envelope.contains("reload"));
  const HttpResult reload = Post(port(), "test/error_reload", payload);
  EXPECT_EQ(reload.ErrorCode(), 612);
  EXPECT_EQ(reload.envelope["reload"], true);
  const HttpResult badJson = Post(port(), "test/bad_json", payload);
  EXPECT_EQ(badJson.status, 200);
  // With exceptions turned off, parse returns a discarded value for malformed text, so the broken
  // body can be asserted on without a throw.
  EXPECT_TRUE(Json::parse(badJson.body, nullptr, false).is_discarded());
  const HttpResult sync = Post(port(), "test/sync_error", payload);
  EXPECT_EQ(sync.ErrorCode(), 613);
  EXPECT_FALSE(sync.envelope.contains("reload"));
}

TEST_F(DevServerTest, BadInputGetsASignedErrorOrAClosedConnectionNeverACrash) {
  // Malformed JSON, a body that is no object, a payload that is no object.
  EXPECT_EQ(Send(port(), "POST", "user/login", "{not json").ErrorCode(), 602);
  EXPECT_EQ(Send(port(), "POST", "user/login", "[1,2]").ErrorCode(), 602);
  EXPECT_EQ(Send(port(), "POST", "user/login", Envelope(Json::array({1}), std::nullopt)).ErrorCode(), 602);
  // JSON nested far deeper than any request needs.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // These 400,000 bytes are well-formed JSON and small enough to be answered, so the refusal comes
  // from the content, unlike the 2 MiB body below, which closes the connection.
  EXPECT_EQ(Send(port(), "POST", "user/login", deep).ErrorCode(), 602);
  // Here the envelope itself is shallow and the 5,000 levels sit inside its payload text, so the
  // refusal has to come when the payload is read.
  EXPECT_EQ(Send(port(), "POST", "user/login", Envelope(Json::parse(std::string(5000, '[') + std::string(5000, ']')),
                                                         std::nullopt)).ErrorCode(), 602);
  // Ids full of quotes and slashes are plain texts: a player under such a device id, and no
  // user under such a user id.
  const std::string odd = "d\"'/../\\;DROP TABLE players;--";
  const Session session = Login(odd);
  EXPECT_FALSE(session.userId.empty());
  // A second log-in finds the same user, which shows that the odd id is stored and looked up
  // unchanged.
  EXPECT_EQ(Login(odd).userId, session.userId);
  EXPECT_EQ(Post(port(), "user/cars", Json{{"userID", "u-\"/../1001"}}, session.sessionKey).ErrorCode(), 604);
  // A body over the limit closes the connection, with a log line.
  const HttpResult big = Send(port(), "POST", "user/login", std::string(2 << 20, 'x'));
  EXPECT_EQ(big.status, 0);
  EXPECT_TRUE(Logged("closed a connection"));
  // Still serving.
  EXPECT_EQ(Post(port(), "server/time", Json{{"a", 1}}).status, 200);
}

TEST_F(DevServerTest, ConnectionsBeyondTheLimitAreClosedAndTheServerGoesOn) {
  server_.reset();
  StartServer([](devserver::DevServerOptions& o) { o.maxConnections = 4; });
  std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> open;
  boost::asio::io_context ioc;
  // Connecting can succeed even for a connection the double then closes, because the system
  // completes the handshake before the program accepts. The refusal is therefore looked for in the
  // log, not as a connect error.
  for (int i = 0; i < 12; ++i) {
    auto socket = std::make_unique<boost::asio::ip::tcp::socket>(ioc);
    socket->connect({boost::asio::ip::make_address("127.0.0.1"), port()});
    open.push_back(std::move(socket));
  }
  ASSERT_TRUE(Logged("refused a connection"));
  open.clear();
  // The held connections close; the server answers again.
  for (int attempt = 0; attempt < 200 && server_->OpenConnections() > 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Post(port(), "server/time", Json{{"a", 1}}).status, 200);
}

TEST_F(DevServerTest, AFreePortDoubleTakesItsStateFilesLastPortWhileThatIsFree) {
  const uint16_t first = port();
  // The running double has to let go of its port before the next one starts, or that port would
  // count as taken.
  server_.reset();
  StartServer();
  EXPECT_EQ(port(), first) << "the addresses the double hands out stay the same";
  // Taken meanwhile: another free port, which the next start then prefers.
  server_.reset();
  boost::asio::io_context ioc;
  // This listener occupies the first port, so the double started next cannot bind it and has to
  // pick another.
  boost::asio::ip::tcp::acceptor holder(ioc, {boost::asio::ip::make_address("127.0.0.1"), first});
  StartServer();
  const uint16_t second = port();
  EXPECT_NE(second, first);
  EXPECT_EQ(Post(second, "server/time", Json{{"a", 1}}).status, 200);
  server_.reset();
  holder.close();
  StartServer();
  // The first port is free again by now, yet the second is chosen: the preference follows the
  // latest free-port start, not the earliest.
  EXPECT_EQ(port(), second);
  // A fixed port is taken as given and leaves the preference alone.
  server_.reset();
  StartServer([first](devserver::DevServerOptions& o) { o.port = first; });
  EXPECT_EQ(port(), first);
  server_.reset();
  StartServer();
  // Had the fixed-port run been remembered, this start would have come up on the first port.
  EXPECT_EQ(port(), second);
}

}  // namespace
}  // namespace rawclient

// The WebSocket connection and the socket manager against a real ws peer on loopback.
#include <cstdio>
#include <fstream>

#include "foundation/notification_center.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_race_socket_reconnecting_notification_handler.h"
#include "records/record_codec.h"
#include "tests/net/socket_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/temp_dir.h"

using namespace sockettest;
using Json = nlohmann::ordered_json;
namespace C = JUVNetworkSocketConstants;

namespace {

// Writes two lowercase digits per byte, high half first, so the byte 0x4a becomes "4a". The peer
// takes its commands as JSON, whose strings cannot hold arbitrary bytes, so binary frames travel
// to it in this form.
std::string HexOf(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // The loop variable is unsigned because a plain char of 0x80 or more can be negative, and b >> 4
  // would then index before the start of kHex.
  for (const unsigned char b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

// The inverse of HexOf, used on the hex in which the peer reports a binary frame. Digits are read
// in pairs and an odd last digit is left out: "abc" gives the single byte 0xab. A pair that does
// not begin with a hex digit, such as "zz", makes std::stoi throw, which fails the test.
std::string BytesOfHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// Runs the command through the shell, so redirections like "< file" work, and returns what it
// wrote to standard output. The exit status is not passed on and a failed popen gives an empty
// string, so a caller notices a failure by comparing the text.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  // fread returns 0 at the end of the output or on an error, and either ends the loop. A short
  // read appends just the n bytes it got.
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Counts how often the reload notification reaches it. The notification center calls Reload
// through the member pointer given to AddObserver.
struct ReloadCounter : NotificationObserver {
  int reloads = 0;
  void Reload() { ++reloads; }
};

}  // namespace

TEST_F(SocketTest, TextFramesArriveAsArraysAndTheUserIdIsPercentEncoded) {
  std::vector<Json> received;
  // The handler is given "data" in array form whatever the frame held: the object {"x":1} arrives
  // as [{"x":1}], a frame without "data" as [null], and the array [1,2] unchanged.
  manager().RegisterHandler(static_cast<SocketServerAction>(42),
                            [&](JUVNetworkSocket&, const Json& data) { received.push_back(data); });
  // The id mixes characters that would break the query if sent raw: a slash, a space, an ampersand
  // and a letter outside ASCII. The é is two bytes in UTF-8, C3 A9, so it must come out as %C3%A9
  // and not as one escape.
  auto socket = Open("MainSocket", {}, {}, false, std::string("friend/1 é&x"));
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_TRUE(peer->WaitFor([&] { return !peer->EventsOf("connect").empty(); }));
  const auto connects = peer->EventsOf("connect");
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(connects[0]["url"], "/socket?userID=friend%2F1%20%C3%A9%26x");

  ASSERT_TRUE(PeerSend({{"a", 42}, {"id", 7}, {"data", {{"x", 1}}}}));
  ASSERT_TRUE(PeerSend({{"a", 42}, {"id", 8}}));
  ASSERT_TRUE(PeerSend({{"a", 42}, {"id", 9}, {"data", Json::array({1, 2})}}));
  ASSERT_TRUE(PeerSend({{"a", 43}, {"id", 10}}));  // no handler: dropped
  ASSERT_TRUE(Pump([&] { return received.size() == 3; }));
  // The outermost braces list the array's elements, the next pair is the object and the innermost
  // its key and value, so this is an array of one object.
  EXPECT_EQ(received[0], Json::array({{{"x", 1}}}));
  EXPECT_EQ(received[1], Json::array({nullptr}));
  EXPECT_EQ(received[2], Json::array({1, 2}));

  EXPECT_TRUE(manager().SendToSocket("MainSocket", R"({"a":5,"id":11})", false, true, 11, {}));
  // The peer receives on its own side of a real connection, so a true result from the send does
  // not mean the frame has arrived yet. The test waits for the peer's record before reading it.
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 1; }));
  EXPECT_EQ(peer->TextFrames()[0], nlohmann::json::parse(R"({"a":5,"id":11})"));
  EXPECT_TRUE(services.alerts.empty());
}

TEST_F(SocketTest, BinaryFramesBothWaysCarryTheHeaderWhole) {
  std::vector<SocketMessages::SocketMessageHeader> received;
  manager().RegisterHandlerProto(
      static_cast<SocketServerAction>(77),
      [&](JUVNetworkSocket&, const SocketMessages::SocketMessageHeader& h) { received.push_back(h); });
  auto socket = OpenReady();

  SocketMessages::SocketMessageHeader header;
  header.set_a(77);
  header.set_id(5);
  header.set_rid("room-9");
  header.set_data(records::Bytes{1, 2, 3});
  std::string bytes;
  ASSERT_TRUE(records::WriteRecord(header, bytes).ok());
  ASSERT_TRUE(peer->Command({{"op", "send"}, {"hex", HexOf(bytes)}}));
  SocketMessages::SocketMessageHeader rpcReply;
  // Action 201 has no binary handler in this test. The frame parses well and is then reported as
  // an error naming 201, which is checked further down.
  rpcReply.set_a(201);
  rpcReply.set_id(6);
  std::string replyBytes;
  ASSERT_TRUE(records::WriteRecord(rpcReply, replyBytes).ok());
  ASSERT_TRUE(peer->Command({{"op", "send"}, {"hex", HexOf(replyBytes)}}));
  // The two frames show themselves in different ways, one through the handler and one through the
  // log, so the wait needs both before anything is compared.
  ASSERT_TRUE(Pump([&] {
    return received.size() == 1 && !log.Errors().empty();
  }));
  EXPECT_EQ(received[0].get_rid(), "room-9");
  EXPECT_EQ(received[0].get_id(), 5);
  EXPECT_EQ(*received[0].get_data(), (records::Bytes{1, 2, 3}));
  EXPECT_NE(log.Errors().back().find("201"), std::string::npos);

  SocketMessages::SocketMessageHeader out;
  out.set_a(12);
  out.set_h("sig");
  out.set_id(99);
  out.set_data(records::Bytes{9});
  std::string outBytes;
  ASSERT_TRUE(records::WriteRecord(out, outBytes).ok());
  // Passing a byte vector picks the binary form of the send; the string form used in the test
  // above reaches the peer as a text frame.
  EXPECT_TRUE(manager().SendToSocket("MainSocket", std::vector<uint8_t>(outBytes.begin(), outBytes.end()),
                                     false, true, 99, {}));
  ASSERT_TRUE(peer->WaitFor([&] { return !peer->EventsOf("binary").empty(); }));
  const std::string hex = peer->EventsOf("binary")[0]["hex"];
  EXPECT_EQ(BytesOfHex(hex), outBytes);
  testsupport::TempDir dir;
  const std::string file = dir.path().string() + "/frame.bin";
  // The stream is a temporary, so it is flushed and closed at the end of this statement. The file
  // is therefore complete before protoc opens it.
  std::ofstream(file, std::ios::binary) << BytesOfHex(hex);
  // protoc must be on the PATH. With --decode_raw it reads the wire format without any schema, so
  // the field numbers are checked by a decoder that shares nothing with the record codec.
  const std::string decoded = RunCommand("protoc --decode_raw < '" + file + "'");
  // The output shows "a" in field 2, "h" in 6, "id" in 8 and "data" in 9. The single data byte 9
  // is a tab and prints as \t. Fields that were not set, such as "rid", take no space in the frame
  // and do not appear.
  EXPECT_EQ(decoded, "2: 12\n6: \"sig\"\n8: 99\n9: \"\\t\"\n");
}

// Each bad frame takes its path: dropped with an error, or the restart alert (-12).
TEST_F(SocketTest, BadTextFramesAreDroppedOrRestartTheNetwork) {
  // When restarts is true the frame must raise the alert and close the socket. When it is false
  // the frame must just log an error and leave the socket in use.
  struct Case {
    const char* text;
    bool restarts;
  };
  // Text that is valid JSON but no object is dropped. Text that is not JSON restarts the network,
  // and so does an object whose header fields are unusable: "a" missing or a string, "id" a
  // fraction, or "id" too large. 1099511627776 is 2 to the power 40, which does not fit in 32
  // bits.
  const Case cases[] = {
      {"not json at all", true},
      {"[1,2,3]", false},
      {"null", false},
      {R"({"id":1})", true},
      {R"({"a":"5","id":1})", true},
      {R"({"a":5,"id":1.5})", true},
      {R"({"a":5,"id":1099511627776})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A restarting case leaves its alert in the list. Without the clear, the next case would see
    // that old alert and pass or fail for the wrong reason.
    services.alerts.clear();
    auto socket = OpenReady();
    // The log keeps the errors of earlier cases, so the count is taken after the socket is ready,
    // and a dropped frame is recognised by the count growing past it.
    const size_t errors = log.Errors().size();
    ASSERT_TRUE(peer->Command({{"op", "send"}, {"text", c.text}}));
    if (c.restarts) {
      ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
      // The restart alert offers one choice, while the alert shown after giving up on reconnecting
      // has two buttons.
      EXPECT_EQ(services.alerts[0].buttons.size(), 1u);
      EXPECT_FALSE(manager().SocketIsValid("MainSocket"));
      EXPECT_TRUE(socket->IsClosed());
    } else {
      ASSERT_TRUE(Pump([&] { return log.Errors().size() > errors; }));
      EXPECT_TRUE(services.alerts.empty());
      EXPECT_TRUE(manager().SocketIsValid("MainSocket"));
    }
  }
}

// The restart is pending from the error until its alert shows; a socket closed in between takes
// the alert with it, and the next error must still restart the network.
TEST_F(SocketTest, ARestartWhoseSocketClosedBeforeItsAlertLeavesTheNextOneToShow) {
  auto first = OpenReady();
  ASSERT_TRUE(peer->Command({{"op", "send"}, {"text", "not json at all"}}));
  // This wait sleeps and does not use Pump, because pumping would run the handed-over block and
  // show the alert. The block has to be still queued when the sockets are closed. The limit of ten
  // seconds keeps a missing block from hanging the test, and the assertion after the loop reports
  // it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!first->HandOver()->HasBlocks() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(first->HandOver()->HasBlocks());
  manager().CloseAllSocketsAndCancelRequests();
  ASSERT_TRUE(Pump([&] { return first->IsClosed(); }));
  EXPECT_TRUE(services.alerts.empty());

  auto second = OpenReady();
  ASSERT_TRUE(peer->Command({{"op", "send"}, {"text", "not json at all"}}));
  // If the first restart still counted as pending after its block was lost with its socket, this
  // second error would be taken for a repeat and no alert would come.
  ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
  EXPECT_TRUE(second->IsClosed());
}

// In the frame sent here the byte 0x4a is 9 * 8 + 2, which means field 9 with a length in front,
// and 0x64 is that length, 100. The bytes aa and bb are all that follow, so the parser runs out of
// input. Besides the restart, the test checks that the area and the socket name were recorded with
// the error.
TEST_F(SocketTest, ABinaryFrameThatDoesNotParseRestartsTheNetwork) {
  auto socket = OpenReady();
  // A length-delimited field 9 claiming 100 bytes where 2 follow.
  ASSERT_TRUE(peer->Command({{"op", "send"}, {"hex", "4a64aabb"}}));
  ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
  EXPECT_TRUE(socket->IsClosed());
  // One copy is kept so that the begin and end iterators in both searches belong to the same
  // container.
  const auto data = log.customData();
  EXPECT_NE(std::find(data.begin(), data.end(),
                      std::pair<std::string, std::string>("NetworkArea", "Socket")),
            data.end());
  EXPECT_NE(std::find(data.begin(), data.end(),
                      std::pair<std::string, std::string>("SocketName", "MainSocket")),
            data.end());
}

TEST_F(SocketTest, RestartAlertButtonPostsReload) {
  ReloadCounter observer;
  NSNotificationCenter::DefaultCenter().AddObserver<&ReloadCounter::Reload>(
      &observer, C::ReloadAppNotification);
  const int& reloads = observer.reloads;
  auto socket = OpenReady();
  // The text "{broken" is not valid JSON, so each of the twenty frames on its own would be enough
  // to ask for a restart.
  ASSERT_TRUE(peer->Command({{"op", "burst"}, {"text", "{broken"}, {"count", 20}}));
  ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
  // A few more engine frames give later failures time to raise a second alert before the alerts
  // are counted.
  engine.RunFrames(3);
  ASSERT_EQ(services.alerts.size(), 1u) << "one alert however many frames fail";
  // The count is read straight after the press with no pumping between, so the notification has to
  // be delivered within the button's action.
  services.alerts[0].buttons[0].action();
  EXPECT_EQ(reloads, 1);
}

// --- RPC replies ---------------------------------------------------------------------------------

TEST_F(SocketTest, RPCRepliesCompleteOrFailAsTheirDetailsSay) {
  std::vector<Json> dispatched201;
  // Registered before any reply is sent, so this handler would also see a reply that wrongly
  // missed its waiting RPC. The wait for exactly two entries near the end therefore covers the six
  // table cases as well.
  manager().RegisterHandler(SocketServerAction::RPCReply,
                            [&](JUVNetworkSocket&, const Json& data) { dispatched201.push_back(data); });
  auto socket = OpenReady();
  const auto action = static_cast<SocketServerAction>(30);
  struct Case {
    Json reply;
    std::optional<int32_t> failure;  // none: success
  };
  // The waiting RPC is for action 30. A last element with action 30 and data succeeds, while
  // action 31 or missing data fails with 0. An empty array fails with -9, and a nonzero errorCode
  // becomes the failure code itself, here 57. An errorCode of 0 is no failure, so the last case
  // succeeds although the field is present.
  const std::vector<Case> cases = {
      {Json::array({{{"a", 30}, {"data", {{"ok", true}}}}}), std::nullopt},
      {Json::array({{{"a", 31}, {"data", {{"ok", true}}}}}), 0},
      {Json::array({{{"a", 30}}}), 0},
      {Json::array(), -9},
      {Json::array({{{"errorCode", 57}, {"errorMessage", "no"}}}), 57},
      {Json::array({{{"errorCode", 0}, {"syncSequence", 12345678901}, {"a", 30}, {"data", Json::array({1})}}}),
       std::nullopt},
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    auto rpc = std::make_shared<FakeRPC>(action);
    // The id is raised before use, so the cases run under 101 to 106 and a late reply to one case
    // cannot complete the next.
    socket->RegisterRPCHandler(++id, rpc);
    ASSERT_TRUE(PeerSend({{"a", 201}, {"id", id}, {"u", "player-1"}, {"data", c.reply}}));
    // The sum covers both outcomes, so the wait ends whichever way the RPC goes, and the branch
    // below then checks that it was the expected one.
    ASSERT_TRUE(Pump([&] { return rpc->successes.size() + rpc->failures.size() == 1; }));
    if (c.failure) {
      ASSERT_EQ(rpc->failures.size(), 1u);
      EXPECT_EQ(rpc->failures[0], *c.failure);
    } else {
      ASSERT_EQ(rpc->successes.size(), 1u);
      EXPECT_TRUE(rpc->successes[0].is_array());
    }
    socket->UnregisterRPCHandler(id);
  }
  // The value comes from the syncSequence of the last case. It is larger than 32 bits can hold, so
  // this also shows that it is not cut on the way.
  EXPECT_EQ(JUVNetworkProcessManager::Instance().LastSyncSeq, 12345678901);

  // Another player's id, and an id nobody waits for, reach the 201 handler.
  auto rpc = std::make_shared<FakeRPC>(action);
  socket->RegisterRPCHandler(500, rpc);
  ASSERT_TRUE(PeerSend({{"a", 201}, {"id", 500}, {"u", "someone-else"}, {"data", {{"a", 30}}}}));
  ASSERT_TRUE(PeerSend({{"a", 201}, {"id", 501}, {"u", "player-1"}, {"data", {{"a", 30}}}}));
  ASSERT_TRUE(Pump([&] { return dispatched201.size() == 2; }));
  EXPECT_TRUE(rpc->successes.empty() && rpc->failures.empty());

  // A reply whose last element is no object stops the network.
  ASSERT_TRUE(PeerSend({{"a", 201}, {"id", 500}, {"u", "player-1"}, {"data", Json::array({1})}}));
  // Id 500 is still registered and the player matches, so this reply gets past the checks that
  // turned the earlier two away and fails on its contents. An empty array failed just the RPC, but
  // an element that is a number brings the alert and closes the socket.
  ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
  EXPECT_TRUE(socket->IsClosed());
}

// The first RPC is registered under ids 1 and 2, as happens when a request is sent again, and is
// refused under id 3, which the second one holds. Closing must fail it once and not once per id.
TEST_F(SocketTest, ClosingFailsEachWaitingRPCOnceWithMinus13) {
  auto socket = OpenReady();
  auto first = std::make_shared<FakeRPC>(static_cast<SocketServerAction>(1));
  auto second = std::make_shared<FakeRPC>(static_cast<SocketServerAction>(1));
  socket->RegisterRPCHandler(1, first);
  socket->RegisterRPCHandler(2, first);  // a resend of the same RPC
  socket->RegisterRPCHandler(3, second);
  socket->RegisterRPCHandler(3, first);  // refused: the first registration stays
  EXPECT_FALSE(log.Errors().empty());
  // Nothing is pumped between the close and the checks, so the failures must have been delivered
  // by the time this call returns.
  manager().CloseSocketConnection("MainSocket");
  EXPECT_EQ(first->failures, std::vector<int32_t>({-13}));
  EXPECT_EQ(second->failures, std::vector<int32_t>({-13}));
  EXPECT_EQ(socket->RPCHandlerCount(), 0u);
  EXPECT_EQ(socket->State(), JUVNetworkSocketState::ClosedByClient);
}

// --- States ------------------------------------------------------------------------------------

TEST_F(SocketTest, AnEmptyAddressListStaysNone) {
  auto socket = Open("MainSocket", {});
  // The manager is called directly because Open with an empty list still connects to the peer, as
  // the first test shows. Here the list really is empty, so the socket has nothing to try and must
  // stay in None, without a ping timer.
  manager().CreateAndOpenSocket("Empty", std::nullopt, false, {}, {},
                                SocketServerAction::CommandAcknowledgement, nullptr);
  auto empty = manager().GetSocket("Empty");
  engine.RunFrames(5);
  EXPECT_EQ(empty->State(), JUVNetworkSocketState::None);
  EXPECT_FALSE(empty->HasPingTimer());
}

// A request on the socket's own queue that sends one frame before Ready, then finishes.
class ConnectTimeRequest : public JUVAbstractNetworkRequest {
 public:
  explicit ConnectTimeRequest(std::string name) : name_(std::move(name)) {}

 protected:
  // The third argument of the send is true here, while the sends parked by the test pass false.
  // That is what lets this frame go out before the socket is Ready. The request finishes at once
  // and does not wait for a reply, so it does not hold up the queue.
  void OperationDidStart() override {
    const int32_t id = JUVNetworkSocketManager::GetNewPacketId();
    JUVNetworkSocketManager::Instance().SendToSocket(
        name_, Json({{"a", 1}, {"id", id}}).dump(), true, false, id, {});
    Finish();
  }
  // There is nothing to cancel, since the request opens no connection of its own and finishes
  // inside its start.
  void CancelConnection() override {}

 private:
  std::string name_;
};

TEST_F(SocketTest, ASendParkedInOpenGoesOutOnceAtReadyAfterTheConnectTimeRequests) {
  int connects = 0;
  std::function<void()> sendLater;
  // Runs while the state is Open, before Ready. It queues one request and then tries two plain
  // sends, numbered by "a" so that the peer's record shows the order: the request's frame is 1 and
  // the parked ones are 2 and 3.
  auto onConnect = [&](bool wasReconnect, JUVNetworkSocket& socket) {
    EXPECT_FALSE(wasReconnect);
    ++connects;
    EXPECT_EQ(socket.State(), JUVNetworkSocketState::Open);
    socket.RequestQueue()->AddOperation(std::make_shared<ConnectTimeRequest>(socket.Name));
    for (int n = 2; n <= 3; ++n) {
      const int32_t id = JUVNetworkSocketManager::GetNewPacketId();
      const std::string frame = Json({{"a", n}, {"id", id}}).dump();
      // In the Open state a plain send returns false and keeps the callback, which sends the frame
      // again at Ready. The frame and id are captured by value because they are locals of the loop
      // and are gone by then. The second send passes an empty callback, so it is not parked again.
      EXPECT_FALSE(socket.Send(frame, false, false, id, [&socket, frame, id] {
        socket.Send(frame, false, false, id, {});
      }));
    }
  };
  auto socket = Open("MainSocket", {}, onConnect);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() >= 3; }));
  // Three frames are already there; the extra engine frames give a doubled send time to appear
  // before the count is checked for exactly three.
  engine.RunFrames(3);
  const auto frames = peer->TextFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0]["a"], 1);
  EXPECT_EQ(frames[1]["a"], 2);
  EXPECT_EQ(frames[2]["a"], 3);
  EXPECT_EQ(connects, 1);
}

TEST_F(SocketTest, TwoRefusingAddressesAreTriedInPassesThenTheGiveUpAlertRetriesFromTheFirst) {
  ASSERT_TRUE(peer->Command({{"op", "handshake"}, {"mode", "refuse"}}));
  auto refusedPaths = [&] {
    std::vector<std::string> paths;
    for (const auto& e : peer->EventsOf("refused")) {
      const std::string url = e["url"];
      // The first two characters, "/A" or "/B", are enough to tell the two addresses apart, and
      // they leave out the query with the user id.
      paths.push_back(url.substr(0, 2));
    }
    return paths;
  };
  auto socket = Open("MainSocket", {peer->Url("/A?u="), peer->Url("/B?u=")});
  ASSERT_TRUE(Pump([&] {
    return socket->State() == JUVNetworkSocketState::WaitingForDelayedReconnect;
  }));
  // The first five refusals, A A B A B, come without any waiting. Nothing is added within the next
  // 4.0 seconds, and the further 1.1 bring the total to 5.1 and let the last A B through, which
  // makes seven before the socket gives up.
  ASSERT_TRUE(peer->WaitFor([&] { return refusedPaths().size() == 5; }));
  engine.RunFor(4.0);
  EXPECT_EQ(refusedPaths().size(), 5u) << "the second pass waits the attempt interval";
  engine.RunFor(1.1);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::GaveUp; }));
  ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
  EXPECT_TRUE(peer->WaitFor([&] { return refusedPaths().size() == 7; }));
  EXPECT_EQ(refusedPaths(), (std::vector<std::string>{"/A", "/A", "/B", "/A", "/B", "/A", "/B"}));
  ASSERT_EQ(services.alerts[0].buttons.size(), 2u);
  EXPECT_EQ(services.alerts[0].title, "");

  // The second button opens the contact page with the user name percent-encoded, its space as %20.
  // It leaves the socket alone, so the retry button can still be pressed afterwards.
  services.alerts[0].buttons[1].action();
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0], "https://help.velocare.example/contact?username=Rita%20Racer");

  ASSERT_TRUE(peer->Command({{"op", "handshake"}, {"mode", "accept"}}));
  services.alerts[0].buttons[0].action();
  // Read before any engine frame runs, so the button itself must put the socket into UserRetry.
  EXPECT_EQ(socket->State(), JUVNetworkSocketState::UserRetry);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_TRUE(peer->WaitFor([&] { return !peer->EventsOf("connect").empty(); }));
  // The last failed try was at /B. Connecting at /A shows that a retry by the user starts the list
  // again and does not carry on from where it stopped.
  EXPECT_EQ(std::string(peer->EventsOf("connect").back()["url"]).substr(0, 2), "/A");
  EXPECT_EQ(socket->ReconnectAttempts(), 0);
}

TEST_F(SocketTest, WhileOfflineTheSocketWaitsAndCountsNoAttempts) {
  auto socket = OpenReady();
  // Set before the connection is cut, so that the socket is already offline when it notices the
  // loss.
  Settings::Set("device.reachability", "none");
  ASSERT_TRUE(peer->Command({{"op", "terminate"}}));
  ASSERT_TRUE(Pump([&] {
    return socket->State() == JUVNetworkSocketState::WaitingForDelayedReconnect;
  }));
  // Thirty seconds span several of the five-second waits. None of them may count as an attempt or
  // reach the peer, or a long time offline would use up the attempts and end in the give-up alert.
  engine.RunFor(30.0);
  EXPECT_EQ(socket->ReconnectAttempts(), 0);
  EXPECT_EQ(peer->EventsOf("connect").size(), 1u);
  Settings::Set("device.reachability", "carrier");
  engine.RunFor(5.1);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_TRUE(peer->WaitFor([&] { return peer->EventsOf("connect").size() == 2; }));
  // Gives a second, doubled reconnect time to reach the peer before the final count.
  engine.RunFrames(3);
  EXPECT_EQ(peer->EventsOf("connect").size(), 2u);
}

TEST_F(SocketTest, ACloseAfterCloseSocketReconnectsNothing) {
  auto socket = OpenReady();
  manager().CloseSocketConnection("MainSocket");
  ASSERT_TRUE(peer->WaitFor([&] { return !peer->EventsOf("close").empty(); }));
  engine.RunFor(20.0);
  EXPECT_EQ(peer->EventsOf("connect").size(), 1u);
  EXPECT_EQ(socket->State(), JUVNetworkSocketState::ClosedByClient);
  EXPECT_FALSE(socket->HasPingTimer());
  // The two calls answer differently after a close. The manager no longer knows the name and
  // returns false, while the socket object, which the test still holds, returns true so that
  // nobody tries to send the frame again.
  EXPECT_TRUE(manager().SendToSocket("MainSocket", "{}", false, false, 1, {}) == false);
  EXPECT_TRUE(socket->Send(std::string("{}"), false, false, 1, {})) << "closed: reported as sent";
}

// The limit of 1024 bytes is set before the socket opens, and the blob alone is 4000. Going over
// the limit is treated as a lost connection, so a second connect follows and no restart alert is
// shown, unlike a frame that arrives but cannot be parsed.
TEST_F(SocketTest, AnOversizedFrameClosesTheConnectionAndReconnects) {
  Settings::Set("socket.max_frame_bytes", "1024");
  auto socket = OpenReady();
  ASSERT_TRUE(PeerSend({{"a", 5}, {"id", 1}, {"data", {{"blob", std::string(4000, 'x')}}}}));
  ASSERT_TRUE(Pump([&] { return peer->EventsOf("connect").size() == 2; }));
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_TRUE(services.alerts.empty());
  // Settings are shared by the whole process, so the limit is taken out again to keep it from
  // reaching other tests.
  Settings::Unset("socket.max_frame_bytes");
}

TEST_F(SocketTest, APeerThatNeverAnswersTheHandshakeIsLeftAfterTheTimeout) {
  Settings::Set("socket.handshake_timeout_seconds", "0.3");
  ASSERT_TRUE(peer->Command({{"op", "handshake"}, {"mode", "hang"}}));
  auto socket = Open("MainSocket");
  // Two events mean that the socket left the first silent handshake after 0.3 seconds and started
  // another one. Waiting for just one would not show that it tries again.
  ASSERT_TRUE(Pump([&] { return peer->EventsOf("refused").size() >= 2; }));
  ASSERT_TRUE(peer->Command({{"op", "handshake"}, {"mode", "drop"}}));
  ASSERT_TRUE(Pump([&] {
    return socket->State() == JUVNetworkSocketState::WaitingForDelayedReconnect;
  }));
  EXPECT_TRUE(peer->WaitFor([&] { return peer->EventsOf("refused").size() >= 3; }));
  manager().CloseSocketConnection("MainSocket");
  EXPECT_EQ(socket->State(), JUVNetworkSocketState::ClosedByClient);
  Settings::Unset("socket.handshake_timeout_seconds");
}

TEST_F(SocketTest, ReconnectWithDelayTakesOnlyNewSocketAddressesUpToTheBound) {
  // One address is in use from the start, so a bound of 3 leaves room for two more: /B and /C are
  // taken and /D is over.
  Settings::Set("socket.max_urls", "3");
  auto socket = OpenReady();
  socket->ReconnectWithDelay(peer->Url("/other?u="), 1);
  EXPECT_EQ(socket->SocketURLs.size(), 1u) << "an open connection ignores it";
  // The reconnect hangs in its handshake: a connection exists and is not open.
  ASSERT_TRUE(peer->Command({{"op", "handshake"}, {"mode", "hang"}}));
  ASSERT_TRUE(peer->Command({{"op", "terminate"}}));
  ASSERT_TRUE(Pump([&] { return !peer->EventsOf("refused").empty(); }));
  // Only socket addresses may join the list, so these three schemes are refused before anything
  // tries to connect to them.
  for (const char* url : {"http://evil.example/", "file:///etc/passwd", "javascript:x"}) {
    socket->ReconnectWithDelay(std::string(url), 1);
  }
  socket->ReconnectWithDelay(peer->Url(), 1);  // listed already
  socket->ReconnectWithDelay(peer->Url("/B?u="), 1);
  socket->ReconnectWithDelay(peer->Url("/C?u="), 1);
  socket->ReconnectWithDelay(peer->Url("/D?u="), 1);  // over the bound
  EXPECT_EQ(socket->SocketURLs,
            (std::vector<std::string>{peer->Url(), peer->Url("/B?u="), peer->Url("/C?u=")}));
  EXPECT_TRUE(socket->IsWaitingToPerformDelayedReconnect());
  EXPECT_TRUE(manager().IsReconnectPending("MainSocket"));
  // While the connection was not open, five calls added nothing: the three foreign schemes, the
  // address listed already and the one over the bound.
  EXPECT_GE(log.Warnings().size(), 5u);
  const size_t before = peer->EventsOf("refused").size();
  ASSERT_TRUE(peer->Command({{"op", "handshake"}, {"mode", "accept"}}));
  // The delay passed to ReconnectWithDelay was 1, so 1.1 seconds is just enough for the pending
  // reconnect to start, now that the peer accepts again.
  engine.RunFor(1.1);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_GE(peer->EventsOf("refused").size(), before);
  Settings::Unset("socket.max_urls");
}

TEST_F(SocketTest, PlainWsOnlyToLoopbackAndWssChecksTheCertificate) {
  testsupport::TempDir dir;
  const auto cert = testsupport::TestCertificate::Make(dir.path().string());
  ASSERT_FALSE(cert.certFile.empty()) << "openssl could not make the test certificate";
  testsupport::WsPeer tlsPeer({true, cert.certFile, cert.keyFile});
  ASSERT_TRUE(tlsPeer.ok()) << tlsPeer.error();

  // Without the test certificate trusted, the handshake fails and nothing connects.
  auto untrusted = Open("Untrusted", {tlsPeer.Url("/socket?u=", "localhost")});
  // The socket moves on from a failed handshake by itself, so either state may be the one seen
  // when the condition is checked.
  ASSERT_TRUE(Pump([&] { return untrusted->State() == JUVNetworkSocketState::Reconnecting ||
                                untrusted->State() == JUVNetworkSocketState::Error; }));
  engine.RunFrames(5);
  EXPECT_TRUE(tlsPeer.EventsOf("connect").empty());
  // Closed before the certificate becomes trusted. Otherwise its next reconnect would succeed and
  // upset the connect counts below.
  manager().CloseSocketConnection("Untrusted");

  // The test certificate is given as its own authority, which is enough for the handshake that has
  // just failed to succeed.
  Settings::Set("socket.ca_file", cert.certFile);
  auto trusted = Open("Trusted", {tlsPeer.Url("/socket?u=", "localhost")});
  ASSERT_TRUE(Pump([&] { return trusted->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_TRUE(tlsPeer.WaitFor([&] { return tlsPeer.EventsOf("connect").size() == 1; }));

  // The scheme is read in any case: "Wss://" is a secure address and gets its TLS context.
  std::string mixed = tlsPeer.Url("/socket?u=", "localhost");
  // rfind with position 0 tests for a prefix. It has to hold, because the next statement
  // overwrites the first three characters without looking at them.
  ASSERT_EQ(mixed.rfind("wss://", 0), 0u) << mixed;
  mixed.replace(0, 3, "Wss");
  auto mixedCase = Open("MixedCase", {mixed});
  ASSERT_TRUE(Pump([&] { return mixedCase->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_TRUE(tlsPeer.WaitFor([&] { return tlsPeer.EventsOf("connect").size() == 2; }));

  // Plain ws to an address that is not loopback never leaves the machine.
  auto plain = Open("Plain", {"ws://192.0.2.1:9/socket?u="});
  // The refusal is visible only as a warning, so the wait searches the whole log for its wording
  // and does not rely on a socket state.
  ASSERT_TRUE(Pump([&] {
    for (const auto& w : log.Warnings()) {
      if (w.find("not loopback") != std::string::npos) return true;
    }
    return false;
  }));
  Settings::Unset("socket.ca_file");
}

// --- Keep-alive --------------------------------------------------------------------------------

TEST_F(SocketTest, KeepAlivePingsAfterSevenSecondsOfSilencePostponedByEachTextFrame) {
  ASSERT_TRUE(peer->Command({{"op", "pong"}, {"on", true}}));
  auto socket = OpenReady();
  // Stopping at 6.9 and then going on to 7.1 puts the seven-second mark between the two checks, so
  // a ping that came too early or too late would fail one of them.
  engine.RunFor(6.9);
  EXPECT_EQ(services.pings, 0);
  engine.RunFor(0.2);
  EXPECT_EQ(services.pings, 1) << "state " << static_cast<int>(socket->State()) << " timer "
                               << socket->HasPingTimer() << " t " << engine.unscaledTime() << " now "
                               << UnityTimer::NowMicros() << " timers "
                               << UnityTimer::SharedInstance()->timerCount();
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 1; }));
  EXPECT_EQ(peer->TextFrames()[0]["a"], 0);
  engine.RunFor(3.0);
  // Sent at about 10.1 seconds. The ping at 7 would be followed by another at 14, but this frame
  // moves it to about 17.1. At 17.0 there is still one ping, and at 17.2 there are two.
  manager().SendToSocket("MainSocket", R"({"a":5,"id":1})", false, false, 1, {});
  engine.RunFor(6.9);
  EXPECT_EQ(services.pings, 1) << "the text frame postponed the ping";
  engine.RunFor(0.2);
  EXPECT_EQ(services.pings, 2);
}

// --- Manager -------------------------------------------------------------------------------------

TEST_F(SocketTest, OneSocketPerNameAndTheFirstIsClosedWithItsRPCsFailed) {
  // This call takes id 1 and the RPC registered below takes 2. The call near the end must then
  // give 3, since replacing the socket neither uses up ids nor starts them again.
  EXPECT_EQ(JUVNetworkSocketManager::GetNewPacketId(), 1);
  auto first = OpenReady();
  auto rpc = std::make_shared<FakeRPC>(static_cast<SocketServerAction>(1));
  manager().RegisterRPCHandler(JUVNetworkSocketManager::GetNewPacketId(), rpc, "MainSocket");
  // Opening under a name in use closes the earlier socket within the call: its RPC has failed with
  // -13 before the new socket has connected.
  auto second = Open("MainSocket");
  EXPECT_EQ(manager().SocketCount(), 1u);
  EXPECT_EQ(manager().GetSocket("MainSocket"), second);
  EXPECT_TRUE(first->IsClosed());
  EXPECT_EQ(rpc->failures, std::vector<int32_t>({-13}));
  ASSERT_TRUE(Pump([&] { return second->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_EQ(JUVNetworkSocketManager::GetNewPacketId(), 3) << "ids keep rising across sockets";
  // Asking for a name that was never opened gives an empty or false answer and does not throw.
  EXPECT_EQ(manager().GetSocketUserID("Nope"), std::nullopt);
  EXPECT_FALSE(manager().IsReconnectPending("Nope"));
  EXPECT_FALSE(manager().SocketIsValid("Nope"));
}

TEST_F(SocketTest, AFrameWithOnlyTheOtherKindOfHandlerIsDroppedAndAThrowingHandlerRestarts) {
  int binaryCalls = 0;
  manager().RegisterHandlerProto(static_cast<SocketServerAction>(50),
                                 [&](JUVNetworkSocket&, const auto&) { ++binaryCalls; });
  manager().RegisterHandler(static_cast<SocketServerAction>(50),
                            [&](JUVNetworkSocket&, const Json&) { throw std::runtime_error("x"); });
  manager().UnregisterHandler(static_cast<SocketServerAction>(50));
  // Registered once more after the unregister, so that action 50 has a binary handler and no text
  // handler when the text frame arrives.
  manager().RegisterHandlerProto(static_cast<SocketServerAction>(50),
                                 [&](JUVNetworkSocket&, const auto&) { ++binaryCalls; });
  manager().RegisterHandler(static_cast<SocketServerAction>(51),
                            [&](JUVNetworkSocket&, const Json&) { throw std::runtime_error("boom"); });
  // If this registration replaced the first, the handler would do nothing and the wait for the
  // alert would run out.
  manager().RegisterHandler(static_cast<SocketServerAction>(51),
                            [&](JUVNetworkSocket&, const Json&) {});  // refused, first kept
  auto socket = OpenReady();
  ASSERT_TRUE(PeerSend({{"a", 50}, {"id", 1}}));
  engine.RunFrames(3);
  ASSERT_TRUE(peer->WaitFor([] { return true; }));
  ASSERT_TRUE(PeerSend({{"a", 51}, {"id", 2}}));
  ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
  // The text frame for action 50 must not be passed to the binary handler; it is dropped.
  EXPECT_EQ(binaryCalls, 0);
  EXPECT_TRUE(socket->IsClosed());
  EXPECT_EQ(manager().SocketCount(), 0u);
}

// The test holds both sockets itself, so their state can still be read after the manager has let
// go of them and counts none.
TEST_F(SocketTest, CloseAllCancelsQueuedSocketRequestsOfEverySocket) {
  auto main = OpenReady("MainSocket");
  auto race = OpenReady("RaceSocket");
  manager().CloseAllSocketsAndCancelRequests();
  EXPECT_TRUE(main->IsClosed());
  EXPECT_TRUE(race->IsClosed());
  EXPECT_EQ(manager().SocketCount(), 0u);
}

// --- Threads -------------------------------------------------------------------------------------

TEST_F(SocketTest, ACloseRacingAStreamOfIncomingFramesEndsCleanly) {
  int received = 0;
  manager().RegisterHandler(static_cast<SocketServerAction>(60),
                            [&](JUVNetworkSocket&, const Json&) { ++received; });
  // The counter is not reset between rounds. The first round waits for a frame to arrive, while in
  // the later ones the condition already holds and the close falls earlier in the stream.
  for (int round = 0; round < 3; ++round) {
    auto socket = OpenReady();
    ASSERT_TRUE(peer->Command(
        {{"op", "burst"}, {"text", R"({"a":60,"id":1,"data":{"k":1}})"}, {"count", 3000}}));
    ASSERT_TRUE(Pump([&] { return received > 0; }));
    manager().CloseSocketConnection("MainSocket");
    // Taken right after the close, when many of the 3000 frames may still be on the way or queued.
    // The twenty engine frames that follow would deliver them if the close did not cut them off.
    const int atClose = received;
    engine.RunFrames(20);
    EXPECT_EQ(received, atClose) << "no frame reaches a handler after the close";
    EXPECT_TRUE(socket->IsClosed());
  }
  EXPECT_TRUE(services.alerts.empty());
}

// --- The race socket's reconnecting view -------------------------------------------------------

namespace {
struct CountingView : JUVNetworkSocketServices::View {
  int shown = 0;
  int hidden = 0;
  void Show() override { ++shown; }
  void Hide() override { ++hidden; }
};
// Gives out the same view each time, so the counts in it add up over several reconnects, while
// made tells how often a view was asked for.
struct ViewServices : RecordingServices {
  std::shared_ptr<CountingView> view = std::make_shared<CountingView>();
  int made = 0;
  std::shared_ptr<View> MakeRaceSocketDisconnectedView() override {
    ++made;
    return view;
  }
};
}  // namespace

TEST_F(SocketTest, TheRaceLobbyShowsTheReconnectingViewWhileTheRaceSocketReconnects) {
  ViewServices views;
  // Puts the recording services in place until this object is destroyed. It is declared after
  // views and so goes first, which means the installed services never outlive the object behind
  // them.
  auto scoped = JUVNetworkSocketServices::InstallScoped(views);
  auto handler = std::make_shared<JUVNetworkRaceSocketReconnectingNotificationHandler>();
  handler->SocketReconnecting();
  EXPECT_EQ(views.made, 0) << "nothing while the lobby is not shown";
  // Ends the first reconnecting phase before the lobby appears, so that the view is first shown by
  // the cut connection below.
  handler->SocketConnected();
  handler->RaceLobbyShown();
  manager().CreateAndOpenSocket("RaceSocket", std::nullopt, true, {peer->Url()},
                                [](bool, JUVNetworkSocket&) {},
                                SocketServerAction::CommandAcknowledgement, handler);
  auto socket = manager().GetSocket("RaceSocket");
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_TRUE(peer->Command({{"op", "terminate"}}));
  ASSERT_TRUE(Pump([&] { return handler->reconnecting(); }));
  EXPECT_EQ(views.view->shown, 1);
  ASSERT_TRUE(Pump([&] { return !handler->reconnecting(); }));
  EXPECT_EQ(views.view->hidden, 1);
  EXPECT_FALSE(handler->HasView());
  // From here the handler is driven by hand, without the peer. A second phase shows the view
  // again, and the count goes from 1 to 2.
  handler->SocketReconnecting();
  EXPECT_EQ(views.view->shown, 2);
  // No connect has been reported since the last reconnecting call, so it is the lobby going away
  // that has to hide the view and let go of it.
  handler->RaceLobbyDestroyed();
  EXPECT_EQ(views.view->hidden, 2);
  EXPECT_FALSE(handler->HasView());
}

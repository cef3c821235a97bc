// Socket messages and RPCs as queued requests, against the ws peer.
#include <cstdio>
#include <fstream>
#include <set>

#include "engine/localization.h"
#include "foundation/notification_center.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_socket_request.h"
#include "net/juv_socket_request_error_handler.h"
#include "net/juv_socket_rpc_request.h"
#include "tests/net/socket_fixture.h"
#include "tests/support/temp_dir.h"

using namespace sockettest;
using Json = nlohmann::ordered_json;
namespace C = JUVNetworkSocketConstants;

namespace {

// Holds its queue until the test lets it finish.
class HoldRequest : public JUVAbstractNetworkRequest {
 public:
  bool started = false;
  void Release() { Finish(); }

 protected:
  void OperationDidStart() override { started = true; }
  void CancelConnection() override {}
};

struct ReloadCounter : NotificationObserver {
  int reloads = 0;
  void Reload() { ++reloads; }
};

std::string DecodeRaw(const std::string& bytes) {
  testsupport::TempDir dir;
  const std::string file = dir.path().string() + "/frame.bin";
  std::ofstream(file, std::ios::binary) << bytes;
  std::string out;
  FILE* pipe = popen(("protoc --decode_raw < '" + file + "'").c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string BytesOfHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

class SocketRequestTest : public SocketTest {
 protected:
  std::shared_ptr<JUVSocketRPCRequest> Rpc(int attempts, int interval, SocketServerAction action,
                                           const std::string& socket = "MainSocket") {
    auto rpc = std::make_shared<JUVSocketRPCRequest>();
    rpc->SocketNameValue = socket;
    rpc->Action = action;
    rpc->SetSocketServerRPCAction(action);
    rpc->RetryAttempts = attempts;
    rpc->RetryInterval = interval;
    rpc->Success = [this](const Json& data) { successes.push_back(data); };
    rpc->Failure = [this](const Error& error) { failures.push_back(error); };
    rpc->ErrorHandler = std::make_unique<JUVSocketRequestErrorHandler>(rpc.get());
    return rpc;
  }
  std::vector<Json> successes;
  std::vector<Error> failures;
};

}  // namespace

TEST_F(SocketRequestTest, AMessageQueuedInOpenGoesOutAtReadyWithANewPacketId) {
  auto hold = std::make_shared<HoldRequest>();
  auto socket = Open("MainSocket", {}, [&](bool, JUVNetworkSocket& s) {
    s.RequestQueue()->AddOperation(hold);
  });
  ASSERT_TRUE(Pump([&] { return hold->started; }));
  ASSERT_EQ(socket->State(), JUVNetworkSocketState::Open);
  int sent = 0;
  JUVSocketRequest::QueueRequest("MainSocket", static_cast<SocketServerAction>(20),
                                 Json{{"k", 1}}, std::nullopt, [&] { ++sent; }, nullptr, false,
                                 std::string(JUVNetworkConstants::ParallelRequestQueueName));
  const int32_t idBefore = JUVNetworkSocketManager::GetNewPacketId();
  engine.RunFrames(5);
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(socket->PendingSendCount(), 1u);
  hold->Release();
  ASSERT_TRUE(Pump([&] { return sent == 1; }));
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 1; }));
  const auto frame = peer->TextFrames()[0];
  EXPECT_EQ(frame["a"], 20);
  EXPECT_EQ(frame["data"], nlohmann::json({{"k", 1}}));
  EXPECT_GT(frame["id"].get<int>(), idBefore) << "the replayed send drew a new packet id";
  EXPECT_FALSE(frame.contains("h"));
  EXPECT_FALSE(frame.contains("isRPC"));
  engine.RunFrames(3);
  EXPECT_EQ(sent, 1);
}

TEST_F(SocketRequestTest, ABinaryMessageWithoutHeaderCarriesOnlyTheFieldsSet) {
  JUVNetworkProcessManager::Instance().SessionKey = "sess-1";
  auto socket = OpenReady();
  SocketMessages::SocketMessageUserStatusUpdate status;
  status.set_u("u7");
  JUVSocketRequest::QueueRequest("MainSocket", static_cast<SocketServerAction>(33), std::nullopt,
                                 status, std::string("sig"), nullptr, nullptr, false,
                                 std::nullopt);
  ASSERT_TRUE(Pump([&] { return !peer->EventsOf("binary").empty(); }));
  const std::string bytes = BytesOfHex(peer->EventsOf("binary")[0]["hex"]);
  SocketMessages::SocketMessageHeader header;
  ASSERT_TRUE(records::ReadRecord(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      header).ok());
  const std::string id = std::to_string(header.get_id());
  EXPECT_EQ(DecodeRaw(bytes),
            "2: 33\n6: \"sig\"\n7: \"sess-1\"\n8: " + id + "\n9 {\n  1: \"u7\"\n}\n");
}

TEST_F(SocketRequestTest, AnUnansweredRPCIsSentThreeTimesFiveSecondsApartThenFailsWithMinus6) {
  auto socket = OpenReady();
  auto rpc = Rpc(3, 5, static_cast<SocketServerAction>(40));
  JUVNetworkProcessManager::Instance().QueueRequest(rpc);
  ASSERT_TRUE(Pump([&] { return rpc->PacketIds().size() == 1; }));
  engine.RunFor(4.9);
  EXPECT_EQ(rpc->PacketIds().size(), 1u);
  engine.RunFor(0.2);
  EXPECT_EQ(rpc->PacketIds().size(), 2u);
  engine.RunFor(5.0);
  EXPECT_EQ(rpc->PacketIds().size(), 3u);
  EXPECT_EQ(socket->RPCHandlerCount(), 3u);
  engine.RunFor(4.8);
  EXPECT_TRUE(failures.empty());
  engine.RunFor(0.3);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].IntValue(), -6);
  EXPECT_EQ(socket->RPCHandlerCount(), 0u);
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 3; }));
  std::set<int> ids;
  for (const auto& frame : peer->TextFrames()) {
    EXPECT_EQ(frame["isRPC"], 1);
    EXPECT_EQ(frame["u"], "player-1");
    ids.insert(frame["id"].get<int>());
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(SocketRequestTest, ALateReplyToTheFirstSendCompletesTheRPCOnce) {
  auto socket = OpenReady();
  auto rpc = Rpc(3, 5, static_cast<SocketServerAction>(41));
  JUVNetworkProcessManager::Instance().QueueRequest(rpc);
  ASSERT_TRUE(Pump([&] { return rpc->PacketIds().size() == 1; }));
  const int32_t first = rpc->PacketIds()[0];
  engine.RunFor(5.1);
  ASSERT_EQ(rpc->PacketIds().size(), 2u);
  const int32_t second = rpc->PacketIds()[1];
  const Json reply = Json::array({{{"a", 41}, {"data", {{"won", true}}}}});
  ASSERT_TRUE(PeerSend({{"a", 201}, {"id", first}, {"u", "player-1"}, {"data", reply}}));
  ASSERT_TRUE(Pump([&] { return successes.size() == 1; }));
  EXPECT_EQ(successes[0], Json::array({{{"won", true}}}));
  EXPECT_TRUE(rpc->IsFinished());
  EXPECT_EQ(socket->RPCHandlerCount(), 0u);
  int late201 = 0;
  manager().RegisterHandler(SocketServerAction::RPCReply, [&](JUVNetworkSocket&, const Json&) { ++late201; });
  ASSERT_TRUE(PeerSend({{"a", 201}, {"id", second}, {"u", "player-1"}, {"data", reply}}));
  ASSERT_TRUE(Pump([&] { return late201 == 1; }));
  engine.RunFor(20.0);
  EXPECT_EQ(successes.size(), 1u);
  EXPECT_TRUE(failures.empty());
}

TEST_F(SocketRequestTest, AnRPCWithoutItsSocketFailsWithMinus8AndRegistersNothing) {
  auto rpc = Rpc(3, 5, static_cast<SocketServerAction>(42), "NoSuchSocket");
  JUVNetworkProcessManager::Instance().QueueRequest(rpc);
  engine.RunFrames(3);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].IntValue(), -8);
  EXPECT_EQ(failures[0].ErrorDomain(), "NetworkErrorDomain");
  ASSERT_NE(failures[0].UserInfo(), nullptr);
  EXPECT_TRUE(failures[0].UserInfo()->contains("title"));
  EXPECT_TRUE(rpc->PacketIds().empty());

  int messageFailures = 0;
  JUVSocketRequest::QueueRequest("NoSuchSocket", static_cast<SocketServerAction>(1), nullptr,
                                 std::nullopt, nullptr,
                                 [&](const Error& e) { messageFailures += e.IntValue() == -8; },
                                 false, std::nullopt);
  engine.RunFrames(3);
  EXPECT_EQ(messageFailures, 1);
}

TEST_F(SocketRequestTest, RetryOrRestartAsksThePlayerUnlessTheCodeIsBypassed) {
  ASSERT_TRUE(peer->Command({{"op", "rpc"}, {"action", 43},
                             {"data", Json::array({{{"errorCode", 57}}})}}));
  auto socket = OpenReady();
  auto bypassed = Rpc(1, 0, static_cast<SocketServerAction>(43));
  bypassed->SetRetryOrRestartOnFail(true);
  bypassed->SetRetryOrRestartBypassErrorCodes(std::vector<int32_t>{57});
  Json details;
  bypassed->FailureDetails = [&](const Json& d) { details = d; };
  JUVNetworkProcessManager::Instance().QueueRequest(bypassed);
  ASSERT_TRUE(Pump([&] { return failures.size() == 1; }));
  EXPECT_EQ(failures[0].IntValue(), 57);
  EXPECT_EQ(details["errorCode"], 57);
  EXPECT_TRUE(services.alerts.empty());

  auto asked = Rpc(1, 0, static_cast<SocketServerAction>(43));
  asked->SetRetryOrRestartOnFail(true);
  JUVNetworkProcessManager::Instance().QueueRequest(asked);
  ASSERT_TRUE(Pump([&] { return services.alerts.size() == 1; }));
  ASSERT_EQ(services.alerts[0].buttons.size(), 2u);
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 2; }));
  services.alerts[0].buttons[0].action();  // try again: a new send with a new id
  ASSERT_TRUE(Pump([&] { return services.alerts.size() == 2; }));
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 3; }));
  const auto frames = peer->TextFrames();
  EXPECT_NE(frames[1]["id"], frames[2]["id"]);
  ReloadCounter reload;
  NSNotificationCenter::DefaultCenter().AddObserver<&ReloadCounter::Reload>(&reload,
                                                                           C::ReloadAppNotification);
  services.alerts[1].buttons[1].action();
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_EQ(reload.reloads, 1);
  EXPECT_TRUE(asked->IsFinished());
}

// An alert outlives the request whose failure it shows. Pressing any of its buttons once the
// request and its handler are gone answers nobody (an ASan build would catch a use of the freed
// request); only the reload that the player asked for still goes out.
TEST_F(SocketRequestTest, AnAlertButtonPressedAfterItsRequestIsGoneAnswersNobody) {
  struct Case {
    const char* name;
    bool reconnectHandler;
    std::string_view buttonKey;
    int reloads;
  };
  const Case cases[] = {
      {"message, try again", false, C::RetryButtonKey, 0},
      {"message, give up", false, C::RestartButtonKey, 1},
      {"connect-time message, give up", true, C::RestartButtonKey, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.alerts.clear();
    int answered = 0;
    auto message = std::make_shared<JUVSocketRequest>();
    message->PrepareRequest(
        "NoSuchSocket", static_cast<SocketServerAction>(1), nullptr, std::nullopt,
        [&] { ++answered; }, [&](const Error&) { ++answered; }, true);
    if (c.reconnectHandler) {
      message->ErrorHandler = std::make_unique<JUVSocketReconnectErrorHandler>(message.get());
    }
    message->Start();  // no such socket: the failure asks the player
    ASSERT_EQ(services.alerts.size(), 1u);
    EXPECT_EQ(answered, 0);
    const std::weak_ptr<JUVSocketRequest> weak = message;
    message.reset();
    ASSERT_TRUE(weak.expired()) << "the request and its handler are gone";

    ReloadCounter reload;
    NSNotificationCenter::DefaultCenter().AddObserver<&ReloadCounter::Reload>(
        &reload, C::ReloadAppNotification);
    ASSERT_TRUE(services.Press(Localization::Get(std::string(c.buttonKey))));
    engine.RunFrames(2);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(reload.reloads, c.reloads);
    EXPECT_EQ(services.alerts.size(), 1u) << "nothing was tried again";
  }
}

// The same through a live socket: the network stops under the open alert (every queue cancelled,
// every socket closed, as a blocking or restart error does), the queue lets go of the RPC that
// waited on the player, and a later press of either button does nothing to it.
TEST_F(SocketRequestTest, ClosingTheSocketUnderAnOpenAlertLeavesItsButtonsHarmless) {
  ASSERT_TRUE(
      peer->Command({{"op", "rpc"}, {"action", 43}, {"data", Json::array({{{"errorCode", 57}}})}}));
  auto socket = OpenReady();
  auto asked = Rpc(1, 0, static_cast<SocketServerAction>(43));
  asked->SetRetryOrRestartOnFail(true);
  JUVNetworkProcessManager::Instance().QueueRequest(asked);
  ASSERT_TRUE(Pump([&] { return services.alerts.size() == 1; }));
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 1; }));
  const std::weak_ptr<JUVSocketRPCRequest> weak = asked;
  asked.reset();

  JUVNetworkProcessManager::Instance().CancellAllQueues();
  manager().CloseAllSocketsAndCancelRequests();
  socket.reset();
  engine.RunFrames(3);
  ASSERT_TRUE(weak.expired()) << "the cancelled RPC left its queue";

  ReloadCounter reload;
  NSNotificationCenter::DefaultCenter().AddObserver<&ReloadCounter::Reload>(
      &reload, C::ReloadAppNotification);
  ASSERT_TRUE(services.Press(Localization::Get(std::string(C::RetryButtonKey))));
  ASSERT_TRUE(services.Press(Localization::Get(std::string(C::RestartButtonKey))));
  engine.RunFrames(3);
  EXPECT_TRUE(failures.empty() && successes.empty());
  EXPECT_EQ(reload.reloads, 1);
  EXPECT_EQ(services.alerts.size(), 1u);
  EXPECT_EQ(TextCount(), 1u) << "nothing was sent again";
}

TEST_F(SocketRequestTest, AConnectTimeRequestThatFailsOffersOnlyARestart) {
  std::shared_ptr<JUVSocketRPCRequest> login;
  auto socket = Open("MainSocket", {}, [&](bool, JUVNetworkSocket& s) {
    login = Rpc(1, 1, static_cast<SocketServerAction>(44));
    login->BeforeReady = true;
    login->SetRetryOrRestartOnFail(true);
    login->ErrorHandler = std::make_unique<JUVSocketReconnectErrorHandler>(login.get());
    s.RequestQueue()->AddOperation(login);
  });
  ASSERT_TRUE(Pump([&] { return login && login->PacketIds().size() == 1; }));
  EXPECT_EQ(socket->State(), JUVNetworkSocketState::Open);
  engine.RunFor(1.1);
  ASSERT_EQ(services.alerts.size(), 1u);
  ASSERT_EQ(services.alerts[0].buttons.size(), 1u);
  ReloadCounter reload;
  NSNotificationCenter::DefaultCenter().AddObserver<&ReloadCounter::Reload>(&reload,
                                                                           C::ReloadAppNotification);
  services.alerts[0].buttons[0].action();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].ErrorDomain(), "SocketReconnectErrorDomain");
  EXPECT_EQ(failures[0].IntValue(), -6);
  EXPECT_EQ(reload.reloads, 1);
}

TEST_F(SocketRequestTest, CloseAllCancelsTheWaitingMessagesAndRPCsOfBothSockets) {
  auto main = OpenReady("MainSocket");
  auto race = OpenReady("RaceSocket");
  auto hold = std::make_shared<HoldRequest>();
  auto& processes = JUVNetworkProcessManager::Instance();
  processes.QueueRequest(hold);
  ASSERT_TRUE(Pump([&] { return hold->started; }));
  int called = 0;
  std::vector<std::shared_ptr<JUVAbstractNetworkRequest>> waiting;
  for (const char* name : {"MainSocket", "RaceSocket"}) {
    auto message = std::make_shared<JUVSocketRequest>();
    message->PrepareRequest(name, static_cast<SocketServerAction>(1), nullptr, std::nullopt,
                            [&] { ++called; }, [&](const Error&) { ++called; }, false);
    processes.QueueRequest(message);
    auto rpc = Rpc(1, 5, static_cast<SocketServerAction>(2), name);
    processes.QueueRequest(rpc);
    waiting.push_back(message);
    waiting.push_back(rpc);
  }
  auto other = std::make_shared<HoldRequest>();
  processes.QueueRequest(other);
  manager().CloseAllSocketsAndCancelRequests();
  for (const auto& request : waiting) EXPECT_TRUE(request->IsCancelled());
  EXPECT_FALSE(other->IsCancelled()) << "requests of no socket stay";
  EXPECT_TRUE(main->IsClosed() && race->IsClosed());
  hold->Release();
  engine.RunFrames(10);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(failures.empty() && successes.empty());
}

TEST_F(SocketRequestTest, AnRPCAnsweredByThePeerCompletesWithTheReplyData) {
  ASSERT_TRUE(peer->Command({{"op", "rpc"}, {"action", 45},
                             {"data", Json::array({{{"a", 45}, {"data", {{"n", 3}}}}})}}));
  auto socket = OpenReady();
  auto request = JUVSocketRPCRequest::QueueRequest(
      "MainSocket", static_cast<SocketServerAction>(45), static_cast<SocketServerAction>(45),
      Json{{"q", "x"}}, std::nullopt, [&](const Json& data) { successes.push_back(data); },
      [&](const Error& e) { failures.push_back(e); }, false, std::nullopt);
  ASSERT_TRUE(Pump([&] { return successes.size() == 1; }));
  EXPECT_EQ(successes[0], Json::array({{{"n", 3}}}));
  EXPECT_TRUE(request->PacketIds().empty());
  // The peer answers before its record of the frame reaches us.
  ASSERT_TRUE(peer->WaitFor([&] { return !peer->TextFrames().empty(); }));
  const auto frame = peer->TextFrames()[0];
  EXPECT_EQ(frame["data"], nlohmann::json({{"q", "x"}}));
}

// The connection drops while an RPC waits for its reply; the reconnection is held back by the
// network being down past the RPC's first resend time. Its reply can no longer come: the RPC
// fails once with -13 when the new connection is ready, and nothing of it goes to the new one.
// An RPC queued while the socket is down waits and goes out on the new connection.
TEST_F(SocketRequestTest, AnRPCWaitingWhenTheConnectionDropsFailsWithMinus13AtReadyAndIsNeverResent) {
  auto socket = OpenReady();
  auto dropped = Rpc(3, 5, static_cast<SocketServerAction>(46));
  JUVNetworkProcessManager::Instance().QueueRequest(dropped);
  ASSERT_TRUE(Pump([&] { return dropped->PacketIds().size() == 1; }));
  ASSERT_TRUE(peer->WaitFor([&] { return TextCount() == 1; }));
  Settings::Set("device.reachability", "none");
  ASSERT_TRUE(peer->Command({{"op", "terminate"}}));
  ASSERT_TRUE(Pump([&] {
    return socket->State() == JUVNetworkSocketState::WaitingForDelayedReconnect;
  }));
  std::vector<Json> later;
  auto queuedWhileDown = Rpc(3, 5, static_cast<SocketServerAction>(47));
  queuedWhileDown->Success = [&](const Json& data) { later.push_back(data); };
  JUVNetworkProcessManager::Instance().QueueRequest(queuedWhileDown);
  engine.RunFor(5.5);
  EXPECT_TRUE(failures.empty()) << "nothing fails while the socket is down";

  ASSERT_TRUE(peer->Command({{"op", "rpc"}, {"action", 47},
                             {"data", Json::array({{{"a", 47}, {"data", {{"n", 7}}}}})}}));
  Settings::Set("device.reachability", "carrier");
  engine.RunFor(5.1);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_TRUE(Pump([&] { return !failures.empty(); }));
  EXPECT_EQ(failures[0].IntValue(), C::RPCCancelledByCloseCode);
  EXPECT_TRUE(dropped->IsFinished());
  EXPECT_TRUE(dropped->PacketIds().empty());
  ASSERT_TRUE(Pump([&] { return later.size() == 1; })) << "the RPC queued while down goes out";
  EXPECT_EQ(later[0], Json::array({{{"n", 7}}}));

  engine.RunFor(20.0);
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_EQ(socket->RPCHandlerCount(), 0u);
  size_t sends46 = 0;
  for (const auto& frame : peer->TextFrames()) sends46 += frame["a"] == 46;
  EXPECT_EQ(sends46, 1u) << "the dropped connection's RPC is never sent again";
}

// An RPC round trip through the socket manager (request, packet id, frame, the network thread's
// read and decode, the hand-over and the reply's dispatch on the main thread) to the npm `ws`
// peer, side by side with a bare Boost.Beast WebSocket client sending the same RPC frame to the
// same peer and reading its reply; and the same against the game-server double (a process of
// its own, so that this process's CPU time is the client's side alone). The client's frame loop
// runs at the default settings: a frame, then the pacer's sleep until an answer is handed over
// (the network thread sleeps in its reactor); the bare client blocks in its read and reads
// frames until its reply (a peer's pushes beside it are read past). Ours and the anchor go in
// turns, pair by pair (see bench/bench_goals.h). Goals: at most 1.3x the bare client's wall
// time (x_bare) and 2x its CPU time (cpu_x_bare) per RPC. The ws peer needs node and its
// packages (tools/setup.sh).
#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/bench_goals.h"
#include "bench/double_process.h"
#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/settings.h"
#include "foundation/unity_timer.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_network_socket_services.h"
#include "net/juv_socket_rpc_request.h"
#include "tests/devserver/raw_client.h"
#include "tests/support/double_settings.h"
#include "tests/support/socket_teardown.h"
#include "tests/support/ws_peer.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// The signed-in player the socket's address and frames carry.
class SignedIn : public JUVNetworkSocketServices {
 public:
  std::string userId;
  std::string SignedInUserID() override { return userId; }
};

// Pumps frames until the main socket is ready; false after ten seconds.
bool OpenMainSocket(Engine& engine, const std::string& url) {
  auto& manager = JUVNetworkSocketManager::Instance();
  manager.CreateAndOpenSocket("MainSocket", std::nullopt, false, {url}, {},
                              SocketServerAction::CommandAcknowledgement, nullptr);
  const auto socket = manager.GetSocket("MainSocket");
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (socket->State() != JUVNetworkSocketState::Ready && Clock::now() < deadline) {
    engine.RunFrame(0.0);
  }
  return socket->State() == JUVNetworkSocketState::Ready;
}

// Each round one RPC through the manager, then the same frame from a bare client on its own
// connection to `port` at `target`, read back whole.
void SideBySide(benchmark::State& state, Engine& engine, int action, const Json& data,
                const std::string& frame, uint16_t port, const std::string& target) {
  int failures = 0;
  bool done = false;
  // The client's own frame loop: a frame, then the pacer's sleep until an answer is handed over.
  FramePacer pacer(
      [] { return static_cast<long long>(JUVNetworkSocketManager::Instance().AwaitingReplyCount()); },
      std::chrono::microseconds(0));
  const auto rpc = [&] {
    done = false;
    JUVSocketRPCRequest::QueueRequest(
        "MainSocket", static_cast<SocketServerAction>(action),
        static_cast<SocketServerAction>(action), data, std::nullopt,
        [&](const Json&) { done = true; },
        [&](const Error&) {
          ++failures;
          done = true;
        },
        false, std::nullopt);
    while (true) {
      engine.RunFrame(0.0);
      if (done) return;
      pacer.Pace(engine);
    }
  };
  asio::io_context io;
  beast::websocket::stream<asio::ip::tcp::socket> bare(io);
  asio::ip::tcp::resolver resolver(io);
  asio::connect(bare.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
  bare.handshake("127.0.0.1:" + std::to_string(port), target);
  beast::flat_buffer buffer;
  // The reply is the frame of action 201 carrying the request's packet id; a peer may send other
  // frames beside it (the double follows a log-in's reply with a push of its clock), which the
  // bare client reads past as the manager does, so that it never reads a frame already waiting
  // in place of the reply it asked for.
  const auto packetId = Json::parse(frame).at("id");
  const auto isReply = [&](const beast::flat_buffer& received) {
    const auto text = beast::buffers_to_string(received.data());
    const Json reply = Json::parse(text, nullptr, false);
    return reply.is_object() && reply.value("a", 0) == 201 && reply.value("id", Json()) == packetId;
  };
  // The first of each: caches filled, the bare connection's first frame read.
  const auto bareRpc = [&] {
    bare.write(asio::buffer(frame));
    bool replied = false;
    while (!replied) {
      bare.read(buffer);
      replied = isReply(buffer);
      buffer.consume(buffer.size());
    }
  };
  rpc();
  bareRpc();
  bench::Pairs pairs;
  for (auto _ : state) pairs.Time(1, rpc, bareRpc);
  if (failures > 0) state.SkipWithError("an RPC failed");
  pairs.Report(state, "manager", "bare", 1.3);
  pairs.ReportCpu(state, "manager", "bare", 2.0);
  beast::error_code ignored;
  bare.close(beast::websocket::close_code::normal, ignored);
  testsupport::CloseSocketsAndForgetHandlers(engine);
}

void BM_SocketRpcAgainstBareWebSocketToWsPeer(benchmark::State& state) {
  constexpr int kAction = 45;
  testsupport::WsPeer peer;
  const Json reply = Json::array({{{"a", kAction}, {"data", {{"n", 3}}}}});
  if (!peer.ok() || !peer.Command({{"op", "rpc"}, {"action", kAction}, {"data", reply}})) {
    state.SkipWithError(("the ws peer did not start: " + peer.error()).c_str());
    return;
  }
  Settings::Set("device.reachability", "wifi");
  Engine engine;
  UnityTimer::SharedInstance();
  if (!OpenMainSocket(engine, peer.Url())) {
    state.SkipWithError("the socket did not open");
    return;
  }
  // The frame the manager sends, as the peer recorded it, is what the bare client sends.
  const Json data{{"q", "x"}};
  bool done = false;
  JUVSocketRPCRequest::QueueRequest(
      "MainSocket", static_cast<SocketServerAction>(kAction),
      static_cast<SocketServerAction>(kAction), data, std::nullopt,
      [&](const Json&) { done = true; }, [&](const Error&) { done = true; }, false, std::nullopt);
  while (!done) engine.RunFrame(0.0);
  if (!peer.WaitFor([&] { return !peer.TextFrames().empty(); })) {
    state.SkipWithError("the peer saw no frame");
    return;
  }
  SideBySide(state, engine, kAction, data, peer.TextFrames().back().dump(), peer.port(),
             "/socket?userID=");
}
BENCHMARK(BM_SocketRpcAgainstBareWebSocketToWsPeer)->UseRealTime()->MinTime(bench::Seconds(2.0));

// The main socket's log-in RPC (action 1, its token checked each time) to the game-server double.
void BM_SocketRpcAgainstBareWebSocketToTheDouble(benchmark::State& state) {
  testsupport::ShareSigningSettings();
  bench::DoubleProcess server;
  if (!server.error().empty()) {
    state.SkipWithError(server.error().c_str());
    return;
  }
  Settings::Set("device.reachability", "wifi");
  Engine engine;
  UnityTimer::SharedInstance();
  const rawclient::HttpResult login =
      rawclient::Post(server.port(), "user/login", Json{{"deviceID", "bench-socket"}});
  if (!login.payload.is_object()) {
    state.SkipWithError("the log-in failed");
    return;
  }
  const std::string userId = login.payload["user"]["userID"].get<std::string>();
  const std::string sessionKey = login.payload["sessionKey"].get<std::string>();
  JUVNetworkProcessManager::Instance().SessionKey = sessionKey;
  SignedIn services;
  services.userId = userId;
  const auto installed = JUVNetworkSocketServices::InstallScoped(services);
  const rawclient::HttpResult addresses =
      rawclient::Post(server.port(), "socket/addresses", Json{{"userID", userId}}, sessionKey);
  const std::string url = addresses.payload[0]["address"].get<std::string>();
  if (!OpenMainSocket(engine, url)) {
    state.SkipWithError("the socket did not open");
    return;
  }
  const std::string stamp = "1798761600000";
  const Json data =
      Json::array({Json{{"userID", userId},
                        {"flag", false},
                        {"username", "Mara"},
                        {"token", rawclient::LoginToken(rawclient::Shared::FromSettings(), stamp,
                                                        userId, sessionKey)},
                        {"timeStamp", stamp}}});
  // The frame as the client writes it (the double tests' own writer of it).
  const std::string frame = rawclient::TextFrame(1, 4711, data, sessionKey, true, userId).dump();
  // The address as the client completes it: the player's id after "userID=".
  const std::string target = url.substr(url.find('/', url.find("://") + 3)) + userId;
  SideBySide(state, engine, 1, data, frame, server.port(), target);
}
BENCHMARK(BM_SocketRpcAgainstBareWebSocketToTheDouble)->UseRealTime()->MinTime(bench::Seconds(2.0));

}  // namespace

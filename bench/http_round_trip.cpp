// A signed request through the HTTP pipeline as the client makes it, until its parsed reply is
// in the success callback: the envelope, the request queue, WebRequest on its network thread,
// the reply's check and payload parse there, the hand-over and the frame that delivers it. The
// client's frame loop runs it at the default settings: a frame, then the pacer's sleep until an
// answer is handed over (the network thread sleeps in its reactor). Anchor: a bare Boost.Beast
// client posting the same bytes to the same game-server double over one kept-alive connection,
// blocking in its read. The double runs in a process of its own, so that this process's CPU
// time is the client's side alone. Ours and the anchor go in turns, pair by pair (see
// bench/bench_goals.h). Goals: at most 1.3x the bare client's wall time (x_bare) and 2x its CPU
// time (cpu_x_bare) per request.
#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/bench_goals.h"
#include "bench/double_process.h"
#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/web_request.h"
#include "net/juv_json_request.h"
#include "net/juv_network_process_manager.h"
#include "tests/support/double_settings.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Json = nlohmann::ordered_json;

// One connection, resolved and opened once, each post written and its reply read whole.
class BareClient {
 public:
  explicit BareClient(uint16_t port) : socket_(io_) {
    asio::ip::tcp::resolver resolver(io_);
    asio::connect(socket_, resolver.resolve("127.0.0.1", std::to_string(port)));
    socket_.set_option(asio::ip::tcp::no_delay(true));
    host_ = "127.0.0.1:" + std::to_string(port);
  }
  // The reply's status.
  int Post(const std::string& target, const JUVRequestSigning::Envelope& envelope) {
    http::request<http::string_body> request{http::verb::post, target, 11};
    request.set(http::field::host, host_);
    for (const auto& [name, value] : envelope.headers) request.insert(name, value);
    request.body() = envelope.body;
    http::write(socket_, request);
    http::response<http::string_body> response;
    http::read(socket_, buffer_, response);
    return static_cast<int>(response.result_int());
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  beast::flat_buffer buffer_;
  std::string host_;
};

// The double, the post both clients send to it, and the bare client's connection.
struct SideBySide {
  bench::DoubleProcess server;
  std::unique_ptr<BareClient> bare;
  const std::string path = "server/time";
  std::string url;
  const Json post = {{"userID", "bench"}, {"a", 1}};
  std::optional<JUVRequestSigning::Envelope> envelope;
  int64_t failures = 0;

  // False (the benchmark skipped) when the double does not start.
  bool Start(benchmark::State& state) {
    testsupport::ShareSigningSettings();
    if (!server.error().empty()) {
      state.SkipWithError(server.error().c_str());
      return false;
    }
    url = server.BaseUrl() + path;
    bare = std::make_unique<BareClient>(server.port());
    envelope = JUVRequestSigning::BuildEnvelope(post, 0, std::nullopt);
    return true;
  }
  void Bare() { failures += bare->Post("/" + path, *envelope) != 200; }
};

// Frames until `done`, each followed by the pacer's wait for an answer in flight: the client's
// own loop.
template <typename Done>
void RunFramesUntil(Engine& engine, FramePacer& pacer, Done&& done) {
  while (true) {
    engine.RunFrame();
    if (done()) return;
    pacer.Pace(engine);
  }
}

void BM_SignedRequestAgainstBareBeastPost(benchmark::State& state) {
  SideBySide side;
  if (!side.Start(state)) return;
  Engine engine;
  FramePacer pacer(nullptr, std::chrono::microseconds(0));
  JUVNetworkProcessManager::Instance().DefaultQueue();
  bench::Pairs pairs;
  const auto pipeline = [&] {
    bool done = false;
    auto request = std::make_shared<JUVJSONRequest>();
    request->QueueRequest(
        side.url, std::nullopt, side.post, [&](const Json& payload) {
          done = true;
          benchmark::DoNotOptimize(payload);
        },
        [&](const Error&) {
          ++side.failures;
          done = true;
        },
        false, std::nullopt);
    RunFramesUntil(engine, pacer, [&] { return done; });
  };
  // The first of each: a connection of its own opened, caches filled.
  pipeline();
  side.Bare();
  for (auto _ : state) pairs.Time(1, pipeline, [&] { side.Bare(); });
  if (side.failures > 0) state.SkipWithError("a request failed");
  pairs.Report(state, "pipeline", "bare", 1.3);
  pairs.ReportCpu(state, "pipeline", "bare", 2.0);
}
BENCHMARK(BM_SignedRequestAgainstBareBeastPost)->UseRealTime()->MinTime(bench::Seconds(2.0));

// Beside it (no goal): the same bytes through WebRequest alone, the pipeline's transport.
void BM_WebRequestAgainstBareBeastPost(benchmark::State& state) {
  SideBySide side;
  if (!side.Start(state)) return;
  Engine engine;
  FramePacer pacer(nullptr, std::chrono::microseconds(0));
  bench::Pairs pairs;
  const auto web = [&] {
    auto request = WebRequest::Post(side.url, side.envelope->body, side.envelope->headers);
    RunFramesUntil(engine, pacer, [&] { return request->isDone(); });
    side.failures += request->statusCode() != 200;
  };
  web();
  side.Bare();
  for (auto _ : state) pairs.Time(1, web, [&] { side.Bare(); });
  if (side.failures > 0) state.SkipWithError("a request failed");
  pairs.Report(state, "web_request", "bare");
  pairs.ReportCpu(state, "web_request", "bare");
}
BENCHMARK(BM_WebRequestAgainstBareBeastPost)->UseRealTime()->MinTime(bench::Seconds(2.0));

}  // namespace

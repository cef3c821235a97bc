// A signed request through the HTTP pipeline (envelope, queue, WebRequest on the network thread,
// the hand-over to the main thread, the reply check and the payload) to the game-server double,
// side by side with a bare Boost.Beast client posting the same bytes to the same double over one
// kept-alive connection, in turns within one run. Goal: at most 1.2x (the counter x_bare,
// beside goal_x).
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

#include "devserver/dev_server.h"
#include "engine/engine.h"
#include "engine/web_request.h"
#include "net/juv_json_request.h"
#include "net/juv_network_process_manager.h"
#include "tests/support/double_settings.h"
#include "tests/support/temp_dir.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// One connection, resolved and opened once, each post written and its reply read whole.
class BareClient {
 public:
  explicit BareClient(uint16_t port) : socket_(io_) {
    asio::ip::tcp::resolver resolver(io_);
    asio::connect(socket_, resolver.resolve("127.0.0.1", std::to_string(port)));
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
  testsupport::TempDir dir;
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<BareClient> bare;
  const std::string path = "server/time";
  std::string url;
  const Json post = {{"userID", "bench"}, {"a", 1}};
  std::optional<JUVRequestSigning::Envelope> envelope;

  // False (the benchmark skipped) when the double does not start.
  bool Start(benchmark::State& state) {
    testsupport::ShareSigningSettings();
    server = std::make_unique<devserver::DevServer>(testsupport::LoopbackDoubleOptions(dir.path()));
    if (const auto error = server->Start()) {
      state.SkipWithError(("the double did not start: " + *error).c_str());
      return false;
    }
    url = server->BaseUrl() + path;
    bare = std::make_unique<BareClient>(server->port());
    envelope = JUVRequestSigning::BuildEnvelope(post, 0, std::nullopt);
    return true;
  }
  // Real time of `work`, in nanoseconds.
  template <typename Work>
  static double Timed(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }
  void Report(benchmark::State& state, const char* name, double ns, double bareNs) const {
    const auto n = static_cast<double>(state.iterations());
    state.counters[name] = ns / n / 1000.0;
    state.counters["us_bare"] = bareNs / n / 1000.0;
    state.counters["x_bare"] = ns / bareNs;
  }
};

void BM_SignedRequestAgainstBareBeastPost(benchmark::State& state) {
  SideBySide side;
  if (!side.Start(state)) return;
  Engine engine;
  JUVNetworkProcessManager::Instance().DefaultQueue();
  double pipelineNs = 0;
  double bareNs = 0;
  int64_t failures = 0;
  for (auto _ : state) {
    pipelineNs += SideBySide::Timed([&] {
      bool done = false;
      auto request = std::make_shared<JUVJSONRequest>();
      request->QueueRequest(
          side.url, std::nullopt, side.post, [&](const Json&) { done = true; },
          [&](const Error&) {
            ++failures;
            done = true;
          },
          false, std::nullopt);
      engine.RunUntil([&] { return done; });
    });
    bareNs += SideBySide::Timed(
        [&] { failures += side.bare->Post("/" + side.path, *side.envelope) != 200; });
  }
  if (failures > 0) state.SkipWithError("a request failed");
  side.Report(state, "us_pipeline", pipelineNs, bareNs);
  state.counters["goal_x"] = 1.2;
}
BENCHMARK(BM_SignedRequestAgainstBareBeastPost)->UseRealTime()->MinTime(2.0);

// Beside it (no goal): the same bytes through WebRequest alone, the pipeline's transport.
void BM_WebRequestAgainstBareBeastPost(benchmark::State& state) {
  SideBySide side;
  if (!side.Start(state)) return;
  Engine engine;
  double webNs = 0;
  double bareNs = 0;
  for (auto _ : state) {
    webNs += SideBySide::Timed([&] {
      auto web = WebRequest::Post(side.url, side.envelope->body, side.envelope->headers);
      engine.RunUntil([&] { return web->isDone(); });
    });
    bareNs += SideBySide::Timed([&] { side.bare->Post("/" + side.path, *side.envelope); });
  }
  side.Report(state, "us_web_request", webNs, bareNs);
}
BENCHMARK(BM_WebRequestAgainstBareBeastPost)->UseRealTime()->MinTime(2.0);

}  // namespace

// Costs of the signed JSON requests: the envelope of a 4 KB POST dictionary plus the check of a
// signed reply carrying a 4 KB payload and the parse of that payload, against the two
// signatures alone over the same bytes in the same run (goal: at most 3x; the counter
// x_signatures, beside goal_x_signatures), and a signed round trip to a loopback server against
// the same POST sent bare through WebRequest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/bench_goals.h"
#include "engine/engine.h"
#include "engine/web_request.h"
#include "foundation/json_helper.h"
#include "net/juv_json_request.h"
#include "net/juv_network_process_manager.h"
#include "tests/net/net_test_support.h"
#include "tests/support/http_server.h"

namespace {

using Json = nlohmann::ordered_json;

// A POST dictionary whose JSON text is about `bytes` long.
Json PostOfSize(size_t bytes) {
  Json post = Json::object();
  post["userID"] = "u1";
  Json list = Json::array();
  while (Json{{"userID", "u1"}, {"syncActions", list}}.dump().size() < bytes) {
    list.push_back(Json{{"action", "SetCurrentCar"}, {"data", {{"userCarID", 1234}}}, {"t", 1}});
  }
  post["syncActions"] = std::move(list);
  return post;
}

// The envelope and the reply check, each round against the request's and the reply's
// signatures alone over the same bytes, in turns pair by pair (see bench/bench_goals.h);
// `readPayload` reads the reply as the transfer does on the network thread, its payload's parse
// with it, which is what the goal holds for: a reply is of use only once its payload is read.
void EnvelopeAndCheck(benchmark::State& state, bool readPayload) {
  const Json post = PostOfSize(4096);
  const std::string payloadText = post.dump();
  const std::string reply = nettest::SignedBody({.payload = payloadText});
  // The whole check is measured only when the reply is delivered (its signature checks), and
  // read whole where its bytes arrive, as the transfer reads it.
  const auto read = JUVRequestSigning::ReadReplyQuietly(reply);
  if (!read || read->check.outcome != JUVRequestSigning::ReplyCheck::Outcome::Deliver ||
      !read->payload) {
    state.SkipWithError("the signed reply is not delivered");
    return;
  }
  const std::string version = JUVRequestSigning::ClientVersion();
  constexpr int64_t kRound = 64;
  bench::Pairs pairs;
  for (auto _ : state) {
    pairs.Time(
        kRound,
        [&] {
          auto envelope = JUVRequestSigning::BuildEnvelope(post, 42, std::string("session"));
          benchmark::DoNotOptimize(envelope);
          if (readPayload) {
            auto read = JUVRequestSigning::ReadReplyQuietly(reply);
            benchmark::DoNotOptimize(read);
          } else {
            auto check = JUVRequestSigning::CheckReply(reply);
            benchmark::DoNotOptimize(check);
          }
        },
        [&] {
          auto request = JUVRequestSigning::Signature(version, "42", payloadText);
          auto answer = JUVRequestSigning::Signature(version, "0", payloadText);
          benchmark::DoNotOptimize(request);
          benchmark::DoNotOptimize(answer);
        });
  }
  state.SetItemsProcessed(state.iterations() * kRound);
  pairs.Report(state, "signed", "signatures",
               readPayload ? std::optional<double>(3.0) : std::nullopt);
}

// The whole cost of a delivered reply, the payload's parse with it (the goal: at most 3x).
void BM_EnvelopeReplyCheckAndPayload4KB(benchmark::State& state) { EnvelopeAndCheck(state, true); }
BENCHMARK(BM_EnvelopeReplyCheckAndPayload4KB)->MinTime(bench::Seconds(0.5));
// Beside it (no goal): the envelope and the check alone.
void BM_EnvelopeAndReplyCheck4KB(benchmark::State& state) { EnvelopeAndCheck(state, false); }
BENCHMARK(BM_EnvelopeAndReplyCheck4KB)->MinTime(bench::Seconds(0.5));

struct Loopback {
  Engine engine;
  testsupport::HttpServer server;
  Json post = PostOfSize(1024);
  Loopback() {
    server.SetReply({200, nettest::SignedBody({.payload = R"({"ok":1})"}), {}});
    JUVNetworkProcessManager::Instance().DefaultQueue();
  }
};

void BM_SignedRoundTripLoopback(benchmark::State& state) {
  Loopback loop;
  for (auto _ : state) {
    bool done = false;
    auto request = std::make_shared<JUVJSONRequest>();
    request->QueueRequest(loop.server.Url("/op"), std::nullopt, loop.post,
                          [&](const Json&) { done = true; }, nullptr, false, std::nullopt);
    loop.engine.RunUntil([&] { return done; });
  }
}
BENCHMARK(BM_SignedRoundTripLoopback)->UseRealTime();

void BM_BarePostLoopback(benchmark::State& state) {
  Loopback loop;
  auto envelope = JUVRequestSigning::BuildEnvelope(loop.post, 0, std::nullopt);
  for (auto _ : state) {
    auto web = WebRequest::Post(loop.server.Url("/op"), envelope->body, envelope->headers);
    loop.engine.RunUntil([&] { return web->isDone(); });
  }
}
BENCHMARK(BM_BarePostLoopback)->UseRealTime();

}  // namespace

namespace {
void BM_EnvelopeOnly4KB(benchmark::State& state) {
  const Json post = PostOfSize(4096);
  for (auto _ : state) {
    auto envelope = JUVRequestSigning::BuildEnvelope(post, 42, std::string("session"));
    benchmark::DoNotOptimize(envelope);
  }
}
BENCHMARK(BM_EnvelopeOnly4KB);
void BM_SignatureOnly4KB(benchmark::State& state) {
  const std::string text = PostOfSize(4096).dump();
  for (auto _ : state) benchmark::DoNotOptimize(JUVRequestSigning::Signature("1.0.0", "42", text));
}
BENCHMARK(BM_SignatureOnly4KB);
}  // namespace

namespace {
void BM_PayloadTextOnly4KB(benchmark::State& state) {
  const Json post = PostOfSize(4096);
  for (auto _ : state) benchmark::DoNotOptimize(JSONHelper::DictionaryToJsonString(post, true));
}
BENCHMARK(BM_PayloadTextOnly4KB);
void BM_ReplyCheckOnly4KB(benchmark::State& state) {
  const std::string reply = nettest::SignedBody({.payload = PostOfSize(4096).dump()});
  for (auto _ : state) benchmark::DoNotOptimize(JUVRequestSigning::CheckReply(reply));
}
BENCHMARK(BM_ReplyCheckOnly4KB);
}  // namespace

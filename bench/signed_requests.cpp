// Costs of the signed JSON requests: the envelope of a 4 KB POST dictionary plus the check of a
// signed reply carrying a 4 KB payload (goal: under 20 us), and a signed round trip to a loopback
// server against the same POST sent bare through WebRequest (goal: within 1.2x).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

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

void BM_EnvelopeAndReplyCheck4KB(benchmark::State& state) {
  const Json post = PostOfSize(4096);
  const std::string reply = nettest::SignedBody({.payload = post.dump()});
  // The whole check is measured only when the reply is delivered (its signature checks).
  if (JUVRequestSigning::CheckReply(reply).outcome !=
      JUVRequestSigning::ReplyCheck::Outcome::Deliver) {
    state.SkipWithError("the signed reply is not delivered");
    return;
  }
  for (auto _ : state) {
    auto envelope = JUVRequestSigning::BuildEnvelope(post, 42, std::string("session"));
    auto check = JUVRequestSigning::CheckReply(reply);
    benchmark::DoNotOptimize(envelope);
    benchmark::DoNotOptimize(check);
  }
  state.SetBytesProcessed(state.iterations() * 2 * 4096);
}
BENCHMARK(BM_EnvelopeAndReplyCheck4KB);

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

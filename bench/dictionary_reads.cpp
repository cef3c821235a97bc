// Tolerant reads of a loose dictionary on the success path, and a culture-aware text sort.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/dictionary_extension.h"
#include "foundation/list_extension.h"

namespace {

// Twenty numeric fields come first, then name, flag and when. An ordered_json object keeps
// insertion order and finds a key by walking its entries, so field17 is reached at the 18th entry
// and flag at the 22nd; moving or adding fields here shifts the timings below.
nlohmann::ordered_json Reply() {
  nlohmann::ordered_json reply = nlohmann::ordered_json::object();
  for (int i = 0; i < 20; ++i) reply["field" + std::to_string(i)] = i;
  reply["name"] = "Racer";
  reply["flag"] = "true";
  reply["when"] = 4102444800LL;
  return reply;
}

void BM_GetInt(benchmark::State& state) {
  const auto reply = Reply();
  for (auto _ : state) benchmark::DoNotOptimize(DictionaryExtension::GetInt(reply, "field17"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntFromText(benchmark::State& state) {
  nlohmann::ordered_json reply = Reply();
  // Assigning to an existing key keeps its place, so the look-up costs the same as in BM_GetInt
  // and the difference is the text conversion.
  reply["field17"] = "1234";
  for (auto _ : state) benchmark::DoNotOptimize(DictionaryExtension::GetInt(reply, "field17"));
}
BENCHMARK(BM_GetIntFromText);

void BM_GetBoolAndDate(benchmark::State& state) {
  const auto reply = Reply();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DictionaryExtension::GetBool(reply, "flag"));
    benchmark::DoNotOptimize(DictionaryExtension::GetDate(reply, "when"));
  }
}
BENCHMARK(BM_GetBoolAndDate);

void BM_SortTextKeys(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < state.range(0); ++i) {
    // 7919 shares no factor with 1000, so up to 1000 names get distinct, scattered numbers: i = 1
    // gives "Make 919", i = 2 gives "make 838".
    names.push_back((i % 2 ? "Make " : "make ") + std::to_string((i * 7919) % 1000));
  }
  for (auto _ : state) {
    auto copy = ListExtension::CopySorted(
        names, [](const std::string& s) { return s; }, false);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortTextKeys)->Arg(100)->Arg(1000);

}  // namespace

// The chat filter on a typed line of 200 characters against the whole word table (goal: under
// 50 µs a line once the patterns are built).
#include <benchmark/benchmark.h>

#include <string>

#include "social/chat_filter.h"

namespace {

std::string Line(bool withWords) {
  const std::string clean = "great race mate, see you at the lights again tonight? ";
  const std::string rude = "you twit, that was a crap launch and a DARNED bad shift ";
  std::string line;
  while (line.size() < 200) line += withWords ? rude : clean;
  line.resize(200);
  return line;
}

void BM_FilterCleanLine(benchmark::State& state) {
  ChatFilter filter;
  filter.FillBadWords();
  const std::string line = Line(false);
  for (auto _ : state) benchmark::DoNotOptimize(filter.FilteredString(line));
  state.counters["goal_us"] = 50;
}
BENCHMARK(BM_FilterCleanLine)->Unit(benchmark::kMicrosecond);

void BM_FilterLineWithTableWords(benchmark::State& state) {
  ChatFilter filter;
  filter.FillBadWords();
  const std::string line = Line(true);
  for (auto _ : state) benchmark::DoNotOptimize(filter.FilteredString(line));
  state.counters["goal_us"] = 50;
}
BENCHMARK(BM_FilterLineWithTableWords)->Unit(benchmark::kMicrosecond);

}  // namespace

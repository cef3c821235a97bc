// Cost of one frame timer pass over a large list, and proof that a pass firing nothing does not
// touch the heap.
#include <benchmark/benchmark.h>

#include <climits>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "foundation/unity_timer.h"

namespace {

constexpr int kTimers = 10'000;
constexpr int kDue = 100;
constexpr int kDeleted = 100;

// 9,800 timers far from due; each iteration adds 100 due one-shot timers and 100 deleted ones,
// so every timed pass walks 10,000 timers, fires 100 and removes 200.
void BM_PassWithDueAndDeleted(benchmark::State& state) {
  Engine engine;
  UnityTimer* service = UnityTimer::SharedInstance();
  std::vector<UnityTimerToken> idle;
  for (int i = 0; i < kTimers - kDue - kDeleted; ++i) {
    idle.push_back(UnityTimer::StartTimer([] {}, INT_MAX));
  }
  int64_t fired = 0;
  std::vector<UnityTimerToken> batch;
  batch.reserve(kDue + kDeleted);
  const int64_t now = UnityTimer::NowMicros() + 1;
  for (auto _ : state) {
    state.PauseTiming();
    // Clearing here drops the previous iteration's tokens while the clock is paused.
    batch.clear();
    for (int i = 0; i < kDeleted; ++i) batch.push_back(UnityTimer::StartTimer([] {}, 0));
    // The deletion runs before the due timers join the batch, so it reaches the first 100 only. In
    // the other order the due timers would be deleted as well and none would fire.
    for (auto& token : batch) token->Delete();
    for (int i = 0; i < kDue; ++i) batch.push_back(UnityTimer::StartTimer([&] { ++fired; }, 0));
    state.ResumeTiming();
    service->Pass(now);
  }
  // Only the 9,800 idle timers may remain. If due or deleted ones survived a pass, the list would
  // grow with each iteration and the time would no longer be that of 10,000 timers.
  if (service->timerCount() != static_cast<size_t>(kTimers - kDue - kDeleted)) {
    state.SkipWithError("the pass left timers behind");
  }
  state.counters["fired_per_pass"] =
      benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
  // Counting timers rather than passes makes the reported rate timers walked per second.
  state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_PassWithDueAndDeleted)->Unit(benchmark::kMicrosecond);

void BM_PassFiringNothing(benchmark::State& state) {
  Engine engine;
  UnityTimer* service = UnityTimer::SharedInstance();
  std::vector<UnityTimerToken> idle;
  // The list is as long as in the other benchmark, so the difference between the two times comes
  // from firing and removing.
  for (int i = 0; i < kTimers; ++i) idle.push_back(UnityTimer::StartTimer([] {}, INT_MAX));
  const int64_t now = UnityTimer::NowMicros() + 1;
  // The count is read after the timers are made, which keeps their own allocations out of the
  // result.
  const int64_t before = AllocationCount();
  for (auto _ : state) service->Pass(now);
  const int64_t allocations = AllocationCount() - before;
  state.counters["allocations_per_pass"] = benchmark::Counter(
      static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // A single allocation in the whole run is enough to fail, however small the average per pass.
  if (allocations != 0) state.SkipWithError("a pass that fires nothing allocated");
  state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_PassFiringNothing)->Unit(benchmark::kMicrosecond);

}  // namespace

// Cost of the frame loop itself.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.RunFrame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrame);

struct Idle : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

void BM_FrameWithComponents(benchmark::State& state) {
  Engine engine;
  // One component per object, so the argument scales objects and components together.
  for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("o")->AddComponent<Idle>();
  for (auto _ : state) engine.RunFrame();
  // Counts component updates, not frames: 10 iterations over 1000 components report 10000 items,
  // which makes the two sizes comparable per component.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

}  // namespace

// The scene tween kit: one frame of 1,000 live tweens in 100 sequences, and IsTweening among
// 1,000 targets (what shaking camera shots ask every frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/hotween.h"
#include "engine/log.h"

namespace {

// Returns plain pointers, so the engine has to outlive the vector. Both callers declare their
// Engine first, and it is therefore destroyed last.
std::vector<Transform*> MakeTargets(Engine& engine, int count) {
  std::vector<Transform*> targets;
  for (int i = 0; i < count; ++i) targets.push_back(engine.CreateGameObject("t")->transform());
  return targets;
}

void BM_HOTweenFrame1000TweensIn100Sequences(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  const auto targets = MakeTargets(engine, 1000);
  std::vector<std::shared_ptr<Sequence>> sequences;
  for (int s = 0; s < 100; ++s) {
    auto seq = Sequence::Create(-1);
    for (int k = 0; k < 10; ++k) {
      // Gives each sequence its own ten targets: sequence 0 takes 0 to 9 and sequence 99 takes 990
      // to 999, so the counts must multiply to the 1,000 targets made above.
      Transform* t = targets[s * 10 + k];
      // All ten start at time 0 and so overlap. Each drives two properties over 1,000 time units,
      // or 60,000 frames of 1/60, and k gives it a different ease from its neighbours.
      seq->Insert(0.0f, HOTween::To(t, 1000.0f, TweenParms()
                                                    .Prop(TransformProperty::Position, Vector3{1, 2, 3})
                                                    .Prop(TransformProperty::Rotation, Vector3{0, 90, 0})
                                                    .Ease(k)));
    }
    seq->InsertCallback(500.0f, [] {});
    seq->Play();
    sequences.push_back(seq);
  }
  TweenKit& kit = engine.Extension<TweenKit>();
  // One frame runs untimed, keeping any work done only on the first update out of the measurement.
  kit.Update(1.0 / 60.0);
  for (auto _ : state) kit.Update(1.0 / 60.0);
}
BENCHMARK(BM_HOTweenFrame1000TweensIn100Sequences)->Unit(benchmark::kMicrosecond);

void BM_HOTweenIsTweeningAmong1000Targets(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  const auto targets = MakeTargets(engine, 1000);
  for (Transform* t : targets) {
    HOTween::To(t, 1000.0f, TweenParms().Prop(TransformProperty::LocalPosition, Vector3{1, 0, 0}));
  }
  engine.Extension<TweenKit>().Update(0.01);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HOTween::IsTweening(targets[i]));
    // 397 shares no factor with 1,000, so the index goes 0, 397, 794, 191 and reaches every target
    // before repeating. A step such as 400 would visit only five of them.
    i = (i + 397) % targets.size();
  }
}
BENCHMARK(BM_HOTweenIsTweeningAmong1000Targets);

}  // namespace

// Cost of the curves the garage graphs draw through: a 500-point uniform spline built and walked
// end to end in each reparametrisation type, and the easing dispatcher over every curve.
#include <benchmark/benchmark.h>

#include <cmath>

#include "scene/easing/ease.h"
#include "scene/splines/uni_spline.h"

namespace {

UniSpline FiveHundredPoints(BaseSpline::SplineReparamType type) {
  UniSpline spline;
  for (int i = 0; i < 500; ++i) {
    const float x = static_cast<float>(i);
    spline.AppendPoint({x, 100.0f * std::sin(x * 0.05f) + 0.01f * x * x, 0.0f});
  }
  spline.SetReparamType(type);
  return spline;
}

// Build, then 1,000 equal steps along the whole length, reading the position at each.
void BM_UniSplineBuildAndIterate(benchmark::State& state) {
  const auto type = static_cast<BaseSpline::SplineReparamType>(state.range(0));
  UniSpline spline = FiveHundredPoints(type);
  for (auto _ : state) {
    spline.Build();
    auto it = spline.GetIterator();
    const float step = spline.Length() / 1000.0f;
    Vector3 sum;
    for (int i = 0; i < 1000; ++i) {
      it.Iterate(step);
      sum = sum + it.GetPosition();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(type == BaseSpline::SplineReparamType::None      ? "None"
                 : type == BaseSpline::SplineReparamType::Sampled ? "Sampled"
                                                                  : "RungeKutta");
}
BENCHMARK(BM_UniSplineBuildAndIterate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_EaseByTypeAllCurves(benchmark::State& state) {
  float t = 0.0f;
  for (auto _ : state) {
    float sum = 0.0f;
    for (int32_t k = 0; k < Ease::kEasingCount; ++k) {
      sum += Ease::EaseByType(static_cast<Ease::Easing>(k), 0.0f, 1.0f, t);
    }
    benchmark::DoNotOptimize(sum);
    t = t < 1.0f ? t + 0.001f : 0.0f;
  }
  state.SetItemsProcessed(state.iterations() * Ease::kEasingCount);
}
BENCHMARK(BM_EaseByTypeAllCurves);

}  // namespace

// Cost of one performance graph: SetBaseTorqueData and AnimateGraph with four curves of 100
// points (base and comparison torque and horsepower) drawn through the scene's uniform spline
// into the shared 256 x 256 textures. Goal: under 5 ms for the pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui_sprite.h"
#include "scene/splines/performance_curve_splines.h"
#include "ui/carviews/performance_curve_view.h"

namespace {

std::vector<double> Torque(double peak, double peakRpm) {
  std::vector<double> t;
  for (int i = 0; i < 100; ++i) {
    const double d = (i * 100.0 - peakRpm) / 8000.0;
    t.push_back(peak * (1.0 - d * d));
  }
  return t;
}

void BM_SetBaseTorqueDataAndAnimate(benchmark::State& state) {
  Engine engine;
  auto installation = PerformanceCurveSplineMaker::InstallScoped(UniSplineCurveMaker::SharedInstance());
  GameObject* o = GameObject::Create("Graph");
  auto* view = o->AddComponent<PerformanceCurveView>();
  view->BaseGraphWidget = ObjectMap::HandleOf(o->AddComponent<UITexture>());
  view->CompareGraphWidget = ObjectMap::HandleOf(o->AddComponent<UITexture>());
  const std::vector<double> base = Torque(250.0, 5000.0);
  const std::vector<double> compare = Torque(320.0, 6000.0);
  for (auto _ : state) {
    view->SetBaseTorqueData(base, compare);
    view->AnimateGraph();
  }
  benchmark::DoNotOptimize(PerformanceCurveView::CompareGraphTexture->rawData().data());
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_SetBaseTorqueDataAndAnimate)->Unit(benchmark::kMillisecond);

}  // namespace

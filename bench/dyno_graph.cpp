// Cost of a dyno graph redraw as the upgrade screen's main view asks for it: two 101-point arrays
// (a base and an updated torque curve), their power curves, and all four lines drawn at once
// through the splines (202 vertices each). The goal is under 0.5 ms a redraw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/line_renderer.h"
#include "engine/ui/ui_widget.h"
#include "garage/screen/dyno_graph.h"

namespace {

// A torque curve by 100 rpm from 0 to 10000 rpm, peaking near 5000 rpm.
std::vector<double> Curve(double peak) {
  std::vector<double> torque;
  for (int i = 0; i <= 100; ++i) {
    const double x = (i - 50) / 35.0;
    torque.push_back(peak * std::exp(-x * x));
  }
  return torque;
}

void BM_DynoGraphRedrawAtOnce(benchmark::State& state) {
  Engine engine;
  GameObject* object = GameObject::Create("DynoGraph");
  auto* graph = object->AddComponent<DynoGraph>();
  Handle<LineRenderer>* lines[] = {&graph->currentTorqueLine, &graph->newTorqueLine,
                                   &graph->currentPowerLine, &graph->newPowerLine};
  for (Handle<LineRenderer>* line : lines) {
    GameObject* child = GameObject::Create("Line");
    child->transform()->SetParent(object->transform(), false);
    *line = ObjectMap::HandleOf(child->AddComponent<LineRenderer>());
  }
  for (Handle<UIWidget>* axis : {&graph->xAxisWidget, &graph->yAxisWidget}) {
    GameObject* child = GameObject::Create("Axis");
    child->transform()->SetParent(object->transform(), false);
    *axis = ObjectMap::HandleOf(child->AddComponent<UIWidget>());
  }
  engine.RunFrame();
  const std::vector<double> base = Curve(320.0);
  const std::vector<double> updated = Curve(355.0);
  for (auto _ : state) {
    graph->PopulateDynoGraphData(base, updated);
    graph->SetAvailableArea({485.0f, 285.0f}, false);
    benchmark::DoNotOptimize(graph->newPowerLine->positions().data());
  }
  if (graph->newPowerLine->vertexCount() != 202) state.SkipWithError("the line has the wrong vertex count");
  state.counters["goal_ms"] = 0.5;
}
BENCHMARK(BM_DynoGraphRedrawAtOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

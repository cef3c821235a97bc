// The race side camera's per-frame work: one UpdateCamera past the opening swing (the follow
// rule with its look-at, a shake step and the proximity drift) with two cars under way. Goal:
// under 5 us (release build).
#include <benchmark/benchmark.h>

#include <memory>

#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/hotween.h"
#include "engine/log.h"
#include "scene/camera/race_side_fulcrum_operator.h"

namespace {

void BM_SideCameraUpdate(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  Camera* camera = engine.CreateGameObject("Main Camera")->AddComponent<Camera>();
  CarSprite* cars[2] = {};
  for (int i = 0; i < 2; ++i) {
    cars[i] = engine.CreateGameObject("CarSprite")->AddComponent<CarSprite>();
    cars[i]->carContainer = cars[i]->transform();
  }
  auto side = std::make_shared<RaceSideFulcrumOperator>();
  side->Init(camera, cars[0], cars[1], nullptr);
  for (int i = 0; i < 300; ++i) engine.RunFrame();  // past the 4 s swing
  side->HandleCarLunged(1.0f);                      // the launch: shake on
  float feet = 100.0f;
  for (auto _ : state) {
    feet = feet > 1300.0f ? 100.0f : feet + 1.0f;
    cars[1]->distanceInMeters = feet / 3.2808399f;
    cars[0]->distanceInMeters = (feet - 20.0f) / 3.2808399f;
    cars[1]->transform()->SetPosition({1.4f, 0.0f, feet * 0.5f});
    cars[0]->transform()->SetPosition({-1.8f, 0.0f, feet * 0.5f - 6.0f});
    // A fresh shake step every time, as when the last one has just ended.
    if (GameObject* shake = side->shakeParent.Get()) HOTween::Kill(shake->transform());
    side->UpdateCamera();
    benchmark::DoNotOptimize(camera->transform()->localPosition);
  }
  side->Cleanup();
  state.counters["goal_us"] = 5;
}
BENCHMARK(BM_SideCameraUpdate);

}  // namespace

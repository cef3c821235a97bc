// Cost of one headless computer race on the virtual clock: the countdown, a scripted player
// against the computer car through the HUD, the finish cinematic and the completion action.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/notification_center.h"
#include "race/computer_playable_race.h"
#include "race/race_controls_view.h"
#include "race/race_notifications.h"
#include "race/race_services.h"
#include "tests/support/race_player_script.h"
#include "tests/support/race_test_car.h"

namespace {

// The finish cinematic of a scene: it starts at once and is done half a second later.
class CinematicScene : public RaceSceneDirector {
 public:
  void SetPlayerFinishLineSceneDirection() override {
    NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraStartNotification);
    remaining = 30;
  }
  void Tick() {
    if (remaining > 0 && --remaining == 0) {
      NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraCompleteNotification);
    }
  }
  int remaining = 0;
};

// With a HUD (state.range(0) 1) the race also drives the view's widgets on every step.
void BM_HeadlessComputerRace(benchmark::State& state) {
  const bool withHud = state.range(0) != 0;
  Debug::SetConsoleEnabled(false);
  Engine engine;
  CinematicScene scene;
  auto installed = ServiceSlot<RaceSceneDirector>::InstallScoped(scene);
  const RaceCarData car = race_test::StreetCarData();
  int64_t frames = 0;
  double elapsed = 0;
  for (auto _ : state) {
    bool done = false;
    auto race = std::make_shared<ComputerPlayableRace>(car, 0.0, 0.0, car, 11.0, 0.5, nullptr,
                                                       [&done] { done = true; });
    RaceControlsView* hud = nullptr;
    if (withHud) {
      hud = RaceControlsView::CreateWithLayout();
      hud->Initialize();
      hud->SetDelegate(race.get());
      race->SetRaceControlsView(hud);
    }
    race_test::PlayerScript script;
    script.nitrousAt = 1.0;
    race_test::ScriptedPlayer player(*race, hud, script);
    race->StartRaceEngine();
    race->StartRaceCountdown();
    for (int i = 0; i < 60 * 60 && !done; ++i) {
      engine.RunFrame();
      scene.Tick();
      player.OnFrame();
      ++frames;
    }
    if (!done) state.SkipWithError("the race did not complete");
    elapsed = race->PlayerCarModel()->ElapsedTime;
    race->StopRaceEngineWithFade(false);
    race->CleanUp();
    if (hud) GameObject::Destroy(hud->gameObject());
    engine.RunFrame();
    benchmark::DoNotOptimize(elapsed);
  }
  state.counters["frames_per_race"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["player_et"] = elapsed;
}
BENCHMARK(BM_HeadlessComputerRace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// A full car load from cached local bundles: the sample car's body, wheels, tyres and brakes
// opened from the bundle cache, built, painted and fitted until CarLoadedNotification, on a
// virtual clock. Goal: under 20 ms of wall time a load; the frames a load takes are counted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "engine/asset_bundle.h"
#include "engine/caching.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/notification_center.h"
#include "player/session_data_manager.h"
#include "tests/car/sample_car_definition.h"
#include "tests/support/zip_writer.h"

namespace {

// Nothing listens on this port: every bundle must come from the cache.
const std::string kBase = "http://127.0.0.1:1/bundles/";

// Lives as a static in the benchmark, so the folder is configured before anything is cached and
// removed only at program exit.
struct BenchDataFolder {
  std::filesystem::path path;
  BenchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velocare-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, so the path may be taken from it only
    // after the call.
    if (mkdtemp(pattern.data())) path = pattern;
    DataFolder::Configure(path);
    Debug::SetConsoleEnabled(false);
  }
  ~BenchDataFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path, ec);
  }
};

// An empty string from Store means success; the first failure stops the loop. The key is kBase,
// the bundle's name and its version query, and must equal the address a car load asks for, since a
// miss has no server to fall back on.
bool StoreSampleBundles() {
  for (const std::string& name : samplecar::kBundles) {
    const std::string bytes = testsupport::ReadFileText(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) /
                                                        (name + ".bundle"));
    if (!Caching::Store(kBase + name + "?v=1", 1, bytes).empty()) return false;
  }
  return true;
}

// Both counts run on over all loads, so a waiting loop must compare their sum with the value it
// had before its own load.
struct LoadEnd : NotificationObserver {
  int loaded = 0;
  int failed = 0;
  LoadEnd() {
    NSNotificationCenter::DefaultCenter().AddObserver<&LoadEnd::OnLoaded>(this, CarLoadedNotification);
    NSNotificationCenter::DefaultCenter().AddObserver<&LoadEnd::OnFailed>(this, CarLoadFailedNotification);
  }
  void OnLoaded() { ++loaded; }
  void OnFailed() { ++failed; }
};

void BM_FullCarLoadFromCachedBundles(benchmark::State& state) {
  static BenchDataFolder folder;
  Engine engine{EngineOptions{ClockMode::Virtual, 1.0 / 30.0}};
  SessionDataManager::SharedInstance().unityAssetBaseURLString = kBase;
  if (!samplecar::WriteCatalogue() || !StoreSampleBundles()) {
    state.SkipWithError("the sample catalogue or bundles could not be stored");
    return;
  }
  auto* manager = engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
  (void)manager;
  // The material set, built from the sample materials bundle as its follow-up would.
  {
    std::string error;
    const auto bundle = AssetBundle::LoadFromFile(
        std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "car_materials.bundle", error);
    if (!bundle) {
      state.SkipWithError(error.c_str());
      return;
    }
    MaterialMap set;
    for (const auto& material : bundle->LoadAll<Material>()) {
      const std::string& name = material->name;
      // The key is what follows the last underscore: "a_b_paint" gives "paint". Without an
      // underscore rfind returns npos, npos + 1 wraps to 0 and the whole name is the key. On a
      // duplicate key emplace keeps the first material.
      set.emplace(name.substr(name.rfind('_') + 1), material);
    }
    AssetManager::materialCache()[samplecar::kMaterialSet] = std::move(set);
  }
  GameObject* object = engine.CreateGameObject("CarSprite");
  CarSprite* sprite = object->AddComponent<CarSprite>();
  sprite->carContainer = object->transform();
  // Run ahead of the timed loop, so that the new components' first frame is not charged to a load.
  engine.RunFrame();
  LoadEnd end;
  int64_t frames = 0;
  int64_t loads = 0;
  for (auto _ : state) {
    const int before = end.loaded + end.failed;
    sprite->ExternLoadCar(samplecar::StockDefinition());
    int frame = 0;
    // Either notification ends the wait: after three good loads `before` is 3 and the loop stops
    // at 4. The cap of 1000 frames keeps a load that never reports from hanging the program.
    while (end.loaded + end.failed == before && frame < 1000) {
      engine.RunFrame();
      ++frame;
    }
    if (end.failed > 0 || frame >= 1000) {
      state.SkipWithError("the load failed or stalled");
      break;
    }
    // Reached by successful loads only, so a failed one does not distort the average.
    frames += frame;
    ++loads;
  }
  state.counters["frames_per_load"] = loads ? static_cast<double>(frames) / static_cast<double>(loads) : 0.0;
  state.counters["goal_ms"] = 20;
}
BENCHMARK(BM_FullCarLoadFromCachedBundles)->Unit(benchmark::kMillisecond);

}  // namespace

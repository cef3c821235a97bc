// The background stream's queueing (LoadUnityBackgroundStreamAssets) over a catalogue of 2,000
// cars in classes 1 to 6 and 600 wheels, each car with a stage-0 wheel (so most wheels are shared),
// plus a few environment bundles: every car and wheel bundle is named, checked against the cache
// and queued with the real asset manager. The queue is emptied and the once-per-run flag cleared
// between iterations, outside the timing. No frames run, so nothing is downloaded. Goal: < 10 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_manager.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "player/session_data_manager.h"
#include "records/car_records.h"
#include "records/wheel_records.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/store_fixture.h"

namespace {

constexpr int kCars = 2000;
constexpr int kWheels = 600;

struct World {
  std::string folder = (std::filesystem::temp_directory_path() / "velocare-bench-XXXXXX").string();
  std::unique_ptr<Engine> engine;
  AssetManager* assets = nullptr;

  World() {
    Debug::SetConsoleEnabled(false);
    if (mkdtemp(folder.data())) DataFolder::Configure(folder);
    engine = std::make_unique<Engine>();
    std::vector<MiniDataTypes::MiniCar> cars;
    std::vector<MiniDataTypes::MiniWheel> wheels;
    std::vector<MiniDataTypes::MiniWheelToCar> rows;
    for (int i = 0; i < kWheels; ++i) {
      MiniDataTypes::MiniWheel wheel;
      wheel.set_wheel_id(4000 + i);
      wheel.set_stage(i % 3 == 0 ? 0 : 1);
      wheel.set_part_category_id(77);
      wheel.set_asset_version(1 + i % 4);
      wheels.push_back(wheel);
    }
    for (int i = 0; i < kCars; ++i) {
      MiniDataTypes::MiniCar car;
      car.set_car_id(1 + i);
      car.set_car_class_id(1 + i % 6);
      car.set_engine_id(1);
      car.set_make_id(1);
      car.set_asset_version(1 + i % 5);
      car.set_unity_crc(1000 + i);
      cars.push_back(car);
      // A stage-1 row first, then the car's stage-0 wheel.
      for (int wheelId : {4001 + (i * 3) % (kWheels - 1), 4000 + (i * 3) % kWheels}) {
        MiniDataTypes::MiniWheelToCar row;
        row.set_wheel_id(wheelId);
        row.set_car_id(1 + i);
        row.set_min_diameter(17);
        row.set_max_diameter(19);
        row.set_diameter_steps(3);
        rows.push_back(row);
      }
    }
    std::vector<MiniDataTypes::MiniUnityAsset> bundles;
    for (int i = 0; i < 12; ++i) {
      MiniDataTypes::MiniUnityAsset bundle;
      bundle.set_unity_asset_id(1 + i);
      bundle.set_filename("track_" + std::string(i % 2 ? "Downtown" : "Harbor") +
                          (i % 3 ? "_extra" : "") + std::to_string(i));
      bundle.set_type("environment");
      bundle.set_background_load(true);
      bundle.set_asset_version(1);
      bundles.push_back(bundle);
    }
    storefixture::WriteStore(cars);
    storefixture::WriteStore(wheels);
    storefixture::WriteStore(rows);
    storefixture::WriteStore(bundles);
    if (StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores()) {
      throw std::runtime_error("the catalogue did not load");
    }
    // An address outside the data folder: the one job the runner starts fails without a peer.
    SessionDataManager::SharedInstance().unityAssetBaseURLString = "file:///nowhere/";
    assets = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
  }
  ~World() {
    assets->ExternPurgePrepAssetQueue();
    engine->RunUntil([] { return !AssetManager::prepRunnerActive(); }, 10'000);
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_LoadUnityBackgroundStreamAssets(benchmark::State& state) {
  World world;
  UnityCommManager& manager = UnityCommManager::SharedInstance();
  size_t queued = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.assets->ExternPurgePrepAssetQueue();
    manager.backgroundStreamStarted = false;
    state.ResumeTiming();
    manager.LoadUnityBackgroundStreamAssets();
    queued = AssetManager::prepQueue().size();
  }
  state.counters["queued"] = static_cast<double>(queued);
  state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_LoadUnityBackgroundStreamAssets)->Unit(benchmark::kMillisecond);

}  // namespace

// Cost of the bundle cache: opening a cached bundle of 200 objects (each with a mesh filter and a
// renderer) and instantiating its main asset (goal: under 5 ms), and asking whether a version is
// cached (goal: under 10 µs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/asset_bundle.h"
#include "engine/bundle_transfer.h"
#include "engine/caching.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "tests/support/bundle_bytes.h"

namespace {

// A data folder of the benchmark's own, removed at exit.
struct BenchDataFolder {
  std::filesystem::path path;
  BenchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velocare-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    DataFolder::Configure(path);
    Debug::SetConsoleEnabled(false);
  }
  ~BenchDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string kUrl = "http://127.0.0.1:1/bundles/many_200?v=1";

void StoreManyObjectBundle() {
  static BenchDataFolder folder;
  static const bool stored = [] {
    return Caching::Store(kUrl, 1, testsupport::MakeBundleBytes(testsupport::ManyObjectManifest(200, true)))
        .empty();
  }();
  (void)stored;
}

void BM_OpenCachedBundleAndInstantiate(benchmark::State& state) {
  StoreManyObjectBundle();
  Engine engine;
  for (auto _ : state) {
    auto transfer = LoadFromCacheOrDownload(kUrl, 1);
    if (!transfer->isDone() || !transfer->assetBundle()) {
      state.SkipWithError(("not served from the cache: " + transfer->error()).c_str());
      break;
    }
    GameObject* copy = GameObject::Instantiate(transfer->assetBundle()->mainAsset().As<GameObject>());
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    transfer->assetBundle()->Unload(true);
    engine.DestroyImmediate(copy);
    engine.RunFrame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 200);
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_OpenCachedBundleAndInstantiate)->Unit(benchmark::kMillisecond);

void BM_IsVersionCached(benchmark::State& state) {
  StoreManyObjectBundle();
  Engine engine;
  for (auto _ : state) benchmark::DoNotOptimize(Caching::IsVersionCached(kUrl, 1));
  state.counters["goal_us"] = 10;
}
BENCHMARK(BM_IsVersionCached)->Unit(benchmark::kMicrosecond);

}  // namespace

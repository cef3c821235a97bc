// The car picture's combine pass: the colour render and the mask render of a 960 x 640 picture
// joined into one transparent picture. Goal: under 3 ms (release build).
#include <benchmark/benchmark.h>

#include <vector>

#include "debug/capture/car_to_png.h"

namespace {

void BM_CarPictureCombine(benchmark::State& state) {
  constexpr size_t kPixels = 960 * 640;
  std::vector<Color32> colour(kPixels), mask(kPixels);
  for (size_t i = 0; i < kPixels; ++i) {
    const auto v = static_cast<uint8_t>(i * 31 % 251);
    colour[i] = {v, static_cast<uint8_t>(255 - v), 40, 255};
    mask[i] = {static_cast<uint8_t>(i % 256), 0, 0, 255};
  }
  for (auto _ : state) {
    std::vector<Color32> picture = CarToPNG::CombineMask(colour, mask);
    benchmark::DoNotOptimize(picture.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPixels));
  state.counters["goal_ms"] = 3;
}
BENCHMARK(BM_CarPictureCombine)->Unit(benchmark::kMillisecond);

}  // namespace

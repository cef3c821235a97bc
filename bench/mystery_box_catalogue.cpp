// The mystery-box catalogue: parsing a box list of 200 boxes of 20 prizes each (goal under 20 ms),
// and the sorted box list of 200 boxes (goal under 50 us; the crate list asks for it per row).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "store/mystery/mystery_box_data_manager.h"
#include "store/mystery/mystery_box_records.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds the list as a JSON tree, not as text, so the benchmarks that use it do not time the
// reading of JSON text. Box ids start at 1.
Json Boxes(int boxes, int prizes) {
  Json list = Json::array();
  for (int b = 0; b < boxes; ++b) {
    Json prizeList = Json::array();
    for (int p = 0; p < prizes; ++p) {
      // Even prizes are cars and odd ones cash, and the first three are featured. With one prize
      // per box, that prize is a featured car of quantity 0. The mysteryBoxID repeats the id of
      // the box that holds the prize, so the two expressions must stay the same.
      prizeList.push_back(Json{{"__type", "MysteryBoxContent"}, {"itemType", p % 2 ? "Cash" : "Car"},
                               {"referenceID", p + 1}, {"quantity", 100 * p}, {"description", "prize"},
                               {"featuredSortOrder", p}, {"mysteryBoxID", b + 1}, {"featured", p < 3},
                               {"startDate", 0}, {"endDate", 0}, {"turfWarCityFileName", ""}});
    }
    // The sort order runs 0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7 and then repeats. The boxes thus arrive
    // out of order, and among 200 of them each value is shared by 18 or 19, so the sort meets many
    // ties.
    list.push_back(Json{{"__type", "MysteryBox"}, {"mysteryBoxID", b + 1}, {"name", "Box " + std::to_string(b)},
                        {"description", "A box"}, {"image", "crates/box.png"}, {"imageVersion", 1},
                        {"prizes", std::move(prizeList)}, {"bundles", Json::array()},
                        {"bonuses", Json::array()}, {"coinPrice", 300}, {"pointPrice", 0},
                        {"endDate", 0}, {"material", "Crate"}, {"sortOrder", (b * 37) % 11}});
  }
  return list;
}

void BM_ParseMysteryBoxData200x20(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  // Done before parsing, since the entries carry their class names in "__type".
  RegisterMysteryBoxModelClasses();
  const Json list = Boxes(200, 20);
  for (auto _ : state) benchmark::DoNotOptimize(MysteryBoxDataManager::ParseMysteryBoxData(list));
  state.counters["goal_ms"] = 20.0;
}
BENCHMARK(BM_ParseMysteryBoxData200x20)->Unit(benchmark::kMillisecond);

void BM_GetSortedMysteryBoxList200(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  RegisterMysteryBoxModelClasses();
  MysteryBoxDataManager& manager = MysteryBoxDataManager::SharedInstance();
  // One prize per box is enough here, as the box count is what matters to the sorted list. The
  // data is set once, outside the timing.
  manager.SetMysteryBoxData(Boxes(200, 1));
  for (auto _ : state) benchmark::DoNotOptimize(manager.GetSortedMysteryBoxList());
  state.counters["goal_us"] = 50.0;
}
BENCHMARK(BM_GetSortedMysteryBoxList200)->Unit(benchmark::kMicrosecond);

}  // namespace

// The state of every part of one car's upgrade screen: 100 body parts shown from 30 categories of
// 6 stages each, on a car that owns the first two stages of every category and is installing in
// one of them. Goal: well under 1 ms for the whole screen.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "model/car_part.h"
#include "model/user_car.h"
#include "model/user_part.h"
#include "player/part_ladder_lookup.h"
#include "player/user_data_manager.h"

namespace {

constexpr int kCategories = 30;
constexpr int kStages = 6;
constexpr int kShown = 100;
constexpr int32_t kCarId = 40;

struct Ladders : PartLadderLookup {
  std::map<int32_t, std::vector<std::shared_ptr<IPart>>> byCategory;
  std::vector<std::shared_ptr<IPart>> CarParts(int32_t category, int32_t) override {
    return byCategory[category];
  }
};

void BM_UpgradeScreenPartStates(benchmark::State& state) {
  Engine engine;
  Ladders ladders;
  auto slot = PartLadder::InstallScoped(ladders);
  auto car = std::make_shared<UserCar>();
  car->CarID = kCarId;
  std::vector<std::shared_ptr<CarPart>> all;
  for (int c = 0; c < kCategories; ++c) {
    for (int s = 1; s <= kStages; ++s) {
      MiniDataTypes::MiniCarPart record;
      record.set_part_id(1000 + c * 10 + s);
      record.set_part_category_id(100 + c);
      record.set_stage(s);
      record.set_car_id(kCarId);
      auto part = std::make_shared<CarPart>(record);
      ladders.byCategory[100 + c].push_back(part);
      all.push_back(part);
      if (s <= 2) {
        auto row = std::make_shared<UserCarPart>(part);
        row->Installed = s == 2;
        if (c == 0 && s == 2) row->SetInstallStartDate(1);
        car->AddUserCarPartsObject(row);
      }
    }
  }
  // The screen shows the parts category by category, round-robin over the stages.
  std::vector<std::shared_ptr<CarPart>> shown;
  for (int i = 0; i < kShown; ++i) shown.push_back(all[(i % kCategories) * kStages + i / kCategories]);

  UserDataManager store;
  for (auto _ : state) {
    int sum = 0;
    for (const auto& part : shown) sum += store.PartStateForPart(*part, *car);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kShown);
  state.counters["goal_ms"] = 1;
}
BENCHMARK(BM_UpgradeScreenPartStates)->Unit(benchmark::kMicrosecond);

}  // namespace

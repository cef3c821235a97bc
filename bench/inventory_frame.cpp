// One frame of the inventory's overflow list: 40 visible cells, each holding an overflow item with
// most of an hour left, each counting down in its update. Within a second the shown second does
// not change, so no cell formats or sets its label; the goal is under 20 microseconds a frame,
// with no allocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "dealership/inventory/inventory_cells.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "model/inventory_item.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kCells = 40;

struct HourLife : InventoryOverflowService {
  int32_t OverflowItemLifeInMinutes() override { return 60; }
};

struct World {
  std::optional<Engine> engine;
  HourLife life;
  SlotInstallation<InventoryOverflowService> installed = InventoryOverflow::InstallScoped(life);
  std::vector<InventoryCell*> cells;

  World() {
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
    engine.emplace();
    engine->SetUtcNowOverride([] { return 1'800'000'000.25; });
    for (int i = 0; i < kCells; ++i) {
      GameObject* object = GameObject::Create("Cell");
      auto* cell = object->AddComponent<InventoryCell>();
      cell->CountdownLabel = ObjectMap::HandleOf(GameObject::Create("Countdown")->AddComponent<UILabel>());
      auto item = std::make_shared<InventoryItem>(i + 1);
      item->DateAdded = GameTimer::GetDateTimeFromEpoch(1'800'000'000.0 - 60.0 * i);
      cell->ConfigureCellAtIndex(i, false, true, item, nullptr);
      cells.push_back(cell);
    }
  }
};

void BM_OverflowListFrame(benchmark::State& state) {
  static World world;
  for (auto _ : state) {
    for (InventoryCell* cell : world.cells) cell->Update();
    benchmark::ClobberMemory();
  }
  state.counters["goal_us"] = 20;
}
BENCHMARK(BM_OverflowListFrame);

}  // namespace

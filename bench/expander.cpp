// Opening and closing one row of the expandable upgrade panel among 200 stored root rows: the
// sibling walk, the moves of the rows below it and the spring (goal: under 0.5 ms each).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_info.h"
#include "engine/ui/ui_root.h"
#include "garage/panel/panel_prefabs.h"
#include "garage/panel/panel_texts.h"
#include "garage/panel/panel_view.h"
#include "garage/panel/part_cell.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Also fixes which row is opened: World takes the middle one, so changing this changes how many
// rows lie below it.
constexpr int kRows = 200;

// 200 body-part rows, each with one detail row.
class Owner : public PanelViewDelegate {
 public:
  Transform* pool = nullptr;
  // Cells already made, by index path. The pointers are not owned; the objects hang under pool.
  std::map<IndexPath, ExpanderViewCell*> made;
  int NumberOfCellsForIndex(const IndexPath& index, ExpanderView*) override {
    // The path's length is the depth: the empty path asks for the root rows, {100} has one detail
    // row, and {100, 0} has none, which ends the tree.
    return index.empty() ? kRows : index.size() == 1 ? 1 : 0;
  }
  ExpanderViewCell* CellForExpanderView(ExpanderView* expander, const IndexPath& index) override {
    // A path gets the same cell each time it is asked for, so a prefab is instantiated only on the
    // first request and repeated opening and closing does not pay for it again.
    if (const auto it = made.find(index); it != made.end()) return it->second;
    const std::string_view prefab =
        index.size() == 1 ? PanelTexts::kCarPartCellPrefab : PanelTexts::kCarPartDetailCellPrefab;
    GameObject* o =
        UIUtilities::InstantiatePrefab(std::string(prefab), "Row", pool, Vector3{}, Vector3::one());
    auto* cell = o->GetComponent<ExpanderViewCell>();
    cell->GetUIComponents();
    cell->Index = index;
    // The expander serves as both delegate and data source of its cells, so they must not be used
    // after it is gone.
    cell->ExpandDelegate = expander;
    cell->DataSource = expander;
    made[index] = cell;
    return cell;
  }
  void ExpanderViewDidSelectCell(ExpanderView*, ExpanderViewCell*) override {}
  void ExpanderViewButtonTapped(ExpanderView*, UIEventButton*, ExpanderViewCell*) override {}
  void ExpanderViewUnityTapped(Component*) override {}
  void ExpanderViewRemoveInstallUpdate(ExpanderView*, ExpanderViewCell*) override {}
  void PanelViewWillExpand(PanelView*) override {}
  void PanelViewWillCollapse(PanelView*) override {}
  void PanelViewRemoveInstallingUpdates(PanelView*, ExpanderView*) override {}
};

// Builds the UI root, the pool and an opened panel, then keeps the expander and the one row that
// both benchmarks toggle. The pool has to exist before the panel is initialised, because Owner
// parents the cells it makes to it.
struct World {
  World() {
    Debug::SetConsoleEnabled(false);
    Screen::SetResolution(1024, 768);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>()->manualHeight = 720;
    RegisterPanelPrefabs();
    owner.pool = GameObject::Create("Pool")->transform();
    owner.pool->SetParent(root->transform(), false);
    GameObject* o =
        UIUtilities::InstantiatePrefab(std::string(PanelTexts::kPanelViewPrefab), "Panel",
                                       root->transform(), Vector3{}, Vector3::one());
    panel = o->GetComponent<PanelView>();
    panel->GetUIComponents();
    panel->Initialize(&owner);
    panel->PanelViewDidAppear();
    panel->ExpandAnimated(false);
    expander = panel->PanelViewExpanderView();
    // Row 100 of 0 to 199, so 99 root rows lie below it and have to make room.
    row = expander->CellForIndex({kRows / 2});
    engine.RunFrame();
  }
  // Declared first so that it is constructed before the constructor body creates any game object,
  // and destroyed after the other members.
  Engine engine;
  Owner owner;
  PanelView* panel = nullptr;
  ExpanderView* expander = nullptr;
  ExpanderViewCell* row = nullptr;
};

void BM_OpenARowAmong200(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    world.expander->ExpandChildrenForCell(world.row);
    // Closing the row again and running a frame is untimed; it brings the row back to closed, so
    // each timed call opens a closed row.
    state.PauseTiming();
    world.expander->CollapseChildrenForCell(world.row, false);
    world.engine.RunFrame();
    state.ResumeTiming();
  }
  state.counters["stored"] = static_cast<double>(world.expander->StoredCellCount());
  state.counters["goal_ms"] = 0.5;
}
BENCHMARK(BM_OpenARowAmong200)->Unit(benchmark::kMicrosecond);

void BM_CloseARowAmong200(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    // The mirror of the opening benchmark: the row is opened and a frame run off the clock, so
    // that the timed call has an open row to close.
    state.PauseTiming();
    world.expander->ExpandChildrenForCell(world.row);
    world.engine.RunFrame();
    state.ResumeTiming();
    // Passes true, where the untimed reset in the opening benchmark passes false.
    world.expander->CollapseChildrenForCell(world.row, true);
  }
  state.counters["stored"] = static_cast<double>(world.expander->StoredCellCount());
  state.counters["goal_ms"] = 0.5;
}
BENCHMARK(BM_CloseARowAmong200)->Unit(benchmark::kMicrosecond);

}  // namespace

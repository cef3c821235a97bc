// Cost of one selection change on the upgrade screen: the selection moves between two categories
// of 40 tyre cells each, so every region is offered, the bottom bar's list reloads and fills its
// pooled cells with the category's cells (made once by the real factory), the side bar
// collapses, the status bar is placed and sized and the bar animations start. The goal is under
// 2 ms a change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_info.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "foundation/single_selection_tree.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "garage/screen/vc_garage_upgrade_behavior.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace {

// A tree node whose root status is chosen by the benchmark, so that the two categories can act as
// roots although they hang under a common parent.
class BenchNode : public VCGarageSelfListingTreeNode {
 public:
  explicit BenchNode(int32_t id, bool category = false)
      : VCGarageSelfListingTreeNode(id, "BenchNode", "Node", ""), category_(category) {}
  // True for the top node and for a category directly below it. Here that is nodes 1, 10 and 11;
  // the tyre items have a parent and no category flag, so they are not roots.
  bool IsRoot() const override { return !ParentNode() || (category_ && !ParentNode()->ParentNode()); }

 private:
  bool category_;
};

// A category whose bottom-bar cells are its children's cells.
class CellsCategoryDisplay : public VCGarageUpgradePartCategoryDisplay {
 public:
  using VCGarageUpgradePartCategoryDisplay::VCGarageUpgradePartCategoryDisplay;
  // Fills a pooled cell on request: finds the child at the index, has the child's own factory
  // supply its display, and moves that display's view under the cell.
  void ConfigureViewAtIndex(int index, Transform* cell) override {
    const auto node = Node();
    // A missing node or an index outside the children leaves the cell as it is.
    if (!node || index < 0 || index >= static_cast<int>(node->ChildrenNodes().size())) return;
    const auto& child = node->ChildrenNodes()[static_cast<size_t>(index)];
    const auto display = child->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(child);
    // Covers both a factory that returns no display and a display without a view.
    if (GameObject* view = display ? display->View() : nullptr) {
      view->transform()->SetParent(cell, false);
      view->SetActive(true);
    }
  }
};

void BM_SelectionChangeInACategoryOf40Cells(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  Screen::SetResolution(1024, 768);
  GameObject* uiRoot = GameObject::Create("UI Root");
  uiRoot->AddComponent<UIRoot>()->manualHeight = 720;
  for (const char* name : {"Camera", "MenuRoot"}) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(uiRoot->transform(), false);
    if (std::string(name) == "Camera") child->AddComponent<UICamera>();
  }
  RegisterUserInterfaceScreens();
  RegisterUpgradeViewPrefabs();
  RegisterVCGarageUpgradeBehavior();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  // The commander is a singleton and outlives this function's engine, while the library may call
  // the function several times to settle the iteration count. So the stacks are reset and the root
  // looked up again, after this run's UI root and its children exist.
  navigation.ResetStacks();
  navigation.FindRoot();

  auto tree = std::make_shared<SingleSelectionTree>();
  auto root = std::make_shared<BenchNode>(1);
  root->SetTreeNodeDisplayFactory(std::make_shared<VCGarageUpgradeRootDisplayFactory>());
  tree->AddRootTreeNode(root);
  // One tyre factory serves all 80 items and one status bar factory both categories.
  auto cells = std::make_shared<VCGarageUpgradeTireDisplayFactory>();
  auto bars = std::make_shared<VCGarageUpgradePartCategoryStatusBarDisplayFactory>();
  std::shared_ptr<BenchNode> categories[2];
  for (int c = 0; c < 2; ++c) {
    categories[c] = std::make_shared<BenchNode>(10 + c, true);
    root->AddChildNode(categories[c]);
    categories[c]->StatusBarDisplayFactory = bars;
    categories[c]->SetCurrentTreeNodeDisplay(std::make_shared<CellsCategoryDisplay>(categories[c]));
    for (int i = 0; i < 40; ++i) {
      // Ids run from 100 to 139 and from 200 to 239, clear of the root's 1 and the categories' 10
      // and 11.
      auto item = std::make_shared<BenchNode>(100 * (c + 1) + i);
      item->SetTreeNodeDisplayFactory(cells);
      categories[c]->AddChildNode(item);
    }
  }
  auto* screen = navigation.UIViewFromClassName<VCGarageUpgradeBehavior>(VCGarageUpgradeBehavior::kClassName);
  if (!screen) {
    state.SkipWithError("the upgrade screen could not be made");
    return;
  }
  screen->Load(tree, categories[0], "");
  // Lets the work and animations started by loading run on before timing begins.
  engine.RunFrames(60);
  // Category 0 is selected by the load, so starting with 1 makes the first iteration a real
  // change; flipping the index afterwards means no iteration selects the current category again.
  int next = 1;
  for (auto _ : state) {
    tree->ChangeSelectedTreeNode(categories[next], true);
    next = 1 - next;
    // The frame that follows a change is run but not timed: the figure covers the selection call
    // alone.
    state.PauseTiming();
    engine.RunFrame();
    state.ResumeTiming();
  }
  // Guards the result: if the list did not take up the category's 40 cells, the timing would
  // describe less work than the name claims, so the run is reported as an error.
  if (screen->bottomBarCycler->numberOfViews() != 40) state.SkipWithError("the list does not hold 40 cells");
  // Destroyed by hand while the tree, the factories and the engine are still alive; on return the
  // local references to the tree go before the engine, which was declared earlier.
  GameObject::DestroyImmediate(screen->gameObject());
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_SelectionChangeInACategoryOf40Cells)->Unit(benchmark::kMicrosecond);

}  // namespace

// A fling through a recycling list of 10,000 items: the cost of each frame's paging pass (the
// list's late update, with the content moved 250 units per frame as a fast fling moves it), and
// the number of views made, which must stay the pool's.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/system_info.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "ui/lists/ui_scroll_cycler.h"

namespace {

class Source : public IUIScrollCyclerDataSource {
 public:
  int created = 0;
  int NumberOfViews() override { return 10000; }
  Transform* CreateView() override {
    // The count is compared with the pool size at the end; a view made while scrolling would push
    // it above.
    ++created;
    GameObject* o = GameObject::Create("Item");
    o->AddComponent<UIWidget>()->SetDimensions(100, 100);
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(o->transform(), false);
    label->AddComponent<UIWidget>()->SetDimensions(80, 20);
    o->AddComponent<BoxCollider>()->size = {100, 100, 0};
    return o->transform();
  }
  // Summing the indices gives each call an effect that DoNotOptimize later observes, at almost no
  // cost to the timed pass.
  void ConfigureViewAtIndex(int index, Transform* view) override { configured += index; (void)view; }
  long long configured = 0;
};

void BM_FlingThrough10000Items(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  Screen::SetResolution(1024, 768);
  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<UIRoot>()->manualHeight = 720;
  GameObject* o = GameObject::Create("List");
  o->transform()->SetParent(root->transform(), false);
  auto* panel = o->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {270, 0, 640, 100};
  auto* view = o->AddComponent<UIScrollView>();
  view->restrictWithinPanel = false;
  auto* list = o->AddComponent<UIScrollCycler>();
  Source source;
  list->DataSourceDelegate = &source;
  engine.RunFrame();
  list->ReloadData();
  engine.RunFrame();
  // The pool size is read only after the reload and a full frame, when the list has been laid out.
  const int pool = list->poolSize();
  long long passes = 0;
  for (auto _ : state) {
    // The fling starts over before the pool runs past the last item. This is needed because 8,000
    // moves of 250 units cover 2,000,000 units, while 10,000 items of width 100 laid edge to edge
    // cover half that. The reload and its layout pass stay outside the clock.
    if (list->firstConfiguredIndex() + pool >= 10000) {
      list->ReloadData();
      list->LateUpdate();  // the layout
    }
    view->MoveRelative({-250, 0, 0});
    // The clock encloses the paging pass alone; moving the content is left out of the reported
    // time.
    const auto start = std::chrono::steady_clock::now();
    list->LateUpdate();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++passes;
  }
  benchmark::DoNotOptimize(source.configured);
  state.counters["pool"] = pool;
  state.counters["views_made"] = source.created;
  state.counters["passes"] = static_cast<double>(passes);
  if (source.created != pool) state.SkipWithError("a view was made after the pool");
}
// UseManualTime makes the library report the times given to SetIterationTime. The fixed iteration
// count makes each run travel the same distance.
BENCHMARK(BM_FlingThrough10000Items)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(8000);

}  // namespace

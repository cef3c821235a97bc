// Costs of the UI toolkit: widget bounds of a tree, a frame of live tweens, a hit test.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/system_info.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_widget.h"

namespace {

// Each benchmark builds its Engine before calling this, and the objects made here belong to that
// benchmark's scene.
GameObject* MakeRoot() {
  Debug::SetConsoleEnabled(false);
  Screen::SetResolution(1024, 768);
  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<UIRoot>();
  root->AddComponent<UIPanel>();
  return root;
}

GameObject* Add(GameObject* parent, const char* name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent->transform(), false);
  // The position is set after the parent, so it counts in the parent's space: a widget at x = 12
  // in a group scaled by 1.5 lies 18 units from the group's origin.
  o->transform()->localPosition = at;
  return o;
}

// 500 widgets in 25 rows of 20, each row a scaled group.
void BM_WidgetBounds500(benchmark::State& state) {
  Engine engine;
  GameObject* root = MakeRoot();
  for (int row = 0; row < 25; ++row) {
    GameObject* group = Add(root, "Row", {0, row * 30.0f, 0});
    group->transform()->localScale = {1.5f, 1.5f, 1};
    for (int i = 0; i < 20; ++i) {
      auto* w = Add(group, "W", {i * 12.0f, 0, 0})->AddComponent<UIWidget>();
      w->SetDimensions(10, 10);
      // The remainder steps through pivot values 0 to 8, so the bounds have to allow for
      // differently anchored widgets.
      w->pivot = static_cast<UIPivot>(i % 9);
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(NGUIMath::CalculateRelativeWidgetBounds(root->transform(), root->transform()));
  }
}
BENCHMARK(BM_WidgetBounds500)->Unit(benchmark::kMicrosecond);

// A frame in which 1,000 position tweens advance (they loop, so they stay live).
void BM_FrameOf1000Tweens(benchmark::State& state) {
  Engine engine;
  GameObject* root = MakeRoot();
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = Add(root, "T", {});
    TweenPosition::Begin(o, 1.0f, {100, 0, 0})->style = UITweenStyle::PingPong;
  }
  // One frame runs untimed, which keeps the work of the first frame out of the figures.
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
}
BENCHMARK(BM_FrameOf1000Tweens)->Unit(benchmark::kMicrosecond);

// One hit test among 500 colliders in two panels.
void BM_HitTest500(benchmark::State& state) {
  Engine engine;
  GameObject* root = MakeRoot();
  GameObject* panels[2] = {Add(root, "P1", {}), Add(root, "P2", {})};
  panels[0]->AddComponent<UIPanel>()->depth = 1;
  panels[1]->AddComponent<UIPanel>()->depth = 2;
  for (int i = 0; i < 500; ++i) {
    // The colliders form 25 columns 36 units apart, x from -450 to 414, and 20 rows 34 units
    // apart, y from -340 to 306. At 30 units square they do not overlap. Because a row has an odd
    // number of cells, neighbours alternate between the two panels both across and down.
    GameObject* o = Add(panels[i % 2], "B", {(i % 25) * 36.0f - 450.0f, (i / 25) * 34.0f - 340.0f, 0});
    o->AddComponent<UIWidget>()->SetDimensions(30, 30);
    o->AddComponent<BoxCollider>()->size = {30, 30, 0};
  }
  // The point is in screen pixels, the centre of the 1024 by 768 screen that MakeRoot sets.
  const Vector2 point{512, 384};
  for (auto _ : state) benchmark::DoNotOptimize(UICamera::Raycast(point));
}
BENCHMARK(BM_HitTest500)->Unit(benchmark::kMicrosecond);

// Repositioning a grid of 500 cells, sorted by name.
void BM_GridReposition500(benchmark::State& state) {
  Engine engine;
  GameObject* root = MakeRoot();
  GameObject* o = Add(root, "Grid", {});
  auto* grid = o->AddComponent<UIGrid>();
  grid->cellWidth = 40;
  grid->cellHeight = 40;
  grid->maxPerLine = 20;
  grid->sorting = UISorting::Alphabetic;
  // The cells are added from 499 down to 0, the reverse of their name order, so the sort has
  // something to do.
  for (int i = 499; i >= 0; --i) {
    char name[16];
    // The zero padding makes alphabetic order equal numeric order; without it Cell10 would sort
    // before Cell9. The longest name, Cell499, takes 8 of the 16 bytes with its terminator.
    std::snprintf(name, sizeof name, "Cell%03d", i);
    Add(o, name, {})->AddComponent<UIWidget>()->SetDimensions(36, 36);
  }
  for (auto _ : state) grid->Reposition();
}
BENCHMARK(BM_GridReposition500)->Unit(benchmark::kMicrosecond);

}  // namespace

// A recycling list for tests: a clipping scroll view under the UI root with the list on it, and
// a data source whose item views are plain widgets (pivot centre, with a collider that drags the
// list), counting the views it makes and remembering which index each view shows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/lists/ui_scroll_cycler.h"

class ItemSource : public IUIScrollCyclerDataSource {
 public:
  int count = 0;
  Vector2 itemSize{100, 100};
  // Size of the item for an index, when set; views are resized as they are configured.
  std::function<Vector2(int)> sizeOf;
  int created = 0;
  bool makeNothing = false;
  std::map<const Transform*, int> shown;  // view -> index it was last configured for

  int NumberOfViews() override { return count; }
  Transform* CreateView() override {
    if (makeNothing) return nullptr;
    ++created;
    GameObject* o = GameObject::Create("New");
    auto* w = o->AddComponent<UIWidget>();
    w->SetDimensions(itemSize.x, itemSize.y);
    o->AddComponent<BoxCollider>()->size = {itemSize.x, itemSize.y, 0};
    o->AddComponent<UIDragScrollView>();
    return o->transform();
  }
  void ConfigureViewAtIndex(int index, Transform* view) override {
    shown[view] = index;
    if (sizeOf) {
      const Vector2 s = sizeOf(index);
      view->gameObject()->GetComponent<UIWidget>()->SetDimensions(s.x, s.y);
      view->gameObject()->GetComponent<BoxCollider>()->size = {s.x, s.y, 0};
    }
  }
};

class ListFixture : public UIFixture {
 protected:
  // A list whose window is `window` long along its axis and 100 across, with its front edge at
  // -50 (so item 0, 100 long and centred on its origin, starts exactly at the front edge).
  template <class List = UIScrollCycler>
  List* MakeList(UIScrollView::Movement movement, float window) {
    const bool vertical = movement == UIScrollView::Movement::Vertical;
    GameObject* o = Child(root, "List");
    panel = o->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = vertical ? Vector4{0, 50 - window / 2, 100, window}
                                     : Vector4{window / 2 - 50, 0, window, 100};
    view = o->AddComponent<UIScrollView>();
    view->movement = movement;
    auto* list = o->AddComponent<List>();
    list->DataSourceDelegate = &source;
    cycler = list;
    return list;
  }
  // A list of `count` items, made and laid out.
  template <class List = UIScrollCycler>
  List* Load(int count, UIScrollView::Movement movement, float window) {
    source.count = count;
    List* list = MakeList<List>(movement, window);
    engine->RunFrame();
    list->ReloadData();
    engine->RunFrame();
    return list;
  }
  // The path of the n-th pool item that the panel shows.
  std::string VisiblePath(size_t n = 0) const {
    const auto visible = cycler->GetVisibleViews();
    return n < visible.size() ? UIDriver::PathOf(visible[n]->gameObject()) : std::string();
  }
  // Drags a shown item by `pixels` along the axis and lets the list coast to rest.
  void Swipe(float pixels, bool vertical = false, int settleFrames = 60) {
    const std::string path = VisiblePath(cycler->GetVisibleViews().size() / 2);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(UIDriver::Drag(path, vertical ? Vector2{0, pixels} : Vector2{pixels, 0}, 4)) << path;
    engine->RunFrames(settleFrames);
  }
  int Shown(int poolIndex) const {
    const Transform* t = cycler->GetViewForManagedIndex(poolIndex);
    auto it = t ? source.shown.find(t) : source.shown.end();
    return it == source.shown.end() ? -1 : it->second;
  }

  ItemSource source;
  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  UIScrollCycler* cycler = nullptr;
};

/*
 * Overrides the layout and paging steps of UIScrollCycler, which keeps the pool, the markers and
 * the corners. The table turns the list over: items stack upwards, paging uses the opposite pivots
 * to match, and an index is mirrored only when the data source fills its view. The table's paging
 * tests compare the markers with corners stored by CalculateScrollPositions, so that has to run
 * first.
 */
#include "ui/lists/ui_table_scroll_cycler.h"

#include "engine/ui/ui_panel.h"
#include "ui/view/index_names.h"
#include "ui/widgets/ui_utilities.h"

// ---- Table -----------------------------------------------------------------------------------

void UITableScrollCycler::SetTableDataSource(IUITableScrollCyclerDataSource* source) {
  tableSource_ = source;
  DataSourceDelegate = source;
}

int UITableScrollCycler::NumberOfViews() { return tableSource_ ? tableSource_->NumberOfViews() : 0; }

Transform* UITableScrollCycler::CreateView() { return tableSource_ ? tableSource_->CreateView() : nullptr; }

void UITableScrollCycler::ConfigureView(int index, Item& item) {
  GameObject* o = item.gameObject();
  if (!o) return;
  o->SetName(IndexObjectName(index));
  // Item 0 lies at the bottom and gets the last entry: with 10 entries, index 0 asks for 9 and
  // index 9 for 0. The object's name keeps the unmirrored index.
  if (tableSource_) tableSource_->ConfigureViewAtIndex(CountViews() - 1 - index, item.transform());
}

void UITableScrollCycler::CreateManagedView() {
  Item* item = AddPoolItem(CreateView());
  if (!item) return;
  // The new item is already last in the pool, so its neighbour is at size - 2. The first item goes
  // beside the header, if there is one.
  const Item* previous = poolSize() > 1 ? PoolItem(poolSize() - 2) : pool_.custom.get();
  if (previous) PositionRelativeTo(*item, *previous, UIPivot::Top);
}

void UITableScrollCycler::PageViewsToTheBack() { PageToTheBack(Reconfigure::BeforePlacing, UIPivot::Top, false); }

void UITableScrollCycler::PageViewsToTheFront() {
  PageToTheFront(Reconfigure::BeforePlacing, UIPivot::Bottom, false);
}

bool UITableScrollCycler::CanPageToTheBack() {
  const Item* front = frontMarker();
  const Item* back = backMarker();
  if (!front || !back || !front->transform() || !back->transform()) return false;
  // The front item must be out of view, or it would vanish while on show. The count test stops at
  // the end of the data: with 15 entries and 11 items, paging ends at first index 4, as 4 + 11 is
  // not below 15.
  return back->transform()->position().y <= backCorner_.y && front->transform()->position().y <= frontCorner_.y &&
         firstConfiguredIndex_ + poolSize() < CountViews() && !MarkerVisible(front);
}

bool UITableScrollCycler::CanPageToTheFront() {
  const Item* front = frontMarker();
  const Item* back = backMarker();
  if (!front || !back || !front->transform() || !back->transform()) return false;
  return back->transform()->position().y >= backCorner_.y && front->transform()->position().y >= frontCorner_.y &&
         firstConfiguredIndex_ > 0 && !MarkerVisible(back);
}

void UITableScrollCycler::CalculateScrollPositions() {
  const UIScrollView* view = GetScrollView();
  const UIPanel* panel = Panel();
  if (!view || !panel) return;
  const Vector3 s = view->transform()->localPosition;
  const Vector4 r = panel->baseClipRegion;
  const Vector3 front{s.x + r.x - r.z / 2.0f, s.y + r.w / 2.0f - r.y, s.z};
  const Transform* parent = view->transform()->parent();
  frontCorner_ = parent ? parent->TransformPoint(front) : front;
  if (Vertical()) {
    const Vector3 back{front.x, front.y + r.z / 2.0f, front.z};
    backCorner_ = parent ? parent->TransformPoint(back) : back;
  }
}

void UITableScrollCycler::InitializeManagedViewAlignment() {
  alignmentPending_ = false;
  LayOutPool(std::min(poolSize(), CountViews()), UIPivot::Top, true);
  UIScrollView* view = GetScrollView();
  UIPanel* panel = Panel();
  if (view && panel) {
    const Bounds b = view->bounds();
    const Transform* t = view->transform();
    const Transform* parent = panel->transform()->parent();
    const Vector3 lowestWorld = t->TransformPoint(b.min());
    const float lowest = (parent ? parent->InverseTransformPoint(lowestWorld) : lowestWorld).y;
    const Vector3 p = panel->transform()->localPosition;
    const Vector4 r = panel->baseClipRegion;
    const float bottom = p.y + panel->clipOffset.y + r.y - r.w / 2.0f;
    // Both heights are in the space of the panel's parent. With the edge at -300 and the content
    // reaching down to -340, d is 40 and the content moves up 41, to -299.
    const float d = bottom - lowest;
    view->MoveRelative({0, d + 1.0f, 0});
  }
  UpdateScrollBars();
  SetFrontAndBackMarkers();
}

// ---- Dynamic ---------------------------------------------------------------------------------

void UIDynamicScrollCycler::ConfigureView(int index, Item& item) {
  UIScrollCycler::ConfigureView(index, item);
  // Done before measuring, so that neither can resize the item after its bounds are taken.
  UIUtilities::DisableStretch(item.transform());
  UIUtilities::DisableAnchors(item.transform());
  item.UpdateBounds();
}

void UIDynamicScrollCycler::PageViewsToTheBack() { PageToTheBack(Reconfigure::BeforePlacing, UIPivot::Bottom, true); }

void UIDynamicScrollCycler::PageViewsToTheFront() { PageToTheFront(Reconfigure::BeforePlacing, UIPivot::Top, true); }

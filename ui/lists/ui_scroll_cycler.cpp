/*
 * Shows a long data list with a small pool of views that are moved from one end to the other and
 * configured again as the list scrolls. Pool item i stands for data index firstConfiguredIndex_ +
 * i, and the pool is rotated along with the views so that this stays true. ReloadData resets the
 * scroll view, builds the pool if it is empty and configures it; the next LateUpdate measures and
 * aligns the items and picks two marker items. From then on LateUpdate compares the markers with
 * the stored world corners of the window to decide when to page.
 */
#include "ui/lists/ui_scroll_cycler.h"

#include <algorithm>

#include "engine/ui/ui_panel.h"
#include "foundation/juv_log.h"
#include "ui/view/index_names.h"
#include "ui/widgets/ui_utilities.h"

// ---- Items -----------------------------------------------------------------------------------

UIScrollCycler::UIScrollCyclerItem::UIScrollCyclerItem(Transform* view) : object_(view->gameObject()->handle()) {
  UpdateBounds();
}

Transform* UIScrollCycler::UIScrollCyclerItem::transform() const {
  GameObject* o = object_.Get();
  return o ? o->transform() : nullptr;
}

void UIScrollCycler::UIScrollCyclerItem::UpdateBounds() {
  // The bounds are a cached measurement in the item's own space, so they must be taken again after
  // its content changes size. Once the object is gone the last values stay.
  if (const Transform* t = transform()) bounds_ = NGUIMath::CalculateRelativeWidgetBounds(t, t);
}

Vector3 UIScrollCycler::UIScrollCyclerItem::GetCornerPosition(UIPivot pivot, Vector2 spacing) const {
  const Transform* t = transform();
  if (!t) return {};
  // Works in the container's space and shifts along one axis, with the spacing added outwards. For
  // Right, a position of 100, a centre of 10, an extent of 40 and a spacing of 5 give 155.
  const Vector3 p = t->localPosition, c = bounds_.center, e = bounds_.extents;
  switch (pivot) {
    case UIPivot::Top: return {p.x, p.y + c.y + e.y + spacing.y, p.z};
    case UIPivot::Bottom: return {p.x, p.y + c.y - e.y - spacing.y, p.z};
    case UIPivot::Left: return {p.x + c.x - e.x - spacing.x, p.y, p.z};
    case UIPivot::Right: return {p.x + c.x + e.x + spacing.x, p.y, p.z};
    case UIPivot::Center: return {p.x + c.x, p.y, p.z};
    default: return p;
  }
}

Vector3 UIScrollCycler::UIScrollCyclerItem::GetWorldCornerPosition(UIPivot pivot, Vector2 spacing) const {
  const Transform* t = transform();
  const Vector3 local = GetCornerPosition(pivot, spacing);
  // Going through the parent takes in the scrolling, which moves the container and not the items'
  // local positions.
  const Transform* parent = t ? t->parent() : nullptr;
  return parent ? parent->TransformPoint(local) : local;
}

// ---- Set-up ----------------------------------------------------------------------------------

bool UIScrollCycler::Vertical() const {
  const UIScrollView* view = scrollView_.Get();
  return view && view->movement == UIScrollView::Movement::Vertical;
}

UIPanel* UIScrollCycler::Panel() const {
  const UIScrollView* view = scrollView_.Get();
  return view ? view->panel() : nullptr;
}

Transform* UIScrollCycler::itemContainer() const {
  GameObject* o = container_.Get();
  return o ? o->transform() : nullptr;
}

void UIScrollCycler::Start() { Initialize(); }

void UIScrollCycler::RemapReferences(const ObjectMap& map) {
  scrollView_ = map.Map(scrollView_);
  container_ = map.Map(container_);
}

void UIScrollCycler::Initialize() {
  if (!scrollView_) scrollView_ = ObjectMap::HandleOf(gameObject()->GetComponent<UIScrollView>());
  // Initialize can run again later, from ReloadData for one. The captured flags keep the first
  // clip region and position, so a scrolled state is not taken for the starting one.
  if (!clipCaptured_) {
    if (const UIPanel* panel = Panel()) {
      initialClipRegion_ = panel->baseClipRegion;
      clipCaptured_ = true;
    }
  }
  if (!positionCaptured_) {
    initialScrollPosition_ = transform()->localPosition;
    positionCaptured_ = true;
  }
  if (!container_) {
    GameObject* c = GameObject::Create(kItemContainerName);
    c->transform()->SetParent(transform(), false);
    c->transform()->localPosition = {};
    c->transform()->localScale = Vector3::one();
    container_ = c->handle();
  }
}

void UIScrollCycler::SetPanelDimensions(Vector2 size) { SetPanelDimensions(size, true); }

void UIScrollCycler::SetPanelDimensions(Vector2 size, bool keepMinEdges) {
  UIScrollView* view = scrollView_.Get();
  if (!view) return;
  UIPanel* panel = view->panel();
  UIUtilities::SetPanelSize(panel, size, keepMinEdges);
  // ResetScrollView restores these two values, so they have to follow the new size; otherwise the
  // next reload would bring back the old window. Setting the flags stops Initialize from capturing
  // again.
  initialScrollPosition_ = view->transform()->localPosition;
  if (panel) initialClipRegion_ = panel->baseClipRegion;
  positionCaptured_ = clipCaptured_ = true;
}

void UIScrollCycler::SetPanelBaseClipRegion(Vector4 region) {
  UIPanel* panel = Panel();
  if (!panel) return;
  panel->baseClipRegion = region;
  panel->SetDirty();
  initialClipRegion_ = region;
  clipCaptured_ = true;
}

// ---- Data ------------------------------------------------------------------------------------

int UIScrollCycler::NumberOfViews() { return DataSourceDelegate ? DataSourceDelegate->NumberOfViews() : 0; }

Transform* UIScrollCycler::CreateView() { return DataSourceDelegate ? DataSourceDelegate->CreateView() : nullptr; }

int UIScrollCycler::CountViews() {
  const int n = NumberOfViews();
  if (n >= 0) return n;
  JUVLog::Error(ClassName() + ": the data source answered " + std::to_string(n) +
                " views; the list is shown empty");
  return 0;
}

void UIScrollCycler::ConfigureView(int index, Item& item) {
  GameObject* o = item.gameObject();
  if (!o) return;
  o->SetName(IndexObjectName(index));
  if (DataSourceDelegate) DataSourceDelegate->ConfigureViewAtIndex(index, item.transform());
}

void UIScrollCycler::ReloadData() {
  if (!container_) Initialize();
  if (!DataSourceDelegate || !scrollView_) return;
  numberOfViews_ = CountViews();
  // The reset keeps the pool's views, so a reload reuses them; InitializeManagedViews asks the
  // source for new ones only when the pool is empty.
  ResetScrollView();
  InitializeManagedViews();
}

void UIScrollCycler::ResetScrollView() {
  firstConfiguredIndex_ = 0;
  // Without marker pointers LateUpdate does not page, and the index of -1 makes
  // SetFrontAndBackMarkers choose new places once the list is aligned.
  pool_.front = pool_.back = nullptr;
  frontMarkerIndex_ = backMarkerIndex_ = -1;
  UIScrollView* view = scrollView_.Get();
  if (!view) return;
  if (UIPanel* panel = view->panel()) {
    panel->clipOffset = {};
    if (clipCaptured_) panel->baseClipRegion = initialClipRegion_;
    panel->SetDirty();
  }
  view->transform()->localPosition = initialScrollPosition_;
  view->DisableSpring();
}

void UIScrollCycler::CleanUp() {
  ResetScrollView();
  // Detaching first leaves the container empty at once, so a pool built right after this is
  // measured without the old views. The custom front view is detached too, and is put back at the
  // end.
  if (Transform* c = itemContainer()) c->DetachChildren();
  for (const auto& item : pool_.items) {
    if (GameObject* o = item->gameObject()) GameObject::Destroy(o);
  }
  pool_.items.clear();
  if (pool_.custom && pool_.custom->transform() && itemContainer()) {
    pool_.custom->transform()->SetParent(itemContainer(), false);
  }
}

void UIScrollCycler::SetCustomFrontView(Transform* view) {
  if (!view) {
    pool_.custom.reset();
    return;
  }
  if (!container_) Initialize();
  view->SetParent(itemContainer(), false);
  view->localPosition = {};
  pool_.custom = std::make_unique<Item>(view);
  // The front view stands before data index 0, so the pool is laid out after it only while its
  // first item shows that index. Once paged, the items keep their places.
  if (firstConfiguredIndex_ == 0) LayOutPool(poolSize(), UIPivot::Bottom, false);
}

void UIScrollCycler::SetCustomFrontViewActive(bool active) {
  if (pool_.custom && pool_.custom->gameObject()) UIUtilities::SetActive(pool_.custom->gameObject(), active);
}

// ---- Look-ups --------------------------------------------------------------------------------

UIScrollCycler::Item* UIScrollCycler::PoolItem(int index) const {
  if (index < 0 || index >= poolSize()) return nullptr;
  return pool_.items[static_cast<size_t>(index)].get();
}

std::vector<Transform*> UIScrollCycler::GetVisibleViews() const {
  std::vector<Transform*> visible;
  const UIPanel* panel = Panel();
  for (const auto& item : pool_.items) {
    Transform* t = item->transform();
    if (t && t->gameObject()->activeInHierarchy() && UIUtilities::IsWidgetVisibleWithinPanel(panel, t)) {
      visible.push_back(t);
    }
  }
  return visible;
}

bool UIScrollCycler::IsIndexConfigured(int index) const {
  // With a first index of 4 and a pool of 6 this accepts 4 to 9. The pool size sets the range, not
  // the number of views in the data.
  return index >= firstConfiguredIndex_ && index < firstConfiguredIndex_ + poolSize();
}

Transform* UIScrollCycler::GetViewForManagedIndex(int poolIndex) const {
  const Item* item = PoolItem(poolIndex);
  return item ? item->transform() : nullptr;
}

Transform* UIScrollCycler::GetViewForConfiguredIndex(int index) const {
  if (!IsIndexConfigured(index)) return nullptr;
  return GetViewForManagedIndex(index - firstConfiguredIndex_);
}

// ---- The pool --------------------------------------------------------------------------------

UIScrollCycler::Item* UIScrollCycler::AddPoolItem(Transform* view) {
  if (!view || view->gameObject()->destroyed()) {
    JUVLog::Error(ClassName() + ": the data source made no view; the list is shown empty");
    // One missing view gives up the whole pool, so callers must expect a null result and an empty
    // pool.
    AbandonPool();
    return nullptr;
  }
  if (!container_) Initialize();
  view->SetParent(itemContainer(), false);
  view->localScale = Vector3::one();
  view->localPosition = {};
  view->gameObject()->SetName(IndexObjectName(poolSize()));
  pool_.items.push_back(std::make_unique<Item>(view));
  return pool_.items.back().get();
}

void UIScrollCycler::AbandonPool() {
  for (const auto& item : pool_.items) {
    if (GameObject* o = item->gameObject()) GameObject::Destroy(o);
  }
  pool_.items.clear();
  pool_.front = pool_.back = nullptr;
  frontMarkerIndex_ = backMarkerIndex_ = -1;
}

void UIScrollCycler::CreateManagedView() {
  Item* item = AddPoolItem(CreateView());
  if (!item) return;
  // The new item is already last, so its neighbour is the one at poolSize() - 2. The first item
  // goes after the custom front view or, without one, stays at the origin.
  const Item* previous = poolSize() > 1 ? PoolItem(poolSize() - 2) : pool_.custom.get();
  if (previous) PositionRelativeTo(*item, *previous, UIPivot::Bottom);
}

void UIScrollCycler::CreateManagedViews() {
  const UIPanel* panel = Panel();
  if (!panel) return;
  const Vector2 view = panel->GetViewSize();
  const float length = 2.0f * (Vertical() ? view.y : view.x);
  // Adds items until they cover two window lengths, then one more follows below. With a 400 wide
  // window and 100 wide items without spacing or front view, that is 8 and then 9. For items with
  // little or no size the limit ends the loop: the last pass starts at kMaxPoolSize - 2, so the
  // extra item brings the pool to kMaxPoolSize at most.
  while (poolSize() <= kMaxPoolSize - 2) {
    CreateManagedView();
    // A failed view empties the pool, and without this return the loop would keep asking the
    // source.
    if (pool_.items.empty()) return;
    const Vector2 covered = UIUtilities::GetRelativeSize(itemContainer());
    if ((Vertical() ? covered.y : covered.x) >= length) break;
  }
  CreateManagedView();
  if (pool_.items.empty()) return;
  UpdateScrollBars();
  CalculateScrollPositions();
}

void UIScrollCycler::CalculateScrollPositions() {
  const UIScrollView* view = scrollView_.Get();
  const UIPanel* panel = Panel();
  if (!view || !panel) return;
  // The clip region holds its centre in x and y and its size in z and w. For a horizontal list at
  // 0 with a 400 wide region centred on 0, the front is at -200 and the back at 0, the middle of
  // the window. The clip offset is not added, so the view should be unscrolled here, as it is
  // after ResetScrollView.
  const Vector3 s = view->transform()->localPosition;
  const Vector4 r = panel->baseClipRegion;
  const Vector3 front{s.x + r.x - r.z / 2.0f, s.y + r.y + r.w / 2.0f, s.z};
  const Vector3 back = Vertical() ? Vector3{front.x, front.y - r.z / 2.0f, front.z}
                                  : Vector3{front.x + r.z / 2.0f, front.y, front.z};
  const Transform* parent = view->transform()->parent();
  frontCorner_ = parent ? parent->TransformPoint(front) : front;
  backCorner_ = parent ? parent->TransformPoint(back) : back;
}

void UIScrollCycler::InitializeManagedViews() {
  if (pool_.items.empty()) CreateManagedViews();
  const int n = std::min(poolSize(), CountViews());
  for (int j = 0; j < poolSize(); ++j) {
    Item& item = *pool_.items[static_cast<size_t>(j)];
    if (j < n) {
      UIUtilities::SetActive(item.gameObject(), true);
      ConfigureView(j, item);
    }
  }
  SetCustomFrontViewActive(true);
  for (int j = n; j < poolSize(); ++j) UIUtilities::SetActive(pool_.items[static_cast<size_t>(j)]->gameObject(), false);
  // Final places are left to the next LateUpdate, which measures the configured items again before
  // laying them out.
  alignmentPending_ = true;
}

void UIScrollCycler::LayOutPool(int n, UIPivot pivot, bool remeasure) {
  if (remeasure && pool_.custom) pool_.custom->UpdateBounds();
  for (int i = 0; i < n && i < poolSize(); ++i) {
    Item& item = *pool_.items[static_cast<size_t>(i)];
    if (remeasure) item.UpdateBounds();
    // Each item is placed against the one before it, so the order must run from the front, with
    // the anchor already measured and placed.
    const Item* anchor = i > 0 ? PoolItem(i - 1) : pool_.custom.get();
    if (anchor) PositionRelativeTo(item, *anchor, pivot);
    else if (Transform* t = item.transform()) t->localPosition = {};
  }
}

void UIScrollCycler::InitializeManagedViewAlignment() {
  alignmentPending_ = false;
  const int n = std::min(poolSize(), CountViews());
  LayOutPool(n, UIPivot::Bottom, true);
  if (alignFirstView) {
    const Item* first = pool_.custom ? pool_.custom.get() : PoolItem(0);
    if (first && itemContainer()) {
      Transform* c = itemContainer();
      // Moves the container and not the items: a first view 100 wide puts it at 51.
      c->localPosition = {first->GetBounds().size().x / 2.0f + 1.0f, c->localPosition.y, c->localPosition.z};
    }
  }
  UpdateScrollBars();
  SetFrontAndBackMarkers();
}

void UIScrollCycler::SetFrontAndBackMarkers() {
  const int n = poolSize();
  if (n == 0) {
    pool_.front = pool_.back = nullptr;
    return;
  }
  // The places are chosen once and kept until a reset; later calls just look up which items now
  // stand there, as paging rotates the pool. With 9 items, a is 4 and d is 2, giving 2 and 6; with
  // a single item both are clamped to 0.
  if (frontMarkerIndex_ < 0 || backMarkerIndex_ < 0) {
    const int a = (n - 1) / 2;
    const int d = std::max(1, a / 2);
    frontMarkerIndex_ = std::clamp(a - d, 0, n - 1);
    backMarkerIndex_ = std::clamp(a + d, 0, n - 1);
  }
  pool_.front = PoolItem(std::min(frontMarkerIndex_, n - 1));
  pool_.back = PoolItem(std::min(backMarkerIndex_, n - 1));
}

void UIScrollCycler::PositionRelativeTo(Item& item, const Item& anchor, UIPivot pivot) {
  Transform* t = item.transform();
  if (!t) return;
  // Bottom means after the anchor on either axis, to the right in a horizontal list; another pivot
  // means before it. The centre is taken out because a view's origin need not be its middle: with
  // the anchor's edge at 160 including spacing, a centre of 5 and an extent of 50, x becomes 205
  // and the left edge lands on 160.
  const Vector3 c = item.GetBounds().center, e = item.GetBounds().extents;
  Vector3 q;
  if (Vertical()) {
    if (pivot == UIPivot::Bottom) {
      q = anchor.GetCornerPosition(UIPivot::Bottom, itemSpacing);
      q.y = q.y - c.y - e.y;
    } else {
      q = anchor.GetCornerPosition(UIPivot::Top, itemSpacing);
      q.y = q.y - c.y + e.y;
    }
  } else if (pivot == UIPivot::Bottom) {
    q = anchor.GetCornerPosition(UIPivot::Right, itemSpacing);
    q.x = q.x - c.x + e.x;
  } else {
    q = anchor.GetCornerPosition(UIPivot::Left, itemSpacing);
    q.x = q.x - c.x - e.x;
  }
  t->localPosition = q;
}

// ---- Paging ----------------------------------------------------------------------------------

void UIScrollCycler::LateUpdate() {
  if (alignmentPending_) {
    // Paging waits for a later frame, since the markers and bounds are set up here.
    InitializeManagedViewAlignment();
    return;
  }
  if (!pool_.front || !pool_.back) return;
  if (CanPageToTheBack()) PageViewsToTheBack();
  else if (CanPageToTheFront()) PageViewsToTheFront();
}

bool UIScrollCycler::MarkerVisible(const Item* marker) const {
  return UIUtilities::IsWidgetVisibleWithinPanel(Panel(), marker->transform());
}

bool UIScrollCycler::CanPageToTheBack() {
  const Item* front = pool_.front;
  const Item* back = pool_.back;
  // Stops when the last pool item shows the last data index: with 20 views and a pool of 9, paging
  // ends at a first index of 11.
  if (!front || !back || firstConfiguredIndex_ + poolSize() >= numberOfViews_) return false;
  const bool past = Vertical()
      ? front->GetWorldCornerPosition(UIPivot::Top).y >= frontCorner_.y &&
            back->GetWorldCornerPosition(UIPivot::Top).y >= backCorner_.y
      : front->GetWorldCornerPosition(UIPivot::Left).x <= frontCorner_.x &&
            back->GetWorldCornerPosition(UIPivot::Left).x <= backCorner_.x;
  // The marker must also be out of sight, so the items before it can be moved without the user
  // seeing them go.
  return past && !MarkerVisible(front);
}

bool UIScrollCycler::CanPageToTheFront() {
  const Item* front = pool_.front;
  const Item* back = pool_.back;
  if (!front || !back || firstConfiguredIndex_ <= 0) return false;
  const bool past = Vertical()
      ? front->GetWorldCornerPosition(UIPivot::Bottom).y <= frontCorner_.y &&
            back->GetWorldCornerPosition(UIPivot::Bottom).y <= backCorner_.y
      : front->GetWorldCornerPosition(UIPivot::Right).x >= frontCorner_.x &&
            back->GetWorldCornerPosition(UIPivot::Right).x >= backCorner_.x;
  return past && !MarkerVisible(back);
}

void UIScrollCycler::UpdateScrollBars() {
  if (UIScrollView* view = scrollView_.Get()) view->UpdateScrollbars(true);
}

void UIScrollCycler::PageToTheBack(Reconfigure how, UIPivot after, bool header) {
  if (pool_.items.empty()) return;
  do {
    // The first pass does not test, so callers check CanPageToTheBack beforehand. The reference
    // stays good through the rotation below because the pool holds pointers, and rotating moves
    // those and not the items.
    Item& moved = *pool_.items.front();
    const int index = firstConfiguredIndex_ + poolSize();
    // Configuring first lets the new content's size decide the place; AfterPlacing uses the bounds
    // of the old content, and Never moves the view with its content and leaves the first index
    // alone.
    if (how == Reconfigure::BeforePlacing) {
      ConfigureView(index, moved);
      moved.UpdateBounds();
    }
    PositionRelativeTo(moved, *pool_.items.back(), after);
    std::rotate(pool_.items.begin(), pool_.items.begin() + 1, pool_.items.end());
    if (how == Reconfigure::AfterPlacing) ConfigureView(index, moved);
    if (how != Reconfigure::Never) ++firstConfiguredIndex_;
    moved.UpdateBounds();
    // The rotation put other items at the marker places, and the loop's test reads the markers, so
    // they are looked up again on each pass.
    SetFrontAndBackMarkers();
    if (header && firstConfiguredIndex_ == 1) SetCustomFrontViewActive(false);
    UpdateScrollBars();
  } while (CanPageToTheBack());
}

void UIScrollCycler::PageToTheFront(Reconfigure how, UIPivot before, bool header) {
  if (pool_.items.empty()) return;
  do {
    Item& moved = *pool_.items.back();
    // Counted down before configuring, because the moved view becomes the new first item: from a
    // first index of 4 it shows index 3.
    if (how != Reconfigure::Never) --firstConfiguredIndex_;
    if (how == Reconfigure::BeforePlacing) {
      ConfigureView(firstConfiguredIndex_, moved);
      moved.UpdateBounds();
    }
    PositionRelativeTo(moved, *pool_.items.front(), before);
    std::rotate(pool_.items.rbegin(), pool_.items.rbegin() + 1, pool_.items.rend());
    if (how == Reconfigure::AfterPlacing) ConfigureView(firstConfiguredIndex_, moved);
    moved.UpdateBounds();
    SetFrontAndBackMarkers();
    if (header && firstConfiguredIndex_ == 0) SetCustomFrontViewActive(true);
    UpdateScrollBars();
  } while (CanPageToTheFront());
}

void UIScrollCycler::PageViewsToTheBack() { PageToTheBack(Reconfigure::AfterPlacing, UIPivot::Bottom, true); }

void UIScrollCycler::PageViewsToTheFront() { PageToTheFront(Reconfigure::AfterPlacing, UIPivot::Top, true); }

// ---- Refresh and jumps -----------------------------------------------------------------------

void UIScrollCycler::SetToIndex(int index) {
  if (!container_) Initialize();
  if (pool_.items.empty()) InitializeManagedViews();
  if (pool_.items.empty()) return;
  // Puts the index in the last pool item: index 12 with a pool of 9 gives a first index of 4, and
  // 4 + 8 is 12. An index that fits in the first pool length starts at 0.
  firstConfiguredIndex_ = index < poolSize() ? 0 : index - poolSize() + 1;
  RefreshCycler();
}

void UIScrollCycler::RefreshCycler() {
  numberOfViews_ = CountViews();
  if (pool_.items.empty()) InitializeManagedViews();
  bool clamped = false;
  // Pulls the pool back when the data has shrunk: a first index of 11 with a pool of 9 and 15
  // views left becomes 6. A list already at 0 needs no pull, as the loop below hides the surplus
  // items.
  if (firstConfiguredIndex_ >= 1 && firstConfiguredIndex_ + poolSize() >= numberOfViews_) {
    firstConfiguredIndex_ = std::max(0, numberOfViews_ - poolSize());
    clamped = true;
  }
  const int n = std::min(poolSize(), numberOfViews_);
  for (int i = 0; i < poolSize(); ++i) {
    Item& item = *pool_.items[static_cast<size_t>(i)];
    GameObject* o = item.gameObject();
    if (!o) continue;
    if (i < n) {
      if (!o->activeSelf()) UIUtilities::SetActive(o, true);
      ConfigureView(firstConfiguredIndex_ + i, item);
    } else if (o->activeSelf()) {
      UIUtilities::SetActive(o, false);
    }
  }
  if (numberOfViews_ > 0 && clamped) MakeViewsFitOnRefresh(n - 1);
  SetFrontAndBackMarkers();
}

void UIScrollCycler::MakeViewsFitOnRefresh(int poolIndex) {
  UIScrollView* view = scrollView_.Get();
  const Item* item = PoolItem(poolIndex);
  if (!view || !item || Vertical() || !item->transform()) return;
  const float x = item->transform()->position().x;
  // If the last shown item has ended up before the front edge, the window would look empty, so the
  // list is moved to bring it back: with the edge at -200 and the item at -350, by 150.
  if (x < frontCorner_.x) view->MoveAbsolute({frontCorner_.x - x, 0, 0});
}

void UIScrollCycler::ScrollToIndex(int index) {
  UIScrollView* view = scrollView_.Get();
  if (!view || !view->panel()) return;
  view->DisableSpring();
  CleanUp();
  SetToIndex(index);
  // SetToIndex shows the index in the last pool item, which leaves nothing after it to fill the
  // window; the jump starts the pool at the index instead (as far as the data allows), so that
  // the item can stand at the front edge.
  if (pool_.items.empty()) return;
  // With 55 views, a pool of 9 and index 50, the first index is held at 46 and the wanted item is
  // pool item 4.
  firstConfiguredIndex_ = std::clamp(index, 0, std::max(0, numberOfViews_ - poolSize()));
  RefreshCycler();
  const Item* item = PoolItem(index - firstConfiguredIndex_);
  if (!item) return;
  // The distance from the front edge to the item's left edge; moving the list back by it puts the
  // item at the edge, and the bounds check at the end then corrects a jump too near the end of the
  // data.
  const float d = item->GetWorldCornerPosition(UIPivot::Left).x - frontCorner_.x;
  view->MoveAbsolute({-d, 0, 0});
  view->UpdateScrollbars(true);
  view->RestrictWithinBounds(true);
}

std::string UIScrollCycler::DumpState() const {
  return "pool=" + std::to_string(poolSize()) + " first=" + std::to_string(firstConfiguredIndex_) +
         " views=" + std::to_string(numberOfViews_) + " markers=" + std::to_string(frontMarkerIndex_) + "," +
         std::to_string(backMarkerIndex_) + (alignmentPending_ ? " aligning" : "");
}

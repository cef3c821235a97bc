/*
 * Turns the recycling list into a carousel by making a view for each data item and only rotating
 * the views. Drag callbacks from the scroll view drive it: movement adds up until open panels
 * collapse, and the end of a drag picks a panel and springs to it through CenterOn. The inherited
 * firstConfiguredIndex_ serves here as the index of the centred panel, and panelViews_ is looked
 * up by that same index whatever the current pool order. Item names carry the index, so they must
 * stay plain numbers.
 */
#include "ui/lists/ui_upgrades_cycler.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "foundation/notification_center.h"
#include "ui/view/ui_scroll_view_additions.h"
#include "ui/view/ui_smooth_center_on_child.h"
#include "ui/widgets/ui_utilities.h"

namespace {

constexpr int kUpgradesCyclerHookSlot = 0;

// The index an item is named after, or -1.
int IndexOfName(const GameObject* object) {
  // The whole name has to be a number that is not negative: "12" gives 12, while "12a", "-3" and
  // an empty name give -1.
  if (!object) return -1;
  const std::string& name = object->name();
  int value = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  return error == std::errc() && end == name.data() + name.size() && value >= 0 ? value : -1;
}

}  // namespace

int UIUpgradesCycler::SafeModulusIndex(int index, int count) {
  if (count <= 0) return 0;
  // In C++ the remainder takes the sign of the dividend, hence the added count: for index -1 of 5,
  // -1 + 5 = 4, the last panel. Index 5 gives 0.
  return ((index % count) + count) % count;
}

IUpgradePanelView* UIUpgradesCycler::PanelOf(GameObject* object) {
  if (!object) return nullptr;
  for (const auto& c : object->components()) {
    // A destroyed component can still be in the list, so it is passed over and the search goes on.
    if (auto* panel = dynamic_cast<IUpgradePanelView*>(c.get()); panel && !c->destroyed()) return panel;
  }
  return nullptr;
}

void UIUpgradesCycler::Hook() {
  UIScrollView* view = GetScrollView();
  if (!view) return;
  // The callbacks hold a handle and look the component up at each call, so they do nothing once it
  // no longer resolves.
  Handle<Component> self = handle();
  auto me = [self] { return dynamic_cast<UIUpgradesCycler*>(self.Get()); };
  HookScrollViewDragging(view, this, kUpgradesCyclerHookSlot, [me](Vector2 delta) {
    if (auto* c = me()) c->ScrollViewDidScroll(delta);
  });
  HookScrollViewDragFinished(view, this, kUpgradesCyclerHookSlot, [me] {
    if (auto* c = me()) c->ScrollViewDidFinishScrolling();
  });
}

void UIUpgradesCycler::Initialize() {
  UIScrollCycler::Initialize();
  Hook();
}

void UIUpgradesCycler::RemapReferences(const ObjectMap& map) {
  UIScrollCycler::RemapReferences(map);
  for (auto& panel : panelViews_) panel = map.Map(panel);
  centred_ = map.Map(centred_);
}

void UIUpgradesCycler::OnDestroy() { UnhookScrollView(GetScrollView(), this, kUpgradesCyclerHookSlot); }

void UIUpgradesCycler::LateUpdate() {
  UIScrollCycler::LateUpdate();
  // Opens the way for the next end of a drag; until this runs, repeated finish callbacks are
  // ignored.
  finishedHandled_ = false;
}

void UIUpgradesCycler::SetPanelDimensions(Vector2 size) {
  UIScrollView* view = GetScrollView();
  if (!view) return;
  UIUtilities::SetPanelSize(view->panel(), size, false);
  // The captured start position and clip region are replaced after the resize, so that they
  // describe the new size.
  initialScrollPosition_ = view->transform()->localPosition;
  if (const UIPanel* panel = view->panel()) initialClipRegion_ = panel->baseClipRegion;
}

void UIUpgradesCycler::CreateManagedViews() {
  const int count = CountViews();
  // Runs over the full data count, since the views rotate and are never refilled for another
  // index. An empty pool after a creation means that it failed, and the rest is skipped.
  for (int i = 0; i < count; ++i) {
    CreateManagedView();
    if (pool_.items.empty()) return;
  }
  UpdateScrollBars();
  CalculateScrollPositions();
}

void UIUpgradesCycler::CreateManagedView() {
  UIScrollCycler::CreateManagedView();
  if (const Item* item = PoolItem(poolSize() - 1); item && item->gameObject()) {
    panelViews_.push_back(item->gameObject()->handle());
  }
}

void UIUpgradesCycler::InitializeManagedViewAlignment() {
  UIScrollCycler::InitializeManagedViewAlignment();
  // Centring needs the final item positions, so it follows the base layout.
  ScrollToIndex(firstConfiguredIndex_);
}

void UIUpgradesCycler::CollectPanelViews() {
  panelViews_.clear();
  std::vector<std::pair<int, GameObject*>> named;
  for (int i = 0; i < poolSize(); ++i) {
    if (GameObject* o = PoolItem(i)->gameObject()) named.emplace_back(IndexOfName(o), o);
  }
  // Paging changes the pool order, so the names restore it: a pool of 3, 4, 0, 1, 2 becomes 0, 1,
  // 2, 3, 4. Items without a valid number sort first as -1.
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [index, o] : named) panelViews_.push_back(o->handle());
}

void UIUpgradesCycler::ResetScrollView() {
  UIScrollCycler::ResetScrollView();
  // The pool survives a reset, and so do its panels.
  CollectPanelViews();
}

void UIUpgradesCycler::CleanUp() {
  if (UIScrollView* view = GetScrollView()) {
    // Clearing the drag events takes this list's own callbacks along, so they are hooked up again
    // at once.
    ClearDragEvents(view);
    Hook();
  }
  // The data source hears of it while the pool and the panel list still exist.
  if (upgradesDataSource) upgradesDataSource->CyclerDidCleanUp();
  UIScrollCycler::CleanUp();
  panelViews_.clear();
  centred_ = {};
}

bool UIUpgradesCycler::CanPageToTheBack() {
  const Item* front = frontMarker();
  const Item* back = backMarker();
  if (!front || !back || !front->transform() || !back->transform()) return false;
  // There is no test against the data count, as a wrapping list has no end; position and
  // visibility alone decide.
  return front->transform()->position().x <= frontCorner_.x && back->transform()->position().x <= backCorner_.x &&
         !MarkerVisible(front);
}

bool UIUpgradesCycler::CanPageToTheFront() {
  const Item* front = frontMarker();
  const Item* back = backMarker();
  if (!front || !back || !front->transform() || !back->transform()) return false;
  return back->transform()->position().x >= backCorner_.x && front->transform()->position().x >= frontCorner_.x &&
         !MarkerVisible(back);
}

void UIUpgradesCycler::PageViewsToTheBack() { PageToTheBack(Reconfigure::Never, UIPivot::Bottom, false); }

void UIUpgradesCycler::PageViewsToTheFront() { PageToTheFront(Reconfigure::Never, UIPivot::Top, false); }

void UIUpgradesCycler::ScrollViewDidScroll(Vector2 delta) {
  drag_ = drag_ + Vector3{delta.x, delta.y, 0};
  // The distance is signed and summed over calls, so moves of 3 and then -2 leave 1 and collapse
  // nothing. After a collapse the sum starts again from zero.
  if (std::fabs(drag_.x) >= kCollapseDrag) {
    CloseOpenedPanels();
    drag_ = {};
  }
}

void UIUpgradesCycler::ScrollViewDidFinishScrolling() {
  if (finishedHandled_) return;
  finishedHandled_ = true;
  UIScrollView* view = GetScrollView();
  const Transform* container = itemContainer();
  if (!view || !view->panel() || !container) return;
  const Vector3 centre = ScrollCentering::PanelCentre(view->panel());
  const Vector3 pick = ScrollCentering::PickingPoint(view, centre);
  Transform* nearest = ScrollCentering::NearestActiveChild(container, pick);
  const IUpgradePanelView* centredPanel = GetCenteredPanelView();
  const float t = centredPanel && centredPanel->IsExpanded() ? expandedSwipeThreshold : collapsedSwipeThreshold;
  const UICamera::MouseOrTouch* touch = UICamera::currentTouch();
  const int n = static_cast<int>(panelViews_.size());
  // The swipe length counts only while the centred panel is still the nearest one. If the drag has
  // already brought another panel nearer, that one is taken; without a touch, or with a threshold
  // of zero or less, the nearest is centred too.
  if (t > 0.0f && touch && nearest && nearest->gameObject() == centred_.Get() && n > 0) {
    const float dx = touch->totalDelta.x;
    if (dx >= -t && dx <= t) {
      CenterOn(nearest, centre);
    } else {
      CloseOpenedPanels();
      // Dragging right brings in the previous panel, dragging left the next. With a threshold of
      // 75 and 5 panels, a drag of 100 at index 0 goes to 4, and one of -80 at index 4 goes to 0.
      const int next = SafeModulusIndex(firstConfiguredIndex_ + (dx > t ? -1 : 1), n);
      GameObject* target = panelViews_[static_cast<size_t>(next)].Get();
      CenterOn(target ? target->transform() : nullptr, centre);
    }
  } else {
    if (!nearest || nearest->gameObject() != centred_.Get()) CloseOpenedPanels();
    CenterOn(nearest, centre);
  }
  drag_ = {};
}

void UIUpgradesCycler::CenterOn(Transform* target) {
  UIScrollView* view = GetScrollView();
  if (!view || !view->panel()) return;
  CenterOn(target, ScrollCentering::PanelCentre(view->panel()));
}

void UIUpgradesCycler::CenterOn(Transform* target, Vector3 panelCentre) {
  UIScrollView* view = GetScrollView();
  if (!target || !view || !view->panel()) {
    // With nothing to centre on, the old panel is forgotten but firstConfiguredIndex_ keeps its
    // value.
    centred_ = {};
    return;
  }
  centred_ = target->gameObject()->handle();
  // Index and buttons are updated before the notification, so observers find the new state. It is
  // posted before the spring is started, not on arrival.
  if (const int index = IndexOfName(target->gameObject()); index >= 0) firstConfiguredIndex_ = index;
  ToggleTopPanelButton();
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(UpgradePanelCenteredNotification,
                                                                      firstConfiguredIndex_);
  SpringPanel* spring = SpringPanel::Begin(view->gameObject(), ScrollCentering::SpringTarget(view, target, panelCentre),
                                           springStrength);
  if (!spring) return;
  Handle<Component> self = handle();
  Handle<GameObject> centred = target->gameObject()->handle();
  spring->onFinished = [self, centred] {
    if (auto* c = dynamic_cast<UIUpgradesCycler*>(self.Get())) c->OnChildCentered(centred.Get());
  };
}

void UIUpgradesCycler::OnChildCentered(GameObject* centred) {
  if (const int index = IndexOfName(centred); index >= 0) {
    // Set again on arrival, because the index may have changed while the spring was running.
    firstConfiguredIndex_ = index;
    ToggleTopPanelButton();
  }
  drag_ = {};
}

void UIUpgradesCycler::ToggleTopPanelButton() {
  for (size_t i = 0; i < panelViews_.size(); ++i) {
    if (IUpgradePanelView* panel = PanelOf(panelViews_[i].Get())) {
      panel->SetTopPanelButtonEnabled(static_cast<int>(i) == firstConfiguredIndex_);
    }
  }
}

void UIUpgradesCycler::ScrollToIndex(int index) {
  firstConfiguredIndex_ = index;
  // An index out of range gives a null target, which clears the centred panel.
  GameObject* target = index >= 0 && index < static_cast<int>(panelViews_.size())
                           ? panelViews_[static_cast<size_t>(index)].Get() : nullptr;
  CenterOn(target ? target->transform() : nullptr);
  SetFrontAndBackMarkers();
}

void UIUpgradesCycler::CloseOpenedPanels() {
  for (IUpgradePanelView* panel : GetPanelViews()) {
    if (!panel->IsExpanded()) continue;
    // Told first, so the data source still sees the panel expanded.
    if (upgradesDataSource) upgradesDataSource->WillCollapsePanel(panel);
    panel->CollapseAnimated(true);
  }
}

IUpgradePanelView* UIUpgradesCycler::GetPanelViewForIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(panelViews_.size())) return nullptr;
  return PanelOf(panelViews_[static_cast<size_t>(index)].Get());
}

std::vector<IUpgradePanelView*> UIUpgradesCycler::GetPanelViews() const {
  std::vector<IUpgradePanelView*> panels;
  for (const auto& o : panelViews_) {
    if (IUpgradePanelView* panel = PanelOf(o.Get())) panels.push_back(panel);
  }
  return panels;
}

IUpgradePanelView* UIUpgradesCycler::GetCenteredPanelView() const {
  // No panel is centred before the first CenterOn or after CleanUp; the pool is then asked
  // instead.
  if (IUpgradePanelView* panel = PanelOf(centred_.Get())) return panel;
  const Item* item = PoolItem(firstConfiguredIndex_);
  return item ? PanelOf(item->gameObject()) : nullptr;
}

void UIUpgradesCycler::PanelViewsDidAppear() {
  for (IUpgradePanelView* panel : GetPanelViews()) panel->PanelViewDidAppear();
}

void UIUpgradesCycler::RefreshAllPartCells() {
  for (IUpgradePanelView* panel : GetPanelViews()) panel->RefreshPartCells();
}

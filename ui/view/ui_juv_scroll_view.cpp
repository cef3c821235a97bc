/*
 * Ties together a scroll view, its clipping panel and the table that holds its content. Awake
 * hooks the view's dragging and records the panel's resting region and position, and ResetPosition
 * depends on that record to put both back. ContentOffset starts from the same resting position.
 */
#include "ui/view/ui_juv_scroll_view.h"

#include "ui/view/ui_scroll_view_additions.h"
#include "ui/widgets/ui_utilities.h"

namespace {
constexpr int kDraggingSlot = 0;
}

void UIJUVScrollView::Awake() {
  UIScrollView* view = scrollView.Get();
  if (!view) return;
  Handle<Component> self = handle();
  // The hook is registered under this object and slot, and OnDestroy must pass the same pair to
  // remove it.
  HookScrollViewDragging(view, this, kDraggingSlot, [self](Vector2 delta) {
    if (auto* v = dynamic_cast<UIJUVScrollView*>(self.Get())) v->OnScrollViewDidScroll(delta);
  });
  if (const UIPanel* p = panel.Get()) {
    initialClipRegion_ = p->baseClipRegion;
    initialPanelPosition_ = p->transform()->localPosition;
  }
  ContentOffset = {initialPanelPosition_.x, initialPanelPosition_.y};
}

void UIJUVScrollView::OnDestroy() { UnhookScrollView(scrollView.Get(), this, kDraggingSlot); }

void UIJUVScrollView::RemapReferences(const ObjectMap& map) {
  panel = map.Map(panel);
  scrollView = map.Map(scrollView);
  contentTable = map.Map(contentTable);
}

Vector2 UIJUVScrollView::get_AdjustedScrollPosition() const {
  const Vector3 own = transform()->localPosition;
  // An offset of (10, -50) with this object at (0, 20) gives (10, -70).
  return {ContentOffset.x - own.x, ContentOffset.y - own.y};
}

void UIJUVScrollView::ResetPosition() {
  if (UIPanel* p = panel.Get()) {
    // Region and position are restored together, because the window's place depends on both.
    p->baseClipRegion = initialClipRegion_;
    p->transform()->localPosition = initialPanelPosition_;
    p->SetDirty();
  }
  ContentOffset = {initialPanelPosition_.x, initialPanelPosition_.y};
  UpdateClipBounds();
}

void UIJUVScrollView::UpdateClipBounds() {
  if (UIScrollView* view = scrollView.Get()) view->UpdateScrollbars(true);
}

void UIJUVScrollView::RepositionChildren() {
  if (UITable* table = contentTable.Get()) table->repositionNow = true;
}

void UIJUVScrollView::AddSubview(Transform* child) {
  UITable* table = contentTable.Get();
  if (!child || child->gameObject()->destroyed() || !table) return;
  child->SetParent(table->transform());
  const bool active = child->gameObject()->activeSelf();
  // Flipping the active state and back makes the child go through activation under its new parent,
  // yet leaves it as active or inactive as before.
  UIUtilities::SetActive(child, !active);
  UIUtilities::SetActive(child, active);
  // Passing true includes inactive children, so hidden parts also drag this view once shown.
  for (UIDragScrollView* drag : child->gameObject()->GetComponentsInChildren<UIDragScrollView>(true)) {
    drag->scrollView = scrollView.Get();
  }
}

Vector2 UIJUVScrollView::GetFrameSize() const {
  const UIPanel* p = panel.Get();
  return p ? Vector2{p->baseClipRegion.z, p->baseClipRegion.w} : Vector2{};
}

Vector2 UIJUVScrollView::GetContentSize() const { return UIUtilities::GetRelativeSize(this); }

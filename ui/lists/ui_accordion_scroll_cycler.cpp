/*
 * Opens and closes the rows of a horizontal recycling list by moving row positions and resizing a
 * row's clip window; the base class does the pooling and paging. A tap or a call by data index
 * ends in ToggleView, which works out two distances, moves the rows at once or by tween, and
 * finishes through OnAnimationCompleted. The distances stored on opening are negated on closing.
 * While a row is open or moving, the base's LateUpdate is held off.
 */
#include "ui/lists/ui_accordion_scroll_cycler.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ngui_tools.h"
#include "foundation/juv_log.h"
#include "ui/interface_sounds.h"
#include "ui/view/panel_tweens.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

// ---- Rows ------------------------------------------------------------------------------------

void UIAccordionView::GetUIComponents() {
  // The body is measured before it is hidden, and the row starts closed at the same height: a 300
  // by 80 body gives an expanded size of 300 by 80 and a collapsed size of 0 by 80.
  expandedSize_ = UIUtilities::GetRelativeSize(body);
  collapsedSize_ = {0.0f, expandedSize_.y};
  UIUtilities::SetActive(body, false);
  UIUtilities::SetPanelSize(rowPanel.Get(), collapsedSize_, true);
}

void UIAccordionView::SetExpanded(bool expanded) {
  expanded_ = expanded;
  UIUtilities::SetActive(body, expanded);
}

void UIAccordionView::RemapReferences(const ObjectMap& map) {
  body = map.Map(body);
  toggleButton = map.Map(toggleButton);
  rowPanel = map.Map(rowPanel);
}

std::string UIAccordionView::DumpState() const { return expanded_ ? "expanded" : "collapsed"; }

// ---- The list --------------------------------------------------------------------------------

void UIAccordionScrollCycler::SetAccordionDataSourceDelegate(IUIAccordionScrollCyclerDataSource* source) {
  // The same source is kept twice: the base asks DataSourceDelegate for rows, while the toggle
  // hooks need the wider interface. With accordionSource_ null, ToggleView does nothing.
  accordionSource_ = source;
  DataSourceDelegate = source;
}

void UIAccordionScrollCycler::Initialize() {
  UIScrollCycler::Initialize();
  const UIScrollView* view = GetScrollView();
  if (view && view->movement != UIScrollView::Movement::Horizontal) {
    JUVLog::Error("UIAccordionScrollCycler: accordion lists scroll horizontally only");
  }
}

void UIAccordionScrollCycler::SetPanelDimensions(Vector2 size, bool keepMinEdges) {
  UIScrollCycler::SetPanelDimensions(size, keepMinEdges);
  // The paging tests and the opening shift measure from the stored window corners, which a new
  // panel size makes stale.
  CalculateScrollPositions();
}

void UIAccordionScrollCycler::LateUpdate() {
  // Paging would reorder the pool and place rows against neighbours that are pushed aside.
  // expanded_ is already cleared when a close begins, so animating_ has to cover the slide back.
  if (!expanded_ && !animating_) UIScrollCycler::LateUpdate();
}

void UIAccordionScrollCycler::CreateManagedView() {
  UIScrollCycler::CreateManagedView();
  const Item* item = PoolItem(poolSize() - 1);
  const auto* row = item && item->gameObject() ? item->gameObject()->GetComponent<UIAccordionView>() : nullptr;
  UIEventButton* button = row ? row->toggleButton.Get() : nullptr;
  if (!button) return;
  Handle<Component> self = handle();
  button->OnClickCallback.Add([self](UIEventButton* sender) {
    if (auto* list = dynamic_cast<UIAccordionScrollCycler*>(self.Get())) list->ToggleViewClicked(sender);
  });
}

void UIAccordionScrollCycler::CreateManagedViews() {
  UIScrollCycler::CreateManagedViews();
  if (accordionSource_) accordionSource_->OnScrollViewLoadComplete();
}

void UIAccordionScrollCycler::ResetScrollView() {
  UIScrollCycler::ResetScrollView();
  animating_ = false;
  expanded_ = {};
  if (UIScrollView* view = GetScrollView()) {
    UIUtilities::RemoveAllAnimations(view);
    view->SetEnabled(true);
  }
}

void UIAccordionScrollCycler::ConfigureView(int index, Item& item) {
  UIScrollCycler::ConfigureView(index, item);
  if (GameObject* o = item.gameObject()) {
    if (auto* row = o->GetComponent<UIAccordionView>()) row->SetExpanded(row->IsViewExpanded());
  }
}

void UIAccordionScrollCycler::RemapReferences(const ObjectMap& map) {
  UIScrollCycler::RemapReferences(map);
  expanded_ = map.Map(expanded_);
}

int UIAccordionScrollCycler::GetIndexOfAccordionView(const UIAccordionView* row) const {
  if (!row) return -1;
  for (int i = 0; i < poolSize(); ++i) {
    if (PoolItem(i)->transform() == row->transform()) return i;
  }
  return -1;
}

void UIAccordionScrollCycler::ToggleOpenView(int dataIndex, bool animated) {
  if (poolSize() == 0) return;
  // The pool starts at the first configured index: with 4 there, data index 6 gives pool index 2.
  // An empty pool has to return above, or this would divide by zero.
  const int poolIndex = (dataIndex - firstConfiguredIndex()) % poolSize();
  instant_ = !animated;
  ToggleView(poolIndex);
  instant_ = false;
}

void UIAccordionScrollCycler::ToggleViewClicked(UIEventButton* sender) {
  if (UIScrollView* view = GetScrollView()) view->DisableSpring();
  InterfaceSounds::Get().PlayInterfaceSound();
  const auto* row = sender ? NGUITools::FindInParents<UIAccordionView>(sender->gameObject()) : nullptr;
  const int index = GetIndexOfAccordionView(row);
  if (index < 0) return;
  // An instant close ends within this call and switches scrolling back on, which is why
  // ToggleScrolling(false) has to come after it.
  if (expanded_ && expanded_.Get() != row) CloseCurrentlyExpandedView();
  ToggleScrolling(false);
  ToggleView(index);
}

void UIAccordionScrollCycler::CloseCurrentlyExpandedView() {
  if (!expanded_) return;
  instant_ = true;
  ToggleView(GetIndexOfAccordionView(expanded_.Get()));
  instant_ = false;
  shift_ = 0.0f;
}

void UIAccordionScrollCycler::ToggleScrolling(bool on) {
  UIScrollView* view = GetScrollView();
  if (!view) return;
  // The press and release end a drag in progress; a switched-off view would not hear them.
  if (on) view->SetEnabled(true);
  view->UpdateScrollbars(true);
  view->Press(true);
  view->Press(false);
  if (!on) view->SetEnabled(false);
}

void UIAccordionScrollCycler::OnAnimationCompleted(bool /*finished*/, bool opened) {
  animating_ = false;
  SetFrontAndBackMarkers();
  ToggleScrolling(!opened);
}

void UIAccordionScrollCycler::ToggleView(int poolIndex) {
  if (poolIndex < 0 || poolIndex >= poolSize() || animating_ || !accordionSource_) return;
  Item& item = *PoolItem(poolIndex);
  UIAccordionView* row = item.gameObject() ? item.gameObject()->GetComponent<UIAccordionView>() : nullptr;
  UIScrollView* view = GetScrollView();
  UIPanel* panel = Panel();
  if (!row || !view || !panel) return;
  animating_ = true;
  const bool opening = !row->IsViewExpanded();
  accordionSource_->ToggleOpen(opening, row);
  const Transform* container = itemContainer();
  // World distances, in the items' own space.
  auto local = [&](float worldX) { return container ? container->InverseTransformVector({worldX, 0, 0}).x : worldX; };
  Vector2 target;
  if (opening) {
    expanded_ = ObjectMap::HandleOf(row);
    target = row->GetExpandedSize();
    view->SetEnabled(false);
    shift_ = local(row->transform()->position().x - GetScrollerFrontCorner().x);
    const float panelWidth = panel->GetViewSize().x;
    // At least a window's width, so the rows after the opened one leave the window. Animated, with
    // a 400 wide panel, a 300 wide body and the row 120 from the front, d is 400, shift_ 120 and
    // openingDistance_ 280: the row and those before it go 120 left, the later ones 280 right.
    const float d = std::max(panelWidth, row->GetExpandedSize().x - row->GetCollapsedSize().x);
    if (!instant_) {
      openingDistance_ = d - shift_;
    } else if (shift_ >= 0.0f) {
      const float rowWidth = item.GetBounds().size().x;
      if (shift_ + rowWidth >= panelWidth) {
        // A row that reaches the far edge has the whole list moved first: with a 400 wide panel, a
        // 100 wide row and a shift of 350, g is 50 and the rows themselves move the remaining 300.
        const float g = shift_ - (panelWidth - rowWidth);
        view->MoveRelative({-g, 0, 0});
        shift_ -= g;
      }
      openingDistance_ = d;
    } else {
      openingDistance_ = d - shift_;
      view->MoveRelative({-shift_, 0, 0});
    }
  } else {
    // Closing undoes the stored movements exactly, animated or not.
    expanded_ = {};
    target = row->GetCollapsedSize();
    // After an opening with 120 and 280 these become -120 and -280, so the row and those before it
    // go 120 right and the later ones 280 left.
    shift_ = -shift_;
    openingDistance_ = -openingDistance_;
  }
  std::vector<AnimateTransformArg> moves;
  for (int i = 0; i < poolSize(); ++i) {
    Transform* t = PoolItem(i)->transform();
    if (!t) continue;
    const Vector3 p = t->localPosition;
    const Vector3 to{i > poolIndex ? p.x + openingDistance_ : p.x - shift_, p.y, p.z};
    if (instant_) t->localPosition = to;
    else moves.emplace_back(t, to);
  }
  if (instant_) {
    UIUtilities::SetPanelSize(row->rowPanel.Get(), target, true);
    row->SetExpanded(opening);
    OnAnimationCompleted(true, opening);
    return;
  }
  // An opening body is shown before the slide, so the widening window reveals it; a closing one
  // stays shown until the callback below hides it.
  if (opening) row->SetExpanded(true);
  Handle<Component> self = handle();
  Handle<UIAccordionView> rowHandle = ObjectMap::HandleOf(row);
  UIView::AnimateWithDurationPositions(kToggleSeconds, 0.0f, UITweenMethod::EaseOut, moves,
                                       [self, rowHandle, opening](bool finished) {
    auto* list = dynamic_cast<UIAccordionScrollCycler*>(self.Get());
    if (!list) return;
    if (opening) {
      list->OnAnimationCompleted(finished, true);
      // LateUpdate is held off while the row is open, so rows pushed past the front edge are paged
      // here. That changes pool indices, which is why a later close looks its row up again.
      if (list->CanPageToTheBack()) list->PageViewsToTheBack();
    } else {
      if (UIAccordionView* r = rowHandle.Get()) r->SetExpanded(false);
      list->OnAnimationCompleted(finished, false);
    }
  });
  if (UIPanel* rowPanel = row->rowPanel.Get()) {
    if (TweenPanelSize* tween = TweenPanelSize::Begin(rowPanel, target)) {
      tween->duration = kToggleSeconds;
      tween->method = UITweenMethod::EaseOut;
      tween->ResetToBeginning();
      tween->PlayForward();
    }
  }
}

std::string UIAccordionScrollCycler::DumpState() const {
  return UIScrollCycler::DumpState() + (animating_ ? " animating" : "") + (expanded_ ? " open" : "");
}

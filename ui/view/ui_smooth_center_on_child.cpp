/*
 * Moves a scroll view's panel so that a chosen child lands on the panel's centre. The end of a
 * drag only sets a pending flag; LateUpdate waits for the momentum to die down and then calls
 * Recenter, which picks the child and hands it to CenterOn to start the spring. Dragging clears
 * the flag and disables the spring, so the two callbacks and LateUpdate work together through
 * recenterPending_ and spring_.
 */
#include "ui/view/ui_smooth_center_on_child.h"

#include <cmath>

#include "engine/log.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "ui/view/ui_scroll_view_additions.h"

namespace {
constexpr int kCenterOnChildHookSlot = 0;
}

namespace ScrollCentering {

Vector3 PanelCentre(const UIPanel* panel) {
  const auto corners = panel->worldCorners();
  // Corners 0 and 2 are diagonally opposite, so their mean is the centre.
  return (corners[0] + corners[2]) * 0.5f;
}

Vector3 PickingPoint(UIScrollView* view, Vector3 panelCentre) {
  // Content coasting right brings a child from the left to the centre, so the point shifts against
  // the momentum: momentum x 20 with amount 35 moves it by -70. Zeroing the momentum keeps the
  // coasting from working against the spring, and means a second call would return the plain
  // centre.
  const Vector3 point = panelCentre - view->currentMomentum * (view->momentumAmount * 0.1f);
  view->currentMomentum = {};
  return point;
}

Transform* NearestActiveChild(const Transform* parent, Vector3 point) {
  Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (Transform* child : parent->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    const float d = (child->position() - point).sqrMagnitude();
    if (!best || d < bestDistance) {
      best = child;
      bestDistance = d;
    }
  }
  return best;
}

Vector3 SpringTarget(const UIScrollView* view, const Transform* target, Vector3 panelCentre) {
  const Transform* pt = view->panel()->transform();
  // Both points are taken into the panel's space before subtracting. With the target at x 250, the
  // centre at 100 and the panel at -100, the offset is 150 and the panel goes to -250. An axis the
  // view cannot move along keeps its present position.
  Vector3 offset = pt->InverseTransformPoint(target->position()) - pt->InverseTransformPoint(panelCentre);
  if (!view->canMoveHorizontally()) offset.x = 0;
  if (!view->canMoveVertically()) offset.y = 0;
  offset.z = 0;
  return pt->localPosition - offset;
}

}  // namespace ScrollCentering

void UISmoothCenterOnChild::Hook(UIScrollView* view) {
  // The callbacks hold a handle and resolve it at each call, so one that arrives after this
  // component is gone does nothing.
  Handle<Component> self = handle();
  auto me = [self] { return dynamic_cast<UISmoothCenterOnChild*>(self.Get()); };
  HookScrollViewDragFinished(view, this, kCenterOnChildHookSlot, [me] {
    if (auto* c = me()) c->OnDragFinished();
  });
  HookScrollViewDragging(view, this, kCenterOnChildHookSlot, [me](Vector2 delta) {
    if (auto* c = me()) c->OnDragging(delta);
  });
}

void UISmoothCenterOnChild::Awake() {
  UIScrollView* view = scrollView.Get();
  // Without a scroll view from the prefab, hooking is left to Recenter.
  if (!view) return;
  Hook(view);
  SpringPanel* s = view->gameObject()->GetComponent<SpringPanel>();
  if (!s) {
    s = view->gameObject()->AddComponent<SpringPanel>();
    // A new spring is aimed at the view's present position and switched off, so adding it does not
    // move the list.
    s->target = view->transform()->localPosition;
    s->SetEnabled(false);
  }
  spring_ = ObjectMap::HandleOf(s);
}

void UISmoothCenterOnChild::OnDestroy() { UnhookScrollView(scrollView.Get(), this, kCenterOnChildHookSlot); }

void UISmoothCenterOnChild::OnValidate() {
  // The negated comparison also turns NaN into 0.
  if (!(nextPageThreshold >= 0.0f)) nextPageThreshold = 0.0f;
}

void UISmoothCenterOnChild::OnDragging(Vector2 /*delta*/) {
  recenterPending_ = false;
  if (SpringPanel* s = spring_.Get()) s->SetEnabled(false);
}

void UISmoothCenterOnChild::OnDragFinished() { recenterPending_ = true; }

void UISmoothCenterOnChild::LateUpdate() {
  UIScrollView* view = scrollView.Get();
  if (!recenterPending_ || !view) return;
  const bool vertical = view->movement == UIScrollView::Movement::Vertical;
  const float momentum = std::fabs(vertical ? view->currentMomentum.y : view->currentMomentum.x);
  const SpringPanel* s = spring_.Get();
  // Still coasting, so the flag stays set and the next frame tries again; an enabled spring lets
  // the recentre go ahead whatever the momentum.
  if (momentum > momentumThreshold && !(s && s->enabled())) return;
  recenterPending_ = false;
  Recenter();
}

void UISmoothCenterOnChild::Recenter() {
  UIScrollView* view = scrollView.Get();
  if (!view) {
    // LateUpdate returns early without a view, so this search serves direct calls to Recenter.
    view = NGUITools::FindInParents<UIScrollView>(gameObject());
    if (!view) {
      Debug::LogWarning(ClassName() + " needs a UIScrollView on a parent to work");
      SetEnabled(false);
      return;
    }
    scrollView = ObjectMap::HandleOf(view);
    Hook(view);
    // Hook replaces its own earlier entries, but the bars' lists are plainly appended to, so this
    // flag keeps a later search from adding the callbacks twice.
    if (!barsHooked_) {
      barsHooked_ = true;
      Handle<Component> self = handle();
      for (UIScrollBar* bar : {view->horizontalScrollBar, view->verticalScrollBar}) {
        if (!bar) continue;
        bar->onDragFinished.push_back([self] {
          if (auto* c = dynamic_cast<UISmoothCenterOnChild*>(self.Get())) c->OnDragFinished();
        });
      }
    }
  }
  const UIPanel* panel = view->panel();
  if (!panel) return;
  const Vector3 centre = ScrollCentering::PanelCentre(panel);
  const Vector3 pick = ScrollCentering::PickingPoint(view, centre);
  Transform* target = ScrollCentering::NearestActiveChild(transform(), pick);
  const UICamera::MouseOrTouch* touch = UICamera::currentTouch();
  // Paging applies only when the nearest child is still the centred one; a drag that reached
  // another child has already changed page. With a threshold of 40, a horizontal drag of -60 from
  // child 2 goes to child 3, and +60 goes to child 1.
  if (target && nextPageThreshold > 0.0f && touch && centered_.Get() == target->gameObject()) {
    const Vector2 total = touch->totalDelta;
    const float d = view->movement == UIScrollView::Movement::Horizontal ? total.x
                    : view->movement == UIScrollView::Movement::Vertical ? total.y
                                                                          : total.magnitude();
    const int index = target->GetSiblingIndex();
    const int last = transform()->childCount() - 1;
    if (d > nextPageThreshold && index > 0) target = transform()->GetChild(index - 1);
    else if (d < -nextPageThreshold && index < last) target = transform()->GetChild(index + 1);
  }
  CenterOn(target, centre);
}

void UISmoothCenterOnChild::CenterOn(Transform* target, Vector3 panelCentre) {
  UIScrollView* view = scrollView.Get();
  if (!target || !view || !view->panel()) {
    // With no centred child remembered, the next recentre cannot page and takes the nearest child.
    centered_ = {};
    return;
  }
  centered_ = target->gameObject()->handle();
  SpringPanel* s = SpringPanel::Begin(view->gameObject(), ScrollCentering::SpringTarget(view, target, panelCentre),
                                      springStrength);
  if (s) {
    s->onFinished = onFinished;
    // Keeping the returned spring lets OnDragging stop it and LateUpdate see that it is running.
    spring_ = ObjectMap::HandleOf(s);
  }
}

void UISmoothCenterOnChild::CenterOn(Transform* target) {
  UIScrollView* view = scrollView.Get();
  // Unlike the overload, a missing view or panel leaves the remembered child as it was.
  if (!view || !view->panel()) return;
  CenterOn(target, ScrollCentering::PanelCentre(view->panel()));
}

std::string UISmoothCenterOnChild::DumpState() const {
  const GameObject* c = centered_.Get();
  return std::string("centred=") + (c ? c->name() : "-") + (recenterPending_ ? " pending" : "");
}

/*
 * Drags, wheel steps, coasting and springs all scroll by one step: an object's local position
 * gains an offset and its panel's clip offset loses the same amount. Press opens a gesture, Drag
 * moves the content and builds momentum, and release hands over to LateUpdate for coasting or to a
 * SpringPanel when content lies outside the view. Momentum and spring are kept from pulling at
 * once by clearing one when the other takes over. A centring component hooks into the end of a
 * drag and steers the same spring to a child, while scroll bars are refreshed from the result of
 * each MoveRelative.
 */
#include "engine/ui/ui_scroll_view.h"

#include <cmath>

#include "engine/dump_format.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_info.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Moves an object's local position and its panel's clip offset the other way.
void ShiftPanel(GameObject* object, Vector3 offset) {
  // Without a panel the object simply moves. With one, x and y are cancelled in the clip offset,
  // while z has no counterpart there and shifts the position alone.
  Transform* t = object->transform();
  t->localPosition = t->localPosition + offset;
  if (auto* panel = object->GetComponent<UIPanel>()) {
    panel->clipOffset = panel->clipOffset - ToVector2(offset);
    panel->SetDirty();
  }
}

void RunAll(const std::vector<std::function<void()>>& callbacks) {
  // Iterating a copy lets a callback add to or clear the original list without invalidating the
  // loop. Empty functions are skipped because calling an empty std::function is an error.
  const auto copy = callbacks;
  for (const auto& c : copy) {
    if (c) c();
  }
}

}  // namespace

// ---- SpringPanel -----------------------------------------------------------------------------

SpringPanel* SpringPanel::Begin(GameObject* object, Vector3 target, float strength) {
  if (!object || object->destroyed()) return nullptr;
  if (!Finite(target) || !std::isfinite(strength)) {
    Debug::LogWarning("SpringPanel::Begin: a non-finite target or strength is refused");
    return nullptr;
  }
  // An existing spring is reused, so a second Begin retargets the running motion instead of adding
  // a rival that would move the same object.
  auto* spring = object->GetComponent<SpringPanel>();
  if (!spring) spring = object->AddComponent<SpringPanel>();
  spring->target = target;
  spring->strength = strength;
  // Dropping the old callback keeps an interrupted motion from reporting arrival at the new
  // target. Callers therefore set onFinished after Begin returns.
  spring->onFinished = nullptr;
  spring->SetEnabled(true);
  return spring;
}

void SpringPanel::Update() {
  Transform* t = transform();
  const Vector3 before = t->localPosition;
  const float dt = Time::deltaTime();
  // The exponential makes progress independent of frame rate: two steps of 0.05 s cover as much as
  // one of 0.1 s. With strength 10 and 0.1 s, k is about 0.632. A strength of zero or less gives
  // 1, which arrives in one step.
  const float k = strength > 0.0f ? 1.0f - std::exp(-strength * dt) : 1.0f;
  Vector3 after = Vector3::LerpUnclamped(before, target, k);
  const bool arrived = (after - target).magnitude() < kSpringSnapDistance;
  if (arrived) after = target;
  ShiftPanel(gameObject(), after - before);
  t->localPosition = after;  // exactly the target at the end
  if (arrived) {
    // Disabling and emptying onFinished come before the call, so a callback that begins a new
    // spring on this object keeps both its enabled state and its own callback.
    SetEnabled(false);
    const auto finished = std::move(onFinished);
    onFinished = nullptr;
    if (finished) finished();
  }
}

std::string SpringPanel::DumpState() const {
  return "target=" + DumpFormat::Vec(target) + " strength=" + DumpFormat::Number(strength) +
         (enabled() ? " moving" : " still");
}

// ---- UIScrollBar -----------------------------------------------------------------------------

void UIScrollBar::FinishDrag() { RunAll(onDragFinished); }

std::string UIScrollBar::DumpState() const {
  return "value=" + DumpFormat::Number(value) + " size=" + DumpFormat::Number(barSize);
}

// ---- UIScrollView ----------------------------------------------------------------------------

UIPanel* UIScrollView::panel() const { return gameObject()->GetComponent<UIPanel>(); }

Bounds UIScrollView::bounds() const {
  return NGUIMath::CalculateRelativeWidgetBounds(transform(), transform());
}

bool UIScrollView::canMoveHorizontally() const {
  // For Custom, a non-zero factor of either sign opens the axis; the factor's size matters only in
  // AxisFiltered.
  return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool UIScrollView::canMoveVertically() const {
  return movement == Movement::Vertical || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.y != 0.0f);
}

bool UIScrollView::shouldMoveHorizontally() const {
  const UIPanel* p = panel();
  // Softness is taken off both edges: a view 400 wide with softness 10 leaves 380, so content 390
  // wide counts as larger. Without a panel the view is 0 and content of any positive width
  // qualifies.
  const float view = p ? p->GetViewSize().x - 2.0f * p->clipSoftness.x : 0.0f;
  return bounds().size().x > view;
}

bool UIScrollView::shouldMoveVertically() const {
  const UIPanel* p = panel();
  const float view = p ? p->GetViewSize().y - 2.0f * p->clipSoftness.y : 0.0f;
  return bounds().size().y > view;
}

bool UIScrollView::shouldMove() const {
  // With the flag off, content that fits can still be pressed and scrolled. With it on, one open
  // axis with oversized content is enough.
  if (!disableDragIfFits) return true;
  return (canMoveHorizontally() && shouldMoveHorizontally()) ||
         (canMoveVertically() && shouldMoveVertically());
}

Vector3 UIScrollView::AxisFiltered(Vector3 offset) const {
  switch (movement) {
    case Movement::Horizontal: return {offset.x, 0, 0};
    case Movement::Vertical: return {0, offset.y, 0};
    case Movement::Unrestricted: return {offset.x, offset.y, 0};
    // Custom factors scale as well as block: {0.5, 0} halves horizontal travel and stops vertical
    // travel.
    case Movement::Custom: return {offset.x * customMovement.x, offset.y * customMovement.y, 0};
  }
  // A movement value outside the four cases yields no motion.
  return {};
}

void UIScrollView::Press(bool pressed) {
  if (!isActiveAndEnabled()) return;
  if (pressed) {
    // A refused press changes no state: a running spring or coast goes on, and with pressed_ still
    // false the Drag calls and release that follow are ignored.
    if (!shouldMove()) return;
    pressed_ = true;
    dragging_ = false;
    currentMomentum = {};
    DisableSpring();
    return;
  }
  if (!pressed_) return;
  pressed_ = false;
  // At momentumAmount 35 the momentum is kept as it is, 70 doubles it and 0 cancels it.
  currentMomentum = currentMomentum * (momentumAmount / kScrollMomentumReference);
  if (dragEffect == DragEffect::None) currentMomentum = {};
  // RestrictWithinBounds returns true when it has started a spring; the momentum must then go, or
  // LateUpdate would move the panel against it.
  if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && RestrictWithinBounds(false)) {
    currentMomentum = {};
  }
  // The flag is cleared before the callbacks, so listeners see isDragging() as false, and a press
  // without a drag notifies nobody. This runs after the restriction above, so a centring listener
  // retargets a spring just started there.
  const bool wasDragging = dragging_;
  dragging_ = false;
  if (wasDragging) RunAll(onDragFinished);
}

void UIScrollView::Drag(Vector2 pixelDelta) {
  if (!pressed_ || !isActiveAndEnabled()) return;
  if (!std::isfinite(pixelDelta.x) || !std::isfinite(pixelDelta.y)) {
    Debug::LogWarning("UIScrollView::Drag: a non-finite delta is ignored");
    return;
  }
  // The first delta, not the press, starts a drag; its listeners run before the content moves.
  if (!dragging_) {
    dragging_ = true;
    RunAll(onDragStarted);
  }
  // Pixels to UI units, then into the space the object's local position lives in.
  const float unitsPerPixel = UIRoot::ScreenSizeInUI().y / static_cast<float>(std::max(1, Screen::height()));
  // With a 720-unit root on a screen 1440 pixels high, one pixel is 0.5 units, so a 10-pixel drag
  // moves 5 units.
  const Vector3 world = ToVector3(pixelDelta) * unitsPerPixel;
  const Transform* parent = transform()->parent();
  const Vector3 offset = AxisFiltered(parent ? parent->InverseTransformVector(world) : world);
  MoveRelative(offset);
  // The running average uses the filtered offset, so blocked axes gather no momentum. Steady moves
  // of 8 from rest give 4, 6, 7 and so on towards 8.
  currentMomentum = (currentMomentum + offset) * 0.5f;
  // Copied for the same reason as in RunAll. Listeners get the raw pixel delta, not the filtered
  // offset in UI units.
  const auto listeners = onDragging;
  for (const auto& l : listeners) {
    if (l) l(pixelDelta);
  }
}

void UIScrollView::Scroll(float delta) {
  if (!isActiveAndEnabled() || !std::isfinite(delta) || !shouldMove()) return;
  const UIPanel* p = panel();
  const Vector2 view = p ? p->GetViewSize() : Vector2{};
  // The wheel moves a share of the view's size: delta 1, factor 0.25 and a view 400 high raise the
  // content by 100. x takes the opposite sign, and without a panel the view is zero and nothing
  // moves.
  MoveRelative(AxisFiltered({-delta * scrollWheelFactor * view.x, delta * scrollWheelFactor * view.y, 0}));
  // Wheel steps are pulled back at once, whatever dragEffect says, so no spring is started here.
  if (restrictWithinPanel) RestrictWithinBounds(true);
}

void UIScrollView::MoveRelative(Vector3 offset) {
  // Drag, wheel and momentum moves pass through this test, which keeps a NaN or infinity out of
  // the position and clip offset, where later additions could not remove it.
  if (!Finite(offset)) return;
  ShiftPanel(gameObject(), offset);
  UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 offset) {
  // The offset is given in world space; local position lives in the parent's space, so it is
  // converted there unless there is no parent.
  const Transform* parent = transform()->parent();
  MoveRelative(parent ? parent->InverseTransformVector(offset) : offset);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  const UIPanel* p = panel();
  if (!p) return false;
  const Bounds b = bounds();
  Vector3 offset = p->CalculateConstrainOffset(ToVector2(b.min()), ToVector2(b.max()));
  // Overflow along a blocked axis is dropped before the test below, so it neither moves the
  // content nor makes the result true.
  if (!canMoveHorizontally()) offset.x = 0;
  if (!canMoveVertically()) offset.y = 0;
  // The threshold is on the squared length, so corrections up to about 0.001 units count as
  // already inside.
  if (offset.sqrMagnitude() <= 1e-6f) return false;
  if (instant) {
    MoveRelative(offset);
    currentMomentum = {};
  } else {
    // The target is absolute, the current local position plus the correction, so it stays right
    // while the spring moves the panel.
    SpringPanel::Begin(gameObject(), transform()->localPosition + offset, 13.0f);
  }
  return true;
}

void UIScrollView::ResetPosition() {
  const UIPanel* p = panel();
  if (!p) return;
  // Motion is stopped before the empty-content return, so a reset halts coasting even with nothing
  // to line up.
  currentMomentum = {};
  DisableSpring();
  const Bounds b = bounds();
  if (b.size().sqrMagnitude() == 0.0f) return;  // no content: nothing to line up
  const Vector4 clip = p->finalClipRegion();
  // Shifting the panel by an offset moves the view over the content by minus that offset.
  Vector3 offset;
  // The clip region holds its centre in x and y and its size in z and w. With the view's left edge
  // at -100 and the content's at -250, the offset is 150, and the view slides over the content to
  // -250.
  if (canMoveHorizontally()) offset.x = (clip.x - clip.z * 0.5f) - b.min().x;
  if (canMoveVertically()) offset.y = (clip.y + clip.w * 0.5f) - b.max().y;
  if (offset.sqrMagnitude() > 1e-6f) MoveRelative(offset);
}

void UIScrollView::DisableSpring() {
  if (auto* spring = gameObject()->GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

void UIScrollView::UpdateScrollbars(bool /*recalculate*/) {
  const UIPanel* p = panel();
  if (!p || (!horizontalScrollBar && !verticalScrollBar)) return;
  const Bounds b = bounds();
  const Vector4 clip = p->finalClipRegion();
  auto value = [](float contentMin, float contentSize, float viewMin, float viewSize, float& size) {
    // Content that fits fills the bar and reads 0. Returning here also keeps the division below
    // away from a zero denominator.
    if (contentSize <= viewSize || contentSize <= 0.0f) {
      size = 1.0f;
      return 0.0f;
    }
    size = viewSize / contentSize;
    // Content 1000 wide from -500, seen through a view 250 wide from -125, gives size 0.25 and
    // value 375 / 750 = 0.5. The clamp holds the value at an end while content is pulled past an
    // edge.
    return std::clamp((viewMin - contentMin) / (contentSize - viewSize), 0.0f, 1.0f);
  };
  if (horizontalScrollBar) {
    horizontalScrollBar->value = value(b.min().x, b.size().x, clip.x - clip.z * 0.5f, clip.z,
                                       horizontalScrollBar->barSize);
  }
  // Negating y turns the content's top into its minimum, so the same formula gives 0 at the top
  // and 1 at the bottom.
  if (verticalScrollBar) {
    // Vertical bars read from the top.
    const float v = value(-b.max().y, b.size().y, -(clip.y + clip.w * 0.5f), clip.w, verticalScrollBar->barSize);
    verticalScrollBar->value = v;
  }
}

void UIScrollView::LateUpdate() {
  if (pressed_ || currentMomentum.sqrMagnitude() == 0.0f) return;
  MoveRelative(currentMomentum);
  // The move comes before the decay, so momentum 10 travels 10, 9, 8.1 and so on, about 100 units
  // in all. The stop threshold then makes it exactly zero, which the early return above relies on.
  currentMomentum = currentMomentum * kScrollMomentumDecay;
  if (currentMomentum.magnitude() < kScrollMomentumStop) currentMomentum = {};
  // Coasting past an edge: the momentum stops and the content springs back.
  if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
    const UIPanel* p = panel();
    const Bounds b = bounds();
    if (p && p->CalculateConstrainOffset(ToVector2(b.min()), ToVector2(b.max())).sqrMagnitude() > 1e-6f) {
      // Zero momentum makes the next frames return at the top, leaving the position to the spring.
      currentMomentum = {};
      RestrictWithinBounds(false);
    }
  }
}

void UIScrollView::RemapReferences(const ObjectMap& map) {
  horizontalScrollBar = map.Map(horizontalScrollBar);
  verticalScrollBar = map.Map(verticalScrollBar);
}

std::string UIScrollView::DumpState() const {
  return "movement=" + std::to_string(static_cast<int>(movement)) +
         " momentum=" + DumpFormat::Vec(currentMomentum) + (pressed_ ? " pressed" : "");
}

// ---- UIDragScrollView ------------------------------------------------------------------------

UIScrollView* UIDragScrollView::Target() {
  // The result is cached, and the search is repeated only while there is no view or the known one
  // is destroyed. It starts at this object and climbs, so the nearest view wins; null makes the
  // event handlers do nothing.
  if (!scrollView || scrollView->destroyed()) {
    scrollView = nullptr;
    for (const Transform* t = transform(); t && !scrollView; t = t->parent()) {
      scrollView = t->gameObject()->GetComponent<UIScrollView>();
    }
  }
  return scrollView;
}

void UIDragScrollView::Start() { Target(); }

void UIDragScrollView::OnPress(bool pressed) {
  if (UIScrollView* s = Target()) s->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
  if (UIScrollView* s = Target()) s->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta) {
  if (UIScrollView* s = Target()) s->Scroll(delta);
}

// ---- UICenterOnChild -------------------------------------------------------------------------

UIScrollView* UICenterOnChild::FindScrollView() const {
  // Nothing is cached here, so each call follows the current hierarchy.
  for (const Transform* t = transform(); t; t = t->parent()) {
    if (auto* s = t->gameObject()->GetComponent<UIScrollView>()) return s;
  }
  return nullptr;
}

void UICenterOnChild::Start() {
  // The flag keeps a second Start from adding the listener twice; it stays false when no view was
  // found.
  if (hooked_) return;
  if (UIScrollView* s = FindScrollView()) {
    hooked_ = true;
    // The view's list may outlive this component, so the listener holds a handle instead of this
    // and does nothing when it no longer resolves or the component is inactive.
    Handle<Component> self = handle();
    s->onDragFinished.push_back([self] {
      if (auto* c = dynamic_cast<UICenterOnChild*>(self.Get()); c && c->isActiveAndEnabled()) c->Recenter();
    });
  }
}

void UICenterOnChild::Recenter() {
  UIScrollView* s = FindScrollView();
  const UIPanel* p = s ? s->panel() : nullptr;
  if (!p) {
    Debug::LogWarning("UICenterOnChild needs a scroll view with a panel above it");
    return;
  }
  const auto corners = p->worldCorners();
  // Corners 0 and 2 are treated as opposite, so their average is the middle of the view.
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (Transform* child : transform()->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    const float d = (child->position() - centre).sqrMagnitude();
    // Squared distances order the same as real ones, and the strict comparison lets the earlier
    // child win a tie. With no active child nothing moves.
    if (!best || d < bestDistance) {
      best = child;
      bestDistance = d;
    }
  }
  if (best) CenterOn(best);
}

void UICenterOnChild::CenterOn(Transform* target) {
  UIScrollView* s = FindScrollView();
  const UIPanel* p = s ? s->panel() : nullptr;
  if (!p || !target) return;
  const auto corners = p->worldCorners();
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const Transform* panelParent = s->transform()->parent();
  // Moving the panel by this vector carries its children along and brings the target to the
  // centre; blocked axes and depth are then removed from it.
  const Vector3 worldShift = centre - target->position();
  Vector3 offset = panelParent ? panelParent->InverseTransformVector(worldShift) : worldShift;
  if (!s->canMoveHorizontally()) offset.x = 0;
  if (!s->canMoveVertically()) offset.y = 0;
  offset.z = 0;
  centered_ = target->gameObject()->handle();
  // Leftover momentum would make LateUpdate push the panel off the spring's path.
  s->currentMomentum = {};
  SpringPanel* spring = SpringPanel::Begin(s->gameObject(), s->transform()->localPosition + offset, springStrength);
  // Set after Begin, which clears the spring's callback, and copied so that later centrings still
  // have it.
  if (spring) spring->onFinished = onFinished;
}

std::string UICenterOnChild::DumpState() const {
  const GameObject* c = centered_.Get();
  return std::string("centred=") + (c ? c->name() : "-");
}

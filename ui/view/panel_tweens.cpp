/*
 * Turns a tween's factor into a clip region, a position or a widget size. Targets are held by
 * handle and looked up at each update, so a tween whose panel or widget is gone leaves it alone.
 * The two Begin functions find or add the tween on the target's own object and set its end points,
 * while Awake or Start looks for a target on the tween's object.
 */
#include "ui/view/panel_tweens.h"

#include "engine/dump_format.h"
#include "ui/widgets/ui_utilities.h"

namespace {
template <class V>
V Lerp(V from, V to, float f) {
  return from * (1.0f - f) + to * f;
}
// For Vector4 arguments this plain overload wins over the template, which needs the type's own *
// and + operators.
Vector4 Lerp(Vector4 a, Vector4 b, float f) {
  return {a.x * (1.0f - f) + b.x * f, a.y * (1.0f - f) + b.y * f, a.z * (1.0f - f) + b.z * f,
          a.w * (1.0f - f) + b.w * f};
}
}  // namespace

// ---- TweenPanelClipping ----------------------------------------------------------------------

void TweenPanelClipping::Awake() {
  // A panel that was already assigned is kept, and only an empty handle is filled.
  if (!panel) panel = ObjectMap::HandleOf(gameObject()->GetComponent<UIPanel>());
}

void TweenPanelClipping::OnUpdate(float factor, bool /*isFinished*/) {
  if (UIPanel* p = panel.Get()) UIUtilities::SetPanelSize(p, Lerp(from, to, factor));
}

// ---- TweenPanelPosition ----------------------------------------------------------------------

void TweenPanelPosition::Awake() { panel_ = ObjectMap::HandleOf(gameObject()->GetComponent<UIPanel>()); }

void TweenPanelPosition::OnUpdate(float factor, bool isFinished) {
  const Vector3 v = Lerp(from, to, factor);
  // Read before the base class moves the transform, because the shift is measured from the
  // position still in force.
  const Vector3 current = transform()->localPosition;
  if (UIPanel* p = panel_.Get()) {
    // Going from x = 10 to 30 changes the region's x by -20 while the transform gains 20, so their
    // sum stays the same. Without a panel only the transform moves.
    p->baseClipRegion.x += current.x - v.x;
    p->baseClipRegion.y += current.y - v.y;
    p->SetDirty();
  }
  TweenPosition::OnUpdate(factor, isFinished);
}

// ---- TweenPanelSize --------------------------------------------------------------------------

TweenPanelSize* TweenPanelSize::Begin(UIPanel* panel, Vector2 size) {
  if (!panel || panel->destroyed()) return nullptr;
  GameObject* o = panel->gameObject();
  auto* tween = o->GetComponent<TweenPanelSize>();
  if (!tween) tween = o->AddComponent<TweenPanelSize>();
  tween->panel = ObjectMap::HandleOf(panel);
  const Vector4 r = panel->baseClipRegion;
  tween->from = r;
  // Shrinking {0, 0, 200, 100} to 100 by 50 gives the centre (-50, -25). The left edge stays at
  // -100 and the bottom edge at -50.
  tween->to = {r.x - (r.z - size.x) / 2.0f, r.y - (r.w - size.y) / 2.0f, size.x, size.y};
  return tween;
}

void TweenPanelSize::Start() {
  if (!panel) panel = ObjectMap::HandleOf(gameObject()->GetComponent<UIPanel>());
}

void TweenPanelSize::OnUpdate(float factor, bool /*isFinished*/) {
  UIPanel* p = panel.Get();
  if (!p) return;
  value = Lerp(from, to, factor);
  p->baseClipRegion = value;
  p->SetDirty();
}

// ---- TweenWidgetSize -------------------------------------------------------------------------

TweenWidgetSize* TweenWidgetSize::Begin(UIWidget* widget, float duration, Vector2 size) {
  if (!widget || widget->destroyed()) return nullptr;
  auto* tween = BeginTween<TweenWidgetSize>(widget->gameObject(), duration);
  if (!tween) return nullptr;
  tween->widget = ObjectMap::HandleOf(widget);
  tween->from = {static_cast<float>(widget->width()), static_cast<float>(widget->height())};
  tween->to = size;
  tween->value = tween->from;
  // Samples the end point inside this call, so the new size does not wait for an update.
  if (duration <= 0.0f) tween->Sample(1.0f, false);
  return tween;
}

void TweenWidgetSize::Start() {
  if (!widget) widget = ObjectMap::HandleOf(gameObject()->GetComponent<UIWidget>());
  // Replaces the stored value with the widget's size at start, whatever it was set to before.
  if (UIWidget* w = widget.Get()) value = {static_cast<float>(w->width()), static_cast<float>(w->height())};
}

void TweenWidgetSize::OnUpdate(float factor, bool /*isFinished*/) {
  UIWidget* w = widget.Get();
  if (!w) return;
  // The value keeps its fraction although the widget does not: halfway from 100 to 103 it holds
  // 101.5 and the width becomes 101.
  value = Lerp(from, to, factor);
  // SetWidth cuts toward zero (NaN gives 0, infinities the int limits).
  w->SetWidth(value.x);
  w->SetHeight(value.y);
}

std::string TweenWidgetSize::ValueState() const {
  return "size " + DumpFormat::Number(from.x) + "x" + DumpFormat::Number(from.y) + "->" +
         DumpFormat::Number(to.x) + "x" + DumpFormat::Number(to.y);
}

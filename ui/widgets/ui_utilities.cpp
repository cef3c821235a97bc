/*
 * Changes and measures the toolkit's object tree through free functions that keep no state between
 * calls. The forms that take a receiver resolve it to an object, look up a component or walk the
 * subtree, and in many cases hand over to an overload that takes the component pointer and rejects
 * null or destroyed ones. Several functions write plain fields and then call MarkAsChanged or
 * SetDirty, which is how the toolkit learns of the change. Anchors and stretches are run by hand
 * before they are switched off or removed, so their layout is applied within the call.
 */
#include "ui/widgets/ui_utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/juv_log.h"
#include "ui/navigation_commander.h"

namespace {

// Folds the null test and the destroyed test into one pointer, so callers need a single check. It
// looks at destroyed() only: a component merely marked for removal still passes, which is why
// LiveIn and StopSprings test destroying() themselves.
template <class T>
T* Live(T* p) {
  return p && !p->destroyed() ? p : nullptr;
}

// Float to a widget size or amount: NaN gives 0, infinities the int limits.
int ToInt(float value) { return Mathf::ToIntClamped(value); }

// The sum is formed in 64 bits because signed int overflow is undefined. The largest int plus 1
// stays the largest int instead of turning negative.
int AddClamped(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Springs are disabled before Destroy because the component lives on until the end of the frame
// and could otherwise move the panel once more. Those already being destroyed are skipped.
void StopSprings(UIPanel* panel) {
  for (const auto& c : panel->gameObject()->components()) {
    if (auto* spring = dynamic_cast<SpringPanel*>(c.get()); spring && !spring->destroying()) {
      spring->SetEnabled(false);
      GameObject::Destroy(spring);
    }
  }
}

// A component being removed counts as gone for the anchor and stretch switches.
template <class T>
std::vector<T*> LiveIn(GameObject* o, bool includeInactive) {
  std::vector<T*> out = o->GetComponentsInChildren<T>(includeInactive);
  std::erase_if(out, [](T* c) { return c->destroying(); });
  return out;
}

// Destroy takes effect at the end of the frame; disabling first stops the component's effect at
// once.
void RemoveNow(Component* c) {
  c->SetEnabled(false);
  GameObject::Destroy(c);
}

void AssignLayer(Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (Transform* child : t->children()) AssignLayer(child, layer);
}

// The depth rises by one only when a panel is passed; objects without one hand the value on
// unchanged. With depth 5, a panel on the root gets 5, a plain child passes on 6, a panel below it
// gets 6, and panels under that one get 7.
void SetDepths(Transform* t, int depth) {
  int next = depth;
  if (auto* panel = t->gameObject()->GetComponent<UIPanel>()) {
    panel->depth = depth;
    next = AddClamped(depth, 1);
  }
  for (Transform* child : t->children()) SetDepths(child, next);
}

void ColorRecursively(Transform* t, Color color, bool includeLabels) {
  if (auto* widget = t->gameObject()->GetComponent<UIWidget>()) {
    // typeid compares the exact dynamic type, where a dynamic_cast would also match classes
    // derived from UILabel. A skipped label does not stop the walk; its children are still
    // visited.
    if (includeLabels || typeid(*widget) != typeid(UILabel)) {
      widget->color = color;
      widget->MarkAsChanged();
    }
  }
  for (Transform* child : t->children()) ColorRecursively(child, color, includeLabels);
}

}  // namespace

// The destroyed test happens once, at construction. gameObject() later returns the stored raw
// pointer without testing again, so a receiver should not be kept beyond the call it was made for.
UIReceiver::UIReceiver(GameObject* object) : object_(Live(object)) {}
UIReceiver::UIReceiver(const Component* component) {
  if (component && !component->destroyed()) object_ = Live(component->gameObject());
}
UIReceiver::UIReceiver(Transform* transform) : UIReceiver(transform ? transform->gameObject() : nullptr) {}
UIReceiver::UIReceiver(const Transform* transform)
    : UIReceiver(transform ? transform->gameObject() : nullptr) {}

namespace UIUtilities {

// ---- Activation, hierarchy and components ----------------------------------------------------

void SetActive(UIReceiver receiver, bool state) { NGUITools::SetActive(receiver.gameObject(), state); }

bool IsActive(UIReceiver receiver) { return NGUITools::GetActive(receiver.gameObject()); }

void AssignLayerRecursivly(UIReceiver receiver, int layer) {
  if (Transform* t = receiver.transform()) AssignLayer(t, layer);
}

void DestroyChildren(UIReceiver receiver) {
  Transform* t = receiver.transform();
  if (!t) return;
  const std::vector<Transform*> children = t->children();
  for (Transform* child : children) GameObject::Destroy(child->gameObject());
}

void DestroyChildrenImmediate(UIReceiver receiver) {
  Transform* t = receiver.transform();
  if (!t) return;
  // A copy of the list is walked, because destroying a child at once can take it out of the
  // parent's own list during the loop.
  const std::vector<Transform*> children = t->children();
  for (Transform* child : children) GameObject::DestroyImmediate(child->gameObject());
}

void SetAttachedColliderState(UIReceiver receiver, bool enabled) {
  SetAttachedComponentState<BoxCollider>(receiver, enabled);
}

void SetBoxColliderSize(UIReceiver receiver, Vector3 size) {
  if (GameObject* o = receiver.gameObject()) SetBoxColliderSize(o->GetComponent<BoxCollider>(), size, false);
}

void SetBoxColliderSize(BoxCollider* collider, Vector3 size, bool keepMinEdges) {
  if (!Live(collider)) return;
  // Must run before the new size is stored, since it needs the old one. Growing from 10 to 14
  // moves the centre by 2, so the minimum edge stays put: c - 5 equals (c + 2) - 7.
  if (keepMinEdges) collider->center = collider->center + (size - collider->size) * 0.5f;
  collider->size = size;
}

void SetBoxColliderWidth(UIReceiver receiver, float width) {
  GameObject* o = receiver.gameObject();
  auto* box = o ? o->GetComponent<BoxCollider>() : nullptr;
  if (box) box->size = {width, box->size.y, 0.0f};
}

// ---- Widgets and labels ----------------------------------------------------------------------

void ChangeSpriteName(UISprite* sprite, const std::string& name, bool makePixelPerfect, bool doubleSize) {
  if (!Live(sprite)) return;
  sprite->SetSpriteName(name);
  if (makePixelPerfect) sprite->MakePixelPerfect();
  // Doubling comes after MakePixelPerfect so that it starts from the size that call left. Without
  // makePixelPerfect it doubles the current size, so repeated calls keep enlarging the sprite
  // until the clamp.
  if (doubleSize) {
    sprite->SetWidth(static_cast<float>(AddClamped(sprite->width(), sprite->width())));
    sprite->SetHeight(static_cast<float>(AddClamped(sprite->height(), sprite->height())));
  }
}

void SetWidgetDimensions(UIWidget* widget, int width, int height) {
  if (!Live(widget)) return;
  widget->SetWidth(static_cast<float>(width));
  widget->SetHeight(static_cast<float>(height));
}

void SetWidgetDimensions(UIWidget* widget, Vector2 size) {
  SetWidgetDimensions(widget, ToInt(size.x), ToInt(size.y));
}

void SetWidgetDimensions(UIReceiver receiver, int width, int height) {
  if (GameObject* o = receiver.gameObject()) SetWidgetDimensions(o->GetComponent<UIWidget>(), width, height);
}

void SetWidgetDimensions(UIReceiver receiver, Vector2 size) {
  if (GameObject* o = receiver.gameObject()) SetWidgetDimensions(o->GetComponent<UIWidget>(), size);
}

void IncrementWidgetDimensions(UIWidget* widget, Vector2 delta) {
  // Tested here because the current size is read below, before either setter is called. The
  // increments may be negative; only the int range limits the sum.
  if (!Live(widget)) return;
  widget->SetWidth(static_cast<float>(AddClamped(widget->width(), ToInt(delta.x))));
  widget->SetHeight(static_cast<float>(AddClamped(widget->height(), ToInt(delta.y))));
}

void IncrementWidgetDimensions(UIReceiver receiver, Vector2 delta) {
  if (GameObject* o = receiver.gameObject()) IncrementWidgetDimensions(o->GetComponent<UIWidget>(), delta);
}

void SetLabelFontSize(UILabel* label, int size) {
  if (Live(label)) label->SetFontSize(size);
}

void SetLabelFontSize(UIReceiver receiver, int size) {
  if (GameObject* o = receiver.gameObject()) SetLabelFontSize(o->GetComponent<UILabel>(), size);
}

void SetLabelFont(UILabel* label, const std::string& resourcePath) {
  if (!Live(label)) return;
  // "UI/Fonts/Title" gives "Title"; a path without a slash is used whole.
  const auto slash = resourcePath.rfind('/');
  const std::string name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
  if (label->font() == name) return;
  label->SetFont(name);
}

void TruncateStringWithEllipsis(UILabel* label) {
  if (!Live(label) || label->overflow() == UILabelOverflow::ResizeFreely) return;
  TruncateStringWithEllipsis(label, label->width());
}

void TruncateStringWithEllipsis(UILabel* label, int maxWidth) {
  if (!Live(label)) return;
  label->UpdateNGUIText();
  const std::string& text = label->text();
  auto printedWidth = [&](std::string_view s) { return ToInt(label->CalculatePrintedSize(s).x); };
  if (printedWidth(text) <= label->width()) return;
  // Cutting happens on code points, so a multi-byte UTF-8 character is never split.
  const std::u32string points = DecodeUtf8(text);
  // Widened before the subtraction so that the smallest int cannot overflow. The comparison in
  // fits is strict: maxWidth 100 gives a limit of 99, so the result prints at most 98 wide.
  const int64_t limit = static_cast<int64_t>(maxWidth) - 1;
  auto candidate = [&](size_t n) { return EncodeUtf8(points.substr(0, n)) + std::string(kEllipsis); };
  auto fits = [&](size_t n) { return printedWidth(candidate(n)) < limit; };
  if (points.empty()) return;
  // Without line breaks or colour tags, and with no negative advance, a longer prefix never
  // prints narrower, so the longest fitting prefix can be searched for; otherwise try each
  // length from the longest down.
  const UIFontMetrics& m = UIFont::Metrics(label->font());
  bool monotone = m.defaultAdvance >= 0.0f && points.find(U'\n') == std::u32string::npos &&
                  points.find(U'[') == std::u32string::npos;
  // One negative advance in the font is enough to rule out the search, whether or not the text
  // uses that character.
  for (const auto& [c, advance] : m.advances) monotone = monotone && advance >= 0.0f;
  if (monotone) {
    // When even the bare ellipsis is too wide, the label keeps its full text.
    if (!fits(0)) return;
    size_t lo = 0, hi = points.size() - 1;  // fits(lo) holds; find the largest
    while (lo < hi) {
      // The middle is rounded up. With lo = 3 and hi = 4 it gives 4, and either branch then ends
      // the loop; rounding down would give 3, and a fitting 3 would leave lo unchanged forever.
      // Since hi starts at size - 1, at least one code point is always dropped.
      const size_t mid = lo + (hi - lo + 1) / 2;
      if (fits(mid)) lo = mid;
      else hi = mid - 1;
    }
    label->SetText(candidate(lo));
    return;
  }
  // The test runs before the decrement, so the body sees size - 1 down to 0 and the unsigned
  // counter never wraps inside it. If no length fits, the text stays as it was.
  for (size_t n = points.size(); n-- > 0;) {
    if (fits(n)) {
      label->SetText(candidate(n));
      return;
    }
  }
}

namespace {
// The fit rule shared by shrinking and growing: the smaller ratio wins, a zero limit is free.
void FitKeepingRatio(UIWidget* widget, Vector2 limit) {
  // A 200 x 100 widget with limit (100, 80) has ratios 0.5 and 0.8, so both sides take 0.5 and it
  // becomes 100 x 50. With limit (100, 0) the height is free and the width's 0.5 is used again.
  const float width = static_cast<float>(widget->width());
  const float height = static_cast<float>(widget->height());
  // Keeps the divisions below away from a zero width or height; such a widget has no ratio to
  // keep.
  if (widget->width() <= 0 || widget->height() <= 0) return;
  const float sy = limit.y / height;
  if (limit.x != 0.0f) {
    const float sx = limit.x / width;
    if (sx < sy || limit.y == 0.0f) {
      widget->SetDimensions(width * sx, height * sx);
      return;
    }
  }
  // Reached when the height's ratio decides or the width is free. With both limits zero nothing is
  // resized.
  if (sy > 0.0f && limit.y != 0.0f) widget->SetDimensions(width * sy, height * sy);
}
}  // namespace

void ScaleWidgetToFit(UIWidget* widget, Vector2 maxSize) {
  if (!Live(widget) || !Finite(maxSize)) return;
  // One axis over its limit is enough. That axis has a ratio below 1 and the fit takes the smaller
  // ratio, so the widget shrinks even when the other axis has room.
  const bool over = (maxSize.x > 0.0f && ToInt(maxSize.x) < widget->width()) ||
                    (maxSize.y > 0.0f && ToInt(maxSize.y) < widget->height());
  if (over) FitKeepingRatio(widget, maxSize);
}

void ExpandWidgetToFit(UIWidget* widget, Vector2 minSize) {
  if (!Live(widget) || !Finite(minSize)) return;
  const bool under = (minSize.x > 0.0f && widget->width() < ToInt(minSize.x)) ||
                     (minSize.y > 0.0f && widget->height() < ToInt(minSize.y));
  if (under) FitKeepingRatio(widget, minSize);
}

void ScaleWidgetToFitRatio(UIWidget* widget, Vector2 size) {
  if (!Live(widget) || widget->height() <= 0 || !Finite(size)) return;
  // A 50 x 20 widget and size (30, 60): the larger component is 60, the factor is 60 / 20 = 3, and
  // the widget becomes 150 x 60. The width follows the factor and may exceed both components.
  const float s = std::max(size.x, size.y) / static_cast<float>(widget->height());
  widget->SetDimensions(std::ceil(static_cast<float>(widget->width()) * s),
                        std::ceil(static_cast<float>(widget->height()) * s));
}

Vector2 GetRelativeSize(UIReceiver receiver) {
  Transform* t = receiver.transform();
  if (!t) return {};
  const Vector3 size = NGUIMath::CalculateRelativeWidgetBounds(t).size();
  return {size.x * t->localScale.x, size.y * t->localScale.y};
}

Vector2 GetWidgetRelativeSize(UIWidget* widget) {
  if (!Live(widget)) return {};
  return {static_cast<float>(widget->width()), static_cast<float>(widget->height())};
}

Vector2 GetLabelRelativeSize(UILabel* label) {
  if (!Live(label)) return {};
  const Vector2 printed = label->printedSize();
  // A freely resizing label has no fixed box to cut the text, so the printed size counts whole.
  // Otherwise each axis is capped by the label: text printed at 120 x 20 in a 100 x 30 label gives
  // 100 x 20.
  if (label->overflow() == UILabelOverflow::ResizeFreely) return printed;
  return {std::min(printed.x, static_cast<float>(label->width())),
          std::min(printed.y, static_cast<float>(label->height()))};
}

std::shared_ptr<UIAtlas> GetUIAtlas(UISprite* sprite) { return Live(sprite) ? sprite->atlas : nullptr; }

bool DoesAtlasContainSprite(const UIAtlas* atlas, const std::string& name) {
  return atlas && atlas->Contains(name);
}

// ---- Colour and alpha ------------------------------------------------------------------------

void ColorWidget(UIWidget* widget, Color color) {
  if (!Live(widget)) return;
  widget->color = color;
  // The colour is written straight to a field, so the toolkit has to be told of it separately.
  widget->MarkAsChanged();
}

void ColorWidgetsRecursively(UIReceiver receiver, Color color, bool includeLabels) {
  if (Transform* t = receiver.transform()) ColorRecursively(t, color, includeLabels);
}

void SetAlpha(UIReceiver receiver, float alpha) {
  GameObject* o = receiver.gameObject();
  if (!o) return;
  // An object carrying both a widget and a panel has only the widget changed. With neither, the
  // panel overload receives null and ignores it.
  if (auto* widget = o->GetComponent<UIWidget>()) SetAlpha(widget, alpha);
  else SetAlpha(o->GetComponent<UIPanel>(), alpha);
}

void SetAlpha(UIPanel* panel, float alpha) {
  if (!Live(panel)) return;
  panel->alpha = alpha;
  panel->SetDirty();
}

void SetAlpha(UIWidget* widget, float alpha) {
  if (!Live(widget)) return;
  widget->SetAlpha(alpha);
  widget->MarkAsChanged();
}

std::string ColorToRrGgBbString(Color color) { return NGUITools::EncodeColor(color); }

Color RrGgBbStringToColor(std::string_view text) { return NGUITools::ParseColor(text, 0); }

// ---- Depth -----------------------------------------------------------------------------------

void IncrementWidgetDepths(UIReceiver receiver, int amount) {
  for (UIWidget* w : GetAttachedComponents<UIWidget>(receiver)) w->depth = AddClamped(w->depth, amount);
}

void SetWidgetDepth(UIReceiver receiver, int depth) {
  for (UIWidget* w : GetAttachedComponents<UIWidget>(receiver)) w->depth = depth;
}

void IncrementPanelDepths(UIReceiver receiver, int amount) {
  for (UIPanel* p : GetAttachedComponents<UIPanel>(receiver)) p->depth = AddClamped(p->depth, amount);
}

void SetPanelDepthRecursively(UIReceiver receiver, int depth) {
  if (Transform* t = receiver.transform()) SetDepths(t, depth);
}

int GetHighestPanelDepth(UIReceiver receiver) {
  const auto panels = GetAttachedComponents<UIPanel>(receiver);
  if (panels.empty()) return 0;
  // Starting from a real panel rather than from 0 lets negative depths win: -7 and -3 give -3. A
  // result of 0 can therefore mean either no panels or a highest depth of 0.
  int highest = panels.front()->depth;
  for (const UIPanel* p : panels) highest = std::max(highest, p->depth);
  return highest;
}

// ---- Panels and clipping ---------------------------------------------------------------------

void SetPanelSize(UIPanel* panel, Vector2 size, bool keepMinEdges) {
  if (!Live(panel) || panel->clipping == UIClipping::None) return;
  if (!Finite(size)) {
    JUVLog::Warning("UIUtilities.SetPanelSize: the size is not finite; the panel is left as it was");
    return;
  }
  Vector4 r = panel->baseClipRegion;
  // Folding the offset into the centre keeps the window where it is seen now: centre 10 with
  // offset 5 becomes centre 15 with offset 0. The offset is cleared below so that it does not
  // count twice.
  r.x += panel->clipOffset.x;
  r.y += panel->clipOffset.y;
  // The region is stored as centre and size, so holding the minimum edges means moving the centre
  // by half the growth. From centre 0 and width 100 to width 160 the centre moves to 30, and the
  // left edge stays at -50. The old size is needed here, so this comes before r.z and r.w are
  // replaced.
  if (keepMinEdges) {
    r.x += (size.x - r.z) / 2.0f;
    r.y += (size.y - r.w) / 2.0f;
  }
  r.z = size.x;
  r.w = size.y;
  panel->clipOffset = {};
  panel->baseClipRegion = r;
  panel->SetDirty();
}

void SetPanelSize(UIReceiver receiver, Vector2 size, bool keepMinEdges) {
  GameObject* o = receiver.gameObject();
  if (!o) return;
  UIPanel* panel = o->GetComponent<UIPanel>();
  if (!panel) {
    const auto below = o->GetComponentsInChildren<UIPanel>(false);
    if (!below.empty()) panel = below.front();
  }
  SetPanelSize(panel, size, keepMinEdges);
}

Vector2 GetPanelSize(const UIPanel* panel) {
  if (!panel || panel->destroyed()) return {};
  return {panel->baseClipRegion.z, panel->baseClipRegion.w};
}

Vector2 GetPanelSize(UIReceiver receiver) {
  GameObject* o = receiver.gameObject();
  return o ? GetPanelSize(o->GetComponent<UIPanel>()) : Vector2{};
}

void ResizeClippingForPanel(UIPanel* panel) {
  if (!Live(panel)) return;
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // A negative width stands for a size that is not available yet; using it would give the panel a
  // negative clip width.
  if (screen.x < 0.0f) {
    JUVLog::Warning("UIUtilities.ResizeClippingForPanel: the screen size is not known yet");
    return;
  }
  // The region's x is its centre, so a width of 960 gives centre 480 and a window from 0 to 960.
  // The vertical part and the clip offset are not touched.
  panel->baseClipRegion.x = screen.x / 2.0f;
  panel->baseClipRegion.z = screen.x;
  panel->SetDirty();
}

void CenterPanelOnObject(UIPanel* panel, const Transform* target, Vector3 offset, bool horizontal,
                         bool vertical) {
  if (!horizontal && !vertical) return;
  if (!Live(panel) || !target || target->gameObject()->destroyed()) return;
  Transform* pt = panel->transform();
  const Vector3 world = target->position();
  // localPosition is measured in the parent's space, so the target is brought into that space
  // first; for a panel without a parent, world space is the same thing.
  const Vector3 converted = pt->parent() ? pt->parent()->InverseTransformPoint(world) : world;
  const Vector2 d{converted.x - offset.x, converted.y - offset.y};
  // The two changes cancel for the clip window. With the target at 50 and offset 20, d is 30: the
  // panel and its contents move by -30 while the clip centre moves by +30 inside the panel, which
  // holds the window still at unit scale. Changing one without the other would scroll the window
  // away.
  if (horizontal) {
    pt->localPosition.x -= d.x;
    panel->baseClipRegion.x += d.x;
  }
  if (vertical) {
    pt->localPosition.y -= d.y;
    panel->baseClipRegion.y += d.y;
  }
  // A spring still running would go on pulling the panel towards its own target and undo the
  // placement.
  StopSprings(panel);
}

void CenterPanelOnObject(UIPanel* /*panel*/, const Transform* /*target*/, Vector3 /*offset*/) {}

void OffSetPanelBy(UIPanel* panel, Vector2 amount) {
  if (!Live(panel)) return;
  Transform* t = panel->transform();
  t->localPosition.x -= amount.x;
  t->localPosition.y -= amount.y;
  panel->baseClipRegion.x += amount.x;
  panel->baseClipRegion.y += amount.y;
  StopSprings(panel);
}

void RefreshPanels(UIReceiver receiver) {
  for (UIPanel* p : GetAttachedComponents<UIPanel>(receiver)) p->SetDirty();
}

void ForceRefreshPanel(UIReceiver receiver) {
  GameObject* o = receiver.gameObject();
  UIPanel* panel = o ? o->GetComponent<UIPanel>() : nullptr;
  if (!panel) return;
  // The original value is saved and written back, not recomputed by adding 0.01, so repeated calls
  // cause no rounding drift. Both SetAlpha calls mark the panel dirty.
  const float a = panel->alpha;
  SetAlpha(panel, a - 0.01f);
  SetAlpha(panel, a);
}

bool IsWidgetVisibleWithinPanel(const UIPanel* panel, UIReceiver receiver) {
  Transform* t = receiver.transform();
  if (!panel || panel->destroyed() || !t) return false;
  // The test uses the world-space box around all widgets of the subtree, so a rotated object is
  // judged by its enclosing box. The corners go in as upper left, upper right, lower left and
  // lower right, all at the depth of the box's centre.
  const Bounds b = NGUIMath::CalculateAbsoluteWidgetBounds(t);
  const Vector3 lo = b.min(), hi = b.max();
  const float z = b.center.z;
  return panel->IsVisible({lo.x, hi.y, z}, {hi.x, hi.y, z}, {lo.x, lo.y, z}, {hi.x, lo.y, z});
}

// ---- Anchors, stretching and tweens ----------------------------------------------------------

void RemoveAnchors(UIReceiver receiver) {
  if (!receiver) return;
  // Disabled anchors and those on inactive objects are included, so each one is run once more and
  // its placement applied before it goes. Awake and Start are called by hand because the engine
  // may not have started a component on an inactive object.
  for (UIAnchor* a : LiveIn<UIAnchor>(receiver.gameObject(), true)) {
    a->Awake();
    a->Start();
    a->Update();
    a->OnDestroy();
    RemoveNow(a);
  }
}

void RemoveStretch(UIReceiver receiver) {
  if (!receiver) return;
  // Only the active part of the subtree is searched, so stretches on inactive objects remain in
  // place.
  for (UIStretch* s : LiveIn<UIStretch>(receiver.gameObject(), false)) {
    s->Start();
    s->Update();
    s->OnDestroy();
    RemoveNow(s);
  }
}

void DisableAnchors(UIReceiver receiver) {
  if (!receiver) return;
  for (UIAnchor* a : LiveIn<UIAnchor>(receiver.gameObject(), true)) {
    // Anchors already off are skipped, which makes a second call harmless: it does not move
    // objects that were placed by hand since the first.
    if (!a->enabled()) continue;
    a->Awake();
    a->Start();
    a->Update();
    a->SetEnabled(false);
  }
}

void EnableAnchors(UIReceiver receiver) {
  if (!receiver) return;
  for (UIAnchor* a : LiveIn<UIAnchor>(receiver.gameObject(), true)) {
    // An anchor already on is not started again. One that is switched on is run immediately, so
    // the object is in position when the call returns.
    if (a->enabled()) continue;
    a->SetEnabled(true);
    a->Awake();
    a->Start();
    a->Update();
  }
}

void DisableStretch(UIReceiver receiver) {
  if (!receiver) return;
  for (UIStretch* s : LiveIn<UIStretch>(receiver.gameObject(), false)) {
    // The final Update comes before disabling, so the widget keeps a size computed from the
    // current layout.
    if (!s->enabled()) continue;
    s->Start();
    s->Update();
    s->SetEnabled(false);
  }
}

void EnableStretch(UIReceiver receiver) {
  if (!receiver) return;
  for (UIStretch* s : LiveIn<UIStretch>(receiver.gameObject(), false)) {
    // The stretch is applied before it is enabled, so the size is already up to date when the
    // engine's own updates take over.
    if (s->enabled()) continue;
    s->Start();
    s->Update();
    s->SetEnabled(true);
  }
}

void RemoveAllAnimations(UIReceiver receiver) {
  for (UITweener* tween : GetAttachedComponents<UITweener>(receiver)) {
    // Tweens already on their way out are left alone, so Remove is not called on them a second
    // time.
    if (!tween->destroying()) tween->Remove();
  }
}

void PositionRelativeToScreen(UIReceiver receiver, UIAnchor::Side side) {
  GameObject* o = receiver.gameObject();
  // The camera is checked before the anchor is added, so a failed call leaves no component behind.
  if (!o || !NavigationCommander::SharedInstance().GetUICamera()) return;
  auto* anchor = o->AddComponent<UIAnchor>();
  // The anchor is temporary. Its side and its run-once flag are set before Start, and it is
  // disabled and destroyed in the same call, so the object does not follow later screen changes.
  anchor->side = side;
  anchor->runOnlyOnce = true;
  anchor->Start();
  anchor->OnDestroy();
  RemoveNow(anchor);
}

// ---- Placement -------------------------------------------------------------------------------

void CenterObject(UIReceiver receiver, bool horizontal, bool vertical) {
  Transform* t = receiver.transform();
  if (!t) return;
  const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(t);
  // If the content's centre lies at (15, -4) from the object's origin, the object moves to (-15,
  // 4), which at unit scale puts that centre on the parent's origin. An axis whose flag is off
  // keeps its position.
  if (horizontal) t->localPosition.x = -b.center.x;
  if (vertical) t->localPosition.y = -b.center.y;
}

void PositionRelativeToObject(Transform* target, const Transform* reference, UIPivot pivot, Vector2 offset) {
  if (!target || target->gameObject()->destroyed() || !reference || reference->gameObject()->destroyed()) {
    return;
  }
  const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(reference);
  const Vector3 s = b.size();
  Vector3 p = reference->localPosition;
  // The pivot number is read as a 3 x 3 grid: column 0 is left and 2 is right, row 0 is top and 2
  // is bottom. Pivot 5 gives column 2, row 1, so only x changes: a reference at x = 100, 40 wide
  // and centred on its origin, with offset 10 gives 100 + 20 + 10 = 130. A middle column or row
  // ignores that axis's offset.
  const int v = static_cast<int>(pivot);
  if (v >= 0 && v <= 8) {
    const int column = v % 3, row = v / 3;
    if (column == 2) p.x = p.x + b.center.x + s.x / 2.0f + offset.x;
    else if (column == 0) p.x = p.x + b.center.x - s.x / 2.0f - offset.x;
    if (row == 0) p.y = p.y + b.center.y + s.y / 2.0f + offset.y;
    else if (row == 2) p.y = p.y + b.center.y - s.y / 2.0f - offset.y;
  }
  // The result is in the reference's parent space, so it lines up only when both transforms share
  // a parent or have parents with matching spaces.
  target->localPosition = p;
}

// ---- Textures, resources and logging ---------------------------------------------------------

bool ChangeTexture(UITexture* uiTexture, const std::string& resourcePath, bool makePixelPerfect) {
  if (!Live(uiTexture)) return false;
  auto texture = Resources::Load<Texture2D>(resourcePath);
  if (!texture) return false;
  ChangeTexture(uiTexture, std::move(texture), makePixelPerfect);
  return true;
}

bool ChangeTexture(UITexture* uiTexture, std::span<const uint8_t> bytes, bool makePixelPerfect) {
  if (!Live(uiTexture)) return false;
  // The bytes are decoded into a separate texture, so a failed decode leaves the widget's present
  // one in use. The 1 x 1 size is only a start; LoadImage sets the real size from the image.
  auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
  if (!texture->LoadImage(bytes)) {
    JUVLog::Warning(std::string(kUndecodableImageWarning) + texture->lastError());
    return false;
  }
  texture->Apply(false);
  ChangeTexture(uiTexture, std::move(texture), makePixelPerfect);
  return true;
}

void ChangeTexture(UITexture* uiTexture, std::shared_ptr<Texture2D> texture, bool makePixelPerfect) {
  if (!Live(uiTexture)) return;
  uiTexture->mainTexture = std::move(texture);
  uiTexture->MarkAsChanged();
  // Comes last because the pixel-perfect size depends on the texture just assigned.
  if (makePixelPerfect) uiTexture->MakePixelPerfect();
}

void ClearUITexture(UITexture* uiTexture) {
  if (!Live(uiTexture)) return;
  uiTexture->mainTexture = nullptr;
  uiTexture->material.clear();
  uiTexture->MarkAsChanged();
}

void RoundImageCorners(UITexture* uiTexture, int radius) {
  if (!Live(uiTexture) || !uiTexture->mainTexture) return;
  std::shared_ptr<Texture2D> texture = uiTexture->mainTexture;
  const int width = texture->width(), height = texture->height();
  // Keeps the mirrored indexes below in range: with radius less than height, height - 1 - i cannot
  // go negative, and likewise for the columns.
  if (radius >= width || radius >= height) return;
  ForceTextureIntoSafeFormat(texture.get());
  std::vector<Color32> pixels = texture->GetPixels32();
  const int64_t r2 = static_cast<int64_t>(radius) * radius;
  auto clear = [&](int row, int column) { pixels[static_cast<size_t>(row) * width + column].a = 0; };
  for (int i = 0; i < radius; ++i) {
    for (int j = 0; j < radius; ++j) {
      // Distances run from the inner corner of the radius square, and the other three corners
      // mirror the result. For radius 4, pixel (0, 0) has dx = dy = 3, and 18 is not below 16, so
      // it is cleared; pixel (0, 1) gives 4 + 9 = 13 and stays.
      const int64_t dx = radius - 1 - j, dy = radius - 1 - i;
      if (dx * dx + dy * dy < r2) continue;
      clear(i, j);
      clear(height - 1 - i, j);
      clear(i, width - 1 - j);
      clear(height - 1 - i, width - 1 - j);
    }
  }
  const TextureFormat f = texture->format();
  const bool writable = f == TextureFormat::Alpha8 || f == TextureFormat::ARGB32 ||
                        f == TextureFormat::RGB24 || f == TextureFormat::RGBA32;
  // Formats outside that list get a new ARGB32 texture to hold the edited pixels. A writable
  // texture is changed in place instead, so everything else that shares it shows the rounded
  // corners too.
  if (!writable) texture = std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32, false);
  texture->SetPixels32(pixels);
  texture->Apply(false, false);
  if (!writable) {
    texture->wrapMode = TextureWrapMode::Clamp;
    uiTexture->mainTexture = texture;
    // The widget now points to a different texture, so its panel has to rebuild; a widget without
    // a panel has nothing to refresh.
    if (UIPanel* panel = uiTexture->panel()) panel->SetDirty();
  }
}

void ForceTextureIntoSafeFormat(Texture2D* texture) {
  if (!texture) return;
  switch (texture->format()) {
    case TextureFormat::Alpha8:
    case TextureFormat::RGB24:
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
    case TextureFormat::DXT1:
    case TextureFormat::DXT5:
    case TextureFormat::BGRA32:
      return;
  }
  texture->Compress(true);
}

// Being a copy, the result can be edited, for example by RoundImageCorners, without altering the
// shared resource.
std::shared_ptr<Texture2D> LoadTexture(const std::string& resourcePath) {
  return InstantiateAsset(Resources::Load<Texture2D>(resourcePath));
}

// Gives the loaded prefab itself, not a copy, so changes made to it reach later instances.
GameObject* GetPrefabResource(const std::string& resourcePath) { return Resources::Load(resourcePath); }

GameObject* InstantiatePrefab(const std::string& resourcePath) {
  if (GameObject* prefab = Resources::Load(resourcePath)) return GameObject::Instantiate(prefab);
  JUVLog::Error(std::string(kMissingPrefabPrefix) + resourcePath);
  return GameObject::Create(resourcePath);
}

GameObject* InstantiatePrefab(const std::string& resourcePath, const std::string& name, Transform* parent,
                              Vector3 localPosition, Vector3 localScale) {
  GameObject* o = InstantiatePrefab(resourcePath);
  if (!o) return nullptr;
  o->SetName(name);
  // Parenting with true keeps the world placement by recomputing the local values. Scale and
  // position must therefore be set afterwards, or they would be overwritten; the rotation is not
  // set here.
  o->transform()->SetParent(parent, true);
  o->transform()->localScale = localScale;
  o->transform()->localPosition = localPosition;
  return o;
}

void ReleaseUnusedAssets() { Resources::UnloadUnusedAssets(); }

void ShowNGUILog(const std::string& text, int times) {
  // A count of 0 or less logs nothing.
  for (int i = 0; i < times; ++i) NGUIDebug::Log(text);
}

}  // namespace UIUtilities

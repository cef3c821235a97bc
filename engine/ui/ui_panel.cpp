/*
 * Keeps enabled panels in the current engine's UIWorld and answers questions about their alpha and
 * visible rectangle. finalClipRegion is the one source of that rectangle: the corners, view size,
 * visibility tests and constraint offsets all start from it, in the panel's own space. World
 * points are converted into that space before they are compared, and shifts are converted back
 * before a target moves.
 */
#include "engine/ui/ui_panel.h"

#include <algorithm>

#include "engine/dump_format.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"
#include "engine/ui/ui_world.h"

UIPanel* UIPanel::Find(const Transform* t) {
  for (; t; t = t->parent()) {
    if (auto* p = t->gameObject()->GetComponent<UIPanel>()) return p;
  }
  return nullptr;
}

std::vector<UIPanel*> UIPanel::List() {
  UIWorld* world = UIWorld::Current();
  if (!world) return {};
  // Sorts a copy, so the world's list keeps its own order, which also decides between panels of
  // equal depth.
  std::vector<UIPanel*> list = world->panels;
  std::stable_sort(list.begin(), list.end(),
                   [](const UIPanel* a, const UIPanel* b) { return a->depth < b->depth; });
  return list;
}

void UIPanel::OnEnable() {
  if (UIWorld* world = UIWorld::Current()) UIWorld::Add(world->panels, this);
}

void UIPanel::OnDisable() {
  if (UIWorld* world = UIWorld::Current()) UIWorld::Remove(world->panels, this);
}

float UIPanel::finalAlpha() const {
  const Transform* t = transform();
  // The search starts at the parent; from this transform it would find this panel again and
  // recurse without end. Alpha 0.5 under a panel of 0.5 gives 0.25.
  const UIPanel* above = t && t->parent() ? Find(t->parent()) : nullptr;
  return alpha * (above ? above->finalAlpha() : 1.0f);
}

Vector4 UIPanel::finalClipRegion() const {
  if (clipping == UIClipping::None) {
    const Vector2 size = UIRoot::ScreenSizeInUI();
    return {0, 0, size.x, size.y};
  }
  // The offset moves the centre and leaves the size alone: centre x 0 with offset -100 gives a
  // region centred on -100.
  return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z,
          baseClipRegion.w};
}

std::array<Vector3, 4> UIPanel::localCorners() const {
  const Vector4 r = finalClipRegion();
  const float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f;
  const float y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
  return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

std::array<Vector3, 4> UIPanel::worldCorners() const {
  std::array<Vector3, 4> corners = localCorners();
  if (const Transform* t = transform()) {
    for (auto& c : corners) c = t->TransformPoint(c);
  }
  return corners;
}

Vector2 UIPanel::GetViewSize() const {
  const Vector4 r = finalClipRegion();
  return {r.z, r.w};
}

bool UIPanel::IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d) const {
  // ConstrainButDontClip hides nothing, so everything counts as visible, yet its region still
  // limits CalculateConstrainOffset.
  if (clipping == UIClipping::None || clipping == UIClipping::ConstrainButDontClip) return true;
  const Transform* t = transform();
  // Starts as a point at the first corner, so the span holds just the four points and not the
  // panel's origin.
  Bounds span(t->InverseTransformPoint(a), {});
  span.Encapsulate(t->InverseTransformPoint(b));
  span.Encapsulate(t->InverseTransformPoint(c));
  span.Encapsulate(t->InverseTransformPoint(d));
  const Vector4 r = finalClipRegion();
  const Vector3 lo = span.min(), hi = span.max();
  // Touching edges count as visible. For a region 200 wide centred on 0, content whose right edge
  // is at -100 passes and at -101 does not.
  return hi.x >= r.x - r.z * 0.5f && lo.x <= r.x + r.z * 0.5f && hi.y >= r.y - r.w * 0.5f &&
         lo.y <= r.y + r.w * 0.5f;
}

bool UIPanel::IsVisible(Vector3 worldPoint) const {
  return IsVisible(worldPoint, worldPoint, worldPoint, worldPoint);
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
  const Vector4 r = finalClipRegion();
  Vector2 areaMin{r.x - r.z * 0.5f, r.y - r.w * 0.5f};
  Vector2 areaMax{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  // Softness comes off every side: 10 on a region from -100 to 100 leaves -90 to 90.
  if (clipping == UIClipping::SoftClip) {
    areaMin = areaMin + clipSoftness;
    areaMax = areaMax - clipSoftness;
  }
  return ToVector3(NGUIMath::ConstrainRect(min, max, areaMin, areaMax));
}

bool UIPanel::ConstrainTargetToBounds(Transform* target, bool /*immediate*/) {
  if (!target) return false;
  const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(transform(), target);
  const Vector3 offset = CalculateConstrainOffset(ToVector2(b.min()), ToVector2(b.max()));
  // A zero offset means the content needs no shift, so the target is left untouched.
  if (offset.sqrMagnitude() == 0.0f) return false;
  // The offset is in the panel's space; move the target by it in world space.
  const Vector3 worldShift = transform()->TransformVector(offset);
  target->SetPosition(target->position() + worldShift);
  return true;
}

std::string UIPanel::DumpState() const {
  std::string s = "depth=" + std::to_string(depth) + " alpha=" + DumpFormat::Number(alpha);
  if (clipping != UIClipping::None) {
    const Vector4 r = finalClipRegion();
    s += " clip=(" + DumpFormat::Number(r.x) + "," + DumpFormat::Number(r.y) + "," +
         DumpFormat::Number(r.z) + "," + DumpFormat::Number(r.w) + ")";
    s += " offset=" + DumpFormat::Vec(clipOffset);
  }
  if (!enabled()) s += " off";
  return s;
}

namespace {
int& InactiveReleases() {
  static int releases = 0;
  return releases;
}
}  // namespace

void UIPanel::ReleaseInactiveDrawCalls() { ++InactiveReleases(); }

int UIPanel::inactiveDrawCallReleases() { return InactiveReleases(); }

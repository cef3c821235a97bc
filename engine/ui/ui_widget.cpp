/*
 * Keeps a widget's size and derives its geometry from it. The pivot sits at the local origin,
 * drawingDimensions places the rectangle around it, and the local corners, world corners and
 * subtree bounds all build on that. Real size changes mark the owning panel dirty, and the panel
 * also scales the widget's final alpha. The bounds functions differ only in the matrix they start
 * the shared tree walk with.
 */
#include "engine/ui/ui_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/dump_format.h"
#include "engine/ui/ui_panel.h"

// Splits the pivot number into a column and a row: Right (5) is column 2, row 1, giving (1, 0.5).
// Rows count from the top while y grows upward, hence the 1 minus. Numbers outside 0 to 8 are
// clamped first.
Vector2 PivotOffset(UIPivot pivot) {
  const int p = std::clamp(static_cast<int>(pivot), 0, 8);
  const int column = p % 3;
  const int row = p / 3;
  return {column * 0.5f, 1.0f - row * 0.5f};
}

namespace {
int ClampSize(float value) {
  // Written as a negated test because NaN fails each comparison, so it lands here with zero and
  // the negatives.
  if (!(value > 0.0f)) return 0;
  return Mathf::ToIntClamped(value);
}
}  // namespace

void UIWidget::SetWidth(float value) {
  const int w = ClampSize(value);
  // Compared after conversion to int, so 100.7 on a width of 100 leaves the panel alone.
  if (w == width_) return;
  width_ = w;
  MarkAsChanged();
}

void UIWidget::SetHeight(float value) {
  const int h = ClampSize(value);
  if (h == height_) return;
  height_ = h;
  MarkAsChanged();
}

float UIWidget::finalAlpha() const {
  const UIPanel* p = panel();
  return color.a * (p ? p->finalAlpha() : 1.0f);
}

// Looked up on each call and not stored, so there is no cached panel to update when the widget
// moves in the tree.
UIPanel* UIWidget::panel() const { return UIPanel::Find(transform()); }

Vector4 UIWidget::drawingDimensions() const {
  const Vector2 offset = PivotOffset(pivot);
  // A 100x40 widget with a TopLeft pivot has offset (0, 1), so it spans x 0 to 100 and y -40 to 0.
  const float left = -offset.x * static_cast<float>(width_);
  const float bottom = -offset.y * static_cast<float>(height_);
  return {left, bottom, left + static_cast<float>(width_), bottom + static_cast<float>(height_)};
}

std::array<Vector3, 4> UIWidget::localCorners() const {
  const Vector4 d = drawingDimensions();
  return {Vector3{d.x, d.y, 0}, Vector3{d.x, d.w, 0}, Vector3{d.z, d.w, 0}, Vector3{d.z, d.y, 0}};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
  std::array<Vector3, 4> corners = localCorners();
  if (const Transform* t = transform()) {
    for (auto& c : corners) c = t->TransformPoint(c);
  }
  return corners;
}

void UIWidget::MakePixelPerfect() {}

void UIWidget::MarkAsChanged() {
  if (UIPanel* p = panel()) p->SetDirty();
}

std::string UIWidget::WidgetState() const {
  const Transform* t = transform();
  std::string s = "size=" + std::to_string(width_) + "x" + std::to_string(height_) +
                  " pos=" + DumpFormat::Vec(t ? t->localPosition : Vector3{}) +
                  " pivot=" + std::to_string(static_cast<int>(pivot)) +
                  " depth=" + std::to_string(depth) + " color=" + DumpFormat::Colour(color);
  if (!enabled()) s += " off";
  return s;
}

std::string UIWidget::DumpState() const { return WidgetState(); }

// ---- Bounds ----------------------------------------------------------------------------------

namespace {

// Walks the subtree carrying the matrix from each object's space into the target space, so that
// each widget costs one matrix product rather than a walk up the tree.
void Accumulate(const Transform* t, const Matrix4x4& toTarget, bool considerInactive, Bounds& b,
                bool& any) {
  const GameObject* o = t->gameObject();
  // Returning here cuts off the whole subtree. That is why activeSelf is enough: the callers check
  // the content's ancestors, and children are reached only through objects that passed. Destroyed
  // objects are left out even with considerInactive.
  if (o->destroyed() || (!considerInactive && !o->activeSelf())) return;
  for (const auto& c : o->components()) {
    if (c->destroyed()) continue;
    const auto* w = dynamic_cast<const UIWidget*>(c.get());
    // A disabled widget loses only its own rectangle; the object's children are still walked.
    if (!w || (!considerInactive && !w->enabled())) continue;
    for (const Vector3& corner : w->localCorners()) {
      const Vector3 p = toTarget.MultiplyPoint3x4(corner);
      // The first corner found starts the box, since growing a default one would pull the origin
      // into the result. The flag is shared by the whole recursion.
      if (!any) {
        b = Bounds(p, {});
        any = true;
      } else {
        b.Encapsulate(p);
      }
    }
  }
  for (const Transform* child : t->children()) {
    const Matrix4x4 local =
        Matrix4x4::TRS(child->localPosition, child->localRotation, child->localScale);
    // The child's matrix goes on the right: a point passes first into the parent's space, then
    // into the target's.
    Accumulate(child, toTarget * local, considerInactive, b, any);
  }
}

}  // namespace

Bounds NGUIMath::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                               bool considerInactive) {
  if (!relativeTo || !content) return {};
  if (!considerInactive && !content->gameObject()->activeInHierarchy()) return {};
  // Goes through world space, so content need not lie below relativeTo.
  const Matrix4x4 toTarget = relativeTo->worldToLocalMatrix() * content->localToWorldMatrix();
  Bounds b;
  bool any = false;
  Accumulate(content, toTarget, considerInactive, b, any);
  return any ? b : Bounds{};
}

Bounds NGUIMath::CalculateRelativeWidgetBounds(const Transform* t) {
  return CalculateRelativeWidgetBounds(t, t);
}

Bounds NGUIMath::CalculateAbsoluteWidgetBounds(const Transform* content) {
  if (!content || !content->gameObject()->activeInHierarchy()) return {};
  Bounds b;
  bool any = false;
  Accumulate(content, content->localToWorldMatrix(), false, b, any);
  return any ? b : Bounds{};
}

// Each axis is solved alone. With an area of 0 to 100, a span of -10 to 40 shifts by 10 and one of
// 80 to 120 by -20.
Vector2 NGUIMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
  auto axis = [](float lo, float hi, float areaLo, float areaHi) {
    if (hi - lo <= areaHi - areaLo) {
      if (lo < areaLo) return areaLo - lo;
      if (hi > areaHi) return areaHi - hi;
      return 0.0f;
    }
    // Larger than the area: close a gap at the start, else one at the end.
    if (lo > areaLo) return areaLo - lo;
    // A span of -80 to 70 shifts by 30 to end at 100. An oversized span cannot leave gaps at both
    // ends, so the order of these two tests does not matter.
    if (hi < areaHi) return areaHi - hi;
    return 0.0f;
  };
  return {axis(minRect.x, maxRect.x, minArea.x, maxArea.x),
          axis(minRect.y, maxRect.y, minArea.y, maxArea.y)};
}

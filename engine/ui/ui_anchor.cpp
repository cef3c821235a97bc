/*
 * Places and sizes UI objects from a container's world rectangle. UIContainerRect supplies that
 * rectangle to both Update methods; UIAnchor turns it into a world position, and UIStretch
 * converts it to the parent's space and sets a widget size or a local scale. UILayoutStep decides
 * when they run: at Start, on later updates while enabled, and on a screen resize.
 */
#include "engine/ui/ui_anchor.h"

#include <cmath>

#include "engine/dump_format.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

Rect UIContainerRect(const GameObject* container) {
  std::array<Vector3, 4> corners{};
  bool have = false;
  if (container && !container->destroyed()) {
    // A widget takes precedence over a panel on the same object. A panel that does not clip has no
    // bounds of its own here, so it falls through to the screen.
    if (const auto* w = container->GetComponent<UIWidget>()) {
      corners = w->worldCorners();
      have = true;
    } else if (const auto* p = container->GetComponent<UIPanel>(); p && p->clipping != UIClipping::None) {
      corners = p->worldCorners();
      have = true;
    }
  }
  if (!have) {
    const Vector2 size = UIRoot::ScreenSizeInUI();
    const UIRoot* root = UIRoot::Current();
    // The screen is centred on the root's origin: a size of 1280 by 720 spans -640..640 and
    // -360..360 before the root's transform is applied.
    const Vector3 lo{-size.x * 0.5f, -size.y * 0.5f, 0}, hi{size.x * 0.5f, size.y * 0.5f, 0};
    corners = {lo, Vector3{lo.x, hi.y, 0}, hi, Vector3{hi.x, lo.y, 0}};
    if (root) {
      for (auto& c : corners) c = root->transform()->TransformPoint(c);
    }
  }
  // Rotation or a negative scale can put the corners in any order, so the extremes are searched; a
  // rotated container yields its axis-aligned bounding box.
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

void UILayoutStep::Awake() {
  // The event system holds the callback weakly, so the token in resize_ is what keeps it
  // registered. The lambda captures this, which is why OnDestroy resets the token.
  resize_ = UICamera::AddScreenResizeListener([this] {
    if (isActiveAndEnabled()) Update();
  });
}

void UILayoutStep::Start() {
  Update();
  // Disabling comes after the first run, so the layout is applied once before updates stop.
  if (runOnlyOnce) SetEnabled(false);
}

void UILayoutStep::OnDestroy() { resize_.Reset(); }

void UIAnchor::Update() {
  Transform* t = transform();
  if (!t) return;
  const Rect r = UIContainerRect(container.Get());
  const int s = static_cast<int>(side);
  // Column: left 0, middle 1, right 2; row: bottom 0, middle 1, top 2.
  static constexpr int kColumn[] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
  static constexpr int kRow[] = {0, 1, 2, 2, 2, 1, 0, 0, 1};
  // Top is 3, giving column 1 and row 2: in a rectangle from (-640, -360) sized 1280 by 720 that
  // is x = 0, y = 360. The clamp keeps a value cast from outside the enum within the tables.
  const int column = kColumn[std::clamp(s, 0, 8)], row = kRow[std::clamp(s, 0, 8)];
  // Starts from the current position so that z is kept.
  Vector3 p = t->position();
  p.x = r.xMin() + r.width * 0.5f * static_cast<float>(column) + r.width * relativeOffset.x +
        pixelOffset.x;
  p.y = r.yMin() + r.height * 0.5f * static_cast<float>(row) + r.height * relativeOffset.y +
        pixelOffset.y;
  t->SetPosition(p);
  ++runs;
}


std::string UIAnchor::DumpState() const {
  return "side=" + std::to_string(static_cast<int>(side)) + (runOnlyOnce ? " once" : "") +
         (enabled() ? "" : " off");
}

void UIStretch::Update() {
  if (style == Style::None) return;
  const Rect r = UIContainerRect(container.Get());
  // The container's size in this object's parent space.
  const Transform* t = transform();
  Vector3 scale = t && t->parent() ? t->parent()->lossyScale() : Vector3::one();
  auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
  // The border comes off after the fraction is applied: width 400, parent scale 2, relative size
  // 0.5 and padding 10 give 400 / 2 * 0.5 - 10 = 90.
  const float w = r.width / safe(scale.x) * relativeSize.x - borderPadding.x;
  const float h = r.height / safe(scale.y) * relativeSize.y - borderPadding.y;
  auto* widget = gameObject()->GetComponent<UIWidget>();
  auto apply = [&](float nw, float nh, bool setW, bool setH) {
    // Without a widget the computed size becomes the local scale, which suits content one unit
    // wide and high.
    if (widget) {
      if (setW) widget->SetWidth(nw);
      if (setH) widget->SetHeight(nh);
    } else if (Transform* own = transform()) {
      if (setW) own->localScale.x = nw;
      if (setH) own->localScale.y = nh;
    }
  };
  const float ratio = initialSize.y != 0.0f ? initialSize.x / initialSize.y : 1.0f;
  switch (style) {
    case Style::None: break;
    case Style::Horizontal: apply(w, 0, true, false); break;
    case Style::Vertical: apply(0, h, false, true); break;
    case Style::Both: apply(w, h, true, true); break;
    case Style::BasedOnHeight: apply(h * ratio, h, true, true); break;
    case Style::FillKeepingRatio:
      // Fill covers the area and may overflow one axis: 200 by 100 at ratio 1 becomes 200 by 200.
      // Fit, below, takes the opposite branch and gives 100 by 100.
      if (w / h > ratio) apply(w, w / ratio, true, true);
      else apply(h * ratio, h, true, true);
      break;
    case Style::FitInternalKeepingRatio:
      if (w / h > ratio) apply(h * ratio, h, true, true);
      else apply(w, w / ratio, true, true);
      break;
  }
  ++runs;
}


std::string UIStretch::DumpState() const {
  return "style=" + std::to_string(static_cast<int>(style)) + (enabled() ? "" : " off");
}

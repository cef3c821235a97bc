/*
 * Hooks components onto a label's text-changed list and moves or sizes other widgets from the
 * result. Awake or Start adds the hook, and OnDestroy takes it off again by matching the owner.
 * The sprite wrapper's hook only raises a flag that LateUpdate consumes, while the aligner and the
 * stretch do their work inside the callback itself. Both placing components go through
 * PositionBeside, which turns sizes and pivots into edge offsets and joins facing edges with a
 * gap.
 */
#include "ui/widgets/ui_label_wrappers.h"

#include <functional>
#include <typeinfo>

#include "engine/ui/ui_label.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// A text-changed subscription known by its owner, so it can be found and removed again; it
// never calls an owner that has been destroyed.
struct TextChangedHook {
  // Compared as an identity only and never dereferenced; whether the owner still lives is asked of
  // the handle below.
  const void* owner;
  Handle<Component> self;
  std::function<void(const std::string&)> handler;
  void operator()(const std::string& text) const {
    // The handlers capture a raw this, so they may run only while the handle still resolves.
    if (self.Get()) handler(text);
  }
};

void Unsubscribe(UILabel* label, const void* owner) {
  if (!label) return;
  // The list holds type-erased functions; target returns null for those that are not a
  // TextChangedHook, so other subscribers stay in place.
  std::erase_if(label->onTextChanged, [owner](const auto& fn) {
    const TextChangedHook* hook = fn.template target<TextChangedHook>();
    return hook && hook->owner == owner;
  });
}

void Subscribe(UILabel* label, Component* owner, std::function<void(const std::string&)> handler) {
  if (!label) return;
  // Removing first keeps one hook per owner on a label, so subscribing twice does not run the
  // handler twice.
  Unsubscribe(label, owner);
  label->onTextChanged.push_back(TextChangedHook{owner, owner->handle(), std::move(handler)});
}

int Column(UIPivot p) { return static_cast<int>(p) % 3; }  // 0 left, 1 middle, 2 right
int Row(UIPivot p) { return static_cast<int>(p) / 3; }     // 0 top, 1 middle, 2 bottom
// Guards the column and row arithmetic, which would give meaningless cells for a value outside 0
// to 8.
bool InRange(UIPivot p) { return static_cast<int>(p) >= 0 && static_cast<int>(p) <= 8; }

// Edge positions relative to the pivot.
float LeftOffset(UIPivot p, float w) { return Column(p) == 0 ? 0.0f : Column(p) == 1 ? -w / 2.0f : -w; }
float RightOffset(UIPivot p, float w) { return LeftOffset(p, w) + w; }
// Y grows upward: with height 40, a middle-row pivot has its top edge at +20 and its bottom edge
// at -20.
float TopOffset(UIPivot p, float h) { return Row(p) == 0 ? 0.0f : Row(p) == 1 ? h / 2.0f : h; }
float BottomOffset(UIPivot p, float h) { return TopOffset(p, h) - h; }

}  // namespace

Vector2 UILabelLayout::GetRelativeWidgetSize(const UIWidget* widget) {
  if (!widget || widget->destroying()) return {};
  // An exact type match, so a class derived from UILabel is measured by its bounds like other
  // widgets.
  if (typeid(*widget) == typeid(UILabel)) {
    return UIUtilities::GetLabelRelativeSize(const_cast<UILabel*>(static_cast<const UILabel*>(widget)));
  }
  return UIUtilities::GetRelativeSize(widget);
}

Vector3 UILabelLayout::PositionBeside(Vector3 anchorPosition, Vector2 anchorSize, UIPivot anchorPivot,
                                      Vector2 placedSize, UIPivot placedPivot, UIPivot side, float gapX,
                                      float gapY, Vector3 start) {
  Vector3 result = start;
  result.z = anchorPosition.z;
  // An invalid pivot leaves x and y at the start position, though z has already been taken from
  // the anchor.
  if (!InRange(side) || !InRange(anchorPivot) || !InRange(placedPivot)) return result;
  const Vector3 p = anchorPosition;
  // The placed widget's near edge lands one gap beyond the anchor's edge. Anchor x 100, width 80,
  // middle pivot: right edge 140. With gap 10 and a placed width of 20, also middle pivot (left
  // offset -10), x becomes 100 + 40 + 10 + 10 = 160, so the widget spans 150 to 170.
  if (Column(side) == 2) {
    result.x = p.x + RightOffset(anchorPivot, anchorSize.x) + gapX - LeftOffset(placedPivot, placedSize.x);
  } else if (Column(side) == 0) {
    result.x = p.x + LeftOffset(anchorPivot, anchorSize.x) - gapX - RightOffset(placedPivot, placedSize.x);
  }
  if (Row(side) == 0) {
    result.y = p.y + TopOffset(anchorPivot, anchorSize.y) + gapY - BottomOffset(placedPivot, placedSize.y);
  } else if (Row(side) == 2) {
    result.y = p.y + BottomOffset(anchorPivot, anchorSize.y) - gapY - TopOffset(placedPivot, placedSize.y);
  }
  return result;
}

// ---- UILabelSpriteWrapper --------------------------------------------------------------------

void UILabelSpriteWrapper::Start() {
  UILabel* l = label.Get();
  if (!l || !sprite) return;
  Subscribe(l, this, [this](const std::string& text) { OnLabelTextChanged(text); });
  // Requests a first alignment, so the sprite is placed without waiting for a text change.
  needsAlignment = true;
}

void UILabelSpriteWrapper::OnDestroy() { Unsubscribe(label.Get(), this); }

void UILabelSpriteWrapper::OnLabelTextChanged(const std::string& /*text*/) { needsAlignment = true; }

void UILabelSpriteWrapper::LateUpdate() {
  if (!needsAlignment) return;
  const UILabel* l = label.Get();
  AlignWidgets(l ? l->processedText() : std::string());
}

void UILabelSpriteWrapper::AlignWidgets(const std::string& /*text*/) {
  // Cleared before the checks, so a missing label or sprite does not cause a retry every frame.
  needsAlignment = false;
  UILabel* l = label.Get();
  UIWidget* s = sprite.Get();
  if (!l || !s) return;
  const Vector3 p = l->transform()->localPosition;
  // The label's position is also the start, so a side in the middle column or row takes the
  // label's own x or y. The vertical gap is fixed at 0.
  s->transform()->localPosition =
      UILabelLayout::PositionBeside(p, UIUtilities::GetLabelRelativeSize(l), l->pivot,
                                    UILabelLayout::GetRelativeWidgetSize(s), s->pivot, side, gap, 0.0f, p);
}

Vector2 UILabelSpriteWrapper::GetRelativeSize() const { return UIUtilities::GetRelativeSize(this); }

void UILabelSpriteWrapper::RemapReferences(const ObjectMap& map) {
  label = map.Map(label);
  sprite = map.Map(sprite);
}

// ---- UILabelWidgetAligner --------------------------------------------------------------------

void UILabelWidgetAligner::Awake() {
  if (!label) label = ObjectMap::HandleOf(gameObject()->GetComponent<UILabel>());
  UILabel* l = label.Get();
  // The hook is added only if the list has entries at this point.
  if (!l || widgets.empty()) return;
  Subscribe(l, this, [this](const std::string& text) { OnLabelTextChanged(text); });
}

void UILabelWidgetAligner::OnDestroy() { Unsubscribe(label.Get(), this); }

void UILabelWidgetAligner::OnLabelTextChanged(const std::string& /*text*/) {
  const UILabel* l = label.Get();
  if (!l || widgets.size() < 2) return;
  const UIWidget* anchor = l;
  for (const auto& h : widgets) {
    UIWidget* w = h.Get();
    // A widget that is gone is skipped and the anchor stays, so the next one closes up to the last
    // live widget.
    if (!w) continue;
    RepositionWidget(anchor, w);
    anchor = w;
  }
}

void UILabelWidgetAligner::RepositionWidget(const UIWidget* anchor, UIWidget* target) const {
  if (!anchor || !target) return;
  const Vector3 p = anchor->transform()->localPosition;
  const Vector3 own = target->transform()->localPosition;
  // Starting from the anchor matters for Center, where neither axis is computed and the target
  // takes the anchor's position. Corner sides compute both axes, so the start is overwritten.
  Vector3 start = p;
  if (side == UIPivot::Top || side == UIPivot::Bottom) start.x = own.x;
  if (side == UIPivot::Left || side == UIPivot::Right) start.y = own.y;
  target->transform()->localPosition =
      UILabelLayout::PositionBeside(p, GetRelativeWidgetSize(anchor), anchor->pivot, GetRelativeWidgetSize(target),
                                    target->pivot, side, horizontalGap, verticalGap, start);
}

Vector2 UILabelWidgetAligner::GetRelativeSize() const { return UIUtilities::GetRelativeSize(this); }

void UILabelWidgetAligner::RemapReferences(const ObjectMap& map) {
  label = map.Map(label);
  for (auto& w : widgets) w = map.Map(w);
}

// ---- UILabelStretch --------------------------------------------------------------------------

void UILabelStretch::Awake() {
  UILabel* l = label.Get();
  if (!l) return;
  Subscribe(l, this, [this](const std::string& text) { OnTextChanged(text); });
  // Sizes the target for the text already present, which raises no change event.
  OnTextChanged(l->text());
}

void UILabelStretch::OnDestroy() { Unsubscribe(label.Get(), this); }

void UILabelStretch::OnTextChanged(const std::string& /*text*/) {
  UIWidget* t = target.Get();
  UILabel* l = label.Get();
  if (!t || !l) return;
  // For example, a printed width of 120 with factor 1.5 and inset 10 gives a target width of 170.
  const Vector2 s = UIUtilities::GetLabelRelativeSize(l);
  // SetWidth and SetHeight cut toward zero, as the integer conversion does (negatives give 0).
  if (style == Style::Horizontal || style == Style::Both) t->SetWidth(s.x * xFactor - xInset);
  if (style == Style::Vertical || style == Style::Both) t->SetHeight(s.y * yFactor - yInset);
}

void UILabelStretch::RemapReferences(const ObjectMap& map) {
  label = map.Map(label);
  target = map.Map(target);
}

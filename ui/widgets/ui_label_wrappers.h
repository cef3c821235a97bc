// Components that keep widgets laid out around labels whose text changes at run time:
// UILabelSpriteWrapper keeps one widget beside a label (aligned once per frame at most, in the
// late update after the frame's text changes), UILabelWidgetAligner chains widgets one after
// another from a label at each text change, and UILabelStretch sizes a widget from a label's
// printed size. Each follows the label's text-changed event and leaves it when it goes.
// Sizes are measured in the parent's space: a plain UILabel by its printed size, any other
// widget by its widgets' bounds times its scale. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_widget.h"

class UILabel;

namespace UILabelLayout {
// The shared measuring rule.
Vector2 GetRelativeWidgetSize(const UIWidget* widget);
// The local position that puts a widget of size `placedSize` and pivot `placedPivot` beside the
// anchor on `side` with the gaps; x or y stays at `start` on a middle column or row, and z is the
// anchor's.
Vector3 PositionBeside(Vector3 anchorPosition, Vector2 anchorSize, UIPivot anchorPivot, Vector2 placedSize,
                       UIPivot placedPivot, UIPivot side, float gapX, float gapY, Vector3 start);
}  // namespace UILabelLayout

class UILabelSpriteWrapper : public Component {
 public:
  COMPONENT_CLONE(UILabelSpriteWrapper)
  Handle<UILabel> label;
  Handle<UIWidget> sprite;
  UIPivot side = UIPivot::Center;
  // Horizontal distance between the label and the sprite.
  float gap = 0.0f;
  bool needsAlignment = false;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnLabelTextChanged(const std::string& text);
  // Clears needs alignment and places the sprite (the text is not used).
  void AlignWidgets(const std::string& text);
  // The size of the wrapper's own object.
  Vector2 GetRelativeSize() const;
  void RemapReferences(const ObjectMap& map) override;
};

class UILabelWidgetAligner : public Component {
 public:
  COMPONENT_CLONE(UILabelWidgetAligner)
  // The object's own label when not set.
  Handle<UILabel> label;
  // The chain, in order; fewer than two widgets are never aligned.
  std::vector<Handle<UIWidget>> widgets;
  UIPivot side = UIPivot::Center;
  float verticalGap = 0.0f;
  float horizontalGap = 0.0f;

  void Awake() override;
  void OnDestroy() override;
  void OnLabelTextChanged(const std::string& text);
  // Places the target beside the anchor; on the top and bottom sides the target keeps its own x,
  // on the left and right sides its own y.
  void RepositionWidget(const UIWidget* anchor, UIWidget* target) const;
  Vector2 GetRelativeWidgetSize(const UIWidget* widget) const {
    return UILabelLayout::GetRelativeWidgetSize(widget);
  }
  Vector2 GetRelativeSize() const;
  void RemapReferences(const ObjectMap& map) override;
};

class UILabelStretch : public Component {
 public:
  COMPONENT_CLONE(UILabelStretch)
  // Numbered as the toolkit's stretch styles.
  enum class Style : int { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
  Handle<UILabel> label;
  Handle<UIWidget> target;
  Style style = Style::None;
  float xFactor = 1.0f, yFactor = 1.0f;
  // Subtracted after the multiplication.
  float xInset = 0.0f, yInset = 0.0f;

  void Awake() override;
  void OnDestroy() override;
  void OnTextChanged(const std::string& text);
  void RemapReferences(const ObjectMap& map) override;
};

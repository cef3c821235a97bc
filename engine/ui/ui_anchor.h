// UIAnchor keeps its object at a side of a container (a widget, a clipping panel or, without one,
// the UI's screen); UIStretch sizes its widget from a container. Both run each update (or once);
// their wake, start, update and destroy steps are public so a caller can run them one by one, as
// screens do around position tweens. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_camera.h"

// The container's rectangle in world space (min, max corners); the UI screen without a container.
Rect UIContainerRect(const GameObject* container);

// What anchors and stretches share: a container, running once or every update, and a new run
// when the screen is resized.
class UILayoutStep : public Component {
 public:
  Handle<GameObject> container;
  bool runOnlyOnce = true;
  int runs = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override { container = map.Map(container); }

 private:
  UIResizeToken resize_;
};

class UIAnchor : public UILayoutStep {
 public:
  COMPONENT_CLONE(UIAnchor)
  // 0 bottom-left, 1 left, 2 top-left, 3 top, 4 top-right, 5 right, 6 bottom-right, 7 bottom,
  // 8 centre.
  enum class Side : int { BottomLeft = 0, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };
  Side side = Side::Center;
  // Fractions of the container's size, then UI units.
  Vector2 relativeOffset;
  Vector2 pixelOffset;

  void Update() override;
  std::string DumpState() const override;
};

class UIStretch : public UILayoutStep {
 public:
  COMPONENT_CLONE(UIStretch)
  enum class Style : int { None = 0, Horizontal, Vertical, Both, BasedOnHeight, FillKeepingRatio, FitInternalKeepingRatio };
  Style style = Style::None;
  Vector2 relativeSize = Vector2::one();
  Vector2 initialSize = Vector2::one();
  // Subtracted from the stretched size on each axis.
  Vector2 borderPadding;

  UIStretch() { runOnlyOnce = false; }
  void Update() override;
  std::string DumpState() const override;
};

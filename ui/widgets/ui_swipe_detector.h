// UISwipeDetector: raises a swipe for each toolkit drag event (each frame of a drag) whose
// movement passes a threshold: horizontal first (right for a non-negative x), else vertical (up
// for a non-negative y). A threshold of 0 or less switches its axis off; a long fast drag raises
// a swipe on every frame that passes. Main thread only.
#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"

class UISwipeDetector : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(UISwipeDetector)
  // Callbacks not set are skipped.
  std::function<void()> onSwipeLeft, onSwipeRight, onSwipeUp, onSwipeDown;
  // Minimum movement per drag event, in the toolkit's drag units (pixels).
  float horizontalThreshold = 0.0f;
  float verticalThreshold = 0.0f;

  void OnDrag(Vector2 delta) override;
};

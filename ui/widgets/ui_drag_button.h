// Two event buttons that act on drags and holds: UIDragButton counts a drag that starts on it as
// a tap (its click, under the button's frame and touch rules); UIScrollButton scrolls a scroll
// view by its speed every frame while it is held (speed 0 makes it a plain button).
// Main thread only.
#pragma once

#include "engine/ui/ui_scroll_view.h"
#include "ui/widgets/ui_event_button.h"

class UIDragButton : public UIEventButton {
 public:
  COMPONENT_CLONE(UIDragButton)
  void OnDragStart() override { OnClick(); }
};

class UIScrollButton : public UIEventButton {
 public:
  COMPONENT_CLONE(UIScrollButton)
  // Found among the parents at start when not set.
  Handle<UIScrollView> scrollView;
  // Scroll amount per second while held.
  float scrollSpeed = 0.0f;
  bool held() const { return held_; }

  void Start() override;
  void Update() override;
  void OnPress(bool pressed) override;
  void OnDisable() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  bool held_ = false;
};

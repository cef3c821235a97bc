/*
 * Scrolls by speed times frame time while the held flag is set, so a speed of 2 held for half a
 * second scrolls 1 in total at any frame rate.
 */
#include "ui/widgets/ui_drag_button.h"

#include "engine/engine.h"
#include "engine/ui/ngui_tools.h"

void UIScrollButton::Start() {
  if (!scrollView) scrollView = ObjectMap::HandleOf(NGUITools::FindInParents<UIScrollView>(gameObject()));
}

void UIScrollButton::Update() {
  if (!held_) return;
  if (UIScrollView* view = scrollView.Get()) view->Scroll(scrollSpeed * Time::deltaTime());
}

void UIScrollButton::OnPress(bool pressed) {
  UIEventButton::OnPress(pressed);
  if (scrollSpeed != 0.0f) held_ = pressed;
}

void UIScrollButton::OnDisable() {
  UIEventButton::OnDisable();
  // A disabled button must not resume scrolling when enabled again.
  held_ = false;
}

void UIScrollButton::RemapReferences(const ObjectMap& map) {
  UIEventButton::RemapReferences(map);
  scrollView = map.Map(scrollView);
}

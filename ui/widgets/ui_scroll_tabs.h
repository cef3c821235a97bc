// UIScrollTabs: the arrows and tab indicators of a scrolling list. Every late update the forward
// arrow (the parent of the forward scroll button) shows exactly while the list is not at its end
// and the back arrow while it is not at its beginning; on request, the tabs show only when the
// list can scroll at all. Main thread only.
#pragma once

#include "engine/game_object.h"

class UIPanel;
class UIScrollButton;

class UIScrollTabs : public Component {
 public:
  COMPONENT_CLONE(UIScrollTabs)
  // Screens set its depth.
  Handle<UIPanel> tabsPanel;
  // Container of the tab indicators.
  Handle<GameObject> tabs;
  // Its scroll view is the list watched.
  Handle<UIScrollButton> forwardButton;
  Handle<UIScrollButton> backButton;
  bool checkRequested = false;

  // Re-evaluates at the next late update whether the list can scroll.
  void CheckToShowScrollTabs() { checkRequested = true; }
  void LateUpdate() override;
  void RemapReferences(const ObjectMap& map) override;
};

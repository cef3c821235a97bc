// UISplitterView shares a width among side-by-side child views: the active children with the
// largest minimum widths take them first, the rest share what remains equally (integer
// division); the total exceeds the width when the minimums do. UISplitterChildView is one child:
// its widget and its minimum width. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game_object.h"

class UIWidget;

class UISplitterChildView : public Component {
 public:
  COMPONENT_CLONE(UISplitterChildView)
  Handle<UIWidget> widget;
  int32_t minimumWidth = 0;

  // The widget's width and height (0 without one).
  int GetSplitterChildWidth() const;
  int GetSplitterChildHeight() const;
  // The widget's size becomes (w, its current height).
  void SetSplitterChildWidth(int w);
  void RemapReferences(const ObjectMap& map) override { widget = map.Map(widget); }
};

class UISplitterView : public Component {
 public:
  COMPONENT_CLONE(UISplitterView)
  // Linear size animation of each child when animated.
  static constexpr float kAnimationSeconds = 0.2f;

  std::vector<Handle<UISplitterChildView>> childViews;

  void UpdateSize(int width, int height) { UpdateSize(width, height, false); }
  void UpdateSize(int width, int height, bool animated);
  void RemapReferences(const ObjectMap& map) override;
};

// The game's four toolkit tweens: the clipping window of a panel (its size, or its whole region),
// a panel's contents moved under a window that stays put on screen, and a widget's size in
// pixels. Each samples from × (1 − factor) + to × factor. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_widget.h"

// Sizes the panel's clip window (keeping its left and bottom edges).
class TweenPanelClipping : public UITweener {
 public:
  COMPONENT_CLONE(TweenPanelClipping)
  Handle<UIPanel> panel;
  Vector2 from{1.0f, 1.0f};
  Vector2 to{1.0f, 1.0f};

  void Awake() override;
  void RemapReferences(const ObjectMap& map) override { panel = map.Map(panel); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Moves the transform like TweenPosition while shifting the panel's clip region the other way,
// so the window stays where it is on screen while the contents move.
class TweenPanelPosition : public TweenPosition {
 public:
  COMPONENT_CLONE(TweenPanelPosition)
  void Awake() override;
  UIPanel* panel() const { return panel_.Get(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Handle<UIPanel> panel_;
};

// Animates the panel's whole base clip region (centre x, y, width, height).
class TweenPanelSize : public UITweener {
 public:
  COMPONENT_CLONE(TweenPanelSize)
  Handle<UIPanel> panel;
  Vector4 from;
  Vector4 to;
  // The region last applied; setting it from outside only stores it.
  Vector4 value;

  // The panel's own TweenPanelSize (added when missing), aimed from the current region to one of
  // the size with the same left and bottom edges. Sets neither duration nor delay and does not
  // restart the tween.
  static TweenPanelSize* Begin(UIPanel* panel, Vector2 size);

  void Start() override;
  void RemapReferences(const ObjectMap& map) override { panel = map.Map(panel); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Animates a widget's width and height (each cut toward zero).
class TweenWidgetSize : public UITweener {
 public:
  COMPONENT_CLONE(TweenWidgetSize)
  Handle<UIWidget> widget;
  Vector2 from{1.0f, 1.0f};
  Vector2 to{1.0f, 1.0f};
  Vector2 value{1.0f, 1.0f};

  // Restarts the widget's own size tween (added when missing) from its current size to the size
  // over the duration; a zero duration sets the size at once.
  static TweenWidgetSize* Begin(UIWidget* widget, float duration, Vector2 size);

  void Start() override;
  void RemapReferences(const ObjectMap& map) override { widget = map.Map(widget); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  std::string ValueState() const override;
};

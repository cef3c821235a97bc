// Scrolling: UIScrollView moves its panel (and the panel's clip offset the other way, so the
// visible window stays put) as the content is dragged, coasts after release and keeps the content
// within the panel's bounds; SpringPanel carries a panel to a target; UIDragScrollView lets the
// scroll view be dragged through its children; UICenterOnChild centres the child nearest the
// view's centre. Momentum and spring both step once per frame of the clock:
//  - momentum: while dragged, per frame momentum = (momentum + this frame's move) / 2; at release
//    it is scaled by momentumAmount / 35; then each frame the content moves by it and it decays by
//    kScrollMomentumDecay, and stops below kScrollMomentumStop;
//  - spring: each frame the panel moves the fraction 1 - exp(-strength × frame time) of the way
//    to its target, and snaps to it within kSpringSnapDistance, where it disables itself and runs
//    its finished callback once.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_camera.h"

class UIPanel;

inline constexpr float kScrollMomentumDecay = 0.9f;
inline constexpr float kScrollMomentumStop = 0.0001f;
inline constexpr float kScrollMomentumReference = 35.0f;
inline constexpr float kSpringSnapDistance = 0.01f;

class SpringPanel : public Component {
 public:
  COMPONENT_CLONE(SpringPanel)
  Vector3 target;
  float strength = 10.0f;
  std::function<void()> onFinished;

  // Springs the object's panel to a local position. A non-finite target or strength is refused
  // with a warning (null).
  static SpringPanel* Begin(GameObject* object, Vector3 target, float strength);
  void Update() override;
  std::string DumpState() const override;
};

// A scroll bar's value (0..1) and the callbacks run when a drag on it ends.
class UIScrollBar : public Component {
 public:
  COMPONENT_CLONE(UIScrollBar)
  float value = 0.0f;
  float barSize = 1.0f;
  std::vector<std::function<void()>> onDragFinished;
  void FinishDrag();
  std::string DumpState() const override;
};

class UIScrollView : public Component {
 public:
  COMPONENT_CLONE(UIScrollView)
  enum class Movement : int { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
  enum class DragEffect : int { None = 0, Momentum = 1, MomentumAndSpring = 2 };
  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  Vector2 customMovement{1, 0};
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  float momentumAmount = 35.0f;
  float scrollWheelFactor = 0.25f;
  Vector3 currentMomentum;
  UIScrollBar* horizontalScrollBar = nullptr;
  UIScrollBar* verticalScrollBar = nullptr;

  std::vector<std::function<void()>> onDragStarted;
  std::vector<std::function<void()>> onDragFinished;
  std::vector<std::function<void(Vector2)>> onDragging;

  UIPanel* panel() const;
  // The content's widget bounds in the panel's space.
  Bounds bounds() const;
  bool canMoveHorizontally() const;
  bool canMoveVertically() const;
  // Whether the content is larger than the view along a direction it may move.
  bool shouldMoveHorizontally() const;
  bool shouldMoveVertically() const;
  bool shouldMove() const;
  bool isDragging() const { return dragging_; }
  bool pressed() const { return pressed_; }

  // Touch down and up on the view (or a child forwarding to it).
  void Press(bool pressed);
  // A drag of the touch by a delta in pixels.
  void Drag(Vector2 pixelDelta);
  // The mouse wheel.
  void Scroll(float delta);
  // Moves the content by an offset in the panel's space (clip offset the other way).
  void MoveRelative(Vector3 offset);
  void MoveAbsolute(Vector3 offset);
  // Brings the content back inside the view: at once, or by a spring; true if it was outside.
  bool RestrictWithinBounds(bool instant);
  // Brings the content's top-left corner to the view's top-left corner, along the directions the
  // view moves in, at once; momentum and spring stop.
  void ResetPosition();
  void DisableSpring();
  void UpdateScrollbars(bool recalculate);

  void LateUpdate() override;
  void RemapReferences(const ObjectMap& map) override;
  std::string DumpState() const override;

 private:
  Vector3 AxisFiltered(Vector3 offset) const;
  bool pressed_ = false;
  bool dragging_ = false;
};

class UIDragScrollView : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(UIDragScrollView)
  // The scroll view to drive; found among the parents at start when not set.
  UIScrollView* scrollView = nullptr;
  void Start() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
  void OnScroll(float delta) override;
  void RemapReferences(const ObjectMap& map) override { scrollView = map.Map(scrollView); }

 private:
  UIScrollView* Target();
};

class UICenterOnChild : public Component {
 public:
  COMPONENT_CLONE(UICenterOnChild)
  float springStrength = 8.0f;
  std::function<void()> onFinished;
  GameObject* centeredObject() const { return centered_.Get(); }
  // Centres the active child nearest the view's centre.
  void Recenter();
  // Centres on the given child.
  void CenterOn(Transform* target);
  void Start() override;
  std::string DumpState() const override;

 private:
  UIScrollView* FindScrollView() const;
  Handle<GameObject> centered_;
  bool hooked_ = false;
};

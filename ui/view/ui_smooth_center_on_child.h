// UISmoothCenterOnChild: once a drag of the scroll view has finished and the content has coasted
// almost to rest, springs the scroll view to the active child (of this object) nearest the view's
// centre; with a next-page threshold, a swipe longer than it from a centred child goes to that
// child's neighbour instead. A new drag cancels a pending recentre and a running spring.
// Main thread only.
#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_scroll_view.h"

class UISmoothCenterOnChild : public Component {
 public:
  COMPONENT_CLONE(UISmoothCenterOnChild)
  // Handed to every spring it starts.
  std::function<void()> onFinished;
  // Set on the prefab, or found among the parents when recentring.
  Handle<UIScrollView> scrollView;
  float springStrength = 8.0f;
  // A swipe longer than this (pixels of the touch's total drag) pages; 0 switches paging off.
  float nextPageThreshold = 0.0f;
  // Momentum at or below which the content counts as at rest.
  float momentumThreshold = 0.001f;

  GameObject* centeredObject() const { return centered_.Get(); }
  bool recenterPending() const { return recenterPending_; }
  SpringPanel* spring() const { return spring_.Get(); }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // Makes the threshold non-negative (the editor's validation).
  void OnValidate();
  void RemapReferences(const ObjectMap& map) override { scrollView = map.Map(scrollView); }
  std::string DumpState() const override;

  void OnDragFinished();
  void OnDragging(Vector2 delta);
  void Recenter();
  void CenterOn(Transform* target);
  void CenterOn(Transform* target, Vector3 panelCentre);

 private:
  void Hook(UIScrollView* view);
  Handle<GameObject> centered_;
  Handle<SpringPanel> spring_;
  bool recenterPending_ = false;
  bool barsHooked_ = false;
};

// What recentring shares with the upgrades carousel: the world centre of a scroll view's panel,
// the point to pick the nearest child from (the centre less the coming momentum; the momentum is
// zeroed), the nearest active child, and the spring's target.
namespace ScrollCentering {
Vector3 PanelCentre(const UIPanel* panel);
Vector3 PickingPoint(UIScrollView* view, Vector3 panelCentre);
// Children of `parent` whose own flag is active; the first found wins a tie; null without one.
Transform* NearestActiveChild(const Transform* parent, Vector3 point);
// The panel's local position that brings the target to the centre, along the view's axes.
Vector3 SpringTarget(const UIScrollView* view, const Transform* target, Vector3 panelCentre);
}  // namespace ScrollCentering

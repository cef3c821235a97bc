// UIPanel: a group of widgets with a depth (panels with a higher depth are on top), an alpha that
// multiplies its widgets', and an optional clip region in the panel's space (centre, size) moved by
// a clip offset; scroll views move the panel and its offset together. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

enum class UIClipping : int { None = 0, SoftClip = 3, ConstrainButDontClip = 4 };

class UIPanel : public Component {
 public:
  COMPONENT_CLONE(UIPanel)

  int depth = 0;
  float alpha = 1.0f;
  UIClipping clipping = UIClipping::None;
  // Centre x, y and width, height, in the panel's space.
  Vector4 baseClipRegion;
  Vector2 clipOffset;
  Vector2 clipSoftness;
  // Raised by SetDirty and widget changes; cleared by Refresh (there is nothing to draw).
  bool rebuild = false;
  int drawCallReleases = 0;

  bool clipsChildren() const { return clipping == UIClipping::SoftClip; }
  // The alpha times that of the panels above.
  float finalAlpha() const;
  // The visible rectangle: base region centre plus clip offset, and its size. Without clipping it
  // is the UI's whole screen, centred on the panel.
  Vector4 finalClipRegion() const;
  // Corners of the visible rectangle in world space: bottom-left, top-left, top-right,
  // bottom-right (0 and 2 opposite).
  std::array<Vector3, 4> worldCorners() const;
  std::array<Vector3, 4> localCorners() const;
  Vector2 GetViewSize() const;
  // True when the rectangle the four world points span overlaps the visible rectangle (partly
  // visible counts); always true without clipping.
  bool IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d) const;
  bool IsVisible(Vector3 worldPoint) const;
  // The offset that brings content spanning [min, max] (panel space) back inside the visible
  // rectangle (less its softness).
  Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
  // Moves a target so its widget bounds lie inside the visible rectangle; true if it moved.
  bool ConstrainTargetToBounds(Transform* target, bool immediate = true);

  void SetDirty() { rebuild = true; }
  void Refresh() { rebuild = false; }
  void Release() { ++drawCallReleases; }
  // The toolkit's release of the draw calls no panel uses; headless there are none, so it only
  // counts (for the whole process).
  static void ReleaseInactiveDrawCalls();
  static int inactiveDrawCallReleases();

  // The panel at or above an object, or null.
  static UIPanel* Find(const Transform* t);
  // Enabled panels of the current engine, ordered by depth (stable).
  static std::vector<UIPanel*> List();

  void OnEnable() override;
  void OnDisable() override;
  std::string DumpState() const override;
};

// UIRoot: the top of a UI tree. The UI space is manualHeight units high and manualHeight × pixel
// width / pixel height wide, centred on the root (the root keeps scale 1, so world units are UI
// units). Screen pixels (origin bottom-left) map onto that space. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

class UIRoot : public Component {
 public:
  COMPONENT_CLONE(UIRoot)
  int manualHeight = 720;

  int activeHeight() const { return manualHeight > 0 ? manualHeight : 720; }
  // The UI space's width and height in UI units for the current screen.
  Vector2 UISize() const;

  // The first enabled root of the current engine, or null.
  static UIRoot* Current();
  // Screen pixels to world (UI) space, and back; without a root, pixels centred on the origin.
  static Vector3 ScreenToWorld(Vector2 pixel);
  static Vector2 WorldToScreen(Vector3 world);
  // The UI space's size, or the screen's in pixels without a root.
  static Vector2 ScreenSizeInUI();

  void OnEnable() override;
  void OnDisable() override;
  std::string DumpState() const override;
};

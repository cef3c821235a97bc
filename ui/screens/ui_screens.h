// The screens this folder registers at start-up: the main navigation controller (with its top
// bar), and the least forms of the home screen and the scene-loading overlay until their own
// folders replace them. Each row comes with the builder of its prefab. Main thread only.
#pragma once

#include "ui/screens/juv_base_overlay_view.h"

// The home screen overlay; Initialize does nothing yet.
class HomeView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(HomeView)
};

// The overlay shown while a scene loads.
class LoadingUnityOverlayView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(LoadingUnityOverlayView)
  void LoadWithData(const NavigationData& data) override { Data = data; }
  NavigationData Data;
};

// Adds this folder's registry rows (once; later calls do nothing).
void RegisterUserInterfaceScreens();

// The screens this folder registers at start-up: the main navigation controller (with its top
// bar) and the least form of the home screen until its own folder replaces it. Each row comes
// with the builder of its prefab. Main thread only.
#pragma once

#include <functional>

#include "ui/screens/juv_base_overlay_view.h"

// The home screen overlay; Initialize does nothing yet. Each time it is shown it runs the
// folders' home steps (the broadcast poll's start), installed at start-up.
class HomeView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(HomeView)
  static std::function<void()>& ShownSteps();
  void Show() override;
};

// Adds the two animated group children every overlay prefab has.
void AddOverlayGroups(GameObject& root);

// Adds this folder's registry rows (once; later calls do nothing).
void RegisterUserInterfaceScreens();

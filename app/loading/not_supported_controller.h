// Shown instead of the loading screen on a device the game does not support; it does nothing of
// its own. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/screens/juv_base_controller.h"

class NotSupportedController : public JUVBaseController {
 public:
  COMPONENT_CLONE(NotSupportedController)
  void Initialize() override {}
};

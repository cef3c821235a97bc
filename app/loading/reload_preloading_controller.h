// The screen a reload may show before loading: it only shows the top bar. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/screens/juv_base_controller.h"

class ReloadPreloadingController : public JUVBaseController {
 public:
  COMPONENT_CLONE(ReloadPreloadingController)
  // Shows the top bar without animation.
  void Initialize() override;
};

// JUVDebugConsoleLabel: a modal debug screen whose console label is pinned to the world origin
// when the screen collects its parts. Main thread only.
#pragma once

#include "ui/screens/juv_base_controller.h"

class JUVDebugConsoleLabel : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(JUVDebugConsoleLabel)
  void GetUIComponents() override;
};

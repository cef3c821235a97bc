// A stand-in for the rewarded-video screen that records the data each opening hands it, for the
// tests of the buttons that open it by class name.
#pragma once

#include <vector>

#include "ui/screens/juv_base_controller.h"

class RecordingVideoScreen : public JUVBaseController {
 public:
  COMPONENT_CLONE(RecordingVideoScreen)
  void LoadWithData(const NavigationData& data) override { Loaded().push_back(data); }
  static std::vector<NavigationData>& Loaded() {
    static std::vector<NavigationData> loaded;
    return loaded;
  }
};

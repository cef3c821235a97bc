// RedlineView: a holder of a red-line value for the tachometer's drawing. Main thread only.
#pragma once

#include "engine/game_object.h"

class RedlineView : public Component {
 public:
  COMPONENT_CLONE(RedlineView)
  float RedlineValue() const { return static_cast<float>(redlineValue_); }
  void SetRedlineValue(float value) { redlineValue_ = value; }
  void Update() override {}
  static float DegreesToRadians(float degrees) { return degrees * 3.1415927f / 180.0f; }

 private:
  double redlineValue_ = 0.0;
};

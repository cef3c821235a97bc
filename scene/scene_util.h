// Small scene-wide settings helpers. Main thread only.
#pragma once

#include "engine/color.h"

class SceneUtil {
 public:
  // The engine's global ambient light colour.
  static void SetAmbientLight(Color colour);
};

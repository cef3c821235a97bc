// WheelRenderHelper: instantiates a wheel on the car layer (with the car's cube map on its
// materials) and mounts it on a wheel pivot, mirrored and turned as the side of the car asks.
// Main thread only.
#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/material.h"

class WheelRenderHelper {
 public:
  // The copy, or null for a null prefab.
  static GameObject* InstantiateWheel(const GameObject* prefab,
                                      const std::shared_ptr<Cubemap>& cubeMap);
  // An empty holder under the pivot (at its origin, unturned) holding a copy of the prefab at
  // the given uniform scale: facing backward (mirrored on y when asked) or forward (never
  // mirrored). Null, with an error, without a pivot.
  static GameObject* AddWheelToPivot(GameObject* pivot, const GameObject* prefab, float scale,
                                     bool mirror, bool faceBackward);
};

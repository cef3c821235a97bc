// The slow sway that several shots end on, as a CameraShake argument array: a new target every
// 2.7 s, up to 0.9 degrees about x and y with sine in-out, never dying away, the position and the
// roll kept still. Main thread only (like every shot).
#pragma once

#include <string>

#include "engine/hotween.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

inline TweenArguments HandHeldSwayArguments() {
  return {2.7f,
          0.9f,
          0.0f,
          std::string(AbstractCinematicsCamOperator::PositionShakeText),
          std::string(AbstractCinematicsCamOperator::RotationZShakeText),
          static_cast<int>(EaseType::EaseInOutSine)};
}

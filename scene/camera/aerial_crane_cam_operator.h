// The showroom's aerial crane shot: the camera looks straight down on the car from above and
// drifts slowly towards -z. Main thread only.
#pragma once

#include "scene/camera/drifting_timed_cam_operator.h"

class AerialCraneCamOperator : public DriftingTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(AerialCraneCamOperator)
  // The crane's pose was authored at a 0.7 scale.
  static constexpr float kAuthoredScale = 0.7f;

  AerialCraneCamOperator()
      : DriftingTimedCamOperator(Vector3{0.3f, 4.494885f, -0.2047416f} / kAuthoredScale,
                                 {90.0f, 66.0f, 0.0f}, {0.0f, 0.0f, -0.06f}) {}
};

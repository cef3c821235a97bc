// Both cars race past a camera set low beside the track after the finish line: the camera pans
// with them for 2 s and is shaken as they pass (the shake dying away by 2.8 s); the shot posts
// CamOperatorSequenceCompleteNotification at 2.9 s. The cars keep their own rotations. Main
// thread only.
#pragma once

#include "scene/camera/abstract_cinematics_cam_operator.h"

class CinematicsDriveByCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsDriveByCamOperator)
  static constexpr float kFieldOfView = 35.0f;
  static constexpr float kCompleteAt = 2.9f;

  // Needs a camera and cars 1 and 2: without them, an error and nothing plays.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

// A shot of car 1 driving round a curve near the finish area, watched by a fixed camera high on
// the right of the track: the car hangs 2 m ahead of a pivot that follows a curved path for 10 s
// and turns (only about y) to face along it, while car 1's wheels turn. It never posts
// CamOperatorSequenceCompleteNotification. Main thread only.
#pragma once

#include "scene/camera/abstract_cinematics_cam_operator.h"

class CinematicsAroundTheCornerCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsAroundTheCornerCamOperator)
  static constexpr float kPathSeconds = 10.0f;
  // The fraction of the path ahead that the pivot looks at.
  static constexpr float kLookAhead = 0.1f;

  // Needs a camera and car 1: without them, an error and nothing plays.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

// The drivers'-challenge car preview shot: the camera stays where the preview direction put it;
// the picture fades in and the camera sways like a hand-held camera (about x and y only, without
// moving) for as long as the preview is shown. It never posts
// CamOperatorSequenceCompleteNotification. Main thread only.
#pragma once

#include "scene/camera/abstract_cinematics_cam_operator.h"

class CinematicsDriversChallengeCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsDriversChallengeCamOperator)
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kSwayStartsAt = 0.05f;

  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

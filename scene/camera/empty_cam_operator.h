// An operator that keeps the camera where it is: Init is the root set-up (field of view 30),
// everything else does nothing. Main thread only.
#pragma once

#include "scene/camera/abstract_cam_operator.h"

class EmptyCamOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(EmptyCamOperator)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  void UpdateCamera() override {}
  void Cleanup() override {}
  void Abort() override {}
};

// Keeps the picture black while a scene is reset or loaded: its Init blacks the screen out
// through the camera's CameraEffects; the black stays until someone fades it out. Main thread
// only.
#pragma once

#include "scene/camera/abstract_cam_operator.h"

class BlackScreenCamOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(BlackScreenCamOperator)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  void Cleanup() override {}
  void Abort() override {}
  void UpdateCamera() override {}
};

// A timed shot that does nothing. Its Init gives the root set-up and keeps no duration, so the
// duration reads 0 and a sequence moves past it on its first frame that adds time. Main thread
// only.
#pragma once

#include "scene/camera/abstract_timed_cam_operator.h"

class EmptyTimedCamOperator : public AbstractTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(EmptyTimedCamOperator)
  using AbstractTimedCamOperator::Init;
  void Init(float duration, Camera* camera, CarSprite* car1, CarSprite* car2,
            CarSprite* car3) override;
  void InitCamera() override {}
  void UpdateCamera() override {}
  void Cleanup() override {}
  void Abort() override {}
};

// A shot with a duration and a separate step that puts the camera at the shot's start: the
// building block of sequences (AbstractSequenceCamOperator). Main thread only.
#pragma once

#include "scene/camera/abstract_cam_operator.h"

class AbstractTimedCamOperator : public AbstractCamOperator {
 public:
  // The root's four-argument Init stays as it is.
  using AbstractCamOperator::Init;

  // The root Init with the camera and cars, then keeps the duration.
  virtual void Init(float duration, Camera* camera, CarSprite* car1, CarSprite* car2,
                    CarSprite* car3);
  // Puts the camera at the shot's start; called every time the shot starts in a sequence.
  virtual void InitCamera() = 0;

  // Seconds the shot runs inside a sequence; 0 until set.
  float duration() const { return duration_; }

 protected:
  float duration_ = 0.0f;
};

// The showroom slideshow as one operator: a looping sequence of the seven timed showroom shots,
// 7 s each, from the side shot round to the grille and back. Main thread only.
#pragma once

#include "scene/camera/abstract_sequence_cam_operator.h"

class CarSexySequenceCamOperator : public AbstractSequenceCamOperator {
 public:
  CAM_OPERATOR_CLASS(CarSexySequenceCamOperator)
  static constexpr float kShotDuration = 7.0f;

  // The sequence base's Init (first shot and its first frame), then loops.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // The seven shots, each initialised for 7 s with the camera and the cars.
  void InitSequence() override;
  // Ends the sequence and drops the shots (which get no Cleanup).
  void Cleanup() override;
  void Abort() override {}
};

// RaceTrackIntroProcess: the camera operator of a race track's intro shot. Its Init switches the
// current track to its intro phase (intro-outro meshes and the intro camera on, the outro camera
// and the main camera off; in Sydney, Tokyo and Rio the race meshes hidden too), puts the first
// car on the intro car's mark and fades the main camera in from black over 1 s. The shot itself
// is the cinematic base's. Main thread only.
#pragma once

#include "scene/camera/abstract_cinematics_cam_operator.h"

class CameraEffects;

class RaceTrackIntroProcess : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(RaceTrackIntroProcess)

  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;

  // Whether the race meshes are hidden during the intro of that city (all but Los Angeles,
  // London and New York).
  static bool HidesTrack(int32_t city) { return city != 0 && city != 3 && city != 5; }

  // The main camera's CameraEffects, looked up at the first Init.
  Handle<CameraEffects> cameraEffects;

 private:
  bool lookedUp_ = false;
};

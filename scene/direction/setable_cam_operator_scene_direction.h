// The direction that only runs one camera operator, handed to it after Init; the director builds
// a fresh one for every operator it is asked to install. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "scene/camera/camera_manager.h"
#include "scene/direction/abstract_scene_direction.h"

class SetableCamOperatorSceneDirection : public AbstractSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(SetableCamOperatorSceneDirection)

  // A camera manager over the camera and the cars, with no operator yet.
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  // The previous operator, if any, is cleaned up; `op` gets Init with the camera and the cars.
  // Before Init there is no manager: refused with an error.
  void SetCameraOperator(std::shared_ptr<AbstractCamOperator> op);
  // The operator's UpdateCamera.
  void Update() override;
  // The operator's Abort, then its Cleanup.
  void Abort() override;

  std::optional<CameraManager> cameraManager;
};

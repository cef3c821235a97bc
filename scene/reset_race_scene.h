// The race scene's component that remembers the camera's pose at the start and can put the camera
// and the two racing cars back to the start line. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

class CarSprite;

class ResetRaceScene : public Component {
 public:
  // Keeps the camera's world position and rotation.
  void Start() override;
  void Update() override {}
  // The camera back to its kept pose, both cars reset and their holders on the start line; an
  // absent camera or car is skipped.
  void ExternResetRaceScene();

  Handle<GameObject> cameraTransform;
  Handle<CarSprite> car0;
  Handle<CarSprite> car1;
  Vector3 startCameraPosition;
  Quaternion startCameraRotation = Quaternion::identity();
};

// Runs one camera operator at a time for a scene direction: it keeps the scene camera and the
// three car slots and hands them to every operator it installs. The direction forwards its
// per-frame Update (from the scene director's late update) and its Abort here. Main thread only.
#pragma once

#include <memory>

#include "engine/camera.h"
#include "scene/camera/abstract_cam_operator.h"

class CarSprite;

class CameraManager {
 public:
  // A null camera is logged as a failed assertion; the manager still works and its operators
  // then get no camera.
  CameraManager(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3);

  // Cleans the installed operator up (no Abort), installs `op` and initialises it with the
  // camera and the cars. Null is refused with an error; the installed operator stays.
  void SetCamOperator(std::shared_ptr<AbstractCamOperator> op);
  // Installs a new EmptyCamOperator: the camera stays where the last operator left it.
  void SetToEmptyCamOperator();
  // One frame of the installed operator, if any.
  void Update();
  // Aborts, then cleans up, the installed operator and forgets it; nothing without one.
  void Abort();

  Handle<Camera> camera;
  // Car positions 0, 1 and 2 of the scene.
  Handle<CarSprite> car1;
  Handle<CarSprite> car2;
  Handle<CarSprite> car3;
  std::shared_ptr<AbstractCamOperator> currentOperator;
};

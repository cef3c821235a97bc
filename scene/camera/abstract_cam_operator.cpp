/*
 * Sets the state every shot starts from; the handles are stored first because the field of view is
 * set through the camera handle, not the raw argument.
 */
#include "scene/camera/abstract_cam_operator.h"

#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"

void AbstractCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                               CarSprite* car3_) {
  isActive = true;
  camera = HandleTo(camera_);
  car1 = HandleTo(car1_);
  car2 = HandleTo(car2_);
  car3 = HandleTo(car3_);
  if (Camera* live = camera.Get()) {
    live->fieldOfView = kFieldOfView;
  } else {
    JUVLog::Warning(ClassName() + ": no camera; the field of view is left alone");
  }
}

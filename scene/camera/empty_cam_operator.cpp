/*
 * Hands the set-up to the root class, adding nothing.
 */
#include "scene/camera/empty_cam_operator.h"

void EmptyCamOperator::Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) {
  AbstractCamOperator::Init(camera, car1, car2, car3);
}

/*
 * Turns the raw pointers given at Init into handles, so later code looks each object up when
 * needed.
 */
#include "scene/direction/abstract_scene_direction.h"

#include "car/sprite/car_sprite.h"

void AbstractSceneDirection::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                  CarSprite* car2_) {
  camera = ObjectMap::HandleOf(camera_);
  car0 = ObjectMap::HandleOf(car0_);
  car1 = ObjectMap::HandleOf(car1_);
  car2 = ObjectMap::HandleOf(car2_);
}

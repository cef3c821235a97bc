/*
 * Stores how long a shot runs; the sequence playing it does the timing.
 */
#include "scene/camera/abstract_timed_cam_operator.h"

void AbstractTimedCamOperator::Init(float duration, Camera* camera, CarSprite* car1,
                                    CarSprite* car2, CarSprite* car3) {
  AbstractCamOperator::Init(camera, car1, car2, car3);
  duration_ = duration;
}

#include "scene/camera/empty_timed_cam_operator.h"

void EmptyTimedCamOperator::Init(float /*duration*/, Camera* camera, CarSprite* car1,
                                 CarSprite* car2, CarSprite* car3) {
  // The duration is not kept: a sequence moves past this shot at once.
  AbstractCamOperator::Init(camera, car1, car2, car3);
}

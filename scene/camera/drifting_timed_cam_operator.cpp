#include "scene/camera/drifting_timed_cam_operator.h"

#include "engine/engine.h"
#include "foundation/juv_log.h"

void DriftingTimedCamOperator::Init(float duration, Camera* camera_, CarSprite* car1_,
                                    CarSprite* car2_, CarSprite* car3_) {
  AbstractTimedCamOperator::Init(duration, camera_, car1_, car2_, car3_);
  if (!camera.Get()) JUVLog::Warning(ClassName() + ": the shot has no camera");
}

void DriftingTimedCamOperator::InitCamera() {
  Camera* live = camera.Get();
  if (!live) return;
  Transform* transform = live->transform();
  transform->SetPosition(startPosition);
  transform->SetRotation(Quaternion::identity());
  transform->Rotate(startAngles);
}

void DriftingTimedCamOperator::UpdateCamera() {
  Camera* live = camera.Get();
  if (!live) return;
  Transform* transform = live->transform();
  transform->SetPosition(transform->position() + velocity * Time::deltaTime());
}

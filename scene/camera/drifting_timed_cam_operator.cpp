/*
 * Sets the pose once, then adds velocity per frame; without a live camera both calls do nothing.
 */
#include "scene/camera/drifting_timed_cam_operator.h"

#include "engine/engine.h"

void DriftingTimedCamOperator::InitCamera() {
  Camera* live = camera.Get();
  if (!live) return;
  Transform* transform = live->transform();
  transform->SetPosition(startPosition);
  transform->SetRotation(Quaternion::identity());
  // Rotate adds to the current rotation, hence the reset to identity.
  transform->Rotate(startAngles);
}

void DriftingTimedCamOperator::UpdateCamera() {
  Camera* live = camera.Get();
  if (!live) return;
  Transform* transform = live->transform();
  transform->SetPosition(transform->position() + velocity * Time::deltaTime());
}

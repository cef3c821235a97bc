/*
 * Plays a queue of camera operators one after another: SetOperators fills it, PlayCinematics gives
 * the first to a camera manager, and each completion notification brings the next. A completion
 * that finds the queue empty ends the direction through Abort, which drops the manager and the
 * observer.
 */
#include "scene/direction/abstract_cinematics_scene_direction.h"

#include <utility>

#include "car/sprite/car_sprite.h"
#include "engine/animation.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

void AbstractCinematicsSceneDirection::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                            CarSprite* car2_) {
  AbstractSceneDirection::Init(camera_, car0_, car1_, car2_);
  if (Camera* live = camera.Get()) {
    // An animation still running could write the camera's pose over the operators'.
    if (auto* animation = live->gameObject()->GetComponent<Animation>()) animation->Stop();
  }
  operators.clear();
  SetOperators();
  PlayCinematics();
}

void AbstractCinematicsSceneDirection::PlayCinematics() {
  // With nothing to play there is no manager and no observer, and Update does nothing.
  if (operators.empty()) return;
  cameraManager = std::make_shared<CameraManager>(camera.Get(), car0.Get(), car1.Get(), car2.Get());
  std::shared_ptr<AbstractCamOperator> first = std::move(operators.front());
  operators.pop_front();
  cameraManager->SetCamOperator(std::move(first));
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&AbstractCinematicsSceneDirection::HandleOperatorSequenceComplete>(
          this, CamOperatorSequenceCompleteNotification);
}

void AbstractCinematicsSceneDirection::HandleOperatorSequenceComplete() {
  if (operators.empty()) {
    DirectionComplete();
    return;
  }
  std::shared_ptr<AbstractCamOperator> next = std::move(operators.front());
  operators.pop_front();
  if (cameraManager) cameraManager->SetCamOperator(std::move(next));
}

void AbstractCinematicsSceneDirection::DirectionComplete() {
  Abort();
}

void AbstractCinematicsSceneDirection::Update() {
  // The copy keeps the manager alive: a completion posted during its Update can lead to Abort,
  // which clears cameraManager while the call is still running.
  if (std::shared_ptr<CameraManager> manager = cameraManager) manager->Update();
}

void AbstractCinematicsSceneDirection::Abort() {
  // The member is emptied before the call, so a nested Abort finds no manager to abort twice.
  if (std::shared_ptr<CameraManager> manager = std::exchange(cameraManager, nullptr)) {
    manager->Abort();
  }
  NSNotificationCenter::DefaultCenter().RemoveObserver(this,
                                                       CamOperatorSequenceCompleteNotification);
}

/*
 * Each shot's Init calls the base Init and then stages its scene, and UpdateCamera, where a shot
 * has one, drifts the camera or counts down to a signal. Objects that a shot shows are found by
 * name even while inactive, held by handle and switched off again on Abort. A missing camera, car
 * or object makes the shot skip that step.
 */
#include "scene/camera/tutorial_cam_operators.h"

#include <string>

#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "foundation/camera_signal_notifications.h"
#include "foundation/game_object_util.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"

namespace {

// The first object of that name in the scene, active or not (roots in creation order, each
// searched before the next).
GameObject* FindIncludingInactive(std::string_view name) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (GameObject* root : engine->rootObjects()) {
    if (GameObject* found =
            GameObjectUtil::FindChildByName(root->transform(), std::string(name), true, false)) {
      return found;
    }
  }
  return nullptr;
}

Handle<GameObject> Activate(std::string_view name) {
  GameObject* object = FindIncludingInactive(name);
  if (!object) return {};
  object->SetActive(true);
  return object->handle();
}

}  // namespace

void TutorialCameraZeroCamOperator::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                         CarSprite* car2_) {
  // The shift comes before the camera check, so car 1 moves even when there is no camera to place.
  if (car1_) car1_->transform()->SetPosition(car1_->transform()->position() + Vector3{1.3f, 0, 0});
  AbstractCamOperator::Init(camera_, car0_, car1_, car2_);
  Camera* live = camera.Get();
  if (!live) return;
  live->transform()->SetPosition(cameraPosition);
  if (CarSprite* first = car1.Get()) {
    // The aim starts from the container when the car has one; with that at (2, 0, 5) the camera
    // looks at (3.2, 0.5, 4).
    Transform* holder = first->carContainer ? first->carContainer : first->transform();
    live->transform()->LookAt(holder->position() + Vector3{1.2f, 0.5f, -1.0f});
  }
}

void TutorialCameraOneCamOperator::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                        CarSprite* car2_) {
  AbstractCamOperator::Init(camera_, car0_, car1_, car2_);
  tutorialObject = Activate(TutorialCameraTexts::TutorialOverlayObjectName);
  if (GameObject* overlay = tutorialObject.Get()) {
    // The child is switched on separately, while Reset switches off only the overlay itself.
    if (GameObject* child = GameObjectUtil::FindChildByName(
            overlay->transform(), std::string(TutorialCameraTexts::TutorialOverlayChildName), true,
            false)) {
      child->SetActive(true);
    }
  }
  Camera* live = camera.Get();
  if (auto* effects = live ? live->gameObject()->GetComponent<CameraEffects>() : nullptr) {
    // As long as signalDelay's starting 2 s, so the signal begins once the fade is over; change
    // the two together.
    effects->FadeFromBlack(2.0f);
  }
}

void TutorialCameraOneCamOperator::UpdateCamera() {
  signalDelay -= static_cast<float>(Time::deltaTime());
  // Exactly zero still waits: after four frames of 0.5 s the delay is 0, and the fifth posts the
  // signal.
  if (signalDelay >= 0.0f) return;
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      CameraSignalNotifications::CameraOperatorAnimationSignalNotification,
      std::string(TutorialCameraTexts::TutorialCameraOneSignal));
}

void TutorialCameraOneCamOperator::Reset() {
  if (GameObject* overlay = tutorialObject.Get()) overlay->SetActive(false);
}

void TutorialCameraTwoCamOperator::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                        CarSprite* car2_) {
  AbstractCamOperator::Init(camera_, car0_, car1_, car2_);
  InitCamera();
}

void TutorialCameraTwoCamOperator::InitCamera() {
  Camera* live = camera.Get();
  if (!live) return;
  live->transform()->SetPosition(cameraPosition);
  live->transform()->SetEulerAngles(cameraAngles);
}

void TutorialCameraTwoCamOperator::UpdateCamera() {
  Camera* live = camera.Get();
  if (!live) return;
  Transform* t = live->transform();
  const auto dt = static_cast<float>(Time::deltaTime());
  const Vector3 at = t->position();
  nextX = at.x + driftSpeed * dt;
  nextZ = at.z + driftSpeed * dt;
  t->SetPosition({nextX, at.y, nextZ});
  // The sign is set by the side crossed, not flipped, so a second frame outside the range cannot
  // send the camera further out. The first leg, from x = 5 to 3, takes 200 s, and z moves by the
  // same amount.
  if (nextX < 3.0f) {
    driftSpeed = 0.01f;
  } else if (nextX > 5.0f) {
    driftSpeed = -0.01f;
  }
}

void TutorialCameraThreeCamOperator::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                          CarSprite* car2_) {
  AbstractCamOperator::Init(camera_, car0_, car1_, car2_);
  tutorialObject = Activate(TutorialCameraTexts::TutorialCameraThreeObjectName);
}

// Cleanup is empty, so the prop is hidden only here.
void TutorialCameraThreeCamOperator::Abort() {
  if (GameObject* object = tutorialObject.Get()) object->SetActive(false);
}

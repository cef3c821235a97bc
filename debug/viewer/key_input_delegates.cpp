/*
 * Applies key actions to a car, a camera orbit and an interface component, which the delegates
 * hold as plain pointers: they do not own them, and the objects must outlive them. A null pointer
 * skips its part of an action. The wheel pivots are instead looked up by name on each call.
 */
#include "debug/viewer/key_input_delegates.h"

#include "car/sprite/car_sprite_texts.h"
#include "debug/viewer/scene_camera_mouse_orbit.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"

void CarKeyInputControllerDelegate::lungeForward() {
  if (!car_) return;
  car_->transform()->SetRotation(Quaternion::identity());
  car_->CarLunge(1.0f);
}

void CarKeyInputControllerDelegate::lungeBackward() {
  if (!car_) return;
  car_->transform()->SetRotation(Quaternion::identity());
  car_->CarLunge(-1.0f);
}

void CarKeyInputControllerDelegate::rotateAndTurnWheels(float angle) {
  for (std::string_view name : {CarSpriteTexts::WheelPivotName0, CarSpriteTexts::WheelPivotName1}) {
    if (GameObject* wheel = GameObject::Find(std::string(name))) {
      wheel->transform()->SetLocalEulerAngles({0.0f, angle, 0.0f});
    } else {
      Debug::LogWarning("CarKeyInputControllerDelegate: no " + std::string(name));
    }
  }
}

void StagingKeyInputControllerDelegate::Turn(float degrees) {
  if (car_) car_->transform()->Rotate(Vector3::up(), degrees, Space::Self);
}

void StagingKeyInputControllerDelegate::rotateCarCW() {
  // Scaled by frame time, so the speed does not depend on the frame rate: a 1/60 s frame turns
  // about 0.95 degrees.
  Turn(Time::deltaTime() * kDegreesPerSecond);
}

void StagingKeyInputControllerDelegate::rotateCarCCW() {
  Turn(-Time::deltaTime() * kDegreesPerSecond);
}

void StagingKeyInputControllerDelegate::SetToPreset(float degrees) {
  // Reset first, so a preset is absolute: choosing the front twice gives 30 degrees, not 60.
  if (car_) car_->transform()->SetRotation(Quaternion::identity());
  Turn(degrees);
  if (orbit_) orbit_->SetCameraPositionAndStopOrbit(0.0f, 1.0f, 10.0f);
}

void GUIKeyInputControllerDelegate::toggleGUI() {
  if (!gui_) return;
  gui_->SetEnabled(!guiVisible);
  guiVisible = !guiVisible;
}

void CarSpriteAnimator::Update() {
  const Input* input = Input::Current();
  if (input && input->GetKeyDown(KeyCode::UpArrow)) {
    ++revs;
    Rev(car.Get());
  }
}

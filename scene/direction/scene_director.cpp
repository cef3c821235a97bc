/*
 * Keeps one scene direction running and passes race events on to the cars. Requests for a
 * direction or a single operator wait one frame in a coroutine and end in
 * SetSceneDirectionImmediate, where the old direction is aborted and the new one stored and
 * initialised; LateUpdate then drives the stored one. Race events bypass the directions and go to
 * the delegate that Awake builds from the car handles, so those must be set before Awake.
 */
#include "scene/direction/scene_director.h"

#include <utility>

#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/camera_settings.h"
#include "scene/direction/empty_scene_direction.h"
#include "scene/direction/setable_cam_operator_scene_direction.h"

namespace {

// Created on first use, so it does not depend on the order in which static objects are built. As a
// handle, it reads as null once the director is destroyed.
Handle<SceneDirector>& Current() {
  static Handle<SceneDirector> current;
  return current;
}

}  // namespace

SceneDirector* SceneDirector::Instance() {
  return Current().Get();
}

void SceneDirector::SetInstance(SceneDirector* director) {
  Current() = ObjectMap::HandleOf(director);
}

SceneDirector* SceneDirector::AddTo(GameObject& object, Camera* camera_, CarSprite* car0_,
                                    CarSprite* car1_, CarSprite* car2_) {
  const bool wasActive = object.activeSelf();
  // On an active object, adding the component would wake it at once, and Awake would read empty
  // camera and car handles. Awake runs when the object is next active: at the SetActive below, or
  // later if it was inactive before.
  object.SetActive(false);
  auto* director = object.AddComponent<SceneDirector>();
  director->camera = ObjectMap::HandleOf(camera_);
  director->car0 = ObjectMap::HandleOf(car0_);
  director->car1 = ObjectMap::HandleOf(car1_);
  director->car2 = ObjectMap::HandleOf(car2_);
  object.SetActive(wasActive);
  return director;
}

void SceneDirector::Awake() {
  SetInstance(this);
  // The switch is static, so a pause left on by an earlier director would otherwise carry over.
  CameraSettings::cameraIsPaused = false;
  carsDelegate = std::make_unique<SceneDirectorCarsDelegate>(car0.Get(), car1.Get());
  Camera* cam = camera.Get();
  SetCameraEffects(cam ? cam->gameObject()->GetComponent<CameraEffects>() : nullptr);
  // Installed a frame later like any other request; until then currentDirection may be null, which
  // LateUpdate and the abort check for.
  SetSceneDirection(std::make_shared<EmptySceneDirection>());
}

void SceneDirector::LateUpdate() {
  // Held: the direction's update may hand the director another one.
  if (std::shared_ptr<AbstractSceneDirection> direction = currentDirection) direction->Update();
}

void SceneDirector::OnDestroy() {
  // Another director may have become the instance before this one is destroyed, and clearing
  // without the check would drop it.
  if (Current().Get() == this) SetInstance(nullptr);
  AbortExistingSceneDirection();
}

void SceneDirector::SetSceneDirection(std::shared_ptr<AbstractSceneDirection> direction) {
  if (!direction) {
    JUVLog::Error("SceneDirector.SetSceneDirection: no direction; the current one stays");
    return;
  }
  StartCoroutine(SwitchDirection(std::move(direction)));
}

Coroutine SceneDirector::SwitchDirection(std::shared_ptr<AbstractSceneDirection> direction) {
  co_await NextFrame();
  SetSceneDirectionImmediate(std::move(direction));
}

void SceneDirector::SetSceneDirectionImmediate(std::shared_ptr<AbstractSceneDirection> direction) {
  if (!direction) {
    JUVLog::Error("SceneDirector.SetSceneDirectionImmediate: no direction; the current one stays");
    return;
  }
  // The abort must precede the assignment because it acts on currentDirection. The new direction
  // is stored before Init, so code that Init calls already sees it as current.
  AbortExistingSceneDirection();
  currentDirection = direction;
  direction->Init(camera.Get(), car0.Get(), car1.Get(), car2.Get());
}

void SceneDirector::SetCamOperator(std::shared_ptr<AbstractCamOperator> op) {
  if (!op) {
    JUVLog::Error("SceneDirector.SetCamOperator: no operator; the current one stays");
    return;
  }
  StartCoroutine(SwitchCamOperator(std::move(op)));
}

Coroutine SceneDirector::SwitchCamOperator(std::shared_ptr<AbstractCamOperator> op) {
  co_await NextFrame();
  auto direction = std::make_shared<SetableCamOperatorSceneDirection>();
  // This runs the direction's Init, so the operator is handed to a direction that already has its
  // camera and cars.
  SetSceneDirectionImmediate(direction);
  direction->SetCameraOperator(std::move(op));
}

void SceneDirector::AbortExistingSceneDirection() {
  if (std::shared_ptr<AbstractSceneDirection> direction = currentDirection) direction->Abort();
}

void SceneDirector::UpdateWheelSpin(int32_t position, bool spinning) {
  if (carsDelegate) carsDelegate->UpdateWheelSpin(position, spinning);
}

void SceneDirector::UpdateCarPositions(float car0Feet, float car1Feet) {
  if (carsDelegate) carsDelegate->UpdateCarPositions(car0Feet, car1Feet);
}

void SceneDirector::LungeCar(int32_t position, float amount) {
  if (carsDelegate) carsDelegate->LungeCar(position, amount);
}

void SceneDirector::SetWinningCar(int32_t position) {
  if (carsDelegate) carsDelegate->SetWinningCar(position);
}

void SceneDirector::OnLaunch(int32_t position, float amount) {
  if (carsDelegate) carsDelegate->OnLaunch(position, amount);
}

void SceneDirector::OnNitrous(int32_t position, float amount) {
  if (carsDelegate) carsDelegate->OnNitrous(position, amount);
}

float SceneDirector::GetDistanceBetweenCars() const {
  return carsDelegate ? carsDelegate->GetDistanceBetweenCars() : 0.0f;
}

void SceneDirector::ExterSetCameraIsPaused(bool paused) {
  CameraSettings::cameraIsPaused = paused;
}

CameraEffects* SceneDirector::GetCameraEffects() const {
  // The fallback below is not stored, so it is looked up again on each call until SetCameraEffects
  // supplies one.
  if (CameraEffects* effects = cameraEffects_.Get()) return effects;
  Camera* cam = camera.Get();
  return cam ? cam->gameObject()->GetComponent<CameraEffects>() : nullptr;
}

void SceneDirector::SetCameraEffects(CameraEffects* effects) {
  cameraEffects_ = ObjectMap::HandleOf(effects);
}

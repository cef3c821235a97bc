/*
 * Stores the camera's pose in Start() and writes it back on request, so Start() must have run
 * before the first reset.
 */
#include "scene/reset_race_scene.h"

#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"

namespace {

void ToStart(CarSprite* car, Vector3 position) {
  if (!car) return;
  // Reset first, place second: the start position then stands whatever ResetCar() does to the
  // container.
  car->ResetCar();
  if (car->carContainer) car->carContainer->SetPosition(position);
}

}  // namespace

void ResetRaceScene::Start() {
  if (GameObject* object = cameraTransform.Get()) {
    startCameraPosition = object->transform()->position();
    startCameraRotation = object->transform()->rotation();
  }
}

void ResetRaceScene::ExternResetRaceScene() {
  if (GameObject* object = cameraTransform.Get()) {
    object->transform()->SetPosition(startCameraPosition);
    object->transform()->SetRotation(startCameraRotation);
  }
  ToStart(car0.Get(), RaceSceneConstants::Car0StartPosition);
  ToStart(car1.Get(), RaceSceneConstants::Car1StartPosition);
}

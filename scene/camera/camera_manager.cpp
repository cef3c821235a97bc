#include "scene/camera/camera_manager.h"

#include <utility>

#include "car/sprite/car_sprite.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "scene/camera/empty_cam_operator.h"

CameraManager::CameraManager(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                             CarSprite* car3_) {
  JUVDebug::Assert(camera_, "CameraManager needs a camera");
  camera = HandleTo(camera_);
  car1 = HandleTo(car1_);
  car2 = HandleTo(car2_);
  car3 = HandleTo(car3_);
}

void CameraManager::SetCamOperator(std::shared_ptr<AbstractCamOperator> op) {
  if (!op) {
    JUVLog::Error("CameraManager.SetCamOperator: no operator given; the current one stays");
    return;
  }
  // Held here: the old operator's Cleanup may drop the last other reference to it.
  if (std::shared_ptr<AbstractCamOperator> previous = currentOperator) previous->Cleanup();
  currentOperator = op;
  op->Init(camera.Get(), car1.Get(), car2.Get(), car3.Get());
}

void CameraManager::SetToEmptyCamOperator() {
  SetCamOperator(std::make_shared<EmptyCamOperator>());
}

void CameraManager::Update() {
  // A shot that ends in its frame may have the direction install the next one from inside this
  // call; the running one stays alive until its frame returns.
  if (std::shared_ptr<AbstractCamOperator> running = currentOperator) running->UpdateCamera();
}

void CameraManager::Abort() {
  std::shared_ptr<AbstractCamOperator> running = currentOperator;
  if (!running) return;
  running->Abort();
  running->Cleanup();
  if (currentOperator == running) currentOperator = nullptr;
}

/*
 * Hands the camera work to one operator through a camera manager that exists only once Init has
 * run. Update and Abort do nothing before that.
 */
#include "scene/direction/setable_cam_operator_scene_direction.h"

#include <utility>

#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"

void SetableCamOperatorSceneDirection::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                            CarSprite* car2_) {
  AbstractSceneDirection::Init(camera_, car0_, car1_, car2_);
  // A repeated Init destroys the earlier manager and builds a new one, so the operator must then
  // be set again.
  cameraManager.emplace(camera_, car0_, car1_, car2_);
}

void SetableCamOperatorSceneDirection::SetCameraOperator(std::shared_ptr<AbstractCamOperator> op) {
  if (!cameraManager) {
    JUVLog::Error("SetableCamOperatorSceneDirection.SetCameraOperator before Init; nothing set");
    return;
  }
  cameraManager->SetCamOperator(std::move(op));
}

void SetableCamOperatorSceneDirection::Update() {
  if (cameraManager) cameraManager->Update();
}

void SetableCamOperatorSceneDirection::Abort() {
  if (cameraManager) cameraManager->Abort();
}

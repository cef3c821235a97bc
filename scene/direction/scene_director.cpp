#include "scene/direction/scene_director.h"

#include <utility>

#include "foundation/juv_log.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/camera/camera_effects.h"

namespace {

Handle<SceneDirector>& Current() {
  static Handle<SceneDirector> current;
  return current;
}

}  // namespace

SceneDirector* SceneDirector::Instance() {
  return Current().Get();
}

void SceneDirector::Awake() {
  Current() = ObjectMap::HandleOf(this);
}

void SceneDirector::OnDestroy() {
  if (Current().Get() == this) Current() = Handle<SceneDirector>();
}

void SceneDirector::Update() {
  if (pendingSceneDirection) sceneDirection = std::move(pendingSceneDirection);
  if (pendingCamOperator) camOperator = std::move(pendingCamOperator);
  pendingSceneDirection.reset();
  pendingCamOperator.reset();
}

CameraEffects* SceneDirector::GetCameraEffects() const {
  Camera* cam = camera.Get();
  return cam ? cam->gameObject()->GetComponent<CameraEffects>() : nullptr;
}

void SceneDirector::SetCamOperator(std::shared_ptr<AbstractCamOperator> op) {
  if (!op) {
    JUVLog::Error("SceneDirector.SetCamOperator: no operator; the current one stays");
    return;
  }
  pendingCamOperator = std::move(op);
}

void SceneDirector::SetSceneDirection(std::shared_ptr<AbstractSceneDirection> direction) {
  if (!direction) {
    JUVLog::Error("SceneDirector.SetSceneDirection: no direction; the current one stays");
    return;
  }
  pendingSceneDirection = std::move(direction);
}

void SceneDirector::SetWinningCar(int32_t position) {
  if (position < 0 || position > 2) {
    JUVLog::Error("SceneDirector.SetWinningCar: no car slot " + std::to_string(position));
    return;
  }
  winningCar = position;
}

#include "scene/scene_controller_base.h"

#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

void SceneControllerBase::loadScene(const std::string& sceneName) {
  Engine* engine = Engine::Current();
  if (!engine) {
    JUVLog::Error("SceneControllerBase.loadScene without an engine: " + sceneName);
    return;
  }
  engine->LoadScene(sceneName);
}

void SceneControllerBase::Start() {
  NSNotificationCenter::DefaultCenter().PostNotification(kUnitySceneLoadedNotification);
}

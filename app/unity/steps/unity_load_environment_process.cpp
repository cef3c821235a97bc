/*
 * Sends one scene-bundle request and waits for the scene-loaded notification that follows. Process
 * checks its inputs before it holds, so a step that cannot ask returns at once, and Request can
 * dereference the asset without a check of its own. Subclasses adjust the request by overriding
 * Request. SceneAssetLoaded stores the object from the payload on the bridge if the step was built
 * to keep it, and completes either way.
 */
#include "app/unity/steps/unity_load_environment_process.h"

#include <any>
#include <utility>

#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_manager.h"
#include "foundation/juv_log.h"
#include "model/unity_asset.h"

UnityLoadEnvironmentProcess::UnityLoadEnvironmentProcess(std::string_view className,
                                                         std::shared_ptr<UnityAsset> asset,
                                                         bool keepsEnvironment)
    : asset(std::move(asset)), className_(className), keepsEnvironment_(keepsEnvironment) {}

AssetForScene UnityLoadEnvironmentProcess::Request() const {
  AssetForScene request;
  request.url = UnityCommManager::AssetCacheURL(*asset);
  request.version = asset->AssetVersion();
  request.objectName = std::string(SceneStepTexts::EnvironmentObjectName);
  request.scale = 1.0;
  request.reportProgress = false;
  request.layer = -1;
  return request;
}

void UnityLoadEnvironmentProcess::Process() {
  AssetManager* manager = AssetManager::Instance();
  if (!asset || !manager) {
    // Nothing could ever answer: the chain goes on without the environment.
    JUVLog::Error(className_ + std::string(asset ? SceneStepTexts::NoAssetManagerLog
                                                 : SceneStepTexts::NoAssetLog));
    return;
  }
  HoldForCompletion();
  // Listening starts before the request goes out, so an answer given inside LoadSceneAsset is not
  // missed.
  NSNotificationCenter::DefaultCenter().AddObserver<&UnityLoadEnvironmentProcess::SceneAssetLoaded>(
      this, SceneAssetLoadedNotification);
  manager->LoadSceneAsset(Request());
}

void UnityLoadEnvironmentProcess::SceneAssetLoaded(const NSNotification& notification) {
  const auto keep = KeepAlive();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (keepsEnvironment_) {
    // The pointer form of any_cast yields null for another payload type instead of throwing; then,
    // or with a null object, the bridge keeps the environment it had.
    if (auto* const* object = std::any_cast<GameObject*>(&notification.ExtraInfo);
        object && *object) {
      UnityCommManager::SharedInstance().environmentObject = ObjectMap::HandleOf(*object);
    }
  }
  Complete();
}

void UnityLoadEnvironmentProcess::Abort() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractProcess::Abort();
}

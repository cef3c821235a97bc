/*
 * Starts a scene load and turns the controller's loaded notification into this step's completion,
 * with sceneName serving both as the cube map key and as the scene to load.
 */
#include "app/unity/steps/unity_load_scene_process.h"

#include <memory>

#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "car/assets/asset_manager.h"
#include "car/assets/asset_to_download.h"
#include "foundation/juv_log.h"
#include "scene/scene_controller_base.h"

UnityLoadSceneProcess::UnityLoadSceneProcess(UnityScene scene)
    : sceneName(UnityHelper::UnitySceneToString(scene)) {}

UnityLoadSceneProcess::~UnityLoadSceneProcess() {
  // Covers a step destroyed before its notification arrived.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void UnityLoadSceneProcess::Process() {
  HoldForCompletion();
  // Subscribed before loadScene, so a notification posted during that call still finds this
  // observer.
  NSNotificationCenter::DefaultCenter().AddObserver<&UnityLoadSceneProcess::UnityCallBackSuccess>(
      this, SceneControllerBase::kUnitySceneLoadedNotification);
  const auto& cubeMaps = UnityCommManager::SharedInstance().assetCubeMaps;
  const auto it = cubeMaps.find(sceneName);
  // A name filed with a null asset counts as not filed, because the copy below dereferences it.
  if (it != cubeMaps.end() && it->second) {
    if (AssetManager* assets = AssetManager::Instance()) {
      assets->LoadCubeMap(std::make_shared<AssetToDownload>(*it->second, true));
    } else {
      JUVLog::Warning("UnityLoadSceneProcess: no asset manager for the cube map of " + sceneName);
    }
  }
  SceneControllerBase::loadScene(sceneName);
}

void UnityLoadSceneProcess::UnityCallBackSuccess() {
  // Unsubscribed before completing, so a later scene load cannot complete the same step again.
  NSNotificationCenter::DefaultCenter().RemoveObserver(
      this, SceneControllerBase::kUnitySceneLoadedNotification);
  Complete();
}

void UnityLoadSceneProcess::Abort() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(
      this, SceneControllerBase::kUnitySceneLoadedNotification);
}

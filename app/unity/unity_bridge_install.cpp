#include "app/unity/unity_bridge_install.h"

#include "app/unity/unity_comm_manager.h"
#include "model/model_services.h"

void UnityCommManagerSceneBridge::LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) {
  UnityCommManager::SharedInstance().LoadUnityScene(scene, config);
}

void UnityCommManagerSceneBridge::ResetUnityScene(UnityScene scene,
                                                  const ISceneLoadConfig* config) {
  UnityCommManager::SharedInstance().ResetUnityScene(scene, config);
}

UnityScene UnityCommManagerSceneBridge::CurrentUnityScene() const {
  return UnityCommManager::SharedInstance().CurrentUnityScene;
}

void UnityCommManagerSceneBridge::ClearRequestQueue(bool all) {
  UnityCommManager::SharedInstance().ClearRequestQueue(all);
}

void UnityCommManagerAssetServices::UIMIndividualAssetDownloadSuccess(const std::string& url) {
  UnityCommManager::SharedInstance().UIMIndividualAssetDownloadSuccess(url);
}

SlotInstallation<UnitySceneBridge> InstallUnityCommManagerSceneBridge() {
  static UnityCommManagerSceneBridge bridge;
  return UnitySceneBridge::InstallScoped(bridge);
}

SlotInstallation<AssetServices> InstallUnityCommManagerAssetServices() {
  static UnityCommManagerAssetServices services;
  return ServiceSlot<AssetServices>::InstallScoped(services);
}

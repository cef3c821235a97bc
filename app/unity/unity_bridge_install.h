// The engine request queue put in place of the lower folders' bridge interfaces: the screen
// stack's scene requests (UnitySceneBridge), and the bundle downloads' and cars' questions
// (AssetServices: cached URLs, the current scene, scene names, cube maps) go to UnityCommManager. The composition root keeps both installations for the
// whole run. Main thread only.
#pragma once

#include "car/assets/asset_services.h"
#include "foundation/slot_installation.h"
#include "ui/screens/unity_scene_bridge.h"

class UnityCommManagerSceneBridge : public UnitySceneBridge {
 public:
  void LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) override;
  void ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config) override;
  UnityScene CurrentUnityScene() const override;
  void ClearRequestQueue(bool all) override;
};

class UnityCommManagerAssetServices : public AssetServices {
 public:
  void UIMIndividualAssetDownloadSuccess(const std::string& url) override;
  int32_t CurrentUnityScene() const override;
  std::string UnitySceneToString(int32_t scene) const override;
  std::shared_ptr<UnityAsset> AssetCubeMap(const std::string& sceneName) const override;
};

[[nodiscard]] SlotInstallation<UnitySceneBridge> InstallUnityCommManagerSceneBridge();
[[nodiscard]] SlotInstallation<AssetServices> InstallUnityCommManagerAssetServices();

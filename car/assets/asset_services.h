// What the bundle downloads and the cars built from them need of the engine bridge above them: a
// bundle URL that is now available in the cache, the engine scene shown, the scene's name and the
// cube-map bundle of a scene. The defaults are neutral (nothing recorded, no scene, no name, no
// cube map); start-up installs the bridge's own through ServiceSlot<AssetServices>, tests install
// recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/model_services.h"

class UnityAsset;

class AssetServices {
 public:
  virtual ~AssetServices() = default;
  // The engine bridge's record of available bundle URLs.
  virtual void UIMIndividualAssetDownloadSuccess(const std::string& /*url*/) {}
  // The engine scene value of the loaded scene (7 the showroom); 0 when none.
  virtual int32_t CurrentUnityScene() const { return 0; }
  // The scene name of a scene value; empty when it has none.
  virtual std::string UnitySceneToString(int32_t /*scene*/) const { return {}; }
  // The catalogue asset of that scene's cube-map bundle, or null.
  virtual std::shared_ptr<UnityAsset> AssetCubeMap(const std::string& /*sceneName*/) const {
    return nullptr;
  }
};

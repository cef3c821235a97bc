// The common core of the steps that place an environment bundle (garage, showroom, friend
// garage): it sends one scene-bundle request to AssetManager::LoadSceneAsset and holds until the
// first SceneAssetLoadedNotification after it, then stops listening and completes; the garage
// and showroom keep the placed object as the bridge's environment. A bundle that never arrives
// leaves the step waiting (no time-out). Abort only stops listening. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/abstract_process.h"
#include "car/assets/asset_for_scene.h"
#include "foundation/notification_center.h"

class UnityAsset;

class UnityLoadEnvironmentProcess : public AbstractProcess, public NotificationObserver {
 public:
  void Abort() override;
  void SceneAssetLoaded(const NSNotification& notification);

  std::shared_ptr<UnityAsset> asset;

 protected:
  UnityLoadEnvironmentProcess(std::string_view className, std::shared_ptr<UnityAsset> asset,
                              bool keepsEnvironment);
  void Process() override;
  // The request of the step's bundle URL and version; the defaults: no parent, scale 1, at the
  // origin, no progress, layers kept.
  virtual AssetForScene Request() const;

 private:
  std::string className_;
  bool keepsEnvironment_;
};

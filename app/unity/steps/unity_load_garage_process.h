// UnityLoadGarageProcess: places the garage environment bundle (at (0, 0, 2.5)) and keeps the
// placed object as the bridge's environment; completes on the first SceneAssetLoadedNotification
// (UnityLoadEnvironmentProcess). Main thread only.
#pragma once

#include <memory>

#include "app/unity/steps/unity_load_environment_process.h"

class UnityLoadGarageProcess : public UnityLoadEnvironmentProcess {
 public:
  explicit UnityLoadGarageProcess(std::shared_ptr<UnityAsset> asset);

 protected:
  AssetForScene Request() const override;
};

// UnityLoadViewFriendGarageProcess: places the friend-garage bundle at the given position on the
// friend garage's layer (the one its car is shown on); completes on the first
// SceneAssetLoadedNotification without keeping the object (UnityLoadEnvironmentProcess). Main
// thread only.
#pragma once

#include <memory>

#include "app/unity/steps/unity_load_environment_process.h"
#include "engine/math.h"

class UnityLoadViewFriendGarageProcess : public UnityLoadEnvironmentProcess {
 public:
  UnityLoadViewFriendGarageProcess(std::shared_ptr<UnityAsset> asset, Vector3 position);

  Vector3 position;

 protected:
  AssetForScene Request() const override;
};

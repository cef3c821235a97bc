// UnityLoadShowroomProcess: places the showroom environment bundle at the origin and keeps the
// placed object as the bridge's environment; completes on the first SceneAssetLoadedNotification
// (UnityLoadEnvironmentProcess). Main thread only.
#pragma once

#include <memory>

#include "app/unity/steps/unity_load_environment_process.h"

class UnityLoadShowroomProcess : public UnityLoadEnvironmentProcess {
 public:
  explicit UnityLoadShowroomProcess(std::shared_ptr<UnityAsset> asset);

  // The handler's name as the scene-load steps know it.
  void showroomLoaded(const NSNotification& notification) { SceneAssetLoaded(notification); }
};

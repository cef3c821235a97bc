// UnityLoadShowroomProcess: loads the showroom environment bundle into the scene and keeps it as
// the bridge's environment. Not built yet: the step keeps its arguments, logs and completes
// (PlaceholderStep). Main thread only.
#pragma once

#include <memory>
#include <utility>

#include "app/unity/steps/placeholder_step.h"

class UnityAsset;

class UnityLoadShowroomProcess : public PlaceholderStep {
 public:
  explicit UnityLoadShowroomProcess(std::shared_ptr<UnityAsset> asset)
      : PlaceholderStep("UnityLoadShowroomProcess"), asset(std::move(asset)) {}

  std::shared_ptr<UnityAsset> asset;
};

// UnityLoadMysteryBoxAssetsProcess: loads the mystery-box crates and handles the loading-screen
// image. Not built yet: the step keeps its arguments, logs and completes (PlaceholderStep). Main
// thread only.
#pragma once

#include <memory>
#include <utility>

#include "app/unity/steps/placeholder_step.h"

class UnityAsset;

class UnityLoadMysteryBoxAssetsProcess : public PlaceholderStep {
 public:
  explicit UnityLoadMysteryBoxAssetsProcess(std::shared_ptr<UnityAsset> asset)
      : PlaceholderStep("UnityLoadMysteryBoxAssetsProcess"), asset(std::move(asset)) {}

  std::shared_ptr<UnityAsset> asset;
};

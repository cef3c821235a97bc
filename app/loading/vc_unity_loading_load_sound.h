// Start-up step 8a: downloads one streamed sound file missing when the chain was built, calling
// the completion when it is stored. Until it is built the step only logs and completes. Main
// thread only.
#pragma once

#include <functional>
#include <string>

#include "app/loading/loading_step.h"

class VCUnityLoadingLoadSound : public PlaceholderLoadingStep {
 public:
  VCUnityLoadingLoadSound(JUVLoadingManager& manager, std::string name, std::function<void()> completion)
      : PlaceholderLoadingStep(manager, "VCUnityLoadingLoadSound " + name),
        soundName(std::move(name)),
        completion_(std::move(completion)) {}
  const std::string soundName;

 private:
  std::function<void()> completion_;
};

// Start-up step 12: removes the loading screen, starts the one-second tick, posts
// AppLoadedNotification and opens the first real screen (the tutorial race, the dealership for an
// awarded car, or the home screen). In a tutorial start it completes when the loading overlay is
// dismissed. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingFinalizeProcess : public LoadingStep {
 public:
  explicit VCUnityLoadingFinalizeProcess(JUVLoadingManager& manager) : LoadingStep(manager) {}
  void SceneLoadingComplete();

 protected:
  void Process() override;
};

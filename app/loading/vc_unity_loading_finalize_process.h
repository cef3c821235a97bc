// Start-up step 12: the one-second tick, AppLoadedNotification and the first real screen. Until it is built the step only logs and completes. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingFinalizeProcess : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingFinalizeProcess(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingFinalizeProcess") {}
};

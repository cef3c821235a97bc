// Start-up step 4. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingUserProcess : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingUserProcess(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingUserProcess") {}
};

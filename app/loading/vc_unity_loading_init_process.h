// Start-up step 1. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingInitProcess : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingInitProcess(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingInitProcess") {}
};

// Start-up step 3. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingStaticDataProcess : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingStaticDataProcess(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingStaticDataProcess") {}
};

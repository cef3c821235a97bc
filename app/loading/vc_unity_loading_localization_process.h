// Start-up step 5. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingLocalizationProcess : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingLocalizationProcess(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingLocalizationProcess") {}
};

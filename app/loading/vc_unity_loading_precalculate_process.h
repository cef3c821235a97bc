// Start-up step 6: counts the start assets, splash images and streamed sounds still to download. Until it is built the step only logs and completes. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingPrecalcualteDownloadRequirementsProcess : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingPrecalcualteDownloadRequirementsProcess(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingPrecalcualteDownloadRequirementsProcess") {}
};

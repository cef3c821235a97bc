// Start-up step 6: counts the start bundles, splash images and streamed sounds still to
// download and shows the counter. Synchronous. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingPrecalcualteDownloadRequirementsProcess : public LoadingStep {
 public:
  explicit VCUnityLoadingPrecalcualteDownloadRequirementsProcess(JUVLoadingManager& manager)
      : LoadingStep(manager) {}

 protected:
  void Process() override;
};

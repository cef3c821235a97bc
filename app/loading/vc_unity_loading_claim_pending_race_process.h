// Start-up step 11: finishes on the server a race the player left pending. Until it is built the step only logs and completes. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingClaimPendingRaceProcess : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingClaimPendingRaceProcess(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingClaimPendingRaceProcess") {}
};

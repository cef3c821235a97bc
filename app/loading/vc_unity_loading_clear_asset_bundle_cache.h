// Start-up step 2: clears the engine's asset-bundle cache when the stored content version is
// absent or older than the current one, and stores the current one. Synchronous. Main thread
// only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingClearAssetBundleCache : public LoadingStep {
 public:
  using LoadingStep::LoadingStep;

 protected:
  void Process() override;
};

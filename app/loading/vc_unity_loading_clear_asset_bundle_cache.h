// Start-up step 2. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingClearAssetBundleCache : public PlaceholderLoadingStep {
 public:
  explicit VCUnityLoadingClearAssetBundleCache(JUVLoadingManager& manager) : PlaceholderLoadingStep(manager, "VCUnityLoadingClearAssetBundleCache") {}
};

// Start-up step 8: downloads the start asset bundles and the news splash images, calling the
// per-item callback after each. Until it is built the step only logs and completes. Main
// thread only.
#pragma once

#include <functional>

#include "app/loading/loading_step.h"

class VCUnityLoadingStartDownloadProcess : public PlaceholderLoadingStep {
 public:
  VCUnityLoadingStartDownloadProcess(JUVLoadingManager& manager, std::function<void()> perItem)
      : PlaceholderLoadingStep(manager, "VCUnityLoadingStartDownloadProcess"), perItem_(std::move(perItem)) {}

 private:
  std::function<void()> perItem_;
};

// Start-up step 8: downloads the start asset bundles and then the news splash images (awaited at
// most 10 s), calling the per-item callback after each. A failed bundle download ends in the
// step failure alert. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/loading/loading_step.h"
#include "foundation/unity_timer.h"

class VCUnityLoadingStartDownloadProcess : public LoadingStep {
 public:
  static constexpr int kSplashTimeoutMs = 10000;

  VCUnityLoadingStartDownloadProcess(JUVLoadingManager& manager, std::function<void()> perItem)
      : LoadingStep(manager), perItem_(std::move(perItem)) {}
  // Drops the observations and the splash time-out.
  void Abort() override;

  void UnityContentSuccess();
  void UnityContentFailure();
  void LoadSplashScreens();
  void SlideLoaded();
  void SplashScreenTimeout();
  int32_t PendingSplashImages() const { return pending_; }

 protected:
  void Process() override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  UnityTimerToken timeout_;
  bool requesting_ = false;
  int32_t arrivedEarly_ = 0;
  std::function<void()> perItem_;
  int32_t pending_ = 0;
};

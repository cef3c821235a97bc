// The manager of interstitial ads: its request stops at the session's limit and at the request
// failure threshold, and each completed interstitial counts down the limit. Main thread only.
#pragma once

#include <cstdint>

#include "store/ads/abstract_ad_manager.h"

class InterstitialAdManager : public AbstractAdManager {
 public:
  // Set to the settings' limit by every manager made (4 before the first).
  static int32_t remainingInterstitials;

  explicit InterstitialAdManager(UIViewController* viewController);
  void DoAdRequestWithFailedCheck() override;
  std::string GetAdType() override;
  void AdWasCompletedWithInfo(const nlohmann::ordered_json& info) override;
};

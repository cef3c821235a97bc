/*
 * Gates interstitial requests on a process-wide count that construction fills from AdHelper and
 * each completed ad lowers.
 */
#include "store/ads/interstitial_ad_manager.h"

#include "store/ads/ad_helper.h"
#include "store/ads/ad_texts.h"

int32_t InterstitialAdManager::remainingInterstitials = 4;

InterstitialAdManager::InterstitialAdManager(UIViewController* viewController) : AbstractAdManager(viewController) {
  remainingInterstitials = AdHelper::InterstitialLimitPerSession();
}

void InterstitialAdManager::DoAdRequestWithFailedCheck() {
  // With one left, a completed ad brings the count to 0 and the next request passes false.
  RequestWithinLimit(remainingInterstitials > 0);
}

std::string InterstitialAdManager::GetAdType() { return AdTexts::InterstitialAdType; }

void InterstitialAdManager::AdWasCompletedWithInfo(const nlohmann::ordered_json& info) {
  AbstractAdManager::AdWasCompletedWithInfo(info);
  --remainingInterstitials;
}

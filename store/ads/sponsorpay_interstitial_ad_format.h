// The interstitial format of the ad network: asks the bridge for interstitial ads with a 5 s
// load time-out, shows the ad once received and reports its close or error. The time-out is
// deleted only when the ad is shown, so a format that failed to receive its ad still reports
// the time-out to its manager when it fires. Main thread only.
#pragma once

#include "foundation/unity_timer.h"
#include "store/ads/abstract_ad_format.h"

class SponsorpayInterstitialAdFormat : public AbstractAdFormat {
 public:
  void SetupWithAdContentTheDelegateDisplayViewController(const std::string& content, IAdFormatDelegate* theDelegate,
                                                          UIViewController* viewController) override;
  void DisplayAd() override;
  void AdDidFinish(const NSNotification& notification) override;
  void InterstitialDidNotLoadInTime();
  bool HasPendingReport() const override;

  const UnityTimerToken& loadTimer() const { return loadTimer_; }

 private:
  UnityTimerToken loadTimer_;
};

// The rewarded-video formats of the ad network: ask the bridge for a video offer, play it once
// received and report its end; a video watched to the end reports its completion info (amount,
// transaction and biller) before it ends. The Facebook pair asks the hosting web page instead.
// Main thread only.
#pragma once

#include <string>

#include "store/ads/abstract_ad_format.h"

class SponsorPayVideoAdFormat : public AbstractAdFormat {
 public:
  void SetupWithAdContentTheDelegateDisplayViewController(const std::string& content, IAdFormatDelegate* theDelegate,
                                                          UIViewController* viewController) override;
  void DisplayAd() override;
  void AdDidFinish(const NSNotification& notification) override;
  void AdDidNotFinish(const NSNotification& notification) override;
  void FailedToDisplayAd() override;

  // The completion info of the watched video: a new transaction id each time.
  nlohmann::ordered_json CompletionInfo() const;

 protected:
  void ObserveOffers();
  void ObserveVideo();
  virtual void RequestVideo();
  virtual void PlayVideo();
};

class SponsorPayVideoAdFormatFacebook : public SponsorPayVideoAdFormat {
 public:
  // An aborted video reports only its end.
  void AdDidNotFinish(const NSNotification& notification) override;

 protected:
  void RequestVideo() override;
  void PlayVideo() override;
};

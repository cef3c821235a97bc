/*
 * Requests an interstitial while a load timer runs, then shows it and reports how it ended. Setup
 * registers the load observers, sends the request and starts the timer; DisplayAd stops the timer
 * and swaps waiting for watching the close and error notifications. A time-out ends in the same
 * AdDidNotFinish handler as an error during display.
 */
#include "store/ads/sponsorpay_interstitial_ad_format.h"

#include "store/ads/ad_texts.h"
#include "store/ads/sponsor_pay_manager.h"

void SponsorpayInterstitialAdFormat::SetupWithAdContentTheDelegateDisplayViewController(
    const std::string& content, IAdFormatDelegate* theDelegate, UIViewController* viewController) {
  AbstractAdFormat::SetupWithAdContentTheDelegateDisplayViewController(content, theDelegate, viewController);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&SponsorpayInterstitialAdFormat::AdReceived>(this, AdTexts::InterstitialAdsAvailableNotification);
  center.AddObserver<&SponsorpayInterstitialAdFormat::FailedToReceiveAd>(this, AdTexts::InterstitialNoAdsNotification);
  center.AddObserver<&SponsorpayInterstitialAdFormat::FailedToReceiveAd>(this, AdTexts::AdRequestErrorNotification);
  const auto self = shared_from_this();
  SponsorPayManager::SharedInstance().RequestInterstitialAds();
  // The token deletes the timer with this format, so the callback never outlives it.
  loadTimer_ = UnityTimer::StartTimer([this] { InterstitialDidNotLoadInTime(); }, AdTexts::InterstitialLoadTimeoutMs);
}

// Deletes the timer before reporting, so HasPendingReport is already false while the report runs.
// No notification caused this end, so an empty one is passed.
void SponsorpayInterstitialAdFormat::InterstitialDidNotLoadInTime() {
  const auto self = shared_from_this();
  loadTimer_.Delete();
  AdDidNotFinish(NSNotification{});
}

bool SponsorpayInterstitialAdFormat::HasPendingReport() const {
  // The token is empty until setup starts the timer, hence the first test.
  return loadTimer_ && !loadTimer_->IsDeleted() && loadTimer_->IsValid();
}

void SponsorpayInterstitialAdFormat::DisplayAd() {
  const auto self = shared_from_this();
  // Stopped before the adReceived_ test, so a display that fails here is not followed by a
  // time-out report as well.
  loadTimer_.Delete();
  if (!adReceived_) {
    FailedToDisplayAd();
    return;
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&SponsorpayInterstitialAdFormat::AdDidFinish>(this, AdTexts::InterstitialClosedNotification);
  center.AddObserver<&SponsorpayInterstitialAdFormat::AdDidNotFinish>(this, AdTexts::InterstitialErrorNotification);
  SponsorPayManager::SharedInstance().ShowInterstitialAd();
  AdStarted();
}

void SponsorpayInterstitialAdFormat::AdDidFinish(const NSNotification& notification) {
  const auto self = shared_from_this();
  AbstractAdFormat::AdDidFinish(notification);
  // nullptr arrives as a JSON null, since an interstitial has no amount or transaction; a receiver
  // has to check for an object before looking up keys.
  if (TheDelegate) TheDelegate->AdWasCompletedWithInfo(nullptr);
  if (TheDelegate) TheDelegate->AdDisplayEnded(true);
}

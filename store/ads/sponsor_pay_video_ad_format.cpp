/*
 * Runs one rewarded video from its request to its final report. Setup hands the content to the
 * base class, registers the offer observers and then asks for a video; DisplayAd adds the
 * observers for the end of playback, starts the video and reports the start. A finished video
 * gives the delegate its completion info and then its end, while an aborted one is reported as a
 * failed display. The Facebook variant swaps the request, the playback and the abort report, and
 * keeps the rest of this flow.
 */
#include "store/ads/sponsor_pay_video_ad_format.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "api/vc_web_constants.h"
#include "engine/localization.h"
#include "foundation/unity_timer.h"
#include "store/ads/ad_helper.h"
#include "store/ads/ad_texts.h"
#include "store/ads/fb_sponsor_pay_manager.h"
#include "store/ads/sponsor_pay_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

// The amount tag's number, 0 when missing or not a finite number.
double VideoAmountOf(const std::string& content) {
  const auto text = AdHelper::ExtractContentsOfTagNamedFromString(AdTexts::VideoAmountTag, content);
  if (!text || text->empty()) return 0.0;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  // strtod stops at the first character it cannot use, so the end check refuses trailing text:
  // "25" gives 25, "25 coins" gives 0. A value too large for a double becomes infinity and also
  // gives 0.
  return end && *end == '\0' && std::isfinite(value) ? value : 0.0;
}

// The counter keeps two ids apart when both are made in the same microsecond; the time keeps them
// apart across runs, where the counter starts at 1 again.
std::string NewVideoId() {
  static std::atomic<int64_t> videos{0};
  return std::to_string(UnityTimer::NowMicros()) + "-" + std::to_string(++videos);
}

}  // namespace

void SponsorPayVideoAdFormat::SetupWithAdContentTheDelegateDisplayViewController(const std::string& content,
                                                                                 IAdFormatDelegate* theDelegate,
                                                                                 UIViewController* viewController) {
  AbstractAdFormat::SetupWithAdContentTheDelegateDisplayViewController(content, theDelegate, viewController);
  const auto self = shared_from_this();
  // Observers come before the request, so an answer posted while the request is still running is
  // heard.
  ObserveOffers();
  RequestVideo();
}

void SponsorPayVideoAdFormat::ObserveOffers() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&SponsorPayVideoAdFormat::AdReceived>(this, AdTexts::BrandEngageOffersAvailableNotification);
  center.AddObserver<&SponsorPayVideoAdFormat::FailedToReceiveAd>(this, AdTexts::BrandEngageNoOffersNotification);
  center.AddObserver<&SponsorPayVideoAdFormat::FailedToReceiveAd>(this, AdTexts::AdRequestErrorNotification);
}

void SponsorPayVideoAdFormat::ObserveVideo() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&SponsorPayVideoAdFormat::AdDidFinish>(this, AdTexts::BrandEngageVideoFinishedNotification);
  center.AddObserver<&SponsorPayVideoAdFormat::AdDidNotFinish>(this, AdTexts::BrandEngageVideoAbortedNotification);
}

void SponsorPayVideoAdFormat::RequestVideo() {
  SponsorPayManager::SharedInstance().RequestBrandEngageOffers(AdTexts::VirtualCurrencyName, false);
}

void SponsorPayVideoAdFormat::PlayVideo() { SponsorPayManager::SharedInstance().StartBrandEngage(); }

void SponsorPayVideoAdFormat::DisplayAd() {
  // Keeps the format alive until the method returns, even if a report makes its owner drop it.
  const auto self = shared_from_this();
  if (!adReceived_) {
    FailedToDisplayAd();
    return;
  }
  // Registered before playback starts, so an end posted during the start is not lost.
  ObserveVideo();
  PlayVideo();
  AdStarted();
}

// The amount is read from the ad's own content, not from the notification that ended the video.
nlohmann::ordered_json SponsorPayVideoAdFormat::CompletionInfo() const {
  return {{AdTexts::VideoAmountKey, VideoAmountOf(Content)},
          {std::string(VCWebKeys::TransactionID), std::string(AdTexts::VideoTransactionText) + "-" + NewVideoId()},
          {std::string(VCWebKeys::Biller), AdTexts::VideoBillerText}};
}

void SponsorPayVideoAdFormat::AdDidFinish(const NSNotification& notification) {
  const auto self = shared_from_this();
  AbstractAdFormat::AdDidFinish(notification);
  const nlohmann::ordered_json info = CompletionInfo();
  if (TheDelegate) TheDelegate->AdWasCompletedWithInfo(info);
  // TheDelegate is tested again because the completion call before it may have cleared it.
  if (TheDelegate) TheDelegate->AdDisplayEnded(true);
}

void SponsorPayVideoAdFormat::AdDidNotFinish(const NSNotification& notification) {
  const auto self = shared_from_this();
  AbstractAdFormat::AdDidNotFinish(notification);
  if (TheDelegate) TheDelegate->AdDisplayFailed();
}

void SponsorPayVideoAdFormat::FailedToDisplayAd() {
  const auto self = shared_from_this();
  AbstractAdFormat::FailedToDisplayAd();
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle("", Localization::Get(AdTexts::VideoCouldNotPlayMessage), Localization::Get(AdTexts::VideoOkButton), "",
                       AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

void SponsorPayVideoAdFormatFacebook::AdDidNotFinish(const NSNotification& notification) {
  const auto self = shared_from_this();
  // Calls the abstract base directly, passing over the parent's version and its AdDisplayFailed
  // report.
  AbstractAdFormat::AdDidNotFinish(notification);
}

void SponsorPayVideoAdFormatFacebook::RequestVideo() { FBSponsorPayManager::SharedInstance().RequestVideo(); }

void SponsorPayVideoAdFormatFacebook::PlayVideo() { FBSponsorPayManager::SharedInstance().PlayVideo(); }

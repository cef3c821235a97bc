/*
 * Runs one interstitial from request to dismissal. Init hands this controller to the manager as
 * its delegate; the manager's answer then leads through AdIsReady to ShowAd, or through
 * AdRequestFailed straight to Dismiss. After showing, the various endings meet in HandleAfterAd,
 * which undoes what ShowAd silenced before it dismisses.
 */
#include "store/ads/interstitial_ads_controller.h"

#include "campaign/hints/hints_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/hotween.h"
#include "foundation/notification_center.h"
#include "store/ads/ad_helper.h"
#include "store/ads/ad_texts.h"

void InterstitialAdsController::Awake() {
  UIWidget* fade = fadeWidget.Get();
  if (!fade) return;
  fade->SetAlpha(0.0f);
  HOTween::To(fade, 0.5f, TweenParms().Prop(AdTexts::FadeProperty, &fade->color.a, 1.0f).Ease(EaseType::Linear));
}

void InterstitialAdsController::Init() {
  interstitialAdManager_ = std::make_unique<InterstitialAdManager>(this);
  interstitialAdManager_->RequestAdWithDelegate(this);
}

void InterstitialAdsController::ShowAd() {
  // Asking first whether the instance exists avoids calling for the hints manager when there is
  // none.
  if (HintsManager::HasSharedInstance()) HintsManager::SharedInstance().SupressHints();
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->MusicOff();
  // The ready ad is used up here, so a later CheckIfReady requests another instead of showing this
  // one again.
  adReady_ = false;
  if (interstitialAdManager_) interstitialAdManager_->ShowAd();
}

void InterstitialAdsController::HandleAfterAd() {
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->MusicOn();
  if (HintsManager::HasSharedInstance()) HintsManager::SharedInstance().ResumeHints();
  NSNotificationCenter::DefaultCenter().PostNotification(AdTexts::InterstitialAdsControllerClosedNotification);
  Dismiss();
}

void InterstitialAdsController::Dismiss() {
  // Several endings can arrive for one ad, such as the app resuming and the ad completing; the
  // flag lets the first one through.
  if (dismissing_ || destroying()) return;
  dismissing_ = true;
  DismissViewControllerAnimated(false, nullptr);
}

void InterstitialAdsController::CheckIfReady() {
  if (adReady_) {
    ShowAd();
  } else if (interstitialAdManager_) {
    interstitialAdManager_->RequestAdWithDelegate(this);
  }
}

void InterstitialAdsController::OnApplicationPause(bool paused) {
  if (!paused) HandleAfterAd();
}

void InterstitialAdsController::OnDestroy() {
  // The fade tween writes to the widget's alpha through a raw pointer, so it is stopped before the
  // controller goes.
  if (UIWidget* fade = fadeWidget.Get()) HOTween::Kill(fade);
  NSNotificationCenter::DefaultCenter().PostNotification(AdTexts::InterstitialAdsControllerClosedNotification);
  if (interstitialAdManager_) interstitialAdManager_->OnDestroy();
}

void InterstitialAdsController::AdIsReady() {
  adReady_ = true;
  ShowAd();
}

void InterstitialAdsController::AdRequestFailed() {
  adReady_ = false;
  Dismiss();
}

void InterstitialAdsController::AdEnded(bool completed) {
  adReady_ = false;
  ++AdHelper::InterstitialsShownInSession;
  // A completed ad is left to AdCompletedWithInfo, which does the closing.
  if (!completed) HandleAfterAd();
}

void InterstitialAdsController::AdCompletedWithInfo(const nlohmann::ordered_json&) { HandleAfterAd(); }

void InterstitialAdsController::AdFailedWithError() { HandleAfterAd(); }

// InterstitialAdsController: the host of one interstitial between races. Made by class name over
// the lobby, it fades its backdrop in, asks an InterstitialAdManager for an ad, shows it the
// moment it is ready (music off, hints held), counts it when it ends and dismisses itself,
// posting InterstitialAdsControllerClosedNotification when it is done and again when it is
// destroyed. Main thread only.
#pragma once

#include <memory>

#include "engine/ui/ui_widget.h"
#include "store/ads/ad_interfaces.h"
#include "store/ads/interstitial_ad_manager.h"
#include "ui/view/ui_view_controller.h"

class InterstitialAdsController : public UIViewController, public IAdManagerDelegate {
 public:
  InterstitialAdsController() = default;
  InterstitialAdsController(const InterstitialAdsController& other)
      : UIViewController(other), fadeWidget(other.fadeWidget) {}
  COMPONENT_CLONE(InterstitialAdsController)

  // The backdrop (set on the prefab).
  Handle<UIWidget> fadeWidget;

  void Awake() override;
  void Init();
  void ShowAd();
  void HandleAfterAd();
  void CheckIfReady();
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // ---- IAdManagerDelegate ----
  void AdIsReady() override;
  void AdRequestFailed() override;
  void AdStarted() override {}
  void AdEnded(bool completed) override;
  void AdCompletedWithInfo(const nlohmann::ordered_json& info) override;
  void AdFailedWithError() override;
  void RewardRequestSucceeded() override {}
  void RewardRequestFailed() override {}

  InterstitialAdManager* interstitialAdManager() const { return interstitialAdManager_.get(); }
  bool adReady() const { return adReady_; }

 private:
  // Dismisses without animation, once.
  void Dismiss();

  std::unique_ptr<InterstitialAdManager> interstitialAdManager_;
  bool adReady_ = false;
  bool dismissing_ = false;
};

// The host's registry row and prefab; the lobby's interstitial check answered by AdHelper and the
// host.
void RegisterInterstitialAdsController();

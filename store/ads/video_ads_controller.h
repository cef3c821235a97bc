// VideoAdsController: the rewarded-video screen, a modal screen made by class name. It asks a
// VideoAdManager for a video of its payout (currency, or the cut of one garage timer of the
// screen's car, part or kit), shows the play button once one is ready, plays it with hints held
// and the music and engine sound off, and after the claim's popup (or an aborted video) runs one
// post-ad step a second later: sound back, then the screen pops or looks for the next video. The
// screen data keys are VideoAdsScreenKeys. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/ui_widget.h"
#include "foundation/unity_timer.h"
#include "model/extra_login_info.h"
#include "store/ads/ad_interfaces.h"
#include "store/ads/video_ad_manager.h"
#include "ui/screens/juv_base_controller.h"

class JUVAlertView;
class UIEventButton;
class UILabel;

class VideoAdsController : public JUVBaseModalController, public IAdManagerDelegate {
 public:
  VideoAdsController() = default;
  VideoAdsController(const VideoAdsController& other);
  COMPONENT_CLONE(VideoAdsController)

  // Set on the prefab.
  Handle<UIEventButton> playButton;
  Handle<UILabel> rewardLabel;
  Handle<UILabel> statusLabel;
  Handle<GameObject> contentRoot;
  Handle<UIEventButton> closeButton;
  Handle<UIEventButton> backButton;
  // The widget whose size the video display disturbs; given back its size after a video.
  Handle<UIWidget> resizedWidget;

  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;
  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void ViewWillPerformPop() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void PlayVideo();
  void CheckIfReady();
  void ShowNoAd();
  // Starts the post-ad step one second from now; a second call while one is pending is ignored,
  // so an aborted video (which reports its end and its failure) runs the step once.
  void HandleAfterAd();
  void HandleAfterAdPostTimer();
  void OnBackPressed();
  void OnClosePressed();

  // ---- IAdManagerDelegate ----
  void AdIsReady() override;
  void AdRequestFailed() override;
  void AdStarted() override;
  void AdEnded(bool completed) override;
  void AdCompletedWithInfo(const nlohmann::ordered_json&) override {}
  void AdFailedWithError() override;
  void RewardRequestSucceeded() override { HandleAfterAd(); }
  void RewardRequestFailed() override { HandleAfterAd(); }

  int32_t UserCarID() const { return userCarID_; }
  int32_t PartID() const { return partID_; }
  void SetUserCarID(int32_t id);
  void SetPartID(int32_t id);
  VideoPayoutType payoutType() const { return payoutType_; }
  bool adReady() const { return adReady_; }
  bool popAfterVideo() const { return popAfterVideo_; }
  bool checkAgainAfterVideo() const { return checkAgainAfterVideo_; }
  bool afterAdPending() const { return afterAdPending_; }
  VideoAdManager* videoAdManager() const { return videoAdManager_.get(); }
  JUVAlertView* noAdAlert() const;

 private:
  void ShowPlayButton(bool shown);
  void SetStatusShown(bool shown);

  Handle<JUVAlertView> noAdAlert_;
  std::unique_ptr<VideoAdManager> videoAdManager_;
  UnityTimerToken afterAdTimer_;
  bool afterAdPending_ = false;
  VideoPayoutType payoutType_ = VideoPayoutType::Currency;
  bool adReady_ = false;
  bool popAfterVideo_ = false;
  bool checkAgainAfterVideo_ = true;
  float savedWidth_ = 0.0f;
  float savedHeight_ = 0.0f;
  int32_t userCarID_ = 0;
  int32_t partID_ = 0;
};

// The screen's registry row and prefab, and the rows of its two popup bodies (once).
void RegisterVideoAdsScreens();

/*
 * Drives the screen where the player starts a rewarded video. The buttons are wired with play
 * hidden, then ViewDidLoad creates the ad manager and asks for an ad; the manager's reports set
 * adReady_, which decides whether play or the status text is shown. Playing turns off the sound
 * and hides the content. The end reports bring the content back, and an unfinished or failed ad
 * also starts a short delay, after which the sound returns and the screen pops or looks for
 * another ad. LoadWithData has to run before ViewDidLoad, because the manager takes its payout
 * type when it is created.
 */
#include "store/ads/video_ads_controller.h"

#include <string>

#include "campaign/hints/hints_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/dictionary_extension.h"
#include "foundation/text_format.h"
#include "player/user_data_manager.h"
#include "store/ads/ad_texts.h"
#include "store/store_screen_parts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/application_lifecycle_switches.h"
#include "ui/screens/video_ads_screen_keys.h"
#include "ui/widgets/ui_event_button.h"

namespace K = VideoAdsScreenKeys;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kAfterAdDelayMs = 1000;


void EnableTopBar(bool enabled) {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->EnableNavBar(enabled);
}

using StoreScreenParts::SetShown;

template <class C>
GameObject* ObjectOf(C* component) {
  return component ? component->gameObject() : nullptr;
}

using StoreScreenParts::Wire;

int32_t VideosLeft() {
  const auto info = UserDataManager::SharedInstance().ExtraLoginInfo;
  // Missing login info counts as no videos left, so a currency screen then shows its alert instead
  // of requesting an ad.
  return info ? info->VideoAdLimits : 0;
}

// "<n> <unit>" of a time cut: minutes when whole minutes, else seconds.
std::string RewardText(int32_t seconds) {
  // 300 gives 5 with the plural minute unit, 60 gives 1 with the singular, and 61 stays 61
  // seconds. The unit is localized on its own and then placed in the localized format.
  const bool minutes = seconds % 60 == 0;
  const int32_t n = minutes ? seconds / 60 : seconds;
  const char* unit = minutes ? (n == 1 ? AdTexts::VideoScreenMinute : AdTexts::VideoScreenMinutes)
                             : (n == 1 ? AdTexts::VideoScreenSecond : AdTexts::VideoScreenSeconds);
  return FormatPlaceholders(Localization::Get(AdTexts::VideoScreenRewardFormat), {std::to_string(n), Localization::Get(unit)});
}

}  // namespace

// Copies the widget references alone. The manager, the timer, the alert and the loaded settings
// are left out, so a copy starts with their defaults and shares no running ad with its source.
VideoAdsController::VideoAdsController(const VideoAdsController& other)
    : JUVBaseModalController(other),
      IAdManagerDelegate(other),
      playButton(other.playButton),
      rewardLabel(other.rewardLabel),
      statusLabel(other.statusLabel),
      contentRoot(other.contentRoot),
      closeButton(other.closeButton),
      backButton(other.backButton),
      resizedWidget(other.resizedWidget) {}

// Must list the same references as the copy constructor; one left out here would keep pointing at
// the source's widget.
void VideoAdsController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  playButton = map.Map(playButton);
  rewardLabel = map.Map(rewardLabel);
  statusLabel = map.Map(statusLabel);
  contentRoot = map.Map(contentRoot);
  closeButton = map.Map(closeButton);
  backButton = map.Map(backButton);
  resizedWidget = map.Map(resizedWidget);
}

void VideoAdsController::LoadWithData(const NavigationData& data) {
  using D = DictionaryExtension;
  if (const auto payout = D::GetAsType<int32_t>(data, K::PayoutType)) payoutType_ = static_cast<VideoPayoutType>(*payout);
  if (const auto car = D::GetAsType<int32_t>(data, K::UserCarID)) SetUserCarID(*car);
  if (const auto part = D::GetAsType<int32_t>(data, K::PartID)) SetPartID(*part);
  if (const auto pop = D::GetAsType<bool>(data, K::PopAfterVideo)) popAfterVideo_ = *pop;
  // Unlike the other settings, which keep their value when the key is absent, this one goes back
  // to true on each load.
  checkAgainAfterVideo_ = D::GetAsType<bool>(data, K::CheckAgainAfterVideo).value_or(true);
  if (const auto back = D::GetAsType<std::string>(data, K::ReturnScreen)) DependencyClassName = *back;
}

// Stores the id for a manager created later and passes it to one that already exists; SetPartID
// works the same way.
void VideoAdsController::SetUserCarID(int32_t id) {
  userCarID_ = id;
  if (videoAdManager_) videoAdManager_->UserCarID = id;
}

void VideoAdsController::SetPartID(int32_t id) {
  partID_ = id;
  if (videoAdManager_) videoAdManager_->PartID = id;
}

void VideoAdsController::GetUIComponents() {
  Wire(playButton.Get(), [this] { PlayVideo(); });
  // Play stays hidden until AdIsReady shows it.
  ShowPlayButton(false);
  SetShown(ObjectOf(rewardLabel.Get()), false);
  if (UILabel* status = statusLabel.Get()) status->SetText(Localization::Get(AdTexts::VideoScreenStatusText));
  if (UIWidget* widget = resizedWidget.Get()) {
    // The size before an ad, which AdEnded puts back.
    savedWidth_ = static_cast<float>(widget->width());
    savedHeight_ = static_cast<float>(widget->height());
  }
  Wire(closeButton.Get(), [this] { OnClosePressed(); });
  Wire(backButton.Get(), [this] { OnBackPressed(); });
}

void VideoAdsController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetCurrentTitle(Localization::Get(AdTexts::VideoScreenTitle));
  // Concerns currency payouts alone; time cuts go on to the request. Returning here leaves
  // videoAdManager_ null, which is one reason the other methods test it before use.
  if (VideosLeft() < 1 && payoutType_ == VideoPayoutType::Currency) {
    auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
        NavigationCommander::kAlertViewClassName);
    if (!alert) return;
    alert->InitWithTitle("", Localization::Get(AdTexts::VideoScreenNoMoreVideos), Localization::Get(AdTexts::VideoOkButton), "",
                         [](bool) { NavigationCommander::SharedInstance().PerformPop(); }, AlertCallback{});
    alert->ShowWithAnimation(true);
    return;
  }
  // Called directly so that the reward label is filled before the ad request goes out.
  ViewWillAppear(false);
  videoAdManager_ = std::make_unique<VideoAdManager>(this, payoutType_);
  // The ids are set before the request because a claim copies them from the manager when a video
  // completes.
  videoAdManager_->UserCarID = userCarID_;
  videoAdManager_->PartID = partID_;
  videoAdManager_->RequestAdWithDelegate(this);
}

void VideoAdsController::ViewWillAppear(bool /*animated*/) {
  const auto info = UserDataManager::SharedInstance().ExtraLoginInfo;
  const std::shared_ptr<VideoAdReward> reward = info ? info->VideoAdRewardForPayoutType(payoutType_) : nullptr;
  // With no reward for this payout type the label stays hidden, as GetUIComponents left it.
  if (!reward) return;
  UILabel* label = rewardLabel.Get();
  if (!label) return;
  label->gameObject()->SetActive(true);
  // A currency reward shows an empty label; a time cut with a SpeedUp of 1800 shows 30 minutes.
  label->SetText(payoutType_ == VideoPayoutType::Currency ? std::string() : RewardText(reward->SpeedUp));
}

void VideoAdsController::ViewWillPerformPop() { EnableTopBar(true); }

void VideoAdsController::PlayVideo() {
  if (HintsManager::HasSharedInstance()) HintsManager::SharedInstance().SupressHints();
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) {
    sound->MusicOff();
    sound->SetMuteForEngineSound(true);
  }
  if (!adReady_) return;
  // Cleared before the ad is shown, so a second press stops at the test above and cannot show it
  // twice.
  adReady_ = false;
  EnableTopBar(false);
  SetShown(contentRoot.Get(), false);
  ApplicationLifecycleSwitches::Get().DontPopHomeOnPause();
  if (videoAdManager_) videoAdManager_->ShowAd();
  ShowPlayButton(false);
}

void VideoAdsController::CheckIfReady() {
  UIEventButton* play = playButton.Get();
  if (adReady_) {
    if (play) play->SetEnabled(true);
  } else {
    if (play) play->SetEnabled(false);
    if (videoAdManager_) videoAdManager_->RequestAdWithDelegate(this);
  }
  // The request may have answered at once.
  play = playButton.Get();
  // AdIsReady enables the button, so its state tells whether the request was answered with an ad
  // at once. Button and status text are opposites: with no answer yet the status stays until
  // AdIsReady swaps them.
  const bool enabled = play && play->enabled();
  SetShown(ObjectOf(play), enabled);
  SetStatusShown(!enabled);
}

void VideoAdsController::ShowNoAd() {
  // While one alert is still open, a further failed request does not stack another on top.
  if (noAdAlert_.Get()) return;
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  // The alert can outlast this screen, so its callback holds a handle and checks it instead of
  // capturing `this`.
  const Handle<VideoAdsController> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle("", Localization::Get(AdTexts::VideoScreenNoVideo), Localization::Get(AdTexts::VideoOkButton), "",
                       [self](bool) {
                         if (VideoAdsController* screen = self.Get()) screen->OnBackPressed();
                       },
                       AlertCallback{});
  alert->ShowWithAnimation(true);
  noAdAlert_ = ObjectMap::HandleOf(alert);
}

JUVAlertView* VideoAdsController::noAdAlert() const { return noAdAlert_.Get(); }

void VideoAdsController::HandleAfterAd() {
  // An ad may report both an unfinished end and an error; the flag lets them share one delay, so
  // the screen is not popped twice.
  if (afterAdPending_) return;
  afterAdPending_ = true;
  afterAdTimer_ = UnityTimer::StartTimer([this] { HandleAfterAdPostTimer(); }, kAfterAdDelayMs);
}

void VideoAdsController::HandleAfterAdPostTimer() {
  afterAdTimer_.Detach();  // it has fired
  // Cleared before the steps below, so the next ad can start its own delay.
  afterAdPending_ = false;
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) {
    sound->MusicOn();
    sound->SetMuteForEngineSound(false);
  }
  if (HintsManager::HasSharedInstance()) HintsManager::SharedInstance().ResumeHints();
  // Popping wins over checking again. With both settings off the screen stays as it is, with no
  // new request.
  if (popAfterVideo_) {
    NavigationCommander::SharedInstance().PerformPop();
  } else if (checkAgainAfterVideo_) {
    CheckIfReady();
  }
}

// Also runs from the button of the no-ad alert. Back pops the screen, while OnClosePressed
// dismisses it.
void VideoAdsController::OnBackPressed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationCommander::SharedInstance().PerformPop();
}

void VideoAdsController::OnClosePressed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationCommander::SharedInstance().PerformDismiss();
}

void VideoAdsController::OnApplicationPause(bool paused) {
  // Acts on resume alone: the bar and content that PlayVideo hid come back without waiting for the
  // ad's end report.
  if (paused) return;
  EnableTopBar(true);
  SetShown(contentRoot.Get(), true);
}

void VideoAdsController::OnDestroy() {
  // The timer's callback captures a plain `this`, so the timer must be deleted before the screen
  // goes away.
  afterAdTimer_.Delete();
  if (videoAdManager_) videoAdManager_->OnDestroy();
  JUVBaseModalController::OnDestroy();
}

void VideoAdsController::ShowPlayButton(bool shown) { SetShown(ObjectOf(playButton.Get()), shown); }

void VideoAdsController::SetStatusShown(bool shown) { SetShown(ObjectOf(statusLabel.Get()), shown); }

// ---- The manager's reports ---------------------------------------------------------------------

void VideoAdsController::AdIsReady() {
  adReady_ = true;
  // Enabled as well as shown, because CheckIfReady decides by the enabled state and would hide the
  // button again otherwise.
  if (UIEventButton* play = playButton.Get()) play->SetEnabled(true);
  ShowPlayButton(true);
  SetStatusShown(false);
}

void VideoAdsController::AdRequestFailed() {
  adReady_ = false;
  // The alert's button leads to OnBackPressed, so a failed request ends with the player leaving
  // the screen.
  ShowNoAd();
}

void VideoAdsController::AdStarted() {
  if (UIEventButton* play = playButton.Get()) play->SetEnabled(false);
}

void VideoAdsController::AdEnded(bool completed) {
  if (UIWidget* widget = resizedWidget.Get()) {
    widget->SetDimensions(savedWidth_, savedHeight_);
    widget->MarkAsChanged();
  }
  adReady_ = false;
  EnableTopBar(true);
  SetShown(contentRoot.Get(), true);
  // A completed video does not start the delay here; an unfinished one has no reward to wait for
  // and moves on.
  if (!completed) HandleAfterAd();
}

void VideoAdsController::AdFailedWithError() {
  EnableTopBar(true);
  SetShown(contentRoot.Get(), true);
  // Reached without AdEnded as well, so the error path restores the bar and content itself.
  HandleAfterAd();
}

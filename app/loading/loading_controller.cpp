/*
 * Drives the start-up screen's widgets and ties the screen to the loading chain. Initialize
 * registers the screen with the loading manager before ViewDidAppear posts the notification that
 * starts the chain, so the steps find a screen to write into. The bar is moved either by
 * ShowDownloadProgress, which schedules itself, or by download notifications; followsDownloads_
 * chooses between them and both end in SetFill. OnDestroy releases the resize hook, the observers
 * and the manager's pointer.
 */
#include "app/loading/loading_controller.h"

#include <any>

#include "app/app_notifications.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_background.h"
#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_texts.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/asset_download_status.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

// Copies the widget handles and leaves the run-time state at its defaults. The resize token is
// among the latter because its callback captures the source's this; a copy gets its own in
// GetUIComponents.
LoadingController::LoadingController(const LoadingController& other)
    : JUVBaseController(other),
      NotificationObserver(other),
      stepLabel(other.stepLabel),
      secondLabel(other.secondLabel),
      animatedWidget(other.animatedWidget),
      progressFill(other.progressFill),
      background(other.background) {}

// A copied screen starts with the source's handles, which are passed through the map here. A new
// widget handle needs a line here and in the copy constructor.
void LoadingController::RemapReferences(const ObjectMap& map) {
  stepLabel = map.Map(stepLabel);
  secondLabel = map.Map(secondLabel);
  animatedWidget = map.Map(animatedWidget);
  progressFill = map.Map(progressFill);
  background = map.Map(background);
}

void LoadingController::SetStepLabel(const std::string& text) {
  // Kept even without a label, so StepLabel() still answers the last text.
  stepText_ = text;
  if (UILabel* label = stepLabel.Get()) label->SetText(text);
}

float LoadingController::FillAmount() const {
  const UISlicedFilledWrapper* fill = progressFill.Get();
  return fill ? fill->GetFillAmount() : 0.0f;
}

void LoadingController::SetFill(float amount) {
  if (UISlicedFilledWrapper* fill = progressFill.Get()) fill->SetFillAmount(amount);
}

void LoadingController::GetUIComponents() {
  LoadBackground();
  ScaleBackground();
  // The callback captures this, so the token must be reset before the screen is gone; OnDestroy
  // does that.
  resize_ = NavigationCommander::SharedInstance().AddOnScreenResized([this] { ScaleBackground(); });
  SetStepLabel("");
  if (UILabel* label = secondLabel.Get()) label->SetText("");
  SetFill(0.0f);
}

void LoadingController::LoadBackground() {
  UITexture* widget = background.Get();
  if (!widget) return;
  widget->mainTexture = Resources::Load<Texture2D>(
      LoadingBackground::Path(LoadingScreenTexts::StartBackgroundPrefix));
  widget->MarkAsChanged();
}

void LoadingController::ScaleBackground() {
  LoadingBackground::ScaleToScreen(background.Get());
}

void LoadingController::Initialize() {
  NSNotificationCenter::DefaultCenter().AddObserver<&LoadingController::ApplicationEnteredBackground>(
      this, AppNotifications::ApplicationEnteredBackgroundNotification);
  progressValue_ = 0.0f;
  JUVLoadingManager::SharedInstance().loadingController = this;
  transitionType_ = kTransitionMain;
  ViewDidAppear(true);
}

void LoadingController::ViewDidAppear(bool animated) {
  JUVBaseController::ViewDidAppear(animated);
  ShowDownloadProgress();
  NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::StartAppLoadNotification);
}

// Adds one step and schedules itself again. From 0, the first call shows 0.1 at once and the
// tenth, 2.7 s later, reaches 1 and schedules nothing more. A pending call also ends the series
// when the bar has switched to downloads or ViewWillDisappear has set the value to 2.
void LoadingController::ShowDownloadProgress() {
  if (followsDownloads_ || progressValue_ >= 1.0f) return;
  progressValue_ += kProgressStep;
  SetFill(progressValue_);
  if (progressValue_ < 1.0f && gameObject()) Invoke([this] { ShowDownloadProgress(); }, kProgressPeriodSeconds);
}

void LoadingController::ProgressBarShouldRespondToLoadingEvents(bool follow) {
  followsDownloads_ = follow;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  if (follow) {
    center.AddObserver<&LoadingController::AssetDownloadProgress>(this, UnityAssetDownloadProgressNotification);
    SetFill(0.0f);
  } else {
    center.RemoveObserver(this, UnityAssetDownloadProgressNotification);
    SetFill(1.0f);
  }
}

void LoadingController::AssetDownloadProgress(const NSNotification& notification) {
  // The pointer form of any_cast gives null for another payload type instead of throwing, so such
  // a notification leaves the bar unchanged.
  const auto* status = std::any_cast<AssetDownloadStatus>(&notification.ExtraInfo);
  if (!status) return;
  SetFill(static_cast<float>(status->progress));
}

void LoadingController::ViewWillAppear(bool /*animated*/) {
  if (UILabel* label = stepLabel.Get()) label->SetEnabled(false);
}

void LoadingController::ViewWillDisappear(bool /*animated*/) { progressValue_ = kProgressStopped; }

void LoadingController::ApplicationEnteredBackground() {
  if (UIWidget* widget = animatedWidget.Get()) widget->gameObject()->SetActive(false);
}

void LoadingController::DestroyScreen() {
  if (GameObject* object = gameObject()) GameObject::Destroy(object);
}

void LoadingController::OnDestroy() {
  resize_.Reset();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (UITexture* widget = background.Get()) widget->mainTexture = nullptr;
  // The manager must not keep a screen that is gone (a step would write into it).
  JUVLoadingManager& manager = JUVLoadingManager::SharedInstance();
  // Compared first because another screen may have registered since. The finalize step clears the
  // pointer itself before it destroys the screen.
  if (manager.loadingController == this) manager.loadingController = nullptr;
}

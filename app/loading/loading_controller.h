// LoadingController: the start-up screen: a full-screen background, a progress bar and one step
// label. Its Initialize registers it as the loading manager's screen and announces it
// (StartAppLoadNotification), which builds and starts the loading chain; the chain's steps write
// into its step label, switch its bar between its own animation (0.1 every 0.3 s until full) and
// real download progress, and the last step destroys it. Main thread only.
#pragma once

#include <string>

#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class UILabel;
class UISlicedFilledWrapper;
class UITexture;
class UIWidget;

class LoadingController : public JUVBaseController, public NotificationObserver {
 public:
  COMPONENT_CLONE(LoadingController)
  // The self-animation's step and period.
  static constexpr float kProgressStep = 0.1f;
  static constexpr float kProgressPeriodSeconds = 0.3f;
  // Stops the self-animation once the screen is going away.
  static constexpr float kProgressStopped = 2.0f;

  LoadingController() = default;
  LoadingController(const LoadingController& other);

  // Widgets (prefab references).
  Handle<UILabel> stepLabel;
  Handle<UILabel> secondLabel;
  // Deactivated when the app goes to the background.
  Handle<UIWidget> animatedWidget;
  Handle<UISlicedFilledWrapper> progressFill;
  Handle<UITexture> background;

  // The chain's side.
  virtual void SetStepLabel(const std::string& text);
  const std::string& StepLabel() const { return stepText_; }
  // True: the bar follows UnityAssetDownloadProgressNotification from 0; false: it is full.
  virtual void ProgressBarShouldRespondToLoadingEvents(bool follow);
  bool ProgressFollowsDownloads() const { return followsDownloads_; }
  // Destroys the screen's object (the last step does).
  virtual void DestroyScreen();

  void GetUIComponents() override;
  void Initialize() override;
  void ViewWillAppear(bool animated) override;
  void ViewDidAppear(bool animated) override;
  void ViewWillDisappear(bool animated) override;
  int TransitionType() override { return transitionType_; }
  void ShowDownloadProgress();
  void AssetDownloadProgress(const NSNotification& notification);
  void ApplicationEnteredBackground();
  void LoadBackground();
  void ScaleBackground();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  float ProgressValue() const { return progressValue_; }
  // The fill's amount, 0 without a fill.
  float FillAmount() const;

 private:
  void SetFill(float amount);

  std::string stepText_;
  float progressValue_ = 0.0f;
  int transitionType_ = kTransitionMain;
  bool followsDownloads_ = false;
  NavigationCommander::ResizeToken resize_;
};

// JUVActivityView: the activity popup (spinner): a small window over a dimmed backdrop with an
// optional title and message and either a spinning indicator or a status text in its place.
// Each show is a new popup, stacked above the topmost open popup; whoever made it hides it. A
// dismissable one is closed by a tap (hide, then the callback) or by Back (the callback, then
// hide). HidePopupsNotification hides it without the callback; its destruction ends every
// observation. JUVActivityViewFullScreen is the same with a full-screen prefab. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/ui_tweener.h"
#include "foundation/notification_center.h"
#include "ui/screens/juv_base_controller.h"

class UIEventButton;
class UILabel;
class UIWidget;

class JUVActivityView : public AbstractPopup, public NotificationObserver {
 public:
  COMPONENT_CLONE(JUVActivityView)
  JUVActivityView() = default;
  JUVActivityView(const JUVActivityView& other) : AbstractPopup(other), NotificationObserver(other) {}

  // Fixed child names of the prefab (docs/protocol.md).
  static constexpr const char* kWindowName = "Window";
  static constexpr const char* kTitleContainerName = "TitleContainer";
  static constexpr const char* kMessageContainerName = "MessageContainer";
  static constexpr const char* kTitleLabelName = "TitleLabel";
  static constexpr const char* kMessageLabelName = "MessageLabel";
  static constexpr const char* kStatusLabelName = "StatusLabel";
  static constexpr const char* kSpinnerName = "Spinner";
  static constexpr const char* kBackdropName = "Backdrop";
  static constexpr const char* kTouchButtonName = "TouchButton";
  static constexpr float kAnimationSeconds = 0.25f;
  static constexpr float kBackdropAlpha = 0.4f;
  static constexpr float kSpinStepSeconds = 0.5f;
  static constexpr float kSpinStepDelay = 0.01f;

  Transform* WindowTransform = nullptr;
  Transform* TitleContainer = nullptr;
  Transform* MessageContainer = nullptr;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> MessageLabel;
  Handle<UILabel> StatusLabel;
  Handle<UIWidget> Spinner;
  Handle<UIWidget> Backdrop;
  Handle<UIEventButton> TouchButton;
  Transform* SpinnerTransform = nullptr;
  std::string Title;
  std::string StatusText;
  std::string Message;
  std::function<void()> DismissCallback;
  bool IsSpinning = false;
  bool DismissOnTap = false;

  bool get_ShowActivityView() const { return showActivityView_; }
  void set_ShowActivityView(bool show) { showActivityView_ = show; }

  void InitWithTitle(const std::string& title, const std::string& statusText);
  void InitWithTitle(const std::string& title, const std::string& statusText, bool dismissOnTap);
  void InitWithTitle(const std::string& title, const std::string& statusText, const std::string& message,
                     bool dismissOnTap);
  void InitWithTitle(const std::string& title, const std::string& statusText, const std::string& message,
                     bool showActivityView, bool dismissOnTap);
  void InitWithTitle(const std::string& title, const std::string& statusText, const std::string& message,
                     bool showActivityView, bool dismissOnTap, std::function<void()> callback);

  void Show() override;
  void Hide() override;
  void ShowWithAnimation(bool animated);
  void HideWithAnimation(bool animated);
  void StartSpin();
  void StopSpin();
  void SpinWithOptions(UITweenMethod method);
  void OnActivityViewTouched(UIEventButton* sender);
  // Back: true (closed) only when dismissable.
  bool CloseByBack();
  void ClosePopup() override { CloseByBack(); }
  void SetDismissOnTapCallBack(std::function<void()> action);

  void GetUIComponents() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void InitWithFrame();
  // A spin step asked for while the spinner is hidden in the hierarchy (under an inactive root):
  // no tween can run, so the step waits for the view to be enabled again instead of completing at
  // once and asking for the next one.
  bool spinWaitingForActive_ = false;
  bool showActivityView_ = true;
  bool hidden_ = false;
};

class JUVActivityViewFullScreen : public JUVActivityView {
 public:
  COMPONENT_CLONE(JUVActivityViewFullScreen)
};

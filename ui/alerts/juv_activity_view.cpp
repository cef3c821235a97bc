/*
 * Runs the activity popup: it fills in the texts, keeps the spinner turning, and fades and scales
 * the popup in and out. The InitWithTitle forms end in one that stores the settings and calls
 * InitWithFrame, which switches the optional parts on or off; showing is a separate call
 * afterwards. The spinner turns by a chain of short tweens, where the end of one starts the next
 * as long as IsSpinning is set. Hiding destroys the object, so a popup serves one showing.
 * Callbacks that may arrive late hold a handle and do nothing once the view is gone.
 */
#include "ui/alerts/juv_activity_view.h"

#include <vector>

#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_widget.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

void JUVActivityView::GetUIComponents() {
  UIUtilities::IncrementPanelDepths(this, NavigationCommander::SharedInstance().GetDepthToIncrementPopupPanel());
  Transform* self = transform();
  WindowTransform = self->Find(kWindowName);
  TitleContainer = self->Find(std::string(kWindowName) + "/" + kTitleContainerName);
  MessageContainer = self->Find(std::string(kWindowName) + "/" + kMessageContainerName);
  // A part missing from the prefab leaves an empty handle, which later code tests before use.
  TitleLabel = ComponentAtPath<UILabel>(TitleContainer, kTitleLabelName);
  MessageLabel = ComponentAtPath<UILabel>(MessageContainer, kMessageLabelName);
  StatusLabel = ComponentAtPath<UILabel>(WindowTransform, kStatusLabelName);
  Spinner = ComponentAtPath<UIWidget>(WindowTransform, kSpinnerName);
  Backdrop = ComponentAtPath<UIWidget>(self, kBackdropName);
  TouchButton = ComponentAtPath<UIEventButton>(self, kTouchButtonName);
  SpinnerTransform = Spinner ? Spinner->transform() : nullptr;
  if (UIEventButton* touch = TouchButton.Get()) {
    Handle<JUVActivityView> me = ObjectMap::HandleOf(this);
    touch->OnClickCallback.Add([me](UIEventButton* sender) {
      if (JUVActivityView* view = me.Get()) view->OnActivityViewTouched(sender);
    });
  }
  AbstractPopup::GetUIComponents();
}

// Covers a destruction that did not go through Hide: the spin chain ends and the notification
// centre keeps no pointer to this view.
void JUVActivityView::OnDestroy() {
  IsSpinning = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractPopup::OnDestroy();
}

void JUVActivityView::InitWithTitle(const std::string& title, const std::string& statusText) {
  // This form is dismissable by default. Like the other forms without showActivityView it passes
  // true, so the spinner is shown and the status text is stored but not displayed.
  InitWithTitle(title, statusText, "", true, true, nullptr);
}

void JUVActivityView::InitWithTitle(const std::string& title, const std::string& statusText, bool dismissOnTap) {
  InitWithTitle(title, statusText, "", true, dismissOnTap, nullptr);
}

void JUVActivityView::InitWithTitle(const std::string& title, const std::string& statusText,
                                    const std::string& message, bool dismissOnTap) {
  InitWithTitle(title, statusText, message, true, dismissOnTap, nullptr);
}

void JUVActivityView::InitWithTitle(const std::string& title, const std::string& statusText,
                                    const std::string& message, bool showActivityView, bool dismissOnTap) {
  InitWithTitle(title, statusText, message, showActivityView, dismissOnTap, nullptr);
}

void JUVActivityView::InitWithTitle(const std::string& title, const std::string& statusText,
                                    const std::string& message, bool showActivityView, bool dismissOnTap,
                                    std::function<void()> callback) {
  Title = title;
  StatusText = statusText;
  Message = message;
  showActivityView_ = showActivityView;
  DismissOnTap = dismissOnTap;
  // Runs on a tap or on Back, not when other code calls Hide.
  DismissCallback = std::move(callback);
  InitWithFrame();
}

void JUVActivityView::InitWithFrame() {
  NSNotificationCenter::DefaultCenter().AddObserver<&JUVActivityView::Hide>(
      this, JUVAlertView::kHidePopupsNotification);
  // Both start hidden, so a second initialisation with an empty title or message does not leave
  // the old one on screen.
  AlertHelpers::SetShown(TitleContainer, false);
  AlertHelpers::SetShown(MessageContainer, false);
  if (!Title.empty()) {
    if (UILabel* label = TitleLabel.Get()) label->SetText(Title);
    AlertHelpers::SetShown(TitleContainer, true);
  }
  if (!Message.empty()) {
    if (UILabel* label = MessageLabel.Get()) label->SetText(Message);
    AlertHelpers::SetShown(MessageContainer, true);
  }
  UILabel* status = StatusLabel.Get();
  if (showActivityView_) {
    AlertHelpers::SetShown(Spinner.Get() ? Spinner->gameObject() : nullptr, true);
    if (status) status->SetEnabled(false);
  } else {
    AlertHelpers::SetShown(Spinner.Get() ? Spinner->gameObject() : nullptr, false);
    if (status) {
      status->SetEnabled(true);
      // An empty status text leaves the label with the text it already had.
      if (!StatusText.empty()) status->SetText(StatusText);
    }
  }
}

void JUVActivityView::Show() {
  // If the object is still inactive here, the spin request is only remembered, and OnEnable starts
  // it once the next line activates the view.
  if (showActivityView_) StartSpin();
  AlertHelpers::SetShown(gameObject(), true);
}

void JUVActivityView::Hide() {
  IsSpinning = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // A repeated Hide ends here; the steps above can run again without harm.
  if (gameObject()->destroyed()) return;
  AlertHelpers::SetShown(gameObject(), false);
  if (UIWidget* backdrop = Backdrop.Get()) backdrop->SetEnabled(false);
  GameObject::Destroy(gameObject());
}

void JUVActivityView::ShowWithAnimation(bool animated) {
  Show();
  if (!animated) return;
  UIWidget* backdrop = Backdrop.Get();
  if (backdrop) backdrop->SetAlpha(0.0f);
  std::vector<AnimateTransformArg> scales;
  // The full size of a child is recorded before it is shrunk, as that is the tween's target. For a
  // widget the target holds width and height, for a plain child its scale. Only a widget's width
  // is cut, to a tenth rounded down: 155 starts at 15.
  for (Transform* child : transform()->children()) {
    if (backdrop && child == backdrop->transform()) continue;
    if (auto* widget = child->gameObject()->GetComponent<UIWidget>()) {
      scales.emplace_back(child, Vector3{static_cast<float>(widget->width()), static_cast<float>(widget->height()), 1.0f});
      widget->SetWidth(static_cast<float>(static_cast<int>(static_cast<float>(widget->width()) * 0.1f)));
    } else {
      scales.emplace_back(child, child->localScale);
      child->localScale = child->localScale * 0.1f;
    }
  }
  std::vector<AnimateAlphaArg> alphas;
  // The backdrop is left out of the scaling and fades from 0 to 0.4 instead.
  if (backdrop) alphas.emplace_back(backdrop->transform(), kBackdropAlpha);
  UIView::AnimateWithDurations(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, alphas, {}, scales, {}, nullptr);
}

void JUVActivityView::HideWithAnimation(bool animated) {
  if (!animated) {
    Hide();
    return;
  }
  std::vector<AnimateAlphaArg> alphas;
  if (UIWidget* backdrop = Backdrop.Get()) alphas.emplace_back(backdrop->transform(), 0.0f);
  std::vector<AnimateTransformArg> scales;
  if (WindowTransform) scales.emplace_back(WindowTransform, WindowTransform->localScale * 0.1f);
  // The popup may be destroyed by other code during the 0.25 seconds of the animation, so the
  // final Hide goes through a handle.
  Handle<JUVActivityView> me = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurations(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, alphas, {}, scales, {},
                               [me](bool) {
                                 if (JUVActivityView* view = me.Get()) view->Hide();
                               });
}

void JUVActivityView::StartSpin() {
  // A second call must not start a second chain of steps on the same spinner.
  if (IsSpinning) return;
  IsSpinning = true;
  SpinWithOptions(UITweenMethod::EaseIn);
}

// Only clears the flag: the running step finishes, and one last slowing step follows it.
void JUVActivityView::StopSpin() { IsSpinning = false; }

// Turns the spinner by a quarter and chains the next step. A full run is one EaseIn step, Linear
// steps while IsSpinning holds, then a single EaseOut step.
void JUVActivityView::SpinWithOptions(UITweenMethod method) {
  if (!SpinnerTransform) return;
  if (!NGUITools::GetActive(SpinnerTransform->gameObject())) {
    spinWaitingForActive_ = IsSpinning;
    return;
  }
  spinWaitingForActive_ = false;
  Vector3 angles = SpinnerTransform->localEulerAngles();
  angles.z -= 90.0f;
  Handle<JUVActivityView> me = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurationRotation(kSpinStepSeconds, kSpinStepDelay, method,
                                      AnimateTransformArg(SpinnerTransform, angles), [me, method](bool) {
                                        JUVActivityView* view = me.Get();
                                        // Starting a tween on a view that is being torn down would
                                        // touch a dying spinner.
                                        if (!view || view->destroying()) return;
                                        if (view->IsSpinning) {
                                          view->SpinWithOptions(UITweenMethod::Linear);
                                        } else if (method != UITweenMethod::EaseOut) {
                                          // Reached after a stop. The step asked for here is
                                          // itself EaseOut, so its own end fails the test above
                                          // and the chain is over.
                                          view->SpinWithOptions(UITweenMethod::EaseOut);
                                        }
                                      });
  // The tween reads both ends back in 0..360 and interpolates them component by component, so
  // from 0 it would turn three quarters the other way: keep the end a quarter turn below the start.
  if (auto* tween = SpinnerTransform->gameObject()->GetComponent<TweenRotation>()) {
    // Copying the start first keeps x and y equal at both ends, so only z turns: from 270 to 180,
    // or from 0 to -90.
    tween->to = tween->from;
    tween->to.z -= 90.0f;
  }
}

void JUVActivityView::OnEnable() {
  AbstractPopup::OnEnable();
  // Picks up a step that was put off while the spinner was inactive, unless the spin was stopped
  // in the meantime.
  if (spinWaitingForActive_ && IsSpinning) SpinWithOptions(UITweenMethod::Linear);
}

void JUVActivityView::OnActivityViewTouched(UIEventButton* /*sender*/) {
  if (!DismissOnTap) return;
  // The animated hide destroys the view only when the tween ends, so the callback still runs on a
  // live view.
  HideWithAnimation(true);
  if (DismissCallback) DismissCallback();
}

bool JUVActivityView::CloseByBack() {
  // False tells the caller that the popup stayed open.
  if (!DismissOnTap) return false;
  if (DismissCallback) DismissCallback();
  HideWithAnimation(true);
  return true;
}

// Call it after InitWithTitle, which overwrites both fields.
void JUVActivityView::SetDismissOnTapCallBack(std::function<void()> action) {
  DismissOnTap = true;
  DismissCallback = std::move(action);
}

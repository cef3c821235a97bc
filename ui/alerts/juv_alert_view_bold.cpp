/*
 * Builds ready-made bodies, titles and captions for JUVAlertViewBold and hands them to the plain
 * alert's content-view InitWithTitle, which does the rest. JUVAlertWarningView is separate and
 * does its own layout, animation and answering. Its GetUIComponents finds the children and wires
 * the buttons, so it has to run before the message forms of InitWithTitle, which store the texts
 * and then let InitWithFrame show the parts that have one. A tap runs through an On method to the
 * matching AlertView method, which reports the answer and ends in Hide. Hide destroys the game
 * object, and OnDestroy then drops the observations that remain.
 */
#include "ui/alerts/juv_alert_view_bold.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// The localised pattern with every "{0}" replaced by the argument.
std::string Fill(const std::string& key, const std::string& argument) {
  std::string text = Localization::Get(key);
  const std::string mark = "{0}";
  // The search resumes after the inserted text, so an argument that itself contains "{0}" is not
  // expanded again and cannot make the loop endless. With "Install {0}?" and "GT", the mark at 8
  // is replaced and the search goes on from 10, giving "Install GT?".
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + argument.size())) {
    text.replace(at, mark.size(), argument);
  }
  return text;
}

// Works byte by byte on its own copy of the text. The lambda takes an unsigned char because
// std::toupper is undefined for negative values, which a plain char can hold for bytes above 127.
std::string UpperCaseTitle(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// A body view by class name with its first two labels given the texts.
UIView* BodyWithTexts(const char* className, const std::string& first, const std::string& second) {
  UIView* body = NavigationCommander::SharedInstance().UIViewFromClassName(className);
  // A null body is passed on to the callers, and through them to InitWithTitle as the content
  // view.
  if (!body) return nullptr;
  std::vector<UILabel*> labels = body->gameObject()->GetComponentsInChildren<UILabel>(true);
  // The texts go by position, not by label name, so the order of labels in the body's hierarchy
  // decides which one gets the header. With a single label the second text is dropped; with none
  // the body is returned unchanged.
  if (!labels.empty()) labels[0]->SetText(first);
  if (labels.size() > 1) labels[1]->SetText(second);
  return body;
}

}  // namespace

// ---- Bold alert -------------------------------------------------------------------------------

UIView* JUVAlertViewBold::BodyForReason(int reason) {
  // The reason arrives as a plain int, so values outside the enum are possible and give no body.
  // NoTurbo and NoNitrous share one body class and differ only in the word put into the pattern:
  // reason 2 fills it with "NITROUS".
  switch (reason) {
    case NoEligibleCars:
      return CustomViewTextWithNoEligibleCars();
    case NoTurbo:
      return CustomViewTextWithNoTurbo(kFirstPartWord);
    case NoNitrous:
      return CustomViewTextWithNoTurbo(kSecondPartWord);
    case PurpleTag:
      return CustomViewImagePurpleMarkWithCar();
    default:
      return nullptr;
  }
}

// The title is display text, not a localisation key: it is upper-cased and used as it is, while
// both captions are looked up.
void JUVAlertViewBold::InitWithCloseButtonAndTitle(const std::string& title, AlertCallback onSubmit,
                                                   AlertCallback onCancel, int reason) {
  InitWithTitle(UpperCaseTitle(title), BodyForReason(reason), Localization::Get(kSubmitKey), Localization::Get(kCloseKey),
                std::move(onSubmit), std::move(onCancel));
}

// Differs from the close form only in the second caption. That caption is passed in the cancel
// position, so the garage choice is reported through onCancel.
void JUVAlertViewBold::InitWithGarageButtonAndTitle(const std::string& title, AlertCallback onSubmit,
                                                    AlertCallback onCancel, int reason) {
  InitWithTitle(UpperCaseTitle(title), BodyForReason(reason), Localization::Get(kSubmitKey), Localization::Get(kGarageKey),
                std::move(onSubmit), std::move(onCancel));
}

void JUVAlertViewBold::InitForInstallConversionKit(const std::string& kitName, AlertCallback onSubmit,
                                                   AlertCallback onCancel) {
  UIView* body = NavigationCommander::SharedInstance().UIViewFromClassName(kConversionKitInstallViewClassName);
  InitWithTitle(Fill(kInstallKitTitlePatternKey, kitName), body, Localization::Get(kInstallKitSubmitKey),
                Localization::Get(kCancelCaptionKey), std::move(onSubmit), std::move(onCancel));
  // The title takes the message label's font as well as a fixed size. Each handle is resolved
  // first, so a prefab without a title label is left alone, and one without a message label gets
  // only the size.
  if (UILabel* title = TitleLabel.Get()) {
    title->SetFontSize(kKitTitleFontSize);
    if (UILabel* message = MessageLabel.Get()) title->SetFont(message->font());
  }
}

void JUVAlertViewBold::InitForUninstallConversionKit(int /*category*/, AlertCallback onSubmit, AlertCallback onCancel) {
  UIView* body = NavigationCommander::SharedInstance().UIViewFromClassName(kPartUninstallViewClassName);
  InitWithTitle(Localization::Get(kUninstallKitTitleKey), body, Localization::Get(kInstallKitSubmitKey),
                Localization::Get(kUninstallKitCancelKey), std::move(onSubmit), std::move(onCancel));
}

UIView* JUVAlertViewBold::CustomViewTextWithNoEligibleCars() {
  return BodyWithTexts(kIneligibleCarTextViewClassName, Localization::Get(kIneligibleHeaderKey),
                       Localization::Get(kNoEligibleCarsKey));
}

UIView* JUVAlertViewBold::CustomViewTextWithNoTurbo(const std::string& partWord) {
  return BodyWithTexts(kIneligibleCarTextViewClassName, Localization::Get(kIneligibleHeaderKey),
                       Fill(kMissingPartPatternKey, partWord));
}

UIView* JUVAlertViewBold::CustomViewImagePurpleMarkWithCar() {
  return BodyWithTexts(kIneligibleCarPurpleTagViewClassName, Localization::Get(kPurpleTagFirstKey),
                       Localization::Get(kPurpleTagSecondKey));
}

// ---- Warning view -----------------------------------------------------------------------------

void JUVAlertWarningView::GetUIComponents() {
  View = transform();
  ContentView = View->Find(kContentViewName);
  // Title and button groups are looked up under the content view, so without it both stay null.
  TitleView = ContentView ? ContentView->Find(JUVAlertView::kTitleViewName) : nullptr;
  ButtonView = ContentView ? ContentView->Find(JUVAlertView::kButtonsViewName) : nullptr;
  TitleLabel = ComponentAtPath<UILabel>(TitleView, JUVAlertView::kTitleLabelName);
  MessageLabel = ComponentAtPath<UILabel>(ContentView, JUVAlertView::kMessageLabelName);
  CancelButton = ComponentAtPath<UIEventButton>(ButtonView, kCancelButtonName);
  SubmitButton = ComponentAtPath<UIEventButton>(ButtonView, kSubmitButtonName);
  DestructiveButton = ComponentAtPath<UIEventButton>(ButtonView, kDestructiveButtonName);
  WindowSprite = ComponentAtPath<UISprite>(View, kWindowSpriteName);
  OverlayWarningView = ComponentAtPath<UITexture>(View, kOverlayWarningViewName);
  // The click callbacks hold a handle rather than this, and copy it by value because they outlive
  // this method. A click that arrives after the view is gone resolves to null and does nothing.
  Handle<JUVAlertWarningView> self = ObjectMap::HandleOf(this);
  auto wire = [&self](UIEventButton* button, void (JUVAlertWarningView::*handler)()) {
    if (!button) return;
    button->OnClickCallback.Add([self, handler](UIEventButton*) {
      if (JUVAlertWarningView* view = self.Get()) (view->*handler)();
    });
  };
  wire(CancelButton.Get(), &JUVAlertWarningView::OnCancel);
  wire(SubmitButton.Get(), &JUVAlertWarningView::OnSubmit);
  wire(DestructiveButton.Get(), &JUVAlertWarningView::OnDestroyView);
}

void JUVAlertWarningView::InitWithTitle(const std::string& title, const std::string& message,
                                        const std::string& submitTitle, const std::string& cancelTitle,
                                        JUVAlertWarningViewDelegate* delegate) {
  // The typed null selects the content-view overload, which only stores the titles and the
  // delegate. It has to come before InitWithFrame, which reads those titles to decide what to
  // show.
  InitWithTitle(title, static_cast<UIView*>(nullptr), submitTitle, cancelTitle, delegate);
  InitWithFrame();
  if (UILabel* label = MessageLabel.Get()) {
    label->SetEnabled(true);
    label->SetText(message);
  }
}

void JUVAlertWarningView::InitWithTitle(const std::string& title, const std::string& message,
                                        const std::string& submitTitle, const std::string& cancelTitle,
                                        AlertCallback onSubmit, AlertCallback onCancel) {
  // The callbacks are stored here and the delegate is passed as null, so a view set up this way
  // answers through its callbacks only.
  OnSubmitAction = std::move(onSubmit);
  OnCancelAction = std::move(onCancel);
  InitWithTitle(title, message, submitTitle, cancelTitle, static_cast<JUVAlertWarningViewDelegate*>(nullptr));
}

void JUVAlertWarningView::InitWithTitleDestructive(const std::string& title, const std::string& message,
                                                   const std::string& destructiveTitle, const std::string& cancelTitle,
                                                   AlertCallback onDestroy, AlertCallback onCancel) {
  // Stored before InitWithTitle because that call reaches InitWithFrame, which reads
  // DestructiveTitle to caption and show the button.
  DestructiveTitle = destructiveTitle;
  OnDestroyAction = std::move(onDestroy);
  InitWithTitle(title, message, "", cancelTitle, AlertCallback(), std::move(onCancel));
}

void JUVAlertWarningView::InitWithTitle(const std::string& title, UIView* /*contentView*/,
                                        const std::string& submitTitle, const std::string& cancelTitle,
                                        JUVAlertWarningViewDelegate* delegate) {
  Title = title;
  SubmitTitle = submitTitle;
  CancelTitle = cancelTitle;
  Delegate = delegate;
}

void JUVAlertWarningView::InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                                        const std::string& cancelTitle, AlertCallback onSubmit,
                                        AlertCallback onCancel) {
  OnSubmitAction = std::move(onSubmit);
  OnCancelAction = std::move(onCancel);
  InitWithTitle(title, contentView, submitTitle, cancelTitle, static_cast<JUVAlertWarningViewDelegate*>(nullptr));
}

void JUVAlertWarningView::InitWithTitleDestructive(const std::string& title, const std::string& destructiveTitle,
                                                   UIView* contentView, const std::string& cancelTitle,
                                                   JUVAlertWarningViewDelegate* delegate) {
  DestructiveTitle = destructiveTitle;
  InitWithTitle(title, contentView, "", cancelTitle, delegate);
}

void JUVAlertWarningView::InitWithFrame() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&JUVAlertWarningView::RotateWindow>(this, kAppLoadedNotification);
  center.AddObserver<&JUVAlertWarningView::OnKeyboard>(this, kKeyboardNotification);
  // The title group and all three buttons are hidden first, and only those with a text are shown
  // again below. The result therefore doesn't depend on which of them the prefab left active.
  AlertHelpers::SetShown(TitleView, false);
  for (const Handle<UIEventButton>* button : {&CancelButton, &SubmitButton, &DestructiveButton}) {
    AlertHelpers::SetShown(button->Get() ? (*button)->gameObject() : nullptr, false);
  }
  if (!Title.empty()) {
    if (UILabel* label = TitleLabel.Get()) label->SetText(Title);
    AlertHelpers::SetShown(TitleView, true);
  }
  bool anyButton = false;
  // A button appears only if it exists and has a caption. With CancelTitle "Keep", SubmitTitle
  // empty and DestructiveTitle "Delete", cancel and destructive show, submit stays hidden and
  // anyButton becomes true.
  auto caption = [&anyButton](const Handle<UIEventButton>& handle, const std::string& text) {
    UIEventButton* button = handle.Get();
    if (text.empty() || !button) return;
    button->SetTitle(text, UIControlState::Normal);
    AlertHelpers::SetShown(button->gameObject(), true);
    anyButton = true;
  };
  caption(CancelButton, CancelTitle);
  caption(SubmitButton, SubmitTitle);
  caption(DestructiveButton, DestructiveTitle);
  // With no button to show, the button group goes too and the message moves to half the view's
  // width and height. A view of 640 by 400 puts it at 320, 200. The position is written through a
  // reference, and z is kept.
  if (!anyButton) {
    AlertHelpers::SetShown(ButtonView, false);
    if (UILabel* label = MessageLabel.Get()) {
      const Vector2 s = UIUtilities::GetRelativeSize(View);
      Vector3& at = label->transform()->localPosition;
      at = {s.x / 2.0f, s.y / 2.0f, at.z};
    }
  }
}

void JUVAlertWarningView::Show() { AlertHelpers::SetShown(gameObject(), true); }

void JUVAlertWarningView::Hide() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, kKeyboardNotification);
  // A callback may already have hidden the alert before the AlertView method reaches its own Hide;
  // the check keeps the object from being destroyed twice.
  if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

void JUVAlertWarningView::ShowWithAnimation(bool animated) {
  Show();
  // Returning before the alpha is set to zero matters: without an animation nothing would bring
  // the window sprite back.
  if (!animated || !ContentView) return;
  if (UISprite* window = WindowSprite.Get()) window->SetAlpha(0.0f);
  // The current scale is saved as the animation's target before the content shrinks to a tenth, so
  // the content must be at its final scale when this is called. The window sprite meanwhile fades
  // from 0 to kWindowAlpha.
  const Vector3 scale = ContentView->localScale;
  ContentView->localScale = {0.1f, 0.1f, 1.0f};
  std::vector<AnimateAlphaArg> alphas;
  if (UISprite* window = WindowSprite.Get()) alphas.emplace_back(window->transform(), kWindowAlpha);
  const std::vector<AnimateTransformArg> scales{AnimateTransformArg(ContentView, scale)};
  UIView::AnimateWithDurations(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, alphas, {}, scales, {}, nullptr);
}

void JUVAlertWarningView::HideWithAnimation(bool animated) {
  if (!animated) {
    GameObject::Destroy(gameObject());
    return;
  }
  std::vector<AnimateAlphaArg> alphas;
  if (UISprite* window = WindowSprite.Get()) alphas.emplace_back(window->transform(), 0.0f);
  std::vector<AnimateTransformArg> scales;
  if (ContentView) scales.emplace_back(ContentView, Vector3{0.1f, 0.1f, 1.0f});
  // Hide runs only when the animation ends, 0.25 seconds later. The view may be destroyed by
  // something else in that time, so the completion goes through a handle.
  Handle<JUVAlertWarningView> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurations(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, alphas, {}, scales, {},
                               [self](bool) {
                                 if (JUVAlertWarningView* view = self.Get()) view->Hide();
                               });
}

void JUVAlertWarningView::OnSubmit() { AlertViewSubmit(); }
void JUVAlertWarningView::OnCancel() { AlertViewCancel(); }
void JUVAlertWarningView::OnDestroyView() { AlertViewDestroy(); }

void JUVAlertWarningView::AlertViewSubmit() {
  if (Delegate) Delegate->AlertViewSubmit(this);
  if (OnSubmitAction) OnSubmitAction(true);
  Hide();
}

// The callback gets true here just as it does for submit and destroy. The flag doesn't tell which
// button was pressed; only the choice of callback does.
void JUVAlertWarningView::AlertViewCancel() {
  if (Delegate) Delegate->AlertViewCancel(this);
  if (OnCancelAction) OnCancelAction(true);
  Hide();
}

void JUVAlertWarningView::AlertViewDestroy() {
  if (Delegate) Delegate->AlertViewDestroy(this);
  if (OnDestroyAction) OnDestroyAction(true);
  Hide();
}

// Ends every observation but leaves the view itself in place, unlike Hide.
void JUVAlertWarningView::Dealloc() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

void JUVAlertWarningView::OnDestroy() {
  // Every observation ends with the view (Hide alone leaves the start-up one).
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // The texture is cleared while the handle still resolves, and only then is the handle reset.
  if (UITexture* texture = OverlayWarningView.Get()) UIUtilities::ClearUITexture(texture);
  OverlayWarningView = Handle<UITexture>();
}

/*
 * Runs the alert popup: it picks a layout from the captions and callbacks given, wires the buttons
 * and reports the answer. The InitWithTitle forms store their settings first and end in
 * InitWithFrame, which reads them all, so a setting stored later has no effect on the layout.
 * Answers go either to a delegate or, without one, to the stored callbacks; both routes pass
 * FirstAnswer, report and then hide, which destroys the alert. A custom content view takes a
 * detour through ContentViewLayout, which fits the window around it. The brag variant swaps the
 * submit button for one that walks through log-in, permission and posting before it counts as a
 * submit.
 */
#include "ui/alerts/juv_alert_view.h"

#include <cmath>
#include <vector>

#include "engine/data_folder.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "ui/interface_sounds.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

}  // namespace

// One instance shared by all alerts. Its entries are functions that may be empty, so each is
// tested before it is called.
AlertSocial& AlertSocial::Get() {
  static AlertSocial social;
  return social;
}

// ---- Creation ---------------------------------------------------------------------------------

void JUVAlertView::GetUIComponents() {
  UIUtilities::IncrementPanelDepths(this, NavigationCommander::SharedInstance().GetDepthToIncrementPopupPanel());
  Transform* self = transform();
  TitleView = self->Find(kTitleViewName);
  Transform* buttons = ButtonsGroup();
  // Without the buttons group both rows are null, and the layout code tests for that.
  TwoButtonRow = buttons ? buttons->Find(kTwoButtonRowName) : nullptr;
  OneButtonRow = buttons ? buttons->Find(kOneButtonRowName) : nullptr;
  TitleLabel = ComponentAtPath<UILabel>(TitleView, kTitleLabelName);
  MessageLabel = ComponentAtPath<UILabel>(self, kMessageLabelName);
  MessageLabelNoTitle = ComponentAtPath<UILabel>(self, kMessageLabelNoTitleName);
  AbstractPopup::GetUIComponents();
}

void JUVAlertView::OnDestroy() {
  // Covers a destruction that did not go through Hide, so a later hide notification cannot reach a
  // dead alert.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractPopup::OnDestroy();
}

Transform* JUVAlertView::ButtonsGroup() const { return transform()->Find(kButtonsViewName); }

UISprite* JUVAlertView::WindowSprite() const { return FindComponentAtPath<UISprite>(transform(), kWindowName); }

// ---- Initialisers -----------------------------------------------------------------------------

void JUVAlertView::InitWithTitle(const std::string& title, const std::string& message,
                                 const std::string& submitTitle, const std::string& cancelTitle,
                                 JUVAlertViewDelegate* delegate) {
  Title = title;
  Message = message;
  SubmitTitle = submitTitle;
  CancelTitle = cancelTitle;
  // The delegate has to be stored by now, because the layout decides from it which handler each
  // button gets.
  Delegate = delegate;
  InitWithFrame();
}

void JUVAlertView::InitWithTitle(const std::string& title, const std::string& message,
                                 const std::string& submitTitle, const std::string& cancelTitle,
                                 AlertCallback onSubmit, AlertCallback onCancel) {
  OnSubmitAction = std::move(onSubmit);
  OnCancelAction = std::move(onCancel);
  // The null delegate is what makes InitWithFrame wire the buttons to the callbacks stored above.
  InitWithTitle(title, message, submitTitle, cancelTitle, static_cast<JUVAlertViewDelegate*>(nullptr));
}

void JUVAlertView::InitWithTitle(const std::string& title, const std::string& message,
                                 const std::string& submitTitle, const std::string& submitSpriteName,
                                 const std::string& cancelTitle, const std::string& cancelSpriteName,
                                 AlertCallback onSubmit, AlertCallback onCancel) {
  // An empty sprite name is allowed and gives the default sprite of that button.
  SubmitSpriteName = submitSpriteName;
  CancelSpriteName = cancelSpriteName;
  InitWithTitle(title, message, submitTitle, cancelTitle, std::move(onSubmit), std::move(onCancel));
}

void JUVAlertView::InitWithTitleThreeButtons(const std::string& title, const std::string& message,
                                             const std::string& submitTitle, const std::string& submitSpriteName,
                                             const std::string& cancelTitle, const std::string& cancelSpriteName,
                                             AlertCallback onSubmit, AlertCallback onCancel,
                                             AlertCallback onThirdButton) {
  // Must be stored before the call below: a non-empty third action is the only sign by which
  // InitWithFrame chooses the three-button layout. With an empty one the captions decide, as for a
  // normal alert.
  OnThirdButtonAction = std::move(onThirdButton);
  InitWithTitle(title, message, submitTitle, submitSpriteName, cancelTitle, cancelSpriteName, std::move(onSubmit),
                std::move(onCancel));
}

void JUVAlertView::InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                                 const std::string& cancelTitle, JUVAlertViewDelegate* delegate) {
  ContentViewLayout(title, contentView, submitTitle, cancelTitle, delegate);
}

void JUVAlertView::InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                                 const std::string& cancelTitle, AlertCallback onSubmit, AlertCallback onCancel) {
  OnSubmitAction = std::move(onSubmit);
  OnCancelAction = std::move(onCancel);
  ContentViewLayout(title, contentView, submitTitle, cancelTitle, nullptr);
}

void JUVAlertView::InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                                 const std::string& submitSpriteName, const std::string& cancelTitle,
                                 const std::string& cancelSpriteName, AlertCallback onSubmit,
                                 AlertCallback onCancel) {
  SubmitSpriteName = submitSpriteName;
  CancelSpriteName = cancelSpriteName;
  InitWithTitle(title, contentView, submitTitle, cancelTitle, std::move(onSubmit), std::move(onCancel));
}

// ---- Layouts ----------------------------------------------------------------------------------

void JUVAlertView::WireButton(UIEventButton* button, void (JUVAlertView::*handler)()) {
  // Adds a handler without removing earlier ones. The handler holds a handle, so a click after the
  // alert is gone does nothing.
  if (!button) return;
  Handle<JUVAlertView> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self, handler](UIEventButton*) {
    if (JUVAlertView* alert = self.Get()) (alert->*handler)();
  });
}

void JUVAlertView::InitWithFrame() {
  NSNotificationCenter::DefaultCenter().AddObserver<&JUVAlertView::Hide>(this, kHidePopupsNotification);
  // All optional parts go off first, and the branches below switch on what the chosen layout
  // needs.
  AlertHelpers::SetShown(TitleView, false);
  AlertHelpers::SetShown(TwoButtonRow, false);
  AlertHelpers::SetShown(OneButtonRow, false);
  if (UILabel* label = MessageLabel.Get()) label->SetText(Message);

  const bool threeButtons = static_cast<bool>(OnThirdButtonAction);
  if (Title.empty()) {
    // Without a title the taller label takes over. If the prefab has none, the normal message
    // label stays visible with the same text.
    if (UILabel* noTitle = MessageLabelNoTitle.Get()) {
      noTitle->SetText(Message);
      AlertHelpers::SetShown(noTitle, true);
      AlertHelpers::SetShown(MessageLabel.Get(), false);
    }
  } else {
    if (UILabel* label = TitleLabel.Get()) {
      label->SetText(Title);
      if (threeButtons) label->alignment = UILabelAlignment::Center;
    }
    AlertHelpers::SetShown(TitleView, true);
  }

  auto buttonIn = [](Transform* row, const std::string& path) {
    return ComponentAtPath<UIEventButton>(row, path.c_str());
  };
  const std::string submitPath = std::string(kSubmitGroupName) + "/" + kButtonName;
  const std::string cancelPath = std::string(kCancelGroupName) + "/" + kButtonName;
  if (threeButtons) {
    // Submit and cancel keep the two-button row, which is moved down by 40, and the third button
    // uses the one-button row.
    AlertHelpers::SetShown(TwoButtonRow, true);
    AlertHelpers::SetShown(OneButtonRow, true);
    if (TwoButtonRow) TwoButtonRow->localPosition = {0.0f, -40.0f, 0.0f};
    if (UILabel* label = FindComponentAtPath<UILabel>(OneButtonRow, kCaptionName)) {
      // The caption of the third button is a fixed localised text, not one given by the caller.
      label->SetText(Localization::Get(kCancelCaptionKey));
    }
    ThirdButton = buttonIn(OneButtonRow, kButtonName);
    if (UIEventButton* third = ThirdButton.Get()) {
      if (third->backgroundSprite) third->backgroundSprite->SetSpriteName(kDefaultCancelSprite);
      // The third button answers only through its callback; with a delegate set it gets no handler
      // here.
      if (!Delegate) WireButton(third, &JUVAlertView::ThirdButtonClicked);
    }
    if (Transform* buttons = ButtonsGroup()) AlertHelpers::SetShown(buttons->Find(kSeparatorName), false);
    SubmitButton = buttonIn(TwoButtonRow, submitPath);
    CancelButton = buttonIn(TwoButtonRow, cancelPath);
  } else if (CancelTitle.empty() || (SubmitTitle.empty() && BragMessage.empty())) {
    // One button is enough when the cancel caption is empty, or when there is neither a submit
    // caption nor a brag message. With "OK" and "" the button acts as submit; with "" and "No" the
    // same button acts as cancel.
    AlertHelpers::SetShown(OneButtonRow, true);
    SubmitButton = buttonIn(OneButtonRow, kButtonName);
    // Both names point to one button, but at least one caption is empty here and dress skips that
    // one, so the button does not get two handlers.
    CancelButton = SubmitButton;
  } else {
    // A brag alert also comes here although its submit caption is empty, because its message is
    // set.
    AlertHelpers::SetShown(TwoButtonRow, true);
    SubmitButton = buttonIn(TwoButtonRow, submitPath);
    CancelButton = buttonIn(TwoButtonRow, cancelPath);
  }
  // Looks for the caption beside the button: in its group in the two-button row, in the row itself
  // in the one-button row.
  auto captionOf = [](UIEventButton* button) {
    return button ? ComponentAtPath<UILabel>(button->transform()->parent(), kCaptionName) : Handle<UILabel>();
  };
  SubmitLabel = captionOf(SubmitButton.Get());
  CancelLabel = captionOf(CancelButton.Get());

  auto dress = [this](UIEventButton* button, UILabel* label, const std::string& caption,
                      const std::string& sprite, const char* fallback, void (JUVAlertView::*onDelegate)(),
                      void (JUVAlertView::*onCallback)()) {
    // A button with an empty caption keeps its prefab sprite and text and gets no handler.
    if (caption.empty() || !button) return;
    if (button->backgroundSprite) button->backgroundSprite->SetSpriteName(sprite.empty() ? fallback : sprite);
    if (label) label->SetText(caption);
    // The delegate handlers play the interface sound and call the delegate; the callback handlers
    // run the stored action.
    WireButton(button, Delegate ? onDelegate : onCallback);
  };
  dress(SubmitButton.Get(), SubmitLabel.Get(), SubmitTitle, SubmitSpriteName, kDefaultSubmitSprite,
        &JUVAlertView::OnSubmit, &JUVAlertView::SubmitClicked);
  dress(CancelButton.Get(), CancelLabel.Get(), CancelTitle, CancelSpriteName, kDefaultCancelSprite,
        &JUVAlertView::OnCancel, &JUVAlertView::CancelClicked);

  // Needs the submit and cancel buttons resolved above, since the brag button replaces the submit
  // group.
  if (IsBrag && TwoButtonRow) {
    if (Transform* brag = TwoButtonRow->Find(kBragGroupName)) {
      BragButton = ComponentAtPath<UIEventButton>(brag, kButtonName);
      if (UIEventButton* button = BragButton.Get()) {
        // Clearing first leaves a single handler even if the layout runs again on the same alert.
        button->OnClickCallback.Clear();
        WireButton(button, &JUVAlertView::BtnBragFacebookClick);
      }
      // Hides the parent, so that the caption disappears together with the button.
      if (UIEventButton* submit = SubmitButton.Get()) AlertHelpers::SetShown(submit->transform()->parent(), false);
      AlertHelpers::SetShown(brag, true);
    }
  }
}

void JUVAlertView::ContentViewLayout(const std::string& title, UIView* contentView, const std::string& submitTitle,
                                     const std::string& cancelTitle, JUVAlertViewDelegate* delegate) {
  // The layout below measures TitleView and hides the message label, so the parts must have been
  // looked up first.
  GetUIComponents();
  Title = title;
  CustomView = contentView;
  AlertHelpers::SetShown(MessageLabel.Get(), false);
  UISprite* window = WindowSprite();
  // Without a content view or a window sprite the fitting is skipped, and the alert is still laid
  // out with its title and buttons.
  if (contentView && window) {
    Transform* content = contentView->transform();
    AlertHelpers::SetShown(contentView, true);
    content->SetParent(transform(), false);
    content->localPosition = Vector3::zero();
    const UIPanel* own = gameObject()->GetComponent<UIPanel>();
    // One above the alert's own panel, so the content is drawn over the window: 401 when the alert
    // is at 400. Inactive panels inside the content are set too, ready for when they are switched
    // on.
    const int depth = (own ? own->depth : 0) + 1;
    for (UIPanel* panel : contentView->gameObject()->GetComponentsInChildren<UIPanel>(true)) panel->depth = depth;

    Transform* buttons = ButtonsGroup();
    const Vector3 w = window->transform()->localPosition;
    const Vector2 t = UIUtilities::GetRelativeSize(TitleView);
    const Vector2 b = UIUtilities::GetRelativeSize(buttons);
    // The room left for content is the window less title, buttons and margin. A 400 by 260 window
    // with a title 40 high and buttons 60 high leaves 160 less the margin in height.
    const float availableWidth = static_cast<float>(window->width()) - kContentMargin;
    const float availableHeight = static_cast<float>(window->height()) - t.y - b.y - kContentMargin;
    const Bounds bounds = NGUIMath::CalculateRelativeWidgetBounds(content);
    // Content that is not centred on its origin needs more width: bounds 300 wide with their
    // centre at 20 count as 320.
    Vector2 size{bounds.size().x + std::fabs(bounds.center.x), bounds.size().y};
    content->localPosition = {w.x + bounds.center.x / 2.0f, w.y, w.z};
    // If either side overflows, both sides of the window are taken from the content plus 40 and
    // 200. Content of 500 by 300 gives a window of 540 by 500.
    if (size.x > availableWidth || size.y > availableHeight) {
      size.x += 40.0f;
      size.y += 200.0f;
      for (Transform* group : {TitleView, buttons}) {
        if (!group) continue;
        if (auto* bg = FindComponentAtPath<UISprite>(group, kGroupBackgroundName)) {
          // The title and button backgrounds follow the new window width, less the margin.
          bg->SetWidth(size.x - kContentMargin);
        }
      }
      // Moves title and buttons towards the new edges. With a height of 500, a title 40 high and
      // buttons 60 high, the title goes to 250 - 60 = 190 and the buttons to -250 + 120 = -130
      // plus the margin.
      if (TitleView) TitleView->localPosition.y = size.y / 2.0f - 1.5f * t.y;
      if (buttons) buttons->localPosition.y = -size.y / 2.0f + 2.0f * b.y + kContentMargin;
      window->SetDimensions(size.x, size.y);
    }
  }
  // Stored only now because the fitting does not use them; InitWithFrame reads all three.
  CancelTitle = cancelTitle;
  SubmitTitle = submitTitle;
  Delegate = delegate;
  InitWithFrame();
}

// ---- Showing and hiding -----------------------------------------------------------------------

void JUVAlertView::Show() { AlertHelpers::SetShown(gameObject(), true); }

void JUVAlertView::Hide() {
  // Leaves the notification list before the object goes, and calling Hide twice is harmless
  // because of the test below.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

// Grows the parts from almost nothing to their full size, leaving out the background layer so that
// the dimming is there at once.
void JUVAlertView::ShowWithAnimation(bool animated) {
  Show();
  if (!animated) return;
  std::vector<AnimateTransformArg> scales;
  for (Transform* child : transform()->children()) {
    if (child->gameObject()->name() == kBackgroundLayerName) continue;
    if (auto* widget = child->gameObject()->GetComponent<UIWidget>()) {
      // For a widget the target is its size in width and height, not a scale factor: a 400 by 260
      // window starts at 0 by 0 and ends at (400, 260, 1). It has to be read before the size is
      // set to zero.
      scales.emplace_back(child, Vector3{static_cast<float>(widget->width()), static_cast<float>(widget->height()), 1.0f});
      widget->SetDimensions(0.0f, 0.0f);
    } else {
      scales.emplace_back(child, child->localScale);
      child->localScale = {0.1f, 0.1f, 0.0f};
    }
  }
  UIView::AnimateWithDurationScales(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, scales, nullptr);
}

// The animated form leaves the alert alive until the tween ends and only then calls Hide.
void JUVAlertView::HideWithAnimation(bool animated) {
  if (!animated) {
    Hide();
    return;
  }
  std::vector<AnimateTransformArg> scales;
  for (Transform* child : transform()->children()) {
    if (child->gameObject()->name() == kBackgroundLayerName) continue;
    // Zero suits both kinds of child, as a size for widgets and as a scale for the others.
    scales.emplace_back(child, Vector3::zero());
  }
  // Other code may destroy the alert during the animation, so the last step goes through a handle.
  Handle<JUVAlertView> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurationScales(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, scales, [self](bool) {
    if (JUVAlertView* alert = self.Get()) alert->Hide();
  });
}

void JUVAlertView::AdjustPaddingBy(Vector2 offset, bool reposition) {
  UISprite* window = WindowSprite();
  if (!window) return;
  // Whole units only: an offset of 10.7 adds 10. A negative offset makes the window smaller.
  window->SetDimensions(static_cast<float>(window->width() + static_cast<int>(offset.x)),
                        static_cast<float>(window->height() + static_cast<int>(offset.y)));
  if (reposition) {
    // Half the offset makes a centred window grow to the right and upwards while its other two
    // edges stay about where they were.
    window->transform()->localPosition.x += offset.x / 2.0f;
    window->transform()->localPosition.y += offset.y / 2.0f;
  }
}

void JUVAlertView::SetTextTitleColor(Color color) {
  if (UILabel* label = TitleLabel.Get()) label->color = color;
}

// ---- Buttons ----------------------------------------------------------------------------------

void JUVAlertView::ClosePopup() {
  // Closing from outside counts as an answer: cancel when the two-button row is visible, which
  // includes the three-button layout, otherwise submit. The matching action therefore runs here
  // too.
  if (TwoButtonRow && TwoButtonRow->gameObject()->activeInHierarchy()) {
    CancelClicked();
  } else {
    SubmitClicked();
  }
}

void JUVAlertView::SubmitClicked() {
  // If this is not the first answer, nothing happens: no second callback and no second hide.
  if (!FirstAnswer()) return;
  // The action runs before Hide, so it can still use the alert.
  if (OnSubmitAction) OnSubmitAction(true);
  Hide();
}

void JUVAlertView::CancelClicked() {
  if (!FirstAnswer()) return;
  if (OnCancelAction) OnCancelAction(true);
  Hide();
}

void JUVAlertView::ThirdButtonClicked() {
  if (!FirstAnswer()) return;
  if (OnThirdButtonAction) OnThirdButtonAction(true);
  Hide();
}

void JUVAlertView::OnSubmit() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The sound plays before the answer is checked, so a press that comes too late is still heard.
  AlertViewSubmit();
}

void JUVAlertView::OnCancel() {
  InterfaceSounds::Get().PlayInterfaceSound();
  AlertViewCancel();
}

// Destroy is an answer here, passed to the delegate like submit and cancel; it does not mean the
// destruction of this object.
void JUVAlertView::OnDestroyButton() {
  InterfaceSounds::Get().PlayInterfaceSound();
  AlertViewDestroy();
}

// Counts as a submit, but without the sound that OnSubmit plays.
void JUVAlertView::OnBrag() { AlertViewSubmit(); }

void JUVAlertView::AlertViewSubmit() {
  if (!FirstAnswer()) return;
  // The delegate is told before Hide and gets the alert itself, while it is still alive. Without a
  // delegate the alert just closes.
  if (Delegate) Delegate->AlertViewSubmit(this);
  Hide();
}

void JUVAlertView::AlertViewCancel() {
  if (!FirstAnswer()) return;
  if (Delegate) Delegate->AlertViewCancel(this);
  Hide();
}

void JUVAlertView::AlertViewDestroy() {
  if (!FirstAnswer()) return;
  if (Delegate) Delegate->AlertViewDestroy(this);
  Hide();
}

// ---- Brag -------------------------------------------------------------------------------------

void JUVAlertView::InitWithBragMessage(const std::string& bragMessage, const std::string& title,
                                       UIView* contentView, JUVAlertViewDelegate* delegate) {
  // Both must be set before the layout: the message selects the two-button row despite the empty
  // submit caption, and the flag puts the brag button in it.
  IsBrag = true;
  BragMessage = bragMessage;
  ContentViewLayout(title, contentView, "", Localization::Get(kBragCancelCaptionKey), delegate);
  // Has to follow the layout, which switches the title view on for a non-empty title. The brag
  // header then shows the same text in its place.
  AlertHelpers::SetShown(TitleView, false);
  if (Transform* header = transform()->Find(kBragHeaderName)) {
    AlertHelpers::SetShown(header, true);
    if (auto* label = FindComponentAtPath<UILabel>(header, kBragHeaderLabelName)) label->SetText(title);
  }
}

void JUVAlertView::BtnBragFacebookClick() {
  if (UIEventButton* button = BragButton.Get()) {
    // Disabled at the first press, so that a second press does not start the whole sequence again
    // while an answer is awaited.
    button->SetEnabled(false);
    UIUtilities::ColorWidgetsRecursively(button->transform()->parent(), Color{0.5f, 0.5f, 0.5f, 1.0f}, true);
  }
  AlertSocial& social = AlertSocial::Get();
  // Log-in and permission answers may come after the alert has been closed, so the callbacks below
  // hold a handle.
  Handle<JUVAlertView> self = ObjectMap::HandleOf(this);
  // With a valid session the permission to post is checked at once. Otherwise the log-in comes
  // first and goes on in FacebookLoggedIn.
  if (social.IsSessionValid && social.IsSessionValid()) {
    if (social.IsAllowedToPost) {
      social.IsAllowedToPost([self](bool allowed) {
        if (JUVAlertView* alert = self.Get()) alert->IsPostingAllowed(allowed);
      });
    }
    return;
  }
  // The log-in failure only ends the wait: the button stays disabled and the alert stays.
  if (social.LoginWithPermissions) {
    social.LoginWithPermissions([self] { if (JUVAlertView* alert = self.Get()) alert->FacebookLoggedIn(); }, [] {});
  }
}

// Asks for the right to post. It is reached after a log-in and also when a valid session turns out
// to lack that right.
void JUVAlertView::FacebookLoggedIn() {
  AlertSocial& social = AlertSocial::Get();
  Handle<JUVAlertView> self = ObjectMap::HandleOf(this);
  if (social.Reauthorize) {
    social.Reauthorize([self] { if (JUVAlertView* alert = self.Get()) alert->FacebookReauthorizationSucceeded(); },
                       [] {});
  }
}

void JUVAlertView::IsPostingAllowed(bool allowed) {
  if (allowed) {
    BragToFacebook();
  } else if (!HasReauthorized) {
    // Done once only. If permission is still refused after reauthorisation, the sequence ends here
    // and the alert stays open, where it could otherwise loop between asking and reauthorising.
    FacebookLoggedIn();
  }
}

void JUVAlertView::FacebookReauthorizationSucceeded() {
  // Set before the question is repeated, because the answer may come back within the call itself.
  HasReauthorized = true;
  AlertSocial& social = AlertSocial::Get();
  Handle<JUVAlertView> self = ObjectMap::HandleOf(this);
  if (social.IsAllowedToPost) {
    social.IsAllowedToPost([self](bool allowed) {
      if (JUVAlertView* alert = self.Get()) alert->IsPostingAllowed(allowed);
    });
  }
}

void JUVAlertView::BragToFacebook() {
  AlertSocial& social = AlertSocial::Get();
  const std::string image = (DataFolder::Path() / kBragImageFileName).string();
  if (social.PostMessageWithImageAndLink) {
    // The result handler is static and needs no alert, since this one is closed below without
    // waiting for the post to finish.
    social.PostMessageWithImageAndLink(BragMessage, "", Localization::Get(kBragLinkNameKey), "", kBragLink, image,
                                       &JUVAlertView::ShowBragResult);
  } else {
    // With no way to post, the result popup opens straight away.
    ShowBragResult(false);
  }
  // Starting the post is the answer: the delegate hears a submit and the alert closes.
  AlertViewSubmit();
}

void JUVAlertView::ShowBragResult(bool /*posted*/) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  // No popup could be made, so the result goes unannounced.
  if (!alert) return;
  // The empty title selects the label without title, the empty cancel caption the one-button
  // layout. Both callbacks are empty, so the button only closes the popup.
  alert->InitWithTitle("", Localization::Get(kBragPostedMessageKey), Localization::Get(kConfirmCaptionKey), "",
                       AlertCallback(), AlertCallback());
  alert->ShowWithAnimation(true);
}

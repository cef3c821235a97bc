// JUVAlertView: the game's modal alert. A popup with an optional title, a message or a custom
// content view, and one, two or three buttons whose taps go either to callbacks taking a bool or
// to a JUVAlertViewDelegate. Made by class name from its prefab (ui/alerts/alert_prefabs.h),
// raised above the topmost open popup when it collects its components, closed by a button, by
// Back (the newest popup first) or by HidePopupsNotification (no callback). Hide removes every
// observation and destroys the alert; its destruction also ends every observation and
// unregisters it from the open popups. The brag variant posts to the social network through
// AlertSocial (its default reports no session and a failed log-in). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/color.h"
#include "engine/math.h"
#include "foundation/notification_center.h"
#include "ui/common_texts.h"
#include "ui/screens/juv_base_controller.h"

class JUVAlertView;
class UIEventButton;
class UILabel;
class UISprite;

class JUVAlertViewDelegate {
 public:
  virtual ~JUVAlertViewDelegate() = default;
  virtual void AlertViewSubmit(JUVAlertView* alert) = 0;
  virtual void AlertViewCancel(JUVAlertView* alert) = 0;
  virtual void AlertViewDestroy(JUVAlertView* alert) = 0;
};

using AlertCallback = std::function<void(bool)>;

// The social network calls of the brag flow, filled by the social folder at start-up. Empty
// entries: the session is invalid, a log-in fails at once, posting is not allowed, a
// re-authorisation fails at once and a post reports failure at once.
struct AlertSocial {
  std::function<bool()> IsSessionValid;
  std::function<void(std::function<void()> loggedIn, std::function<void()> failed)> LoginWithPermissions;
  std::function<void(std::function<void(bool allowed)> answer)> IsAllowedToPost;
  std::function<void(std::function<void()> succeeded, std::function<void()> failed)> Reauthorize;
  // message, caption, link name, description, link, image path, result (true on success).
  std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&, std::function<void(bool)>)>
      PostMessageWithImageAndLink;
  static AlertSocial& Get();
};

class JUVAlertView : public AbstractPopup, public NotificationObserver {
 public:
  COMPONENT_CLONE(JUVAlertView)
  JUVAlertView() = default;
  JUVAlertView(const JUVAlertView& other) : AbstractPopup(other), NotificationObserver(other) {}

  // Fixed child names of the prefab (docs/protocol.md).
  static constexpr const char* kTitleViewName = "TitleView";
  static constexpr const char* kTitleLabelName = "TitleLabel";
  static constexpr const char* kMessageLabelName = "MessageLabel";
  static constexpr const char* kMessageLabelNoTitleName = "MessageLabelNoTitle";
  static constexpr const char* kButtonsViewName = "ButtonsView";
  static constexpr const char* kTwoButtonRowName = "TwoButtonRow";
  static constexpr const char* kOneButtonRowName = "OneButtonRow";
  static constexpr const char* kSubmitGroupName = "SubmitGroup";
  static constexpr const char* kCancelGroupName = "CancelGroup";
  static constexpr const char* kBragGroupName = "BragGroup";
  static constexpr const char* kButtonName = "Button";
  static constexpr const char* kCaptionName = "Label";
  static constexpr const char* kGroupBackgroundName = "Background";
  static constexpr const char* kWindowName = "Window";
  static constexpr const char* kBackgroundLayerName = "BackgroundLayer";
  static constexpr const char* kSeparatorName = "Separator";
  static constexpr const char* kBragHeaderName = "BragHeader";
  static constexpr const char* kBragHeaderLabelName = "BragHeaderLabel";
  // Sprites and texts.
  static constexpr const char* kDefaultSubmitSprite = "alert_button_submit";
  static constexpr const char* kDefaultCancelSprite = "alert_button_cancel";
  static constexpr const char* kCancelCaptionKey = CommonTexts::kCancelKey;
  static constexpr const char* kConfirmCaptionKey = CommonTexts::kOkKey;
  static constexpr const char* kBragCancelCaptionKey = "BRAG_NO_THANKS";
  static constexpr const char* kBragLinkNameKey = "BRAG_LINK_NAME";
  static constexpr const char* kBragPostedMessageKey = "BRAG_POSTED_MESSAGE";
  static constexpr const char* kBragLink = "https://velocare.example/brag";
  static constexpr const char* kBragImageFileName = "brag_image.png";
  static constexpr const char* kHidePopupsNotification = "HidePopupsNotification";
  static constexpr float kAnimationSeconds = 0.25f;
  static constexpr float kContentMargin = 20.0f;

  AlertCallback OnSubmitAction;
  AlertCallback OnCancelAction;
  AlertCallback OnThirdButtonAction;
  JUVAlertViewDelegate* Delegate = nullptr;
  std::string Title;
  std::string Message;
  // Set on an alert that tells of something gone well (a purchase granted, say): its text, for
  // whoever lists what is up. Such an alert is never a failure, whatever screen it comes up over.
  std::string SuccessNotice;
  std::string CancelTitle;
  std::string SubmitTitle;
  std::string BragMessage;
  std::string SubmitSpriteName;
  std::string CancelSpriteName;
  Handle<UIEventButton> SubmitButton;
  Handle<UIEventButton> CancelButton;
  Handle<UIEventButton> BragButton;
  Handle<UIEventButton> ThirdButton;
  Handle<UILabel> SubmitLabel;
  Handle<UILabel> CancelLabel;
  Transform* TwoButtonRow = nullptr;
  Transform* OneButtonRow = nullptr;
  UIView* View = nullptr;
  UIView* CustomView = nullptr;
  UIView* ContentView = nullptr;
  Transform* TitleView = nullptr;
  UIView* ButtonView = nullptr;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> MessageLabel;
  Handle<UILabel> MessageLabelNoTitle;
  bool IsBrag = false;
  bool HasReauthorized = false;

  // ---- Message forms ----
  void InitWithTitle(const std::string& title, const std::string& message, const std::string& submitTitle,
                     const std::string& cancelTitle, JUVAlertViewDelegate* delegate);
  void InitWithTitle(const std::string& title, const std::string& message, const std::string& submitTitle,
                     const std::string& cancelTitle, AlertCallback onSubmit, AlertCallback onCancel);
  void InitWithTitle(const std::string& title, const std::string& message, const std::string& submitTitle,
                     const std::string& submitSpriteName, const std::string& cancelTitle,
                     const std::string& cancelSpriteName, AlertCallback onSubmit, AlertCallback onCancel);
  void InitWithTitleThreeButtons(const std::string& title, const std::string& message,
                                 const std::string& submitTitle, const std::string& submitSpriteName,
                                 const std::string& cancelTitle, const std::string& cancelSpriteName,
                                 AlertCallback onSubmit, AlertCallback onCancel, AlertCallback onThirdButton);
  // ---- Content-view forms ----
  void InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                     const std::string& cancelTitle, JUVAlertViewDelegate* delegate);
  void InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                     const std::string& cancelTitle, AlertCallback onSubmit, AlertCallback onCancel);
  void InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                     const std::string& submitSpriteName, const std::string& cancelTitle,
                     const std::string& cancelSpriteName, AlertCallback onSubmit, AlertCallback onCancel);
  // The destructive forms are the same; the look comes from the destructive prefab.
  template <class... Args>
  void InitWithDestructive(Args&&... args) {
    InitWithTitle(std::forward<Args>(args)...);
  }
  void InitWithBragMessage(const std::string& bragMessage, const std::string& title, UIView* contentView,
                           JUVAlertViewDelegate* delegate);

  void ShowWithAnimation(bool animated);
  void HideWithAnimation(bool animated);
  void Show() override;
  void Hide() override;
  void AdjustPaddingBy(Vector2 offset, bool reposition = true);
  void SetTextTitleColor(Color color);
  // Back: the cancel callback when the two-button row shows, else the submit callback; the
  // delegate is not told. Back is always consumed.
  void ClosePopup() override;

  void SubmitClicked();
  void CancelClicked();
  void ThirdButtonClicked();
  void OnSubmit();
  void OnCancel();
  void OnDestroyButton();
  void OnBrag();
  void BtnBragFacebookClick();
  void AlertViewSubmit();
  void AlertViewCancel();
  void AlertViewDestroy();

  void GetUIComponents() override;
  void OnDestroy() override;

  UISprite* WindowSprite() const;

 protected:
  void InitWithFrame();
  void ContentViewLayout(const std::string& title, UIView* contentView, const std::string& submitTitle,
                         const std::string& cancelTitle, JUVAlertViewDelegate* delegate);
  void WireButton(UIEventButton* button, void (JUVAlertView::*handler)());
  Transform* ButtonsGroup() const;

 private:
  void FacebookLoggedIn();
  void IsPostingAllowed(bool allowed);
  void FacebookReauthorizationSucceeded();
  void BragToFacebook();
  static void ShowBragResult(bool posted);
  // True the first time only: an alert answers once, however often its buttons are pressed (or
  // Back, or closing every popup, presses them again) before it is gone.
  bool FirstAnswer() { return !std::exchange(answered_, true); }
  bool answered_ = false;
};

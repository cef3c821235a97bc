// The first-start log-in: LoginPopupView offers one button per sign-in service and a skip, and
// FirstTimeLoginHelper runs the chosen sign-in (Game Center through its helper, or Facebook and
// its profile), shows the failure alerts above the popup and reports a successful sign-in or a
// confirmed skip through its completion, once. The popup is made by class name; its parts are
// found by the child names below. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "api/vc_web_requests.h"
#include "foundation/notification_center.h"
#include "ui/view/ui_view.h"

class GameObject;
class UIAnchor;
class UIEventButton;

// The sign-in a first start chose. Facebook (3) is not a game service and has no name in the
// shared type; it is kept as its number.
inline constexpr ThirdPartyLoginType kFacebookLoginType = static_cast<ThirdPartyLoginType>(3);

class LoginPopupView : public UIView {
 public:
  COMPONENT_CLONE(LoginPopupView)
  static constexpr const char* kClassName = "LoginPopupView";
  static constexpr const char* kPrefabPath = "Login/LoginPopupView";
  static constexpr const char* kGroupNames[3] = {"ButtonGroup", "ButtonGroupTwo", "ButtonGroupThree"};
  static constexpr const char* kGameCenterButtonName = "ButtonGroup/GameCenterButton";
  static constexpr const char* kGooglePlayButtonName = "ButtonGroup/GooglePlayButton";
  static constexpr const char* kFacebookButtonName = "ButtonGroup/FacebookButton";
  static constexpr const char* kAmazonButtonName = "ButtonGroup/AmazonButton";
  static constexpr const char* kSkipButtonName = "ButtonGroup/SkipButton";
  static constexpr const char* kAnchorName = "Anchor";
  static constexpr const char* kSpinnerName = "Spinner";
  static constexpr float kAnchorLowering = 0.01f;
  static constexpr float kDisabledAlpha = 0.5f;

  using ChoiceCallback = std::function<void(ThirdPartyLoginType)>;

  Handle<UIEventButton> GameCenterButton;
  Handle<UIEventButton> GooglePlayButton;
  Handle<UIEventButton> FacebookButton;
  Handle<UIEventButton> AmazonButton;
  Handle<UIEventButton> SkipButton;
  Transform* Groups[3] = {nullptr, nullptr, nullptr};
  Handle<UIAnchor> Anchor;
  Handle<GameObject> Spinner;

  void initWithDelegate(ChoiceCallback choice) { choice_ = std::move(choice); }
  void GameCenterClicked(UIEventButton*) { Choose(ThirdPartyLoginType::GameCenter); }
  void GooglePlayClicked(UIEventButton*) { Choose(ThirdPartyLoginType::GooglePlayGames); }
  void FacebookClicked(UIEventButton*) { Choose(kFacebookLoginType); }
  void AznGameCircleClicked(UIEventButton*) { Choose(ThirdPartyLoginType::AmazonGameCircle); }
  void SkipClicked(UIEventButton*) { Choose(ThirdPartyLoginType::None); }
  void EnableButtons(bool on);
  void EnableButton(UIEventButton* button, bool on, bool fade);
  void ShowSpinner(bool show);
  void RemoveButtonListeners();
  bool GameCenterButtonPermanentelyDisabled() const { return gameCenterDisabled_; }
  void SetGameCenterButtonPermanentelyDisabled(bool disabled);

  void GetUIComponents() override;
  void ViewDidLoad() override;
  void Hide() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void Choose(ThirdPartyLoginType type) {
    if (choice_) choice_(type);
  }
  ChoiceCallback choice_;
  bool gameCenterDisabled_ = false;
};

class FirstTimeLoginHelper : public NotificationObserver {
 public:
  // The alerts stand above the popup.
  static constexpr int kAlertPanelDepth = 501;
  using ThirdPartLoginCompleteDelegate = std::function<void(
      ThirdPartyLoginType type, const std::optional<std::string>& id, const std::optional<std::string>& token)>;

  ~FirstTimeLoginHelper() override;
  void showFirstTimeLoginPopup(ThirdPartLoginCompleteDelegate completion);
  LoginPopupView* Popup() const { return popup_.Get(); }

 private:
  void Chosen(ThirdPartyLoginType type);
  void ThirdPartyAuthenticated();
  void ThirdPartyAuthenticationFailed();
  void FacebookUserLoaded(const NSNotification& notification);
  void FacebookUserLoadingFailed(const NSNotification& notification);
  void RemoveAuthenticationListeners();
  void RemoveFacebookUserLoadedListeners();
  void ShowAuthenticationFailedPopup();
  void ShowFacebookUserLoadingFailedPopup();
  void ShowFailurePopup(const std::string& title, const std::string& message);
  void HidePopup();
  void EnableButtons(bool on);
  void Complete(ThirdPartyLoginType type, const std::optional<std::string>& id, const std::optional<std::string>& token);

  ThirdPartLoginCompleteDelegate completion_;
  Handle<LoginPopupView> popup_;
  ThirdPartyLoginType chosen_ = ThirdPartyLoginType::None;
  // Answers reach the helper only while it lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The popup's row in the class-name registry.
void RegisterLoginPopupView();

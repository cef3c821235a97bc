/*
 * Builds the first-start log-in popup in code and drives the chosen sign-in to its completion. A
 * tap goes from the button through the view's choice callback into Chosen, which disables the
 * buttons and then asks to confirm a skip, authenticates with Game Center through two lambdas, or
 * starts Facebook. Facebook runs in two stages, log-in and then profile, each with its own pair of
 * notification observers. Success hides the popup before completing, while a failure raises an
 * alert whose dismissal makes the popup usable again. The helper reaches the popup through a
 * handle, since the popup can go first.
 */
#include "social/first_time_login.h"

#include "engine/localization.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/text_format.h"
#include "social/facebook_services_manager.h"
#include "social/game_services_helper.h"
#include "social/social_screen_parts.h"
#include "social/social_texts.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/common_texts.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Localisation keys of the popup's alerts.
constexpr const char* kSkipTitleKey = "FirstLoginSkipTitle";
constexpr const char* kSkipMessageKey = "FirstLoginSkipMessage";
constexpr const char* kSkipConfirmKey = "FirstLoginSkipConfirm";
constexpr const char* kSkipBackKey = "FirstLoginSkipBack";
constexpr const char* kFailedTitleKey = "FirstLoginFailedTitle";
// "{0}" is the service's name.
constexpr const char* kFailedFormatKey = "FirstLoginFailedFormat";
constexpr const char* kFacebookNameKey = "FirstLoginFacebookName";
constexpr const char* kProfileFailedTitleKey = "FirstLoginProfileFailedTitle";
constexpr const char* kProfileFailedMessageKey = "FirstLoginProfileFailedMessage";
// One below FirstTimeLoginHelper::kAlertPanelDepth (501), which is what keeps the skip and failure
// alerts in front. Change the two together.
constexpr int kLoginPopupDepth = 500;

using SocialScreenParts::Text;

// Gives null when the alert view cannot be made. Both callers then re-enable the popup's buttons
// themselves, because no alert is there to do it on dismissal.
JUVAlertView* MakeLoginAlert() {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (alert) UIUtilities::SetPanelDepthRecursively(alert, FirstTimeLoginHelper::kAlertPanelDepth);
  return alert;
}

GameServicesHelper& GameCenter() { return GameServicesHelperManager::SharedInstance().GameServicesHelperGameCenter(); }

// The child names must match the constants of LoginPopupView. The buttons go under the first
// group, so that paths such as "ButtonGroup/SkipButton" resolve when the view looks them up.
void BuildLoginPopup(GameObject& root) {
  using PrefabParts::Blocker;
  using PrefabParts::Button;
  using PrefabParts::Child;
  using PrefabParts::Sprite;
  root.AddComponent<UIPanel>()->depth = kLoginPopupDepth;
  root.AddComponent<LoginPopupView>();
  Blocker(root, "Blocker", 0.6f);
  GameObject* anchor = Child(root, LoginPopupView::kAnchorName);
  anchor->AddComponent<UIAnchor>();
  Sprite(*anchor, "Background", "alert_background", 520.0f, 420.0f, 1);
  GameObject* group = Child(root, LoginPopupView::kGroupNames[0]);
  // Rows sit 70 units apart, from 120 down to -160. At a height of 56 each, that leaves a gap of
  // 14 between neighbours.
  const struct {
    const char* name;
    const char* sprite;
    float y;
  } buttons[] = {{"GameCenterButton", "login_game_center", 120.0f},
                 {"GooglePlayButton", "login_play_games", 50.0f},
                 {"FacebookButton", "login_facebook", -20.0f},
                 {"AmazonButton", "login_game_circle", -90.0f},
                 {"SkipButton", "login_skip", -160.0f}};
  for (const auto& b : buttons) Button(*group, b.name, b.sprite, 360.0f, 56.0f, 3, {0.0f, b.y, 0.0f}, true);
  // The second and third groups are made empty, and ViewDidLoad switches them off.
  Child(root, LoginPopupView::kGroupNames[1]);
  Child(root, LoginPopupView::kGroupNames[2]);
  Sprite(root, LoginPopupView::kSpinnerName, "activity_spinner", 60.0f, 60.0f, 5);
}

}  // namespace

// ---- The popup --------------------------------------------------------------------------------

void LoginPopupView::GetUIComponents() {
  Transform* root = transform();
  for (int i = 0; i < 3; ++i) Groups[i] = root->Find(kGroupNames[i]);
  const auto button = [root](const char* name) { return ComponentAtPath<UIEventButton>(root, name); };
  GameCenterButton = button(kGameCenterButtonName);
  GooglePlayButton = button(kGooglePlayButtonName);
  FacebookButton = button(kFacebookButtonName);
  AmazonButton = button(kAmazonButtonName);
  SkipButton = button(kSkipButtonName);
  if (Transform* anchor = root->Find(kAnchorName)) Anchor = ObjectMap::HandleOf(anchor->gameObject()->GetComponent<UIAnchor>());
  if (Transform* spinner = root->Find(kSpinnerName)) Spinner = spinner->gameObject()->handle();
  // Called last because the wiring reads the groups and handles filled in above.
  ViewDidLoad();
}

// Leaves the popup in its starting state: first group showing, spinner hidden, buttons enabled and
// three of them connected.
void LoginPopupView::ViewDidLoad() {
  if (Groups[1]) Groups[1]->gameObject()->SetActive(false);
  if (Groups[2]) Groups[2]->gameObject()->SetActive(false);
  if (Groups[0]) Groups[0]->gameObject()->SetActive(true);
  Handle<LoginPopupView> self = ObjectMap::HandleOf(this);
  // Captures a handle instead of the view, so a click that arrives after the view is gone finds
  // null and does nothing. A button that was not found is skipped.
  auto connect = [self](Handle<UIEventButton>& button, void (LoginPopupView::*handler)(UIEventButton*)) {
    if (UIEventButton* b = button.Get()) {
      b->OnClickCallback.Add([self, handler](UIEventButton* sender) {
        if (LoginPopupView* view = self.Get()) (view->*handler)(sender);
      });
    }
  };
  // The Play Games and GameCircle buttons are shown but not offered in this build.
  connect(GameCenterButton, &LoginPopupView::GameCenterClicked);
  connect(FacebookButton, &LoginPopupView::FacebookClicked);
  connect(SkipButton, &LoginPopupView::SkipClicked);
  // Lowers the anchor relative to the offset it already has, so 0 becomes -0.01.
  if (UIAnchor* anchor = Anchor.Get()) anchor->relativeOffset.y -= kAnchorLowering;
  if (GameObject* spinner = Spinner.Get()) spinner->SetActive(false);
  EnableButtons(true);
}

// A Game Center button that has been permanently disabled is passed over. Without that test,
// dismissing the failure alert would bring it back to life. The skip button changes state without
// fading.
void LoginPopupView::EnableButtons(bool on) {
  if (!gameCenterDisabled_) EnableButton(GameCenterButton.Get(), on, true);
  EnableButton(GooglePlayButton.Get(), on, true);
  EnableButton(FacebookButton.Get(), on, true);
  EnableButton(SkipButton.Get(), on, false);
}

// With fade set, the background's alpha follows the state: 1.0 when enabled, 0.5 when disabled. A
// null button is ignored, so callers can pass the result of a handle directly.
void LoginPopupView::EnableButton(UIEventButton* button, bool on, bool fade) {
  if (!button) return;
  button->SetEnabled(on);
  if (!fade) return;
  if (UISprite* sprite = button->backgroundSprite.Get()) sprite->SetAlpha(on ? 1.0f : kDisabledAlpha);
}

// Spinner and buttons are opposites: showing one disables the other. Hiding the spinner therefore
// also re-enables the buttons, even when it was not showing.
void LoginPopupView::ShowSpinner(bool show) {
  EnableButtons(!show);
  if (GameObject* spinner = Spinner.Get()) spinner->SetActive(show);
}

// Passing true greys the button at once and sets the flag that EnableButtons respects. Passing
// false just clears the flag, and the button comes back with the next EnableButtons(true).
void LoginPopupView::SetGameCenterButtonPermanentelyDisabled(bool disabled) {
  if (disabled) EnableButton(GameCenterButton.Get(), false, true);
  gameCenterDisabled_ = disabled;
}

void LoginPopupView::RemoveButtonListeners() {
  for (Handle<UIEventButton>* button : {&GameCenterButton, &GooglePlayButton, &FacebookButton, &AmazonButton, &SkipButton}) {
    if (UIEventButton* b = button->Get()) b->ClearAllButtonEvents();
  }
}

// The listeners go before the object does, so no click handler is left on the buttons while it is
// being destroyed.
void LoginPopupView::Hide() {
  RemoveButtonListeners();
  GameObject::Destroy(gameObject());
}

// Translates the handles through the map so that a copied popup refers to its own parts. A new
// handle field needs its line here too.
void LoginPopupView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  GameCenterButton = map.Map(GameCenterButton);
  GooglePlayButton = map.Map(GooglePlayButton);
  FacebookButton = map.Map(FacebookButton);
  AmazonButton = map.Map(AmazonButton);
  SkipButton = map.Map(SkipButton);
  Anchor = map.Map(Anchor);
  Spinner = map.Map(Spinner);
}

// ---- The helper -------------------------------------------------------------------------------

FirstTimeLoginHelper::~FirstTimeLoginHelper() {
  *alive_ = false;
  // Covers whichever Facebook stage is still waiting, since the observers were registered with a
  // plain pointer to this helper.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// The completion is stored before the popup is made. If the popup cannot be made, the method
// returns without calling it.
void FirstTimeLoginHelper::showFirstTimeLoginPopup(ThirdPartLoginCompleteDelegate completion) {
  completion_ = std::move(completion);
  auto* popup = NavigationCommander::SharedInstance().UIViewFromClassName<LoginPopupView>(LoginPopupView::kClassName);
  if (!popup) return;
  popup_ = ObjectMap::HandleOf(popup);
  // The helper holds the one shared pointer, so the weak one expires when the helper is destroyed.
  // Callbacks test it before they touch this.
  std::weak_ptr<bool> alive = alive_;
  popup->initWithDelegate([this, alive](ThirdPartyLoginType type) {
    if (!alive.expired()) Chosen(type);
  });
}

void FirstTimeLoginHelper::EnableButtons(bool on) {
  if (LoginPopupView* popup = popup_.Get()) popup->EnableButtons(on);
}

void FirstTimeLoginHelper::HidePopup() {
  if (LoginPopupView* popup = popup_.Get()) popup->Hide();
}

// Callers make this their last step, because the helper may no longer exist when it returns.
void FirstTimeLoginHelper::Complete(ThirdPartyLoginType type, const std::optional<std::string>& id,
                                    const std::optional<std::string>& token) {
  // Once: the caller may drop the helper from the completion.
  ThirdPartLoginCompleteDelegate completion = std::move(completion_);
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly. A second
  // call then finds nothing to run.
  completion_ = nullptr;
  if (completion) completion(type, id, token);
}

void FirstTimeLoginHelper::Chosen(ThirdPartyLoginType type) {
  chosen_ = type;
  // Done before any sign-in starts, so a second tap cannot start another beside it.
  EnableButtons(false);
  std::weak_ptr<bool> alive = alive_;
  // Switches on the number because Facebook's value, 3, has no enumerator.
  switch (static_cast<int>(type)) {
    case 0: {
      JUVAlertView* alert = MakeLoginAlert();
      if (!alert) {
        EnableButtons(true);
        return;
      }
      // The first callback confirms the skip and completes with no id and no token. The second
      // goes back to the popup by enabling its buttons.
      alert->InitWithTitle(
          Text(kSkipTitleKey), Text(kSkipMessageKey), Text(kSkipConfirmKey), Text(kSkipBackKey),
          [this, alive](bool) {
            if (alive.expired()) return;
            HidePopup();
            Complete(ThirdPartyLoginType::None, std::nullopt, std::nullopt);
          },
          [this, alive](bool) {
            if (!alive.expired()) EnableButtons(true);
          });
      alert->ShowWithAnimation(false);
      return;
    }
    case 1:
      if (LoginPopupView* popup = popup_.Get()) popup->ShowSpinner(true);
      // Signed in only: the account is chosen by the log-in that follows, not linked here.
      GameCenter().Authenticate(
          false,
          [this, alive] {
            if (!alive.expired()) ThirdPartyAuthenticated();
          },
          [this, alive] {
            if (!alive.expired()) ThirdPartyAuthenticationFailed();
          });
      return;
    case 3: {
      if (LoginPopupView* popup = popup_.Get()) popup->ShowSpinner(true);
      // Both observers are in place before the log-in starts, so an answer sent during that call
      // is not missed.
      NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
      center.AddObserver<&FirstTimeLoginHelper::ThirdPartyAuthenticated>(this, SocialTexts::FacebookLoggedInNotification);
      center.AddObserver<&FirstTimeLoginHelper::ThirdPartyAuthenticationFailed>(this, SocialTexts::FacebookLogInFailedNotification);
      FacebookServicesManager::SharedInstance().LoginWithPermissions();
      return;
    }
    default:
      // Play Games and GameCircle are never offered (their buttons are not connected).
      return;
  }
}

// One answer ends the stage, so both observers go together. One left behind would react to a later
// Facebook log-in started elsewhere. Game Center answers pass through here as well, with nothing
// registered.
void FirstTimeLoginHelper::RemoveAuthenticationListeners() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, SocialTexts::FacebookLoggedInNotification);
  center.RemoveObserver(this, SocialTexts::FacebookLogInFailedNotification);
}

void FirstTimeLoginHelper::RemoveFacebookUserLoadedListeners() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, SocialTexts::FacebookUserLoadedNotification);
  center.RemoveObserver(this, SocialTexts::FacebookUserLoadingFailedNotification);
}

// Shared by both services. Game Center is finished here, while Facebook still has its profile to
// load.
void FirstTimeLoginHelper::ThirdPartyAuthenticated() {
  RemoveAuthenticationListeners();
  // For Facebook the popup and its spinner stay up until the profile answers.
  if (chosen_ != kFacebookLoginType) {
    if (LoginPopupView* popup = popup_.Get()) popup->ShowSpinner(false);
    HidePopup();
  }
  if (chosen_ == ThirdPartyLoginType::GameCenter) {
    Complete(ThirdPartyLoginType::GameCenter, GameCenter().PlayerInfo().PlayerIdentifier, std::nullopt);
  } else if (chosen_ == kFacebookLoginType) {
    NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&FirstTimeLoginHelper::FacebookUserLoaded>(this, SocialTexts::FacebookUserLoadedNotification);
    center.AddObserver<&FirstTimeLoginHelper::FacebookUserLoadingFailed>(this, SocialTexts::FacebookUserLoadingFailedNotification);
    FacebookServicesManager::SharedInstance().GetUserInfo();
  }
}

void FirstTimeLoginHelper::FacebookUserLoaded(const NSNotification& notification) {
  RemoveFacebookUserLoadedListeners();
  if (LoginPopupView* popup = popup_.Get()) popup->ShowSpinner(false);
  HidePopup();
  // Stays empty when the notification has no usable id. The completion still runs, with Facebook's
  // access token.
  std::optional<std::string> id;
  if (notification.UserInfo.is_object()) {
    const auto entry = notification.UserInfo.find(std::string(SocialTexts::FacebookIDKey));
    // An id that is not a text (the manager hands those on as empty) counts as none.
    if (entry != notification.UserInfo.end() && entry->is_string() && !entry->get<std::string>().empty()) {
      id = entry->get<std::string>();
    }
  }
  Complete(chosen_, id, FacebookServicesManager::SharedInstance().GetAccessToken());
}

// The popup stays open, so another choice can be made once the alert is dismissed.
void FirstTimeLoginHelper::ThirdPartyAuthenticationFailed() {
  RemoveAuthenticationListeners();
  if (LoginPopupView* popup = popup_.Get()) popup->ShowSpinner(false);
  ShowAuthenticationFailedPopup();
}

void FirstTimeLoginHelper::FacebookUserLoadingFailed(const NSNotification&) {
  RemoveFacebookUserLoadedListeners();
  if (LoginPopupView* popup = popup_.Get()) popup->ShowSpinner(false);
  ShowFacebookUserLoadingFailedPopup();
}

void FirstTimeLoginHelper::ShowAuthenticationFailedPopup() {
  std::string message;
  switch (static_cast<int>(chosen_)) {
    case 1:
      // One Game Center failure retires its button for as long as this popup lives. A Facebook
      // failure leaves its button available for another try.
      if (LoginPopupView* popup = popup_.Get()) popup->SetGameCenterButtonPermanentelyDisabled(true);
      message = FormatPlaceholders(Text(kFailedFormatKey), {GameCenter().ServiceName()});
      break;
    case 2:
      message = FormatPlaceholders(
          Text(kFailedFormatKey),
          {GameServicesHelperManager::SharedInstance().GameServicesHelperGooglePlay().ServiceName()});
      break;
    case 3:
      message = FormatPlaceholders(Text(kFailedFormatKey), {Text(kFacebookNameKey)});
      break;
    default:
      break;
  }
  ShowFailurePopup(Text(kFailedTitleKey), message);
}

void FirstTimeLoginHelper::ShowFacebookUserLoadingFailedPopup() {
  ShowFailurePopup(Text(kProfileFailedTitleKey), Text(kProfileFailedMessageKey));
}

// A one-button alert: the second title and callback are left empty. Dismissing it enables the
// popup's buttons, and so does failing to make it.
void FirstTimeLoginHelper::ShowFailurePopup(const std::string& title, const std::string& message) {
  JUVAlertView* alert = MakeLoginAlert();
  if (!alert) {
    EnableButtons(true);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  alert->InitWithTitle(
      title, message, Text(CommonTexts::kOkKey), "",
      [this, alive](bool) {
        if (!alive.expired()) EnableButtons(true);
      },
      AlertCallback());
  alert->ShowWithAnimation(false);
}

// The static flag makes repeated calls harmless, so the row is added once.
void RegisterLoginPopupView() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(LoginPopupView::kClassName, LoginPopupView::kPrefabPath, BuildLoginPopup);
}

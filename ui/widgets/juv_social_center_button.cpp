/*
 * Shows the sign-in state of one game service and starts signing in or out on a tap. Setup binds
 * the button to a login type, finds its parts and listens for the notifications that end such a
 * process. A tap puts the button into its busy state, and a notification or a cancelled alert
 * brings it back through MakeIconNormalAndStopSpinning. That method stores IsLoggedIn from the
 * service's helper, and the next tap chooses its path by it. Helpers come from
 * SocialCenterServices, which serves a neutral instance until another is installed.
 */
#include "ui/widgets/juv_social_center_button.h"

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"

namespace {

bool Handled(ThirdPartyLoginType type) {
  return type == ThirdPartyLoginType::GameCenter || type == ThirdPartyLoginType::GooglePlayGames ||
         type == ThirdPartyLoginType::AmazonGameCircle;
}

}  // namespace

// The helpers are made on the first call and last as long as the program, so callers get the same
// shared object each time and must not delete it. AmazonGameCircle falls to the default and gets
// null, although Handled accepts it, so callers check for null.
SocialCenterGameServicesHelper* SocialCenterServices::GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType type) {
  static SocialCenterGameServicesHelper gameCenter;
  static SocialCenterGameServicesHelper playGames;
  switch (type) {
    case ThirdPartyLoginType::GameCenter:
      return &gameCenter;
    case ThirdPartyLoginType::GooglePlayGames:
      return &playGames;
    default:
      return nullptr;
  }
}

// Returns the pointer by reference, so assigning to the result installs other services and
// assigning null brings the neutral ones back.
SocialCenterServices*& SocialCenterServices::Installed() {
  static SocialCenterServices* services = nullptr;
  return services;
}

// Looks at the installed pointer on each call, so a change takes effect at the next call. Nothing
// here owns or deletes the installed object.
SocialCenterServices& SocialCenterServices::Get() {
  static SocialCenterServices neutral;
  SocialCenterServices* installed = Installed();
  return installed ? *installed : neutral;
}

// No helper counts as not logged in; with the neutral services that is the answer for
// AmazonGameCircle.
bool JUVSocialCenterButton::HelperSaysLoggedIn() {
  SocialCenterGameServicesHelper* helper = SocialCenterServices::Get().GetGameServicesHelperForThirdPartyLoginType(LoginType);
  return helper && helper->DoesZorvexConsiderThemLoggedIn();
}

void JUVSocialCenterButton::Setup(ThirdPartyLoginType type) {
  LoginType = type;
  // Takes off the handler of an earlier Setup, so that one tap does not run ButtonTapped twice.
  OnClickCallback.Remove(tapToken_);
  const Handle<JUVSocialCenterButton> self = ObjectMap::HandleOf(this);
  tapToken_ = OnClickCallback.Add([self](UIEventButton* sender) {
    if (JUVSocialCenterButton* button = self.Get()) button->ButtonTapped(sender);
  });
  // For other types the tap is hooked up, but no parts are looked up and no notifications are
  // observed.
  if (!Handled(type)) return;
  if (UISprite* icon = FindComponentAtPath<UISprite>(transform(), kIconName)) {
    icon->SetSpriteName(type == ThirdPartyLoginType::GameCenter        ? kGameCenterIcon
                        : type == ThirdPartyLoginType::GooglePlayGames ? kPlayGamesIcon
                                                                       : kGameCircleIcon);
  }
  StatusLabel = ComponentAtPath<UILabel>(transform(), kStatusLabelName);
  Transform* spinner = transform()->Find(kSpinnerName);
  spinner_ = ObjectMap::HandleOf(spinner ? spinner->gameObject() : nullptr);
  ConnectedIcon = ComponentAtPath<UISprite>(transform(), kConnectedIconName);
  // Must follow the lookups above, since it writes to the label, the spinner and the connected
  // icon through their handles.
  MakeIconNormalAndStopSpinning(HelperSaysLoggedIn());
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  using Self = JUVSocialCenterButton;
  center.AddObserver<&Self::AssociationOrDissassociationProcessComplete>(this, kLoggedInWithAssociatedUserSuccessNotification);
  center.AddObserver<&Self::AssociationOrDissassociationProcessComplete>(this, kLoggedInWithAssociatedUserFailedNotification);
  // Signing out from this button exists for Play Games alone, so the other types need not hear how
  // a disassociation ended.
  if (type == ThirdPartyLoginType::GooglePlayGames) {
    center.AddObserver<&Self::AssociationOrDissassociationProcessComplete>(this, kGooglePlayDisassociationSuccessfulNotification);
    center.AddObserver<&Self::AssociationOrDissassociationProcessComplete>(this, kGooglePlayDisassociationUnsuccessfulNotification);
    center.AddObserver<&Self::IosSignoutComplete>(this, kIosSignoutCompleteNotification);
  }
}

// The disabled button keeps a second tap from starting another process while the first one runs.
void JUVSocialCenterButton::MakeCenterIconGrayAndStartSpinning() {
  if (GameObject* spinner = spinner_.Get()) spinner->SetActive(true);
  SetEnabled(false);
}

// Called with the state just read from the helper; leaves the button tappable or not to match. Not
// logged in: enabled, to sign in. Logged in to Play Games: enabled, to sign out. Logged in to
// another service: disabled again, with the general signed-in text.
void JUVSocialCenterButton::MakeIconNormalAndStopSpinning(bool loggedIn) {
  // Notifications and alert callbacks can arrive late, when the button has already been destroyed.
  if (destroyed()) return;
  IsLoggedIn = loggedIn;
  if (GameObject* spinner = spinner_.Get()) spinner->SetActive(false);
  SetEnabled(true);
  std::string status = Localization::Get(kNotSignedInKey);
  if (loggedIn) {
    if (LoginType == ThirdPartyLoginType::GooglePlayGames) {
      status = Localization::Get(kSignedInPlayGamesKey);
    } else {
      status = Localization::Get(kSignedInOtherKey);
      SetEnabled(false);
    }
  }
  if (UILabel* label = StatusLabel.Get()) label->SetText(status);
  if (UISprite* icon = ConnectedIcon.Get()) icon->gameObject()->SetActive(loggedIn);
}

void JUVSocialCenterButton::ButtonTapped(UIEventButton* /*sender*/) {
  SocialCenterServices& services = SocialCenterServices::Get();
  services.DontStartNewSession();
  InterfaceSounds::Get().PlayInterfaceSound();
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(true);
  MakeCenterIconGrayAndStartSpinning();
  if (!Handled(LoginType)) return;
  SocialCenterGameServicesHelper* helper = services.GetGameServicesHelperForThirdPartyLoginType(LoginType);
  // Signing out is asked about first. The button stays busy while the alert is up.
  if (IsLoggedIn && LoginType == ThirdPartyLoginType::GooglePlayGames) {
    auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
        NavigationCommander::kAlertViewClassName);
    if (!alert) {
      JUVLog::Error("JUVSocialCenterButton: the alert view cannot be made");
      // Without an alert nobody could answer, so the busy state is undone here.
      MakeIconNormalAndStopSpinning(HelperSaysLoggedIn());
      return;
    }
    alert->GetUIComponents();
    const Handle<JUVSocialCenterButton> self = ObjectMap::HandleOf(this);
    alert->InitWithTitle(
        Localization::Get(kSignOutTitleKey), Localization::Get(kSignOutMessageKey), Localization::Get(kSignOutButtonKey),
        Localization::Get(CommonTexts::kCancelKey),
        [](bool) {
          // Needs nothing from the button, which may be gone by now, and fetches the helper
          // afresh. The button stays busy until a disassociation notification arrives, whether it
          // succeeded or not.
          if (SocialCenterGameServicesHelper* playGames = SocialCenterServices::Get().GetGameServicesHelperForThirdPartyLoginType(
                  ThirdPartyLoginType::GooglePlayGames)) {
            playGames->SignOutAndDissassociateAccount();
          }
        },
        [self](bool) {
          // Cancelling sends no notification, so this callback resets the bar and the button
          // itself. The bar is reset even if the button is gone.
          if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
          if (JUVSocialCenterButton* button = self.Get()) button->MakeIconNormalAndStopSpinning(button->HelperSaysLoggedIn());
        });
    alert->ShowWithAnimation(false);
    return;
  }
  if (IsLoggedIn && LoginType == ThirdPartyLoginType::GameCenter) {
    auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
        NavigationCommander::kAlertViewClassName);
    if (!alert) {
      JUVLog::Error("JUVSocialCenterButton: the alert view cannot be made");
      return;
    }
    alert->GetUIComponents();
    alert->InitWithTitle(Localization::Get(kGameCenterTitleKey), Localization::Get(kGameCenterMessageKey),
                         Localization::Get(CommonTexts::kOkKey), "", [](bool) {}, [](bool) {});
    alert->ShowWithAnimation(false);
    return;
  }
  // The first tap goes on to Authenticate; once the helper reports an attempt, further taps open
  // the Game Center address instead.
  if (!IsLoggedIn && LoginType == ThirdPartyLoginType::GameCenter && helper && helper->AuthenticationAttempted()) {
    services.OpenURL(kGameCenterUrl);
    return;
  }
  if (helper) {
    // The outcome reaches the button through the login notifications that Setup observes.
    helper->Authenticate(true, nullptr, nullptr);
  } else {
    JUVLog::Warning("JUVSocialCenterButton: no game-services helper for this login type");
  }
}

// Success and failure come here alike. The notification is not read; asking the helper again gives
// the true state either way, so after a failed sign-out the button still shows signed in.
void JUVSocialCenterButton::AssociationOrDissassociationProcessComplete(const NSNotification& /*notification*/) {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
  MakeIconNormalAndStopSpinning(HelperSaysLoggedIn());
}

void JUVSocialCenterButton::IosSignoutComplete(const NSNotification& notification) {
  AssociationOrDissassociationProcessComplete(notification);
}

// The observers were added with a plain this, not a handle as in the tap handler, so they must be
// removed before the object goes, or the center would call a destroyed button.
void JUVSocialCenterButton::OnDestroy() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

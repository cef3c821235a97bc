// The sign-in button of the account screen for one game service (Game Center, Google Play Games):
// shows whether the player is signed in, and on a tap signs in, offers to sign out, or opens the
// service's own page when the platform will not show its sign-in dialog again. Busy (spinner,
// disabled) from a tap until a sign-in, association or sign-out notification returns it to idle.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "api/vc_web_requests.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/slot_installation.h"
#include "ui/widgets/ui_event_button.h"

class UILabel;
class UISprite;

// One game service's helper as the button asks it.
class SocialCenterGameServicesHelper {
 public:
  virtual ~SocialCenterGameServicesHelper() = default;
  virtual bool DoesZorvexConsiderThemLoggedIn() { return false; }
  virtual bool AuthenticationAttempted() { return false; }
  // Signs in, then associates the service's id with the account; the result is posted.
  virtual void Authenticate(bool /*associate*/, std::function<void()> /*success*/, std::function<void()> /*failure*/) {}
  virtual void SignOutAndDissassociateAccount() {}
};

// The game-services helpers by login type, the life cycle's switch and the platform's URL
// opener. The game-services folder installs its implementation at start-up; until then each
// type's helper reports signed out and does nothing, and nothing opens.
class SocialCenterServices {
 public:
  virtual ~SocialCenterServices() = default;
  // Null for a type without a helper.
  virtual SocialCenterGameServicesHelper* GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType type);
  virtual void DontStartNewSession() {}
  virtual void OpenURL(const std::string& /*url*/) {}

  static SocialCenterServices& Get();
  [[nodiscard]] static SlotInstallation<SocialCenterServices> InstallScoped(SocialCenterServices& services) {
    return SlotInstallation<SocialCenterServices>(Installed(), services);
  }

 private:
  static SocialCenterServices*& Installed();
};

class JUVSocialCenterButton : public UIEventButton, public NotificationObserver {
 public:
  COMPONENT_CLONE(JUVSocialCenterButton)
  static constexpr const char* kIconName = "Icon";
  static constexpr const char* kStatusLabelName = "StatusLabel";
  static constexpr const char* kSpinnerName = "Spinner";
  static constexpr const char* kConnectedIconName = "ConnectedIcon";
  static constexpr const char* kGameCenterIcon = "icon_game_center";
  static constexpr const char* kPlayGamesIcon = "icon_play_games";
  static constexpr const char* kGameCircleIcon = "icon_game_circle";
  static constexpr const char* kNotSignedInKey = "SocialCenterNotSignedIn";
  static constexpr const char* kSignedInPlayGamesKey = "SocialCenterSignedInPlayGames";
  static constexpr const char* kSignedInOtherKey = "SocialCenterSignedIn";
  static constexpr const char* kSignOutTitleKey = "SocialCenterSignOutTitle";
  static constexpr const char* kSignOutMessageKey = "SocialCenterSignOutMessage";
  static constexpr const char* kSignOutButtonKey = "SocialCenterSignOut";
  static constexpr const char* kGameCenterTitleKey = "SocialCenterGameCenterTitle";
  static constexpr const char* kGameCenterMessageKey = "SocialCenterGameCenterMessage";
  // Where a player signs in to Game Center once the dialog has been refused.
  static constexpr const char* kGameCenterUrl = "gamecenter:";

  static constexpr const char* kLoggedInWithAssociatedUserSuccessNotification =
      "LoggedInWithAssociatedUserSuccessNotification";
  static constexpr const char* kLoggedInWithAssociatedUserFailedNotification =
      "LoggedInWithAssociatedUserFailedNotification";
  static constexpr const char* kGooglePlayDisassociationSuccessfulNotification =
      "GooglePlayDisassociationSuccessfulNotification";
  static constexpr const char* kGooglePlayDisassociationUnsuccessfulNotification =
      "GooglePlayDisassociationUnsuccessfulNotification";
  static constexpr const char* kIosSignoutCompleteNotification = "IosSignoutCompleteNotification";

  GameObject* SpinnerObject() const { return spinner_.Get(); }
  Handle<UISprite> ConnectedIcon;
  Handle<UILabel> StatusLabel;
  ThirdPartyLoginType LoginType = ThirdPartyLoginType::None;
  bool IsLoggedIn = false;

  void Setup(ThirdPartyLoginType type);
  void ButtonTapped(UIEventButton* sender);
  void MakeCenterIconGrayAndStartSpinning();
  void MakeIconNormalAndStopSpinning(bool loggedIn);
  void IosSignoutComplete(const NSNotification& notification);
  void AssociationOrDissassociationProcessComplete(const NSNotification& notification);
  void OnDestroy() override;

 private:
  bool HelperSaysLoggedIn();
  Handle<GameObject> spinner_;
  UIEventButtonEvent::Token tapToken_ = 0;
};

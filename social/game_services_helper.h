// The game-service sign-in: one IGameServices per platform service (Game Center, Google Play
// Games) over its plug-in, and GameServicesHelper running the flow over either: authenticate,
// compare the service's player id with the id stored on the account, link it when none is
// stored, offer a switch of account when they differ, load the service's friends, and take the
// service's avatar as a new player's first licence photo. GameServicesHelperManager holds one
// helper per service for the whole run; GooglePlayServicesManager wraps Play Games' sign-out,
// player info, sharing and achievements. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "api/vc_web_requests.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "platform/platform_event.h"
#include "ui/widgets/juv_social_center_button.h"

class UserMission;

// A photo of the player saved by the service: its file and whether the file-URL prefix goes
// before it.
struct GameServicesAvatarImage {
  std::string path;
  bool addFilePrefix = true;
};

class IGameServices {
 public:
  using Callback = std::function<void()>;
  virtual ~IGameServices() = default;

  PlatformEvent<bool> AuthenticationSucceeded;
  PlatformEvent<const std::string&> AuthenticationFailed;
  PlatformEvent<bool> LoggedOut;
  PlatformEvent<const GameServicesAvatarImage&> PlayerAvatarImageLoaded;

  virtual void Authenticate() = 0;
  virtual bool IsAuthenticated() = 0;
  // The game's own notion of a signed-in, linked player.
  virtual bool DoesZorvexConsiderThemLoggedIn() = 0;
  virtual void LoadPlayerAvatarImage() = 0;
  virtual bool CanLoadFriends() = 0;
  virtual void LoadFriends() = 0;
  virtual GameServicesPlayerInfo PlayerInfo() = 0;
  virtual ThirdPartyLoginType TypeOfGameService() = 0;
  virtual std::string ServiceName() = 0;
  // The id stored on the game account; empty when none is.
  virtual std::string GameServicesID() = 0;
  virtual void SetGameServicesID(const std::string& id) = 0;
  virtual std::string MismatchPopupTitle() = 0;
  virtual std::string MismatchPopupMessage() = 0;
  virtual void AssociateGameServicesIDWithAccount(Callback success, Callback failure) = 0;
  virtual void PostMessage(const std::string& text) = 0;
  virtual bool CanSignOut() = 0;
  virtual void SignOut() = 0;
  virtual void SignOutAndDissassociateAccount() = 0;
};

class GameCenterServicesHelper : public IGameServices {
 public:
  ~GameCenterServicesHelper() override;
  void Authenticate() override;
  bool IsAuthenticated() override;
  bool DoesZorvexConsiderThemLoggedIn() override { return IsAuthenticated(); }
  void LoadPlayerAvatarImage() override;
  bool CanLoadFriends() override { return true; }
  void LoadFriends() override;
  GameServicesPlayerInfo PlayerInfo() override;
  ThirdPartyLoginType TypeOfGameService() override { return ThirdPartyLoginType::GameCenter; }
  std::string ServiceName() override;
  std::string GameServicesID() override;
  void SetGameServicesID(const std::string& id) override;
  std::string MismatchPopupTitle() override;
  std::string MismatchPopupMessage() override;
  void AssociateGameServicesIDWithAccount(Callback success, Callback failure) override;
  void PostMessage(const std::string&) override {}
  bool CanSignOut() override { return false; }
  void SignOut() override {}
  void SignOutAndDissassociateAccount() override {}

 private:
  void RemoveAuthenticationHandlers();
  void RemovePhotoHandlers();
  void RemoveFriendHandlers();
  int authenticated_ = 0, failed_ = 0, loggedOut_ = 0;
  int photoLoaded_ = 0, photoFailed_ = 0;
  int friendsLoaded_ = 0, friendsFailed_ = 0;
};

// The scene component that runs the Play Games helper's and manager's coroutines.
class GooglePlayServicesHelperUnity : public Component {
 public:
  COMPONENT_CLONE(GooglePlayServicesHelperUnity)
};

class GooglePlayServicesHelper : public IGameServices {
 public:
  GooglePlayServicesHelper();
  ~GooglePlayServicesHelper() override;
  void Authenticate() override;
  bool IsAuthenticated() override;
  bool DoesZorvexConsiderThemLoggedIn() override;
  void LoadPlayerAvatarImage() override;
  bool CanLoadFriends() override { return false; }
  void LoadFriends() override {}
  GameServicesPlayerInfo PlayerInfo() override;
  ThirdPartyLoginType TypeOfGameService() override { return ThirdPartyLoginType::GooglePlayGames; }
  std::string ServiceName() override;
  std::string GameServicesID() override;
  void SetGameServicesID(const std::string& id) override;
  std::string MismatchPopupTitle() override;
  std::string MismatchPopupMessage() override;
  void AssociateGameServicesIDWithAccount(Callback success, Callback failure) override;
  void PostMessage(const std::string& text) override;
  bool CanSignOut() override { return true; }
  void SignOut() override;
  void SignOutAndDissassociateAccount() override;

 private:
  class SignOutObserver;
  void RemoveAuthenticationHandlers();
  void StartSignInCheck();
  void SignedOutForDisassociation();
  static void DisassociationFailed();
  GooglePlayServicesHelperUnity* Unity();
  Handle<GooglePlayServicesHelperUnity> unity_;
  std::unique_ptr<SignOutObserver> signOutObserver_;
  // False once the helper is gone: callbacks of requests it started do nothing then.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The plug-in is initialised once, on the run's first sign-in.
  bool initialised_ = false;
  int authenticated_ = 0, failed_ = 0, loggedOut_ = 0, imageLoaded_ = 0;
};

class GameServicesHelper : public SocialCenterGameServicesHelper, public NotificationObserver {
 public:
  // Where a photo of the player goes (the avatar upload); none: the photo is dropped.
  using AvatarSink = std::function<void(const std::string& path, bool addFilePrefix)>;
  static AvatarSink& SaveNewAvatar();

  explicit GameServicesHelper(std::unique_ptr<IGameServices> service);
  ~GameServicesHelper() override;

  void Authenticate(bool associate, std::function<void()> success, std::function<void()> failure) override;
  bool IsAuthenticated() { return service_->IsAuthenticated(); }
  bool DoesZorvexConsiderThemLoggedIn() override { return service_->DoesZorvexConsiderThemLoggedIn(); }
  GameServicesPlayerInfo PlayerInfo() { return service_->PlayerInfo(); }
  std::string ServiceName() { return service_->ServiceName(); }
  void PostMessage(const std::string& text) { service_->PostMessage(text); }
  bool IsAccountAssociated() { return !service_->GameServicesID().empty(); }
  void GetGameServicesFriends();
  void SignOutAndDissassociateAccount() override;
  void AutocreateLicenseFromGameServicesPlayerInfo();
  void PlayerAvatarImageLoaded(const GameServicesAvatarImage& image);
  bool AuthenticationAttempted() override { return authenticationAttempted_; }
  void SetAuthenticationAttempted(bool value) { authenticationAttempted_ = value; }
  bool AssociateAccountAfterLogin() const { return associateAccountAfterLogin_; }
  void SetAssociateAccountAfterLogin(bool value) { associateAccountAfterLogin_ = value; }
  bool MismatchAlertShown() const { return mismatchAlertShown_; }
  IGameServices& Service() { return *service_; }

 private:
  void Authenticated();
  void AuthenticationFailed();
  void AssociationSucceeded();
  void ShowMismatchAlert();
  void RemoveServiceHandlers();
  std::unique_ptr<IGameServices> service_;
  std::function<void()> success_;
  std::function<void()> failure_;
  bool mismatchAlertShown_ = false;
  bool authenticationAttempted_ = false;
  bool associateAccountAfterLogin_ = false;
  int authenticated_ = 0, failed_ = 0, loggedOut_ = 0, avatar_ = 0;
  // Association answers reach the helper only while it lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class GameServicesHelperManager {
 public:
  static GameServicesHelperManager& SharedInstance();
  // Drops both helpers (tests); the next use makes them anew.
  static void ResetSharedInstance();

  GameServicesHelper& GameServicesHelperGameCenter();
  GameServicesHelper& GameServicesHelperGooglePlay();
  // Game Center and Google Play Games have a helper; every other type none.
  GameServicesHelper* GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType type);

 private:
  std::unique_ptr<GameServicesHelper> gameCenter_;
  std::unique_ptr<GameServicesHelper> googlePlay_;
};

class GooglePlayServicesManager {
 public:
  // Makes the manager and its scene object, then Init.
  static GooglePlayServicesManager& SharedInstance();
  static void ResetSharedInstance();

  void Init();
  bool IsAuthenticated();
  void GetPlayerInfo();
  const GameServicesPlayerInfo& LastPlayerInfo() const { return playerInfo_; }
  // Signs out and waits for the service to report it (GooglePlaySignedOutNotification); gaveUp
  // runs when it still reports the player signed in after the last check.
  void SignOut(std::function<void()> gaveUp = {});
  void ShareMessageToGooglePlus(const std::string& text);
  void ShareMessageToGooglePlus(const std::string& text, const std::string& second);
  void IncrementAchievement(const std::string& achievementId, int steps);
  void IncrementAchievement(const UserMission& mission, int steps);
  void UnlockAchievement(const std::string& achievementId, bool showsCompletion);
  // A mission's achievement always shows its completion.
  void UnlockAchievement(const UserMission& mission, bool showsCompletion);
  void RevealAchievement(const std::string& achievementId);
  void RevealAchievement(const UserMission& mission);
  void ShowAchievements();
  static void UserSignedOutEvent();

 private:
  GooglePlayServicesHelperUnity* Unity();
  Handle<GooglePlayServicesHelperUnity> unity_;
  GameServicesPlayerInfo playerInfo_;
};

// The results screens' Google share and the account screen's sign-in buttons get the helpers.
void InstallGameServices();

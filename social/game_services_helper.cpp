/*
 * Signs the player in to Game Center or Google Play Games and links that identity to the game
 * account. GameServicesHelper runs the flow over an IGameServices: sign in, compare the stored id
 * with the service's player, then link, load friends or offer a switch of account. The two service
 * classes turn the plugins' static events into their own events, which the flow listens to. A Play
 * Games sign-out is watched by a coroutine that posts a notification, and this starts the
 * unlinking if one was asked for. A token of zero means no subscription, and alive_ guards
 * callbacks that may outlive their owner.
 */
#include "social/game_services_helper.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/loading/juv_loading_manager.h"
#include "campaign/missions/mission_commander.h"
#include "engine/coroutine.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "lobby/lobby_neighbours.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "platform/game_services_sdk.h"
#include "player/user_data_manager.h"
#include "social/facebook_services_manager.h"
#include "social/game_services_texts.h"
#include "social/social_screen_parts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

using SocialScreenParts::Text;

void PostName(std::string_view name) { NSNotificationCenter::DefaultCenter().PostNotification(name); }

// Null when nobody is signed in; the id getters below then answer with an empty string and the
// setters do nothing.
std::shared_ptr<User> SignedInUser() { return UserDataManager::SharedInstance().SignedInUser(); }

std::string ShareLink() { return Settings::GetString(GameServicesTexts::ShareLinkSetting, GameServicesTexts::DefaultShareLink); }

// The persistent object with the coroutine component; made again when the engine dropped it.
GooglePlayServicesHelperUnity* UnityOf(Handle<GooglePlayServicesHelperUnity>& handle, std::string_view name) {
  if (GooglePlayServicesHelperUnity* unity = handle.Get()) return unity;
  // Without an engine no coroutine object can be made, so callers must test for null.
  if (!Engine::Current()) return nullptr;
  GameObject* object = GameObject::Create(std::string(name));
  // Kept across scene loads, since a scene change would otherwise end the waits that run on it.
  GameObject::DontDestroyOnLoad(object);
  GooglePlayServicesHelperUnity* unity = object->AddComponent<GooglePlayServicesHelperUnity>();
  handle = ObjectMap::HandleOf(unity);
  return unity;
}

GameServicesPlayerInfo FromPlayGames(const GPGPlayerInfo& info) {
  GameServicesPlayerInfo out;
  out.AvatarAddress = info.avatarUrl;
  // The large picture's address travels in OtherProfileText, the normal one's in AvatarAddress.
  out.OtherProfileText = info.avatarUrlHiRes;
  out.PlayerAlias = info.name;
  out.PlayerIdentifier = info.playerId;
  return out;
}

// Checks the sign-in at once and after each wait; the interactive sign-in only when every check
// found the player signed out.
Coroutine PlayGamesSignInCheck() {
  // The waits lie between the checks and none follows the last: three checks would make two waits.
  // A check that finds the player signed in ends the coroutine.
  for (int check = 0; check < GameServicesTexts::SignInChecks; ++check) {
    if (PlayGameServices::isSignedIn()) co_return;
    if (check + 1 < GameServicesTexts::SignInChecks) co_await WaitForSeconds(GameServicesTexts::CheckIntervalSeconds);
  }
  if (!PlayGameServices::isSignedIn()) PlayGameServices::authenticate();
}

// Checks once a second whether the sign-out went through. A service that still reports the
// player signed in after the last check gets a warning and nothing is posted: callers expect the
// notification only after a completed sign-out (the disassociation ends on its own timeout).
Coroutine PlayGamesSignOutWait(std::function<void()> signedOut, std::function<void()> gaveUp) {
  for (int check = 0; check < GameServicesTexts::SignOutChecks; ++check) {
    // SignOut starts this coroutine before it asks the service to sign out, so the wait comes
    // ahead of the first check.
    co_await WaitForSeconds(GameServicesTexts::CheckIntervalSeconds);
    if (!PlayGameServices::isSignedIn()) {
      signedOut();
      co_return;
    }
  }
  JUVLog::Warning("GooglePlayServicesManager: Play Games still reports the player signed in after the sign-out");
  if (gaveUp) gaveUp();
}

}  // namespace

// ---- Game Center ------------------------------------------------------------------------------

GameCenterServicesHelper::~GameCenterServicesHelper() {
  // The plugin events are static and outlive this object, and their listeners capture this, so
  // those still subscribed must go here.
  RemoveAuthenticationHandlers();
  RemovePhotoHandlers();
  RemoveFriendHandlers();
}

// Runs before each new subscription as well as at the end, so the tokens go back to zero once they
// are used up.
void GameCenterServicesHelper::RemoveAuthenticationHandlers() {
  GameCenterManager::playerAuthenticatedEvent.Remove(authenticated_);
  GameCenterManager::playerFailedToAuthenticateEvent.Remove(failed_);
  GameCenterManager::playerLoggedOutEvent.Remove(loggedOut_);
  authenticated_ = failed_ = loggedOut_ = 0;
}

void GameCenterServicesHelper::RemovePhotoHandlers() {
  GameCenterManager::profilePhotoLoadedEvent.Remove(photoLoaded_);
  GameCenterManager::profilePhotoFailedEvent.Remove(photoFailed_);
  photoLoaded_ = photoFailed_ = 0;
}

void GameCenterServicesHelper::RemoveFriendHandlers() {
  GameCenterManager::playerDataLoadedEvent.Remove(friendsLoaded_);
  GameCenterManager::playerDataFailedToLoadEvent.Remove(friendsFailed_);
  friendsLoaded_ = friendsFailed_ = 0;
}

// With a player already signed in this raises no event; GameServicesHelper tests for that case
// before it calls. The three listeners stay after the first result, so later sign-ins and
// sign-outs are passed on too, until a new attempt replaces them.
void GameCenterServicesHelper::Authenticate() {
  if (IsAuthenticated()) return;
  RemoveAuthenticationHandlers();
  authenticated_ = GameCenterManager::playerAuthenticatedEvent.Add([this](bool) { AuthenticationSucceeded.Raise(true); });
  failed_ = GameCenterManager::playerFailedToAuthenticateEvent.Add(
      [this](const std::string& error) { AuthenticationFailed.Raise(error); });
  loggedOut_ = GameCenterManager::playerLoggedOutEvent.Add([this](bool) { LoggedOut.Raise(true); });
  GameCenterBinding::authenticateLocalPlayer();
}

bool GameCenterServicesHelper::IsAuthenticated() { return GameCenterBinding::isPlayerAuthenticated(); }

// One picture per request: the first result, good or bad, removes both listeners. A failure is not
// passed on, so PlayerAvatarImageLoaded stays silent then.
void GameCenterServicesHelper::LoadPlayerAvatarImage() {
  RemovePhotoHandlers();
  photoLoaded_ = GameCenterManager::profilePhotoLoadedEvent.Add([this](const std::string& path) {
    RemovePhotoHandlers();
    PlayerAvatarImageLoaded.Raise({path, true});
  });
  photoFailed_ = GameCenterManager::profilePhotoFailedEvent.Add([this](const std::string&) { RemovePhotoHandlers(); });
  GameCenterBinding::loadProfilePhotoForLocalPlayer();
}

// Subscribes before it asks, and the first answer removes both listeners, so one request handles
// one friend list. A failed load changes nothing in the store.
void GameCenterServicesHelper::LoadFriends() {
  RemoveFriendHandlers();
  friendsLoaded_ = GameCenterManager::playerDataLoadedEvent.Add([this](const std::vector<GameCenterPlayer>& players) {
    RemoveFriendHandlers();
    std::vector<std::string> ids;
    ids.reserve(players.size());
    for (const GameCenterPlayer& player : players) {
      // A player without an id could not be matched to a friend and is left out.
      if (!player.playerId.empty()) ids.push_back(player.playerId);
    }
    UserDataManager& store = UserDataManager::SharedInstance();
    // Only the ids this check hands back are added, and an empty result skips the call.
    const std::vector<std::string> missing = store.CheckFriendExistByGameCenterID(ids);
    if (!missing.empty()) store.AddFriendsWithGameCenterID(missing);
  });
  friendsFailed_ = GameCenterManager::playerDataFailedToLoadEvent.Add([this](const std::string&) { RemoveFriendHandlers(); });
  GameCenterBinding::retrieveFriends(false, true);
  // Goes out as soon as the friends are asked for, whatever the answer will be.
  MissionCommander::PostMissionNotification(std::string(GameServicesTexts::GameCenterFriendsMissionEvent), 0, std::nullopt, 0.0f);
}

// Fills only the alias and the id; the picture fields keep their defaults.
GameServicesPlayerInfo GameCenterServicesHelper::PlayerInfo() {
  GameServicesPlayerInfo info;
  info.PlayerAlias = GameCenterBinding::playerAlias();
  info.PlayerIdentifier = GameCenterBinding::playerIdentifier();
  return info;
}

std::string GameCenterServicesHelper::ServiceName() { return Text(GameServicesTexts::GameCenterNameKey); }

std::string GameCenterServicesHelper::GameServicesID() {
  const auto user = SignedInUser();
  return user ? user->PlayerID : "";
}

void GameCenterServicesHelper::SetGameServicesID(const std::string& id) {
  if (const auto user = SignedInUser()) user->PlayerID = id;
}

std::string GameCenterServicesHelper::MismatchPopupTitle() { return Text(GameServicesTexts::GameCenterMismatchTitleKey); }
std::string GameCenterServicesHelper::MismatchPopupMessage() { return Text(GameServicesTexts::GameCenterMismatchMessageKey); }

// Sends the player as the service reports it at this moment, with the login type as a plain number
// that says which service the id belongs to.
void GameCenterServicesHelper::AssociateGameServicesIDWithAccount(Callback success, Callback failure) {
  VCWebRequests::AssociateGameServicesIDWithAccount(PlayerInfo(), static_cast<int32_t>(ThirdPartyLoginType::GameCenter),
                                                    std::move(success), std::move(failure));
}

// ---- Google Play Games ------------------------------------------------------------------------

class GooglePlayServicesHelper::SignOutObserver : public NotificationObserver {
 public:
  explicit SignOutObserver(GooglePlayServicesHelper& owner) : owner_(owner) {}
  // Stops first, so that two starts in a row leave a single registration. The observer listens
  // only while an unlinking waits, which keeps a plain sign-out from unlinking the account.
  void Start() {
    Stop();
    NSNotificationCenter::DefaultCenter().AddObserver<&SignOutObserver::SignedOut>(this, GameServicesTexts::GooglePlaySignedOutNotification);
  }
  void Stop() { NSNotificationCenter::DefaultCenter().RemoveObserver(this, GameServicesTexts::GooglePlaySignedOutNotification); }
  void SignedOut() { owner_.SignedOutForDisassociation(); }

 private:
  GooglePlayServicesHelper& owner_;
};

// Asks for the coroutine object at once; without an engine this yields nothing and a later call to
// Unity tries again.
GooglePlayServicesHelper::GooglePlayServicesHelper() : signOutObserver_(std::make_unique<SignOutObserver>(*this)) {
  Unity();
}

// Callbacks that hold alive_ weakly find it expired once the helper is gone. The event listeners
// capture this without such a guard and have to be removed one by one.
GooglePlayServicesHelper::~GooglePlayServicesHelper() {
  *alive_ = false;
  RemoveAuthenticationHandlers();
  GPGManager::profileImageLoadedAtPathEvent.Remove(imageLoaded_);
  signOutObserver_->Stop();
}

GooglePlayServicesHelperUnity* GooglePlayServicesHelper::Unity() { return UnityOf(unity_, GameServicesTexts::HelperObjectName); }

void GooglePlayServicesHelper::RemoveAuthenticationHandlers() {
  GPGManager::authenticationSucceededEvent.Remove(authenticated_);
  GPGManager::authenticationFailedEvent.Remove(failed_);
  GPGManager::userSignedOutEvent.Remove(loggedOut_);
  authenticated_ = failed_ = loggedOut_ = 0;
}

// Unlike on the Game Center side, the first result removes all three listeners, the sign-out one
// included. The manager's copy of the player is refreshed before the success is raised, so that
// whoever hears it can read current data there.
void GooglePlayServicesHelper::Authenticate() {
  RemoveAuthenticationHandlers();
  authenticated_ = GPGManager::authenticationSucceededEvent.Add([this](const std::string&) {
    RemoveAuthenticationHandlers();
    GooglePlayServicesManager::SharedInstance().GetPlayerInfo();
    AuthenticationSucceeded.Raise(true);
  });
  failed_ = GPGManager::authenticationFailedEvent.Add([this](const std::string& error) {
    RemoveAuthenticationHandlers();
    AuthenticationFailed.Raise(error);
  });
  loggedOut_ = GPGManager::userSignedOutEvent.Add([this](bool) { LoggedOut.Raise(true); });
  // The plugin is set up once per helper; later attempts only start a new check.
  if (!initialised_) {
    initialised_ = true;
    PlayGameServices::init(Settings::GetString(GameServicesTexts::PlayGamesClientIdSetting, GameServicesTexts::DefaultPlayGamesClientId), false, true,
                           true);
  }
  StartSignInCheck();
}

void GooglePlayServicesHelper::StartSignInCheck() {
  if (GooglePlayServicesHelperUnity* unity = Unity()) {
    // One check at a time: a second sign-in while one waits restarts it.
    unity->StopCoroutine("SignInCheck");
    unity->StartCoroutine(PlayGamesSignInCheck(), "SignInCheck");
  } else if (!PlayGameServices::isSignedIn()) {
    // Without a coroutine object there is nothing to wait on, so the interactive sign-in is asked
    // for straight away.
    PlayGameServices::authenticate();
  }
}

bool GooglePlayServicesHelper::IsAuthenticated() { return PlayGameServices::isSignedIn(); }

// True only when the account holds an id, Play Games is signed in and both name the same player: a
// stored "A" with player "B" gives false. An unlinked account is answered before the plugin is
// asked.
bool GooglePlayServicesHelper::DoesZorvexConsiderThemLoggedIn() {
  const std::string stored = GameServicesID();
  if (stored.empty() || !PlayGameServices::isSignedIn()) return false;
  const std::string playerId = PlayerInfo().PlayerIdentifier;
  return !playerId.empty() && playerId == stored;
}

// Only the loaded event is listened to, so the listener stays until a picture comes, another load
// replaces it or the helper goes.
void GooglePlayServicesHelper::LoadPlayerAvatarImage() {
  GPGManager::profileImageLoadedAtPathEvent.Remove(imageLoaded_);
  imageLoaded_ = GPGManager::profileImageLoadedAtPathEvent.Add([this](const std::string& path) {
    GPGManager::profileImageLoadedAtPathEvent.Remove(imageLoaded_);
    imageLoaded_ = 0;
    PlayerAvatarImageLoaded.Raise({path, true});
  });
  PlayGameServices::loadProfileImageForUri(PlayerInfo().AvatarAddress);
}

GameServicesPlayerInfo GooglePlayServicesHelper::PlayerInfo() { return FromPlayGames(PlayGameServices::getLocalPlayerInfo()); }

std::string GooglePlayServicesHelper::ServiceName() { return Text(GameServicesTexts::PlayGamesNameKey); }

std::string GooglePlayServicesHelper::GameServicesID() {
  const auto user = SignedInUser();
  return user ? user->GooglePlayID : "";
}

void GooglePlayServicesHelper::SetGameServicesID(const std::string& id) {
  if (const auto user = SignedInUser()) user->GooglePlayID = id;
}

std::string GooglePlayServicesHelper::MismatchPopupTitle() { return Text(GameServicesTexts::PlayGamesMismatchTitleKey); }
std::string GooglePlayServicesHelper::MismatchPopupMessage() { return Text(GameServicesTexts::PlayGamesMismatchMessageKey); }

void GooglePlayServicesHelper::AssociateGameServicesIDWithAccount(Callback success, Callback failure) {
  VCWebRequests::AssociateGameServicesIDWithAccount(PlayerInfo(),
                                                    static_cast<int32_t>(ThirdPartyLoginType::GooglePlayGames),
                                                    std::move(success), std::move(failure));
}

void GooglePlayServicesHelper::PostMessage(const std::string& text) { PlayGameServices::showShareDialog(text, ShareLink()); }

void GooglePlayServicesHelper::SignOut() { GooglePlayServicesManager::SharedInstance().SignOut(); }

// Listens before it signs out, so that the sign-out notification is not missed. That notification
// leads through SignOutObserver to SignedOutForDisassociation. The manager's SignOut returns
// without calling back when nobody is signed in, which is why that case is tested here first.
void GooglePlayServicesHelper::SignOutAndDissassociateAccount() {
  signOutObserver_->Start();
  GooglePlayServicesManager& manager = GooglePlayServicesManager::SharedInstance();
  if (!manager.IsAuthenticated()) {
    // Nothing to sign out of: the link alone goes.
    SignedOutForDisassociation();
    return;
  }
  // A sign-out the service never completes ends as a failed disassociation, so that nothing
  // waits for ever.
  std::weak_ptr<bool> alive = alive_;
  manager.SignOut([this, alive] {
    // The wait runs on an object of its own and may end after this helper has gone.
    if (alive.expired()) return;
    // Stops listening before the failure is reported, so a sign-out that comes through later does
    // not unlink the account after all.
    signOutObserver_->Stop();
    DisassociationFailed();
  });
}

// Reached from the observer or directly when nobody was signed in. Stopping the observer first
// means that one request follows one sign-out.
void GooglePlayServicesHelper::SignedOutForDisassociation() {
  signOutObserver_->Stop();
  std::weak_ptr<bool> alive = alive_;
  VCWebRequests::DisassociateGooglePlayIDFromAccount(
      [this, alive] {
        PostName(GameServicesTexts::GooglePlayDisassociationSuccessfulNotification);
        // The notification goes out even without the helper, but the id is cleared only while it
        // lives. With an empty id the next sign-in that asks for linking takes the linking path
        // again.
        if (!alive.expired()) SetGameServicesID("");
      },
      [] { DisassociationFailed(); });
}

// Called from callbacks that have no helper at hand, so it must not use members. The notification
// is posted before the alert is made and so goes out even if no alert can be created.
void GooglePlayServicesHelper::DisassociationFailed() {
  PostName(GameServicesTexts::GooglePlayDisassociationUnsuccessfulNotification);
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(Text(GameServicesTexts::DisassociationFailedTitleKey), Text(GameServicesTexts::DisassociationFailedMessageKey),
                       Text(GameServicesTexts::DisassociationFailedButtonKey), "", AlertCallback(), AlertCallback());
  alert->ShowWithAnimation(true);
}

// ---- The flow ---------------------------------------------------------------------------------

GameServicesHelper::AvatarSink& GameServicesHelper::SaveNewAvatar() {
  // One sink shared by all helpers. It starts empty and is installed through the returned
  // reference.
  static AvatarSink sink;
  return sink;
}

// Takes ownership of the service, which must not be null: the methods below use it without a test.
GameServicesHelper::GameServicesHelper(std::unique_ptr<IGameServices> service) : service_(std::move(service)) {}

// This body runs before the member service_ is destroyed, so the service is still there to
// unsubscribe from.
GameServicesHelper::~GameServicesHelper() {
  *alive_ = false;
  RemoveServiceHandlers();
  service_->PlayerAvatarImageLoaded.Remove(avatar_);
}

void GameServicesHelper::RemoveServiceHandlers() {
  service_->AuthenticationSucceeded.Remove(authenticated_);
  service_->AuthenticationFailed.Remove(failed_);
  service_->LoggedOut.Remove(loggedOut_);
  authenticated_ = failed_ = loggedOut_ = 0;
}

// Replaces the callbacks of an attempt still waiting, which are then not called. The listeners are
// set before the sign-in is asked for, so an immediate answer is not lost. They stay after the
// result: a later sign-in event runs Authenticated again, without a callback but with the last
// associate value.
void GameServicesHelper::Authenticate(bool associate, std::function<void()> success, std::function<void()> failure) {
  associateAccountAfterLogin_ = associate;
  success_ = std::move(success);
  failure_ = std::move(failure);
  RemoveServiceHandlers();
  authenticated_ = service_->AuthenticationSucceeded.Add([this](bool) { Authenticated(); });
  failed_ = service_->AuthenticationFailed.Add([this](const std::string&) { AuthenticationFailed(); });
  loggedOut_ = service_->LoggedOut.Add([](bool) {});
  // A service that is signed in already raises nothing on a new sign-in: the attempt succeeds
  // at once, so that no caller waits for an event that never comes.
  if (service_->IsAuthenticated()) {
    Authenticated();
    return;
  }
  service_->Authenticate();
}

// The success callback is moved out and both are cleared before it runs, so it runs at most once
// and can start a new attempt with callbacks of its own. It reports the sign-in alone; the linking
// comes after it and reports through notifications.
void GameServicesHelper::Authenticated() {
  std::function<void()> success = std::move(success_);
  success_ = nullptr;
  failure_ = nullptr;
  authenticationAttempted_ = true;
  if (success) success();
  if (!associateAccountAfterLogin_) return;
  // With no game user there is no account to link, so the app reloads, unless a reload is already
  // under way, and this pass ends.
  if (!SignedInUser()) {
    JUVLoadingManager& loading = JUVLoadingManager::SharedInstance();
    if (!loading.IsReloading) loading.ReloadApp();
    return;
  }
  // Three cases follow. An empty stored id is linked to the service's player; a stored "A" with
  // player "B" brings the mismatch alert; "A" with "A" posts the success and loads the friends.
  const std::string stored = service_->GameServicesID();
  if (stored.empty()) {
    std::weak_ptr<bool> alive = alive_;
    service_->AssociateGameServicesIDWithAccount(
        [this, alive] {
          if (!alive.expired()) AssociationSucceeded();
        },
        [this, alive] {
          // A refused link reads as another account holding the id: the mismatch alert offers
          // the switch.
          if (!alive.expired()) ShowMismatchAlert();
        });
    return;
  }
  if (stored != service_->PlayerInfo().PlayerIdentifier) {
    ShowMismatchAlert();
    return;
  }
  PostName(GameServicesTexts::LoggedInWithAssociatedUserSuccessNotification);
  GetGameServicesFriends();
}

// The id is stored before the notification is posted, so that whoever hears it finds the account
// linked. This repeats on the signed-in user what the server has just accepted.
void GameServicesHelper::AssociationSucceeded() {
  service_->SetGameServicesID(service_->PlayerInfo().PlayerIdentifier);
  PostName(GameServicesTexts::LoggedInWithAssociatedUserSuccessNotification);
  GetGameServicesFriends();
}

// Both callbacks are cleared, so a later sign-in event does not call the success of a failed
// attempt. The failure callback runs last, when the notification is out and the attempt is marked.
void GameServicesHelper::AuthenticationFailed() {
  std::function<void()> failure = std::move(failure_);
  success_ = nullptr;
  failure_ = nullptr;
  PostName(GameServicesTexts::LoggedInWithAssociatedUserFailedNotification);
  authenticationAttempted_ = true;
  if (failure) failure();
}

// mismatchAlertShown_ keeps a second alert away while one is open. It is set only once the alert
// exists, so a failed creation does not block the next try, and both choices clear it.
void GameServicesHelper::ShowMismatchAlert() {
  if (mismatchAlertShown_) return;
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  mismatchAlertShown_ = true;
  std::weak_ptr<bool> alive = alive_;
  alert->InitWithDestructive(
      service_->MismatchPopupTitle(), service_->MismatchPopupMessage(), Text(GameServicesTexts::MismatchStayKey),
      Text(GameServicesTexts::MismatchSwitchKey),
      [this, alive](bool) {
        if (alive.expired()) return;
        // Staying keeps the game account: the sign-in is reported as failed and the service is
        // asked to sign out, since its player does not belong to this account.
        PostName(GameServicesTexts::LoggedInWithAssociatedUserFailedNotification);
        service_->SignOut();
        mismatchAlertShown_ = false;
      },
      [this, alive](bool) {
        if (alive.expired()) return;
        // A valid Facebook session ends before the reload, so that it is not carried into the
        // account loaded next.
        FacebookServicesManager& facebook = FacebookServicesManager::SharedInstance();
        if (facebook.IsSessionValid()) facebook.Logout();
        // The switch names the service's player alone; the server decides which account (if
        // any) that id logs in to.
        JUVLoadingManager::SharedInstance().ReloadAppWithUserID("", service_->PlayerInfo().PlayerIdentifier,
                                                                service_->TypeOfGameService());
        mismatchAlertShown_ = false;
      });
  alert->ShowWithAnimation(true);
}

// The service itself says whether it can load friends; for one that cannot, the flow ends here
// quietly.
void GameServicesHelper::GetGameServicesFriends() {
  if (service_->CanLoadFriends()) service_->LoadFriends();
}

// For a service that cannot sign out this does nothing: the link stays and no notification follows
// from here.
void GameServicesHelper::SignOutAndDissassociateAccount() {
  if (service_->CanSignOut()) service_->SignOutAndDissassociateAccount();
}

// Fetches the service's picture only for a user with an id whose licence is still incomplete. The
// old listener goes first, so repeated calls leave a single one. The username is added to the
// error platform's data whether or not the licence is complete, as long as the service is signed
// in.
void GameServicesHelper::AutocreateLicenseFromGameServicesPlayerInfo() {
  if (!service_->IsAuthenticated()) return;
  UserDataManager& store = UserDataManager::SharedInstance();
  const auto user = store.SignedInUser();
  if (store.ExtraLoginInfo && !store.ExtraLoginInfo->LicenseInfoComplete && user && !user->UserID.empty()) {
    service_->PlayerAvatarImageLoaded.Remove(avatar_);
    avatar_ = service_->PlayerAvatarImageLoaded.Add(
        [this](const GameServicesAvatarImage& image) { PlayerAvatarImageLoaded(image); });
    service_->LoadPlayerAvatarImage();
  }
  if (user) ErrorPlatform::SharedInstance().AddCustomData(std::string(GameServicesTexts::UsernameCustomDataKey), user->Username());
}

// Unsubscribes before the sink runs, so one request delivers one picture. With no sink installed
// the picture is dropped.
void GameServicesHelper::PlayerAvatarImageLoaded(const GameServicesAvatarImage& image) {
  service_->PlayerAvatarImageLoaded.Remove(avatar_);
  avatar_ = 0;
  if (const AvatarSink& sink = SaveNewAvatar()) sink(image.path, image.addFilePrefix);
}

// ---- The helpers by service -------------------------------------------------------------------

namespace {
// Holds a pointer and not the manager itself, so that a reset can destroy it and the next use can
// build a new one.
std::unique_ptr<GameServicesHelperManager>& TheManager() {
  static std::unique_ptr<GameServicesHelperManager> manager;
  return manager;
}
std::unique_ptr<GooglePlayServicesManager>& ThePlayGamesManager() {
  static std::unique_ptr<GooglePlayServicesManager> manager;
  return manager;
}
}  // namespace

GameServicesHelperManager& GameServicesHelperManager::SharedInstance() {
  auto& manager = TheManager();
  if (!manager) manager = std::make_unique<GameServicesHelperManager>();
  return *manager;
}

// The helpers go with the manager, so references handed out earlier must not be used after this.
void GameServicesHelperManager::ResetSharedInstance() { TheManager().reset(); }

// Built on first use and owned by the manager, so asking for one service does not set up the
// other.
GameServicesHelper& GameServicesHelperManager::GameServicesHelperGameCenter() {
  if (!gameCenter_) gameCenter_ = std::make_unique<GameServicesHelper>(std::make_unique<GameCenterServicesHelper>());
  return *gameCenter_;
}

GameServicesHelper& GameServicesHelperManager::GameServicesHelperGooglePlay() {
  if (!googlePlay_) googlePlay_ = std::make_unique<GameServicesHelper>(std::make_unique<GooglePlayServicesHelper>());
  return *googlePlay_;
}

// Asking for a type builds its helper if needed. Login types other than these two give null, so
// callers must test the result.
GameServicesHelper* GameServicesHelperManager::GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType type) {
  switch (type) {
    case ThirdPartyLoginType::GameCenter:
      return &GameServicesHelperGameCenter();
    case ThirdPartyLoginType::GooglePlayGames:
      return &GameServicesHelperGooglePlay();
    default:
      return nullptr;
  }
}

// ---- Play Games manager -----------------------------------------------------------------------

GooglePlayServicesManager& GooglePlayServicesManager::SharedInstance() {
  auto& manager = ThePlayGamesManager();
  if (!manager) {
    // The manager is stored before Unity and Init run, so a call to SharedInstance from within
    // them would find it and not build another.
    manager = std::make_unique<GooglePlayServicesManager>();
    manager->Unity();
    manager->Init();
  }
  return *manager;
}

void GooglePlayServicesManager::ResetSharedInstance() { ThePlayGamesManager().reset(); }

GooglePlayServicesHelperUnity* GooglePlayServicesManager::Unity() { return UnityOf(unity_, GameServicesTexts::ManagerObjectName); }

// A player who is signed in already is read at once, without waiting for a sign-in event.
void GooglePlayServicesManager::Init() {
  if (IsAuthenticated()) GetPlayerInfo();
}

bool GooglePlayServicesManager::IsAuthenticated() { return PlayGameServices::isSignedIn(); }

// Stores a copy of what the plugin reports now, so it must be called again after a sign-in to stay
// current; GooglePlayServicesHelper does so on success.
void GooglePlayServicesManager::GetPlayerInfo() { playerInfo_ = FromPlayGames(PlayGameServices::getLocalPlayerInfo()); }

// The signed-out notification comes from the wait, once the service no longer reports the player,
// and not from this call. With nobody signed in nothing starts and gaveUp is not called, so a
// caller that depends on an answer must test first.
void GooglePlayServicesManager::SignOut(std::function<void()> gaveUp) {
  if (!IsAuthenticated()) return;
  if (GooglePlayServicesHelperUnity* unity = Unity()) {
    // One wait at a time: a new sign-out restarts the count with its own gaveUp.
    unity->StopCoroutine("SignOutWait");
    unity->StartCoroutine(PlayGamesSignOutWait([] { UserSignedOutEvent(); }, std::move(gaveUp)),
                          "SignOutWait");
  }
  PlayGameServices::signOut();
}

// Adds the configured share link; the other overload passes on the caller's second text in its
// place.
void GooglePlayServicesManager::ShareMessageToGooglePlus(const std::string& text) {
  PlayGameServices::showShareDialog(text, ShareLink());
}

void GooglePlayServicesManager::ShareMessageToGooglePlus(const std::string& text, const std::string& second) {
  PlayGameServices::showShareDialog(text, second);
}

void GooglePlayServicesManager::IncrementAchievement(const std::string& achievementId, int steps) {
  PlayGameServices::incrementAchievement(achievementId, steps);
}

// The mission's number in decimal serves as the achievement id, here and in the unlock and reveal
// overloads: mission 42 counts towards "42".
void GooglePlayServicesManager::IncrementAchievement(const UserMission& mission, int steps) {
  IncrementAchievement(std::to_string(mission.MissionID), steps);
}

void GooglePlayServicesManager::UnlockAchievement(const std::string& achievementId, bool showsCompletion) {
  PlayGameServices::unlockAchievement(achievementId, showsCompletion);
}

void GooglePlayServicesManager::UnlockAchievement(const UserMission& mission, bool) {
  UnlockAchievement(std::to_string(mission.MissionID), true);
}

void GooglePlayServicesManager::RevealAchievement(const std::string& achievementId) {
  PlayGameServices::revealAchievement(achievementId);
}

void GooglePlayServicesManager::RevealAchievement(const UserMission& mission) {
  RevealAchievement(std::to_string(mission.MissionID));
}

void GooglePlayServicesManager::ShowAchievements() { PlayGameServices::showAchievements(); }

// Run by the wait after a completed sign-out, with no manager at hand. SignOutObserver listens for
// this name while an unlinking is pending.
void GooglePlayServicesManager::UserSignedOutEvent() { PostName(GameServicesTexts::GooglePlaySignedOutNotification); }

// ---- Installation -----------------------------------------------------------------------------

namespace {
// The sign-in buttons ask the shared manager's helpers by type; the switch and the URL opener
// stay neutral.
class SocialCenterHelpers : public SocialCenterServices {
 public:
  SocialCenterGameServicesHelper* GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType type) override {
    return GameServicesHelperManager::SharedInstance().GetGameServicesHelperForThirdPartyLoginType(type);
  }
};
}  // namespace

void InstallGameServices() {
  // Both statics are set up once, so repeated calls install nothing more. helpers is declared
  // first and therefore outlives the installation that refers to it.
  static SocialCenterHelpers helpers;
  static SlotInstallation<SocialCenterServices> installed = SocialCenterServices::InstallScoped(helpers);
  (void)installed;
}

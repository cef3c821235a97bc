/*
 * Chains the answers of FacebookServicesManager into one flow, each handler starting the next
 * step. Log-in, profile and link answers come as notifications, while the friend list comes
 * through the manager's events, held by token. The flags associate and loadFriends carry the
 * caller's choice between steps, so a newer call also changes what a flow still waiting will do.
 * pendingLink_ lives from the link request until its answer. Loading friends does not wait for
 * that answer.
 */
#include "social/facebook_services_helper.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "engine/localization.h"
#include "model/user.h"
#include "player/friend_texts.h"
#include "player/user_data_manager.h"
#include "social/facebook_services_manager.h"
#include "social/friends_sync_manager.h"
#include "social/social_screen_parts.h"
#include "social/social_texts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {
using SocialScreenParts::Center;
}  // namespace

FacebookServicesHelper& FacebookServicesHelper::SharedInstance() {
  static FacebookServicesHelper helper;
  return helper;
}

// Stores the two choices for FacebookLoggedIn, because the log-in answer carries neither of them.
void FacebookServicesHelper::Login(bool associateAccount, bool loadFriendList) {
  associate = associateAccount;
  loadFriends = loadFriendList;
  // Old observers go first, so a second Login before the first answer leaves one registration of
  // each handler. The new ones are added before the SDK is called, so an answer given during the
  // call is heard too.
  RemoveFacebookLoginListeners();
  Center().AddObserver<&FacebookServicesHelper::FacebookLoggedIn>(this, SocialTexts::FacebookLoggedInNotification);
  Center().AddObserver<&FacebookServicesHelper::FacebookLogInFailed>(this, SocialTexts::FacebookLogInFailedNotification);
  FacebookServicesManager::SharedInstance().LoginWithPermissions();
}

void FacebookServicesHelper::FacebookLoggedIn() {
  RemoveFacebookLoginListeners();
  GetFacebookUserInfo(associate, loadFriends);
}

void FacebookServicesHelper::FacebookLogInFailed() { RemoveFacebookLoginListeners(); }

// Can be called directly when a session exists, or by FacebookLoggedIn, which hands back the
// stored flags. They arrive by value, so assigning them to the same members changes nothing.
void FacebookServicesHelper::GetFacebookUserInfo(bool associateAccount, bool loadFriendList) {
  associate = associateAccount;
  loadFriends = loadFriendList;
  RemoveFacebookUserInfoLoadingListeners();
  Center().AddObserver<&FacebookServicesHelper::FacebookUserLoaded>(this, SocialTexts::FacebookUserLoadedNotification);
  Center().AddObserver<&FacebookServicesHelper::FacebookUserLoadingFailed>(
      this, SocialTexts::FacebookUserLoadingFailedNotification);
  FacebookServicesManager::SharedInstance().GetUserInfo();
}

// Links the account if asked to, then loads the friends if asked to. The link needs a player
// record whose Facebook id differs from the profile's; with equal ids no request is sent.
void FacebookServicesHelper::FacebookUserLoaded(const NSNotification& notification) {
  RemoveFacebookUserInfoLoadingListeners();
  const auto& info = notification.UserInfo;
  if (associate && info.is_object()) {
    const auto id = info.find(std::string(SocialTexts::FacebookIDKey));
    const std::string facebookId = id != info.end() && id->is_string() ? id->get<std::string>() : "";
    const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
    if (user && user->FbID != facebookId) {
      // The earlier id must be saved before the next line overwrites it. With a record of "100"
      // and a profile of "200", pendingLink_ becomes {"200", "100"} and the record reads "200"
      // while the server is still being asked.
      pendingLink_ = PendingLink{facebookId, user->FbID};
      user->FbID = facebookId;
      RemoveFacebookAssociationListeners();
      Center().AddObserver<&FacebookServicesHelper::FacebookAssociationSuccessful>(
          this, VCWebNotifications::FacebookAssociationSuccessful);
      Center().AddObserver<&FacebookServicesHelper::FacebookAssociationUnsuccessful>(
          this, VCWebNotifications::FacebookAssociationUnsuccessful);
      VCWebRequests::AssociateFacebookIDWithAccount(
          user->UserID, facebookId, FacebookServicesManager::SharedInstance().GetAccessToken(), info);
    }
  }
  // Stands outside the link branch, so friends load as well when associate is false or the id was
  // already the same.
  if (loadFriends) GetFacebookFriends();
}

void FacebookServicesHelper::FacebookUserLoadingFailed() { RemoveFacebookUserInfoLoadingListeners(); }

// The record has held the new id since FacebookUserLoaded, so success only has to forget the
// earlier one.
void FacebookServicesHelper::FacebookAssociationSuccessful() {
  RemoveFacebookAssociationListeners();
  pendingLink_.reset();
}

void FacebookServicesHelper::FacebookAssociationUnsuccessful() {
  RemoveFacebookAssociationListeners();
  // The server holds no link to the new id: the record keeps the id it had (unless something
  // else changed it meanwhile), or a retry with the same profile would send nothing.
  if (pendingLink_) {
    const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
    // Only the id this flow wrote is undone. With "200" sent and "100" before, a record at "200"
    // returns to "100", but one that has since become "300" stays.
    if (user && user->FbID == pendingLink_->sent) user->FbID = pendingLink_->before;
    pendingLink_.reset();
  }
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  // With no view the failure goes unshown, but the record has already been put back above.
  if (!alert) return;
  alert->InitWithTitle(Localization::Get(SocialTexts::AssociationFailedTitleKey),
                       Localization::Get(SocialTexts::AssociationFailedMessageKey),
                       Localization::Get(SocialTexts::AssociationFailedButtonKey), "", AlertCallback(), AlertCallback());
  alert->ShowWithAnimation(true);
}

// The handlers are added before GetFriends is called, and their tokens are kept so that exactly
// these two can be removed later.
void FacebookServicesHelper::GetFacebookFriends() {
  RemoveFacebookFriendsLoadingListeners();
  FacebookServicesManager& manager = FacebookServicesManager::SharedInstance();
  friendsReceivedToken_ = manager.FriendsReceivedEvent.Add(
      [this](const std::vector<std::shared_ptr<FacebookFriend>>& friends) { FBFriendsLoaded(friends); });
  friendsFailedToken_ = manager.FriendsFailedEvent.Add([this] { FBFriendsLoadFailed(); });
  manager.GetFriends();
}

// Sends the friends' ids to the server only if at least one of them is missing from the game's
// friends and the friend sync allows it. The sync is asked second, so not at all when nothing is
// missing.
void FacebookServicesHelper::FBFriendsLoaded(const std::vector<std::shared_ptr<FacebookFriend>>& friends) {
  RemoveFacebookFriendsLoadingListeners();
  std::vector<std::string> ids;
  ids.reserve(friends.size());
  for (const auto& entry : friends) ids.push_back(entry->FBId());
  UserDataManager& store = UserDataManager::SharedInstance();
  if (store.CheckFriendExistByFacebookID(ids).empty()) return;
  if (!FriendsSyncManager::SharedInstance().ShouldSyncFacebookFriends()) return;
  // Removing before adding keeps one registration when friends are loaded again before the server
  // has answered.
  Center().RemoveObserver(this, FriendTexts::FBFriendAddedNotification);
  Center().AddObserver<&FacebookServicesHelper::FBFriendAdded>(this, FriendTexts::FBFriendAddedNotification);
  // Every collected id goes, not only the missing ones: the server adds those it does not
  // hold and answers the whole list.
  store.AddFriendsWithFacebookID(ids);
}

void FacebookServicesHelper::FBFriendsLoadFailed() { RemoveFacebookFriendsLoadingListeners(); }

// Listens for one answer only: the first notification ends the observation.
void FacebookServicesHelper::FBFriendAdded() {
  Center().RemoveObserver(this, FriendTexts::FBFriendAddedNotification);
}

void FacebookServicesHelper::RemoveFacebookLoginListeners() {
  Center().RemoveObserver(this, SocialTexts::FacebookLoggedInNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookLogInFailedNotification);
}

void FacebookServicesHelper::RemoveFacebookUserInfoLoadingListeners() {
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadedNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadingFailedNotification);
}

void FacebookServicesHelper::RemoveFacebookAssociationListeners() {
  Center().RemoveObserver(this, VCWebNotifications::FacebookAssociationSuccessful);
  Center().RemoveObserver(this, VCWebNotifications::FacebookAssociationUnsuccessful);
}

void FacebookServicesHelper::RemoveFacebookFriendsLoadingListeners() {
  // Without this check SharedInstance would build and initialise a manager just to remove handlers
  // from it.
  if (!FacebookServicesManager::Exists()) return;
  FacebookServicesManager& manager = FacebookServicesManager::SharedInstance();
  manager.FriendsReceivedEvent.Remove(friendsReceivedToken_);
  manager.FriendsFailedEvent.Remove(friendsFailedToken_);
  // 0 stands for no handler: FacebookEvent raises its counter before giving out a token, so the
  // first is 1 and Remove(0) matches nothing.
  friendsReceivedToken_ = friendsFailedToken_ = 0;
}

// The Facebook flows that screens start: log in, then load the profile, then link the Facebook
// id with the game account, then load the friends and add the missing ones as game friends. Each
// step first drops its own earlier observers, listens for its answer and drops them again when
// it arrives, so a flow can be started again at any time. One instance. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "social/facebook_friend.h"

class FacebookServicesHelper : public NotificationObserver {
 public:
  static FacebookServicesHelper& SharedInstance();

  void Init() {}
  void Login(bool associate, bool loadFriends);
  void GetFacebookUserInfo(bool associate, bool loadFriends);
  void GetFacebookFriends();

  void FacebookLoggedIn();
  void FacebookLogInFailed();
  void FacebookUserLoaded(const NSNotification& notification);
  void FacebookUserLoadingFailed();
  void FacebookAssociationSuccessful();
  void FacebookAssociationUnsuccessful();
  void FBFriendsLoaded(const std::vector<std::shared_ptr<FacebookFriend>>& friends);
  void FBFriendsLoadFailed();
  void FBFriendAdded();

  void RemoveFacebookLoginListeners();
  void RemoveFacebookUserInfoLoadingListeners();
  void RemoveFacebookAssociationListeners();
  void RemoveFacebookFriendsLoadingListeners();

  bool associate = false;
  bool loadFriends = false;

 private:
  // The link under way: the id sent and the id the player record held before it. A failed link
  // puts the earlier id back, so that the same profile asks for the link again next time.
  struct PendingLink {
    std::string sent;
    std::string before;
  };
  std::optional<PendingLink> pendingLink_;
  int friendsReceivedToken_ = 0;
  int friendsFailedToken_ = 0;
};

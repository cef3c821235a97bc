// FriendsController: the modal friends screen. One list: the player's friends, online ones first
// and each group by name (the ICU root collator, stably), with the online count in the header; the
// header's search box finds users by name on the server and shows them in the same list. Each
// time it shows, the friend list is brought in step with the server; presence and friend changes
// rebuild it. The Facebook button adds the player's Facebook friends who play, Game Center
// friends are added when signed in, and the invitation buttons invite by e-mail, SMS, Twitter and
// Facebook (the picker), with the invite reward's popup. Opened by class name, no parameters.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/juv_base_controller.h"

class FacebookFriend;
class Friend;
class JUVActivityView;
class UIEventButton;
class UILabel;
class UIScrollTabs;
class User;
class ViralReward;

class FriendsController : public JUVBaseModalController,
                          public HeaderBarSearchDelegate,
                          public IUIScrollCyclerDataSource,
                          public NotificationObserver {
 public:
  COMPONENT_CLONE(FriendsController)
  using Friends = std::vector<std::shared_ptr<Friend>>;
  using Users = std::vector<std::shared_ptr<User>>;

  Handle<GenericBlackHeaderBar> headerBar;
  Handle<UIEventButton> recentRacersButton;
  Handle<GameObject> listFrontView;
  Handle<UIEventButton> facebookButton;
  Handle<GameObject> facebookSpinner;
  Handle<UIEventButton> twitterButton;
  Handle<UIEventButton> emailButton;
  Handle<UIEventButton> smsButton;
  Handle<UIEventButton> inviteFacebookButton;
  Handle<UILabel> facebookNameLabel;
  Handle<GameObject> facebookConnectedMark;
  Handle<GameObject> noFriendsView;
  Handle<UIScrollCycler> listCycler;
  Handle<UIScrollTabs> scrollTabs;

  Friends displayedFriends;
  std::optional<Friends> sourceFriends;
  std::optional<Users> searchResults;
  Handle<JUVActivityView> searchActivityView;
  int onlineCount = 0;
  bool facebookLoggedIn = false;
  bool facebookFriendsLoaded = false;
  bool facebookFriendsFailed = false;
  bool showingSearchResults = false;
  bool searchInProgress = false;
  bool noResultsAlertShown = false;

  FriendsController() = default;
  FriendsController(const FriendsController& other);
  void RemapReferences(const ObjectMap& map) override;

  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  void Initialize() override;
  using JUVBaseModalController::Initialize;
  void GetUIComponents() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void SearchWithString(const std::string& text) override;
  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

  // The player's friend with that user id (ordinal equality), or null.
  static std::shared_ptr<Friend> GetMyFriend(const std::string& friendId);
  // Makes `friends` equal to `fresh` by friend id: kept friends keep their objects and order,
  // new ones are appended in the fresh list's order.
  static void SyncFriends(Friends& friends, const Friends& fresh);

  void SetupIndexView();
  void NewUserOnline(const NSNotification& notification);
  void RefreshFriendsList(const NSNotification& notification);
  void ResizePanels();
  void RecentRaceTapped();

  // Facebook and Game Center friends.
  void MakeFacebookIconGrayAndStartSpinning();
  void MakeFacebookIconNormalAndStopSpinning(bool connected);
  void FacebookButtonTapped();
  void FacebookLoggedIn(const NSNotification& notification);
  void FacebookLogInFailed(const NSNotification& notification);
  void GetFacebookUserInfo(bool associate);
  void GetFacebookFriends();
  void FacebookUserLoaded(const NSNotification& notification);
  void FacebookUserLoadingFailed(const NSNotification& notification);
  void FBFriendAdded(const NSNotification& notification);
  void GetGameServicesFriends();
  void GameServicesFriendsAdded(const NSNotification& notification);

  // Invitations and the invite reward.
  void EmailButtonTapped();
  void SmsButtonTapped();
  void TwitterButtonTapped();
  void InviteFacebookButtonTapped();
  void InviteFacebookFriendsAfterSignIn(const NSNotification& notification);
  void InviteFacebookFriends();
  void SendFacebookInvites(const std::vector<std::shared_ptr<FacebookFriend>>& selected);
  void ViralRewardCompleted(const NSNotification& notification);

 private:
  Coroutine WaitForFBFriendsLoad();
  Coroutine DisplayViralRewardPopup(std::shared_ptr<ViralReward> reward, double delaySeconds);
  void ShowEmptyState();
  void ObserveFacebookUser();
  void StopObservingLogIn();
  // The rows' list: the player's friends, or none without a signed-in player.
  static Friends* PlayerFriends();

  UIResizeToken resizeToken_;
  int friendsReceivedToken_ = 0;
  int friendsFailedToken_ = 0;
};

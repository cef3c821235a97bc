// AddFriendsController: the add-friends screen class. No screen row names it, so nothing opens
// it; its search, invitation buttons and social log-ins are kept as they stand for whoever makes
// it directly. Main thread only.
#pragma once

#include <string>

#include "foundation/notification_center.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/screens/juv_base_controller.h"

class AddFriendsController : public JUVBaseModalController,
                             public HeaderBarSearchDelegate,
                             public NotificationObserver {
 public:
  COMPONENT_CLONE(AddFriendsController)

  void ViewDidLoad() override { JUVBaseModalController::ViewDidLoad(); }
  void DidReceiveMemoryWarning() {}
  void OnDestroy() override;

  // The friends screen.
  static std::string DependencyClassNameOfScreen();
  // Searches the server without a length check; results open the racer list.
  void SearchWithString(const std::string& text) override;
  void FacebookButtonTapped();
  void EmailButtonTapped();
  void SmsButtonTapped();
  void TwitterButtonTapped();
  void FBFriendAdded(const NSNotification& notification);
  void ViralRewardCompleted(const NSNotification& notification);
  void ViralRewardClosed();
  void FacebookLogInDone(const NSNotification& notification);
  // True when the player's racer licence is complete; else the licence-required alert.
  bool CheckLisceneComplete() { return CheckLicenseCompleted(); }
  static bool CheckLicenseCompleted();
  // The alert shown when an invitation completes with no invite rewards left.
  static void ShowInviteLimitReached();

  // Social-service hooks that do nothing.
  void MakeGameCenterIconGrayAndStartSpinning() {}
  void MakeGameCenterIconNormalAndStopSpinning() {}
  void GameCenterButtonTapped() {}
  void GameCenterCancelled() {}
  void GameCenterDisabled() {}
  void GameCenterLoginDone() {}
  void GetGameCenterFriends() {}
  void GCFriendsLoaded() {}
  void GCFriendsLoadingFailed() {}
  void GCFriendsAdded() {}
  void MakeFacebookIconGrayAndStartSpinning() {}
  void MakeFacebookIconNormalAndStopSpinning() {}
  void UserInfoLoaded() {}
};

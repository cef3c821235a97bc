// RacerDetailsViewController: the modal profile of one racer: a header with the racer's avatar
// and figures, the racer's cars in the visit garage view, and the social actions (add or remove
// friend, ignore or stop ignoring, chat, join the racer's race room, invite to a race). It also
// shows the player's own profile without actions, and computer opponents of a race room. Opened
// by class name with exactly one of the four racer keys of ui/screens/racer_details_link.h; an
// object of another type than its key's counts as absent (logged). Every action goes through the
// player store and the game server, and each answer rebuilds the buttons. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/error.h"
#include "foundation/notification_center.h"
#include "model/thumb_user_car.h"
#include "ui/screens/juv_base_controller.h"

class Friend;
class GenericBlackHeaderBarWithUserAvatar;
class JoinRaceChatHelper;
class JUVActivityView;
class RecentRacer;
class SSUser;
class UIEventButton;
class UITable;
class UIWidget;
class User;
class UserRaceHistory;
class VisitRacerGarageView;

class RacerDetailsViewController : public JUVBaseModalController, public NotificationObserver {
 public:
  COMPONENT_CLONE(RacerDetailsViewController)

  // Set in the prefab.
  Handle<GenericBlackHeaderBarWithUserAvatar> headerBar;
  Handle<UIEventButton> joinButton, chatButton, friendButton, pingButton, ignoreButton;
  Handle<UITable> infoTable;
  Handle<GameObject> pingDecoration;
  Handle<GameObject> carLoadingCover;
  Handle<UIWidget> carBackdrop;
  Handle<GameObject> garageHolder;
  // Made in GetUIComponents.
  Handle<VisitRacerGarageView> garageView;

  std::shared_ptr<::User> user;
  std::shared_ptr<::Friend> friendRecord;
  std::shared_ptr<::SSUser> ssUser;
  std::vector<std::shared_ptr<const IThumbCar>> thumbCars;
  std::shared_ptr<::UserRaceHistory> raceHistory;
  Handle<JUVActivityView> actionSpinner;
  Handle<JUVActivityView> loadingSpinner;
  std::shared_ptr<JoinRaceChatHelper> joinHelper;
  bool isFriend = false;
  bool infoReady = false;
  bool viewLoaded = false;
  bool isOwnProfile = false;

  RacerDetailsViewController() = default;
  RacerDetailsViewController(const RacerDetailsViewController& other);
  ~RacerDetailsViewController() override;

  // A race-history record with the racer's fields.
  static std::shared_ptr<::UserRaceHistory> ToUserRaceHistory(const RecentRacer& racer);

  // Framework operations.
  void GetUIComponents() override;
  void LoadWithData(const NavigationData& data) override;
  static std::string RacerIdIn(const NavigationData& data);
  // The user id of the racer shown, or empty.
  std::string ShownRacerId() const;
  void ViewDidLoad() override;
  void OnDestroy() override;
  void OnBack() override;
  void OnClose() override;
  void RemapReferences(const ObjectMap& map) override;

  // Set-up.
  void SetupHeaderBar();
  void SetupWithUser();
  void SetupWithSSUserAI();
  void FinishSettingUpInfo();
  void SetupControl();
  std::optional<std::string> GetUserIDForCurrentUser() const;

  // Actions.
  void ButtonFriendTapped();
  void ButtonIgnoreTapped();
  void ButtonChatTapped();
  void ButtonJoinTapped();
  void HandlePingButtonTouched();
  void SetPingButtonAsReady();
  void SetPingButtonAsSending();
  void SetPingButtonAsSent();
  void SetPingButtonAsFailed();

  // Answers and notifications.
  void OnProfileLoaded(const std::shared_ptr<::User>& loaded);
  void OnProfileFailed(const Error& error);
  void OnCarSelected(const NSNotification& notification);
  void OnCarLoaded();
  void UpdateUserChatRoom(const NSNotification& notification);
  void AddFriendSuccess(const NSNotification& notification);
  void AddFriendFailed(const NSNotification& notification);
  void NewUserOnline(const NSNotification& notification);
  void EnterChatRoomReply(const NSNotification& notification);
  void EnterChatRoomFailed(const NSNotification& notification);
  void EnterChatRoomCancelled(const NSNotification& notification);

  void InitWithUser(std::shared_ptr<::User> value) { user = std::move(value); }
  void InitWithFriend(std::shared_ptr<::Friend> value) { friendRecord = std::move(value); }
  void InitWithUserRaceHistory(std::shared_ptr<::UserRaceHistory> value) { raceHistory = std::move(value); }

 private:
  bool IsComputerOpponent() const;
  bool TopBarActive() const;
  void ShowCarByUserCar(int32_t position, const std::shared_ptr<const IThumbCar>& car);
  void LeaveAfterFailure();
  void HideLoadingSpinner(bool animated);
  void HideActionSpinner();
  void ShowActionSpinner(const std::string& message, bool dismissOnTap);
  void StopObservingJoin();
  void MoveUpForHiddenTopBar();

  // The scene director's object this screen switched off for a racer without cars.
  Handle<GameObject> deactivatedDirector_;
};

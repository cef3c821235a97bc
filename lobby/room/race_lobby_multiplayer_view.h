// RaceLobbyMultiplayerView: the race room's side panel for one racer picked from the racer list:
// nickname, street credit (event points in a turf-war room), team, avatar, car make, model and
// class, and the buttons Race (issue a live challenge), Add friend (or chat with a friend),
// Report and Close. It follows the racer's presence and the challenge through notifications
// until the challenge is accepted (the lobby goes to betting) or fails. The racer-viewing lobby
// state makes it by class name and attaches it to the lobby. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "lobby/room/race_lobby_abstract_base_view.h"

class AvatarImageView;
class CarClassView;
class JUVActivityView;
class JUVAlertView;
class MisconductReportingHelper;
class SSUser;
class UIEventButton;
class UILabel;
class UISprite;

class RaceLobbyMultiplayerView : public RaceLobbyAbstractBaseView, public NotificationObserver {
 public:
  COMPONENT_CLONE(RaceLobbyMultiplayerView)
  RaceLobbyMultiplayerView() = default;
  // A copy (the prefab's instance) has the prefab's references and none of its state.
  RaceLobbyMultiplayerView(const RaceLobbyMultiplayerView& other);
  ~RaceLobbyMultiplayerView() override;

  // Prefab references.
  Handle<GameObject> contentRoot;
  Handle<CarClassView> carClassView;
  Handle<UILabel> carMakeLabel;
  Handle<UILabel> carModelLabel;
  Handle<UILabel> nicknameLabel;
  Handle<UILabel> scoreLabel;
  Handle<UIEventButton> raceButton;
  Handle<UIEventButton> addFriendButton;
  Handle<UIEventButton> reportButton;
  Handle<UIEventButton> closeButton;
  Handle<UISprite> friendButtonIcon;
  Handle<GameObject> friendActivitySpinner;
  Handle<UISprite> raceButtonBackdrop;
  Handle<UISprite> scoreIcon;
  Handle<AvatarImageView> avatarImage;
  Handle<AvatarImageView> teamImage;
  Handle<UILabel> teamNameLabel;

  Kind SidePanelKind() const override { return Kind::Multiplayer; }

  const std::shared_ptr<SSUser>& UserInst() const { return userInst_; }
  void set_UserInst(std::shared_ptr<SSUser> user);
  bool TurfWarActive() const { return turfWarActive_; }
  void set_TurfWarActive(bool active);
  bool isFriend() const { return isFriend_; }
  bool addFriendPending() const { return addFriendPending_; }
  MisconductReportingHelper* misconductHelper() const { return misconductHelper_.get(); }
  JUVActivityView* activityView() const;
  JUVAlertView* alertView() const;
  bool ConnectingTimerRunning() const { return static_cast<bool>(connectingTimer_); }

  void Initialize() override;
  void Show() override;
  void CleanUp() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void SetCarMakeAndModel(const std::string& make, const std::string& model);
  void SetupFriendButton();
  void SetupViewForTurfWar();

  // Buttons.
  void ButtonAddFriendTouchUpInside();
  void ButtonRaceTouchUpInside();
  void ButtonCloseTouchUpInside();
  void OnReportPushed();
  void OnAvatarTapped();

  void OnConnectingToPlayerTimerExpired();
  void OnActivityViewDismissed();
  void ShowPlayerBusyMessage();

  // Notification handlers.
  void UserJoined(const NSNotification& notification);
  void UserLeft(const NSNotification& notification);
  void UserUpdated(const NSNotification& notification);
  void ChallengeStarted();
  void ChallengeAccepted();
  void ChallengeRejected();
  void IssueChallengeStateExit();
  void IssueChallengeStateChangeRejected(const NSNotification& notification);
  void ChallengeEnded();
  void OpponentCarLockedOrPendingRace(const NSNotification& notification);
  void OfflineModeDetected();
  void OnlineModeDetected();
  void EventPointsUpdated();
  void AddFriendSuccess();
  void AddFriendFailed();

 private:
  void ObserveNotifications();
  bool IsPlayer() const;
  bool IsTeammateInTurfWarRoom() const;
  bool IsShownRacer(const std::shared_ptr<SSUser>& user) const;
  void HideActivityView(bool animated);
  void HideAlertView(bool animated);
  void ShowAlert(const std::string& title, const std::string& message);
  void SetScore(int32_t amount);
  void SetRaceControlsShown(bool race, bool backdrop);
  void Wire(UIEventButton* button, void (RaceLobbyMultiplayerView::*handler)());

  std::shared_ptr<SSUser> userInst_;
  bool turfWarActive_ = false;
  bool isFriend_ = false;
  bool addFriendPending_ = false;
  std::shared_ptr<MisconductReportingHelper> misconductHelper_;
  Handle<JUVActivityView> activityView_;
  Handle<JUVAlertView> alertView_;
  UnityTimerToken connectingTimer_;
};

// The panel's registry row and prefab (not a link target). Once per process.
void RegisterRaceLobbyMultiplayerView();

// TeamMemberDetailsController: the page of one person seen from the team screens: a member of the
// player's team, a member of another team, or a player who applied to the player's team. It
// shows the person's avatar, name, level and rank badge (or the applicant's best time and
// message) above the person's cars in the visit garage, and offers what the player's rank allows
// (change rank, kick, approve, deny, see ui/team_screen_texts.h for the modes) and the person
// actions (friend, chat, join the person's race room, challenge). Opened by class name with the
// team screen parameters; the member, the application and the player record come as objects.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "model/thumb_user_car.h"
#include "teams/member/team_member_texts.h"
#include "ui/screens/juv_base_controller.h"

class AvatarImageView;
class Error;
class JoinRaceChatHelper;
class JUVActivityView;
class JUVMessageBubbleView;
class SSUser;
class TeamApplication;
class TeamMember;
class TeamMemberRankSelectView;
class UIEventButton;
class UILabel;
class UISlider;
class UISprite;
class UITable;
class User;
class UserCar;
class VisitRacerGarageView;

class TeamMemberDetailsController : public JUVBaseModalController, public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamMemberDetailsController)
  TeamMemberDetailsController() = default;
  TeamMemberDetailsController(const TeamMemberDetailsController& other);
  ~TeamMemberDetailsController() override;

  // Member panel.
  Handle<GameObject> MemberPanel;
  Handle<AvatarImageView> MemberAvatar;
  Handle<UILabel> NameLabel;
  Handle<UILabel> LevelLabel;
  Handle<UISlider> LevelProgress;
  Handle<UISprite> RankBadge;
  Handle<UITable> MemberActions;
  Handle<UIEventButton> ChangeRankButton;
  Handle<UIEventButton> KickButton;
  Handle<UIEventButton> ChatButton;
  // Applicant panel.
  Handle<GameObject> ApplicantPanel;
  Handle<AvatarImageView> ApplicantAvatar;
  Handle<UILabel> ApplicantNameLabel;
  Handle<UILabel> ApplicantLevelLabel;
  Handle<UILabel> BestTimeLabel;
  Handle<JUVMessageBubbleView> MessageBubble;
  Handle<UITable> ApplicantActions;
  Handle<UIEventButton> ApproveButton;
  Handle<UIEventButton> DenyButton;
  // Always wired.
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<UIEventButton> AddFriendButton;
  Handle<UIEventButton> JoinButton;
  Handle<UIEventButton> RaceButton;
  Handle<GameObject> GarageHolder;
  Handle<GameObject> CarLoadingIndicator;
  // Made in GetUIComponents.
  Handle<VisitRacerGarageView> GarageView;

  // Framework operations.
  void Awake() override;
  void GetUIComponents() override;
  void LoadWithData(const NavigationData& data) override;
  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void Update() override;
  void OnBack() override;
  void OnClose() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void SetupControl();
  void SetupLayout();

  // Team actions.
  void OnChangeRank();
  void OnKick();
  void OnApprove();
  void OnDeny();
  void VerifyLeadershipChange();
  void VerifyRankChange();
  void PerformRankChange();
  void OnChangeRankSuccess();
  void RemoveApplication();
  // The kick's confirmation, and the rank dialog's.
  void PerformKick();
  void ConfirmRankDialog();

  // Person actions.
  void OnAddFriend();
  void OnChat();
  void OnJoin();
  void BtnRaceClicked();

  // Notifications.
  void OnCarSelected(const NSNotification& notification);
  void OnCarLoaded();
  void RaceChallengeUserCarUpdated(const NSNotification& notification);
  void OnTeamMemberLeft(const NSNotification& notification);
  void UpdateUserChatRoom(const NSNotification& notification);
  void AddFriendSuccess(const NSNotification& notification);
  void AddFriendFailed(const NSNotification& notification);
  void EnterChatRoomReply(const NSNotification& notification);
  void EnterChatRoomFailed(const NSNotification& notification);
  void RaceChallengeResponseChallengeAccepted(const NSNotification& notification);
  void RaceChallengeResponseChallengeRejected(const NSNotification& notification);

  // State, for the tests.
  int ViewState() const { return viewState_; }
  const std::string& MemberID() const { return memberId_; }
  const std::shared_ptr<TeamMember>& Member() const { return member_; }
  const std::shared_ptr<TeamApplication>& Application() const { return application_; }
  const std::shared_ptr<User>& PlayerRecord() const { return record_; }
  const std::vector<std::shared_ptr<const IThumbCar>>& ThumbCars() const { return thumbCars_; }
  const std::shared_ptr<SSUser>& RoomRecord() const { return roomRecord_; }
  bool IsFriend() const { return isFriend_; }
  bool Busy() const { return busy_; }
  bool PageIndicatorShown() const;
  int32_t SelectedRank() const { return selectedRank_; }
  void SetSelectedRank(int32_t rank) { selectedRank_ = rank; }
  TeamMemberRankSelectView* RankPicker() const;

 private:
  // The garage's set-up, the car-selection observer and the friend check, run by every layout.
  void PrepareView();
  bool MemberIsPlayer() const;
  int32_t MemberRank() const;
  std::string MemberName() const;
  void FetchThumbCars(bool withFailure);
  void ShowRankButtons();
  void HidePageIndicator();
  void HideChallengeIndicator(bool animated);
  void CleanUpJoinChatRoomObservers();
  std::shared_ptr<UserCar> ComparedMemberCar() const;

  std::string memberId_;
  std::shared_ptr<TeamMember> member_;
  std::shared_ptr<TeamApplication> application_;
  std::shared_ptr<User> record_;
  std::vector<std::shared_ptr<UserCar>> memberCars_;
  std::vector<std::shared_ptr<const IThumbCar>> thumbCars_;
  // The member's car last loaded in the garage: the challenge's comparison without a car list.
  std::shared_ptr<UserCar> loadedCar_;
  std::shared_ptr<SSUser> roomRecord_;
  std::shared_ptr<JoinRaceChatHelper> joinHelper_;
  int viewState_ = 3;
  int32_t selectedRank_ = 0;
  bool isFriend_ = false;
  bool busy_ = false;
  bool stretchAttached_ = false;
  bool wired_ = false;
  Handle<JUVActivityView> pageIndicator_;
  Handle<JUVActivityView> friendIndicator_;
  Handle<JUVActivityView> challengeIndicator_;
  Handle<TeamMemberRankSelectView> rankPicker_;
};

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

namespace TeamMemberTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
inline constexpr const char* kLevelCaptionKey = "TEAM_MEMBER_LEVEL";  // {0}: the level
inline constexpr const char* kCarErrorTitleKey = "TEAM_MEMBER_CAR_ERROR_TITLE";
inline constexpr const char* kCarErrorMessageKey = "TEAM_MEMBER_CAR_ERROR_MESSAGE";
inline constexpr const char* kRankTitleKey = "TEAM_MEMBER_RANK_TITLE";
inline constexpr const char* kLeaderRankInfoKey = "TEAM_MEMBER_LEADER_RANK_INFO";
// {0}: the name of rank 2; the leader's and another rank's text.
inline constexpr const char* kLeadershipByLeaderKey = "TEAM_MEMBER_LEADERSHIP_BY_LEADER";
inline constexpr const char* kLeadershipKey = "TEAM_MEMBER_LEADERSHIP";
// {0}: promote or demote, {1}: the member's name, {2}: the new rank's name.
inline constexpr const char* kRankChangeKey = "TEAM_MEMBER_RANK_CHANGE";
inline constexpr const char* kPromoteKey = "TEAM_MEMBER_PROMOTE";
inline constexpr const char* kDemoteKey = "TEAM_MEMBER_DEMOTE";
inline constexpr const char* kKickQuestionKey = "TEAM_MEMBER_KICK_QUESTION";  // {0}: the name
inline constexpr const char* kKickKey = "TEAM_MEMBER_KICK";
inline constexpr const char* kTeamFullTitleKey = "TEAM_FULL_TITLE";
inline constexpr const char* kTeamFullMessageKey = "TEAM_FULL_MESSAGE";
inline constexpr const char* kApplicationGoneKey = "TEAM_MEMBER_APPLICATION_GONE";     // 94
inline constexpr const char* kApplicantTakenKey = "TEAM_MEMBER_APPLICANT_HAS_TEAM";   // 89
inline constexpr const char* kJoinedTeamKey = "TEAM_MEMBER_JOINED_TEAM";  // {0}: the team's name
inline constexpr const char* kRemoveFriendKey = "TEAM_MEMBER_REMOVE_FRIEND";
inline constexpr const char* kRemoveKey = "TEAM_MEMBER_REMOVE";
inline constexpr const char* kAddingFriendKey = "TEAM_MEMBER_ADDING_FRIEND";
inline constexpr const char* kFriendAddedKey = "TEAM_MEMBER_FRIEND_ADDED";
inline constexpr const char* kAddFriendFailedKey = "TEAM_MEMBER_ADD_FRIEND_FAILED";
inline constexpr const char* kReconnectTitleKey = "TEAM_MEMBER_RECONNECT_TITLE";
inline constexpr const char* kReconnectMessageKey = "TEAM_MEMBER_RECONNECT_MESSAGE";
inline constexpr const char* kTooFastKey = "TEAM_MEMBER_TOO_FAST";
inline constexpr const char* kNotAvailableKey = "TEAM_MEMBER_NOT_AVAILABLE";
inline constexpr const char* kChallengingKey = "TEAM_MEMBER_CHALLENGING";
// Badge sprites of ranks 1 to 3 (the roster row's), the page's rank presentation.
inline constexpr int kApplicationGoneCode = 94;
inline constexpr int kApplicantTakenCode = 89;
inline constexpr int kRacerGoneCode = 3;
// A challenge is refused when the player's car is rated more than this above the member's.
inline constexpr double kSpeedRatingLimit = 15.0;
inline constexpr float kFadeSeconds = 0.35f;
// The applicant table moves left by its width, its padding and this.
inline constexpr float kApplicantTableShift = 40.0f;
}  // namespace TeamMemberTexts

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

// The registry rows of the member page and the event points screen with their prefab builders,
// and the event points row's prefab (once).
void RegisterTeamMemberScreens();

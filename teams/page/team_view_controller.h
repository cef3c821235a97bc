// TeamViewController: the page of one team: its photo, name, status message, member count
// against the team size limit, the team's city panel, its rank in the live turf-war event and the
// ranked member list. One screen for four situations, chosen by its mode: an invitation to the
// player (Accept, Decline), the player's own team for a rank that handles join requests (Leave,
// Events, Requests, the invite row), the own team for other ranks (Leave, Events), and another
// team the player may apply to (Apply). Opened by class name with the team screen parameters
// (ui/team_screen_texts.h); keeps itself current on the team and turf-war notifications and gives
// way to the team start or search screen once the player has no team. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "teams/page/team_page_texts.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/juv_message_bubble_view.h"

class AvatarImageView;
class Error;
class JUVToolbarButton;
class SSUser;
class Team;
class TeamCityView;
class TeamMember;
class TeamRecruitRequest;
class UIEventButton;
class UILabel;
class UIWidget;

class TeamViewController : public JUVBaseModalController,
                           public IUIScrollCyclerDataSource,
                           public JUVMessageBubbleViewDelegate,
                           public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamViewController)
  TeamViewController() = default;
  TeamViewController(const TeamViewController& other);
  ~TeamViewController() override;

  Handle<AvatarImageView> TeamPhoto;
  Handle<UIEventButton> PhotoButton;
  Handle<UILabel> TeamNameLabel;
  Handle<UILabel> MemberCountLabel;
  Handle<JUVMessageBubbleView> StatusBubble;
  Handle<TeamCityView> CityPanel;
  Handle<UIScrollCycler> MemberList;
  Handle<UIWidget> ListContainer;
  Handle<UIWidget> ListContainerBackground;
  Handle<GameObject> RankDisplay;
  Handle<UILabel> RankLabel;
  Handle<GameObject> HeaderGroup;
  Handle<GameObject> BusyView;
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<GameObject> NonMemberPanel;
  Handle<UIEventButton> AcceptButton;
  Handle<UIEventButton> DeclineButton;
  Handle<GameObject> ManagerPanel;
  Handle<UIEventButton> ManagerLeaveButton;
  Handle<UIEventButton> ManagerEventsButton;
  Handle<JUVToolbarButton> RequestsButton;
  Handle<GameObject> MemberPanel;
  Handle<UIEventButton> MemberLeaveButton;
  Handle<UIEventButton> MemberEventsButton;

  // Framework operations.
  void LoadWithData(const NavigationData& data) override;
  void ViewWillDisappear(bool animated) override;
  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // The bubble's and the list's.
  void OnMessageBubbleViewUpdate(JUVMessageBubbleView* bubble) override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void OnResize();
  void SetupLayout();
  void UserTeamUpdated(const NSNotification& notification);
  void TeamApplicationsUpdated(const NSNotification& notification);
  void ReloadWithNewTeam();
  void SetTimer(UnityTimerToken timer);
  void RemoveRequest();
  void QuitTeam();
  void RemoveTeam();
  std::shared_ptr<TeamMember> GetThisTeamMember(const std::string& userId) const;
  void GoToMemberView(const SSUser& user);
  void PictureTaken(const NSNotification& notification);

  void OnAccept();
  void OnDecline();
  void OnQuit();
  void OnEvents();
  void OnRequests();
  void OnTeamAvatar();

  int Mode() const { return mode_; }
  const std::shared_ptr<Team>& ShownTeam() const { return team_; }
  const std::shared_ptr<TeamRecruitRequest>& Invitation() const { return invitation_; }
  bool Refreshing() const { return refreshing_; }
  bool OwnTeam() const { return ownTeam_; }
  bool Frozen() const { return frozen_; }
  bool AcceptBusy() const { return acceptBusy_; }
  bool ReloadPending() const { return static_cast<bool>(reloadTimer_); }
  const std::vector<std::shared_ptr<TeamMember>>& SortedMembers() const { return sortedMembers_; }

 private:
  bool IsPlayersTeam() const;
  void StopObserving();
  void ObserveTeamNotifications();
  void AfterAcceptedJoin();
  // Out of a team whose accepted join was shown and then refused, as a leaving member goes.
  static void LeaveAcceptedTeam(const std::optional<std::string>& previousTeam);
  void ShowTeamGoneAlert();
  void StartReload();
  // The start screen when the player may make a team or holds an invitation, else the search.
  static const char* NoTeamScreen();

  std::shared_ptr<Team> team_;
  std::shared_ptr<TeamRecruitRequest> invitation_;
  int mode_ = 2;
  bool refreshing_ = false;
  bool ownTeam_ = false;
  bool frozen_ = false;
  bool acceptBusy_ = false;
  bool stretchAttached_ = false;
  bool wired_ = false;
  std::vector<std::shared_ptr<TeamMember>> sortedMembers_;
  UnityTimerToken reloadTimer_;
  GameObject* rowPrefab_ = nullptr;
  std::string placeholderKey_ = TeamPageTexts::kPlaceholderKey;
  Vector3 headerStart_;
  Vector3 headerShifted_;
  Vector3 rankStart_;
  Vector3 rankShifted_;
  UIResizeToken resizeToken_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

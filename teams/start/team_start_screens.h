// The team screens of a player without a team and around join applications: the start screen
// (create, find, the invitations received), the team search with its rows (the player's own
// applications first, then the teams found), the join-request screen of a team's managers
// (applicants, deny all, invite) and the join message a visitor writes when applying. All are
// created by class name (ui/team_screen_texts.h) and read the player's team, applications and
// invitations from the player store. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/notification_center.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/display/image_views.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class AvatarImageView;
class JUVActivityView;
// Team, TeamApplication and TeamRecruitRequest are only named here. A shared_ptr member allows an
// incomplete type, but code that looks inside one has to include its model header.
class Team;
class TeamApplication;
class TeamMemberCell;
class TeamRecruitRequest;
class UIEventButton;
class UIInput;
class UILabel;
class UIWidget;

namespace TeamStartTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
// Start screen.
inline constexpr const char* kNoInvitationsKey = "TEAM_START_NO_INVITATIONS";
inline constexpr const char* kHasInvitationsKey = "TEAM_START_HAS_INVITATIONS";
// teamstart::Format replaces one mark per call, so a text with both {0} and {1} takes two calls.
inline constexpr const char* kInvitationCountKey = "TEAM_START_INVITATION_COUNT";  // {0} {1}
inline constexpr const char* kInvitationSingularKey = "TEAM_START_INVITATION_ONE";
inline constexpr const char* kInvitationPluralKey = "TEAM_START_INVITATION_MANY";
// Search.
inline constexpr const char* kSearchTitleKey = "TEAM_SEARCH_TITLE";
inline constexpr const char* kSearchTooShortKey = "TEAM_SEARCH_TOO_SHORT";
inline constexpr const char* kSearchingKey = "TEAM_SEARCHING";
inline constexpr const char* kTeamGoneTitleKey = "TEAM_SEARCH_GONE_TITLE";
inline constexpr const char* kTeamGoneMessageKey = "TEAM_SEARCH_GONE_MESSAGE";
// teamstart::MemberLimitText fills the mark from the game settings' NumberOfTeamMembersLimit: the
// text "/{0}" with a limit of 50 becomes "/50".
inline constexpr const char* kMemberLimitKey = "TEAM_MEMBER_LIMIT";  // {0}
// Join requests.
inline constexpr const char* kRequestCountOneKey = "TEAM_REQUESTS_COUNT_ONE";    // {0}
inline constexpr const char* kRequestCountManyKey = "TEAM_REQUESTS_COUNT_MANY";  // {0}
inline constexpr const char* kNoRequestsHeaderKey = "TEAM_REQUESTS_NONE";
inline constexpr const char* kDenyAllMessageKey = "TEAM_REQUESTS_DENY_ALL_MESSAGE";
inline constexpr const char* kDenyAllConfirmKey = "TEAM_REQUESTS_DENY_ALL_CONFIRM";
inline constexpr const char* kNoTeamPlaceholder = "-";
// Join message.
inline constexpr const char* kDefaultJoinMessageKey = "TEAM_JOIN_DEFAULT_MESSAGE";
// Button titles: a found team's Join, the join message's Send and Cancel.
inline constexpr const char* kJoinButtonKey = "TEAM_JOIN";
inline constexpr const char* kSendRequestKey = "TEAM_JOIN_SEND";
inline constexpr const char* kCancelRequestKey = "TEAM_JOIN_CANCEL";

// Prefabs of the rows.
inline constexpr const char* kTeamCellPrefab = "Teams/TeamCell";

// Search texts of 1 to this many code points are refused.
inline constexpr size_t kShortestRefusedSearch = 1;
// Both ends are inclusive, so lengths 1 and 2 are refused, while an empty text lies outside the
// range. The count is in code points, not bytes: one accented letter counts as 1 although UTF-8
// stores it in two bytes.
inline constexpr size_t kLongestRefusedSearch = 2;
// The application fetch's "no applications" answer.
inline constexpr int kNoApplicationsCode = 84;
inline constexpr float kDenyAllFadeSeconds = 0.35f;
// A fraction of a height rather than a length: a height of 640 units gives a list of 350.
inline constexpr float kListHeightShare = 0.546875f;
inline constexpr float kStartContainerInset = 295.0f;
inline constexpr float kContainerInset = 290.0f;

// The notification the join message posts once an application went out.
inline constexpr const char* kTeamSearchReloadNotification = "TeamSearchReloadNotification";
}  // namespace TeamStartTexts

// A row of the start screen (an invitation) or of the search (a team or the player's own
// application).
class TeamCell : public UIView {
 public:
  COMPONENT_CLONE(TeamCell)
  using Callback = std::function<void(TeamCell*)>;

  Handle<AvatarImageView> TeamPhoto;
  Handle<UILabel> TeamNameLabel;
  Handle<UILabel> MemberCountLabel;
  Handle<UILabel> MemberLimitLabel;
  Handle<GameObject> InvitationGroup;
  Handle<UILabel> InviterNameLabel;
  Handle<AvatarImageView> InviterPhoto;
  Handle<GameObject> AppliedMarker;
  Handle<GameObject> JoinGroup;
  Handle<UIEventButton> JoinButton;
  Handle<UIEventButton> RowButton;

  void GetUIComponents() override;
  using UIView::Initialize;
  // An overload declared here would hide UIView's own Initialize by name; the using line above
  // keeps both callable on a cell.
  void Initialize(bool showJoinButton, Callback onSelect);
  // A row gets its content through one of these three setters, depending on whether it stands for
  // a team, an application or an invitation. The matching getters below let the selection callback
  // find out what the row holds.
  void set_TeamInst(std::shared_ptr<Team> team);
  void set_TeamApplicationInst(std::shared_ptr<TeamApplication> application);
  void set_TeamRecruitRequest(std::shared_ptr<TeamRecruitRequest> invitation);
  void SetupLayout();
  void OnTap();
  void OnJoin();
  // Has to stay in step with the Handle members above: one that is left out would keep pointing at
  // the part of the object the cell was cloned from.
  void RemapReferences(const ObjectMap& map) override;

  const std::shared_ptr<Team>& TeamInst() const { return team_; }
  const std::shared_ptr<TeamApplication>& TeamApplicationInst() const { return application_; }
  const std::shared_ptr<TeamRecruitRequest>& RecruitRequest() const { return invitation_; }
  bool ShowJoinButton() const { return showJoinButton_; }

 private:
  void ShowTeamPhoto(const std::string& teamId);
  // All three start null, so a reader has to test the one it wants before using it.
  std::shared_ptr<Team> team_;
  std::shared_ptr<TeamApplication> application_;
  std::shared_ptr<TeamRecruitRequest> invitation_;
  // Called with the row itself, so one function can serve a whole list. It is empty until one is
  // supplied, and calling an empty std::function throws.
  Callback onSelect_;
  bool showJoinButton_ = false;
  bool wired_ = false;
};

// The start screen, which is also the data source of its own InvitationList: the cycler asks it
// for the number of rows, for new row objects and for the content of the row at an index. The two
// notification handlers let it follow changes of the player's team and invitations while it is
// open.
class TeamStartController : public JUVBaseModalController,
                            public IUIScrollCyclerDataSource,
                            public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamStartController)
  TeamStartController() = default;
  // Written by hand because a memberwise copy would make both screens hold the same alive_ flag,
  // and clearing it for one would then clear it for the other.
  TeamStartController(const TeamStartController& other);
  ~TeamStartController() override;

  Handle<UIScrollCycler> InvitationList;
  Handle<UIWidget> ListContainer;
  Handle<GameObject> HeaderGroup;
  Handle<UILabel> HeaderLabel;
  Handle<UILabel> ExplanationLabel;
  Handle<GameObject> NoInvitationsView;
  Handle<GameObject> CreateGroup;
  Handle<GameObject> FindGroup;
  Handle<UIEventButton> CreateButton;
  Handle<UIEventButton> FindButton;
  Handle<UIEventButton> CloseButton;

  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void ResizePanels();
  void SetupLayout();
  void UserTeamUpdated(const NSNotification& notification);
  void TeamRecruitsUpdated(const NSNotification& notification);
  void OnFind();
  void OnCreate();

  const std::vector<std::shared_ptr<TeamRecruitRequest>>& Invitations() const { return invitations_; }
  bool LaidOut() const { return laidOut_; }

 private:
  // The screen holds its own list of shared pointers, so the invitations behind the rows stay
  // alive, with their indexes unchanged, even if the player store replaces its list.
  std::vector<std::shared_ptr<TeamRecruitRequest>> invitations_;
  // Null until the prefab is found; teamstart::NewRow answers a null prefab with a null row, so a
  // new row has to be tested before use.
  GameObject* rowPrefab_ = nullptr;
  Vector3 createPosition_;
  Vector3 findPosition_;
  // Tells whether the two positions above have been recorded. A zero vector is a valid position,
  // so the vectors can't show this themselves.
  bool positionsTaken_ = false;
  bool wired_ = false;
  bool laidOut_ = false;
  UIResizeToken resizeToken_;
  // A callback that may run after the screen is gone can keep a copy of this pointer and test the
  // flag before it touches the controller. The flag lives on the heap, so it can be read even when
  // the controller can't.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The team search. Text from the header bar comes in through SearchWithString, and the answer is
// shown through the same three data source methods as on the start screen. The list joins two
// sources, applications first: with 2 applications and 5 teams found, rows 0 and 1 are
// applications and row 2 is the first team, so an index has to be reduced by the number of
// applications before it is used on results_.
class TeamFindController : public JUVBaseModalController,
                           public IUIScrollCyclerDataSource,
                           public HeaderBarSearchDelegate,
                           public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamFindController)
  TeamFindController() = default;
  // As on the start screen, a copy needs an alive_ flag of its own rather than a share in the
  // source's.
  TeamFindController(const TeamFindController& other);
  ~TeamFindController() override;

  Handle<GenericBlackHeaderBar> HeaderBar;
  Handle<UIScrollCycler> ResultList;
  Handle<UIWidget> ListContainer;

  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void SearchWithString(const std::string& text) override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void ResizePanels();
  void SetupLayout();
  void TeamUpdated(const NSNotification& notification);
  void JoinTeam(const std::shared_ptr<Team>& team);
  void SearchTeams(const std::string& text);
  // The receiving end of kTeamSearchReloadNotification, which the join message posts after an
  // application went out. The two screens need no pointer to each other for this.
  void OnTeamSearchReloadDelegate(const NSNotification& notification);

  const std::vector<std::shared_ptr<Team>>& Results() const { return results_; }
  const std::vector<std::shared_ptr<TeamApplication>>& Applications() const { return applications_; }
  bool Searching() const { return searching_; }
  int SearchesSent() const { return searchesSent_; }

 private:
  using Teams = std::vector<std::shared_ptr<Team>>;
  // The success function takes the teams by value, so the receiver can move the list into place
  // instead of copying each shared pointer.
  void SearchTeamsWithDelegates(const std::string& text, std::function<void(Teams)> success);
  std::string FieldText() const;
  bool ShowsBackButton();
  void HideActivity();

  // Kept apart from results_ because the two lists come from different sources and can change
  // independently; a change in the length of this one shifts the row index of every team found.
  std::vector<std::shared_ptr<TeamApplication>> applications_;
  Teams results_;
  bool searching_ = false;
  int searchesSent_ = 0;
  Handle<JUVActivityView> activityView_;
  GameObject* rowPrefab_ = nullptr;
  bool wired_ = false;
  UIResizeToken resizeToken_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The managers' view of the applications to their team. It is the data source of ApplicantList and
// listens to two kinds of change: TeamApplicationsUpdate for the applicants and TeamUpdated for
// the team itself.
class TeamRequestController : public JUVBaseModalController,
                              public IUIScrollCyclerDataSource,
                              public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamRequestController)
  TeamRequestController() = default;
  TeamRequestController(const TeamRequestController& other);
  ~TeamRequestController() override;

  Handle<AvatarImageView> TeamPhoto;
  Handle<UILabel> MemberCountLabel;
  Handle<UILabel> MemberLimitLabel;
  Handle<UILabel> HeaderLabel;
  Handle<GameObject> NoApplicationsView;
  Handle<GameObject> DenyAllGroup;
  Handle<UIEventButton> DenyAllButton;
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<UIEventButton> InviteButton;
  Handle<UIScrollCycler> ApplicantList;
  Handle<UIWidget> ListContainer;

  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void ResizeClippingArea();
  void SetupLayout();
  void TeamApplicationsUpdate(const NSNotification& notification);
  void TeamUpdated(const NSNotification& notification);
  void OnDeny();
  void OnInvite();

  const std::shared_ptr<Team>& ShownTeam() const { return team_; }

 private:
  void DenyAll();
  // Applicant rows are TeamMemberCell objects, not the TeamCell rows of the start and search
  // lists, so this screen's row prefab has to carry that class.
  void OpenApplicant(TeamMemberCell* row);
  // Null until a team is known, so ShownTeam can return an empty pointer.
  std::shared_ptr<Team> team_;
  bool denyFading_ = false;
  GameObject* rowPrefab_ = nullptr;
  bool wired_ = false;
  UIResizeToken resizeToken_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The entry form for the message sent with an application. Unlike the other screens here it
// derives from UIViewController directly, has no list to feed and keeps no alive_ flag.
class TeamJoinMessageEntryController : public UIViewController, public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamJoinMessageEntryController)
  TeamJoinMessageEntryController() = default;
  TeamJoinMessageEntryController(const TeamJoinMessageEntryController& other);
  ~TeamJoinMessageEntryController() override;

  Handle<UIInput> MessageField;
  Handle<UIEventButton> SubmitButton;
  Handle<UIEventButton> CancelButton;
  // Set by the presenting team page.
  std::shared_ptr<Team> team;

  void LoadWithData(const NavigationData& data) override;
  // The empty override keeps the base class's ViewDidAppear from running for this screen.
  void ViewDidAppear(bool /*animated*/) override {}
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnSubmit();
  void OnCancel();
  void OnTextFieldSubmitted();
  bool Sending() const { return sending_; }

 private:
  bool wired_ = false;
  bool sending_ = false;
};

// The registry rows of the five screens' classes with their prefab builders, and the row prefab.
void RegisterTeamStartScreens();

// The screens that found a team and fill it: the creation screen (name checked with the server,
// description, team type, required level and photo; cash and level checks; the creation request,
// the photo upload, the confirmation and the socket join), its two pickers shown inside alerts
// (team type and required level), and the member invitation screen (the players a team may
// recruit, a search, and an invitation sent over the main socket). All are created by class name
// (ui/team_screen_texts.h). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "model/text_limits.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class AvatarUploadHelper;
class Team;
class TeamRecruitRequest;
class TeamType;
class Texture2D;
class UICenterOnChild;
class UIEventButton;
class UIGrid;
class UIInput;
class UILabel;
class UIPanel;
class UIWidget;
class User;

namespace TeamCreateTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
inline constexpr const char* kNamePlaceholderKey = "TEAM_CREATE_NAME_PLACEHOLDER";
inline constexpr const char* kCreateFormatKey = "TEAM_CREATE_BUTTON";        // {0}: the cost in thousands
inline constexpr const char* kLevelLabelFormatKey = "TEAM_CREATE_LEVEL";     // {0}: the level
inline constexpr const char* kLevelRowFormatKey = "TEAM_CREATE_LEVEL_ROW";   // {0}: the level
inline constexpr const char* kTypeZeroKey = "TEAM_CREATE_TYPE_0";  // the type of TeamTypeID 0
inline constexpr const char* kTypeOneKey = "TEAM_CREATE_TYPE_1";   // the type of TeamTypeID 1
inline constexpr const char* kNameTakenKey = "TEAM_CREATE_NAME_TAKEN";
inline constexpr const char* kEnterNameKey = "TEAM_CREATE_ENTER_NAME";
inline constexpr const char* kNotEnoughCashKey = "TEAM_CREATE_NOT_ENOUGH_CASH";
inline constexpr const char* kLevelTitleKey = "TEAM_CREATE_LEVEL_TITLE";
inline constexpr const char* kLevelMessageKey = "TEAM_CREATE_LEVEL_MESSAGE";  // {0}: the requirement
inline constexpr const char* kCreatedKey = "TEAM_CREATE_DONE";
inline constexpr const char* kPhotoFailedKey = "TEAM_CREATE_PHOTO_FAILED";
inline constexpr const char* kTypePickerTitleKey = "TEAM_CREATE_TYPE_TITLE";
inline constexpr const char* kLevelPickerTitleKey = "TEAM_CREATE_LEVEL_PICKER_TITLE";
inline constexpr const char* kFailureTitleKey = "TEAM_CREATE_FAILED_TITLE";
inline constexpr const char* kNoCashFailureKey = "TEAM_CREATE_FAILED_CASH";     // code 94
inline constexpr const char* kOtherFailureKey = "TEAM_CREATE_FAILED_OTHER";     // code 114
inline constexpr const char* kErrorTitleKey = "TEAM_CREATE_ERROR_TITLE";        // codes 112, 113
// Invitations.
inline constexpr const char* kTeamFullTitleKey = "TEAM_FULL_TITLE";
inline constexpr const char* kTeamFullMessageKey = "TEAM_INVITE_FULL_MESSAGE";
inline constexpr const char* kInviteFailedTitleKey = "TEAM_INVITE_FAILED_TITLE";
inline constexpr const char* kInviteRefusedKey = "TEAM_INVITE_REFUSED";  // code 94

// The currency store and its back-button parameter.
inline constexpr const char* kCurrencyStoreClassName = "CurrencyController";
inline constexpr const char* kStoreShowBackKey = "showBack";
// The name's colours: checked free (or not checked), and refused by the check.
inline constexpr Color kNameColor = Color::white();
inline constexpr Color kNameWarningColor{0.9f, 0.2f, 0.2f, 1.0f};
inline constexpr int kNameLimit = TextLimits::kLongestTeamName;
inline constexpr float kEditSeconds = 0.35f;
inline constexpr float kOverlayStartAlpha = 0.3f;
inline constexpr float kOverlayAlpha = 0.65f;
inline constexpr float kWidenedNameShare = 0.75f;
inline constexpr float kDescriptionShare = 0.85f;
inline constexpr float kDescriptionEditingDrop = 120.0f;
inline constexpr float kListHeightShare = 0.546875f;
inline constexpr float kContainerInset = 290.0f;
// The creation refusals the screen tells apart.
inline constexpr int kNoCashCode = 94;
inline constexpr int kNameTakenCode = 83;
inline constexpr int kNameTooLongCode = 112;
inline constexpr int kInTeamCode = 113;
inline constexpr int kOtherCode = 114;
inline constexpr int kInviteRefusedCode = 94;
}  // namespace TeamCreateTexts

// The type-label rule: type 0 and 1 have texts of their own, any other its description.
std::string TeamTypeLabelText(const TeamType* type);

// A picker of the creation form: a list in a panel raised one depth above the view's own, with
// rows its kind builds on Awake and a centring that tells the kind when it has finished; the
// kind hands the centred row's value to the callback.
class TeamPickerView : public UIView {
 public:
  using Callback = std::function<void(int)>;

  Handle<UIPanel> ListPanel;
  Handle<UICenterOnChild> Centering;

  void Awake() override;
  void Start() override;
  void RemapReferences(const ObjectMap& map) override;
  using UIView::Initialize;
  void Initialize(Callback callback) { callback_ = std::move(callback); }

 protected:
  // The rows, built once.
  virtual void BuildRows() = 0;
  // The centring has come to rest on a row.
  virtual void CenteringFinished() = 0;

  Callback callback_;

 private:
  Vector3 listPosition_;
};

// The team-type picker: one row per team type of the catalogue, named by its position.
class TeamTypeSelectView : public TeamPickerView {
 public:
  COMPONENT_CLONE(TeamTypeSelectView)
  static constexpr const char* kClassName = "TeamTypeSelectView";

  Handle<GameObject> Rows;

  void RemapReferences(const ObjectMap& map) override;
  void SetCurrentTeamType(int index);
  int TableView(int /*section*/) const;
  void CenterSelectView();
  void OnTypeScrollViewCentered();
  void ScrollViewDidScroll(int index);

  int currentTeamTypeID = 0;
  int CenteredIndex() const { return centeredIndex_; }

 protected:
  void BuildRows() override;
  void CenteringFinished() override { OnTypeScrollViewCentered(); }

 private:
  int centeredIndex_ = 0;
};

// The required-level picker: rows for levels 1 to the game's level limit, named 0, 1, ….
class TeamLevelSelectView : public TeamPickerView {
 public:
  COMPONENT_CLONE(TeamLevelSelectView)
  static constexpr const char* kClassName = "TeamLevelSelectView";

  // The first row (named 0); the others are copies of it.
  Handle<UILabel> RowTemplate;
  Handle<UIGrid> RowGrid;

  void RemapReferences(const ObjectMap& map) override;
  void SetCurrentLevel(int level);
  void CenterOnObject();
  void OnLevelScrollViewCentered();
  void ScrollViewDidScroll(int index);
  void Recenter();

  int CurrentLevel = 1;
  int RowCount() const;

 protected:
  void BuildRows() override;
  void CenteringFinished() override { OnLevelScrollViewCentered(); }

 private:
  int centerIndex_ = -1;
  bool built_ = false;
};

class TeamCreateController : public JUVBaseModalController, public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamCreateController)
  TeamCreateController() = default;
  TeamCreateController(const TeamCreateController& other);
  ~TeamCreateController() override;

  Handle<UIInput> NameField;
  Handle<UIInput> DescriptionField;
  Handle<GameObject> DescriptionPanel;
  Handle<UILabel> TeamTypeLabel;
  Handle<UIEventButton> TeamTypeButton;
  Handle<UILabel> LevelLabel;
  Handle<UIEventButton> LevelButton;
  Handle<AvatarImageView> TeamPhoto;
  Handle<UIEventButton> PhotoButton;
  Handle<UIEventButton> CreateButton;
  Handle<UILabel> CreateLabel;
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<UIWidget> Overlay;
  Handle<UIWidget> FormGroup;

  void ViewWillAppear(bool animated) override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnCreate();
  void OnTeamType();
  void OnLevel();
  void OnCustomize();
  void DismissKeyboard();
  void PictureTaken(const NSNotification& notification);
  void TeamCreated();
  void SearchName();
  void OnTeamNameDidBeginEditing();
  void OnTeamNameDidEndEditing();
  void OnTeamNameSubmit();
  void OnTeamDescriptionDidBeginEditing();
  void OnTeamDescriptionDidEndEditing();
  void OnTeamDescriptionSubmit();

  bool IsSearching() const { return searching_; }
  bool NameTaken() const { return nameTaken_; }
  bool Creating() const { return creating_; }
  bool PhotoChosen() const { return photoChosen_; }
  int TeamTypeIndex() const { return teamTypeIndex_; }
  int RequiredLevel() const { return requiredLevel_; }
  const std::shared_ptr<Team>& BuiltTeam() const { return team_; }

 private:
  void Completion();
  void CreationFailed(int code, const std::string& description);
  void ShowTypeLabel();
  void ShowLevelLabel();
  void SetEditingButtons(bool enabled);
  void FadeForm(float to);

  std::shared_ptr<Team> team_;
  int teamTypeIndex_ = 0;
  int requiredLevel_ = 1;
  int pendingTypeIndex_ = 0;
  int pendingLevel_ = 1;
  bool searching_ = false;
  bool nameTaken_ = false;
  bool photoChosen_ = false;
  bool creating_ = false;
  bool nameFocused_ = false;
  bool descriptionFocused_ = false;
  std::string logoURL_;
  std::shared_ptr<Texture2D> photo_;
  Handle<TeamTypeSelectView> typePicker_;
  Handle<TeamLevelSelectView> levelPicker_;
  Vector2 nameSize_;
  Vector2 widenedNameSize_;
  Vector3 descriptionRest_;
  Vector3 descriptionEditing_;
  bool wired_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TeamInviteMembersController : public JUVBaseModalController,
                                    public IUIScrollCyclerDataSource,
                                    public HeaderBarSearchDelegate,
                                    public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamInviteMembersController)
  TeamInviteMembersController() = default;
  TeamInviteMembersController(const TeamInviteMembersController& other);
  ~TeamInviteMembersController() override;

  Handle<GenericBlackHeaderBar> HeaderBar;
  Handle<UIScrollCycler> PlayerList;
  Handle<UIWidget> ListContainer;
  Handle<GameObject> NoPlayersView;

  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool /*animated*/) override {}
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

  void ResizeClippingArea();
  void TeamRecruitRequestsUpdated(const NSNotification& notification);
  void SetupLayout();
  void InviteUser(const std::shared_ptr<User>& user);
  void SearchMembers();
  bool WasInvited(const User& user) const;

  const std::vector<std::shared_ptr<User>>& Players() const { return players_; }
  const std::shared_ptr<Team>& InvitingTeam() const { return team_; }
  bool Searching() const { return searching_; }
  bool Inviting() const { return inviting_; }
  bool LaidOut() const { return laidOut_; }

 private:
  using Requests = std::vector<std::shared_ptr<TeamRecruitRequest>>;
  const Requests& InvitedRequests() const;
  // The players of a list or search reply, the search guard cleared.
  void TakePlayers(const std::vector<std::shared_ptr<User>>& users);
  // A failed list: the guard cleared, the error logged, the empty view when nothing is shown.
  void ListFailed(const char* what, int code);

  std::shared_ptr<Team> team_;
  std::vector<std::shared_ptr<User>> players_;
  // The screen's own list until the team's invitation list arrives; then the player store's.
  Requests ownRequests_;
  bool invitationsLoaded_ = false;
  bool playersLoaded_ = false;
  bool searching_ = false;
  bool inviting_ = false;
  bool laidOut_ = false;
  GameObject* rowPrefab_ = nullptr;
  bool wired_ = false;
  UIResizeToken resizeToken_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The registry rows of the creation screen, its two pickers and the invitation screen.
void RegisterTeamCreateScreens();

/*
 * Runs the screen that lists a player's team invitations and offers to create or find a team.
 * LoadWithData puts the fetched invitations in the player store; the notification of a changed
 * list makes TeamRecruitsUpdated copy them into invitations_ and call SetupLayout. The list then
 * reads that copy through NumberOfViews, CreateView and ConfigureViewAtIndex. GetUIComponents has
 * to run before the first SetupLayout, because it connects the list and notes where the two button
 * groups stand. Once the player has a team, UserTeamUpdated leads on to the team page.
 */
#include "teams/start/team_start_controller.h"

#include "api/vc_web_team_requests.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "model/team_application.h"
#include "teams/start/team_start_texts.h"
#include "teams/start/team_cell.h"
#include "teams/start/team_start_support.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"

using namespace teamstart;
namespace S = TeamScreenTexts;

// Copies the handles and leaves the rest at its default initializers. A clone therefore wires its
// own buttons, reads its own group positions and has its own alive_ flag; with a shared flag,
// destroying one controller would mark the other as gone.
TeamStartController::TeamStartController(const TeamStartController& other)
    : JUVBaseModalController(other),
      IUIScrollCyclerDataSource(other),
      NotificationObserver(other),
      InvitationList(other.InvitationList),
      ListContainer(other.ListContainer),
      HeaderGroup(other.HeaderGroup),
      HeaderLabel(other.HeaderLabel),
      ExplanationLabel(other.ExplanationLabel),
      NoInvitationsView(other.NoInvitationsView),
      CreateGroup(other.CreateGroup),
      FindGroup(other.FindGroup),
      CreateButton(other.CreateButton),
      FindButton(other.FindButton),
      CloseButton(other.CloseButton) {}

TeamStartController::~TeamStartController() {
  *alive_ = false;
  // Repeats the step of OnDestroy, so that the center keeps no pointer to this object when it is
  // deleted without that call.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// Runs on a clone, whose copied handles still name the children of its source. A handle left out
// here would make the clone change the other screen's widgets.
void TeamStartController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  InvitationList = map.Map(InvitationList);
  ListContainer = map.Map(ListContainer);
  HeaderLabel = map.Map(HeaderLabel);
  ExplanationLabel = map.Map(ExplanationLabel);
  for (auto* group : {&HeaderGroup, &NoInvitationsView, &CreateGroup, &FindGroup}) *group = map.Map(*group);
  for (auto* button : {&CreateButton, &FindButton, &CloseButton}) *button = map.Map(*button);
}

void TeamStartController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // Tested first because this method can run more than once; CreateView makes the same test and so
  // loads the prefab if it is still unset.
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamStartTexts::kTeamCellPrefab);
  if (UIScrollCycler* list = InvitationList.Get()) {
    // Set ahead of Initialize, so that the list already has its data source should it ask for rows
    // there.
    list->DataSourceDelegate = this;
    list->Initialize();
    const Vector2 screen = Nav().GetScreenDimensions();
    if (screen.x > 0) list->SetPanelDimensions({screen.x, TeamStartTexts::kListHeightShare * screen.y});
  }
  // Read once, because SetupLayout later moves FindGroup. The prefab puts the groups at x -200 and
  // 200; a second reading after Find had moved to -200 would record -200 for both, and the groups
  // would overlap as soon as creating a team was allowed again.
  if (!positionsTaken_) {
    positionsTaken_ = true;
    if (GameObject* create = CreateGroup.Get()) createPosition_ = create->transform()->localPosition;
    if (GameObject* find = FindGroup.Get()) findPosition_ = find->transform()->localPosition;
  }
  // Wired once: a second collection never registers a handler twice.
  if (!wired_) {
    wired_ = true;
    TeamScreenParts::Route<TeamStartController>(this, CreateButton.Get(), &TeamStartController::OnCreate);
    TeamScreenParts::Route<TeamStartController>(this, FindButton.Get(), &TeamStartController::OnFind);
    // OnClose is inherited; this class declares handlers only for the other two buttons.
    TeamScreenParts::Route<TeamStartController>(this, CloseButton.Get(), &TeamStartController::OnClose);
  }
}

void TeamStartController::Initialize() {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamStartTexts::kTitleKey));
  // Takes what the store holds now, so the list can count rows before the fetch returns. The
  // labels and groups still wait for SetupLayout.
  invitations_ = Store().teamRecruitRequests();
  auto& center = NSNotificationCenter::DefaultCenter();
  // Removing first keeps a repeated Initialize from registering the same handlers twice, which
  // would lay out the screen twice for each update.
  center.RemoveObserver(this);
  center.AddObserver<&TeamStartController::UserTeamUpdated>(this, UserDataManager::UserTeamUpdatedNotification);
  center.AddObserver<&TeamStartController::TeamRecruitsUpdated>(this,
                                                                UserDataManager::TeamRecruitRequestsUpdatedNotification);
  ResizePanels();
  // The listener captures a handle rather than this, so a resize that comes after the controller
  // is gone finds nothing and does nothing.
  const Handle<TeamStartController> self = ObjectMap::HandleOf(this);
  resizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (TeamStartController* screen = self.Get()) screen->ResizePanels();
  });
}

void TeamStartController::ResizePanels() {
  const Vector2 screen = Nav().GetScreenDimensions();
  // Without a known screen height the subtraction below would give a negative size, so the
  // container keeps the one it has.
  if (screen.y <= 0) return;
  if (UIWidget* container = ListContainer.Get()) {
    container->SetDimensions(static_cast<float>(container->width()), screen.y - TeamStartTexts::kStartContainerInset);
  }
}

void TeamStartController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  ViewWillAppear(true);
  // The prefab sets a depth only on the list's panel, so the container's place relative to it is
  // settled here, after the base class has done its loading.
  RaiseContainerAboveList(InvitationList.Get(), ListContainer.Get());
}

void TeamStartController::ViewWillAppear(bool /*animated*/) {}

void TeamStartController::LoadWithData(const NavigationData& /*data*/) {
  // The screen lays itself out only when the invitation list arrives (or changes otherwise); a
  // failed fetch leaves it as it was, unreported.
  VCWebTeamRequests::GetTeamInvitations(
      [](const std::vector<std::shared_ptr<TeamRecruitRequest>>& invitations) {
        // Captures nothing of the controller, so a reply that arrives after the screen has closed
        // still updates the store.
        Store().SetteamRecruitRequests(invitations);
      },
      nullptr);
}

void TeamStartController::OnDestroy() {
  *alive_ = false;
  // Notifications and the resize listener are dropped before the base class tears down, so neither
  // can call into a half-destroyed screen.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resizeToken_ = {};
  JUVBaseModalController::OnDestroy();
}

void TeamStartController::TeamRecruitsUpdated(const NSNotification& /*notification*/) {
  // The copy is refreshed before the layout, because reloading the list counts and fills its rows
  // from invitations_ and not from the store.
  invitations_ = Store().teamRecruitRequests();
  SetupLayout();
}

void TeamStartController::SetupLayout() {
  laidOut_ = true;
  const size_t n = invitations_.size();
  if (UIScrollCycler* list = InvitationList.Get()) list->ReloadData();
  if (UIWidget* container = ListContainer.Get()) container->MarkAsChanged();
  ShowObject(HeaderGroup, n != 0);
  ShowObject(NoInvitationsView, n == 0);
  if (UILabel* explanation = ExplanationLabel.Get()) {
    explanation->SetText(Localization::Get(n == 0 ? TeamStartTexts::kNoInvitationsKey : TeamStartTexts::kHasInvitationsKey));
  }
  if (UILabel* header = HeaderLabel.Get()) {
    // Only a count of 1 takes the singular. With n = 1 the inner Format puts "1" for {0} and the
    // outer one puts the singular word for {1}. With n = 0 the plural is chosen, but the header
    // group is hidden then.
    const std::string word = Localization::Get(n == 1 ? TeamStartTexts::kInvitationSingularKey : TeamStartTexts::kInvitationPluralKey);
    header->SetText(Format(Format(Localization::Get(TeamStartTexts::kInvitationCountKey), "{0}", std::to_string(n)), "{1}", word));
  }
  const bool canCreate = Store().UserCanCreateTeam();
  ShowObject(CreateGroup, canCreate);
  // When creating is not allowed, Find takes the free place of the hidden Create group: x -200
  // instead of 200 with the prefab's positions. Both cases assign a position, so Find returns to
  // its own place when creating becomes possible again.
  if (GameObject* find = FindGroup.Get()) find->transform()->localPosition = canCreate ? findPosition_ : createPosition_;
}

int TeamStartController::NumberOfViews() { return static_cast<int>(invitations_.size()); }

Transform* TeamStartController::CreateView() {
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamStartTexts::kTeamCellPrefab);
  GameObject* row = NewRow(rowPrefab_, InvitationList.Get());
  // A null return tells the list that no row could be made.
  if (!row) return nullptr;
  if (auto* cell = row->GetComponent<TeamCell>()) {
    cell->GetUIComponents();
    // The handler asks the tapped cell for its invitation instead of capturing one, because
    // ConfigureViewAtIndex can give the same cell a different invitation later.
    cell->Initialize(true, [](TeamCell* chosen) {
      if (!chosen || !chosen->RecruitRequest()) return;
      NavigationData data = NavigationData::object();
      data[S::kModeKey] = S::kInvitationMode;
      data.SetObject(S::kInvitationKey, chosen->RecruitRequest());
      Nav().PushControllerWithClassName(S::kTeamPage, data);
    });
  }
  return row->transform();
}

void TeamStartController::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<TeamCell>() : nullptr;
  // An index outside the current copy, for instance one from before the list shrank, leaves the
  // row as it was instead of reading past the end.
  if (!cell || index < 0 || static_cast<size_t>(index) >= invitations_.size()) return;
  cell->set_TeamRecruitRequest(invitations_[static_cast<size_t>(index)]);
}

void TeamStartController::OnFind() {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  Nav().PushControllerWithClassName(S::kTeamFind);
}

void TeamStartController::OnCreate() {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  Nav().PushControllerWithClassName(S::kTeamCreate);
}

// The notification also arrives when the player has no team, and then nothing happens. Otherwise
// the team page is loaded in member mode, unless the check on the current modal screen stops it.
void TeamStartController::UserTeamUpdated(const NSNotification& /*notification*/) {
  if (!Store().team()) return;
  const std::string current = Nav().CurrentModalControllerClassName();
  // An empty name means no modal screen is open, so nothing is replaced. Having the team page
  // among the exceptions keeps a further team update from loading it over itself.
  if (current.empty() || current == S::kTeamCreate || current == S::kTeamFind || current == S::kTeamPage) return;
  NavigationData data = NavigationData::object();
  data[S::kModeKey] = S::kMemberMode;
  Nav().LoadControllerWithClassName(S::kTeamPage, data);
}

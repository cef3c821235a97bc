/*
 * Shows the player's applications and the teams found by a name search in one list. Two sources
 * feed it: store notifications refresh applications_, and search replies replace results_. Both
 * lead to SetupLayout, which makes the list ask again for its row count and contents. The flag
 * searching_ admits one search at a time, and replies reach the screen only while its alive flag
 * is still true. Choosing a team row searches for that team's name again, and the team page opens
 * only if the reply still contains the team.
 */
#include "teams/start/team_find_controller.h"

#include <algorithm>

#include "api/vc_web_team_requests.h"
#include "engine/resources.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error.h"
#include "foundation/error_message_manager.h"
#include "foundation/network_utility.h"
#include "foundation/utilities.h"
#include "model/team.h"
#include "model/team_application.h"
#include "teams/start/team_start_texts.h"
#include "teams/start/team_cell.h"
#include "teams/start/team_start_support.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/interface_sounds.h"

using namespace teamstart;
namespace S = TeamScreenTexts;
using Json = nlohmann::ordered_json;

namespace {

// Counts the characters of UTF-8 text by skipping continuation bytes, whose top two bits are 10.
// For "é", stored as C3 A9, C3 is counted and A9 is skipped, which gives 1.
size_t CodePoints(const std::string& text) {
  return static_cast<size_t>(std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The reply's team dictionaries as teams, in reply order; elements that are no team are left out.
std::vector<std::shared_ptr<Team>> TeamsOf(const Json& reply) {
  std::vector<std::shared_ptr<Team>> teams;
  // A reply of another shape counts as no teams found.
  if (!reply.is_array()) return teams;
  for (const Json& element : reply) {
    if (!element.is_object()) continue;
    // Work on a copy, because the reply is const and may need a type entry added.
    Json dictionary = element;
    // A type entry that came with the reply is kept.
    if (!dictionary.contains(NetworkUtility::kTypeKey)) dictionary[NetworkUtility::kTypeKey] = "Team";
    // Elements that cannot be converted are dropped, so the row count taken from the result
    // includes no empty teams.
    if (auto team = NetworkUtility::DictionaryToManagedObject<Team>(dictionary)) teams.push_back(std::move(team));
  }
  return teams;
}

}  // namespace

// Copies the references and nothing else. Lists, flags and the spinner handle start at their
// defaults, and each copy gets its own alive flag; with a shared one, destroying one screen would
// cut off the replies meant for another.
TeamFindController::TeamFindController(const TeamFindController& other)
    : JUVBaseModalController(other),
      IUIScrollCyclerDataSource(other),
      HeaderBarSearchDelegate(other),
      NotificationObserver(other),
      HeaderBar(other.HeaderBar),
      ResultList(other.ResultList),
      ListContainer(other.ListContainer) {}

// The notification center was given this as observer, so the registration must not outlive the
// object. Repeating the step after OnDestroy covers a screen destroyed without that call.
TeamFindController::~TeamFindController() {
  *alive_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void TeamFindController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  HeaderBar = map.Map(HeaderBar);
  ResultList = map.Map(ResultList);
  ListContainer = map.Map(ListContainer);
}

void TeamFindController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamStartTexts::kTeamCellPrefab);
  const Handle<TeamFindController> self = ObjectMap::HandleOf(this);
  // The flag is set only once a header bar is there, so a call without one leaves the wiring to a
  // later call. The list, resize and header setup around this block runs on each call.
  if (GenericBlackHeaderBar* bar = HeaderBar.Get(); bar && !wired_) {
    wired_ = true;
    if (!bar->componentsLoaded()) bar->GetUIComponents();
    bar->SetBackButtonCallback([self](UIEventButton*) {
      if (TeamFindController* screen = self.Get()) screen->OnBack();
    });
    bar->SetCloseButtonCallback([self](UIEventButton*) {
      if (TeamFindController* screen = self.Get()) screen->OnClose();
    });
  }
  if (UIScrollCycler* list = ResultList.Get()) {
    // The data source is set before the list is initialized, so it is in place should the list ask
    // for rows straight away.
    list->DataSourceDelegate = this;
    list->Initialize();
  }
  ResizePanels();
  // The listener finds the screen through a handle, and OnDestroy resets the token.
  resizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (TeamFindController* screen = self.Get()) screen->ResizePanels();
  });
  if (GenericBlackHeaderBar* bar = HeaderBar.Get()) {
    // The header keeps a plain pointer to this screen, which OnDestroy takes back.
    bar->SearchDelegate = this;
    bar->Initialize(Localization::Get(TeamStartTexts::kTitleKey), "", ShowsBackButton(), true);
  }
}

void TeamFindController::ResizePanels() {
  const Vector2 screen = Nav().GetScreenDimensions();
  // Without a usable screen height the current sizes stay, as the heights below would come out as
  // zero or negative.
  if (screen.y <= 0) return;
  if (UIScrollCycler* list = ResultList.Get()) {
    const UIScrollView* view = list->GetScrollView();
    const UIPanel* panel = view ? view->gameObject()->GetComponent<UIPanel>() : nullptr;
    // The width comes from the list's own clip region if it has a panel, otherwise from the
    // screen; the height is a fixed share of the screen height.
    list->SetPanelDimensions({panel ? panel->baseClipRegion.z : screen.x, TeamStartTexts::kListHeightShare * screen.y});
  }
  if (UIWidget* container = ListContainer.Get()) {
    // Only the height follows the screen. The container's present width is handed back unchanged.
    container->SetDimensions(static_cast<float>(container->width()), screen.y - TeamStartTexts::kContainerInset);
  }
}

void TeamFindController::Initialize() {
  auto& center = NSNotificationCenter::DefaultCenter();
  // Dropping earlier registrations first keeps a repeated Initialize from delivering each
  // notification twice.
  center.RemoveObserver(this);
  center.AddObserver<&TeamFindController::OnTeamSearchReloadDelegate>(this, TeamStartTexts::kTeamSearchReloadNotification);
  center.AddObserver<&TeamFindController::TeamUpdated>(this, UserDataManager::TeamApplicationsUpdatedNotification);
  center.AddObserver<&TeamFindController::TeamUpdated>(this, UserDataManager::UserTeamUpdatedNotification);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamStartTexts::kTitleKey));
}

void TeamFindController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  // The first refresh of the applications and the first search start from here.
  ViewWillAppear(true);
  RaiseContainerAboveList(ResultList.Get(), ListContainer.Get());
}

// Either condition is enough. The answer is worked out anew on each layout, because both the right
// to create a team and the invitations come from the store and can change while the screen is
// open.
bool TeamFindController::ShowsBackButton() {
  return Store().UserCanCreateTeam() || !Store().teamRecruitRequests().empty();
}

std::string TeamFindController::FieldText() const {
  const GenericBlackHeaderBar* bar = HeaderBar.Get();
  const UIInput* input = bar ? bar->SearchInput.Get() : nullptr;
  if (!input) return {};
  std::string text = UnsupportedCharacterUtil::Fix(input->value());
  // The input can report its placeholder as its value, which must not be searched for. The
  // comparison uses the text after Fix has run over it.
  if (text == input->defaultText) text.clear();
  return text;
}

void TeamFindController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  // Called directly with a blank notification, which it ignores, to pick up changes made while the
  // screen was not showing.
  TeamUpdated(NSNotification{});
  if (GenericBlackHeaderBar* bar = HeaderBar.Get()) bar->set_ShowBackButton(ShowsBackButton());
  // The automatic search runs only with an empty field and no results, so coming back to the
  // screen keeps the teams already found.
  if (FieldText().empty() && results_.empty()) SearchTeams(FieldText());
}

void TeamFindController::OnDestroy() {
  *alive_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resizeToken_ = {};
  HideActivity();
  // Let go of the header only if it still points here; another delegate may have been set since.
  if (GenericBlackHeaderBar* bar = HeaderBar.Get(); bar && bar->SearchDelegate == this) bar->SearchDelegate = nullptr;
  JUVBaseModalController::OnDestroy();
}

void TeamFindController::TeamUpdated(const NSNotification& /*notification*/) {
  // A player who has a team no longer needs the search, so the team page replaces it in member
  // mode. If that page is already the current modal it is not loaded again, and the list is just
  // refreshed.
  if (Store().team() && Nav().CurrentModalControllerClassName() != S::kTeamPage) {
    NavigationData data = NavigationData::object();
    data[S::kModeKey] = S::kMemberMode;
    data[S::kRefreshKey] = true;
    Nav().LoadControllerWithClassName(S::kTeamPage, data);
    return;
  }
  const auto applications = Store().teamApplications();
  // Cleared even when the store has no list, so withdrawn applications do not linger.
  applications_.clear();
  if (applications) {
    for (const auto& application : *applications) {
      // Null entries are left out here because NumberOfViews counts whatever this vector holds.
      if (application) applications_.push_back(application);
    }
  }
  SetupLayout();
}

void TeamFindController::SetupLayout() {
  if (UIScrollCycler* list = ResultList.Get()) {
    list->ReloadData();
    // The list object is hidden while there is neither an application nor a result to show.
    UIUtilities::SetActive(list, !(results_.empty() && applications_.empty()));
  }
  if (!(results_.empty() && applications_.empty())) {
    if (UIWidget* container = ListContainer.Get()) container->MarkAsChanged();
  }
  if (GenericBlackHeaderBar* bar = HeaderBar.Get()) bar->set_ShowBackButton(ShowsBackButton());
}

// The passed text is ignored and the field read again, so that the placeholder and unsupported
// characters are treated as in the other searches.
void TeamFindController::SearchWithString(const std::string& /*text*/) { SearchTeams(FieldText()); }

void TeamFindController::OnTeamSearchReloadDelegate(const NSNotification& /*notification*/) { SearchTeams(FieldText()); }

void TeamFindController::HideActivity() {
  if (JUVActivityView* spinner = activityView_.Get()) spinner->HideWithAnimation(false);
  activityView_ = {};
}

// The callback may use this directly, because SearchTeamsWithDelegates calls it only after
// checking that the screen is still alive.
void TeamFindController::SearchTeams(const std::string& text) {
  SearchTeamsWithDelegates(text, [this](Teams teams) {
    // An empty reply keeps the previous results on screen.
    if (teams.empty()) return;
    results_ = std::move(teams);
    SetupLayout();
  });
}

void TeamFindController::SearchTeamsWithDelegates(const std::string& rawText, std::function<void(Teams)> success) {
  // A search started while another is running is dropped, not queued, and its callback is not
  // called.
  if (searching_) return;
  // Each way out below has to clear this flag again, or the screen would accept no further search.
  searching_ = true;
  const std::string text = UnsupportedCharacterUtil::Fix(rawText);
  const size_t length = CodePoints(text);
  // Both bounds are inclusive and count characters, not bytes: "éa" has length 2 although it takes
  // three bytes. Text shorter or longer than this range is sent.
  if (length >= TeamStartTexts::kShortestRefusedSearch && length <= TeamStartTexts::kLongestRefusedSearch) {
    ShowAlert(Localization::Get(TeamStartTexts::kSearchTitleKey), Localization::Get(TeamStartTexts::kSearchTooShortKey),
              Localization::Get(JUVAlertView::kConfirmCaptionKey));
    searching_ = false;
    return;
  }
  if (auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
    spinner->InitWithTitle("", Localization::Get(TeamStartTexts::kSearchingKey), "", true, false);
    spinner->ShowWithAnimation(true);
    activityView_ = ObjectMap::HandleOf(spinner);
  }
  // Counts the searches that passed the length check, not the refused ones.
  ++searchesSent_;
  const std::weak_ptr<bool> alive = alive_;
  const Handle<TeamFindController> self = ObjectMap::HandleOf(this);
  // Gives the screen, or null once it is finished. The flag turns false in OnDestroy, when the
  // object itself may still exist; the weak pointer expires once the object is destroyed.
  const auto screen = [alive, self]() -> TeamFindController* {
    const auto flag = alive.lock();
    return flag && *flag ? self.Get() : nullptr;
  };
  VCWebTeamRequests::FindTeamWithName(
      text,
      [screen, success = std::move(success)](const Json& reply) {
        TeamFindController* find = screen();
        if (!find) return;
        find->HideActivity();
        // Cleared before the callback runs, so the callback could start a new search itself.
        find->searching_ = false;
        success(TeamsOf(reply));
      },
      [screen](const Error& error) {
        TeamFindController* find = screen();
        if (!find) return;
        find->HideActivity();
        find->searching_ = false;
        // A failed search does not call the success callback, so the earlier results stay listed.
        const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error.IntValue());
        ShowAlert("", message.Message, "");
      });
}

int TeamFindController::NumberOfViews() { return static_cast<int>(applications_.size() + results_.size()); }

Transform* TeamFindController::CreateView() {
  // Covers the case where the prefab could not be loaded in GetUIComponents.
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamStartTexts::kTeamCellPrefab);
  GameObject* row = NewRow(rowPrefab_, ResultList.Get());
  if (!row) return nullptr;
  if (auto* cell = row->GetComponent<TeamCell>()) {
    cell->GetUIComponents();
    const Handle<TeamFindController> self = ObjectMap::HandleOf(this);
    // The flag turns on the join group for team rows. It has to be set before the row is
    // configured for the first time.
    cell->Initialize(true, [self](TeamCell* chosen) {
      TeamFindController* screen = self.Get();
      // An application row has no team: choosing it does nothing.
      if (!screen || !chosen || !chosen->TeamInst()) return;
      screen->JoinTeam(chosen->TeamInst());
    });
  }
  return row->transform();
}

// Applications take the first indexes and results follow. With 2 applications and 3 results, index
// 1 is the second application, index 3 becomes 3 - 2 = 1, the second result, and index 5 becomes
// 3, which is out of range and leaves the row as it was.
void TeamFindController::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<TeamCell>() : nullptr;
  if (!cell || index < 0) return;
  const auto i = static_cast<size_t>(index);
  if (i < applications_.size()) {
    cell->set_TeamApplicationInst(applications_[i]);
  } else if (i - applications_.size() < results_.size()) {
    cell->set_TeamInst(results_[i - applications_.size()]);
  }
}

void TeamFindController::JoinTeam(const std::shared_ptr<Team>& team) {
  // Checked before the field is cleared, since the search below would be dropped while another one
  // is running and the player's text would be lost for nothing.
  if (!team || searching_) return;
  if (GenericBlackHeaderBar* bar = HeaderBar.Get()) {
    if (UIInput* input = bar->SearchInput.Get()) {
      input->RemoveFocus();
      input->SetValue("");
    }
  }
  const Handle<TeamFindController> self = ObjectMap::HandleOf(this);
  SearchTeamsWithDelegates(team->TeamName.value_or(""), [self, team](Teams teams) {
    TeamFindController* screen = self.Get();
    if (!screen) return;
    // A name search can bring back other teams, so both the creator and the team id must match.
    const bool exists = std::ranges::any_of(teams, [&team](const std::shared_ptr<Team>& found) {
      return found && found->CreatorID == team->CreatorID && found->TeamID == team->TeamID;
    });
    if (exists) {
      // The page opens with the row's own team object once the name search found it still there.
      NavigationData data = NavigationData::object();
      data[S::kModeKey] = S::kVisitorMode;
      data.SetObject(S::kTeamKey, team);
      Nav().PushControllerWithClassName(S::kTeamPage, data);
    } else {
      ShowAlert(Localization::Get(TeamStartTexts::kTeamGoneTitleKey), Localization::Get(TeamStartTexts::kTeamGoneMessageKey),
                Localization::Get(JUVAlertView::kConfirmCaptionKey));
    }
    // Unlike SearchTeams, this takes over an empty reply too, so the row of a team that is gone
    // disappears. The move has to come after the check above, which reads the same vector.
    screen->results_ = std::move(teams);
    screen->SetupLayout();
  });
}

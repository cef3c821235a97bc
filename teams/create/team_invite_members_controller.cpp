/*
 * Shows the players a team can recruit, narrows them by a server search and sends invitations over
 * the socket. LoadWithData starts two requests: the players come straight back to the screen,
 * while the invitations go into the player store and reach the screen as a notification. Whichever
 * arrives second triggers SetupLayout, and the list then takes its rows from NumberOfViews,
 * CreateView and ConfigureViewAtIndex. InviteUser updates the store's invitations and refreshes
 * the rows, which check them through WasInvited. Initialize has to run before LoadWithData, since
 * it registers for the notification and resets the loaded flag.
 */
#include "teams/create/team_invite_members_controller.h"

#include <algorithm>
#include <memory>

#include "api/socket/vc_team_socket_requests.h"
#include "api/vc_web_team_requests.h"
#include "engine/resources.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error.h"
#include "foundation/juv_log.h"
#include "model/team.h"
#include "model/team_application.h"
#include "teams/create/team_create_texts.h"
#include "teams/page/team_member_rows.h"
#include "teams/start/team_start_support.h"
#include "ui/screens/screen_registry.h"

using namespace teamstart;
namespace S = TeamScreenTexts;

namespace {

// Both callbacks are null, so the alert only informs: no state of the screen waits for it to be
// closed.
void ShowDestructive(const std::string& title, const std::string& message) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithDestructive(title, message, Localization::Get(JUVAlertView::kConfirmCaptionKey), "",
                             AlertCallback(nullptr), AlertCallback(nullptr));
  alert->ShowWithAnimation(true);
}

// The header's search text; its placeholder is no text.
std::string SearchText(const GenericBlackHeaderBar* bar) {
  const UIInput* input = bar ? bar->SearchInput.Get() : nullptr;
  // An untouched field holds its placeholder as its value, so a value equal to defaultText counts
  // as empty. The search then sends "", the same request that LoadWithData makes for the full
  // list.
  if (!input || input->value() == input->defaultText) return {};
  return input->value();
}

}  // namespace

// Copies the bases and the four scene handles and leaves the rest at its defaults. A clone
// therefore starts with no team, players or pending flags, and with an alive_ flag of its own: a
// shared flag would silence the clone's replies as soon as the source was destroyed.
TeamInviteMembersController::TeamInviteMembersController(const TeamInviteMembersController& other)
    : JUVBaseModalController(other),
      IUIScrollCyclerDataSource(other),
      HeaderBarSearchDelegate(other),
      NotificationObserver(other),
      HeaderBar(other.HeaderBar),
      PlayerList(other.PlayerList),
      ListContainer(other.ListContainer),
      NoPlayersView(other.NoPlayersView) {}

// Clearing the flag makes replies still under way find no screen. The observer is removed here as
// well as in OnDestroy, so a screen destroyed without OnDestroy leaves no registration behind.
TeamInviteMembersController::~TeamInviteMembersController() {
  *alive_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// The copied handles still name the source's objects; the map turns them into the clone's own,
// after the base has done the same for its handles.
void TeamInviteMembersController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  HeaderBar = map.Map(HeaderBar);
  PlayerList = map.Map(PlayerList);
  ListContainer = map.Map(ListContainer);
  NoPlayersView = map.Map(NoPlayersView);
}

void TeamInviteMembersController::Initialize() {
  auto& center = NSNotificationCenter::DefaultCenter();
  // Removing first keeps a single registration when Initialize runs more than once.
  center.RemoveObserver(this);
  center.AddObserver<&TeamInviteMembersController::TeamRecruitRequestsUpdated>(
      this, UserDataManager::TeamRecruitRequestsUpdatedNotification);
  ownRequests_.clear();
  // Until the notification sets this again, WasInvited reads ownRequests_ and not the store, whose
  // list may be from before this screen.
  invitationsLoaded_ = false;
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamCreateTexts::kTitleKey));
}

void TeamInviteMembersController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // The prefab is looked up once and kept for all rows. With no registered path it stays null, and
  // CreateView passes that null on to NewRow.
  if (!rowPrefab_) {
    const std::string& path = ScreenRegistry::SharedInstance().GetPrefabPathFromClassName(TeamMemberCell::kClassName);
    if (!path.empty()) rowPrefab_ = Resources::Load(std::string(ScreenRegistry::kPrefabPathPrefix) + path);
  }
  const Handle<TeamInviteMembersController> self = ObjectMap::HandleOf(this);
  if (GenericBlackHeaderBar* bar = HeaderBar.Get()) {
    if (!bar->componentsLoaded()) bar->GetUIComponents();
    bar->SearchDelegate = this;
    bar->Initialize(Localization::Get(TeamCreateTexts::kTitleKey), "", true, true);
    // The header is initialized on every call, but its button callbacks are set on the first one
    // only. They hold a handle and not this, so a press after the screen has gone does nothing.
    if (!wired_) {
      bar->SetBackButtonCallback([self](UIEventButton*) {
        if (TeamInviteMembersController* screen = self.Get()) screen->OnBack();
      });
      bar->SetCloseButtonCallback([self](UIEventButton*) {
        if (TeamInviteMembersController* screen = self.Get()) screen->OnClose();
      });
    }
  }
  wired_ = true;
  if (UIScrollCycler* list = PlayerList.Get()) {
    list->DataSourceDelegate = this;
    list->Initialize();
    const Vector2 screen = Nav().GetScreenDimensions();
    // The list takes a fixed share of the screen height: at 1024 units, 0.546875 * 1024 = 560.
    if (screen.y > 0) list->SetPanelDimensions({screen.x, TeamCreateTexts::kListHeightShare * screen.y});
  }
  ResizeClippingArea();
  // The token is kept in a member so that the listener lasts as long as the screen; OnDestroy
  // resets it.
  resizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (TeamInviteMembersController* screen = self.Get()) screen->ResizeClippingArea();
  });
}

void TeamInviteMembersController::ResizeClippingArea() {
  const Vector2 screen = Nav().GetScreenDimensions();
  // A height of zero or less gives no usable layout, so the earlier sizes stay.
  if (screen.y <= 0) return;
  if (UIScrollCycler* list = PlayerList.Get()) {
    const UIScrollView* view = list->GetScrollView();
    if (UIPanel* panel = view ? view->gameObject()->GetComponent<UIPanel>() : nullptr) {
      // The w of the clip region is its height. It uses the same share as GetUIComponents, so the
      // list and its clipping agree after a resize.
      panel->baseClipRegion.w = TeamCreateTexts::kListHeightShare * screen.y;
      panel->SetDirty();
    }
  }
  if (UIWidget* container = ListContainer.Get()) {
    // Only the height follows the screen, less a fixed inset: 1024 - 290 = 734. The width is
    // passed back unchanged.
    container->SetDimensions(static_cast<float>(container->width()), screen.y - TeamCreateTexts::kContainerInset);
  }
}

void TeamInviteMembersController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  ViewWillAppear(true);
  RaiseContainerAboveList(PlayerList.Get(), ListContainer.Get());
}

void TeamInviteMembersController::OnDestroy() {
  *alive_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resizeToken_ = {};
  // The bar holds a plain pointer to its delegate, which must not outlive the screen. It is
  // cleared only while it still names this screen, so a delegate set since then is kept.
  if (GenericBlackHeaderBar* bar = HeaderBar.Get(); bar && bar->SearchDelegate == this) bar->SearchDelegate = nullptr;
  JUVBaseModalController::OnDestroy();
}

void TeamInviteMembersController::LoadWithData(const NavigationData& data) {
  team_ = data.Object<Team>(S::kTeamKey);
  if (data.is_object()) {
    // A next screen that is missing or is not a string leaves DependencyClassName as it was.
    if (const auto it = data.find(S::kNextScreenKey); it != data.end() && it->is_string()) {
      DependencyClassName = it->get<std::string>();
    }
  }
  if (const auto next = data.Object<NavigationData>(S::kNextScreenDataKey)) DependencyData = *next;
  if (!team_) return;
  const std::string teamId = team_->TeamID.value_or("");
  const std::weak_ptr<bool> alive = alive_;
  const Handle<TeamInviteMembersController> self = ObjectMap::HandleOf(this);
  // Gives the screen to a reply, or null once the flag is cleared or the handle no longer
  // resolves. Each reply has to ask again when it arrives, because the screen can close in
  // between.
  const auto screen = [alive, self]() -> TeamInviteMembersController* {
    const auto flag = alive.lock();
    return flag && *flag ? self.Get() : nullptr;
  };
  // The first load counts as a search, so SearchMembers sends nothing while it is under way.
  searching_ = true;
  VCWebTeamRequests::FindTeamRecruitsWithTeamID(
      teamId, "",
      [screen](const std::vector<std::shared_ptr<User>>& users) {
        TeamInviteMembersController* invite = screen();
        if (!invite) return;
        invite->TakePlayers(users);
        invite->playersLoaded_ = true;
        // If the invitations are not in yet, TeamRecruitRequestsUpdated does the layout, so the
        // first rows already know who was invited.
        if (invite->invitationsLoaded_) invite->SetupLayout();
      },
      [screen](const Error& error) {
        if (TeamInviteMembersController* invite = screen()) invite->ListFailed("player list", error.IntValue());
      });
  VCWebTeamRequests::GetRecruitRequestWithTeamID(
      teamId,
      [](const std::vector<std::shared_ptr<TeamRecruitRequest>>& requests) {
        // Needs no screen: the list belongs to the store and is taken even if this screen has
        // closed.
        Store().SetteamRecruitRequests(requests);
      },
      [screen](const Error& error) {
        if (TeamInviteMembersController* invite = screen()) invite->ListFailed("invitation list", error.IntValue());
      });
}

void TeamInviteMembersController::TakePlayers(const std::vector<std::shared_ptr<User>>& users) {
  searching_ = false;
  // A record without a user id cannot be invited: it is left out.
  players_.clear();
  for (const auto& user : users) {
    if (user && !user->UserID.empty()) players_.push_back(user);
  }
}

void TeamInviteMembersController::ListFailed(const char* what, int code) {
  searching_ = false;
  JUVLog::Error(std::string("TeamInviteMembersController: the ") + what + " failed with code " + std::to_string(code));
  // Once a list has been laid out, a failed search leaves it on view and is only logged.
  if (!laidOut_) {
    ShowPart(PlayerList, false);
    ShowPart(ListContainer, false);
    ShowObject(NoPlayersView, true);
  }
}

void TeamInviteMembersController::TeamRecruitRequestsUpdated(const NSNotification& /*notification*/) {
  invitationsLoaded_ = true;
  if (playersLoaded_) SetupLayout();
}

const TeamInviteMembersController::Requests& TeamInviteMembersController::InvitedRequests() const {
  // Returns a reference to a list that InviteUser's replies change, so use it at once and do not
  // keep it.
  return invitationsLoaded_ ? Store().teamRecruitRequests() : ownRequests_;
}

void TeamInviteMembersController::SetupLayout() {
  laidOut_ = true;
  if (UIScrollCycler* list = PlayerList.Get()) list->ReloadData();
  if (UIWidget* container = ListContainer.Get()) container->MarkAsChanged();
  const bool any = !players_.empty();
  ShowPart(PlayerList, any);
  ShowPart(ListContainer, any);
  ShowObject(NoPlayersView, !any);
}

// The text handed over is not used; SearchMembers reads the header field itself, where the
// placeholder can be told from real input.
void TeamInviteMembersController::SearchWithString(const std::string& /*text*/) { SearchMembers(); }

void TeamInviteMembersController::SearchMembers() {
  // A search asked for while a request is under way is dropped, not queued.
  if (searching_ || !team_) return;
  const std::string text = SearchText(HeaderBar.Get());
  searching_ = true;
  const std::weak_ptr<bool> alive = alive_;
  const Handle<TeamInviteMembersController> self = ObjectMap::HandleOf(this);
  const auto screen = [alive, self]() -> TeamInviteMembersController* {
    const auto flag = alive.lock();
    return flag && *flag ? self.Get() : nullptr;
  };
  VCWebTeamRequests::FindTeamRecruitsWithTeamID(
      team_->TeamID.value_or(""), text,
      [screen](const std::vector<std::shared_ptr<User>>& users) {
        TeamInviteMembersController* invite = screen();
        if (!invite) return;
        invite->TakePlayers(users);
        // Lays out at once, without waiting for the invitation list as the first load does.
        invite->SetupLayout();
      },
      [screen](const Error& error) {
        if (TeamInviteMembersController* invite = screen()) invite->ListFailed("search", error.IntValue());
      });
}

int TeamInviteMembersController::NumberOfViews() { return static_cast<int>(players_.size()); }

Transform* TeamInviteMembersController::CreateView() {
  GameObject* row = NewRow(rowPrefab_, PlayerList.Get());
  if (!row) return nullptr;
  if (auto* cell = row->GetComponent<TeamMemberCell>()) {
    cell->GetUIComponents();
    const Handle<TeamInviteMembersController> self = ObjectMap::HandleOf(this);
    cell->Initialize(
        [self](TeamMemberCell* chosen) {
          // The player is read from the cell at the moment of the press, so a row that has been
          // reused for another index invites the player it shows now.
          TeamInviteMembersController* screen = self.Get();
          if (screen && chosen && chosen->UserInst()) screen->InviteUser(chosen->UserInst());
        },
        true);
  }
  return row->transform();
}

void TeamInviteMembersController::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<TeamMemberCell>() : nullptr;
  // Guards against an index from before the list shrank. The entry itself can be used without a
  // null check, because TakePlayers leaves null users out.
  if (!cell || index < 0 || static_cast<size_t>(index) >= players_.size()) return;
  const auto& user = players_[static_cast<size_t>(index)];
  cell->SetUserInst(user);
  cell->SetWasInvited(WasInvited(*user));
}

bool TeamInviteMembersController::WasInvited(const User& user) const {
  return std::ranges::any_of(InvitedRequests(), [&user](const std::shared_ptr<TeamRecruitRequest>& request) {
    return request && request->CandidateID == user.UserID;
  });
}

void TeamInviteMembersController::InviteUser(const std::shared_ptr<User>& user) {
  if (inviting_ || !user || !team_) return;
  // Kept as the game has it: the player's own team is counted, whichever team the screen shows.
  const auto own = Store().team();
  const int limit = StaticDataManager::SharedInstance().GameSettings().NumberOfTeamMembersLimit;
  // With a limit of 50, for example, 49 members let the invitation through and 50 bring up the
  // alert. No own team means no check here.
  if (own && own->NumberOfMembers >= limit) {
    ShowDestructive(Localization::Get(TeamCreateTexts::kTeamFullTitleKey), Localization::Get(TeamCreateTexts::kTeamFullMessageKey));
    return;
  }
  inviting_ = true;
  // This one object is shared by both replies and both lists, and they find it again by pointer,
  // not by its ids.
  auto request = std::make_shared<TeamRecruitRequest>();
  request->TeamID = team_->TeamID;
  request->CandidateID = user->UserID;
  request->RecruiterID = PlayerID();
  const std::weak_ptr<bool> alive = alive_;
  const Handle<TeamInviteMembersController> self = ObjectMap::HandleOf(this);
  const auto screen = [alive, self]() -> TeamInviteMembersController* {
    const auto flag = alive.lock();
    return flag && *flag ? self.Get() : nullptr;
  };
  // The screen is busy until the socket takes the invitation; a refusal that comes after that
  // finds the screen free already (or busy with a later invitation) and leaves the flag alone.
  const auto sent = std::make_shared<bool>(false);
  VCTeamSocketRequests::TeamRecruitRequestSent(
      *request->RecruiterID, user->UserID,
      [screen, request, sent] {
        *sent = true;
        auto& held = Store().teamRecruitRequests();
        // The store is updated before the screen is looked up, so the invitation is listed even if
        // the screen has closed. The find prevents a second entry if this runs again.
        if (std::ranges::find(held, request) == held.end()) held.insert(held.begin(), request);
        TeamInviteMembersController* invite = screen();
        if (!invite) return;
        // Needed only while WasInvited still reads the screen's own list; after that the store's
        // entry is enough.
        if (!invite->invitationsLoaded_) invite->ownRequests_.push_back(request);
        if (UIScrollCycler* list = invite->PlayerList.Get()) list->RefreshCycler();
        if (UIWidget* container = invite->ListContainer.Get()) container->MarkAsChanged();
        invite->inviting_ = false;
      },
      [screen, request, sent](const Error& error) {
        // A refusal by the server comes after the send has listed the invitation: it goes again.
        auto& held = Store().teamRecruitRequests();
        if (const auto listed = std::ranges::find(held, request); listed != held.end()) held.erase(listed);
        TeamInviteMembersController* invite = screen();
        if (!invite) return;
        // Does nothing when the request was never added, as after a refusal that comes before the
        // send. The rows are refreshed below so that the invited mark goes away.
        std::erase(invite->ownRequests_, request);
        if (!*sent) invite->inviting_ = false;
        if (UIScrollCycler* list = invite->PlayerList.Get()) list->RefreshCycler();
        if (UIWidget* container = invite->ListContainer.Get()) container->MarkAsChanged();
        // Code 94 has a text of its own; any other code shows the error's own description.
        ShowDestructive(Localization::Get(TeamCreateTexts::kInviteFailedTitleKey), error.IntValue() == TeamCreateTexts::kInviteRefusedCode
                                                                          ? Localization::Get(TeamCreateTexts::kInviteRefusedKey)
                                                                          : error.LocalizedDescription());
      });
}

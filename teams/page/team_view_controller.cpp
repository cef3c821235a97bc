/*
 * Runs the team page for four modes: visitor, invitation, member and manager. LoadWithData takes
 * mode, team and invitation from the navigation data, and SetupLayout draws the page from them and
 * from the shared store; store notifications lead back to SetupLayout. Button handlers send
 * requests whose callbacks reach the page through a handle, since it may be destroyed before the
 * answer. After a join the page shows a busy view, and a timer then replaces it with a new page.
 */
#include "teams/page/team_view_controller.h"

#include <algorithm>
#include <initializer_list>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_team_socket_requests.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_team_requests.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "foundation/utilities.h"
#include "model/ss_user.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "player/user_data_manager.h"
#include "social/avatar_upload_helper.h"
#include "social/chat_manager.h"
#include "social/notification_commander.h"
#include "social/notification_texts.h"
#include "social/remote_notification.h"
#include "staticdata/static_data_manager.h"
#include "teams/page/team_city_view.h"
#include "teams/page/team_member_rows.h"
#include "teams/page/team_rank_rules.h"
#include "teams/page/team_screen_parts.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using UIUtilities::SetAttachedColliderState;

namespace S = TeamScreenTexts;
using ImageType = TorvikConstants::UserImageType;
using TeamScreenParts::EnableButton;
using TeamScreenParts::IntValue;
using TeamScreenParts::ShowAlert;
using TeamScreenParts::ShowObject;
using TeamScreenParts::ShowPart;

using TeamScreenParts::Nav;
using TeamScreenParts::PlayerID;
using TeamScreenParts::Store;

// Read afresh on each call, so the member count, the invite row and the full-team check follow the
// game settings in force at that moment.
int32_t TeamSizeLimit() { return StaticDataManager::SharedInstance().GameSettings().NumberOfTeamMembersLimit; }

void ShowErrorAlert(const Error& error) { ShowAlert("", error.LocalizedDescription()); }

// "true"/"false" texts (any case) and "1"/"0" as well as real booleans and numbers.
std::optional<bool> BoolValue(const nlohmann::ordered_json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Any integer but 0 counts as true. A number with a fraction is neither an integer nor a string
  // here and ends as no value.
  if (value.is_number_integer()) return value.get<int64_t>() != 0;
  if (!value.is_string()) return std::nullopt;
  std::string text = value.get<std::string>();
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// Finds an entry without copying it. The pointer leads into the caller's data and is good only
// while that stays unchanged; it is null for a missing key and for data that is no object.
const nlohmann::ordered_json* Entry(const NavigationData& data, const char* key) {
  if (!data.is_object()) return nullptr;
  const auto it = data.find(key);
  return it == data.end() ? nullptr : &*it;
}

// Fills the localised pattern with both numbers, so a translation may put them in either order.
// Only the first occurrence of each mark is replaced.
std::string MemberCountText(size_t members, int32_t limit) {
  std::string text = Localization::Get(TeamPageTexts::kMemberCountKey);
  const auto put = [&text](std::string_view mark, const std::string& value) {
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  };
  // A text without {0}, such as a missing translation, would hide the count, so a plain pattern
  // takes over: 12 members with a limit of 30 give "12/30".
  if (text.find("{0}") == std::string::npos) text = "{0}/{1}";
  put("{0}", std::to_string(members));
  put("{1}", std::to_string(limit));
  return text;
}

// Takes the player out of the team an accepted invitation put him in, and reads his own lists
// again (the team's may have replaced them meanwhile).
void UndoAcceptedJoin(const std::string& teamId, const std::optional<std::string>& previousTeam) {
  if (const auto user = Store().SignedInUser()) user->SetTeamID(previousTeam);
  const auto held = Store().team();
  // The held team is cleared only when it is the one just joined; another team that has arrived in
  // the store meanwhile stays.
  if (held && held->TeamID == teamId) Store().Setteam(nullptr);
  Store().LoadUserTeam();
}

// Whether one of the team screens is the current modal screen.
bool TeamScreenIsCurrent() {
  const std::string current = Nav().CurrentModalControllerClassName();
  return std::ranges::any_of(std::initializer_list<const char*>{S::kTeamPage, S::kTeamStart, S::kTeamFind,
                                                                S::kTeamCreate, S::kTeamRequests,
                                                                S::kTeamEventPoints, S::kTeamJoinMessageEntry,
                                                                S::kTeamMemberDetails, S::kTeamInviteMembers},
                             [&current](const char* name) { return current == name; });
}

// A new page of the team in member mode; with `refresh` it first shows its busy view.
void LoadTeamPage(const std::shared_ptr<Team>& team, bool refresh) {
  NavigationData data = NavigationData::object();
  // The member mode is only a start: SetupLayout turns it into the manager mode when the player's
  // rank allows that.
  data[S::kModeKey] = S::kMemberMode;
  // The key is added only when needed, because its presence makes LoadWithData run an extra layout
  // even for a false value.
  if (refresh) data[S::kRefreshKey] = true;
  if (team) data.SetObject(S::kTeamKey, team);
  Nav().LoadControllerWithClassName(S::kTeamPage, data);
}

}  // namespace

// Copies the base parts and the handles of the prefab's parts, nothing else. Team, mode, timer,
// observers' state and the wired flag start fresh, so the copy wires its own buttons. The copied
// handles still name the original's objects until RemapReferences runs, so a new handle field has
// to be added in both places.
TeamViewController::TeamViewController(const TeamViewController& other)
    : JUVBaseModalController(other),
      IUIScrollCyclerDataSource(other),
      JUVMessageBubbleViewDelegate(other),
      NotificationObserver(other),
      TeamPhoto(other.TeamPhoto),
      PhotoButton(other.PhotoButton),
      TeamNameLabel(other.TeamNameLabel),
      MemberCountLabel(other.MemberCountLabel),
      StatusBubble(other.StatusBubble),
      CityPanel(other.CityPanel),
      MemberList(other.MemberList),
      ListContainer(other.ListContainer),
      ListContainerBackground(other.ListContainerBackground),
      RankDisplay(other.RankDisplay),
      RankLabel(other.RankLabel),
      HeaderGroup(other.HeaderGroup),
      BusyView(other.BusyView),
      BackButton(other.BackButton),
      CloseButton(other.CloseButton),
      NonMemberPanel(other.NonMemberPanel),
      AcceptButton(other.AcceptButton),
      DeclineButton(other.DeclineButton),
      ManagerPanel(other.ManagerPanel),
      ManagerLeaveButton(other.ManagerLeaveButton),
      ManagerEventsButton(other.ManagerEventsButton),
      RequestsButton(other.RequestsButton),
      MemberPanel(other.MemberPanel),
      MemberLeaveButton(other.MemberLeaveButton),
      MemberEventsButton(other.MemberEventsButton) {}

// Repeats the two most important steps of OnDestroy for an object that goes without it: late
// answers see the flag, and the notification centre no longer holds this page. Doing both twice
// does no harm.
TeamViewController::~TeamViewController() {
  *alive_ = false;
  StopObserving();
}

// Moves each handle from the copied tree to the matching object of the new one. The loops group
// handles of one type, since an initialiser list needs a single pointer type; the rest, such as
// the toolbar button, go one by one. A handle left out here would keep acting on the prefab's
// object.
void TeamViewController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  for (auto* handle : {&TeamNameLabel, &MemberCountLabel, &RankLabel}) *handle = map.Map(*handle);
  for (auto* handle : {&PhotoButton, &BackButton, &CloseButton, &AcceptButton, &DeclineButton, &ManagerLeaveButton,
                       &ManagerEventsButton, &MemberLeaveButton, &MemberEventsButton}) {
    *handle = map.Map(*handle);
  }
  for (auto* handle : {&RankDisplay, &HeaderGroup, &BusyView, &NonMemberPanel, &ManagerPanel, &MemberPanel}) {
    *handle = map.Map(*handle);
  }
  TeamPhoto = map.Map(TeamPhoto);
  StatusBubble = map.Map(StatusBubble);
  CityPanel = map.Map(CityPanel);
  MemberList = map.Map(MemberList);
  ListContainer = map.Map(ListContainer);
  ListContainerBackground = map.Map(ListContainerBackground);
  RequestsButton = map.Map(RequestsButton);
}

// ---- Set-up ------------------------------------------------------------------------------------

void TeamViewController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // Loaded once and kept; CreateView tries again if this gave nothing.
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamPageTexts::kRowPrefab);
  if (UIScrollCycler* list = MemberList.Get()) {
    // The data source is set before the list is initialised, so the list already knows whom to ask
    // for its rows.
    list->DataSourceDelegate = this;
    list->Initialize();
    const Vector2 screen = Nav().GetScreenDimensions();
    // The list takes the full width and 0.546875 of the height: a screen height of 640 gives 350.
    // The check leaves the prefab's size alone while the screen has no dimensions yet.
    if (screen.x > 0) list->SetPanelDimensions({screen.x, TeamPageTexts::kListHeightShare * screen.y});
  }
  if (GameObject* rank = RankDisplay.Get()) {
    // Both places are worked out once from the prefab's layout. SetupLayout then assigns one or
    // the other and never adds an offset, so any number of layouts leaves the display where it
    // belongs.
    rankStart_ = rank->transform()->localPosition;
    const UIWidget* requests = RequestsButton ? RequestsButton->gameObject()->GetComponent<UIWidget>() : nullptr;
    rankShifted_ = rankStart_ - Vector3{requests ? static_cast<float>(requests->width()) : 0.0f, 0.0f, 0.0f};
  }
  if (GameObject* header = HeaderGroup.Get()) {
    // The same pair for the header, which moves left by the back button's width when that button
    // is hidden. Without a widget to measure the two places are equal.
    headerStart_ = header->transform()->localPosition;
    const UIWidget* back = BackButton ? BackButton->gameObject()->GetComponent<UIWidget>() : nullptr;
    headerShifted_ = headerStart_ - Vector3{back ? static_cast<float>(back->width()) : 0.0f, 0.0f, 0.0f};
  }
  // Route adds a callback on each call, so without this flag a second pass through the set-up
  // would make one tap run its handler twice.
  if (!wired_) {
    wired_ = true;
    const auto route = [this](UIEventButton* button, void (TeamViewController::*handler)()) {
      TeamScreenParts::Route<TeamViewController>(this, button, handler);
    };
    route(CloseButton.Get(), &TeamViewController::OnClose);
    route(BackButton.Get(), &TeamViewController::OnBack);
    route(ManagerLeaveButton.Get(), &TeamViewController::OnQuit);
    route(MemberLeaveButton.Get(), &TeamViewController::OnQuit);
    route(ManagerEventsButton.Get(), &TeamViewController::OnEvents);
    route(MemberEventsButton.Get(), &TeamViewController::OnEvents);
    route(AcceptButton.Get(), &TeamViewController::OnAccept);
    route(DeclineButton.Get(), &TeamViewController::OnDecline);
    route(RequestsButton.Get(), &TeamViewController::OnRequests);
    route(PhotoButton.Get(), &TeamViewController::OnTeamAvatar);
  }
  if (JUVMessageBubbleView* bubble = StatusBubble.Get()) bubble->Delegate = this;
  // All three panels stay hidden until SetupLayout knows the team and the mode; otherwise the page
  // would show buttons that do not fit.
  ShowObject(NonMemberPanel, false);
  ShowObject(ManagerPanel, false);
  ShowObject(MemberPanel, false);
  // Applies the present size at once, as the listener below reports only changes that follow.
  OnResize();
  const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
  // The token is kept in a field because OnDestroy ends the listening by clearing it. The callback
  // goes through a handle and does nothing once the page is gone.
  resizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (TeamViewController* page = self.Get()) page->OnResize();
  });
}

// Fits the list's frame to the screen's height and keeps its width. The height is the screen's
// less 290, cut to a whole number: 640 gives 350, the same as the list panel's share at that
// height.
void TeamViewController::OnResize() {
  const Vector2 screen = Nav().GetScreenDimensions();
  if (screen.y <= 0) return;
  const int height = static_cast<int>(screen.y - TeamPageTexts::kListContainerInset);
  for (UIWidget* widget : {ListContainer.Get(), ListContainerBackground.Get()}) {
    if (widget) widget->SetDimensions(static_cast<float>(widget->width()), static_cast<float>(height));
  }
}

// The observed events differ, but each ends in UserTeamUpdated, the applications one through its
// own small handler. The page therefore has one path for taking over the store's state.
void TeamViewController::ObserveTeamNotifications() {
  auto& center = NSNotificationCenter::DefaultCenter();
  using Self = TeamViewController;
  center.AddObserver<&Self::TeamApplicationsUpdated>(this, UserDataManager::TeamApplicationsUpdatedNotification);
  for (const char* name : {UserDataManager::UserTeamUpdatedNotification,
                           UserDataManager::TeamScoreboardUpdatedNotification,
                           UserDataManager::TeamLeaderboardRankUpdatedNotification,
                           TurfWarNotifications::Started, TurfWarNotifications::CalculatingResults}) {
    center.AddObserver<&Self::UserTeamUpdated>(this, name);
  }
}

// Takes the page off every notification at once, the photo picker's included. Calling it again is
// harmless, which matters because leaving the team, OnDestroy and the destructor each do so.
void TeamViewController::StopObserving() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

void TeamViewController::Initialize() {
  // Observing starts before the store is asked to update, so a notification raised by that update
  // already finds the page listening.
  ObserveTeamNotifications();
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamPageTexts::kTitleKey));
  Store().UpdateTeamEvents();
}

void TeamViewController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  UIScrollCycler* list = MemberList.Get();
  const UIScrollView* scroll = list ? list->GetScrollView() : nullptr;
  const UIPanel* listPanel = scroll ? scroll->gameObject()->GetComponent<UIPanel>() : nullptr;
  UIPanel* containerPanel = ListContainer ? ListContainer->gameObject()->GetComponent<UIPanel>() : nullptr;
  // Puts the frame one panel depth above the list, so it draws over rows that scroll to the edge:
  // with the prefab's list depth of 2 the frame gets 3.
  if (listPanel && containerPanel) containerPanel->depth = listPanel->depth + 1;
  // The first layout is started from here, so a loaded page is drawn without waiting for another
  // call.
  ViewWillAppear(true);
}

void TeamViewController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamPageTexts::kTitleKey));
  // Only a page opened as the player's own team asks for newer data. The layout below uses the
  // team held now.
  if (ownTeam_) Store().UpdateUserTeam();
  SetupLayout();
}

void TeamViewController::ViewWillDisappear(bool animated) {
  JUVBaseModalController::ViewWillDisappear(animated);
  // A pending reload is dropped with the view; otherwise it would open a team page over the screen
  // the player has gone to.
  reloadTimer_.Delete();
}

// Acts on the first frame only. The flag is set before the bubble is looked up, so a page without
// one does not search again each frame.
void TeamViewController::Update() {
  if (stretchAttached_) return;
  stretchAttached_ = true;
  if (JUVMessageBubbleView* bubble = StatusBubble.Get()) bubble->AttachStretch();
}

// The flag is cleared first, so that an answer arriving during the rest of the clean-up already
// finds the page dead. The bubble holds its delegate as a plain pointer, which is why that is
// reset here, before the base class finishes.
void TeamViewController::OnDestroy() {
  *alive_ = false;
  StopObserving();
  resizeToken_ = {};
  reloadTimer_.Delete();
  if (JUVMessageBubbleView* bubble = StatusBubble.Get()) bubble->Delegate = nullptr;
  JUVBaseModalController::OnDestroy();
}

// ---- Loading -----------------------------------------------------------------------------------

void TeamViewController::LoadWithData(const NavigationData& data) {
  // The keys are read in a fixed order and later ones win: the refresh and own-team flags take the
  // store's team, then a team handed over in the data replaces it. A mode that cannot be read
  // leaves the current one in place.
  if (const auto* mode = Entry(data, S::kModeKey)) {
    if (const auto value = IntValue(*mode)) {
      mode_ = *value;
    } else {
      JUVLog::Warning("TeamViewController: a mode that is no number ignored");
    }
  }
  if (const auto* refresh = Entry(data, S::kRefreshKey)) {
    refreshing_ = BoolValue(*refresh).value_or(false);
    if (refreshing_) team_ = Store().team();
    // Runs while refreshing_ is still set, so this call shows the busy view and freezes the lower
    // part of the page.
    SetupLayout();
  }
  // The own-team flag and the handed-over team only note that a layout is due, so it runs once at
  // the end, when both have been read.
  bool layOut = false;
  if (const auto* own = Entry(data, S::kOwnTeamKey)) {
    ownTeam_ = BoolValue(*own).value_or(false);
    if (ownTeam_) team_ = Store().team();
    layOut = true;
  }
  if (auto team = data.Object<Team>(S::kTeamKey)) {
    team_ = std::move(team);
    layOut = true;
  }
  // Replaced on every load, so data without an invitation also clears one left from an earlier
  // load. OnAccept and OnDecline depend on this field.
  invitation_ = data.Object<TeamRecruitRequest>(S::kInvitationKey);
  if (invitation_) {
    // A player who has a team already does not read the invitation's; the page goes straight to
    // the delayed reload, which opens in member mode.
    if (Store().team()) {
      StartReload();
    } else {
      const std::weak_ptr<bool> alive = alive_;
      const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
      VCWebTeamRequests::GetTeam(
          invitation_->TeamID.value_or(""),
          [self, alive](const std::shared_ptr<Team>& team) {
            // The page is used only if the flag still exists and is true and the handle still
            // finds the object. The flag covers the time in which OnDestroy has begun but the
            // object is still there.
            TeamViewController* page = alive.lock() && *alive.lock() ? self.Get() : nullptr;
            if (!page) return;
            page->team_ = team;
            // In member mode the player is treated as belonging to the team, so the page is
            // reloaded; refreshing_ is cleared first, as a layout would otherwise show the busy
            // view again. In the other modes the team read is simply drawn.
            if (page->mode_ == S::kMemberMode) {
              page->refreshing_ = false;
              page->StartReload();
            } else {
              page->SetupLayout();
            }
          },
          [self, alive](const Error& error) {
            TeamViewController* page = alive.lock() && *alive.lock() ? self.Get() : nullptr;
            if (!page) return;
            // This answer means that the invitation points at nothing any more, so its alert also
            // removes the request. Any other error is only shown, and the invitation stays.
            if (error.IntValue() == TeamPageTexts::kTeamGoneOnRead) {
              page->ShowTeamGoneAlert();
            } else {
              ShowErrorAlert(error);
            }
          });
    }
  } else if (refreshing_) {
    // The flag has done its work in the layout above. The page stays frozen all the same, because
    // frozen_ is cleared only by ReloadWithNewTeam.
    refreshing_ = false;
    StartReload();
  }
  if (layOut) SetupLayout();
}

// Waits kReloadDelayMs, 2000 milliseconds, and then swaps the page for a new one. The callback
// holds a handle, so a page destroyed in the meantime is left alone.
void TeamViewController::StartReload() {
  const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
  SetTimer(UnityTimer::StartTimer(
      [self] {
        if (TeamViewController* page = self.Get()) page->ReloadWithNewTeam();
      },
      TeamPageTexts::kReloadDelayMs));
}

// Deletes the old timer before taking the new one, so at most one reload is pending however often
// StartReload is called.
void TeamViewController::SetTimer(UnityTimerToken timer) {
  reloadTimer_.Delete();
  reloadTimer_ = std::move(timer);
}

void TeamViewController::ReloadWithNewTeam() {
  frozen_ = false;
  // The token is let go and not deleted, because this method runs inside that very timer's
  // callback.
  reloadTimer_.Detach();
  // Passes no refresh flag. With it the new page would show its busy view and start a reload of
  // its own, and so on without end.
  LoadTeamPage(team_, false);
}

// ---- Layout ------------------------------------------------------------------------------------

bool TeamViewController::IsPlayersTeam() const {
  // Compares ids and not pointers, since the shown team may be another object for the same team.
  // The id must also be present: two empty optionals compare equal and would make two teams
  // without ids look like one.
  const auto own = Store().team();
  return own && team_ && own->TeamID && own->TeamID == team_->TeamID;
}

// Draws the page from team_, mode_ and the store, in two stages: the header, photo and status,
// then the list, the rank and the button panels. It runs after each load and notification, so each
// step sets a full state and does not build on the last one.
void TeamViewController::SetupLayout() {
  // Comes before the check for a team, so the busy view appears even when the store has no team
  // yet.
  if (refreshing_) {
    ShowObject(BusyView, true);
    if (UIScrollCycler* list = MemberList.Get()) UIUtilities::SetActive(list, false);
    ShowObject(NonMemberPanel, false);
    ShowObject(ManagerPanel, false);
    ShowObject(MemberPanel, false);
    frozen_ = true;
  }
  if (!team_) return;
  // The own-team modes settle by rank first, so that every part below (the bubble too) lays out
  // for the mode the page ends in.
  if (mode_ == S::kManagerMode || mode_ == S::kMemberMode) mode_ = TeamRankRules::PageModeForRank(Store().MemberRankID);
  const Team& team = *team_;
  const std::string teamId = team.TeamID.value_or("");
  if (AvatarImageView* photo = TeamPhoto.Get()) {
    photo->SetUserID(PlayerID(), teamId, team.TeamImgVersion, nullptr, ImageType::TeamLogo);
  }
  const bool playersTeam = IsPlayersTeam();
  // The photo rank limit is the client's own rule; the double checks only the picture's owner.
  EnableButton(PhotoButton.Get(), playersTeam && Store().MemberRankID <= TeamPageTexts::kPhotoRankLimit);
  if (UILabel* name = TeamNameLabel.Get()) name->SetText(team.TeamName.value_or(""));
  const std::string status = team.StatusMessage.value_or("");
  if (JUVMessageBubbleView* bubble = StatusBubble.Get()) {
    // The placeholder goes in twice: as the input's default text, and as the message when the team
    // has no status.
    if (bubble->Input) bubble->Input->defaultText = Localization::Get(placeholderKey_);
    bubble->set_Message(status.empty() ? Localization::Get(placeholderKey_) : status);
    // Any member may edit the status on the client; the server decides whether it is stored.
    bubble->set_IsEditable(playersTeam);
    // An empty status hides the bubble, except from a manager, who sees the placeholder there.
    UIUtilities::SetActive(bubble, !(status.empty() && mode_ != S::kManagerMode));
  }
  if (TeamCityView* cities = CityPanel.Get()) cities->SetupLayout();
  // A team whose member list was not loaded counts as 0 here, and TeamMembers is not touched for
  // it.
  const size_t members = team_->HasTeamMembersList() ? team_->TeamMembers().size() : 0;
  if (UILabel* count = MemberCountLabel.Get()) count->SetText(MemberCountText(members, TeamSizeLimit()));
  // While frozen, only the part above is brought up to date; the list and the panels stay hidden
  // behind the busy view.
  if (frozen_) return;

  if (UIScrollCycler* list = MemberList.Get()) UIUtilities::SetActive(list, true);
  ShowObject(BusyView, false);
  // Has to be filled before ReloadData, because NumberOfViews and ConfigureViewAtIndex answer the
  // list from this vector.
  sortedMembers_ = BusinessExtension::TeamBusinessExtension::TeamMemberSorted(*team_);
  if (UIScrollCycler* list = MemberList.Get()) list->ReloadData();

  const bool nonMember = mode_ == S::kInvitationMode || mode_ == S::kVisitorMode;
  ShowObject(NonMemberPanel, nonMember);
  const bool ownModes = mode_ == S::kManagerMode || mode_ == S::kMemberMode;
  const bool hasScores = !Store().TeamScoreBoard().empty();
  if (ownModes) {
    // Only the events button of the panel about to be shown is set; it is hidden while the
    // scoreboard has no entries.
    ShowPart(mode_ == S::kManagerMode ? ManagerEventsButton : MemberEventsButton, hasScores);
  }
  if (GameObject* rank = RankDisplay.Get()) {
    // In manager mode the display makes room for the requests button, which belongs to the manager
    // panel.
    rank->transform()->localPosition = mode_ == S::kManagerMode ? rankShifted_ : rankStart_;
    const auto record = Store().TeamLeaderBoardRank();
    // Without a leaderboard record there is no number to show, so the whole display goes and the
    // label keeps its old text unseen.
    rank->SetActive(record != nullptr);
    if (record) {
      if (UILabel* label = RankLabel.Get()) label->SetText(UtilityFunctions::FormatNumber(record->Rank));
    }
  }
  ShowObject(ManagerPanel, mode_ == S::kManagerMode);
  ShowObject(MemberPanel, mode_ == S::kMemberMode);
  // A visitor has no invitation and so nothing to decline.
  ShowPart(DeclineButton, mode_ != S::kVisitorMode);
  if (mode_ == S::kVisitorMode) {
    // The button disappears once the store knows of an application to this team, which keeps the
    // visitor from applying again from here.
    ShowPart(AcceptButton, !Store().DidApplyToTeam(teamId));
    if (UIEventButton* accept = AcceptButton.Get()) accept->SetTitleForAllStates(Localization::Get(TeamPageTexts::kApplyKey));
  } else if (mode_ == S::kInvitationMode) {
    // The button is shown explicitly, as an earlier layout in visitor mode may have hidden it.
    ShowPart(AcceptButton, true);
    if (UIEventButton* accept = AcceptButton.Get()) accept->SetTitleForAllStates(Localization::Get(TeamPageTexts::kAcceptKey));
  }
  // What follows is for the player's own team. Visitors and invited players keep the back button
  // and the header's original place.
  if (nonMember) return;
  ShowPart(BackButton, false);
  if (GameObject* header = HeaderGroup.Get()) header->transform()->localPosition = headerShifted_;
  if (JUVToolbarButton* requests = RequestsButton.Get()) {
    const auto applications = Store().teamApplications();
    // The badge counts the applications the store holds, and a list that is not there counts as 0.
    requests->SetBadgeCount(applications ? static_cast<int>(applications->size()) : 0);
  }
}

// ---- Member list -------------------------------------------------------------------------------

int TeamViewController::NumberOfViews() {
  int count = static_cast<int>(sortedMembers_.size());
  const auto own = Store().team();
  // A manager gets one row more while the team has room, and ConfigureViewAtIndex makes it the
  // invite row. With 12 sorted members and a limit of 30 the list has 13 rows, and index 12 is the
  // extra one.
  if (mode_ == S::kManagerMode && own && own->NumberOfMembers < TeamSizeLimit()) ++count;
  return count;
}

Transform* TeamViewController::CreateView() {
  // Second chance for a prefab that was not available during set-up. Without a prefab or a list
  // there is no row, and the result is null.
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamPageTexts::kRowPrefab);
  UIScrollCycler* list = MemberList.Get();
  if (!rowPrefab_ || !list) return nullptr;
  GameObject* row = GameObject::Instantiate(rowPrefab_, list->transform());
  // Position and scale are reset after the row has its parent, because they are relative to that
  // parent.
  row->transform()->localPosition = {};
  row->transform()->localScale = Vector3::one();
  if (auto* cell = row->GetComponent<TeamMemberRankCell>()) cell->GetUIComponents();
  return row->transform();
}

void TeamViewController::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<TeamMemberRankCell>() : nullptr;
  if (!cell || index < 0) return;
  // An index past the members can only be the extra row counted in NumberOfViews. The test comes
  // before the vector is accessed, so that index never reads beyond its end.
  if (static_cast<size_t>(index) >= sortedMembers_.size()) {
    cell->SetIsInviteCell(true);
    return;
  }
  const auto& member = sortedMembers_[static_cast<size_t>(index)];
  // Fills in a missing link back to the team before the cell gets the member; a link that exists
  // is kept.
  if (member && !member->Team()) member->SetTeam(team_);
  // Has to be reset for each member, since the view handed in may have been the invite row before.
  cell->SetIsInviteCell(false);
  // The mode is set before the member, so the cell already has it when it receives the member's
  // data.
  cell->ViewState = mode_;
  cell->SetTeamMember(member);
}

// ---- Notifications -----------------------------------------------------------------------------

const char* TeamViewController::NoTeamScreen() {
  UserDataManager& store = Store();
  // The start screen is for a player who may create a team or has an invitation to answer; anyone
  // else goes to the search.
  return store.UserCanCreateTeam() || !store.teamRecruitRequests().empty() ? S::kTeamStart : S::kTeamFind;
}

void TeamViewController::TeamApplicationsUpdated(const NSNotification& notification) { UserTeamUpdated(notification); }

void TeamViewController::UserTeamUpdated(const NSNotification& /*notification*/) {
  // Only the own-team modes follow the store's team. A visitor's or an invitation's page keeps the
  // team it was opened with and is just drawn again.
  if (mode_ == S::kManagerMode || mode_ == S::kMemberMode) {
    const auto own = Store().team();
    // No team means that the player is out of it, so the page gives way to the start or the search
    // screen, chosen by the same rule as NoTeamScreen. The check of the current screen keeps
    // several notifications in a row from loading it again and again.
    if (!own) {
      const std::string current = Nav().CurrentModalControllerClassName();
      UserDataManager& store = Store();
      if (store.UserCanCreateTeam() || !store.teamRecruitRequests().empty()) {
        if (current != S::kTeamStart) Nav().LoadControllerWithClassName(S::kTeamStart);
      } else if (current != S::kTeamFind) {
        Nav().LoadControllerWithClassName(S::kTeamFind);
      }
      return;
    }
    team_ = own;
    // The bubble is updated here as well as in SetupLayout, because the layout below is skipped
    // while the create screen is the current one.
    if (JUVMessageBubbleView* bubble = StatusBubble.Get()) bubble->set_Message(own->StatusMessage.value_or(""));
  }
  if (Nav().CurrentModalControllerClassName() != S::kTeamCreate) SetupLayout();
}

// ---- Accept, decline, leave ----------------------------------------------------------------------

void TeamViewController::ShowTeamGoneAlert() {
  // The request is removed when the player taps the alert's button and not before, so the page
  // stays behind the alert until he has read it.
  const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
  ShowAlert("", Localization::Get(TeamPageTexts::kTeamGoneMessageKey), [self](bool) {
    if (TeamViewController* page = self.Get()) page->RemoveRequest();
  });
}

// One button with two meanings: with an invitation it accepts that over the socket, and without
// one it opens the message screen for an application. Both first pass the check for a full team.
void TeamViewController::OnAccept() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // A second tap while an accept is under way still sounds but sends nothing.
  if (acceptBusy_) return;
  if (team_ && team_->NumberOfMembers >= TeamSizeLimit()) {
    ShowAlert(Localization::Get(TeamPageTexts::kTeamFullTitleKey), Localization::Get(TeamPageTexts::kTeamFullMessageKey));
    return;
  }
  if (invitation_) {
    acceptBusy_ = true;
    // Remembered before the status is overwritten, so that a refusal can put the invitation back
    // as it was.
    const int32_t pendingStatus = invitation_->Status;
    invitation_->Status = TeamRecruitRequest::kStatusAccepted;
    const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
    // The callbacks keep this copy and not the field, which another load may replace or the page's
    // end may destroy before the server answers.
    const std::shared_ptr<TeamRecruitRequest> invitation = invitation_;
    const std::string teamId = invitation->TeamID.value_or("");
    // The socket takes the message: the player is in the team from here on, as the server will
    // make him. The server answers only a refusal, which takes him out again and is told once
    // (the join sent after the accept is refused with it); once the join was shown (the member
    // page, the team chat room, the team's lists) he leaves it all as a leaving member does.
    // The page is busy until the socket takes the join, or the accept or the join fails first; a
    // refusal that comes after that finds the page free already (or busy with a later accept) and
    // leaves the flag alone.
    struct Accept {
      // These flags let callbacks that may come in different orders agree on what has happened:
      // joined once the player's team id was changed, shown once the member page was asked for,
      // refused once the server said no, released once the busy flag was handed back.
      bool joined = false;
      bool shown = false;
      bool refused = false;
      bool released = false;
      std::optional<std::string> previousTeam;
    };
    // Shared by the callbacks, as they run after this method has returned.
    const auto accept = std::make_shared<Accept>();
    const auto release = [self, accept] {
      // The exchange returns the old value, so only the first call for this accept gets through.
      if (std::exchange(accept->released, true)) return;
      if (TeamViewController* page = self.Get()) page->acceptBusy_ = false;
    };
    VCTeamSocketRequests::TeamInvitationAccepted(
        teamId, invitation->RequestID.value_or(""),
        [self, teamId, accept, release] {
          if (const auto user = Store().SignedInUser()) {
            accept->joined = true;
            // Read before the next line overwrites it. Both ways back, UndoAcceptedJoin and
            // LeaveAcceptedTeam, restore this value.
            accept->previousTeam = user->TeamID();
            BusinessExtension::UserBusinessExtension::SetTeamID(*user, teamId);
          }
          // Sent from the accept's own callback, so the join cannot go out ahead of the accept it
          // depends on.
          VCSocketRequests::JoinTeam(
              teamId,
              [self, teamId, accept, release] {
                release();
                Store().UpdateUserTeamWithSuccessBlock([self, teamId, accept](bool) {
                  // A refusal that came first: the team read put the player back in; out again.
                  if (accept->refused) return UndoAcceptedJoin(teamId, accept->previousTeam);
                  if (TeamViewController* page = self.Get()) {
                    // Set only when the page still exists. Without it a later refusal takes the
                    // shorter way through UndoAcceptedJoin, since no member page was opened.
                    accept->shown = true;
                    page->AfterAcceptedJoin();
                  }
                });
              },
              [accept, release](const Error& error) {
                release();
                // A refused accept has already had its alert, and the failed join that goes with
                // it stays silent.
                if (!accept->refused) ShowErrorAlert(error);
              });
        },
        [self, teamId, accept, invitation, pendingStatus, release](const Error& error) {
          // Set before anything else, as the team read that may still be running checks it when it
          // ends.
          accept->refused = true;
          // The order matters: a shown join is normally a joined one too, but it needs the fuller
          // way out, with the chat room and the screen.
          if (accept->shown) {
            LeaveAcceptedTeam(accept->previousTeam);
          } else if (accept->joined) {
            UndoAcceptedJoin(teamId, accept->previousTeam);
          }
          // Only a team that is gone ends the invitation; any other refusal leaves it to answer.
          if (error.IntValue() != TeamPageTexts::kTeamGoneOnAccept) invitation->Status = pendingStatus;
          release();
          TeamViewController* page = self.Get();
          // Only a living page can remove the request after the alert; if it is gone, the player
          // still gets the error's own text.
          if (page && error.IntValue() == TeamPageTexts::kTeamGoneOnAccept) {
            page->ShowTeamGoneAlert();
          } else {
            ShowErrorAlert(error);
          }
        });
    return;
  }
  // The way for a visitor: the screen is initialised and given the team before it is presented, so
  // it does not appear without its data.
  auto* entry = Nav().UIViewControllerFromClassName<UIViewController>(S::kTeamJoinMessageEntry);
  if (!entry) return;
  entry->Initialize();
  NavigationData data = NavigationData::object();
  data.SetObject(S::kTeamKey, team_);
  entry->LoadWithData(data);
  PresentViewController(entry, false, nullptr);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->HideBarWithAnimation(false);
}

// Takes back a join that was already on screen. It works on the store and the navigation alone,
// because the page that sent the accept may have been replaced by the member page by then.
void TeamViewController::LeaveAcceptedTeam(const std::optional<std::string>& previousTeam) {
  UserDataManager& store = Store();
  store.DropUserTeam();
  // Comes after the team was dropped, so the earlier team id is the value that remains.
  if (const auto user = store.SignedInUser()) user->SetTeamID(previousTeam);
  // His own invitations (the refused one among them when it is left to answer) and applications.
  store.LoadUserTeam();
  VCSocketRequests::LeaveTeamChatroom();
  // Leaves the current screen only if one is open; a player who has closed the team screens is not
  // sent anywhere.
  if (Nav().CurrentModalController()) Nav().PopToControllerWithClassName(NoTeamScreen());
}

void TeamViewController::AfterAcceptedJoin() {
  UserDataManager& store = Store();
  const auto user = store.SignedInUser();
  const auto team = store.team();
  // The team read may not list the player yet. He is then added from his own user data, and the
  // check by id keeps him from appearing twice.
  if (user && team && !store.TeamHasMemberWithUserID(user->UserID)) {
    auto member = UserDataManager::CreateNewTeamMember();
    member->SetUsername(user->Username());
    member->UserID = user->UserID;
    // A newly accepted member starts at the lowest rank, 4.
    member->MemberRankID = TeamRankRules::kLowest;
    member->Level = BusinessExtension::UserBusinessExtension::Level(*user);
    member->ImgVersion = user->ImgVersion;
    team->TeamMembers().push_back(member);
    store.SaveTeam();
  }
  VCSocketRequests::CreateJoinTeamChatRoomRequest(true, false);
  VCSocketRequests::CreateTeammateListRequest(true, false);
  // The refresh flag makes the new page show its busy view first and reload itself after the
  // delay.
  LoadTeamPage(store.team(), true);
}

void TeamViewController::OnDecline() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!invitation_) return;
  // Marked at once, but the request leaves the list only in the callback, through RemoveRequest.
  invitation_->Status = TeamRecruitRequest::kStatusDeclined;
  const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
  // No failure handler: a decline the socket does not take, or the server refuses, changes nothing
  // on screen.
  VCTeamSocketRequests::TeamInvitationDeclined(
      invitation_->TeamID.value_or(""), invitation_->RequestID.value_or(""),
      [self] {
        if (TeamViewController* page = self.Get()) page->RemoveRequest();
      },
      nullptr);
}

void TeamViewController::RemoveRequest() {
  UserDataManager& store = Store();
  if (invitation_) {
    invitation_->Status = TeamRecruitRequest::kStatusDeclined;
    // Works on a copy of the list and hands it back through the setter, so the store learns of the
    // change.
    auto requests = store.teamRecruitRequests();
    const auto mine = std::ranges::find_if(requests, [this](const std::shared_ptr<TeamRecruitRequest>& request) {
      // The list may have been read again and hold a new object for the same request, so an equal
      // id counts as a match too. Requests without an id match only as the same object.
      return request == invitation_ ||
             (request && request->RequestID && request->RequestID == invitation_->RequestID);
    });
    if (mine != requests.end()) requests.erase(mine);
    store.SetteamRecruitRequests(std::move(requests));
  }
  // The target is chosen after the removal: when that was the last request and the player may not
  // create a team, this leads to the search and not to the start screen.
  Nav().PopToControllerWithClassName(NoTeamScreen());
}

void TeamViewController::OnQuit() {
  InterfaceSounds::Get().PlayInterfaceSound();
  const size_t members = team_ && team_->HasTeamMembersList() ? team_->TeamMembers().size() : 0;
  // A leader with other members has to stay. Alone he may go on, and QuitTeam then removes the
  // whole team.
  if (Store().MemberRankID == TeamRankRules::kLeader && members > 1) {
    ShowAlert("", Localization::Get(TeamPageTexts::kLeaderCannotLeaveKey));
    return;
  }
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(kAlertViewDestructiveClassName);
  if (!alert) return;
  const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
  // Nothing is sent until the player confirms; cancelling has no callback and changes nothing.
  alert->InitWithDestructive(
      "", Localization::Get(TeamPageTexts::kLeaveMessageKey), Localization::Get(TeamPageTexts::kLeaveConfirmKey),
      Localization::Get(JUVAlertView::kCancelCaptionKey),
      AlertCallback([self](bool) {
        if (TeamViewController* page = self.Get()) page->QuitTeam();
      }),
      AlertCallback(nullptr));
  alert->ShowWithAnimation(true);
}

void TeamViewController::QuitTeam() {
  // Every observer goes before the send: a leave the socket does not take changes nothing on
  // screen and leaves this page deaf to the team notifications.
  StopObserving();
  const size_t members = team_ && team_->HasTeamMembersList() ? team_->TeamMembers().size() : 0;
  // A leader who is the only member takes the team with him, so this goes to RemoveTeam and no
  // leave message is sent.
  if (Store().MemberRankID == TeamRankRules::kLeader && members == 1) {
    RemoveTeam();
    return;
  }
  const std::string teamId = team_ ? team_->TeamID.value_or("") : std::string();
  // Records whether the player was really taken out. It is shared because the success and the
  // refusal callback run separately, after this method has returned.
  const auto out = std::make_shared<bool>(false);
  const auto left = [out] {
    *out = true;
    Store().DropUserTeam();
    // Runs after the team was dropped and needs no handle to the page, as it uses only the shared
    // store and navigation.
    if (Nav().CurrentModalController()) Nav().PopToControllerWithClassName(NoTeamScreen());
  };
  // The server answers only a refusal, which comes after the player was taken out of the team:
  // he is put back (the whole team state loaded again as at log-in, the page shown if he is still
  // on the team screens) and told why; a failed read of the team is told too.
  const auto refused = [out, teamId](const Error& error) {
    const auto user = Store().SignedInUser();
    // Puts the player back only if he was taken out before. The id must be known and someone must
    // still be signed in, since the log-in may have ended in the meantime.
    if (!*out || teamId.empty() || !user) return;
    BusinessExtension::UserBusinessExtension::SetTeamID(*user, teamId);
    Store().LoadUserTeam(
        [] {
          // Checked when the team has been read and not earlier, so a player who has moved on to
          // another part of the game is not pulled back.
          if (TeamScreenIsCurrent()) LoadTeamPage(Store().team(), true);
        },
        [](const Error& readError) { ShowErrorAlert(readError); });
    ShowErrorAlert(error);
  };
  VCTeamSocketRequests::TeamMemberLeft(PlayerID(), left, refused);
}

// The store's team is dropped only when the server has confirmed. There is no failure handler, so
// a failed request shows no message and leaves the store's team in place.
void TeamViewController::RemoveTeam() {
  VCWebTeamRequests::DropTeam(
      team_ ? team_->TeamID.value_or("") : std::string(),
      [](const nlohmann::ordered_json&) {
        Store().DropUserTeam();
        if (Nav().CurrentModalController()) Nav().PopToControllerWithClassName(NoTeamScreen());
      },
      nullptr);
}

// ---- Status message and photo ------------------------------------------------------------------

void TeamViewController::OnMessageBubbleViewUpdate(JUVMessageBubbleView* bubble) {
  if (!bubble) return;
  std::string text = bubble->get_Message();
  if (!text.empty()) {
    // The filtered text goes back into the bubble, so the player sees exactly what will be sent.
    text = ChatManager::SharedInstance().FilteredString(text);
    bubble->set_Message(text);
  }
  // The status is sent only for the player's own team; on any other page the text stays in the
  // bubble alone.
  if (!IsPlayersTeam()) return;
  const Handle<TeamViewController> self = ObjectMap::HandleOf(this);
  VCWebTeamRequests::UpdateTeamStatusMessage(
      text,
      [text](const nlohmann::ordered_json&) {
        // The stored team changes only after the server has taken the text, which leaves the old
        // status there for the failure branch. The team is fetched again because it may have
        // changed during the request.
        const auto team = Store().team();
        if (!team) return;
        team->StatusMessage = text;
        const std::string me = PlayerID();
        for (const auto& member : team->TeamMembers()) {
          // The others are told one by one; the writer himself and entries without an id are left
          // out.
          if (!member || !member->UserID || *member->UserID == me) continue;
          const auto notice = RemoteNotification::TeamNotificationWithUserID(
              *member->UserID, NotificationMessageTypes::TeamStatusMessage, 0, "", "", "", 0,
              nlohmann::ordered_json{{NotificationTexts::kTeamStatusKey, text}});
          NotificationCommander::PostNotification(*notice, true);
        }
      },
      [self](const Error&) {
        TeamViewController* page = self.Get();
        if (!page) return;
        const auto team = Store().team();
        // On failure the bubble returns to the store's status, or to the placeholder when that is
        // empty.
        const std::string stored = team ? team->StatusMessage.value_or("") : std::string();
        if (JUVMessageBubbleView* b = page->StatusBubble.Get()) {
          b->set_Message(stored.empty() ? Localization::Get(page->placeholderKey_) : stored);
        }
      });
}

void TeamViewController::OnTeamAvatar() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // Registered before the picker opens, so its answer cannot be missed. PictureTaken takes the
  // observer off again, which limits it to one picture for each tap.
  NSNotificationCenter::DefaultCenter().AddObserver<&TeamViewController::PictureTaken>(
      this, AvatarUploadTexts::kPictureTakenNotification);
  AvatarUploadHelper* picker = AvatarUploadHelper::GetAvatarUploadHelper();
  if (!picker) return;
  picker->InitWithCropperMode(1);
  picker->ShowImagePicker();
}

void TeamViewController::PictureTaken(const NSNotification& notification) {
  // Only this one notification is given up; the team notifications go on.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, AvatarUploadTexts::kPictureTakenNotification);
  // The pointer form of any_cast gives null for another type and does not throw, so the check
  // below covers a wrong content as well as an empty picture.
  const auto* picture = std::any_cast<std::shared_ptr<Texture2D>>(&notification.ExtraInfo);
  if (notification.UserInfo.is_null() || !picture || !*picture) {
    ShowAlert(Localization::Get(TeamPageTexts::kPhotoErrorTitleKey), "");
    return;
  }
  // The new photo is shown at once, without waiting for the upload.
  if (AvatarImageView* photo = TeamPhoto.Get()) photo->SetAvatarImage(*picture);
  const auto team = Store().team();
  if (!team) return;
  // Worked out in 64 bits, because neither the absolute value of the smallest 32-bit number nor
  // one more than the largest fits into 32. A version of -5 gives 6; one already at the maximum
  // stays there.
  const int64_t next = std::llabs(static_cast<int64_t>(team->TeamImgVersion)) + 1;
  team->TeamImgVersion = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
  const std::string teamId = team->TeamID.value_or("");
  // A failed upload keeps the raised version: the next photo takes the one after it.
  VCWebRequests::UploadImage(
      **picture, teamId, static_cast<int32_t>(ImageType::TeamLogo), teamId, team->TeamImgVersion,
      [](const std::string&) { Store().SaveTeam(); },
      [](const Error& error) { ShowAlert(Localization::Get(TeamPageTexts::kPhotoErrorTitleKey), error.LocalizedDescription()); });
}

// ---- Other screens -----------------------------------------------------------------------------

void TeamViewController::OnRequests() {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  NavigationData data = NavigationData::object();
  // The requests screen gets the team shown here, so it need not look it up; it is pushed, and
  // this page remains beneath it.
  data.SetObject(S::kTeamKey, team_);
  Nav().PushControllerWithClassName(S::kTeamRequests, data);
}

void TeamViewController::OnEvents() {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  NavigationData data = NavigationData::object();
  data.SetObject(S::kTeamKey, team_);
  Nav().PushControllerWithClassName(S::kTeamEventPoints, data);
}

std::shared_ptr<TeamMember> TeamViewController::GetThisTeamMember(const std::string& userId) const {
  const auto own = Store().team();
  if (own) {
    for (const auto& member : own->TeamMembers()) {
      // Compares an optional with a string, so a member without an id never matches, not even an
      // empty id.
      if (member && member->UserID == userId) return member;
    }
  }
  // The caller is expected to pass a member of the store's team. Otherwise the assertion reports
  // the id, and where the program goes on the result is null.
  JUVDebug::Assert(false, "TeamViewController: no member of the player's team has the id " + userId);
  return nullptr;
}

void TeamViewController::GoToMemberView(const SSUser& user) {
  const std::string userId = user.UserID.value_or("");
  NavigationData data = NavigationData::object();
  data[S::kUserIdKey] = userId;
  data[S::kModeKey] = S::kMemberMode;
  // The member record comes from the player's own team in the store and not from the user passed
  // in, which serves only for its id.
  data.SetObject(S::kMemberKey, GetThisTeamMember(userId));
  Nav().PushControllerWithClassName(S::kTeamMemberDetails, data);
}

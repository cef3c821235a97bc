/*
 * Lists the applications to the player's team and lets the player open one, invite members or deny
 * them all. The rows are read straight from the store's application list, not from a copy.
 * ViewWillAppear lays out what the store already has and requests a fresh list, and the
 * applications notification brings later changes to SetupLayout. Denying all runs on its own path:
 * a confirmation, a server request and a fade, during which denyFading_ holds back the normal
 * layout. Losing the team while this screen is on top leads back to the start or search screen.
 */
#include "teams/start/team_request_controller.h"

#include <array>

#include "api/socket/vc_team_socket_requests.h"
#include "api/vc_web_team_requests.h"
#include "engine/resources.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error.h"
#include "foundation/error_message_manager.h"
#include "model/team.h"
#include "model/team_application.h"
#include "social/chat_manager.h"
#include "social/notification_commander.h"
#include "social/remote_notification.h"
#include "teams/page/team_member_rows.h"
#include "teams/start/team_start_texts.h"
#include "teams/start/team_start_support.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/screens/screen_registry.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"

using namespace teamstart;
namespace S = TeamScreenTexts;
using ImageType = TorvikConstants::UserImageType;

// Copies the references to the screen's parts only. The team, the fade flag and the alive flag are
// not taken over, so a copy does not share the state of the original.
TeamRequestController::TeamRequestController(const TeamRequestController& other)
    : JUVBaseModalController(other),
      IUIScrollCyclerDataSource(other),
      NotificationObserver(other),
      TeamPhoto(other.TeamPhoto),
      MemberCountLabel(other.MemberCountLabel),
      MemberLimitLabel(other.MemberLimitLabel),
      HeaderLabel(other.HeaderLabel),
      NoApplicationsView(other.NoApplicationsView),
      DenyAllGroup(other.DenyAllGroup),
      DenyAllButton(other.DenyAllButton),
      BackButton(other.BackButton),
      CloseButton(other.CloseButton),
      InviteButton(other.InviteButton),
      ApplicantList(other.ApplicantList),
      ListContainer(other.ListContainer) {}

// Pending replies hold the alive flag weakly and test it before they touch the screen. The
// observer entry has to go as well, because it refers to this object.
TeamRequestController::~TeamRequestController() {
  *alive_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// Each handle listed in the copy constructor has to appear here too.
void TeamRequestController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  TeamPhoto = map.Map(TeamPhoto);
  for (auto* label : {&MemberCountLabel, &MemberLimitLabel, &HeaderLabel}) *label = map.Map(*label);
  for (auto* group : {&NoApplicationsView, &DenyAllGroup}) *group = map.Map(*group);
  for (auto* button : {&DenyAllButton, &BackButton, &CloseButton, &InviteButton}) *button = map.Map(*button);
  ApplicantList = map.Map(ApplicantList);
  ListContainer = map.Map(ListContainer);
}

void TeamRequestController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  if (!rowPrefab_) {
    const std::string& path = ScreenRegistry::SharedInstance().GetPrefabPathFromClassName(TeamMemberCell::kClassName);
    // Without a registered path the prefab stays null, and the next call looks it up again.
    if (!path.empty()) rowPrefab_ = Resources::Load(std::string(ScreenRegistry::kPrefabPathPrefix) + path);
  }
  if (UIScrollCycler* list = ApplicantList.Get()) {
    list->DataSourceDelegate = this;
    list->Initialize();
    const Vector2 screen = Nav().GetScreenDimensions();
    if (screen.x > 0) list->SetPanelDimensions({screen.x, TeamStartTexts::kListHeightShare * screen.y});
  }
  // The list setup above runs on each call, while the button handlers are attached once so that a
  // tap is not handled twice.
  if (wired_) return;
  wired_ = true;
  TeamScreenParts::Route<TeamRequestController>(this, BackButton.Get(), &TeamRequestController::OnBack);
  TeamScreenParts::Route<TeamRequestController>(this, CloseButton.Get(), &TeamRequestController::OnClose);
  TeamScreenParts::Route<TeamRequestController>(this, InviteButton.Get(), &TeamRequestController::OnInvite);
  TeamScreenParts::Route<TeamRequestController>(this, DenyAllButton.Get(), &TeamRequestController::OnDeny);
}

void TeamRequestController::Initialize() {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamStartTexts::kTitleKey));
  // Sizes the parts once now; the listener below covers later changes of the screen size.
  ResizeClippingArea();
  const Handle<TeamRequestController> self = ObjectMap::HandleOf(this);
  resizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (TeamRequestController* screen = self.Get()) screen->ResizeClippingArea();
  });
  auto& center = NSNotificationCenter::DefaultCenter();
  // Removing first keeps the two registrations single if Initialize runs again.
  center.RemoveObserver(this);
  center.AddObserver<&TeamRequestController::TeamApplicationsUpdate>(this,
                                                                     UserDataManager::TeamApplicationsUpdatedNotification);
  center.AddObserver<&TeamRequestController::TeamUpdated>(this, UserDataManager::UserTeamUpdatedNotification);
}

void TeamRequestController::ResizeClippingArea() {
  const Vector2 screen = Nav().GetScreenDimensions();
  // Waits for a usable screen height, as the sizes below are derived from it.
  if (screen.y <= 0) return;
  if (UIScrollCycler* list = ApplicantList.Get()) {
    list->SetPanelDimensions({screen.x, TeamStartTexts::kListHeightShare * screen.y});
    if (UIScrollView* view = list->GetScrollView()) {
      // Marks the clip panel as changed after the new dimensions have been set.
      if (auto* panel = view->gameObject()->GetComponent<UIPanel>()) panel->SetDirty();
    }
  }
  if (UIWidget* container = ListContainer.Get()) {
    // Passes the container's own width back in, so only its height changes with the screen.
    container->SetDimensions(static_cast<float>(container->width()), screen.y - TeamStartTexts::kContainerInset);
  }
}

void TeamRequestController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  // A team handed over through LoadWithData takes precedence; the store's team is the fallback.
  if (!team_) team_ = Store().team();
  SetupLayout();
  // Starts the first request for applications, so the list is fetched as soon as the screen has
  // loaded.
  ViewWillAppear(true);
  RaiseContainerAboveList(ApplicantList.Get(), ListContainer.Get());
}

void TeamRequestController::LoadWithData(const NavigationData& data) {
  // Navigation data without a team does not clear one that is already set.
  if (auto team = data.Object<Team>(S::kTeamKey)) team_ = std::move(team);
}

void TeamRequestController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  const std::string teamId = team_ ? team_->TeamID.value_or("") : std::string();
  const std::weak_ptr<bool> alive = alive_;
  const Handle<TeamRequestController> self = ObjectMap::HandleOf(this);
  // The reply comes later. Until then SetupLayout at the end of this method shows the list the
  // store already has.
  VCWebTeamRequests::GetApplications(
      teamId,
      [](const std::vector<std::shared_ptr<TeamApplication>>& applications) {
        // Writes to the store and captures nothing, so it does not need the screen to exist. The
        // rows follow when the applications notification reaches the screen.
        Store().SetteamApplications(std::make_shared<UserDataManager::TeamList<TeamApplication>>(applications));
      },
      [alive, self](const Error& error) {
        const auto flag = alive.lock();
        TeamRequestController* screen = flag && *flag ? self.Get() : nullptr;
        // One error code means that there are no applications, which is shown as the empty view.
        // Other errors leave the screen unchanged.
        if (!screen || error.IntValue() != TeamStartTexts::kNoApplicationsCode) return;
        ShowObject(screen->NoApplicationsView, true);
        ShowPart(screen->ApplicantList, false);
      });
  if (AvatarImageView* photo = TeamPhoto.Get()) photo->SetUserID(PlayerID(), teamId, 0, nullptr, ImageType::TeamLogo);
  SetupLayout();
}

void TeamRequestController::OnDestroy() {
  *alive_ = false;
  resizeToken_ = {};
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  JUVBaseModalController::OnDestroy();
}

// The store is emptied while the fade is still running. Laying out at that moment would hide the
// list and the deny button at once and cut the fade short.
void TeamRequestController::TeamApplicationsUpdate(const NSNotification& /*notification*/) {
  // The deny-all fade lays the list out when it ends.
  if (!denyFading_) SetupLayout();
}

void TeamRequestController::SetupLayout() {
  const auto applications = Store().teamApplications();
  // A missing list is treated like an empty one.
  const size_t n = applications ? applications->size() : 0;
  if (UIScrollCycler* list = ApplicantList.Get()) list->ReloadData();
  if (UIWidget* container = ListContainer.Get()) container->MarkAsChanged();
  if (UILabel* header = HeaderLabel.Get()) {
    // The singular text is used for exactly 1. Both 0 and 2 take the plural text, with the number
    // put in place of {0}.
    header->SetText(
        Format(Localization::Get(n == 1 ? TeamStartTexts::kRequestCountOneKey : TeamStartTexts::kRequestCountManyKey), "{0}", std::to_string(n)));
  }
  // The empty view and the list exclude each other, and the deny-all group goes with the list.
  ShowObject(NoApplicationsView, n == 0);
  ShowPart(ApplicantList, n != 0);
  ShowObject(DenyAllGroup, n != 0);
  if (UILabel* count = MemberCountLabel.Get()) count->SetText(std::to_string(team_ ? team_->NumberOfMembers : 0));
  if (UILabel* limit = MemberLimitLabel.Get()) limit->SetText(MemberLimitText(TeamStartTexts::kMemberLimitKey));
}

// Counts null entries too, so that a row index is also the position in the store's list.
int TeamRequestController::NumberOfViews() {
  const auto applications = Store().teamApplications();
  return applications ? static_cast<int>(applications->size()) : 0;
}

Transform* TeamRequestController::CreateView() {
  GameObject* row = NewRow(rowPrefab_, ApplicantList.Get());
  if (!row) return nullptr;
  // A prefab without this component still gives a row, but one that ConfigureViewAtIndex leaves
  // unfilled.
  if (auto* cell = row->GetComponent<TeamMemberCell>()) {
    cell->GetUIComponents();
    const Handle<TeamRequestController> self = ObjectMap::HandleOf(this);
    cell->Initialize(
        [self](TeamMemberCell* chosen) {
          if (TeamRequestController* screen = self.Get()) screen->OpenApplicant(chosen);
        },
        false);
  }
  return row->transform();
}

void TeamRequestController::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<TeamMemberCell>() : nullptr;
  const auto applications = Store().teamApplications();
  // The store's list can be replaced between counting and filling the rows, so the index is
  // checked against its present size. The test for a negative index comes before the conversion to
  // an unsigned type.
  if (!cell || !applications || index < 0 || static_cast<size_t>(index) >= applications->size()) return;
  cell->SetTeamApplicationInst((*applications)[static_cast<size_t>(index)]);
}

void TeamRequestController::OpenApplicant(TeamMemberCell* row) {
  const auto application = row ? row->TeamApplicationInst() : nullptr;
  // A row that has not been given an application yet opens nothing.
  if (!application) return;
  NavigationData data = NavigationData::object();
  data.SetObject(S::kApplicationKey, application);
  data[S::kUserIdKey] = application->ApplicantID.value_or("");
  // The mode tells the details page that it was opened for an applicant and not for a member.
  data[S::kModeKey] = S::kApplicantMode;
  Nav().PushControllerWithClassName(S::kTeamMemberDetails, data);
}

// Denying cannot be undone from this screen, so it asks first. DenyAll is attached to the confirm
// button alone; cancel has no callback, and if the alert cannot be created nothing is denied.
void TeamRequestController::OnDeny() {
  InterfaceSounds::Get().PlayInterfaceSound();
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(kAlertViewDestructiveClassName);
  if (!alert) return;
  const Handle<TeamRequestController> self = ObjectMap::HandleOf(this);
  alert->InitWithDestructive(
      "", Localization::Get(TeamStartTexts::kDenyAllMessageKey), Localization::Get(TeamStartTexts::kDenyAllConfirmKey),
      Localization::Get(JUVAlertView::kCancelCaptionKey),
      AlertCallback([self](bool) {
        if (TeamRequestController* screen = self.Get()) screen->DenyAll();
      }),
      AlertCallback(nullptr));
  alert->ShowWithAnimation(true);
}

// The screen changes only after the server has accepted the request. The reply then starts the
// fade, sends a notice to each applicant with an id and empties the store, in that order.
void TeamRequestController::DenyAll() {
  const Handle<TeamRequestController> self = ObjectMap::HandleOf(this);
  // No failure handler: a refused deny-all leaves the list as it was.
  VCWebTeamRequests::UpdateAllTeamApplications(
      TeamApplication::kStatusDenied,
      [self](const nlohmann::ordered_json&) {
        TeamRequestController* screen = self.Get();
        if (!screen) return;
        GameObject* empty = screen->NoApplicationsView.Get();
        GameObject* list = screen->ApplicantList ? screen->ApplicantList->gameObject() : nullptr;
        GameObject* deny = screen->DenyAllGroup.Get();
        if (empty) {
          empty->SetActive(true);
          // The empty view has to be active to be seen fading in, so it is switched on fully
          // transparent first.
          UIUtilities::SetAlpha(empty->transform(), 0.0f);
        }
        // Only parts that exist are added. The list and the deny group fade out while the empty
        // view fades in.
        std::vector<AnimateAlphaArg> fades;
        if (list) fades.emplace_back(list->transform(), 0.0f);
        if (empty) fades.emplace_back(empty->transform(), 1.0f);
        if (deny) fades.emplace_back(deny->transform(), 0.0f);
        // Must be set before the store is emptied further down, because the update that follows
        // would otherwise run the normal layout in the middle of the fade.
        screen->denyFading_ = true;
        UIView::AnimateWithDurationAlphas(TeamStartTexts::kDenyAllFadeSeconds, 0.0f, UITweenMethod::Linear, fades, [self](bool) {
          TeamRequestController* faded = self.Get();
          if (!faded) return;
          // From here on, updates of the applications lay the screen out again.
          faded->denyFading_ = false;
          for (GameObject* part : {faded->DenyAllGroup.Get(),
                                   faded->ApplicantList ? faded->ApplicantList->gameObject() : nullptr}) {
            if (!part) continue;
            part->SetActive(false);
            // The parts are inactive now, so full alpha does not show yet. Without it, SetupLayout
            // would later switch them on while they were still transparent.
            UIUtilities::SetAlpha(part->transform(), 1.0f);
          }
          // Reloaded only now, so that the old rows stay visible while they fade.
          if (UIScrollCycler* cycler = faded->ApplicantList.Get()) cycler->ReloadData();
          if (UIWidget* container = faded->ListContainer.Get()) container->MarkAsChanged();
        });
        // Set by hand, since SetupLayout is held back during the fade.
        if (UILabel* header = screen->HeaderLabel.Get()) header->SetText(Localization::Get(TeamStartTexts::kNoRequestsHeaderKey));
        // The notices need the applicants' ids, so this loop has to run before the list is
        // replaced with an empty one.
        if (const auto applications = Store().teamApplications()) {
          for (const auto& application : *applications) {
            // An application without an applicant id has nobody to notify.
            if (!application || !application->ApplicantID) continue;
            const auto notice = RemoteNotification::TeamNotificationWithUserID(
                *application->ApplicantID, NotificationMessageTypes::TeamApplicationDenied, 0, "", "", "", 0,
                std::nullopt);
            NotificationCommander::PostNotification(*notice, true);
          }
        }
        // Puts a new empty list in the store instead of clearing the old one, so code still
        // holding the old list keeps its entries.
        Store().SetteamApplications(std::make_shared<UserDataManager::TeamList<TeamApplication>>());
      },
      nullptr);
}

void TeamRequestController::OnInvite() {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  NavigationData data = NavigationData::object();
  // Hands over the team this screen is showing, which can differ from the store's if one came with
  // the navigation data.
  data.SetObject(S::kTeamKey, team_);
  data[S::kModeKey] = S::kInvitationMode;
  Nav().PushControllerWithClassName(S::kTeamInviteMembers, data);
}

void TeamRequestController::TeamUpdated(const NSNotification& /*notification*/) {
  UserDataManager& store = Store();
  // Leaves only if this screen is the current modal, so that it does not pop a screen opened on
  // top of it. In that case the code below runs with no team and shows the placeholder as the
  // count.
  if (!store.team() && Nav().CurrentModalControllerClassName() == S::kTeamRequests) {
    // Both conditions, where the team page asks for either.
    const bool start = store.UserCanCreateTeam() && !store.teamRecruitRequests().empty();
    // A player who may create a team but has no invitations goes to the search; with at least one
    // invitation as well, to the start screen.
    Nav().PopToControllerWithClassName(start ? S::kTeamStart : S::kTeamFind);
    return;
  }
  // From here on the store's team replaces the one given by the navigation data.
  team_ = store.team();
  if (UILabel* count = MemberCountLabel.Get()) {
    count->SetText(team_ ? std::to_string(team_->NumberOfMembers) : std::string(TeamStartTexts::kNoTeamPlaceholder));
  }
  if (UILabel* limit = MemberLimitLabel.Get()) limit->SetText(MemberLimitText(TeamStartTexts::kMemberLimitKey));
}

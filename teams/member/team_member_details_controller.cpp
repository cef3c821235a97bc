/*
 * Shows one person as team member, applicant or visitor and carries out the actions on him, from
 * rank change, kick and application answers to friend, chat, join and race. LoadWithData settles
 * who it is (memberId_) and how he is shown (viewState_), then fetches his cars; SetupLayout draws
 * from record_ and does nothing without one. Rank changes, kicks and application answers alter the
 * local data once the socket has sent the message, and their error callbacks put it back. Those
 * callbacks can outlive the page, so they hold a Handle to it and own copies of what they need.
 * Picking a car runs from OnCarSelected through the garage view to OnCarLoaded.
 */
#include "teams/member/team_member_details_controller.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <climits>
#include <cstdio>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "api/socket/vc_team_socket_requests.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_team_requests.h"
#include "app/unity/unity_helper.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_value_widgets.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error.h"
#include "foundation/error_message_manager.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/friend.h"
#include "model/ss_constants.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/friend_texts.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "player/user_data_manager.h"
#include "scene/views/visit_racer_garage_view.h"
#include "social/notification_commander.h"
#include "social/remote_notification.h"
#include "staticdata/static_data_manager.h"
#include "teams/page/team_member_rows.h"
#include "teams/page/team_rank_rules.h"
#include "teams/page/team_screen_parts.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/carviews/thumb_car_picker.h"
#include "ui/display/display_helpers.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_types.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/juv_message_bubble_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

namespace S = TeamScreenTexts;
namespace UBE = BusinessExtension::UserBusinessExtension;
using Page = TeamMemberDetailsController;
using TeamScreenParts::IntValue;
using TeamScreenParts::Nav;
using TeamScreenParts::PlayerID;
using TeamScreenParts::ShowAlert;
using TeamScreenParts::ShowObject;
using TeamScreenParts::ShowPart;
using TeamScreenParts::Store;

NSNotificationCenter& Center() { return NSNotificationCenter::DefaultCenter(); }

using TeamScreenParts::SetLabel;

// {0}, {1}, ... replaced in order; a text without marks gets the values appended.
std::string Format(const std::string& key, std::initializer_list<std::string> values) {
  std::string text = Localization::Get(key);
  size_t index = 0;
  for (const std::string& value : values) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // Replaces the first occurrence of each mark. "{0} is now {1}" with "Ann" and "Captain" gives
    // "Ann is now Captain"; "Kick" with "Ann" has no mark and gives "Kick Ann".
    if (const size_t at = text.find(mark); at != std::string::npos) {
      text.replace(at, mark.size(), value);
    } else {
      text += " " + value;
    }
  }
  return text;
}

// A confirm-and-cancel alert without title; the callback runs on confirm.
void Confirm(const std::string& message, const std::string& confirmCaption, AlertCallback onConfirm) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  // If the alert view cannot be made, nothing is asked and the callback is never run, so the
  // action does not happen unconfirmed.
  if (!alert) return;
  alert->InitWithTitle("", message, confirmCaption, Localization::Get(JUVAlertView::kCancelCaptionKey),
                       std::move(onConfirm), AlertCallback(nullptr));
  alert->ShowWithAnimation(true);
}

void ShowErrorMessage(const Error& error) {
  const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error.IntValue());
  // The message listed for the error code comes first; a code with an empty message falls back on
  // the error's own description.
  ShowAlert("", message.Message.empty() ? error.LocalizedDescription() : message.Message);
}

// An application's answer fields as they were before an answer, put back when it fails.
struct Answered {
  int64_t dateApplied = 0;
  int64_t dateProcessed = 0;
  int32_t status = 0;
  void RestoreTo(TeamApplication& application) const {
    application.DateApplied = dateApplied;
    application.DateProcessed = dateProcessed;
    application.Status = status;
  }
};

// Marks the application answered with the status (its dates cleared); what it was before.
Answered Answer(TeamApplication& application, int32_t status) {
  // Taken by value before the fields are overwritten, so that an error callback can keep it and
  // restore the fields long after this call.
  const Answered before{application.DateApplied, application.DateProcessed, application.Status};
  application.DateApplied = 0;
  application.DateProcessed = 0;
  application.Status = status;
  return before;
}

// Returns null when the view cannot be made. Callers keep the result as a Handle, since the
// indicator is taken down later from a different method.
JUVActivityView* NewIndicator(const std::string& message, bool animated) {
  auto* view = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName);
  if (!view) return nullptr;
  view->InitWithTitle("", "", message, true, false);
  if (animated) {
    view->ShowWithAnimation(true);
  } else {
    view->Show();
  }
  return view;
}

// The width of the table's active children side by side.
float RowWidth(const UITable& table) {
  float width = 0.0f;
  Transform* root = table.transform();
  for (int i = 0; i < root->childCount(); ++i) {
    const GameObject* child = root->GetChild(i)->gameObject();
    // Hidden buttons take no room: active children 120 and 100 wide beside an inactive one give
    // 220. Children without a widget add nothing, and the table's padding is left for the caller
    // to add.
    if (!child->activeSelf()) continue;
    if (const auto* widget = child->GetComponent<UIWidget>()) width += static_cast<float>(widget->width());
  }
  return width;
}

std::string ElapsedSeconds(double seconds) {
  char text[32];
  // Rounds to three decimals, so 12.3456 becomes "12.346"; snprintf cuts off at the buffer's size
  // instead of writing past it.
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// Removes the application from the player's list and stores a copy back.
bool SameApplication(const std::shared_ptr<TeamApplication>& entry, const std::shared_ptr<TeamApplication>& application) {
  // The same object matches at once; otherwise the IDs decide. The test that the entry has an ID
  // matters, because two empty optionals compare equal and two unrelated applications without IDs
  // would pass as one.
  return entry == application ||
         (entry && application && entry->ApplicationID && entry->ApplicationID == application->ApplicationID);
}

void DropApplication(const std::shared_ptr<TeamApplication>& application) {
  const auto list = Store().teamApplications();
  // Works on a copy, so whoever still holds the old list sees it unchanged. A missing list counts
  // as empty, and an empty list is what gets stored then.
  UserDataManager::TeamList<TeamApplication> copy = list ? *list : UserDataManager::TeamList<TeamApplication>{};
  std::erase_if(copy, [&](const std::shared_ptr<TeamApplication>& entry) { return SameApplication(entry, application); });
  Store().SetteamApplications(std::make_shared<UserDataManager::TeamList<TeamApplication>>(std::move(copy)));
}

// A refused answer: the application listed again (when the answer dropped it) and, for a refused
// approval, the applicant off the roster again.
void UndoAnswer(const std::shared_ptr<TeamApplication>& application, bool approval) {
  UserDataManager& store = Store();
  const auto team = store.team();
  const std::optional<std::string>& applicant = application->ApplicantID;
  // The applicant test keeps a missing ID from matching roster entries that have none either. The
  // team is saved only if somebody was really taken off.
  if (approval && team && applicant &&
      std::erase_if(team->TeamMembers(), [&](const std::shared_ptr<TeamMember>& m) { return m && m->UserID == applicant; }) > 0) {
    store.SaveTeam();
  }
  // Reached only after a sent callback, whose DropApplication has stored a list; that is why the
  // pointer is read without a test here.
  const auto list = store.teamApplications();
  // An application that is already listed, by object or by ID, is not added twice. Otherwise it
  // goes to the end of the list, not back to its former place.
  if (std::ranges::any_of(*list, [&](const auto& entry) { return SameApplication(entry, application); })) return;
  UserDataManager::TeamList<TeamApplication> copy = *list;
  copy.push_back(application);
  store.SetteamApplications(std::make_shared<UserDataManager::TeamList<TeamApplication>>(std::move(copy)));
}

}  // namespace

// Carries over the widget handles alone. Members not named here, such as wired_, GarageView and
// the indicators, start from their defaults, so a clone routes its own buttons and makes its own
// garage view.
TeamMemberDetailsController::TeamMemberDetailsController(const TeamMemberDetailsController& other)
    : JUVBaseModalController(other),
      NotificationObserver(other),
      MemberPanel(other.MemberPanel),
      MemberAvatar(other.MemberAvatar),
      NameLabel(other.NameLabel),
      LevelLabel(other.LevelLabel),
      LevelProgress(other.LevelProgress),
      RankBadge(other.RankBadge),
      MemberActions(other.MemberActions),
      ChangeRankButton(other.ChangeRankButton),
      KickButton(other.KickButton),
      ChatButton(other.ChatButton),
      ApplicantPanel(other.ApplicantPanel),
      ApplicantAvatar(other.ApplicantAvatar),
      ApplicantNameLabel(other.ApplicantNameLabel),
      ApplicantLevelLabel(other.ApplicantLevelLabel),
      BestTimeLabel(other.BestTimeLabel),
      MessageBubble(other.MessageBubble),
      ApplicantActions(other.ApplicantActions),
      ApproveButton(other.ApproveButton),
      DenyButton(other.DenyButton),
      BackButton(other.BackButton),
      CloseButton(other.CloseButton),
      AddFriendButton(other.AddFriendButton),
      JoinButton(other.JoinButton),
      RaceButton(other.RaceButton),
      GarageHolder(other.GarageHolder),
      CarLoadingIndicator(other.CarLoadingIndicator) {}

TeamMemberDetailsController::~TeamMemberDetailsController() { Center().RemoveObserver(this); }

// The handles are grouped by type because each braced list needs a single pointer type. A handle
// added to the copy constructor belongs in one of these groups as well.
void TeamMemberDetailsController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  for (auto* h : {&MemberPanel, &ApplicantPanel, &GarageHolder, &CarLoadingIndicator}) *h = map.Map(*h);
  for (auto* h : {&MemberAvatar, &ApplicantAvatar}) *h = map.Map(*h);
  for (auto* h : {&NameLabel, &LevelLabel, &ApplicantNameLabel, &ApplicantLevelLabel, &BestTimeLabel}) *h = map.Map(*h);
  for (auto* h : {&MemberActions, &ApplicantActions}) *h = map.Map(*h);
  for (auto* h : {&ChangeRankButton, &KickButton, &ChatButton, &ApproveButton, &DenyButton, &BackButton, &CloseButton,
                  &AddFriendButton, &JoinButton, &RaceButton}) {
    *h = map.Map(*h);
  }
  LevelProgress = map.Map(LevelProgress);
  RankBadge = map.Map(RankBadge);
  MessageBubble = map.Map(MessageBubble);
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void TeamMemberDetailsController::Awake() {
  JUVBaseModalController::Awake();
  // The indicator is up from the start, without animation, and covers the first car load.
  // HidePageIndicator takes it down when a car is loaded, when there are no cars to pick, or when
  // a request fails.
  if (JUVActivityView* view = NewIndicator("", false)) pageIndicator_ = ObjectMap::HandleOf(view);
}

void TeamMemberDetailsController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // Made once and then reused on later calls. Parenting with false keeps the view's local position
  // and scale, so it sits in the holder as its prefab was laid out.
  if (!GarageView) {
    if (auto* garage = Nav().UIViewFromClassName<VisitRacerGarageView>(std::string(VisitGarageTexts::ClassName))) {
      if (GameObject* holder = GarageHolder.Get()) garage->transform()->SetParent(holder->transform(), false);
      GarageView = ObjectMap::HandleOf(garage);
    }
  }
  // Keeps a repeated call from routing the buttons again, which could run a handler twice for one
  // tap.
  if (!wired_) {
    wired_ = true;
    const auto route = [this](UIEventButton* button, void (Page::*handler)()) {
      TeamScreenParts::Route<Page>(this, button, handler);
    };
    route(BackButton.Get(), &Page::OnBack);
    route(CloseButton.Get(), &Page::OnClose);
    route(KickButton.Get(), &Page::OnKick);
    route(ChangeRankButton.Get(), &Page::OnChangeRank);
    route(ChatButton.Get(), &Page::OnChat);
    route(ApproveButton.Get(), &Page::OnApprove);
    route(DenyButton.Get(), &Page::OnDeny);
    route(AddFriendButton.Get(), &Page::OnAddFriend);
    route(JoinButton.Get(), &Page::OnJoin);
    route(RaceButton.Get(), &Page::BtnRaceClicked);
  }
  // Both button rows stay hidden until SetupLayout has a record and knows the mode; without this
  // they could show on a page that has nobody loaded yet.
  ShowPart(MemberActions, false);
  ShowPart(ApplicantActions, false);
}

void TeamMemberDetailsController::LoadWithData(const NavigationData& data) {
  // The sources are read in rising order of precedence: member, application, then an explicit user
  // ID string. Data with a member "a1" and a user ID "b2" ends with memberId_ "b2", while member_
  // still holds the record of "a1".
  member_ = data.Object<TeamMember>(S::kMemberKey);
  if (member_) memberId_ = member_->UserID.value_or("");
  application_ = data.Object<TeamApplication>(S::kApplicationKey);
  if (application_) memberId_ = application_->ApplicantID.value_or("");
  if (data.is_object()) {
    if (const auto it = data.find(S::kUserIdKey); it != data.end() && it->is_string()) {
      memberId_ = it->get<std::string>();
    }
  }
  // A value that IntValue cannot turn into a number is treated the same as a missing key.
  const auto mode = data.is_object() && data.contains(S::kModeKey) ? IntValue(data[S::kModeKey]) : std::nullopt;
  if (mode) {
    viewState_ = *mode;
  } else {
    // Every opener passes a mode; without one the page offers nothing but the person's view.
    JUVLog::Warning("TeamMemberDetailsController: opened without a mode; the visitor view is shown");
    viewState_ = S::kVisitorMode;
  }
  // An opener that already has the full record gets a page drawn at once, with thumbnails built
  // from the record's own cars. The fetch at the end still runs and replaces those thumbnails with
  // the server's list.
  if (auto record = data.Object<User>(S::kPlayerRecordKey)) {
    record_ = std::move(record);
    memberCars_ = record_->Cars;
    thumbCars_.clear();
    for (const auto& car : memberCars_) {
      // Null cars are skipped here, though memberCars_ keeps the record's list as it came.
      if (car) thumbCars_.push_back(std::make_shared<const ThumbUserCar>(car->UserCarID, car->CarID, car->BodyColorID,
                                                                         car->WrapID));
    }
    if (UILabel* name = NameLabel.Get()) name->color = Color::white();
    SetupLayout();
  }
  // Without an ID there is nobody to watch or to fetch cars for. A record passed in has been laid
  // out by now, so the page still shows it.
  if (memberId_.empty()) return;
  Center().AddObserver<&Page::RaceChallengeUserCarUpdated>(this, SessionTexts::RaceChallengeUserCarUpdatedNotification);
  Center().AddObserver<&Page::OnTeamMemberLeft>(this, VCSocketHandlerNotifications::TeamMemberLeftNotification);
  // A passed-in record wins over one built from the member or the application. If there is none of
  // the three, record_ stays null and SetupLayout draws nothing.
  if (!record_) {
    if (member_) {
      record_ = UserHelper::UserFromTeamMember(*member_);
    } else if (application_) {
      record_ = UserHelper::UserFromTeamApplication(*application_);
    }
  }
  FetchThumbCars(true);
}

// Runs once on opening and again after the member's challenge car changes. The flag decides just
// whether a vanished racer is reported with an alert; the indicator comes down on failure in both
// cases.
void TeamMemberDetailsController::FetchThumbCars(bool withFailure) {
  const Handle<Page> self = ObjectMap::HandleOf(this);
  VCWebRequests::GetThumbUserCarsForUser(
      memberId_, false,
      [self](const std::vector<std::shared_ptr<ThumbUserCar>>& cars) {
        Page* page = self.Get();
        if (!page) return;
        page->thumbCars_ = IThumbCarHelper::ListToIThumbCarList(cars);
        // Nothing to pick means no car load that would take the indicator down.
        if (page->thumbCars_.empty()) page->HidePageIndicator();
        // Lays the page out again because the end of SetupLayout is where the new thumbnails reach
        // the garage view.
        page->SetupLayout();
      },
      [self, withFailure](const Error& error) {
        Page* page = self.Get();
        if (!page) return;
        page->HidePageIndicator();
        if (withFailure && error.IntValue() == TeamMemberTexts::kRacerGoneCode) {
          ShowAlert(Localization::Get(TeamMemberTexts::kCarErrorTitleKey), Localization::Get(TeamMemberTexts::kCarErrorMessageKey));
        }
      });
}

void TeamMemberDetailsController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  SetupLayout();
}

// Called from each SetupLayout that has a record, so what is put here runs several times in the
// life of a page.
void TeamMemberDetailsController::PrepareView() {
  if (VisitRacerGarageView* garage = GarageView.Get()) garage->ViewDidLoad();
  Center().AddObserver<&Page::OnCarSelected>(this, ThumbCarPickerScrollerCell::kThumbCarSelectedNotification);
  // On the player's own page there is no friendship to look up, so isFriend_ and the chat button
  // are left as they are.
  if (MemberIsPlayer()) return;
  const auto player = Store().SignedInUser();
  // The ID is tested before the lookup, so an unknown person never counts as a friend.
  isFriend_ = player && !memberId_.empty() && UBE::GetFriendModelByFriendUserID(*player, memberId_) != nullptr;
  SetupControl();
}

void TeamMemberDetailsController::SetupControl() { ShowPart(ChatButton, isFriend_); }

void TeamMemberDetailsController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  SetupLayout();
}

void TeamMemberDetailsController::Update() {
  if (stretchAttached_) return;
  // Set before the bubble is looked up, so the work is tried on the first update alone, even on a
  // page without a bubble.
  stretchAttached_ = true;
  if (JUVMessageBubbleView* bubble = MessageBubble.Get()) bubble->AttachStretch();
}

void TeamMemberDetailsController::OnBack() {
  // The garage is cleaned up before the base class handles the tap, while the page and its garage
  // view are still in place. OnClose keeps the same order.
  if (VisitRacerGarageView* garage = GarageView.Get()) garage->CleanUp();
  JUVBaseModalController::OnBack();
}

void TeamMemberDetailsController::OnClose() {
  if (VisitRacerGarageView* garage = GarageView.Get()) garage->CleanUp();
  JUVBaseModalController::OnClose();
}

void TeamMemberDetailsController::OnDestroy() {
  // Observers go first, so that a notification posted during the rest of the teardown no longer
  // reaches this page.
  Center().RemoveObserver(this);
  joinHelper_.reset();
  // The indicators are views of their own, made through the navigation commander. One left up by a
  // request that has not ended would otherwise have no owner to hide it.
  HidePageIndicator();
  if (JUVActivityView* view = friendIndicator_.Get()) view->Hide();
  if (JUVActivityView* view = challengeIndicator_.Get()) view->Hide();
  JUVBaseModalController::OnDestroy();
}

// ---- Layout --------------------------------------------------------------------------------------

bool TeamMemberDetailsController::MemberIsPlayer() const {
  const std::string me = PlayerID();
  // With nobody signed in the player's ID is empty; the first test keeps that from matching an
  // empty memberId_.
  return !me.empty() && me == memberId_;
}

// Gives 0 without a member record, as on a page opened from an application or a bare user ID.
// Callers that offer rank actions test member_ separately.
int32_t TeamMemberDetailsController::MemberRank() const { return member_ ? member_->MemberRankID : 0; }

std::string TeamMemberDetailsController::MemberName() const {
  const std::string name = record_ ? record_->Username() : std::string();
  return name.empty() ? Localization::Get(TeamMember::kNoNamePlaceholderKey) : name;
}

TeamMemberRankSelectView* TeamMemberDetailsController::RankPicker() const { return rankPicker_.Get(); }

bool TeamMemberDetailsController::PageIndicatorShown() const { return pageIndicator_.Get() != nullptr; }

void TeamMemberDetailsController::ShowRankButtons() {
  const int32_t playerRank = Store().MemberRankID;
  const int32_t memberRank = MemberRank();
  // The rank rules are asked only when there is a member, so the 0 that MemberRank gives without
  // one never reaches them.
  const bool hasMember = member_ != nullptr;
  ShowPart(ChangeRankButton, hasMember && TeamRankRules::CanChangeRank(playerRank, memberRank));
  ShowPart(KickButton, hasMember && TeamRankRules::CanKick(playerRank, memberRank, MemberIsPlayer()));
  // Laying the row out again closes the gap that a hidden button leaves.
  if (UITable* table = MemberActions.Get()) table->Reposition();
}

// Draws the whole page from the current state. It runs after loading, on the view's lifecycle
// calls and after each car fetch, so it has to be repeatable and must not rely on being the first
// call.
void TeamMemberDetailsController::SetupLayout() {
  if (!record_) return;
  PrepareView();
  const bool applicant = viewState_ == S::kApplicantMode;
  const bool acting = viewState_ == S::kManagerMode || viewState_ == S::kMemberMode;
  ShowObject(ApplicantPanel, applicant);
  ShowPart(ApplicantActions, applicant);
  ShowPart(MemberActions, acting);
  ShowObject(MemberPanel, !applicant);
  // There is no member to befriend, join or race in the applicant's view.
  for (const auto* button : {&AddFriendButton, &JoinButton, &RaceButton}) ShowPart(*button, !applicant);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamMemberTexts::kTitleKey));
  const int32_t level = UBE::Level(*record_);
  if (applicant) {
    if (AvatarImageView* avatar = ApplicantAvatar.Get()) {
      avatar->SetImageForUserID(record_->UserID, record_->UserID, record_->ImgVersion, nullptr);
    }
    SetLabel(ApplicantNameLabel, MemberName());
    // Level 0 is shown as an empty label and not as "0"; the member's view below does the same but
    // puts the number into a caption.
    SetLabel(ApplicantLevelLabel, level == 0 ? std::string() : std::to_string(level));
    const std::string message = application_ ? application_->Message.value_or("") : std::string();
    // The bubble is hidden for an empty message as well as for a missing application, and its text
    // is set only when there is something to show.
    ShowPart(MessageBubble, !message.empty());
    if (JUVMessageBubbleView* bubble = MessageBubble.Get(); bubble && !message.empty()) bubble->set_Message(message);
    SetLabel(BestTimeLabel, ElapsedSeconds(record_->BestET));
    ShowPart(CloseButton, true);
    if (UITable* table = ApplicantActions.Get()) {
      table->Reposition();
      // Moves the row left by its own width, so its right end stays put however many buttons are
      // active. With a row width of 220 and a padding of 10, x becomes -(230 +
      // kApplicantTableShift). The table is repositioned before its origin is moved.
      table->transform()->localPosition.x = -(RowWidth(*table) + table->padding.x + TeamMemberTexts::kApplicantTableShift);
    }
  } else {
    if (AvatarImageView* avatar = MemberAvatar.Get()) {
      avatar->SetImageForUserID(record_->UserID, record_->UserID, record_->ImgVersion, nullptr);
    }
    SetLabel(NameLabel, MemberName());
    if (UILabel* name = NameLabel.Get()) name->color = Color::white();
    SetLabel(LevelLabel, level == 0 ? std::string() : Format(TeamMemberTexts::kLevelCaptionKey, {std::to_string(level)}));
    if (UISlider* progress = LevelProgress.Get()) {
      progress->Set(StaticDataManager::SharedInstance().PercentCompleteForUser(*record_));
    }
    // Ranks outside 2-4 wear the leader's badge here (the roster row shows none for them).
    const int32_t rank = MemberRank();
    const int32_t badgeRank = rank >= 2 && rank <= 4 ? rank : TeamRankRules::kLeader;
    // The lowest rank goes without a badge: the part is hidden and no sprite is looked up for it.
    ShowPart(RankBadge, badgeRank != TeamRankRules::kLowest);
    if (UISprite* badge = RankBadge.Get(); badge && badgeRank != TeamRankRules::kLowest) {
      badge->SetSpriteName(TeamRankRules::RankBadgeSprite(badgeRank));
    }
    ShowRankButtons();
    ShowPart(ChatButton, !MemberIsPlayer());
    if (UITable* table = MemberActions.Get()) table->Reposition();
    const auto team = Store().team();
    const auto memberTeam = member_ ? member_->Team() : nullptr;
    // The chat room is asked for only when both are in the same team. Testing that TeamID is set
    // keeps two teams without IDs from comparing equal.
    if (!MemberIsPlayer() && team && memberTeam && memberTeam->TeamID && memberTeam->TeamID == team->TeamID) {
      // Registered before the request goes out, so that a quick answer is not missed.
      Center().AddObserver<&Page::UpdateUserChatRoom>(this, SessionTexts::UpdateUserChatRoomNotification);
      VCSocketRequests::GetFriendChatRoom(memberId_);
    }
    ShowPart(CloseButton, true);
  }
  // Runs for applicants and members alike and comes last. On the first pass the list may still be
  // empty; the fetch calls SetupLayout again when the cars arrive.
  if (VisitRacerGarageView* garage = GarageView.Get()) garage->SetupViewWithThumbCars(thumbCars_);
}

void TeamMemberDetailsController::UpdateUserChatRoom(const NSNotification& notification) {
  // Unregistering first makes this a single-shot answer: later chat room updates, which may
  // concern other people, do not replace the record.
  Center().RemoveObserver(this, SessionTexts::UpdateUserChatRoomNotification);
  // The first record is kept whoever it is about: the lookup is the only one under way.
  if (const auto* record = std::any_cast<std::shared_ptr<SSUser>>(&notification.ExtraInfo)) roomRecord_ = *record;
}

// ---- Rank change and kick -------------------------------------------------------------------------

void TeamMemberDetailsController::OnChangeRank() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!member_) return;
  // Starts at the member's present rank, so the confirmation has a value even if the picker never
  // reports one, and a choice left from an earlier dialog is not carried over.
  selectedRank_ = member_->MemberRankID;
  auto* picker = Nav().UIViewFromClassName<TeamMemberRankSelectView>(TeamMemberRankSelectView::kClassName);
  if (!picker) return;
  const Handle<Page> self = ObjectMap::HandleOf(this);
  // The callback is in place before SetCurrentRank moves the picker, so a report caused by that
  // move would be received too.
  picker->Initialize([self](int32_t rank) {
    if (Page* page = self.Get()) page->selectedRank_ = rank;
  });
  picker->SetCurrentRank(member_->MemberRankID);
  // Kept so that ConfirmRankDialog can bring the picker to rest before the choice is read.
  rankPicker_ = ObjectMap::HandleOf(picker);
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(Localization::Get(TeamMemberTexts::kRankTitleKey), picker, Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       Localization::Get(JUVAlertView::kCancelCaptionKey),
                       AlertCallback([self](bool) {
                         if (Page* page = self.Get()) page->ConfirmRankDialog();
                       }),
                       AlertCallback(nullptr));
  alert->ShowWithAnimation(true);
}

void TeamMemberDetailsController::ConfirmRankDialog() {
  if (TeamMemberRankSelectView* picker = rankPicker_.Get()) {
    // The picker reports its choice through the callback set in OnChangeRank. Both calls therefore
    // come before selectedRank_ is read, so that a list still between two ranks is settled first.
    picker->CenterOnChild();
    picker->ScrollViewDidCenter();
  }
  if (!member_) return;
  // The order of the cases matters. Choosing the leader's rank always goes to the leadership
  // question; a present leader given a different rank gets an explanation and no change; what is
  // left is an ordinary promotion or demotion.
  if (selectedRank_ == TeamRankRules::kLeader) {
    VerifyLeadershipChange();
  } else if (member_->MemberRankID == TeamRankRules::kLeader) {
    ShowAlert("", Localization::Get(TeamMemberTexts::kLeaderRankInfoKey));
  } else {
    VerifyRankChange();
  }
}

void TeamMemberDetailsController::VerifyLeadershipChange() {
  const std::string rankTwo = StaticDataManager::SharedInstance().RankNameWithRank(2);
  // The wording depends on the player's own rank, not the member's: a leader handing over his post
  // reads a different text from somebody else appointing one. Both texts are given the name of
  // rank 2.
  const char* key = Store().MemberRankID == TeamRankRules::kLeader ? TeamMemberTexts::kLeadershipByLeaderKey : TeamMemberTexts::kLeadershipKey;
  const Handle<Page> self = ObjectMap::HandleOf(this);
  Confirm(Format(key, {rankTwo}), Localization::Get(JUVAlertView::kConfirmCaptionKey), [self](bool) {
    if (Page* page = self.Get()) page->PerformRankChange();
  });
}

void TeamMemberDetailsController::VerifyRankChange() {
  if (!member_) return;
  // A larger number is a lower rank: going from 2 to 4 is a demotion, from 4 to 3 a promotion.
  // PerformRankChange picks its request by the same comparison, so the two have to agree.
  const bool demote = member_->MemberRankID < selectedRank_;
  const std::string word = Localization::Get(demote ? TeamMemberTexts::kDemoteKey : TeamMemberTexts::kPromoteKey);
  const std::string rankName = StaticDataManager::SharedInstance().RankNameWithRank(selectedRank_);
  const Handle<Page> self = ObjectMap::HandleOf(this);
  Confirm(Format(TeamMemberTexts::kRankChangeKey, {word, MemberName(), rankName}), Localization::Get(JUVAlertView::kConfirmCaptionKey),
          [self](bool) {
            if (Page* page = self.Get()) page->PerformRankChange();
          });
}

void TeamMemberDetailsController::PerformRankChange() {
  if (!member_) return;
  const Handle<Page> self = ObjectMap::HandleOf(this);
  // Both ranks are copied now, because selectedRank_ may change if the dialog is opened again
  // before the server has answered.
  const int32_t rank = selectedRank_;
  const int32_t previous = member_->MemberRankID;
  // The change shows once the socket takes the message; the server answers only a refusal, which
  // puts the member's rank back and shows the server's error.
  const auto sent = [self, rank] {
    UserDataManager& store = Store();
    store.Setteam(store.team());
    store.UpdateUserTeamWithSuccessBlock(nullptr);
    Center().PostNotification(UserDataManager::UserTeamUpdatedNotification);
    Page* page = self.Get();
    if (!page || !page->member_) return;
    page->member_->MemberRankID = rank;
    page->OnChangeRankSuccess();
  };
  const auto refused = [self, previous](const Error& error) {
    Page* page = self.Get();
    // If the member still has the previous rank, the change was never shown or has been put back
    // already; then there is nothing to undo and just the error appears.
    if (page && page->member_ && page->member_->MemberRankID != previous) {
      page->member_->MemberRankID = previous;
      page->OnChangeRankSuccess();
      Center().PostNotification(UserDataManager::UserTeamUpdatedNotification);
    }
    ShowErrorMessage(error);
  };
  if (member_->MemberRankID < rank) {
    VCTeamSocketRequests::TeamMemberDemoted(rank, memberId_, sent, refused);
  } else {
    VCTeamSocketRequests::TeamMemberPromoted(rank, memberId_, sent, refused);
  }
}

// Redraws the badge, name and buttons from the member's current rank without changing it, which is
// why a refused change uses it as well to show the old rank again.
void TeamMemberDetailsController::OnChangeRankSuccess() {
  const int32_t rank = MemberRank();
  UISprite* badge = RankBadge.Get();
  if (badge) {
    UIUtilities::SetActive(badge, rank != TeamRankRules::kLowest);
    if (rank != TeamRankRules::kLowest) badge->SetSpriteName(TeamRankRules::RankBadgeSprite(rank));
    // Badge and name are made invisible here and faded back in by the tweens below; leaving out
    // the tween would leave them invisible.
    badge->SetAlpha(0.0f);
  }
  UILabel* name = NameLabel.Get();
  if (name) {
    name->color = Color::white();
    name->SetAlpha(0.0f);
  }
  ShowRankButtons();
  // The casts give both pointers the common base type that the braced list needs. Either may be
  // null and is then skipped.
  for (UIWidget* widget : {static_cast<UIWidget*>(badge), static_cast<UIWidget*>(name)}) {
    if (!widget) continue;
    if (TweenAlpha* tween = TweenAlpha::Begin(widget->gameObject(), TeamMemberTexts::kFadeSeconds, 1.0f)) {
      tween->delay = 0.0f;
      tween->method = UITweenMethod::EaseOut;
    }
  }
}

void TeamMemberDetailsController::OnKick() {
  InterfaceSounds::Get().PlayInterfaceSound();
  const Handle<Page> self = ObjectMap::HandleOf(this);
  Confirm(Format(TeamMemberTexts::kKickQuestionKey, {MemberName()}), Localization::Get(TeamMemberTexts::kKickKey), [self](bool) {
    if (Page* page = self.Get()) page->PerformKick();
  });
}

void TeamMemberDetailsController::PerformKick() {
  // The callbacks get their own copy of the ID, since the page and its memberId_ may be gone by
  // the time the server refuses.
  const std::string id = memberId_;
  const Handle<Page> self = ObjectMap::HandleOf(this);
  // The member leaves the roster once the socket takes the kick; the server answers only a
  // refusal, which puts the member back where he was, keeps the page open and shows the error.
  struct Kick {
    std::shared_ptr<TeamMember> member;
    size_t position = 0;
    bool refused = false;
  };
  // Shared by both callbacks: the first records who was removed and from where, the second reads
  // it to put him back and sets the flag that holds back the pop.
  const auto kick = std::make_shared<Kick>();
  VCTeamSocketRequests::TeamMemberKicked(
      id,
      [self, id, kick] {
        UserDataManager& store = Store();
        store.UpdateUserTeamWithSuccessBlock([self, kick](bool) {
          // The page closes when the team update reports back, not when the kick is sent. A
          // refusal that arrives before that has set the flag, and the page stays open.
          if (self.Get() && !kick->refused) Nav().PerformPop();
        });
        if (const auto team = store.team()) {
          auto& members = team->TeamMembers();
          const auto it = std::ranges::find_if(members, [&id](const std::shared_ptr<TeamMember>& m) {
            return m && m->UserID == id;
          });
          if (it != members.end()) {
            // This reference keeps the member alive after the erase. If he was not on the roster,
            // it stays null and a refusal has nothing to put back.
            kick->member = *it;
            kick->position = static_cast<size_t>(it - members.begin());
            members.erase(it);
          }
          store.SaveTeam();
        }
      },
      [id, kick](const Error& error) {
        // The page is not used in this callback, so the roster is restored and the error shown
        // even after the player has left.
        kick->refused = true;
        UserDataManager& store = Store();
        const auto team = store.team();
        if (kick->member && team) {
          auto& members = team->TeamMembers();
          // The roster may have been reloaded since the kick and list the member again; inserting
          // him then would make a duplicate.
          const bool listed = std::ranges::any_of(members, [&id](const std::shared_ptr<TeamMember>& m) {
            return m && m->UserID == id;
          });
          if (!listed) {
            // The position is limited to the present size, as the roster may have shrunk: a member
            // removed from position 5 goes back at position 3 when just three are left.
            members.insert(members.begin() + static_cast<std::ptrdiff_t>(std::min(kick->position, members.size())),
                           kick->member);
            store.SaveTeam();
          }
        }
        ShowErrorMessage(error);
      });
}

// ---- Applications ----------------------------------------------------------------------------------

void TeamMemberDetailsController::OnApprove() {
  if (busy_) return;
  // One flag serves both answers, so an application cannot be approved and denied at the same
  // time. Each early return below and both callbacks clear it; a path that forgot to would leave
  // the two buttons dead.
  busy_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  const auto team = Store().team();
  if (!application_ || !team) {
    busy_ = false;
    return;
  }
  // A team at its limit counts as full: with a limit of 50, a team of 50 is turned away here and
  // one of 49 goes on. No request is sent and the application is left untouched.
  if (team->NumberOfMembers >= StaticDataManager::SharedInstance().GameSettings().NumberOfTeamMembersLimit) {
    busy_ = false;
    ShowAlert(Localization::Get(TeamMemberTexts::kTeamFullTitleKey), Localization::Get(TeamMemberTexts::kTeamFullMessageKey));
    return;
  }
  // The application is marked before the message is sent. The earlier values travel with the error
  // callback, which restores them whether the send failed or the server refused.
  const Answered before = Answer(*application_, TeamApplication::kStatusAccepted);
  const Handle<Page> self = ObjectMap::HandleOf(this);
  const std::shared_ptr<TeamApplication> application = application_;
  // Read now because record_ belongs to the page, which may be closed when the new member is
  // built.
  const int32_t imageVersion = record_ ? record_->ImgVersion : 0;
  // Tells the error callback which kind of failure it has: false means the message never went out
  // and nothing local was changed, true means the roster and the applications have to be put back.
  const auto sent = std::make_shared<bool>(false);
  VCTeamSocketRequests::TeamApplicationAccepted(
      application->ApplicationID.value_or(""),
      [self, application, imageVersion, sent] {
        *sent = true;
        if (Page* page = self.Get()) page->busy_ = false;
        UserDataManager& store = Store();
        const auto team = store.team();
        if (team) {
          // The roster entry is put together from the application, so the new member appears
          // without waiting for the team to be loaded again. He starts at the lowest rank.
          auto member = UserDataManager::CreateNewTeamMember();
          member->SetUsername(application->ApplicantName);
          member->UserID = application->ApplicantID;
          member->MemberRankID = TeamRankRules::kLowest;
          member->Level = application->Level;
          member->ImgVersion = imageVersion;
          // The member is added before UserTeamUpdatedNotification is posted below, so observers
          // that read the store then find him on the roster and the application gone.
          team->TeamMembers().push_back(member);
          store.SaveTeam();
        }
        DropApplication(application);
        const std::string teamName = team ? team->TeamName.value_or("") : std::string();
        const auto notice = RemoteNotification::TeamNotificationWithUserID(
            application->ApplicantID.value_or(""), NotificationMessageTypes::TeamApplicationApproved, 0, "",
            Format(TeamMemberTexts::kJoinedTeamKey, {teamName}), team ? team->TeamID : std::nullopt,
            team ? team->TeamImgVersion : 0, std::nullopt);
        if (notice) NotificationCommander::PostNotification(*notice, true);
        Center().PostNotification(UserDataManager::UserTeamUpdatedNotification);
        if (self.Get()) Nav().PerformPop();
      },
      [self, application, before, sent](const Error& error) {
        before.RestoreTo(*application);
        // A refusal by the server comes after the send has made the applicant a member and popped
        // the page: the roster and the applications are put back and the error shown.
        if (*sent) UndoAnswer(application, true);
        Page* page = self.Get();
        // With the page closed, a message that never went out is dropped in silence. A refusal is
        // still shown, since the player has already seen the applicant join.
        if (!page) {
          if (*sent) ShowErrorMessage(error);
          return;
        }
        page->busy_ = false;
        // For the two codes below, the application can no longer be accepted. The alert's callback
        // then withdraws it, provided the page is still there.
        const auto withdraw = AlertCallback([self](bool) {
          if (Page* again = self.Get()) again->RemoveApplication();
        });
        if (error.IntValue() == TeamMemberTexts::kApplicationGoneCode) {
          ShowAlert("", Localization::Get(TeamMemberTexts::kApplicationGoneKey), withdraw);
        } else if (error.IntValue() == TeamMemberTexts::kApplicantTakenCode) {
          ShowAlert("", Localization::Get(TeamMemberTexts::kApplicantTakenKey), withdraw);
        } else {
          ShowErrorMessage(error);
        }
      });
}

void TeamMemberDetailsController::OnDeny() {
  if (busy_) return;
  busy_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!application_) {
    busy_ = false;
    return;
  }
  const Answered before = Answer(*application_, TeamApplication::kStatusDenied);
  const Handle<Page> self = ObjectMap::HandleOf(this);
  const std::shared_ptr<TeamApplication> application = application_;
  // Has the same part as in OnApprove: it separates a failed send from a later refusal by the
  // server.
  const auto sent = std::make_shared<bool>(false);
  VCTeamSocketRequests::TeamApplicationDenied(
      application->ApplicationID.value_or(""),
      [self, application, sent] {
        *sent = true;
        if (Page* page = self.Get()) page->busy_ = false;
        DropApplication(application);
        Center().PostNotification(UserDataManager::UserTeamUpdatedNotification);
        if (self.Get()) Nav().PerformPop();
      },
      [self, application, before, sent](const Error& error) {
        before.RestoreTo(*application);
        // False because a denial never put the applicant on the roster; only the list of
        // applications needs restoring.
        if (*sent) UndoAnswer(application, false);
        Page* page = self.Get();
        if (page) page->busy_ = false;
        // The page is gone and the message was never sent, so nothing changed that the player
        // would have to hear about.
        if (!page && !*sent) return;
        // A denial of an application that is gone already needs no word: the buttons work again.
        if (error.IntValue() == TeamMemberTexts::kApplicationGoneCode) return;
        ShowErrorMessage(error);
      });
}

void TeamMemberDetailsController::RemoveApplication() {
  if (!application_) return;
  application_->Status = TeamApplication::kStatusRemoved;
  const Handle<Page> self = ObjectMap::HandleOf(this);
  const std::shared_ptr<TeamApplication> application = application_;
  // Goes over the web request and not the socket. The application leaves the local list on success
  // alone, so a failure keeps it listed and the page open.
  VCWebTeamRequests::UpdateTeamApplication(
      *application,
      [self, application](const std::shared_ptr<TeamApplication>&) {
        DropApplication(application);
        if (self.Get()) Nav().PerformPop();
      },
      [](const Error& error) {
        // These are the two codes that lead here from OnApprove; the player has just been told
        // about them and is not told again.
        if (error.IntValue() == TeamMemberTexts::kApplicationGoneCode || error.IntValue() == TeamMemberTexts::kApplicantTakenCode) return;
        ShowErrorMessage(error);
      });
}

void TeamMemberDetailsController::OnTeamMemberLeft(const NSNotification& notification) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, so
  // such a notification is ignored.
  const auto* id = std::any_cast<std::string>(&notification.ExtraInfo);
  if (!memberId_.empty() && id && *id == memberId_) Nav().PerformPop();
}

// ---- Cars ------------------------------------------------------------------------------------------

void TeamMemberDetailsController::HidePageIndicator() {
  if (JUVActivityView* view = pageIndicator_.Get()) view->HideWithAnimation(false);
  // Clearing the handle makes a second call harmless and lets OnCarSelected see that it needs a
  // new indicator.
  pageIndicator_ = {};
}

void TeamMemberDetailsController::OnCarSelected(const NSNotification& notification) {
  // During the first load the indicator from Awake is usually still up and is kept; a car picked
  // later gets a new, animated one.
  if (!pageIndicator_) {
    if (JUVActivityView* view = NewIndicator("", true)) pageIndicator_ = ObjectMap::HandleOf(view);
  }
  if (VisitRacerGarageView* garage = GarageView.Get()) garage->ShowAsWaitingForCarToLoad();
  ShowObject(CarLoadingIndicator, true);
  auto* const* cell = std::any_cast<ThumbCarPickerScrollerCell*>(&notification.ExtraInfo);
  // The payload is itself a pointer to the cell, hence two tests: the first for a payload of
  // another type, the second for a null cell.
  if (!cell || !*cell || !(*cell)->ThumbUserCar() || memberId_.empty()) return;
  // The car and its position are taken out of the cell now, because the answer arrives later and
  // must not depend on what the cell shows by then.
  const std::shared_ptr<const IThumbCar> car = (*cell)->ThumbUserCar();
  // The cell's index starts at 0 and the position shown at 1, so the first car is number 1.
  const int32_t position = (*cell)->Index + 1;
  const Handle<Page> self = ObjectMap::HandleOf(this);
  UserCarHelper::GetUserCarForUser(
      memberId_, car->UserCarID(), false,
      [self, position](const std::shared_ptr<UserCar>& loaded) {
        Page* page = self.Get();
        VisitRacerGarageView* garage = page ? page->GarageView.Get() : nullptr;
        if (!loaded || !garage) return;
        // A car that is not in the catalogue is logged and lacks its details, but the loading goes
        // on regardless.
        if (!garage->ShowInfoForUserCar(*loaded, position)) {
          JUVLog::Warning("TeamMemberDetailsController: the member's car " + std::to_string(loaded->CarID) +
                          " is not in the catalogue");
        }
        // Remembered for ComparedMemberCar, which needs it when the page was opened without a full
        // record.
        page->loadedCar_ = loaded;
        garage->LoadUserCar(loaded, [self] {
          if (Page* again = self.Get()) again->OnCarLoaded();
        });
      },
      [self](const Error& error) {
        Page* page = self.Get();
        if (!page) return;
        // The garage stays waiting; the indicator does not stay for ever.
        page->HidePageIndicator();
        if (error.IntValue() == TeamMemberTexts::kRacerGoneCode) {
          ShowAlert(Localization::Get(TeamMemberTexts::kCarErrorTitleKey), Localization::Get(TeamMemberTexts::kCarErrorMessageKey));
        }
      });
}

void TeamMemberDetailsController::OnCarLoaded() {
  ShowObject(CarLoadingIndicator, false);
  HidePageIndicator();
}

void TeamMemberDetailsController::RaceChallengeUserCarUpdated(const NSNotification& /*notification*/) {
  // Passing false keeps this refresh quiet: the player did not ask for it, so a failure brings no
  // alert.
  FetchThumbCars(false);
}

// ---- Friend, chat, join ----------------------------------------------------------------------------

void TeamMemberDetailsController::OnAddFriend() {
  InterfaceSounds::Get().PlayInterfaceSound();
  const Handle<Page> self = ObjectMap::HandleOf(this);
  // The one button works both ways: for a friend it asks whether to remove him, for anybody else
  // it sends a request.
  if (isFriend_) {
    Confirm(Localization::Get(TeamMemberTexts::kRemoveFriendKey), Localization::Get(TeamMemberTexts::kRemoveKey), [self](bool) {
      Page* page = self.Get();
      if (!page) return;
      // The signed-in user is looked up when the player confirms, not when the alert opens, as it
      // may have changed in between.
      const auto player = Store().SignedInUser();
      if (player) {
        if (auto entry = UBE::GetFriendModelByFriendUserID(*player, page->memberId_)) UBE::UnFriend(*player, entry);
      }
      page->isFriend_ = false;
      page->SetupControl();
    });
    return;
  }
  if (JUVActivityView* view = NewIndicator(Localization::Get(TeamMemberTexts::kAddingFriendKey), true)) {
    friendIndicator_ = ObjectMap::HandleOf(view);
  }
  Center().AddObserver<&Page::AddFriendSuccess>(this, FriendTexts::AddFriendSuccessNotification);
  Center().AddObserver<&Page::AddFriendFailed>(this, FriendTexts::AddFriendFailedNotification);
  // Repeated taps repeat the request, as there is no busy flag for it.
  if (!record_ || !Store().AddUserAsFriend(record_)) AddFriendFailed(NSNotification{});
}

void TeamMemberDetailsController::AddFriendSuccess(const NSNotification& /*notification*/) {
  // Success and failure exclude each other, so whichever arrives removes both observers; one left
  // behind would react to a request made elsewhere.
  Center().RemoveObserver(this, FriendTexts::AddFriendSuccessNotification);
  Center().RemoveObserver(this, FriendTexts::AddFriendFailedNotification);
  if (JUVActivityView* view = friendIndicator_.Get()) view->HideWithAnimation(true);
  friendIndicator_ = {};
  ShowAlert("", Localization::Get(TeamMemberTexts::kFriendAddedKey));
}

void TeamMemberDetailsController::AddFriendFailed(const NSNotification& /*notification*/) {
  Center().RemoveObserver(this, FriendTexts::AddFriendSuccessNotification);
  Center().RemoveObserver(this, FriendTexts::AddFriendFailedNotification);
  if (JUVActivityView* view = friendIndicator_.Get()) view->HideWithAnimation(true);
  friendIndicator_ = {};
  ShowAlert("", Localization::Get(TeamMemberTexts::kAddFriendFailedKey));
}

void TeamMemberDetailsController::OnChat() {
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationData data = NavigationData::object();
  // The person's ID comes from the record if there is one; before that, memberId_ has to do.
  data[NavigationBarTexts::kChatConversationKey] = record_ ? record_->UserID : memberId_;
  Nav().LoadControllerWithClassName(NavigationBarTexts::kChatScreen, data);
}

void TeamMemberDetailsController::OnJoin() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // Both observers are registered before the helper starts, so that an early reply finds the page
  // listening.
  Center().AddObserver<&Page::EnterChatRoomReply>(this, JoinRaceChatHelper::EnterChatRoomReplyNotification);
  Center().AddObserver<&Page::EnterChatRoomFailed>(this, JoinRaceChatHelper::EnterChatRoomFailedNotification);
  // Kept as a member so that it stays alive while the join is under way; a second tap reuses it
  // and OnDestroy lets it go.
  if (!joinHelper_) joinHelper_ = std::make_shared<JoinRaceChatHelper>();
  joinHelper_->JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinRaceChatHelper::JoinRaceChatType::UserRoom,
                                                                 memberId_);
}

void TeamMemberDetailsController::CleanUpJoinChatRoomObservers() {
  Center().RemoveObserver(this, JoinRaceChatHelper::EnterChatRoomReplyNotification);
  Center().RemoveObserver(this, JoinRaceChatHelper::EnterChatRoomFailedNotification);
}

void TeamMemberDetailsController::EnterChatRoomReply(const NSNotification& /*notification*/) {
  HideChallengeIndicator(true);
  // The page is about to be dismissed, so all its observers go at once. After a failed join the
  // page stays open and just the two join observers are removed.
  Center().RemoveObserver(this);
  Nav().PerformDismiss();
}

void TeamMemberDetailsController::EnterChatRoomFailed(const NSNotification& /*notification*/) {
  CleanUpJoinChatRoomObservers();
}

// ---- Challenge -------------------------------------------------------------------------------------

void TeamMemberDetailsController::HideChallengeIndicator(bool animated) {
  if (JUVActivityView* view = challengeIndicator_.Get()) view->HideWithAnimation(animated);
  challengeIndicator_ = {};
}

std::shared_ptr<UserCar> TeamMemberDetailsController::ComparedMemberCar() const {
  // The first car of the full record is preferred, then the car last loaded in the garage. The
  // result is null until one of them is known, and the caller then skips the comparison.
  if (!memberCars_.empty()) return memberCars_.front();
  return loadedCar_;
}

void TeamMemberDetailsController::BtnRaceClicked() {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  if (!challenges.canIssueChallenge()) {
    ShowAlert(Localization::Get(TeamMemberTexts::kReconnectTitleKey), Localization::Get(TeamMemberTexts::kReconnectMessageKey));
    return;
  }
  const auto player = Store().SignedInUser();
  const std::shared_ptr<UserCar> playerCar = player ? UBE::CurrentUserCar(player.get()) : nullptr;
  if (const auto memberCar = ComparedMemberCar(); playerCar && memberCar) {
    // The limit works one way: a player whose car is too much faster is turned away, a slower one
    // never is. A difference exactly equal to the limit is still allowed.
    if (playerCar->SpeedRating - memberCar->SpeedRating > TeamMemberTexts::kSpeedRatingLimit) {
      ShowAlert("", Localization::Get(TeamMemberTexts::kTooFastKey));
      return;
    }
  } else if (playerCar) {
    JUVLog::Warning("TeamMemberDetailsController: no car of the member loaded yet; the speed comparison is skipped");
  }
  // The challenge is addressed to the session's record of the member, which also carries his
  // presence and car. Without such a record the tap ends here without a message.
  const auto record = SessionDataManager::SharedInstance().RaceChatUserForUserID(memberId_);
  if (!record) return;
  if (record->Presence() != SocketMessages::SSUserPresence::Online) {
    ShowAlert("", Localization::Get(TeamMemberTexts::kNotAvailableKey));
    return;
  }
  // Tested this late so that an unavailable member is reported first. It has to stay ahead of the
  // race record, which reads the player's car without a further test.
  if (!playerCar) {
    JUVLog::Warning("TeamMemberDetailsController: the player has no current car to race with");
    return;
  }
  // Takes down an indicator left by an earlier challenge before its handle is overwritten;
  // otherwise nothing could hide it any more.
  HideChallengeIndicator(false);
  if (JUVActivityView* view = NewIndicator(Localization::Get(TeamMemberTexts::kChallengingKey), true)) {
    challengeIndicator_ = ObjectMap::HandleOf(view);
  }
  auto race = std::make_shared<SSRace>();
  race->MessageVersion = SSConstants::RaceRecordMessageVersion;
  race->ChallengeSSUserCar = SSUserCar::SsUserCarForUserCar(*playerCar);
  race->BeingChallengedUser = record;
  race->BeingChallengedSSUserCar = record->SsUserCar;
  // The answers are observed before the challenge is issued, so that one raised during that call
  // is not lost.
  Center().AddObserver<&Page::RaceChallengeResponseChallengeAccepted>(
      this, RaceChallengeNotifications::RaceChallengeResponseChallengeAcceptedNotification);
  Center().AddObserver<&Page::RaceChallengeResponseChallengeRejected>(
      this, RaceChallengeNotifications::RaceChallengeResponseChallengeRejectedNotification);
  challenges.issueRaceChallenge(race, false);
}

void TeamMemberDetailsController::RaceChallengeResponseChallengeAccepted(const NSNotification& /*notification*/) {
  HideChallengeIndicator(false);
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  RaceChallengeLobby* lobby = challenges.raceLobbyView();
  // The lobby may be null; dynamic_cast then gives null too and the scene is opened without an
  // overlay.
  Nav().PopToUnityControllerWithScene(UnityScenes::kRace, true, dynamic_cast<JUVBaseOverlayView*>(lobby), nullptr);
  if (lobby) {
    // The betting state is set after the change of scene has been requested with the lobby as its
    // overlay, and only if the lobby has a manager.
    if (RaceLobbyManager* manager = lobby->LobbyManager()) manager->SetState(std::make_shared<RaceLobbyMPBettingState>());
  }
}

void TeamMemberDetailsController::RaceChallengeResponseChallengeRejected(const NSNotification& /*notification*/) {
  // The player stays on the page and may try again; a rejection reads the same to him as a member
  // who is not online.
  HideChallengeIndicator(true);
  ShowAlert("", Localization::Get(TeamMemberTexts::kNotAvailableKey));
}

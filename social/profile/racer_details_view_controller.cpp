/*
 * Shows one racer's profile and runs its friend, ignore, chat, join and race-invitation buttons.
 * GetUIComponents wires the parts, then LoadWithData picks the racer's record, starts the web and
 * socket requests and calls ViewDidLoad. The loaded cars go to the garage view, whose car
 * selection comes back as a notification and starts the loading of that car. The four records
 * friendRecord, user, ssUser and raceHistory, together with isFriend, decide the racer's id and
 * the buttons SetupControl shows. Replies can outlive the screen, so callbacks hold a handle and
 * look the screen up again before touching it.
 */
#include "social/profile/racer_details_view_controller.h"

#include <algorithm>
#include <any>

#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_friends_requests.h"
#include "api/vc_web_requests.h"
#include "engine/localization.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/room/race_room_info.h"
#include "model/friend.h"
#include "model/recent_racer.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_records.h"
#include "player/friend_texts.h"
#include "player/session_texts.h"
#include "player/user_data_manager.h"
#include "scene/direction/scene_director.h"
#include "scene/views/visit_racer_garage_view.h"
#include "social/profile/profile_texts.h"
#include "social/social_screen_parts.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/carviews/thumb_car_picker.h"
#include "ui/common_texts.h"
#include "ui/display/display_helpers.h"
#include "ui/display/image_views.h"
#include "ui/headerbars/header_bar_with_avatar.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace UBE = BusinessExtension::UserBusinessExtension;

constexpr const char* kScreen = "RacerDetailsViewController";
// The spinners offer a cancel: the activity view's way to cancel is a tap (or Back) on it.
constexpr bool kSpinnerCancels = true;
// A race invitation's age is measured in minutes.
constexpr double kSecondsPerMinute = 60.0;

using SocialScreenParts::Nav;
using SocialScreenParts::Center;
UserDataManager& Store() { return UserDataManager::SharedInstance(); }

using SocialScreenParts::SetShown;
// Switches the whole object, children included, and accepts a part that is not there.
void SetShown(Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
// Switches the component alone: its object and children stay active, unlike with SetShown.
void Enable(Component* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

void SetLook(UIEventButton* button, const char* titleKey, const char* sprite) {
  // A null sprite leaves the background as it is, which the sending and failed looks of the ping
  // button rely on.
  if (!button) return;
  button->SetTitleForAllStates(Localization::Get(titleKey));
  if (sprite) button->SetBackgroundImageForAllStates(sprite);
}

void ShowAlertThen(const std::string& title, const std::string& message, AlertCallback onOk) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  // Without an alert view onOk never runs, so a caller must not count on it for work that has to
  // happen.
  if (!alert) return;
  alert->InitWithTitle(title, message, Localization::Get(CommonTexts::kOkKey), "", std::move(onOk), AlertCallback{});
  alert->ShowWithAnimation(true);
}

// The object under the key as T; absent when the key holds another type (a caller's mistake).
template <class T>
std::shared_ptr<T> TypedObject(const NavigationData& data, const char* key) {
  if (!data.Objects.Contains(key)) return nullptr;
  auto object = data.Object<T>(key);
  if (!object) JUVLog::Error(std::string(kScreen) + ": the entry " + key + " holds another type than its key's; ignored");
  return object;
}

// The room the player is in (as joins name it), when the race room manager holds one.
std::optional<std::string> PlayerRoomID() {
  RaceChallengeManager& manager = RaceChallengeManager::SharedInstance();
  // The key is reported only while the manager holds room info, so a key without a room does not
  // count as being in one.
  if (!manager.raceRoomInfo()) return std::nullopt;
  return manager.raceRoomKey;
}

// The racer's cars as the car picker shows them, in the racer's order.
std::vector<std::shared_ptr<const IThumbCar>> ThumbCarsOf(const User& racer) {
  std::vector<std::shared_ptr<const IThumbCar>> cars;
  for (const auto& car : UBE::OrderedUserCars(racer)) {
    cars.push_back(std::make_shared<const ThumbUserCar>(car->UserCarID, car->CarID, car->BodyColorID, car->WrapID));
  }
  return cars;
}

}  // namespace

// Copies only the handles to the prefab's parts. The racer's records, the flags, the garage view,
// the spinners and the join helper are left out, so a clone does not take over the racer its
// source was showing. A new part handle has to be added both here and in RemapReferences.
RacerDetailsViewController::RacerDetailsViewController(const RacerDetailsViewController& other)
    : JUVBaseModalController(other),
      NotificationObserver(other),
      headerBar(other.headerBar),
      joinButton(other.joinButton),
      chatButton(other.chatButton),
      friendButton(other.friendButton),
      pingButton(other.pingButton),
      ignoreButton(other.ignoreButton),
      infoTable(other.infoTable),
      pingDecoration(other.pingDecoration),
      carLoadingCover(other.carLoadingCover),
      carBackdrop(other.carBackdrop),
      garageHolder(other.garageHolder) {}

RacerDetailsViewController::~RacerDetailsViewController() = default;

// The copied handles still name the source's parts at this point; the map exchanges them for the
// clone's own.
void RacerDetailsViewController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  headerBar = map.Map(headerBar);
  joinButton = map.Map(joinButton);
  chatButton = map.Map(chatButton);
  friendButton = map.Map(friendButton);
  pingButton = map.Map(pingButton);
  ignoreButton = map.Map(ignoreButton);
  infoTable = map.Map(infoTable);
  pingDecoration = map.Map(pingDecoration);
  carLoadingCover = map.Map(carLoadingCover);
  carBackdrop = map.Map(carBackdrop);
  garageHolder = map.Map(garageHolder);
}

std::shared_ptr<UserRaceHistory> RacerDetailsViewController::ToUserRaceHistory(const RecentRacer& racer) {
  auto history = std::make_shared<UserRaceHistory>();
  // A missing id becomes an empty string, which LoadWithData reads as "no id": it then sends no
  // request and looks up no friend.
  history->UserID = racer.UserID.value_or("");
  history->Username = racer.Username.value_or("");
  history->TeamID = racer.TeamID;
  history->StatusMessage = racer.StatusMessage.value_or("");
  history->TeamName = racer.TeamName.value_or("");
  history->StreetCredits = racer.StreetCredits;
  history->Xp = racer.Xp;
  history->LastRacedDate = racer.LastRacedDate;
  history->ImgVersion = racer.ImgVersion;
  history->TeamImgVersion = racer.TeamImgVersion;
  return history;
}

// ---- Framework operations -----------------------------------------------------------------------

void RacerDetailsViewController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // The spinner goes up before any data is there and stays until a car has loaded, the load has
  // failed or there turns out to be no car. The check keeps a second call from stacking another
  // one on top.
  if (!loadingSpinner) {
    if (auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
      spinner->InitWithTitle("", "", "", true, kSpinnerCancels);
      spinner->Show();
      loadingSpinner = ObjectMap::HandleOf(spinner);
    }
  }
  const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
  if (GenericBlackHeaderBarWithUserAvatar* bar = headerBar.Get()) {
    // The bar has to know its own parts before callbacks can be attached to its buttons.
    if (!bar->componentsLoaded()) bar->GetUIComponents();
    bar->SetBackButtonCallback([self](UIEventButton*) {
      if (RacerDetailsViewController* screen = self.Get()) screen->OnBack();
    });
    bar->SetCloseButtonCallback([self](UIEventButton*) {
      if (RacerDetailsViewController* screen = self.Get()) screen->OnClose();
    });
  }
  if (auto* garage = Nav().UIViewFromClassName<VisitRacerGarageView>(std::string(VisitGarageTexts::ClassName))) {
    // Passing false keeps the garage's local placement, so it takes its position from the holder.
    if (GameObject* holder = garageHolder.Get()) garage->transform()->SetParent(holder->transform(), false);
    garageView = ObjectMap::HandleOf(garage);
  }
  // The inner callback copies the handle and the method pointer, because it outlives this call.
  // The outer capture by reference is enough, as route is used only within this method.
  const auto route = [&self](UIEventButton* button, void (RacerDetailsViewController::*handler)()) {
    if (!button) return;
    button->OnClickCallback.Add([self, handler](UIEventButton*) {
      if (RacerDetailsViewController* screen = self.Get()) (screen->*handler)();
    });
  };
  route(joinButton.Get(), &RacerDetailsViewController::ButtonJoinTapped);
  route(chatButton.Get(), &RacerDetailsViewController::ButtonChatTapped);
  route(friendButton.Get(), &RacerDetailsViewController::ButtonFriendTapped);
  route(ignoreButton.Get(), &RacerDetailsViewController::ButtonIgnoreTapped);
  route(pingButton.Get(), &RacerDetailsViewController::HandlePingButtonTouched);
  // Join starts hidden and appears only when UpdateUserChatRoom finds a room that can be joined.
  SetShown(joinButton.Get(), false);
  // This comes last because the move also shifts the garage's info, and garageView is set only
  // above.
  if (!TopBarActive()) MoveUpForHiddenTopBar();
}

bool RacerDetailsViewController::TopBarActive() const {
  const NavigationBarBase* bar = AppDelegateUI::Current().NavigationBar.Get();
  // A bar whose parent is switched off counts as hidden too.
  return bar && bar->gameObject()->activeInHierarchy();
}

// Without the top bar the header and the info column move up into its place.
void RacerDetailsViewController::MoveUpForHiddenTopBar() {
  GenericBlackHeaderBarWithUserAvatar* bar = headerBar.Get();
  if (!bar) return;
  // An anchor left on could place the bar again and undo the move.
  if (auto* anchor = bar->gameObject()->GetComponent<UIAnchor>()) anchor->SetEnabled(false);
  Transform* root = bar->transform();
  Transform* first = root->Find(ProfileTexts::HeaderPartAvatar);
  if (!first) return;
  // The avatar holder's offset sets the distance for all parts. Built at y -60, it gives a shift
  // of 60: the holder ends at 0, the XP group goes from -100 to -40 and the info table from 160 to
  // 220.
  const float shift = -first->localPosition.y;
  for (const char* part : {ProfileTexts::HeaderPartAvatar, ProfileTexts::HeaderPartTitle, ProfileTexts::HeaderPartXP}) {
    if (Transform* moved = root->Find(part)) moved->localPosition.y += shift;
  }
  if (UITable* table = infoTable.Get()) table->transform()->localPosition.y += shift;
  if (VisitRacerGarageView* garage = garageView.Get()) {
    if (auto* anchor = garage->gameObject()->GetComponent<UIAnchor>()) anchor->SetEnabled(false);
    if (GameObject* info = garage->infoRoot.Get()) {
      Vector3& at = info->transform()->localPosition;
      at.y += shift;
      at.z = 0.0f;
    }
  }
}

// The user id of the racer the data names, or empty.
std::string RacerDetailsViewController::RacerIdIn(const NavigationData& data) {
  // The keys are tried in the same order as in LoadWithData, so both settle on the same racer when
  // the data holds several entries.
  if (auto value = TypedObject<Friend>(data, RacerDetailsFriendKey)) return value->FriendID;
  if (auto record = TypedObject<User>(data, RacerDetailsUserRecordKey)) return record->UserID;
  // Two types are valid under this key, so it is read without TypedObject, which would log an
  // error on the first try although the second one fits.
  if (auto live = data.Object<SSUser>(RacerDetailsUserKey)) return live->UserID.value_or("");
  if (auto signedIn = data.Object<User>(RacerDetailsUserKey)) return signedIn->UserID;
  if (auto recent = data.Object<RecentRacer>(RacerDetailsRaceHistoryKey)) return recent->UserID.value_or("");
  if (auto history = TypedObject<UserRaceHistory>(data, RacerDetailsRaceHistoryKey)) return history->UserID;
  return "";
}

std::string RacerDetailsViewController::ShownRacerId() const {
  // Returns an empty string when no record is set, so any racer with an id then differs from the
  // one shown.
  if (user) return user->UserID;
  if (friendRecord) return friendRecord->FriendID;
  if (ssUser) return ssUser->UserID.value_or("");
  return raceHistory ? raceHistory->UserID : "";
}

void RacerDetailsViewController::LoadWithData(const NavigationData& data) {
  // Once set up for a racer, another racer's profile opens over this one (back returns here).
  if (viewLoaded) {
    const std::string asked = RacerIdIn(data);
    // An empty id or the racer already on show is ignored, so handing over the same data again
    // does not stack a second profile.
    if (!asked.empty() && asked != ShownRacerId()) Nav().PushControllerWithClassName(ProfileTexts::RacerDetailsClass, data);
    return;
  }
  std::string id;
  if (auto value = TypedObject<Friend>(data, RacerDetailsFriendKey)) {
    friendRecord = std::move(value);
    // A friend entry settles isFriend at once. The false set in the other branches is provisional,
    // as the friend list is still consulted below.
    isFriend = true;
    id = friendRecord->FriendID;
  } else if (auto record = TypedObject<User>(data, RacerDetailsUserRecordKey)) {
    user = std::move(record);
    isFriend = false;
    id = user->UserID;
  } else if (auto live = data.Object<SSUser>(RacerDetailsUserKey)) {
    ssUser = std::move(live);
    isFriend = false;
    id = ssUser->UserID.value_or("");
  } else if (auto signedIn = data.Object<User>(RacerDetailsUserKey)) {
    // The results screens hand the signed-in player's own record under the live-racer key.
    user = std::move(signedIn);
    isFriend = false;
    id = user->UserID;
  } else if (data.Objects.Contains(RacerDetailsRaceHistoryKey)) {
    isFriend = false;
    if (auto recent = data.Object<RecentRacer>(RacerDetailsRaceHistoryKey)) {
      // The recent racer is converted, so the rest of the class handles a single history type.
      raceHistory = ToUserRaceHistory(*recent);
    } else {
      raceHistory = TypedObject<UserRaceHistory>(data, RacerDetailsRaceHistoryKey);
    }
    if (raceHistory) id = raceHistory->UserID;
  }
  // The user key was read without logging above because it may hold either of two types. Only when
  // no record came of it at all is its content known to be wrong.
  if (!friendRecord && !user && !ssUser && !raceHistory && data.Objects.Contains(RacerDetailsUserKey)) {
    JUVLog::Error(std::string(kScreen) + ": the entry " + RacerDetailsUserKey +
                  " holds another type than its key's; ignored");
  }
  const std::shared_ptr<User> player = Store().User();
  if (player && !id.empty()) {
    // Whatever key the racer arrived under, an entry in the player's friend list wins: someone
    // opened from a race result still gets the friend buttons.
    if (auto listed = UBE::GetFriendModelByFriendUserID(*player, id)) {
      friendRecord = std::move(listed);
      isFriend = true;
    }
  }
  if (player && !id.empty() && id == player->UserID) {
    // The player's own profile uses the stored record and its cars, so no request is sent.
    user = player;
    thumbCars = ThumbCarsOf(*player);
    isOwnProfile = true;
  } else if (!id.empty() && !IsComputerOpponent()) {
    const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
    VCWebRequests::GetUserAndCarsWithUserID(
        id, false,
        [self](const std::shared_ptr<User>& loaded) {
          if (RacerDetailsViewController* screen = self.Get()) screen->OnProfileLoaded(loaded);
        },
        [self](const Error& error) {
          if (RacerDetailsViewController* screen = self.Get()) screen->OnProfileFailed(error);
        });
    // The observer is in place before the question is asked, so the answer cannot slip past it.
    Center().AddObserver<&RacerDetailsViewController::UpdateUserChatRoom>(this, SessionTexts::UpdateUserChatRoomNotification);
    VCSocketRequests::GetFriendChatRoom(id);
  }
  // The set-up depends on the records chosen above, so it is started from here, after them.
  ViewDidLoad();
}

void RacerDetailsViewController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  // The screen stack shows the screen once more after its data; the set-up is done by then.
  if (viewLoaded) return;
  if (VisitRacerGarageView* garage = garageView.Get()) garage->ViewDidLoad();
  SetupHeaderBar();
  SetShown(friendButton.Get(), false);
  // Observed before the garage receives its cars, so that a selection made while they are being
  // set up is heard.
  Center().AddObserver<&RacerDetailsViewController::OnCarSelected>(this, ThumbCarPickerScrollerCell::kThumbCarSelectedNotification);
  if (user && !infoReady) SetupWithUser();
  // SetupWithUser and SetupWithSSUserAI do nothing until this is set, so the calls that matter
  // follow it. The own profile already has its cars; another racer's arrive with OnProfileLoaded.
  viewLoaded = true;
  if (isOwnProfile && !infoReady) SetupWithUser();
  if (ssUser && !infoReady) SetupWithSSUserAI();
  // Runs even when the racer's details are still on their way, so a known friend gets the right
  // buttons without waiting for the reply.
  SetupControl();
  // The own profile and computer racers load nothing more: without a car to select, nothing
  // would take the loading spinner down.
  const VisitRacerGarageView* garage = garageView.Get();
  if ((isOwnProfile || IsComputerOpponent()) && (!garage || garage->thumbCars.empty())) {
    HideLoadingSpinner(false);
    SetShown(carLoadingCover.Get(), false);
    Enable(carBackdrop.Get(), false);
  }
}

void RacerDetailsViewController::OnBack() {
  // The garage is cleaned up first, while the screen is still in place; the base call then leaves
  // it.
  if (VisitRacerGarageView* garage = garageView.Get()) garage->CleanUp();
  JUVBaseModalController::OnBack();
  Enable(carBackdrop.Get(), true);
}

void RacerDetailsViewController::OnClose() {
  if (VisitRacerGarageView* garage = garageView.Get()) garage->CleanUp();
  JUVBaseModalController::OnClose();
  Enable(carBackdrop.Get(), true);
}

void RacerDetailsViewController::OnDestroy() {
  Center().RemoveObserver(this);
  joinHelper.reset();
  // Switches the scene director back on if OnProfileLoaded turned it off for a racer without cars;
  // otherwise it would stay off after this screen.
  if (GameObject* director = deactivatedDirector_.Get()) director->SetActive(true);
  // The spinners came from the commander as views of their own, so they are hidden explicitly in
  // case a request is still running.
  if (JUVActivityView* spinner = loadingSpinner.Get()) spinner->Hide();
  if (JUVActivityView* spinner = actionSpinner.Get()) spinner->Hide();
  JUVBaseModalController::OnDestroy();
}

// ---- Set-up -------------------------------------------------------------------------------------

bool RacerDetailsViewController::IsComputerOpponent() const {
  return ssUser && std::dynamic_pointer_cast<SSUserAI>(ssUser) != nullptr;
}

// The friend record comes first, then the profile, the live racer and the history. The result can
// be absent or an empty string, and callers that need an id check for both.
std::optional<std::string> RacerDetailsViewController::GetUserIDForCurrentUser() const {
  if (friendRecord) return friendRecord->FriendID;
  if (user) return user->UserID;
  if (ssUser) return ssUser->UserID;
  if (raceHistory) return raceHistory->UserID;
  return std::nullopt;
}

void RacerDetailsViewController::SetupHeaderBar() {
  GenericBlackHeaderBarWithUserAvatar* bar = headerBar.Get();
  if (!bar) return;
  if (friendRecord) {
    bar->SetupForFriend(friendRecord);
  } else if (user) {
    bar->SetupForUser(user);
  } else if (ssUser) {
    bar->SetupForSSUser(ssUser);
  } else if (raceHistory) {
    bar->SetupForUserRaceHistory(raceHistory);
  }
  // This depends on ssUser alone, so a live racer who is also in the friend list still has no back
  // button.
  bar->set_ShowBackButton(!ssUser);
}

void RacerDetailsViewController::SetupWithUser() {
  // A call that comes too early returns before infoReady is set, so a later one can still do the
  // whole set-up.
  if (!viewLoaded || !friendButton) return;
  SetShown(friendButton.Get(), true);
  if (VisitRacerGarageView* garage = garageView.Get()) garage->SetupViewWithThumbCars(thumbCars);
  FinishSettingUpInfo();
}

void RacerDetailsViewController::SetupWithSSUserAI() {
  const auto computer = std::dynamic_pointer_cast<SSUserAI>(ssUser);
  // ViewDidLoad calls this for any live racer, but a human one stops here and is set up when the
  // profile reply arrives.
  if (!viewLoaded || !computer || !friendButton) return;
  SetShown(friendButton.Get(), true);
  if (VisitRacerGarageView* garage = garageView.Get()) garage->SetupViewForSSUserAI(computer);
  FinishSettingUpInfo();
}

void RacerDetailsViewController::FinishSettingUpInfo() {
  // Marks the garage and the info as filled, which keeps ViewDidLoad from setting them up a second
  // time. It is set before SetupControl so the buttons match the finished state.
  infoReady = true;
  SetupControl();
}

// Chooses the buttons afresh from the current records and flags, so it can be called after any
// change to them. The join button is hidden here for the own profile and for non-friends, but for
// a friend it is left to UpdateUserChatRoom.
void RacerDetailsViewController::SetupControl() {
  const auto computer = std::dynamic_pointer_cast<SSUserAI>(ssUser);
  // A computer racer that raced in a room is not caught here: it goes on to the branches below and
  // gets buttons as a human would.
  if (isOwnProfile || (computer && !computer->racedInRoom)) {
    for (UIEventButton* button : {pingButton.Get(), joinButton.Get(), chatButton.Get(), ignoreButton.Get(),
                                  friendButton.Get()}) {
      SetShown(button, false);
    }
  } else if (isFriend) {
    bool online = false;
    if (friendRecord) {
      online = BusinessExtension::FriendBusinessExtension::IsCurrentlyOnline(*friendRecord);
    } else if (user) {
      online = UBE::IsCurrentOnline(*user);
    }
    // A friend is never ignored: the ignore button leaves the layout.
    SetShown(ignoreButton.Get(), false);
    SetShown(friendButton.Get(), true);
    SetLook(friendButton.Get(), ProfileTexts::RemoveFriendTitleKey, ProfileTexts::NegativeActionSprite);
    // Chat needs both an online friend and an active top bar.
    SetShown(chatButton.Get(), TopBarActive() && online);
    // Invitations are for friends who are offline; one who is online can be reached by chat.
    // SetPingButtonAsReady shows the button itself, in whichever state fits.
    if (online) {
      SetShown(pingButton.Get(), false);
    } else {
      SetPingButtonAsReady();
    }
  } else {
    for (UIEventButton* button : {pingButton.Get(), joinButton.Get(), chatButton.Get()}) SetShown(button, false);
    const std::optional<std::string> id = GetUserIDForCurrentUser();
    // Ignoring works by user id, so a racer without one gets no ignore button.
    if (id && !id->empty()) {
      SetShown(ignoreButton.Get(), true);
      if (Store().IsUserIdIgnored(*id)) {
        SetLook(ignoreButton.Get(), ProfileTexts::StopIgnoringTitleKey, ProfileTexts::UnIgnoreSprite);
      } else {
        SetLook(ignoreButton.Get(), ProfileTexts::IgnoreTitleKey, ProfileTexts::NegativeActionSprite);
      }
    } else {
      SetShown(ignoreButton.Get(), false);
    }
    // Only the look changes here. The button itself is shown by SetupWithUser or
    // SetupWithSSUserAI, so it stays hidden until the racer is set up.
    SetLook(friendButton.Get(), ProfileTexts::AddFriendTitleKey, ProfileTexts::AddFriendSprite);
  }
  // Buttons may have come or gone above, so the column is laid out again at once.
  if (UITable* table = infoTable.Get()) {
    table->repositionNow = true;
    table->Reposition();
  }
  for (UIEventButton* button : {chatButton.Get(), friendButton.Get(), ignoreButton.Get(), pingButton.Get()}) {
    // NGUI fits the collider to the widget, so this follows the changes to the buttons' looks and
    // keeps their tap areas in line.
    if (button) NGUITools::AddWidgetCollider(button->gameObject());
  }
}

// ---- Answers ------------------------------------------------------------------------------------

void RacerDetailsViewController::OnProfileLoaded(const std::shared_ptr<User>& loaded) {
  if (!loaded) {
    JUVLog::Warning(std::string(kScreen) + ": the profile reply holds no racer");
    // A reply without a racer takes the same way out as an error, with an empty one.
    OnProfileFailed(Error());
    return;
  }
  user = loaded;
  thumbCars = ThumbCarsOf(*loaded);
  SetupWithUser();
  // With cars, the spinner stays up: the garage selects one, and OnCarLoaded takes the spinner
  // down. Without any, no selection will come, so the rest of this method ends the waiting itself.
  if (!loaded->Cars.empty()) return;
  HideLoadingSpinner(false);
  if (SceneDirector* director = SceneDirector::Instance()) {
    // The handle is kept so that OnDestroy can switch the same director on again.
    deactivatedDirector_ = director->gameObject()->handle();
    director->gameObject()->SetActive(false);
  }
  SetShown(carLoadingCover.Get(), false);
  Enable(carBackdrop.Get(), false);
}

void RacerDetailsViewController::OnProfileFailed(const Error& error) {
  const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
  // Error 3 leads to the racer-gone alert only for a friend, because only then is there an entry
  // to remove. Everyone else gets the general failure text. Both alerts leave the screen on OK.
  if (error.IntValue() == 3 && isFriend) {
    ShowAlertThen(Localization::Get(ProfileTexts::RacerGoneTitleKey), Localization::Get(ProfileTexts::RacerGoneMessageKey), [self](bool) {
      RacerDetailsViewController* screen = self.Get();
      if (!screen) return;
      // The player is read again at the tap, because the alert may have been open for a while.
      if (const std::shared_ptr<User> player = Store().User(); player && screen->friendRecord) {
        UBE::UnFriend(*player, screen->friendRecord);
      }
      screen->isFriend = false;
      screen->LeaveAfterFailure();
    });
    return;
  }
  ShowAlertThen(Localization::Get(ProfileTexts::ErrorTitleKey), Localization::Get(ProfileTexts::ProfileFailedMessageKey), [self](bool) {
    if (RacerDetailsViewController* screen = self.Get()) screen->LeaveAfterFailure();
  });
}

void RacerDetailsViewController::LeaveAfterFailure() {
  Enable(carBackdrop.Get(), false);
  SetShown(carLoadingCover.Get(), false);
  HideLoadingSpinner(false);
  // Calls the base version on purpose: this class's OnBack would turn the backdrop, switched off
  // just above, on again.
  JUVBaseModalController::OnBack();
}

void RacerDetailsViewController::HideLoadingSpinner(bool animated) {
  if (JUVActivityView* spinner = loadingSpinner.Get()) spinner->HideWithAnimation(animated);
  // Clearing the handle lets the next car selection put up a new spinner.
  loadingSpinner = {};
}

void RacerDetailsViewController::OnCarSelected(const NSNotification& notification) {
  // The first selection finds the spinner from GetUIComponents still up and uses it; later ones
  // need their own.
  if (!loadingSpinner) {
    if (auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
      spinner->InitWithTitle("", "", "", true, kSpinnerCancels);
      spinner->ShowWithAnimation(true);
      loadingSpinner = ObjectMap::HandleOf(spinner);
    }
  }
  if (VisitRacerGarageView* garage = garageView.Get()) garage->ShowAsWaitingForCarToLoad();
  Enable(carBackdrop.Get(), true);
  SetShown(carLoadingCover.Get(), true);
  // The payload is itself a cell pointer, so any_cast yields a pointer to that pointer, or null
  // for another type. Each level is checked before use.
  auto* const* cell = std::any_cast<ThumbCarPickerScrollerCell*>(&notification.ExtraInfo);
  if (!cell || !*cell || !(*cell)->ThumbUserCar()) return;
  const std::shared_ptr<const IThumbCar> car = (*cell)->ThumbUserCar();
  // The index counts from 0 and the shown position from 1: the first cell, index 0, is car 1.
  const int32_t position = (*cell)->Index + 1;
  const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
  if (const auto computer = std::dynamic_pointer_cast<SSUserAI>(ssUser)) {
    // A computer racer's car comes from its live record, not from the server; the tapped cell
    // supplies only the position.
    const std::shared_ptr<SSUserCar> raced = computer->SsUserCar;
    VisitRacerGarageView* garage = garageView.Get();
    if (!raced || !garage) return;
    const auto catalogue = StaticDataLibraryManager::SharedInstance().CarLibrary().GetCarByCarID(raced->CarID);
    const auto figures = std::dynamic_pointer_cast<SSUserCarAI>(raced);
    if (catalogue) {
      // Only SSUserCarAI carries these figures; any other car type is shown with zeros.
      garage->ShowInfoForCar(*catalogue, figures ? figures->Torque : 0.0, figures ? figures->DisplayHP : 0.0,
                             figures ? figures->Weight : 0.0, position);
    } else {
      JUVLog::Warning(std::string(kScreen) + ": the computer racer's car " + std::to_string(raced->CarID) +
                      " is not in the catalogue");
    }
    // The car is loaded even when the catalogue does not know it; only its info is left out then.
    garage->LoadSSUserCar(raced, [self] {
      if (RacerDetailsViewController* screen = self.Get()) screen->OnCarLoaded();
    });
    return;
  }
  ShowCarByUserCar(position, car);
}

// Works in two steps: fetch the full car record, then let the garage load it. The player may leave
// during either, so the screen is looked up again after each.
void RacerDetailsViewController::ShowCarByUserCar(int32_t position, const std::shared_ptr<const IThumbCar>& car) {
  const std::optional<std::string> id = GetUserIDForCurrentUser();
  if (!id || id->empty()) return;
  const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
  UserCarHelper::GetUserCarForUser(
      *id, car->UserCarID(), false,
      [self, position](const std::shared_ptr<UserCar>& loaded) {
        RacerDetailsViewController* screen = self.Get();
        VisitRacerGarageView* garage = screen ? screen->garageView.Get() : nullptr;
        if (!loaded || !garage) return;
        if (!garage->ShowInfoForUserCar(*loaded, position)) {
          JUVLog::Warning(std::string(kScreen) + ": the racer's car " + std::to_string(loaded->CarID) +
                          " is not in the catalogue");
        }
        // Reached with or without a catalogue entry: a car that is missing there loses its info
        // text but still appears.
        garage->LoadUserCar(loaded, [self] {
          if (RacerDetailsViewController* again = self.Get()) again->OnCarLoaded();
        });
      },
      [self](const Error& error) {
        RacerDetailsViewController* screen = self.Get();
        if (screen && error.IntValue() == 3 && screen->isFriend) {
          ShowAlertThen(Localization::Get(ProfileTexts::RacerGoneTitleKey), Localization::Get(ProfileTexts::RacerGoneMessageKey), nullptr);
        }
      });
}

// The last step of each car load: with the car in place, the backdrop, the cover and the spinner
// all go.
void RacerDetailsViewController::OnCarLoaded() {
  Enable(carBackdrop.Get(), false);
  SetShown(carLoadingCover.Get(), false);
  HideLoadingSpinner(false);
}

// ---- Friend and ignore actions ------------------------------------------------------------------

void RacerDetailsViewController::ShowActionSpinner(const std::string& message, bool dismissOnTap) {
  auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName);
  if (!spinner) return;
  spinner->InitWithTitle("", "", message, true, dismissOnTap);
  spinner->ShowWithAnimation(true);
  // Kept apart from loadingSpinner, so a friend or ignore request ending does not take down the
  // spinner of a car that is still loading.
  actionSpinner = ObjectMap::HandleOf(spinner);
}

void RacerDetailsViewController::HideActionSpinner() {
  if (JUVActivityView* spinner = actionSpinner.Get()) spinner->HideWithAnimation(true);
  actionSpinner = {};
}

void RacerDetailsViewController::ButtonFriendTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // A computer racer cannot be added, so the tap gives the same failure notice as a refused
  // request, without sending one.
  if (IsComputerOpponent()) return AddFriendFailed(NSNotification{});
  const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
  if (isFriend) {
    auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (!alert) return;
    alert->InitWithDestructive(std::string(), Localization::Get(ProfileTexts::RemoveFriendQuestionKey),
                               Localization::Get(ProfileTexts::RemoveFriendConfirmKey), Localization::Get(CommonTexts::kCancelKey),
                               AlertCallback([self](bool) {
                                 RacerDetailsViewController* screen = self.Get();
                                 if (!screen) return;
                                 // Nothing is removed until the player confirms. friendRecord is
                                 // kept afterwards, because it may be the only record naming the
                                 // racer when the player wants to add them again.
                                 Store().RemoveFriend(screen->friendRecord);
                                 screen->isFriend = false;
                                 screen->SetupControl();
                               }),
                               AlertCallback{});
    alert->ShowWithAnimation(true);
    return;
  }
  if (!user && !friendRecord) return;
  ShowActionSpinner(Localization::Get(ProfileTexts::AddingFriendKey), true);
  // The observers are added before the request, so an answer posted right away is still heard.
  Center().AddObserver<&RacerDetailsViewController::AddFriendSuccess>(this, FriendTexts::AddFriendSuccessNotification);
  Center().AddObserver<&RacerDetailsViewController::AddFriendFailed>(this, FriendTexts::AddFriendFailedNotification);
  Center().AddObserver<&RacerDetailsViewController::NewUserOnline>(this, SessionTexts::NewUserOnlineNotification);
  const std::shared_ptr<User> player = Store().User();
  // Prefers the loaded profile and falls back on the friend record. With no signed-in player
  // nothing is sent, and the failure path below clears the spinner and the observers.
  const bool sent = player && (user ? UBE::AddUserAsFriend(*player, user) : Store().AddFriendAsFriend(friendRecord));
  if (!sent) AddFriendFailed(NSNotification{});
}

void RacerDetailsViewController::AddFriendSuccess(const NSNotification& notification) {
  Center().RemoveObserver(this, FriendTexts::AddFriendSuccessNotification);
  Center().RemoveObserver(this, FriendTexts::AddFriendFailedNotification);
  // The NewUserOnline observer stays on. When it reports this friend online it asks for their chat
  // room, and this observer receives the answer.
  Center().AddObserver<&RacerDetailsViewController::UpdateUserChatRoom>(this, SessionTexts::UpdateUserChatRoomNotification);
  if (const auto* added = std::any_cast<std::shared_ptr<Friend>>(&notification.ExtraInfo); added && *added) {
    // The new entry replaces the old record, so later invitations and removals act on the current
    // friendship.
    friendRecord = *added;
  }
  HideActionSpinner();
  ShowAlertThen("", Localization::Get(ProfileTexts::FriendAddedKey), nullptr);
  // Set before SetupControl, which chooses the friend's buttons by this flag.
  isFriend = true;
  SetShown(pingButton.Get(), false);
  SetupControl();
}

// Serves the failure notification and also direct calls with an empty one, so it must not read the
// argument.
void RacerDetailsViewController::AddFriendFailed(const NSNotification& /*notification*/) {
  Center().RemoveObserver(this, FriendTexts::AddFriendSuccessNotification);
  Center().RemoveObserver(this, FriendTexts::AddFriendFailedNotification);
  HideActionSpinner();
  ShowAlertThen("", Localization::Get(ProfileTexts::AddFriendFailedKey), nullptr);
}

void RacerDetailsViewController::NewUserOnline(const NSNotification& notification) {
  const auto* online = std::any_cast<std::shared_ptr<Friend>>(&notification.ExtraInfo);
  if (!online || !*online) return;
  Center().RemoveObserver(this, SessionTexts::NewUserOnlineNotification);
  if (!friendRecord || friendRecord->FriendID != (*online)->FriendID) return;
  SetupControl();
  // The notification shows that the friend is online even if the record does not say so yet, so
  // ping and chat are set here after SetupControl has made its own choice.
  SetShown(pingButton.Get(), false);
  SetShown(chatButton.Get(), true);
  VCSocketRequests::GetFriendChatRoom(friendRecord->FriendID);
}

void RacerDetailsViewController::ButtonIgnoreTapped() {
  if (IsComputerOpponent() || (!user && !friendRecord)) return;
  const std::optional<std::string> id = GetUserIDForCurrentUser();
  if (!id || id->empty()) return;
  ShowActionSpinner("", kSpinnerCancels);
  const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
  // Read once at the tap and captured, so the reply completes the action the player asked for even
  // if the state changes in between.
  const bool ignored = Store().IsUserIdIgnored(*id);
  auto done = [self, id = *id, ignored](const nlohmann::ordered_json&) {
    RacerDetailsViewController* screen = self.Get();
    // The stored ignore list is updated even when the screen has closed, since the server has
    // already accepted the change. Only the spinner and buttons need the screen.
    if (ignored) {
      Store().UnIgnoreUserID(id);
    } else {
      Store().IgnoreUserID(id);
    }
    if (!screen) return;
    screen->HideActionSpinner();
    screen->SetupControl();
  };
  // A failure leaves the ignore list and the button as they were; only the spinner goes.
  auto failed = [self](const Error&) {
    if (RacerDetailsViewController* screen = self.Get()) screen->HideActionSpinner();
  };
  if (ignored) {
    VCWebFriendsRequests::UnIgnoreUserID(*id, std::move(done), std::move(failed));
  } else {
    VCWebFriendsRequests::IgnoreUserID(*id, std::move(done), std::move(failed));
  }
}

// ---- Chat and join ------------------------------------------------------------------------------

void RacerDetailsViewController::ButtonChatTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // A live or history record alone is not enough: the profile must have loaded, or the racer must
  // be a friend.
  if (!user && !friendRecord) return;
  NavigationData data = NavigationData::object();
  data[NavigationBarTexts::kChatConversationKey] = GetUserIDForCurrentUser().value_or("");
  Nav().LoadControllerWithClassName(NavigationBarTexts::kChatScreen, data, true, false);
}

void RacerDetailsViewController::ButtonJoinTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The challenge manager's back check also guards joining: while it refuses to go back, no join
  // is started.
  if ((!user && !friendRecord) || !RaceChallengeManager::SharedInstance().CanPressBack()) return;
  Center().AddObserver<&RacerDetailsViewController::EnterChatRoomReply>(this, JoinRaceChatHelper::EnterChatRoomReplyNotification);
  Center().AddObserver<&RacerDetailsViewController::EnterChatRoomFailed>(this, JoinRaceChatHelper::EnterChatRoomFailedNotification);
  Center().AddObserver<&RacerDetailsViewController::EnterChatRoomCancelled>(this, ProfileTexts::EnterChatRoomCancelledNotification);
  // The helper is held in a member so that it lives on while the join runs, and a second attempt
  // uses it again.
  if (!joinHelper) joinHelper = std::make_shared<JoinRaceChatHelper>();
  joinHelper->JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinRaceChatHelper::JoinRaceChatType::UserRoom,
                                                                GetUserIDForCurrentUser());
}

// Removes only the three join observers. The screen stays open after a failed or cancelled join
// and still needs the one for car selection.
void RacerDetailsViewController::StopObservingJoin() {
  Center().RemoveObserver(this, JoinRaceChatHelper::EnterChatRoomReplyNotification);
  Center().RemoveObserver(this, JoinRaceChatHelper::EnterChatRoomFailedNotification);
  Center().RemoveObserver(this, ProfileTexts::EnterChatRoomCancelledNotification);
}

void RacerDetailsViewController::EnterChatRoomReply(const NSNotification& /*notification*/) {
  // The join succeeded and the screen is being dismissed, so all its observers go at once, not
  // just those of the join.
  Center().RemoveObserver(this);
  Nav().PerformDismiss();
}

void RacerDetailsViewController::EnterChatRoomFailed(const NSNotification& /*notification*/) { StopObservingJoin(); }

void RacerDetailsViewController::EnterChatRoomCancelled(const NSNotification& /*notification*/) {
  StopObservingJoin();
}

void RacerDetailsViewController::UpdateUserChatRoom(const NSNotification& notification) {
  // Each request gets one answer: the observer goes now, and AddFriendSuccess adds it again for a
  // new friend.
  Center().RemoveObserver(this, SessionTexts::UpdateUserChatRoomNotification);
  if (!TopBarActive()) return;
  const auto* record = std::any_cast<std::shared_ptr<SSUser>>(&notification.ExtraInfo);
  bool joinable = false;
  if (record && *record && isFriend) {
    const SSUser& racer = **record;
    const std::optional<std::string> playerRoom = PlayerRoomID();
    // Only a friend who is not offline and is in a room with a nonzero type can be joined, and not
    // when the player is already there. With the player in room A, a friend in A gives false and
    // one in B gives true; with no room for the player, any such room will do.
    joinable = racer.Presence() != SSUserPresence::Offline && racer.CurrentRoomID && !racer.CurrentRoomID->empty() &&
               racer.CurrentRoomType != 0 && (!playerRoom || *playerRoom != *racer.CurrentRoomID);
  }
  SetShown(joinButton.Get(), joinable);
  if (UITable* table = infoTable.Get()) {
    table->repositionNow = true;
    table->Reposition();
  }
}

// ---- Race invitation ----------------------------------------------------------------------------

void RacerDetailsViewController::HandlePingButtonTouched() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!friendRecord) return;
  // Disables the button at once, so a second tap cannot send another invitation while this one is
  // under way.
  SetPingButtonAsSending();
  const Handle<RacerDetailsViewController> self = ObjectMap::HandleOf(this);
  // The handlers hold this very record, since friendRecord may be replaced before the reply
  // arrives.
  const std::shared_ptr<Friend> invited = friendRecord;
  VCWebRequests::SendRaceInviteAPNToUserID(
      invited->FriendID,
      [self, invited] {
        // Written even when the screen has closed, because SetPingButtonAsReady uses this time to
        // decide whether the friend can be invited again.
        invited->DateRaceInviteSent = GameTimer::SharedInstance().GetTime();
        if (RacerDetailsViewController* screen = self.Get()) screen->SetPingButtonAsSent();
      },
      [self](const Error&) {
        if (RacerDetailsViewController* screen = self.Get()) screen->SetPingButtonAsFailed();
      });
}

void RacerDetailsViewController::SetPingButtonAsReady() {
  const double sent = friendRecord ? friendRecord->DateRaceInviteSent : 0.0;
  const double elapsedMinutes = (GameTimer::SharedInstance().GetTime() - sent) / kSecondsPerMinute;
  // The setting is in minutes and has to be exceeded. With a value of 10, an invitation sent 300
  // seconds ago gives 5 and still shows as sent, while 900 seconds gives 15 and the button is
  // ready. Without a friend record the sent time is 0.
  if (StaticDataManager::SharedInstance().GameSettings().FriendRaceInviteDuration < elapsedMinutes) {
    SetLook(pingButton.Get(), ProfileTexts::PingReadyTitleKey, ProfileTexts::PingReadySprite);
    // The sending, sent and failed states all disable the button, so it has to be enabled again
    // here.
    if (UIEventButton* button = pingButton.Get()) button->SetEnabled(true);
  } else {
    SetPingButtonAsSent();
  }
  SetShown(pingButton.Get(), true);
  SetShown(pingDecoration.Get(), false);
}

void RacerDetailsViewController::SetPingButtonAsSending() {
  SetLook(pingButton.Get(), ProfileTexts::PingSendingTitleKey, nullptr);
  if (UIEventButton* button = pingButton.Get()) button->SetEnabled(false);
}

// Used both after a successful send and by SetPingButtonAsReady while the waiting time is still
// running.
void RacerDetailsViewController::SetPingButtonAsSent() {
  SetShown(pingDecoration.Get(), false);
  SetLook(pingButton.Get(), ProfileTexts::PingSentTitleKey, ProfileTexts::UnIgnoreSprite);
  if (UIEventButton* button = pingButton.Get()) button->SetEnabled(false);
}

void RacerDetailsViewController::SetPingButtonAsFailed() {
  SetShown(pingDecoration.Get(), false);
  SetLook(pingButton.Get(), ProfileTexts::PingFailedTitleKey, nullptr);
  // The button stays disabled after a failure too; it takes another SetupControl that finds the
  // friend offline to make it ready again.
  if (UIEventButton* button = pingButton.Get()) button->SetEnabled(false);
}

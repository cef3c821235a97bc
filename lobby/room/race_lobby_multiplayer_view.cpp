/*
 * Drives the side panel that shows one racer of an open lobby room and lets the player challenge,
 * befriend, report or leave that racer. Setting the racer fills the widgets; room, challenge and
 * friend notifications then adjust the buttons, the score and the alerts. A challenge runs from
 * the race button through a "connecting" spinner and a timer to the shared challenge manager,
 * whose answers come back as notifications that close the spinner and move the lobby on. The
 * spinner, the alert and the timer are shared by these paths, so each path clears what it no
 * longer needs. The builder at the end assembles the prefab whose widget handles the panel uses.
 */
#include "lobby/room/race_lobby_multiplayer_view.h"

#include <any>
#include <utility>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/challenge/race_challenge_state_support.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/misconduct_reporting_helper.h"
#include "lobby/room/lobby_widgets.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_panel_texts.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/states/race_lobby_states.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/model_math.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_constants.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/team.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/friend_texts.h"
#include "player/session_texts.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/common_texts.h"
#include "ui/display/display_helpers.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"
#include "lobby/results/results_prefabs.h"
#include "ui/screens/screen_registry.h"
#include "engine/physics.h"
#include <algorithm>

namespace {

namespace RCN = RaceChallengeNotifications;

RaceChallengeManager& Challenges() {
  return RaceChallengeManager::SharedInstance();
}

// The open lobby's manager; null without one.
using challengestates::LobbyManager;

// Drops the room's selection first, so the idle state is entered with no racer still selected.
// SetState exits the current state on the way, which is why the callers here make this their last
// step. Without an open lobby it only logs.
void EnterIdleRoom() {
  RaceLobbyManager* manager = LobbyManager();
  if (!manager) {
    JUVLog::Warning("RaceLobbyMultiplayerView: no race lobby to return to");
    return;
  }
  manager->ClearSelectedUser();
  manager->SetState(std::make_shared<RaceLobbyMPIdleState>());
}

using LobbyWidgets::SetLabel;
using LobbyWidgets::SetShown;

std::string IntegerText(int32_t amount) {
  return JUVViewHelper::FormatAmount(amount);
}

// Switched on when a challenge is sent and off again by the rejected, ended and car-locked
// handlers. A new way for a challenge to fail needs the same switch-off, or banners stay queued.
void SetBannersQueue(bool queue) {
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(queue);
}

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so a
// notification with no payload or another type gives a null user. The payload must hold exactly a
// shared_ptr<SSUser>.
std::shared_ptr<SSUser> UserOf(const NSNotification& notification) {
  const auto* user = std::any_cast<std::shared_ptr<SSUser>>(&notification.ExtraInfo);
  return user ? *user : nullptr;
}

}  // namespace

// Copies just the widget handles. The racer, the timer, the misconduct helper and the spinner and
// alert handles are left out, so a clone starts without the source's running work. The copied
// handles still point at the source's widgets until RemapReferences runs; a new widget field
// belongs in both lists.
RaceLobbyMultiplayerView::RaceLobbyMultiplayerView(const RaceLobbyMultiplayerView& other)
    : RaceLobbyAbstractBaseView(other),
      NotificationObserver(other),
      contentRoot(other.contentRoot),
      carClassView(other.carClassView),
      carMakeLabel(other.carMakeLabel),
      carModelLabel(other.carModelLabel),
      nicknameLabel(other.nicknameLabel),
      scoreLabel(other.scoreLabel),
      raceButton(other.raceButton),
      addFriendButton(other.addFriendButton),
      reportButton(other.reportButton),
      closeButton(other.closeButton),
      friendButtonIcon(other.friendButtonIcon),
      friendActivitySpinner(other.friendActivitySpinner),
      raceButtonBackdrop(other.raceButtonBackdrop),
      scoreIcon(other.scoreIcon),
      avatarImage(other.avatarImage),
      teamImage(other.teamImage),
      teamNameLabel(other.teamNameLabel) {}

RaceLobbyMultiplayerView::~RaceLobbyMultiplayerView() = default;

// Null when no spinner is up or when the tracked one is gone, so callers have to check.
JUVActivityView* RaceLobbyMultiplayerView::activityView() const {
  return activityView_.Get();
}

JUVAlertView* RaceLobbyMultiplayerView::alertView() const {
  return alertView_.Get();
}

// ---- Set-up -------------------------------------------------------------------------------------

void RaceLobbyMultiplayerView::Wire(UIEventButton* button, void (RaceLobbyMultiplayerView::*handler)()) {
  // Clearing first keeps a single handler per button when this runs again on the same widget. The
  // callback holds a handle rather than the raw pointer, so a click that arrives after the panel
  // is gone does nothing.
  if (!button) return;
  button->OnClickCallback.Clear();
  const Handle<RaceLobbyMultiplayerView> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self, handler](UIEventButton*) {
    if (RaceLobbyMultiplayerView* panel = self.Get()) (panel->*handler)();
  });
}

void RaceLobbyMultiplayerView::Initialize() {
  // Makes the panel ready but leaves its content hidden; the content appears once set_UserInst
  // receives a racer. The helper made here is released by CleanUp, so a panel that has been
  // cleaned up cannot report until this runs again.
  addFriendPending_ = false;
  screenName = Localization::Get(RaceLobbyPanelTexts::kScreenNameKey);
  misconductHelper_ = std::make_shared<MisconductReportingHelper>();
  Wire(addFriendButton.Get(), &RaceLobbyMultiplayerView::ButtonAddFriendTouchUpInside);
  Wire(raceButton.Get(), &RaceLobbyMultiplayerView::ButtonRaceTouchUpInside);
  Wire(reportButton.Get(), &RaceLobbyMultiplayerView::OnReportPushed);
  Wire(closeButton.Get(), &RaceLobbyMultiplayerView::ButtonCloseTouchUpInside);
  SetLabel(nicknameLabel, "");
  ObserveNotifications();
  if (StaticDataManager::SharedInstance().GameSettings().HideMPSpeedRating) SetShown(carClassView, false);
  SetShown(contentRoot, false);
}

void RaceLobbyMultiplayerView::ObserveNotifications() {
  // The registrations are dropped as a whole by ChallengeAccepted, CleanUp and OnDestroy. Handlers
  // may take the notification or no argument, depending on whether they need its payload.
  auto& center = NSNotificationCenter::DefaultCenter();
  using V = RaceLobbyMultiplayerView;
  center.AddObserver<&V::UserJoined>(this, SessionTexts::RaceChatUserEnteredNotification);
  center.AddObserver<&V::UserLeft>(this, SessionTexts::RaceChatUserLeftNotification);
  center.AddObserver<&V::UserUpdated>(this, SessionTexts::RaceChatUserPresenceUpdatedNotification);
  center.AddObserver<&V::ChallengeStarted>(this, RaceLobbyManager::RaceChallengeStartedNotification);
  center.AddObserver<&V::ChallengeAccepted>(this, RCN::RaceChallengeResponseChallengeAcceptedNotification);
  center.AddObserver<&V::ChallengeRejected>(this, RCN::RaceChallengeResponseChallengeRejectedNotification);
  center.AddObserver<&V::IssueChallengeStateExit>(this, RCN::RaceChallengeIssueChallengeStateExitNotification);
  center.AddObserver<&V::IssueChallengeStateChangeRejected>(
      this, RCN::RaceChallengeIssueChallengeStateChangeRejectedNotification);
  // Four different endings of a challenge share one handler, since for this panel they mean the
  // same thing: take down the spinner and alert and release the banners.
  center.AddObserver<&V::ChallengeEnded>(this, RaceLobbyManager::RaceChallengeErrorNotification);
  center.AddObserver<&V::ChallengeEnded>(this, RaceLobbyManager::RaceChallengeTimedOutNotification);
  center.AddObserver<&V::ChallengeEnded>(this, RaceChallengeManager::TurfWarSocketErrorNotification);
  center.AddObserver<&V::ChallengeEnded>(this, RaceLobbyManager::RaceChallengeCancelledNotification);
  center.AddObserver<&V::OpponentCarLockedOrPendingRace>(
      this, VCSocketHandlerNotifications::RaceChallengeOpponentCarLockedOrPendingRaceNotification);
  center.AddObserver<&V::OfflineModeDetected>(this, RaceLobbyTexts::OfflineModeDetectedNotification);
  center.AddObserver<&V::OnlineModeDetected>(this, RaceLobbyTexts::OnlineModeDetectedNotification);
  center.AddObserver<&V::EventPointsUpdated>(
      this, VCSocketHandlerNotifications::RaceChatUserEventPointsUpdatedNotification);
  center.AddObserver<&V::AddFriendSuccess>(this, FriendTexts::AddFriendSuccessNotification);
  center.AddObserver<&V::AddFriendFailed>(this, FriendTexts::AddFriendFailedNotification);
}

void RaceLobbyMultiplayerView::RemapReferences(const ObjectMap& map) {
  // Swaps each copied handle for its counterpart in the clone. A field missed here would leave the
  // clone changing the widgets of the panel it was copied from.
  RaceLobbyAbstractBaseView::RemapReferences(map);
  contentRoot = map.Map(contentRoot);
  carClassView = map.Map(carClassView);
  carMakeLabel = map.Map(carMakeLabel);
  carModelLabel = map.Map(carModelLabel);
  nicknameLabel = map.Map(nicknameLabel);
  scoreLabel = map.Map(scoreLabel);
  raceButton = map.Map(raceButton);
  addFriendButton = map.Map(addFriendButton);
  reportButton = map.Map(reportButton);
  closeButton = map.Map(closeButton);
  friendButtonIcon = map.Map(friendButtonIcon);
  friendActivitySpinner = map.Map(friendActivitySpinner);
  raceButtonBackdrop = map.Map(raceButtonBackdrop);
  scoreIcon = map.Map(scoreIcon);
  avatarImage = map.Map(avatarImage);
  teamImage = map.Map(teamImage);
  teamNameLabel = map.Map(teamNameLabel);
}

// ---- Who is shown -------------------------------------------------------------------------------

bool RaceLobbyMultiplayerView::IsPlayer() const {
  // Compares ids rather than pointers, because the player's own entry in the room may be a
  // different record from the challenge manager's. False while either record is missing.
  const std::shared_ptr<SSUser>& me = Challenges().challengeCurrentUser;
  return userInst_ && me && userInst_->UserID == me->UserID;
}

bool RaceLobbyMultiplayerView::IsTeammateInTurfWarRoom() const {
  // Only counts inside a turf war room: the same teammate met in an ordinary room can be
  // challenged like any other racer.
  return userInst_ && Challenges().InTurfWarRoom &&
         UserDataManager::SharedInstance().TeamHasMemberWithUserID(userInst_->UserID.value_or(""));
}

bool RaceLobbyMultiplayerView::IsShownRacer(const std::shared_ptr<SSUser>& user) const {
  // The notification handlers use this to ignore news about other racers. Ids are compared because
  // a notification can carry a fresh record for the racer already shown; a null user or an empty
  // panel gives false.
  return user && userInst_ && user->UserID == userInst_->UserID;
}

void RaceLobbyMultiplayerView::SetRaceControlsShown(bool race, bool backdrop) {
  // The two flags are separate because a busy racer keeps the backdrop without the button (false,
  // true), while the player, a teammate, a racer without a car and one who has left lose both
  // (false, false).
  SetShown(raceButton, race);
  SetShown(raceButtonBackdrop, backdrop);
}

void RaceLobbyMultiplayerView::SetScore(int32_t amount) {
  SetLabel(scoreLabel, IntegerText(amount));
}

void RaceLobbyMultiplayerView::set_TurfWarActive(bool active) {
  // Only the change from off to on dresses the panel, so repeated calls with true cost nothing.
  // set_UserInst applies the same dressing for racers set while the flag is already on.
  const bool was = turfWarActive_;
  turfWarActive_ = active;
  if (!was && active) SetupViewForTurfWar();
}

void RaceLobbyMultiplayerView::set_UserInst(std::shared_ptr<SSUser> user) {
  // Refills the whole panel for a new racer, or hides it for null. The steps build on each other:
  // general values are written first and special cases such as teammates, missing cars and turf
  // wars then override them, so moving a block changes which rule wins.
  userInst_ = std::move(user);
  // Asks for fresh points but does not wait for them. The panel is drawn with the points already
  // in the record, and EventPointsUpdated redraws the score when its notification comes in.
  if (turfWarActive_ && userInst_ && userInst_->UserID) {
    VCSocketRequests::UpdateEventPointsForOpponent(*userInst_->UserID);
  }
  LoadingUnityOverlayView* overlay = lobbyOverlay();
  if (overlay) overlay->SetSsUser(userInst_);
  // The overlay has already been given the null racer at this point; it is then cleaned up, and
  // none of the code below runs, so that code may dereference the racer freely.
  if (!userInst_) {
    SetShown(contentRoot, false);
    if (overlay) overlay->CleanUp();
    return;
  }
  const SSUser& racer = *userInst_;
  const bool player = IsPlayer();
  if (player) {
    SetRaceControlsShown(false, false);
    SetShown(addFriendButton, false);
  } else {
    // Only an online racer gets the race button. The backdrop is shown either way, so a busy
    // racer's panel keeps its layout.
    const bool free = racer.Presence() == SSUserPresence::Online;
    SetRaceControlsShown(free, true);
    SetShown(addFriendButton, true);
  }
  // Has to follow the presence check above, which would otherwise bring the button back for a
  // teammate who is online.
  if (IsTeammateInTurfWarRoom()) SetRaceControlsShown(false, false);
  // Decides the friend button finally: it hides it again for an AI racer, whom the branch above
  // treats like any other opponent.
  SetupFriendButton();

  // The team.
  const std::string racerID = racer.UserID.value_or("");
  // The player's own team comes from the user data manager, another racer's from the racer record.
  // A missing or empty team id both count as no team, which hides the label and the logo together.
  std::optional<std::string> teamID;
  std::string teamName;
  int32_t teamVersion = 0;
  if (player) {
    if (const std::shared_ptr<Team> team = UserDataManager::SharedInstance().team()) {
      teamID = team->TeamID;
      teamName = team->TeamName.value_or("");
      teamVersion = team->TeamImgVersion;
    }
  } else if (racer.TeamID && !racer.TeamID->empty()) {
    teamID = racer.TeamID;
    teamName = racer.TeamName.value_or("");
    teamVersion = racer.TeamImgVersion;
  }
  const bool hasTeam = teamID && !teamID->empty();
  SetShown(teamNameLabel, hasTeam);
  SetShown(teamImage, hasTeam);
  if (hasTeam) {
    SetLabel(teamNameLabel, teamName);
    if (AvatarImageView* image = teamImage.Get()) {
      image->SetUserID(racerID, *teamID, teamVersion, image->AvatarTexture.Get(),
                       TorvikConstants::UserImageType::TeamLogo);
    }
  }

  SetLabel(nicknameLabel, CarViewTexts::UpperCase(racer.NickName.value_or("")));
  // Street cred is the default score. In a turf war SetupViewForTurfWar, called further down,
  // replaces it for an opponent: with 1200 street cred and 35 event points the label ends up
  // showing 35.
  SetScore(racer.StreetCred);

  // The car: a racer without one (or with a car the catalogue lacks) shows none, and cannot be
  // challenged.
  std::shared_ptr<Car> car;
  if (racer.SsUserCar) {
    car = StaticDataManager::SharedInstance().CarByCarID(racer.SsUserCar->CarID);
    if (!car) JUVLog::Warning("RaceLobbyMultiplayerView: the racer's car is not in the catalogue");
  } else {
    JUVLog::Warning("RaceLobbyMultiplayerView: the racer has no car; no challenge is offered");
    SetRaceControlsShown(false, false);
  }
  // Without the car the panel still shows the racer, with no car in it.
  const bool hideRating = StaticDataManager::SharedInstance().GameSettings().HideMPSpeedRating;
  // Evaluated again for each racer, since the previous one may have had no car and left the view
  // hidden. The game setting that hides ratings wins over the car.
  SetShown(carClassView, car && !hideRating);
  if (CarClassView* carClass = carClassView.Get(); carClass && car) {
    const std::shared_ptr<CarClass> cls = car->CarClass();
    carClass->SetCarClassName(cls ? cls->Name() : std::string());
    // SsUserCar cannot be null here, because car is only looked up when the racer has one.
    carClass->SetSpeedRating(racer.SsUserCar->SpeedRating);
  }
  if (AvatarImageView* avatar = avatarImage.Get()) {
    avatar->SetImageForUserID(racerID, racerID, racer.ImgVersion, avatar->AvatarTexture.Get());
    // The avatar widget outlives the racer it shows. Without the clearing, each racer set would
    // add a listener, and after three racers one tap would open the details three times.
    avatar->ClearClickListenerCallbacks();
    const Handle<RaceLobbyMultiplayerView> self = ObjectMap::HandleOf(this);
    avatar->AddClickListenerCallbackBlock([self](const std::string&) {
      if (RaceLobbyMultiplayerView* panel = self.Get()) panel->OnAvatarTapped();
    });
  }
  // Hides the button's parent group, not the button. The prefab gives the button a group of its
  // own for this; placed directly under the content node, it would take the whole panel away when
  // the player is shown.
  if (UIEventButton* report = reportButton.Get()) {
    if (Transform* parent = report->transform()->parent()) UIUtilities::SetActive(parent->gameObject(), !player);
  }
  // Must come before SetCarMakeAndModel, which asks whether the team label is active in the
  // hierarchy. Under a hidden content node the answer is no, and the team name's width would not
  // be subtracted.
  SetShown(contentRoot, true);
  if (turfWarActive_) SetupViewForTurfWar();
  if (car) {
    SetCarMakeAndModel(CarViewTexts::UpperCase(BusinessExtension::CarBusinessExtension::MakeName(*car)),
                       CarViewTexts::UpperCase(car->Model()));
  } else {
    SetCarMakeAndModel("", "");
  }
}

void RaceLobbyMultiplayerView::SetCarMakeAndModel(const std::string& make, const std::string& model) {
  // Fits the model name into the space left over by the make and the team name. The make's text is
  // set first because its printed size enters the sum. A missing make label counts as zero width,
  // and a missing model label ends the work early.
  UILabel* makeLabel = carMakeLabel.Get();
  UILabel* modelLabel = carModelLabel.Get();
  if (makeLabel) makeLabel->SetText(make);
  if (!modelLabel) return;
  modelLabel->SetText(model);
  const float screenWidth = NavigationCommander::SharedInstance().GetScreenDimensions().x;
  // On a screen 960 wide, with a make printed 90 wide and a visible team name 110 wide, the model
  // gets 960 - 90 - 110 = 760, less the margin, the team allowance and the end gap. Without a
  // visible team name it gets 870, less the margin and the end gap.
  float width = screenWidth - RaceLobbyPanelTexts::kModelLabelMargin - (makeLabel ? makeLabel->printedSize().x : 0.0f);
  UILabel* team = teamNameLabel.Get();
  if (team && team->gameObject()->activeInHierarchy()) width -= team->printedSize().x + RaceLobbyPanelTexts::kTeamLabelAllowance;
  width -= RaceLobbyPanelTexts::kModelLabelEndGap;
  // Long names on a narrow screen can push the sum below zero; a remainder of -15 becomes 0, so
  // the label never receives a negative width.
  const int32_t fitted = std::max(0, ModelMath::TruncateToInt32(width));
  modelLabel->SetWidth(static_cast<float>(fitted));
  UIUtilities::TruncateStringWithEllipsis(modelLabel, fitted);
}

void RaceLobbyMultiplayerView::SetupFriendButton() {
  SetShown(addFriendButton, true);
  UIEventButton* button = addFriendButton.Get();
  if (UISprite* icon = friendButtonIcon.Get()) {
    icon->SetEnabled(button && button->gameObject()->activeInHierarchy());
  }
  // Any refresh ends the "adding" look, which is how both friend handlers return the button to its
  // normal state.
  SetShown(friendActivitySpinner, false);
  // There is nobody to befriend in these cases: no racer, an AI racer or the player. The button
  // shown at the top is hidden again and the friend lookup is skipped.
  if (!userInst_ || userInst_->Ai || IsPlayer()) {
    SetShown(addFriendButton, false);
    return;
  }
  const std::shared_ptr<User> me = UserDataManager::SharedInstance().User();
  // Looked up in the player's own friend list on each refresh. The result sets the caption and
  // icon here and also decides what a tap does: open the chat for a friend, send a request
  // otherwise.
  isFriend_ = me && BusinessExtension::UserBusinessExtension::GetFriendModelByFriendUserID(
                        *me, userInst_->UserID.value_or("")) != nullptr;
  if (button) button->SetTitleForAllStates(Localization::Get(isFriend_ ? RaceLobbyPanelTexts::kFriendKey : RaceLobbyPanelTexts::kAddFriendKey));
  if (UISprite* icon = friendButtonIcon.Get()) {
    icon->SetSpriteName(isFriend_ ? RaceLobbyPanelTexts::kFriendSprite : RaceLobbyPanelTexts::kAddFriendSprite);
  }
}

void RaceLobbyMultiplayerView::SetupViewForTurfWar() {
  // Hides the score first and shows it again only when the last check passes, so that street cred
  // does not remain visible beside the event points icon. It can run before a racer is set, when
  // it changes only the look.
  SetShown(scoreLabel, false);
  SetShown(scoreIcon, false);
  if (UIEventButton* race = raceButton.Get()) {
    if (UISprite* sprite = race->backgroundSprite.Get()) sprite->SetSpriteName(RaceLobbyPanelTexts::kTurfWarRaceSprite);
  }
  if (UISprite* backdrop = raceButtonBackdrop.Get()) backdrop->SetSpriteName(RaceLobbyPanelTexts::kTurfWarRaceSprite);
  if (UISprite* icon = scoreIcon.Get()) {
    icon->SetSpriteName(RaceLobbyPanelTexts::kEventPointsSprite);
    icon->MakePixelPerfect();
  }
  if (UILabel* label = scoreLabel.Get()) label->color = Color::white();
  // Points are shown only for an opponent: the player and teammates in a turf war room keep the
  // score hidden.
  if (userInst_ && !IsPlayer() && !IsTeammateInTurfWarRoom() && Challenges().InTurfWarRoom) {
    SetScore(userInst_->EventPoints);
    SetShown(scoreLabel, true);
    SetShown(scoreIcon, true);
  }
}

void RaceLobbyMultiplayerView::Show() {
  RaceLobbyAbstractBaseView::Show();
  // set_UserInst hands over the racer too. Doing it again together with the Opponent state keeps
  // the overlay right when the racer was set before the panel was shown.
  if (LoadingUnityOverlayView* overlay = lobbyOverlay()) {
    overlay->SetOverlayState(LoadingOverlayState::Opponent);
    overlay->SetSsUser(userInst_);
  }
}

// ---- Alerts and the spinner ---------------------------------------------------------------------

void RaceLobbyMultiplayerView::HideActivityView(bool animated) {
  // Clearing the handle matters as much as hiding: OnConnectingToPlayerTimerExpired takes an empty
  // handle as the sign that the challenge is no longer waiting. With no spinner up this does
  // nothing.
  if (JUVActivityView* spinner = activityView_.Get()) spinner->HideWithAnimation(animated);
  activityView_ = {};
}

void RaceLobbyMultiplayerView::HideAlertView(bool animated) {
  if (JUVAlertView* alert = alertView_.Get()) alert->HideWithAnimation(animated);
  alertView_ = {};
}

void RaceLobbyMultiplayerView::ShowAlert(const std::string& title, const std::string& message) {
  // Just the newest alert is tracked, so handlers that replace one call HideAlertView beforehand.
  // If no alert view can be made, the call ends quietly and the stored handle stays as it was.
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(title, message, Localization::Get(CommonTexts::kOkKey), "", AlertCallback{}, AlertCallback{});
  alertView_ = ObjectMap::HandleOf(alert);
  alert->ShowWithAnimation(true);
}

void RaceLobbyMultiplayerView::ShowPlayerBusyMessage() {
  // Also takes down the spinner, so callers that reach this while connecting need not do so
  // themselves.
  ShowAlert("", Localization::Get(RaceLobbyPanelTexts::kPlayerBusyKey) + std::string(RaceLobbyPanelTexts::kBusySuffix));
  HideActivityView(true);
}

// ---- Buttons ------------------------------------------------------------------------------------

void RaceLobbyMultiplayerView::ButtonAddFriendTouchUpInside() {
  // The pending flag blocks a second request until the first is answered by the success or failure
  // handler, each of which resets it.
  if (LobbyOverlayActive() || addFriendPending_) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!userInst_) return;
  // For a friend the button is a chat shortcut; the racer's id selects the conversation.
  if (isFriend_) {
    NavigationData data = NavigationData::object();
    data[RaceLobbyTexts::kChatConversationIdKey] = userInst_->UserID.value_or("");
    NavigationCommander::SharedInstance().LoadControllerWithClassName(RaceLobbyPanelTexts::kChatViewControllerClassName, data);
    return;
  }
  const std::shared_ptr<User> me = UserDataManager::SharedInstance().User();
  const bool listed = me && BusinessExtension::UserBusinessExtension::GetFriendModelByFriendUserID(
                                *me, userInst_->UserID.value_or("")) != nullptr;
  // The pending flag is still false on this path, so AddFriendFailed shows no alert and only
  // brings the button up to date, for instance when the racer became a friend after the last
  // refresh.
  if (listed || userInst_->Ai) {
    AddFriendFailed();
    return;
  }
  // Set before the request goes out, because the answer handlers use it to tell this panel's
  // request from one made on another screen.
  addFriendPending_ = true;
  UserDataManager::SharedInstance().AddSSUserAsFriend(userInst_);
  SetShown(friendActivitySpinner, true);
  if (UIEventButton* button = addFriendButton.Get()) {
    button->SetTitleForAllStates(Localization::Get(RaceLobbyPanelTexts::kAddingFriendKey));
  }
  if (UISprite* icon = friendButtonIcon.Get()) icon->SetSpriteName(RaceLobbyPanelTexts::kAddingFriendSprite);
}

void RaceLobbyMultiplayerView::AddFriendSuccess() {
  // Another screen's request is none of this panel's business: only the button refreshes.
  if (addFriendPending_ && !isFriend_) {
    // The alert has to come before the flag is reset at the end, and SetupFriendButton then
    // rereads the friend list for the final caption.
    SetShown(friendActivitySpinner, false);
    ShowAlert("", Localization::Get(RaceLobbyPanelTexts::kFriendAddedKey));
    isFriend_ = true;
  }
  SetupFriendButton();
  addFriendPending_ = false;
}

void RaceLobbyMultiplayerView::AddFriendFailed() {
  // The alert is limited to a request sent from this panel; a failure elsewhere just refreshes the
  // button.
  if (addFriendPending_) {
    SetShown(friendActivitySpinner, false);
    ShowAlert("", Localization::Get(RaceLobbyPanelTexts::kAddFriendFailedKey));
  }
  SetupFriendButton();
  addFriendPending_ = false;
}

void RaceLobbyMultiplayerView::ButtonRaceTouchUpInside() {
  if (LobbyOverlayActive()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  RaceChallengeManager& challenges = Challenges();
  // All the checks run before anything is started, so a refused tap leaves no spinner, timer or
  // queued banners behind.
  if (!challenges.canIssueChallenge()) {
    ShowAlert(Localization::Get(RaceLobbyPanelTexts::kCannotChallengeTitleKey), Localization::Get(RaceLobbyPanelTexts::kCannotChallengeMessageKey));
    return;
  }
  // Presence is read again at the moment of the tap, since the racer may have become busy after
  // the button was drawn and OnlineModeDetected shows the button without looking at presence. An
  // empty panel gets the same busy message.
  if (!userInst_ || userInst_->Presence() != SSUserPresence::Online) {
    SetRaceControlsShown(false, true);
    SetShown(addFriendButton, true);
    ShowPlayerBusyMessage();
    return;
  }
  if (!userInst_->SsUserCar) {
    JUVLog::Warning("RaceLobbyMultiplayerView: the racer has no car to challenge");
    return;
  }
  const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
  // A signed-out player has no car either, so both cases end in the warning below and the
  // conversion of *playerCar further down is never reached with null.
  const std::shared_ptr<UserCar> playerCar =
      player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
  if (!playerCar) {
    JUVLog::Warning("RaceLobbyMultiplayerView: the player has no current car to race with");
    return;
  }
  SetBannersQueue(true);
  // Lets go of any spinner from an earlier attempt before its handle is overwritten; otherwise
  // nothing here could close it later.
  HideActivityView(false);
  if (auto* spinner = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
          RaceLobbyPanelTexts::kActivityViewClassName)) {
    // Starts without a cancel callback. The timer below turns the same spinner into one that can
    // be tapped away if the opponent takes too long.
    spinner->InitWithTitle("", "", Localization::Get(RaceLobbyPanelTexts::kConnectingKey), true, false, nullptr);
    activityView_ = ObjectMap::HandleOf(spinner);
    spinner->ShowWithAnimation(true);
  }
  const Handle<RaceLobbyMultiplayerView> self = ObjectMap::HandleOf(this);
  connectingTimer_ = UnityTimer::StartTimer(
      [self] {
        if (RaceLobbyMultiplayerView* panel = self.Get()) panel->OnConnectingToPlayerTimerExpired();
      },
      RaceLobbyPanelTexts::kConnectingTimeoutMs);
  // The player's car is converted to the room's car type, while the opponent's car and user are
  // taken straight from the shown record.
  auto race = std::make_shared<SSRace>();
  race->MessageVersion = SSConstants::RaceRecordMessageVersion;
  race->ChallengeSSUserCar = SSUserCar::SsUserCarForUserCar(*playerCar);
  race->BeingChallengedSSUserCar = userInst_->SsUserCar;
  race->BeingChallengedUser = userInst_;
  // Comes last so that an answer arriving during the call already finds the spinner handle and the
  // timer it has to clear.
  challenges.issueRaceChallenge(race, false);
}

void RaceLobbyMultiplayerView::OnConnectingToPlayerTimerExpired() {
  // The timer is ended before the spinner check, so it is released even when the challenge was
  // answered in the meantime and there is nothing left to cancel.
  connectingTimer_.Delete();
  JUVActivityView* spinner = activityView_.Get();
  if (!spinner) return;
  const Handle<RaceLobbyMultiplayerView> self = ObjectMap::HandleOf(this);
  // Reuses the spinner on screen with a new text and a dismissal callback; the challenge itself
  // keeps waiting, and only a tap gives it up.
  spinner->InitWithTitle("", "", Localization::Get(RaceLobbyPanelTexts::kTapToCancelKey), true, true, [self] {
    if (RaceLobbyMultiplayerView* panel = self.Get()) panel->OnActivityViewDismissed();
  });
}

void RaceLobbyMultiplayerView::OnActivityViewDismissed() {
  // The spinner is already being dismissed by the player, so its handle is forgotten without
  // another hide.
  activityView_ = {};
  RaceChallengeManager& challenges = Challenges();
  // Read once before anything is queued, so both states carry the same race even if the first
  // operation changes the manager's current one.
  const std::shared_ptr<SSRace> race = challenges.challengeCurrentRace();
  auto timeOut = std::make_shared<JUVRaceChallengeIssueChallengeTimeOutState>();
  timeOut->Race = race;
  timeOut->IsNetworkRequest = false;
  auto toTimeOut = JUVRaceChallengeStateChangeOperation::NewOperation();
  toTimeOut->State = timeOut;
  // The time-out state is queued ahead of the not-racing state, so the challenge is closed before
  // the manager returns to rest. Swapping the two would finish on the time-out state instead.
  challenges.operationQueue.AddOperation(toTimeOut);
  auto notRacing = std::make_shared<JUVRaceChallengeNotRacingState>();
  notRacing->Race = race;
  auto toNotRacing = JUVRaceChallengeStateChangeOperation::NewOperation();
  toNotRacing->State = notRacing;
  challenges.operationQueue.AddOperation(toNotRacing);
  EnterIdleRoom();
}

void RaceLobbyMultiplayerView::ButtonCloseTouchUpInside() {
  if (LobbyOverlayActive()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  EnterIdleRoom();
}

void RaceLobbyMultiplayerView::OnReportPushed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The helper is null after CleanUp, so a late tap plays its sound and goes no further.
  if (!userInst_ || !misconductHelper_) return;
  misconductHelper_->ShowMisconductPopupForUserID(userInst_->UserID.value_or(""), userInst_->Ai);
}

void RaceLobbyMultiplayerView::OnAvatarTapped() {
  if (!userInst_) return;
  NavigationData data = NavigationData::object();
  // Passes the racer's record itself rather than an id, so the details screen receives what this
  // panel is showing.
  data.SetObject(RacerDetailsUserKey, userInst_);
  OpenRacerDetailsWithData(data);
}

// ---- Notifications ------------------------------------------------------------------------------

void RaceLobbyMultiplayerView::UserJoined(const NSNotification& notification) {
  // Handles the shown racer coming back to the room, possibly with another car. Joins by other
  // racers are ignored.
  const std::shared_ptr<SSUser> user = UserOf(notification);
  if (!IsShownRacer(user)) return;
  // The record the room showed: the selected row's, or (when the room replaced that row on the
  // rejoin, which leaves nothing selected) the one this panel showed.
  RaceLobbyManager* manager = LobbyManager();
  const std::shared_ptr<RaceLobbyUserNode> selected = manager ? manager->GetRaceLobbySelectedUser() : nullptr;
  std::shared_ptr<SSUser> shown = selected ? selected->User() : nullptr;
  // Covers an empty selection and a selection on somebody else. It must run before set_UserInst,
  // which replaces userInst_ and would leave the old car unknown.
  if (!shown || shown->UserID != user->UserID) shown = userInst_;
  set_UserInst(user);
  // A racer without a car gives nullopt, so gaining or losing a car counts as a change, while
  // having none both times does not.
  const auto carOf = [](const SSUser& u) {
    return u.SsUserCar ? std::optional<int32_t>(u.SsUserCar->CarID) : std::nullopt;
  };
  // Shown with car 12 and back with car 15, the racer sends the room to idle; back with car 12,
  // the panel simply stays with the new record.
  if (shown && carOf(*shown) != carOf(*user)) EnterIdleRoom();
}

void RaceLobbyMultiplayerView::UserLeft(const NSNotification& notification) {
  // This notification carries the plain id string, not a user record as the join does. A payload
  // of another type is ignored.
  const auto* id = std::any_cast<std::string>(&notification.ExtraInfo);
  if (!id || !userInst_ || userInst_->UserID != *id) return;
  // The racer stays on display after leaving; only the challenge is withdrawn, and UserJoined
  // restores it if the racer returns.
  SetRaceControlsShown(false, false);
}

void RaceLobbyMultiplayerView::UserUpdated(const NSNotification& notification) {
  const std::shared_ptr<SSUser> user = UserOf(notification);
  // The player and turf war teammates never get the race button, so a presence change must not
  // bring it back. The notification's record serves for the match; the presence is read from the
  // record the panel holds.
  if (!IsShownRacer(user) || IsPlayer() || IsTeammateInTurfWarRoom()) return;
  SetShown(raceButton, userInst_->Presence() == SSUserPresence::Online);
}

void RaceLobbyMultiplayerView::ChallengeStarted() {
  HideActivityView(false);
  HideAlertView(false);
}

void RaceLobbyMultiplayerView::ChallengeAccepted() {
  // Stops listening first: the panel's part is over, and notifications posted while the lobby
  // changes state should not redraw it or raise alerts.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  HideActivityView(false);
  HideAlertView(false);
  connectingTimer_.Delete();
  // The state change stands last because it exits the current lobby state, after which this method
  // has nothing left to do with the panel.
  if (RaceLobbyManager* manager = LobbyManager()) manager->SetState(std::make_shared<RaceLobbyMPBettingState>());
}

void RaceLobbyMultiplayerView::ChallengeRejected() {
  HideActivityView(true);
  // Older alerts go before the busy message is shown. In the reverse order this call would close
  // the message just put up.
  HideAlertView(true);
  ShowPlayerBusyMessage();
  SetBannersQueue(false);
}

void RaceLobbyMultiplayerView::IssueChallengeStateExit() {
  HideActivityView(true);
}

void RaceLobbyMultiplayerView::IssueChallengeStateChangeRejected(const NSNotification& notification) {
  const auto* refused = std::any_cast<std::shared_ptr<SSRace>>(&notification.ExtraInfo);
  const std::shared_ptr<SSRace> current = Challenges().challengeCurrentRace();
  // With no current race any refusal is reported. Otherwise the ids must match: if race A is
  // current, a refusal of race B, or one without a race, is ignored.
  if (!current || (refused && *refused && (*refused)->ClientRaceID == current->ClientRaceID)) {
    ShowPlayerBusyMessage();
  }
}

void RaceLobbyMultiplayerView::ChallengeEnded() {
  // Shows no alert of its own. Both hide calls do nothing when no challenge was running, so an
  // ending that concerns none of this panel's challenges is harmless.
  HideActivityView(true);
  HideAlertView(true);
  SetBannersQueue(false);
}

void RaceLobbyMultiplayerView::OpponentCarLockedOrPendingRace(const NSNotification& notification) {
  HideActivityView(true);
  HideAlertView(true);
  // Stays 0 when the user info is no object, the key is missing or the entry is no integer. An
  // ErrorCode of 3 puts "3" into the message; the text "3" or the fraction 3.5 puts in "0".
  int32_t value = 0;
  const auto& info = notification.UserInfo;
  if (info.is_object()) {
    if (const auto entry = info.find(VCSocketHandlerKeys::ErrorCode);
        entry != info.end() && entry->is_number_integer()) {
      value = ModelMath::TruncateToInt32(entry->get<double>());
    }
  }
  ShowAlert("", FormatPlaceholders(Localization::Get(RaceLobbyPanelTexts::kCarLockedKey), {std::to_string(value)}));
  SetBannersQueue(false);
}

void RaceLobbyMultiplayerView::OfflineModeDetected() {
  // Only the button goes; the backdrop stays, so the layout holds until the connection is back.
  SetShown(raceButton, false);
}

void RaceLobbyMultiplayerView::OnlineModeDetected() {
  // Mirrors the exclusions of set_UserInst. Presence is not checked here; ButtonRaceTouchUpInside
  // does that when the button is tapped.
  if (IsPlayer() || IsTeammateInTurfWarRoom()) return;
  SetShown(raceButton, true);
}

void RaceLobbyMultiplayerView::EventPointsUpdated() {
  // Zero or negative points leave the score as it is, so a racer's label changes only once there
  // is something to show.
  if (!userInst_ || IsPlayer() || userInst_->EventPoints <= 0 || !Challenges().InTurfWarRoom) return;
  SetScore(userInst_->EventPoints);
  SetShown(scoreLabel, true);
  SetShown(scoreIcon, true);
}

// ---- Lifetime -----------------------------------------------------------------------------------

void RaceLobbyMultiplayerView::CleanUp() {
  // Can be followed by OnDestroy: the second pass finds empty handles and no helper, and removing
  // the observers again has nothing left to remove.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  HideActivityView(false);
  HideAlertView(false);
  if (misconductHelper_) misconductHelper_->CleanUp();
  misconductHelper_.reset();
  connectingTimer_.Delete();
}

void RaceLobbyMultiplayerView::OnDestroy() {
  // Repeats the essential clean-up for a panel destroyed without CleanUp. The base class comes
  // last, after the panel has let go of its timer and observers.
  HideActivityView(false);
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  connectingTimer_.Delete();
  if (misconductHelper_) misconductHelper_->CleanUp();
  RaceLobbyAbstractBaseView::OnDestroy();
}

// ---- The prefab ---------------------------------------------------------------------------------

namespace {

using namespace ResultsPrefabParts;

// The panel on the right of the room, above the racer list.
void BuildMultiplayerView(GameObject& root) {
  // Builds the template that panels are cloned from. Each handle stored here also has to appear in
  // the copy constructor and in RemapReferences, or clones lose the widget or share the
  // template's.
  auto* panel = root.AddComponent<RaceLobbyMultiplayerView>();
  root.transform()->localPosition = {300.0f, 40.0f, 0.0f};
  GameObject* content = Node(root, RaceLobbyPanelTexts::kContentRootName);
  panel->contentRoot = content->handle();
  Picture(*content, "Background", "lobby_racer_panel", 320.0f, 400.0f, 1);
  panel->avatarImage = ObjectMap::HandleOf(Avatar(*content, RaceLobbyPanelTexts::kAvatarName, 80.0f, {-100.0f, 140.0f, 0.0f}, true));
  panel->nicknameLabel =
      ObjectMap::HandleOf(Widget<UILabel>(*content, RaceLobbyPanelTexts::kNicknameLabelName, 180.0f, 30.0f, 5, {50.0f, 165.0f, 0.0f}));
  panel->scoreIcon = ObjectMap::HandleOf(Picture(*content, RaceLobbyPanelTexts::kScoreIconName, "lobby_icon_street_cred", 24.0f, 24.0f, 5,
                                                 {-20.0f, 130.0f, 0.0f}));
  panel->scoreLabel =
      ObjectMap::HandleOf(Widget<UILabel>(*content, RaceLobbyPanelTexts::kScoreLabelName, 120.0f, 30.0f, 5, {70.0f, 130.0f, 0.0f}));
  panel->teamImage = ObjectMap::HandleOf(Avatar(*content, RaceLobbyPanelTexts::kTeamImageName, 30.0f, {-20.0f, 95.0f, 0.0f}, false));
  panel->teamNameLabel =
      ObjectMap::HandleOf(Widget<UILabel>(*content, RaceLobbyPanelTexts::kTeamNameLabelName, 150.0f, 30.0f, 5, {70.0f, 95.0f, 0.0f}));
  auto* make = Widget<UILabel>(*content, RaceLobbyPanelTexts::kCarMakeLabelName, 100.0f, 30.0f, 5, {-100.0f, 50.0f, 0.0f});
  // The make grows with its text, so its printed size is the real width that SetCarMakeAndModel
  // subtracts for the model.
  make->SetOverflow(UILabelOverflow::ResizeFreely);
  panel->carMakeLabel = ObjectMap::HandleOf(make);
  panel->carModelLabel =
      ObjectMap::HandleOf(Widget<UILabel>(*content, RaceLobbyPanelTexts::kCarModelLabelName, 200.0f, 30.0f, 5, {40.0f, 50.0f, 0.0f}));
  CarClassView* carClass = ClassBadge(*content, {0.0f, 5.0f, 0.0f});
  carClass->gameObject()->SetName(RaceLobbyPanelTexts::kCarClassViewName);
  panel->carClassView = ObjectMap::HandleOf(carClass);
  // Lies at the button's position but larger, 300 by 70 against 140 by 56, and as a sibling rather
  // than a child, so it can stay visible when the button is hidden.
  panel->raceButtonBackdrop = ObjectMap::HandleOf(
      Picture(*content, RaceLobbyPanelTexts::kRaceButtonBackdropName, "lobby_button_race_backdrop", 300.0f, 70.0f, 4, {0.0f, -50.0f, 0.0f}));
  panel->raceButton = ObjectMap::HandleOf(TapButton(*content, RaceLobbyPanelTexts::kRaceButtonName, 140.0f, 56.0f, {0.0f, -50.0f, 0.0f}));
  LocalizeTitle(panel->raceButton.Get(), RaceLobbyPanelTexts::kRaceTitleKey);
  UIEventButton* addFriend = TapButton(*content, RaceLobbyPanelTexts::kAddFriendButtonName, 140.0f, 50.0f, {-75.0f, -115.0f, 0.0f});
  panel->addFriendButton = ObjectMap::HandleOf(addFriend);
  // The icon and the spinner are children of the friend button, so hiding the button hides both
  // with it.
  panel->friendButtonIcon = ObjectMap::HandleOf(
      Picture(*addFriend->gameObject(), RaceLobbyPanelTexts::kFriendButtonIconName, RaceLobbyPanelTexts::kAddFriendSprite, 24.0f, 24.0f, 8, {-50.0f, 0.0f, 0.0f}));
  GameObject* spinner = Node(*addFriend->gameObject(), RaceLobbyPanelTexts::kFriendSpinnerName, {50.0f, 0.0f, 0.0f});
  // Starts switched off; it shows only while a friend request is under way.
  spinner->SetActive(false);
  panel->friendActivitySpinner = spinner->handle();
  // A group holding nothing but the report button, because set_UserInst hides the button's parent
  // when the player is shown.
  GameObject* report = Node(*content, RaceLobbyPanelTexts::kReportGroupName, {75.0f, -115.0f, 0.0f});
  panel->reportButton = ObjectMap::HandleOf(TapButton(*report, RaceLobbyPanelTexts::kReportButtonName, 140.0f, 50.0f, {}));
  LocalizeTitle(panel->reportButton.Get(), RaceLobbyPanelTexts::kReportTitleKey);
  // Attached to the root instead of the content node, so the player can still leave the panel
  // while the content is hidden.
  panel->closeButton = ObjectMap::HandleOf(TapButton(root, RaceLobbyPanelTexts::kCloseButtonName, 140.0f, 50.0f, {0.0f, -175.0f, 0.0f}));
  LocalizeTitle(panel->closeButton.Get(), RaceLobbyPanelTexts::kCloseTitleKey);
}

}  // namespace

void RegisterRaceLobbyMultiplayerView() {
  // Makes repeated calls harmless: only the first adds the row that ties the class name to its
  // prefab path and builder.
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(RaceLobbyPanelTexts::kMultiplayerViewClassName, RaceLobbyPanelTexts::kMultiplayerViewPrefabPath,
                                          BuildMultiplayerView);
}

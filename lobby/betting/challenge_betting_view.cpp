/*
 * Drives the betting screen of a one-on-one race challenge: the incoming challenge, the bet
 * exchange, the raise picker, and the hand-over to the race. Initialize registers for
 * notifications, Show fills the first display, and from then on state changes reach UpdateDisplay,
 * which picks a layout by the type of the challenge state. Button clicks don't change the display
 * state themselves; they call the challenge manager and the answer comes back as a new state.
 * Amounts are derived afresh from the current race record. Three readiness flags are gathered from
 * different events, and CheckIfRaceReady starts the race and closes the view once they all hold.
 */
#include "lobby/betting/challenge_betting_view.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>
#include <span>
#include <typeinfo>
#include <utility>

#include "app/unity/unity_comm_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/betting/challenge_alert_views.h"
#include "lobby/betting/challenge_betting_texts.h"
#include "lobby/challenge/juv_race_challenge_abstract_state.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_state_support.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/room/lobby_widgets.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/room/race_room_info.h"
#include "lobby/states/race_lobby_states.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "scene/camera/challenge_cam_operators.h"
#include "scene/direction/scene_director.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/display/display_helpers.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/view/ui_smooth_center_on_child.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using LobbyWidgets::SetLabel;
using LobbyWidgets::SetShown;
std::string Amount(int32_t amount) {
  return JUVViewHelper::FormatAmount(amount);
}

// Matches the exact dynamic type, so a class derived from S does not count as S. The pointer must
// not be null, because typeid on a dereferenced null polymorphic pointer throws std::bad_typeid;
// callers test it first.
template <class S>
bool Is(const JUVRaceChallengeAbstractState* state) {
  return typeid(*state) == typeid(S);
}

using challengestates::Player;
// With no player loaded the balance counts as 0, so a bet with a positive cost is treated as
// unaffordable.
int64_t PlayerCoins() {
  const std::shared_ptr<User> player = Player();
  return player ? player->Coins() : 0;
}

void PlaySound(void (JUVSoundManager::*play)()) {
  if (JUVSoundManager* sounds = JUVSoundManager::SharedInstance()) (sounds->*play)();
}

void GiveOperator(std::shared_ptr<AbstractCamOperator> op) {
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->SetCamOperator(std::move(op));
  } else {
    JUVLog::Warning("ChallengeBettingView: no scene director for the camera");
  }
}

}  // namespace

// The copied handles still refer to the source view's objects until RemapReferences redirects
// them. Run-time state such as the manager pointer, the countdown timer and the open alerts is
// left out of the list, so a copy doesn't share them. A new handle field has to be added both here
// and in RemapReferences.
ChallengeBettingView::ChallengeBettingView(const ChallengeBettingView& other)
    : UIView(other),
      RaceChallengeBettingView(other),
      RaceLobbySidePanel(other),
      NotificationObserver(other),
      challengePanel(other.challengePanel),
      challengerNameLabel(other.challengerNameLabel),
      challengerCarLabel(other.challengerCarLabel),
      challengeStakeLabel(other.challengeStakeLabel),
      challengerAvatar(other.challengerAvatar),
      acceptButton(other.acceptButton),
      declineButton(other.declineButton),
      acceptWaitingGroup(other.acceptWaitingGroup),
      bettingPanel(other.bettingPanel),
      potGroup(other.potGroup),
      potLabel(other.potLabel),
      betMessageLabel(other.betMessageLabel),
      cashBetLabel(other.cashBetLabel),
      pinkSlipBetLabel(other.pinkSlipBetLabel),
      cashBetBadge(other.cashBetBadge),
      pinkSlipBetBadge(other.pinkSlipBetBadge),
      pinkSlipMarker(other.pinkSlipMarker),
      cashBetRow(other.cashBetRow),
      waitingMarker(other.waitingMarker),
      statusLabel(other.statusLabel),
      countdownLabel(other.countdownLabel),
      callButton(other.callButton),
      raiseButton(other.raiseButton),
      backOutButton(other.backOutButton),
      betPicker(other.betPicker),
      betPanel(other.betPanel),
      betScrollView(other.betScrollView),
      betCentre(other.betCentre),
      betCells(other.betCells),
      upTab(other.upTab),
      upTabGroup(other.upTabGroup),
      downTab(other.downTab),
      downTabGroup(other.downTabGroup),
      pickerOkButton(other.pickerOkButton),
      pickerCancelButton(other.pickerCancelButton) {}

// The pointer is cleared only while it still names this view. Another view may have registered
// itself through GetUIComponents since, and its registration has to survive the end of this one.
// OnDestroy makes the same test.
ChallengeBettingView::~ChallengeBettingView() {
  if (manager && manager->BettingView == this) manager->BettingView = nullptr;
}

// Replaces each copied handle with its counterpart from the map. A handle missed here would keep
// the copy writing to the labels and buttons of the view it was made from.
void ChallengeBettingView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  for (Handle<GameObject>* h : {&challengePanel, &acceptWaitingGroup, &bettingPanel, &potGroup, &cashBetBadge,
                                &pinkSlipBetBadge, &cashBetRow, &waitingMarker, &betPicker, &upTabGroup,
                                &downTabGroup}) {
    *h = map.Map(*h);
  }
  for (Handle<UILabel>* h : {&challengerNameLabel, &challengerCarLabel, &challengeStakeLabel, &potLabel,
                             &betMessageLabel, &cashBetLabel, &pinkSlipBetLabel, &statusLabel, &countdownLabel}) {
    *h = map.Map(*h);
  }
  for (Handle<UIEventButton>* h : {&acceptButton, &declineButton, &callButton, &raiseButton, &backOutButton, &upTab,
                                   &downTab, &pickerOkButton, &pickerCancelButton}) {
    *h = map.Map(*h);
  }
  challengerAvatar = map.Map(challengerAvatar);
  pinkSlipMarker = map.Map(pinkSlipMarker);
  betPanel = map.Map(betPanel);
  betScrollView = map.Map(betScrollView);
  betCentre = map.Map(betCentre);
  // The sprite size in a cell is a plain value and needs no mapping; the four handles do.
  for (BetCell& cell : betCells) {
    cell.root = map.Map(cell.root);
    cell.sprite = map.Map(cell.sprite);
    cell.amountLabel = map.Map(cell.amountLabel);
    cell.zeroAmountLabel = map.Map(cell.zeroAmountLabel);
  }
}

JUVAlertView* ChallengeBettingView::chickenOutAlert() const { return chickenOutAlert_.Get(); }
JUVAlertView* ChallengeBettingView::notEnoughCashAlert() const { return notEnoughCashAlert_.Get(); }
ChallengeRaceStartedAlertView* ChallengeBettingView::raceStartedAlert() const { return raceStartedAlert_.Get(); }

// Acts only on the change from false to true. Setting it to false does not bring the hidden
// buttons back; ShowChickenOutAgain does that.
void ChallengeBettingView::set_TurfWarActive(bool active) {
  const bool was = turfWarActive_;
  turfWarActive_ = active;
  if (active && !was) SetupForTurfWar();
}

// ---- Stakes ---------------------------------------------------------------------------------------
// The amounts are the race record's, already bounded by the challenge machine; the sums are made
// in 64 bits so that no pair of them overflows.

int32_t ChallengeBettingView::Stake(const SSRace& race) {
  // What one side has at stake once the open call is met. If the sides have put in 100 and 200,
  // the pool is 300 and the call 100, giving (300 + 100) / 2 = 200 each. The division drops an odd
  // half.
  return static_cast<int32_t>((int64_t{race.BettingPoolAmount} + race.CallAmount) / 2);
}
int32_t ChallengeBettingView::RaisedStake(const SSRace& race) {
  // Adds the raise in full to one side's stake: with pool 300, call 100 and raise 50 this is 200 +
  // 50 = 250. The sum is clamped because two large 32-bit values can exceed the return type.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{Stake(race)} + race.RaiseAmount, INT32_MIN, INT32_MAX));
}
int32_t ChallengeBettingView::OpenStake(const SSRace& race) {
  // Here the raise is halved with the rest, unlike in RaisedStake: (300 + 100 + 50) / 2 = 225 for
  // the same figures.
  return static_cast<int32_t>((int64_t{race.BettingPoolAmount} + race.CallAmount + race.RaiseAmount) / 2);
}
int32_t ChallengeBettingView::AllInStake(const SSRace& race) {
  // Leaves the call out, as it is used when the opponent is all in: pool 300 and raise 50 give
  // 175.
  return static_cast<int32_t>((int64_t{race.BettingPoolAmount} + race.RaiseAmount) / 2);
}
int32_t ChallengeBettingView::Forfeit(const SSRace& race) {
  // The smaller side's share of the pool, without the open call: (300 - 100) / 2 = 100. It is the
  // amount that the back-out popup prints.
  return static_cast<int32_t>((int64_t{race.BettingPoolAmount} - race.CallAmount) / 2);
}

std::vector<int32_t> ChallengeBettingView::OfferedBetAmounts(const SSRace& race, int32_t maxPool,
                                                             bool pinkSlipsDisabled) {
  std::vector<int32_t> out;
  for (const int32_t amount : ChallengeBettingTexts::kBetAmounts) {
    // A raise counts twice against the cap, once for each side. With pool 300, call 100 and a cap
    // of 1000, an amount of 300 just fits (300 + 100 + 600), and 301 would not. A cap of zero or
    // less means no limit, and a zero amount passes whatever the cap.
    if (maxPool <= 0 || amount == 0 ||
        int64_t{race.BettingPoolAmount} + race.CallAmount + 2 * int64_t{amount} <= maxPool) {
      out.push_back(amount);
    }
  }
  // The pink slip entry goes last and is not measured against the cap. Both sides need at least
  // two cars on record.
  if (race.BeingChallengedUserCarCount >= 2 && race.ChallengeUserCarCount >= 2 && !pinkSlipsDisabled) {
    out.push_back(ChallengeBettingTexts::kPinkSlipAmount);
  }
  return out;
}

std::string ChallengeBettingView::CountdownText(double seconds) {
  // Written as a negated comparison so that NaN also prints as 0. Otherwise the value is rounded
  // half up: 2.5 gives 3 and 0.4 gives 0.
  if (!(seconds > 0)) return "0";
  return std::to_string(static_cast<int64_t>(std::floor(seconds + 0.5)));
}

// Null until GetUIComponents has set the manager, and also when the manager has no race, so
// callers have to test the result.
std::shared_ptr<SSRace> ChallengeBettingView::CurrentRace() const {
  return manager ? manager->challengeCurrentRace() : nullptr;
}

// The other party from the local player's side: the challenged user if the player issued the
// challenge, otherwise the challenger. The result may be null.
std::shared_ptr<SSUser> ChallengeBettingView::Opponent(const SSRace& race) const {
  return manager && manager->didSelfIssueChallenge() ? race.BeingChallengedUser : race.ChallengeUser;
}

// ---- Life -----------------------------------------------------------------------------------------

void ChallengeBettingView::Wire(UIEventButton* button, void (ChallengeBettingView::*handler)()) {
  if (!button) return;
  // Clearing first keeps a second wiring from making one click run the handler twice.
  button->OnClickCallback.Clear();
  // The callback holds a handle instead of this and looks it up on the click, so a click that
  // outlives the view does nothing.
  const Handle<ChallengeBettingView> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self, handler](UIEventButton*) {
    if (ChallengeBettingView* view = self.Get()) (view->*handler)();
  });
}

void ChallengeBettingView::GetUIComponents() {
  using V = ChallengeBettingView;
  // These resting positions have to be read before AdjustBettingButtons moves anything. Later
  // layouts are worked out from them, so reading them after a shift would build that shift into
  // the layout for good.
  if (GameObject* pot = potGroup.Get()) potGroupPosition_ = pot->transform()->localPosition;
  if (UIEventButton* raise = raiseButton.Get()) raiseButtonPosition_ = raise->transform()->localPosition;
  if (UIPanel* panel = betPanel.Get()) {
    betPanelPosition_ = panel->transform()->localPosition;
    betPanelClipRegion_ = panel->baseClipRegion;
  }
  Wire(acceptButton.Get(), &V::ChallengeAcceptChallengeClick);
  Wire(declineButton.Get(), &V::ChallengeAcceptChickenOutClick);
  Wire(callButton.Get(), &V::BtnRaceClicked);
  Wire(raiseButton.Get(), &V::ChallengeRaiseClick);
  Wire(backOutButton.Get(), &V::ChallengeChickenOutClick);
  Wire(pickerOkButton.Get(), &V::ChallengeSelectBetAmountOKClick);
  Wire(pickerCancelButton.Get(), &V::ChallengeSelectBetAmountCancelClick);
  Wire(upTab.Get(), &V::OnScrollTabUp);
  Wire(downTab.Get(), &V::OnScrollTabDown);
  if (UISmoothCenterOnChild* centre = betCentre.Get()) {
    const Handle<ChallengeBettingView> self = ObjectMap::HandleOf(this);
    centre->onFinished = [self] {
      if (ChallengeBettingView* view = self.Get()) view->OnBetScrollViewCentered();
    };
  }
  // Set here, together with the wiring, which is why the click handlers use the manager without a
  // null test.
  manager = &RaceChallengeManager::SharedInstance();
  manager->BettingView = this;
  componentsTaken_ = true;
}

// Must run again before a closed view is reused, since Close removes the observers that are
// registered here.
void ChallengeBettingView::Initialize() {
  if (!componentsTaken_) GetUIComponents();
  // Resets the race-start gate. The opponent counts as ready from the outset, so unless that flag
  // is cleared in the meantime, CheckIfRaceReady waits for the Unity display and for the call to
  // be settled.
  unityDisplayReady = false;
  opponentDisplayReady = true;
  callSettled = false;
  chickenOutAlert_ = {};
  notEnoughCashAlert_ = {};
  ObserveNotifications();
  JUVRaceChallengeAbstractState* state = manager->raceChallengeState();
  // For a newly received challenge the accept and decline buttons are not brought up here;
  // UpdateDisplay does so when the accept-race state arrives.
  if (!state || !Is<JUVRaceChallengeRecievedNewChallengeState>(state)) ShowAcceptButtons();
}

void ChallengeBettingView::ObserveNotifications() {
  auto& center = NSNotificationCenter::DefaultCenter();
  using V = ChallengeBettingView;
  center.AddObserver<&V::UnityDisplayReady>(this, RaceChallengeManager::MultiplayerRaceDisplayReadyNotification);
  center.AddObserver<&V::OpponentDisplayReady>(this, RaceChallengeManager::OpponentDisplayReadyNotification);
  center.AddObserver<&V::RaceChallengeTimeout>(this, RaceLobbyManager::RaceChallengeTimedOutNotification);
  center.AddObserver<&V::RaceChallengeCancelled>(this, RaceLobbyManager::RaceChallengeCancelledNotification);
  center.AddObserver<&V::RaceChallengeError>(this, RaceLobbyManager::RaceChallengeErrorNotification);
  center.AddObserver<&V::ObserveValueForKeyPath>(this, PlayerStoreTexts::UserDataChangedNotification);
}

// Needs a current race and closes the view if there is none. A player who issued the challenge
// goes straight to the layout for the present state, while a challenged player first sees the
// challenge panel with the challenger's name, avatar, stake and car.
void ChallengeBettingView::Show() {
  if (!componentsTaken_) GetUIComponents();
  const std::shared_ptr<SSRace> race = CurrentRace();
  if (!race) {
    Close();
    return;
  }
  gameObject()->SetActive(true);
  HideBadge(cashBetBadge);
  HideBadge(pinkSlipBetBadge);
  SetShown(waitingMarker, false);
  SetShown(pinkSlipMarker, false);
  SetLabel(potLabel, Amount(Stake(*race)));
  if (manager->didSelfIssueChallenge()) {
    if (JUVRaceChallengeAbstractState* state = manager->raceChallengeState()) UpdateDisplay(state);
  } else {
    // The betting panel stays hidden until the player accepts in a betting room or a later state
    // brings it up through ShowBettingViewAndSubViews.
    SetShown(bettingPanel, false);
    SetShown(challengePanel, true);
    const std::shared_ptr<SSUser>& challenger = race->ChallengeUser;
    SetLabel(challengerNameLabel, challenger ? challenger->NickName.value_or("") : "");
    // The avatar is loaded only for a challenger with a user ID, and the view's present texture is
    // passed along with the request. Without a challenger the name is left blank.
    if (AvatarImageView* avatar = challengerAvatar.Get(); avatar && challenger && challenger->UserID) {
      avatar->SetImageForUserID(*challenger->UserID, *challenger->UserID, challenger->ImgVersion,
                                avatar->AvatarTexture.Get());
    }
    SetLabel(challengeStakeLabel, Amount(Stake(*race)));
    std::string carText;
    // Builds year, make and model joined by the separator. A car that is missing from the
    // catalogue leaves the label empty and logs a warning, and the challenge can still be
    // answered.
    if (race->ChallengeSSUserCar) {
      if (const std::shared_ptr<Car> car = StaticDataManager::SharedInstance().CarByCarID(race->ChallengeSSUserCar->CarID)) {
        carText = std::to_string(car->Year()) + ChallengeBettingTexts::kCarLabelSeparator +
                  BusinessExtension::CarBusinessExtension::MakeName(*car) + ChallengeBettingTexts::kCarLabelSeparator + car->Model();
      } else {
        JUVLog::Warning("ChallengeBettingView: the challenger's car is not in the catalogue");
      }
    }
    SetLabel(challengerCarLabel, carText);
  }
  SetupScrollerData();
  SignalUnityCarLoadStart();
  StartBetCountdownTimer();
}

// Ends the timer, alerts and notifications but keeps the view registered with the manager; that
// link is cut in OnDestroy. Alerts are hidden without animation here because the view goes
// inactive at once.
void ChallengeBettingView::Close() {
  StopBetCountdownTimer(true);
  HideChickenOutAlert(false);
  if (JUVAlertView* alert = notEnoughCashAlert_.Get()) alert->HideWithAnimation(false);
  notEnoughCashAlert_ = {};
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  gameObject()->SetActive(false);
}

void ChallengeBettingView::OnDestroy() {
  betTimer_.Delete();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (manager && manager->BettingView == this) manager->BettingView = nullptr;
  UIView::OnDestroy();
}

// ---- Notifications --------------------------------------------------------------------------------

void ChallengeBettingView::UnityDisplayReady() {
  // One of the events that can complete the gate. The flags may be set in whichever order the
  // events arrive, so each handler sets its own and then asks CheckIfRaceReady.
  unityDisplayReady = true;
  CheckIfRaceReady();
}

void ChallengeBettingView::OpponentDisplayReady() {
  opponentDisplayReady = true;
  CheckIfRaceReady();
}

void ChallengeBettingView::IssueCallTimeOut() {
  // A timeout while waiting on the call is treated as the opponent being ready, so that a silent
  // opponent cannot hold up the start.
  OpponentDisplayReady();
}

void ChallengeBettingView::RaceChallengeTimeout() {
  RemoveFromSuperView();
}

void ChallengeBettingView::RaceChallengeCancelled() {
  RemoveFromSuperView();
}

// User data notifications cover other keys too, so anything but the race challenge state key is
// dropped, as is a payload that is not an object or has no string key.
void ChallengeBettingView::ObserveValueForKeyPath(const NSNotification& notification) {
  const auto& info = notification.UserInfo;
  if (!info.is_object()) return;
  const auto key = info.find(PlayerStoreTexts::ChangedKeyEntry);
  if (key == info.end() || !key->is_string() || key->get<std::string>() != ChallengeBettingTexts::kRaceChallengeStateKey) return;
  // The state travels beside the JSON as a shared pointer. The any_cast needs exactly this pointer
  // type: a shared_ptr to a derived state stored directly would yield null and be ignored.
  const auto* state = std::any_cast<std::shared_ptr<JUVRaceChallengeAbstractState>>(&notification.ExtraInfo);
  if (state && *state) UpdateDisplay(state->get());
}

// ---- Following the machine ------------------------------------------------------------------------

void ChallengeBettingView::ShadeBetButtons(float alpha) {
  // Fades the two levels below each button and leaves the button's own object out of the walk.
  // Parts nested deeper are not visited here.
  for (const Handle<UIEventButton>* h : {&callButton, &raiseButton, &backOutButton}) {
    UIEventButton* button = h->Get();
    if (!button) continue;
    for (Transform* child : button->transform()->children()) {
      UIUtilities::SetAlpha(child, alpha);
      for (Transform* grandchild : child->children()) UIUtilities::SetAlpha(grandchild, alpha);
    }
  }
}

// The branches compare exact state types, and a state without a branch leaves the display as it
// was. The race can be null in any of them, so amounts and messages are written only when there is
// one.
void ChallengeBettingView::UpdateDisplay(JUVRaceChallengeAbstractState* state) {
  if (!state || !componentsTaken_) return;
  const std::shared_ptr<SSRace> race = CurrentRace();
  // The common end of the displays that settle the buttons.
  const auto commonEnd = [this](bool full) {
    // Branches call this after setting the pot label and the pink slip marker, because
    // AdjustBettingButtons measures both; calling it earlier would lay the buttons out for the
    // previous amount.
    SetShown(challengePanel, false);
    ShadeBetButtons(full ? 1.0f : ChallengeBettingTexts::kDimmedAlpha);
    SetBetButtonsEnabled(full);
    AdjustBettingButtons();
    StartBetCountdownTimer();
  };
  if (Is<JUVRaceChallengeNotRacingState>(state)) {
    Close();
  } else if (Is<JUVRaceChallengeIssueChallengeState>(state)) {
    ShowBettingViewAndSubViews();
    SetShown(challengePanel, false);
    ShadeBetButtons(ChallengeBettingTexts::kDimmedAlpha);
    SetBetButtonsEnabled(false);
  } else if (Is<JUVRaceChallengeReceivedChallengeAcceptState>(state)) {
    ShowBettingViewAndSubViews();
    SetShown(betPicker, false);
    HideBadge(cashBetBadge);
    HideBadge(pinkSlipBetBadge);
    SetShown(waitingMarker, true);
    if (race) SetLabel(potLabel, Amount(RaisedStake(*race)));
    commonEnd(false);
  } else if (Is<JUVRaceChallengeAcceptRaceState>(state)) {
    ShowAcceptButtons();
  } else if (Is<JUVRaceChallengeIssueRaiseBetState>(state) || Is<JUVRaceChallengeIssueCallBetState>(state)) {
    ShowSendingBetMessage();
  } else if (Is<JUVRaceChallengeBetIsToMeState>(state)) {
    ShowBettingViewAndSubViews();
    if (race) {
      const std::shared_ptr<SSUser> opponent = Opponent(*race);
      const std::string text = FormatPlaceholders(Localization::Get(ChallengeBettingTexts::kBetReceivedKey),
                                                  {opponent ? opponent->NickName.value_or("") : ""});
      // A pink slip count of at least 1 turns the bet into a car bet with its own badge, sound and
      // marker, and hides the cash row. For cash with pool 300, call 100 and raise 50, the badge
      // shows the raised stake of 250 while the pot label stays at 200.
      if (race->PinkSlipCount < 1) {
        SetLabel(betMessageLabel, text);
        PlaySound(&JUVSoundManager::PlayBetReceievedSound);
        SetLabel(cashBetLabel, Amount(RaisedStake(*race)));
        AnimateCurrentBet(cashBetBadge.Get(), false);
      } else {
        SetLabel(pinkSlipBetLabel, text);
        PlaySound(&JUVSoundManager::PlayPinksBetReceivedSound);
        AdjustBettingViewForPinkSlips();
        AnimateCurrentBet(pinkSlipBetBadge.Get(), false);
        SetShown(cashBetRow, false);
      }
    }
    SetUnityBetCameraOperator(state);
    if (race) SetLabel(potLabel, Amount(Stake(*race)));
    SetShown(betPicker, false);
    SetShown(waitingMarker, false);
    commonEnd(true);
  } else if (Is<JUVRaceChallengeBetIsToOpponentState>(state)) {
    StartBetCountdownTimer();
    ShowBettingViewAndSubViews();
    SetShown(acceptWaitingGroup, false);
    SetShown(waitingMarker, false);
    if (race) {
      const std::string text = Localization::Get(ChallengeBettingTexts::kBetSentKey);
      if (race->PinkSlipCount < 1) {
        // Without a raise there is no amount to announce, so the waiting marker comes up at once.
        // After a raise it appears when the badge has faded.
        if (race->RaiseAmount < 1) {
          SetShown(waitingMarker, true);
          HideBadge(cashBetBadge);
          HideBadge(pinkSlipBetBadge);
        } else {
          SetLabel(betMessageLabel, text);
          SetLabel(cashBetLabel, Amount(OpenStake(*race)));
          AnimateCurrentBet(cashBetBadge.Get(), true);
        }
      } else {
        SetLabel(pinkSlipBetLabel, text);
        AdjustBettingViewForPinkSlips();
        AnimateCurrentBet(pinkSlipBetBadge.Get(), true);
      }
    }
    SetUnityBetCameraOperator(state);
    SetShown(betPicker, false);
    if (race) SetLabel(potLabel, Amount(OpenStake(*race)));
    // Has to follow the normal bet display, whose message, amount and pot it overwrites. With pool
    // 300, call 100 and raise 50, the 225 written above becomes 175.
    if (manager->OpponentAllIn && race) {
      SetLabel(betMessageLabel, Localization::Get(ChallengeBettingTexts::kOpponentAllInKey));
      SetLabel(cashBetLabel, Amount(AllInStake(*race)));
      AnimateCurrentBet(cashBetBadge.Get(), true);
      SetLabel(potLabel, Amount(AllInStake(*race)));
      AdjustBettingButtons();
    }
    commonEnd(false);
  } else if (Is<JUVRaceChallengeIssueCallBetResponseReceivedState>(state)) {
    ShowBettingViewAndSubViews();
    // Must be set before CheckIfRaceReady below, which would otherwise turn back at this flag and
    // leave the start waiting for another event.
    callSettled = true;
    SetShown(betPicker, false);
    SetShown(waitingMarker, false);
    if (race) SetLabel(potLabel, Amount(RaisedStake(*race)));
    SetShown(challengePanel, false);
    ShadeBetButtons(ChallengeBettingTexts::kDimmedAlpha);
    SetBetButtonsEnabled(false);
    AdjustBettingButtons();
    // Started before the readiness check on purpose. If the race begins at once, CheckIfRaceReady
    // stops this timer; the other way round, it would be left running for a closed view.
    StartBetCountdownTimer();
    CheckIfRaceReady();
    HideChickenOutAlert(false);
  } else if (Is<JUVRaceChallengeReceivedCallState>(state)) {
    ShowBettingViewAndSubViews();
    // The opponent's call also proves that the opponent is there, so both flags are set together
    // and only the Unity display can still hold the race back.
    opponentDisplayReady = true;
    callSettled = true;
    StartBetCountdownTimer();
    CheckIfRaceReady();
    HideChickenOutAlert(false);
    SetShown(challengePanel, false);
    SetShown(betPicker, false);
  } else if (Is<JUVRaceChallengeIssueChickenOutState>(state) || Is<JUVRaceChallengeReceivedChickenOutState>(state)) {
    // Hides the popup with animation and forgets its handle before Close runs. Close hides the
    // popup without animation, but by then finds none, so the fade isn't cut off.
    HideChickenOutAlert(true);
    SetShown(betPicker, false);
    Close();
  }
}

void ChallengeBettingView::SetUnityBetCameraOperator(JUVRaceChallengeAbstractState* state) {
  // Until the Unity display is ready the camera is left alone. UnityDisplayReady does not replay
  // the shot, so the camera moves with the next betting state.
  if (!unityDisplayReady || !state) return;
  const bool self = manager->didSelfIssueChallenge();
  // The shot follows the side whose turn it is to bet. If the player issued the challenge, a bet
  // to the player shows the challenger's car and a bet to the opponent shows the challenged car;
  // for a challenged player it is the reverse.
  bool challengerShot = false;
  if (Is<JUVRaceChallengeBetIsToMeState>(state)) {
    challengerShot = self;
  } else if (Is<JUVRaceChallengeBetIsToOpponentState>(state)) {
    challengerShot = !self;
  } else {
    return;
  }
  if (challengerShot) {
    GiveOperator(std::make_shared<ChallengeChallengeUserCarCamOperator>());
  } else {
    GiveOperator(std::make_shared<ChallengeBeingChallengedUserCarCamOperator>());
  }
}

void ChallengeBettingView::SignalUnityCarLoadStart() {
  const std::shared_ptr<SSRace> race = CurrentRace();
  if (!race) return;
  // The same notification name that ObserveNotifications ties to UnityDisplayReady, so the end of
  // the load comes back as the Unity half of the gate.
  const std::string done(RaceChallengeManager::MultiplayerRaceDisplayReadyNotification);
  const std::shared_ptr<User> player = Player();
  // Decided by comparing user IDs, so a missing player, challenger or ID falls through to the
  // challenged side's load, which also brings in the challenger's car.
  const bool challenger = player && race->ChallengeUser && race->ChallengeUser->UserID &&
                          *race->ChallengeUser->UserID == player->UserID;
  if (challenger) {
    UnityCommManager::SharedInstance().LoadOwnCarForRaceAndRepositionOpponentCar(done, false);
  } else {
    UnityCommManager::SharedInstance().LoadSSUserCarAndOwnCarForRace(race->ChallengeSSUserCar, done, false);
  }
}

// ---- The bet badges -------------------------------------------------------------------------------

void ChallengeBettingView::AnimateCurrentBet(GameObject* badge, bool showWaitingAfter) {
  if (!badge) return;
  badge->SetActive(true);
  // An earlier fade leaves the badge at alpha 0; without this reset a reused badge would be active
  // but invisible.
  UIUtilities::SetAlpha(badge, 1.0f);
  const Handle<ChallengeBettingView> self = ObjectMap::HandleOf(this);
  const Handle<GameObject> faded = badge->handle();
  UIView::AnimateWithDurationAlpha(1.0f, 1.0f, UITweenMethod::Linear, AnimateAlphaArg(badge->transform(), 0.0f),
                                   [self, faded, showWaitingAfter](bool finished) {
                                     // An interrupted fade changes nothing, which leaves the badge
                                     // to whoever interrupted it. The badge and the view are
                                     // looked up separately, since either may be gone by the time
                                     // the fade ends.
                                     if (!finished) return;
                                     if (GameObject* b = faded.Get()) b->SetActive(false);
                                     ChallengeBettingView* view = self.Get();
                                     if (view && showWaitingAfter) SetShown(view->waitingMarker, true);
                                   });
}

// A hidden badge's fade is cut short: it never reports.
void ChallengeBettingView::HideBadge(const Handle<GameObject>& badge) {
  GameObject* b = badge.Get();
  if (!b) return;
  // Without this, the fade of a bet sent earlier could end during the next state and switch the
  // waiting marker on again.
  UITweener::RemoveAll(b);
  b->SetActive(false);
}

// ---- Countdown ------------------------------------------------------------------------------------

void ChallengeBettingView::StartBetCountdownTimer() {
  // Several displays call this, some of them twice, so the old timer is deleted first to keep a
  // single one ticking.
  betTimer_.Delete();
  const Handle<ChallengeBettingView> self = ObjectMap::HandleOf(this);
  betTimer_ = UnityTimer::StartTimer(
      [self] {
        if (ChallengeBettingView* view = self.Get()) view->BetTimerTick();
      },
      100, 100);
  SetShown(statusLabel, true);
  SetShown(countdownLabel, true);
}

void ChallengeBettingView::BetTimerTick() {
  JUVRaceChallengeAbstractState* state = manager ? manager->raceChallengeState() : nullptr;
  if (!state) return;
  // Time left in the present state, held at zero once it has run over: a duration of 30 with 12.4
  // elapsed leaves 17.6 and prints 18. Reaching zero triggers nothing here; the end of the
  // challenge arrives as a timeout notification.
  const double remaining = std::max(0.0, state->TimeOutDuration - state->ElapsedTime());
  const std::string text = CountdownText(remaining);
  SetLabel(statusLabel, text);
  SetLabel(countdownLabel, text);
}

// The status label doubles as the place for the sending message, so a caller that is about to
// write there passes false to keep it visible.
void ChallengeBettingView::StopBetCountdownTimer(bool hideStatus) {
  betTimer_.Delete();
  if (hideStatus) SetShown(statusLabel, false);
  SetShown(countdownLabel, false);
}

void ChallengeBettingView::ShowSendingBetMessage() {
  // The timer has to stop before the message is written, since BetTimerTick writes to the same
  // label and would replace the text with the countdown.
  StopBetCountdownTimer(false);
  SetLabel(statusLabel, Localization::Get(ChallengeBettingTexts::kSendingBetKey));
  SetShown(backOutButton, false);
  SetShown(callButton, false);
  SetShown(raiseButton, false);
}

// ---- Panels and layout ----------------------------------------------------------------------------

void ChallengeBettingView::ShowAcceptButtons() {
  SetShown(acceptButton, true);
  SetShown(declineButton, true);
  SetShown(acceptWaitingGroup, false);
}

void ChallengeBettingView::ShowBettingViewAndSubViews() {
  // Shows all three bet buttons regardless of turf war, so a caller that wants the back-out button
  // hidden must hide it after this call.
  SetShown(bettingPanel, true);
  SetShown(backOutButton, true);
  SetShown(callButton, true);
  SetShown(raiseButton, true);
}

void ChallengeBettingView::SetupForTurfWar() {
  SetShown(backOutButton, false);
  SetShown(declineButton, false);
}

void ChallengeBettingView::ShowChickenOutAgain() {
  SetShown(backOutButton, true);
  SetShown(declineButton, true);
}

void ChallengeBettingView::SetBetButtonsEnabled(bool enabled) {
  for (const Handle<UIEventButton>* h : {&backOutButton, &raiseButton, &callButton}) {
    UIEventButton* button = h->Get();
    if (!button) continue;
    // The button state and its collider are switched together, so that a disabled button stops
    // taking touches as well.
    button->SetEnabled(enabled);
    UIUtilities::SetAttachedColliderState(button->gameObject(), enabled);
  }
}

void ChallengeBettingView::AdjustBettingViewForPinkSlips() {
  // The marker must be visible before the layout runs, because AdjustBettingButtons ignores the
  // width of an inactive one.
  SetShown(pinkSlipMarker, true);
  AdjustBettingButtons();
}

// Moves the pot group and the raise button left to make room for the pot amount or the pink slip
// marker. It can be repeated freely, because positions are computed from the recorded ones and not
// from the current ones.
void ChallengeBettingView::AdjustBettingButtons() {
  float shift = 0.0f;
  UISprite* marker = pinkSlipMarker.Get();
  if (marker && UIUtilities::IsActive(marker->gameObject())) shift = UIUtilities::GetRelativeSize(marker).x;
  if (UILabel* pot = potLabel.Get()) {
    const float printed = pot->printedSize().x;
    // A pot text wider than the marker decides the shift, less half its font size. With a marker
    // 120 wide, text 200 wide and font size 40, the shift is 200 - 20 = 180.
    if (printed > shift) shift = printed - static_cast<float>(pot->fontSize()) / 2.0f;
  }
  if (GameObject* group = potGroup.Get()) {
    group->transform()->localPosition = potGroupPosition_ - Vector3{shift, 0.0f, 0.0f};
  }
  if (UIEventButton* raise = raiseButton.Get()) {
    // The x position is replaced by the negative shift, not offset from the recorded x; only y and
    // z come from the recorded position.
    raise->transform()->localPosition = {-shift, raiseButtonPosition_.y, raiseButtonPosition_.z};
  }
  if (UIEventButton* call = callButton.Get()) {
    if (const auto* widget = call->gameObject()->GetComponent<UIWidget>()) {
      UIUtilities::SetBoxColliderSize(call->gameObject(),
                                      Vector3{static_cast<float>(widget->width()), static_cast<float>(widget->height()), 0.0f});
    }
  }
}

// ---- Buttons --------------------------------------------------------------------------------------

void ChallengeBettingView::ChallengeAcceptChallengeClick() {
  // Betting needs a room with a nonzero type and the game setting that allows it. Otherwise
  // accepting goes directly to a call and the betting panel is never opened by this click.
  const std::shared_ptr<RaceRoomInfo>& room = manager->raceRoomInfo();
  const bool betting = room && room->RoomType != 0 && StaticDataManager::SharedInstance().GameSettings().AllowBetting;
  if (!betting) {
    manager->raceChallengeCallBet();
    return;
  }
  ShowBettingViewAndSubViews();
  // ShowBettingViewAndSubViews has just made this button visible, so it has to be hidden again
  // afterwards for a turf war room.
  if (manager->InTurfWarRoom) SetShown(backOutButton, false);
  HideBadge(cashBetBadge);
  HideBadge(pinkSlipBetBadge);
  SetShown(waitingMarker, false);
  SetShown(challengePanel, false);
  SetBetButtonsEnabled(true);
}

void ChallengeBettingView::ChallengeAcceptChickenOutClick() {
  manager->raceChallengeChickenOut();
}

void ChallengeBettingView::BtnRaceClicked() {
  manager->raceChallengeCallBet();
}

void ChallengeBettingView::ChallengeChickenOutClick() {
  ShowChickenOutPopup();
}

// Asks for confirmation before giving up, showing what the player would lose. The manager is told
// to back out only from the confirm callback; cancelling just forgets the alert.
void ChallengeBettingView::ShowChickenOutPopup() {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* content = navigation.UIViewFromClassName<ChallengeChickenOutView>(ChallengeBettingTexts::kChickenOutViewClassName);
  const std::shared_ptr<SSRace> race = CurrentRace();
  if (content) {
    if (UILabel* label = content->amountLabel.Get()) label->SetText(Amount(race ? Forfeit(*race) : 0));
  }
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(ChallengeBettingTexts::kAlertViewClassName);
  if (!alert) {
    // The content view was made before the alert that should have held it, so without an alert it
    // has no parent and is destroyed here.
    if (content) GameObject::Destroy(content->gameObject());
    return;
  }
  // Removes a popup left from an earlier click before its handle is overwritten; otherwise it
  // could no longer be hidden from here.
  HideChickenOutAlert(false);
  chickenOutAlert_ = ObjectMap::HandleOf(alert);
  const Handle<ChallengeBettingView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle(
      "", content, Localization::Get(ChallengeBettingTexts::kBackOutConfirmKey), Localization::Get(ChallengeBettingTexts::kBackOutCancelKey),
      [self](bool) {
        ChallengeBettingView* view = self.Get();
        if (!view) return;
        // Forgotten before the manager is called, so that a chicken-out state arriving as a result
        // does not hide the alert a second time.
        view->chickenOutAlert_ = {};
        view->manager->raceChallengeChickenOut();
      },
      [self](bool) {
        if (ChallengeBettingView* view = self.Get()) view->chickenOutAlert_ = {};
      });
  alert->ShowWithAnimation(true);
}

void ChallengeBettingView::HideChickenOutAlert(bool animated) {
  if (JUVAlertView* alert = chickenOutAlert_.Get()) alert->HideWithAnimation(animated);
  chickenOutAlert_ = {};
}

void ChallengeBettingView::ChallengeRaiseClick() {
  selectedBetAmount = 0;
  // The offered amounts depend on the pool and the call, which change with each round, so the list
  // is rebuilt whenever the picker opens.
  SetupScrollerData();
  SetShown(betPicker, true);
  if (UIPanel* panel = betPanel.Get()) {
    // Puts the scroll panel back to its recorded place and clip region. Without this the picker
    // would open where the last scroll left it.
    panel->clipOffset = {0.0f, 0.0f};
    panel->transform()->localPosition = betPanelPosition_;
    panel->baseClipRegion = betPanelClipRegion_;
  }
  // The cells have to be filled before CentreOnCell, which refuses an inactive cell; with fewer
  // than two amounts on offer, cell 1 is hidden and nothing is centred.
  for (int i = 0; i < static_cast<int>(betCells.size()); ++i) SetupCellForRow(i);
  if (UIScrollView* scroll = betScrollView.Get()) {
    scroll->DisableSpring();
    scroll->currentMomentum = {};
  }
  CentreOnCell(1);
}

void ChallengeBettingView::ChallengeSelectBetAmountOKClick() {
  // The player may press OK while the list is still moving. Recentring and reading the cell
  // directly settles the choice now, without waiting for the onFinished callback.
  if (UISmoothCenterOnChild* centre = betCentre.Get()) centre->Recenter();
  OnBetScrollViewCentered();
  // A zero choice closes the picker without sending a raise, and the turn stays with the player.
  if (selectedBetAmount == 0) {
    SetShown(betPicker, false);
    return;
  }
  const std::shared_ptr<SSRace> race = CurrentRace();
  const int64_t call = race ? race->CallAmount : 0;
  // The player has to cover the open call as well as the raise: a raise of 50 on a call of 100
  // needs 150 coins. If the balance falls short, the picker stays open behind the alert so that
  // another amount can be chosen.
  if (PlayerCoins() >= int64_t{selectedBetAmount} + call) {
    SetShown(betPicker, false);
    manager->raceChallengeRaiseBet(selectedBetAmount);
    return;
  }
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(ChallengeBettingTexts::kAlertViewClassName);
  if (!alert) return;
  if (JUVAlertView* old = notEnoughCashAlert_.Get()) old->HideWithAnimation(false);
  notEnoughCashAlert_ = ObjectMap::HandleOf(alert);
  alert->InitWithTitle(Localization::Get(ChallengeBettingTexts::kNotEnoughCashTitleKey), Localization::Get(ChallengeBettingTexts::kNotEnoughCashMessageKey),
                       Localization::Get(CommonTexts::kOkKey), "", AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

void ChallengeBettingView::ChallengeSelectBetAmountCancelClick() {
  SetShown(betPicker, false);
}

// ---- The picker -----------------------------------------------------------------------------------

void ChallengeBettingView::SetupScrollerData() {
  // Without a race there is no pool to measure against, so the complete list of amounts is
  // offered, with no pink slip entry added.
  const std::shared_ptr<SSRace> race = CurrentRace();
  const auto& settings = StaticDataManager::SharedInstance().GameSettings();
  betAmounts = race ? OfferedBetAmounts(*race, settings.MaxBettingPoolAmount, settings.DisablePinkslip)
                    : std::vector<int32_t>(ChallengeBettingTexts::kBetAmounts.begin(), ChallengeBettingTexts::kBetAmounts.end());
}

// Fills one cell from the amount with the same index and hides cells beyond the end of the list.
// SetupScrollerData has to have run first.
void ChallengeBettingView::SetupCellForRow(int row) {
  if (row < 0 || row >= static_cast<int>(betCells.size())) return;
  BetCell& cell = betCells[static_cast<size_t>(row)];
  if (row >= static_cast<int>(betAmounts.size())) {
    SetShown(cell.root, false);
    return;
  }
  SetShown(cell.root, true);
  SetShown(cell.zeroAmountLabel, false);
  const int32_t amount = betAmounts[static_cast<size_t>(row)];
  UILabel* label = cell.amountLabel.Get();
  UISprite* sprite = cell.sprite.Get();
  const std::shared_ptr<SSRace> race = CurrentRace();
  const int32_t stake = race ? Stake(*race) : 0;
  // The cell shows the total stake after the raise, not the raise itself: an amount of 50 on a
  // stake of 200 reads 250, and the zero cell reads 200. The colour compares this total with the
  // player's coins.
  const int64_t shown = int64_t{amount} + stake;
  // The pink slip entry is a marker and not a sum of money, so it gets a text and its own sprite
  // and returns before the amount is printed.
  if (amount == ChallengeBettingTexts::kPinkSlipAmount) {
    if (label) {
      label->color = ChallengeBettingTexts::kPinkSlipColor;
      label->SetText(Localization::Get(ChallengeBettingTexts::kPinkSlipKey));
    }
    if (sprite) {
      sprite->SetSpriteName(ChallengeBettingTexts::kPinkSlipSpriteName);
      sprite->color = Color::white();
      Vector2 size = cell.spriteSize;
      if (DeviceTargetingUtil::DeviceHasLowMemory()) size = size * 2.0f;
      sprite->SetDimensions(size.x, size.y);
    }
    return;
  }
  if (amount != 0) {
    const Color colour = PlayerCoins() < shown ? ChallengeBettingTexts::kUnaffordableColor : ChallengeBettingTexts::kAffordableColor;
    if (label) label->color = colour;
    if (sprite) sprite->color = colour;
  } else {
    SetShown(cell.zeroAmountLabel, true);
    if (label) label->color = ChallengeBettingTexts::kUnaffordableColor;
    if (sprite) sprite->color = ChallengeBettingTexts::kUnaffordableColor;
  }
  if (label) label->SetText(Amount(static_cast<int32_t>(std::clamp<int64_t>(shown, INT32_MIN, INT32_MAX))));
}

// The index is read from the name of the centred object, so each cell's name must be its plain
// decimal index in betCells. A name such as 3 gives 3, while Cell3 or 3a gives 0, as does having
// nothing centred.
int ChallengeBettingView::CenteredCellIndex() const {
  const UISmoothCenterOnChild* centre = betCentre.Get();
  const GameObject* cell = centre ? centre->centeredObject() : nullptr;
  if (!cell) return 0;
  const std::string& name = cell->name();
  int index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || end != name.data() + name.size()) return 0;
  return index;
}

void ChallengeBettingView::CentreOnCell(int index) {
  if (index < 0 || index >= static_cast<int>(betCells.size())) return;
  GameObject* cell = betCells[static_cast<size_t>(index)].root.Get();
  UISmoothCenterOnChild* centre = betCentre.Get();
  if (!cell || !centre || !cell->activeSelf()) return;
  centre->CenterOn(cell->transform());
}

// Shows a tab only if there is an entry in that direction. With four amounts, index 0 hides the
// down tab and index 3 the up tab. The cast to int matters for an empty list, where an unsigned
// size minus one would wrap to a huge value.
void ChallengeBettingView::SetTabGroups(int index) {
  SetShown(upTabGroup, index < static_cast<int>(betAmounts.size()) - 1);
  SetShown(downTabGroup, index > 0);
}

void ChallengeBettingView::OnBetScrollViewCentered() {
  ScrollViewDidScroll(CenteredCellIndex());
}

void ChallengeBettingView::ScrollViewDidScroll(int index) {
  centeredIndex = index;
  // An index outside the list leaves the previous choice in place, so the selected amount is never
  // read past the end.
  if (index >= 0 && index < static_cast<int>(betAmounts.size())) selectedBetAmount = betAmounts[static_cast<size_t>(index)];
  SetTabGroups(index);
}

void ChallengeBettingView::OnScrollTabUp() {
  // Settles a list that is still moving, so that the step is counted from the cell now in the
  // middle.
  if (UISmoothCenterOnChild* centre = betCentre.Get()) centre->Recenter();
  const int c = CenteredCellIndex();
  if (c + 1 < static_cast<int>(betAmounts.size())) CentreOnCell(c + 1);
  SetTabGroups(c + 1);
}

void ChallengeBettingView::OnScrollTabDown() {
  if (UISmoothCenterOnChild* centre = betCentre.Get()) centre->Recenter();
  const int c = CenteredCellIndex();
  if (c > 0) {
    CentreOnCell(c - 1);
    SetTabGroups(c - 1);
  }
}

// ---- The race start -------------------------------------------------------------------------------

void ChallengeBettingView::CheckIfRaceReady() {
  // The last of the three events to arrive passes this test and starts the race; earlier ones
  // return here.
  if (!unityDisplayReady || !opponentDisplayReady || !callSettled) return;
  StopBetCountdownTimer(true);
  StartRace();
  // Comes after StartRace and does not touch the splash, since Close hides the other two alerts
  // only.
  Close();
}

// Hands over from betting to racing: sets the start camera, clears the navigation bar and the
// event timer, and puts up a splash. The lobby moves on to the racing state from the splash's
// callback, not from here.
void ChallengeBettingView::StartRace() {
  StopBetCountdownTimer(true);
  GiveOperator(std::make_shared<ChallengeRaceStartCamOperator>());
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  RaceChallengeLobby* lobby = manager->raceLobbyView();
  if (Transform* timer = lobby ? lobby->EventTimerView() : nullptr) timer->gameObject()->SetActive(false);
  auto* splash = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeRaceStartedAlertView>(
      ChallengeBettingTexts::kRaceStartedAlertClassName);
  if (!splash) {
    JUVLog::Error("ChallengeBettingView: no race-start splash could be made");
    return;
  }
  raceStartedAlert_ = ObjectMap::HandleOf(splash);
  // The callback takes the manager and a handle to the splash instead of this view, because
  // CheckIfRaceReady closes the view right after this method and the splash can outlast it.
  const Handle<ChallengeRaceStartedAlertView> shown = raceStartedAlert_;
  RaceChallengeManager* challenges = manager;
  splash->Initialize(Localization::Get(ChallengeBettingTexts::kRaceStartKey), [challenges, shown](bool) {
    // The lobby is looked up again when the splash reports, since the one found at the start of
    // the method may have gone by then.
    RaceChallengeLobby* current = challenges->raceLobbyView();
    if (RaceLobbyManager* lobbyManager = current ? current->LobbyManager() : nullptr) {
      lobbyManager->SetState(std::make_shared<RaceLobbyMPRacingState>());
    } else {
      JUVLog::Warning("ChallengeBettingView: no race lobby to race in");
    }
    if (ChallengeRaceStartedAlertView* alert = shown.Get()) GameObject::Destroy(alert->gameObject());
  });
  splash->Show();
}

/*
 * Runs a two-car race against a remote opponent, from launch to completion. Incoming messages are
 * checked, turned into predictor input and line states, and then passed on to the finish
 * sub-states, the foul handling or EndRaceIfOver. After the constructor installs the first
 * sub-state, SetZorvexState makes each change and asks the new state at once whether to move on,
 * so one call can pass through several states. The predictor is shared: local updates feed the
 * player's side, messages feed the opponent's, and drawing and the can-still-win test read it
 * back. Once raceOver is set, later opponent messages and popup requests are dropped.
 */
#include "race/zorvex_playable_race.h"

#include <cmath>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "race/computer_race_car_model.h"
#include "race/race_constants.h"
#include "race/race_notifications.h"

namespace {

// The opponent's time estimates below this count as none.
constexpr double kNoEstimate = 0.0001;
// The waiting player gives up on the opponent this long after its best possible time.
constexpr double kOpponentGraceSeconds = 3.0;
// A player overtaken while waiting is put this far ahead of the opponent.
constexpr double kWaitingPlayerLead = 0.5;

// Guards the numbers that come in messages before they reach the predictor. A NaN would slip
// through later comparisons, because each ordered comparison with NaN is false. An empty list
// gives true.
bool AllFinite(std::initializer_list<double> values) {
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

// ---- Finish sub-states ---------------------------------------------------------------------------

std::shared_ptr<IZorvexState> InitialZorvexState::GetNewStateIfStateChanged() {
  // The player is tested before the opponent, so if both cars are already Finished the race takes
  // the player's branch. Both branches lead to FinishAndResolveZorvexState; the opponent's one
  // first waits for the player's car. A missing car model counts as not finished.
  const PlayerRaceCarModel* player = race_.PlayerCarModel();
  const RaceCarModel* opponent = race_.OpponentCarModel();
  if (player && player->LineState == RaceCarLineState::Finished) {
    return std::make_shared<PlayerIsFinishedZorvexState>(race_);
  }
  if (opponent && opponent->LineState == RaceCarLineState::Finished) {
    return std::make_shared<OpponentIsFinishedZorvexState>(race_);
  }
  return nullptr;
}

std::shared_ptr<IZorvexState> PlayerIsFinishedZorvexState::GetNewStateIfStateChanged() {
  // There is no condition here, so this state is passed through within the same SetZorvexState
  // call that entered it: Enter runs, the check follows, and the finish state takes over.
  return std::make_shared<FinishAndResolveZorvexState>(race_);
}

std::shared_ptr<IZorvexState> OpponentIsFinishedZorvexState::GetNewStateIfStateChanged() {
  const PlayerRaceCarModel* player = race_.PlayerCarModel();
  // Staying here until the player's car is home keeps the player's cinematic from starting while
  // the player is still driving, however early the opponent's finish message came.
  if (player && player->LineState == RaceCarLineState::Finished) {
    return std::make_shared<FinishAndResolveZorvexState>(race_);
  }
  return nullptr;
}

void FinishAndResolveZorvexState::Enter() {
  // The popup goes first so that it doesn't cover the finish cinematic started on the next line.
  race_.HideActivityView();
  race_.PlayerRaceEndCutToFinishLine();
}

std::shared_ptr<IZorvexState>
PlayerIsFinishedWaitingForOpponentZorvexState::GetNewStateIfStateChanged() {
  RaceCarModel* opponent = race_.OpponentCarModel();
  PlayerRaceCarModel* player = race_.PlayerCarModel();
  // With either model gone there is nothing left to compare or wait for, so the wait ends instead
  // of lasting until the poll timer gives up.
  if (!opponent || !player) return std::make_shared<FinishAndResolveZorvexState>(race_);
  if (opponent->LineState == RaceCarLineState::Finished) {
    return std::make_shared<FinishAndResolveZorvexState>(race_);
  }
  // Null keeps the wait going. Past this line the opponent has not finished but can no longer beat
  // the player's total.
  if (race_.OpponentStillHasAChanceOfWinning()) return nullptr;
  if (player->State.Distance < opponent->State.Distance) {
    // The result must agree with what is on screen, so a player standing behind the displayed
    // opponent is moved just past it. With the opponent at 1325.0 and the player at 1320.0, the
    // player goes to 1325.5. Equal distances are left as they are.
    player->State.Distance = opponent->State.Distance + kWaitingPlayerLead;
  }
  return std::make_shared<FinishAndResolveZorvexState>(race_);
}

void PlayerIsFinishedWaitingForOpponentZorvexState::Enter() {
  ServiceSlot<RaceSceneDirector>::Get().SetCinematicsWaitingAtFinishLineSceneDirection();
  ServiceSlot<RaceSounds>::Get().FadeEngineVolume(0.0f, 1.0f);
  race_.ShowActivityViewWithMessage(
      Localization::Get(std::string(ZorvexPlayableRace::kWaitingForOpponentKey)));
  // The timer belongs to this state: Enter starts it and Exit deletes it. SetZorvexState checks
  // for a next state right after Enter, so when the opponent has already finished, the popup and
  // timer are taken down again in the same call.
  race_.StartPollTimer();
}

void PlayerIsFinishedWaitingForOpponentZorvexState::Exit() { race_.DeletePollTimer(); }

void SkipFinishAndResolveZorvexState::Enter() { race_.SkipFinishLineDriveBy(); }

// ---- The race ------------------------------------------------------------------------------------

ZorvexPlayableRace::ZorvexPlayableRace(const RaceCarData& car1Data, RaceCarKind car1Kind,
                                       const RaceCarData& car2Data, RaceCarKind car2Kind,
                                       std::shared_ptr<CheatDetectionStrings> cheatStrings,
                                       CompletionAction completion) {
  SetRaceType(0);
  // The reaction and elapsed times are passed as 0.0 for both cars because they are not known yet;
  // they come from the player's driving and from the opponent's messages.
  initWithRaceType(car1Data, car1Kind, 0.0, 0.0, car2Data, car2Kind, 0.0, 0.0, cheatStrings,
                   std::move(completion));
  updateCountdown = kUpdateInterval;
  const bool car1IsPlayer = car1Kind == RaceCarKind::Player;
  // The predictor takes the player's data first and the opponent's second, whichever lane each is
  // in. If car 1 is not the player's kind, car 2 is taken as the player's without a further check.
  liveRacingHelper_ = std::make_unique<RaceLiveRacingHelper>(car1IsPlayer ? car1Data : car2Data,
                                                             car1IsPlayer ? car2Data : car1Data);
  // Set directly and not through SetZorvexState, so neither Enter nor the follow-up check runs
  // during construction. The state keeps a plain reference to the race, so the two don't keep each
  // other alive.
  zorvexState_ = std::make_shared<InitialZorvexState>(*this);
}

// Covers a race destroyed without CleanUp, whose poll timer would otherwise still be set to call
// OnPollTimer on it.
ZorvexPlayableRace::~ZorvexPlayableRace() { pollTimer_.Delete(); }

void ZorvexPlayableRace::SetZorvexState(std::shared_ptr<IZorvexState> state) {
  if (!state) return;
  // The state that is left may be the one whose timer or step brought us here: it stays alive
  // until the switch is done.
  const std::shared_ptr<IZorvexState> previous = zorvexState_;
  // Setting the same state object again skips Exit but still runs its Enter below.
  if (previous && previous != state) previous->Exit();
  // The member is changed before Enter, so code called from Enter already sees the new state. The
  // parameter holds its own reference, which keeps the state alive even if Enter leads to another
  // switch.
  zorvexState_ = state;
  state->Enter();
  // This call and SetZorvexState call each other until a state returns null. InitialZorvexState
  // with a finished player goes to PlayerIsFinishedZorvexState and then to
  // FinishAndResolveZorvexState, where the chain stops.
  PlayerCheckForReadyToCutToFinishLine();
}

void ZorvexPlayableRace::PlayerCheckForReadyToCutToFinishLine() {
  if (!zorvexState_) return;
  // The local copy keeps the state alive while its own method runs, even if zorvexState_ is
  // replaced meanwhile.
  const std::shared_ptr<IZorvexState> current = zorvexState_;
  if (std::shared_ptr<IZorvexState> next = current->GetNewStateIfStateChanged()) {
    SetZorvexState(std::move(next));
  }
}

bool ZorvexPlayableRace::OpponentStillHasAChanceOfWinning() const {
  const double best = liveRacingHelper_->OpponentBestPossibleTimeFromLastUpdate();
  // No estimate means nothing is known about the opponent, so it is still given its chance.
  // Otherwise its best time must be strictly lower: against a player with 0.5 reaction and 10.2
  // elapsed, 10.6 can still win, while a tie at 10.7 cannot.
  if (best <= kNoEstimate) return true;
  const PlayerRaceCarModel* player = PlayerCarModel();
  if (!player) return false;
  return best < player->ReactionTime + player->ElapsedTime;
}

void ZorvexPlayableRace::StartPollTimer() {
  // An earlier timer is deleted first, so starting twice doesn't leave two timers polling.
  pollTimer_.Delete();
  pollTimer_ = StartRaceTimer(&ZorvexPlayableRace::OnPollTimer, kPollTimerMs, kPollTimerMs);
}

void ZorvexPlayableRace::OnPollTimer() {
  // With a best possible time of 11.0 the wait lasts up to and including 14.0 seconds after the
  // green light, and the first poll later than that gives up. The estimate is read afresh at each
  // poll, so a newer message can move the limit.
  if (RaceTimeSinceGreenLight() <=
      liveRacingHelper_->OpponentBestPossibleTimeFromLastUpdate() + kOpponentGraceSeconds) {
    return;
  }
  pollTimer_.Delete();
  // The opponent is marked Finished before the switch so that BothCarsFinished can hold without
  // its finish message; otherwise the race would go on waiting for a car that may never report.
  if (RaceCarModel* opponent = OpponentCarModel()) opponent->LineState = RaceCarLineState::Finished;
  SetZorvexState(std::make_shared<SkipFinishAndResolveZorvexState>(*this));
}

void ZorvexPlayableRace::SkipFinishLineDriveBy() {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(FinishLineCameraStartNotification);
  // The observer is added before the scene changes its cinematics below, so a completion posted
  // during that change can already reach this race.
  center.AddObserver<&ZorvexPlayableRace::OnFinishLineCameraCompleteNotification>(
      this, FinishLineCameraCompleteNotification);
  HideActivityView();
  Scene().SetCinematicsAfterFinishCamOperator();
}

void ZorvexPlayableRace::ShowActivityViewWithMessage(const std::string& text) {
  if (raceOver) {
    JUVLog::Warning("ZorvexPlayableRace: the waiting popup was asked for after the race was over");
    return;
  }
  // Removes a popup that is still up, since raceActivityView tracks just one; a replaced popup
  // could no longer be hidden from here.
  HideActivityView();
  raceActivityView = ServiceSlot<RaceActivityViews>::Get().ShowActivityView(
      kActivityViewClassName, text);
}

void ZorvexPlayableRace::HideActivityView() {
  if (!raceActivityView) return;
  // The member is emptied before Hide runs, so a nested call finds nothing to hide, and the local
  // copy keeps the popup alive until Hide returns.
  const std::shared_ptr<RaceActivityPopup> view = std::move(raceActivityView);
  raceActivityView.reset();
  view->Hide();
}

void ZorvexPlayableRace::ShowWaitingForOpponent() {
  Sounds().FadeEngineVolume(0.0f, 1.0f);
  ShowActivityViewWithMessage(Localization::Get(std::string(kWaitingForOpponentKey)));
}

// ---- Sending ---------------------------------------------------------------------------------------

void ZorvexPlayableRace::PlayerFouled() {
  // The race may end inside, and its owner let go of it in the completion action.
  const auto keepAlive = weak_from_this().lock();
  AbstractPlayableRace::PlayerFouled();
  PlayerRaceCarModel* player = PlayerCarModel();
  const auto link = LiveRacingCommunicationsHelper();
  if (player && link) link->SendFouledMessage(player->CarID, *player);
}

void ZorvexPlayableRace::BrakeUp() {
  // The race may end inside, and its owner let go of it in the completion action.
  const auto keepAlive = weak_from_this().lock();
  // Read before the base call, which handles the release and may change both values. Just a
  // release that launches the car has a reaction time to hand to the predictor, and that time is
  // read after the base call.
  const bool launching = brakeHeld && IsCurrentOrPendingState(RaceState::Racing);
  AbstractPlayableRace::BrakeUp();
  if (!launching) return;
  if (const PlayerRaceCarModel* player = PlayerCarModel()) {
    liveRacingHelper_->UpdatePlayerDataWithReactionTime(player->ReactionTime);
  }
}

void ZorvexPlayableRace::CheckToSendCarUpdateToOpponent() {
  if (!AfterGreenLight()) return;
  PlayerRaceCarModel* player = PlayerCarModel();
  if (!player) return;
  // An input change sends at once; otherwise an update goes out when the countdown has run down.
  // Both cases restart the countdown, so an input change 0.3 seconds after the last update puts
  // off the next periodic one to 0.7 seconds after the change.
  const bool changed = inputChanged || updateCountdown <= 0.0f;
  if (!changed) return;
  updateCountdown = kUpdateInterval;
  const double raceTime = RaceTimeSinceGreenLight();
  const double predicted = liveRacingHelper_->GetPlayerPredictedFinishTime(raceTime, *player);
  const double best = liveRacingHelper_->GetPlayerBestFinishTime(raceTime, *player);
  if (const auto link = LiveRacingCommunicationsHelper()) {
    link->SendUpdate(predicted, best, 0.0, *player);
  }
  // Done with or without a link, because the player's own drawing near the finish depends on this
  // data.
  liveRacingHelper_->UpdatePlayerDataWithCurrentPosition(player->State.Distance, raceTime,
                                                         predicted);
}

void ZorvexPlayableRace::SendCrossedStartingLineMessage(PlayerRaceCarModel& car) {
  if (const auto link = LiveRacingCommunicationsHelper()) {
    link->SendCrossedStartingLineMessageReactionTimePlayerRaceCar(car.CarID, car.ReactionTime,
                                                                  car);
  }
}

void ZorvexPlayableRace::SendCrossedFinishLineMessage(PlayerRaceCarModel& car) {
  if (const auto link = LiveRacingCommunicationsHelper()) {
    link->SendCrossedFinishLineMessage(car.CarID, car.ReactionTime, car.ElapsedTime, car.TrapSpeed,
                                       car.State.Mph, car.SixtyFeetTime, car);
  }
}

void ZorvexPlayableRace::OnStateWasSwitchedToRacing() {
  StartMaxRaceTimer(kMaxRaceMs);
  AbstractPlayableRace::OnStateWasSwitchedToRacing();
}

// ---- Receiving -------------------------------------------------------------------------------------

HumanOpponentRaceCarModel* ZorvexPlayableRace::OpponentForMessage(int32_t carID,
                                                                  std::string_view message) const {
  // The race-over test comes first, so a late message never touches a car model whose results are
  // already settled. The kind test further down is what makes the static_cast valid.
  if (raceOver) {
    JUVLog::Warning("ZorvexPlayableRace: the opponent's " + std::string(message) +
                    " came after the race was over; dropped");
    return nullptr;
  }
  RaceCarModel* car = RaceCars.RaceCarModelByCarID(carID);
  if (!car || car != OpponentCarModel() || car->CarKind != RaceCarKind::HumanOpponent) {
    JUVLog::Warning("ZorvexPlayableRace: " + std::string(message) + " for car id " +
                    std::to_string(carID) + ", which is not the opponent's car; dropped");
    return nullptr;
  }
  return static_cast<HumanOpponentRaceCarModel*>(car);
}

void ZorvexPlayableRace::ReceivedCrossedStartingLineMessageForCarID(int32_t carID,
                                                                    double reactionTime) {
  // The race may end inside, and its owner let go of it in the completion action.
  const auto keepAlive = weak_from_this().lock();
  if (!AllFinite({reactionTime})) {
    JUVLog::Warning("ZorvexPlayableRace: a start-line message with a reaction time that is not "
                    "finite; dropped");
    return;
  }
  HumanOpponentRaceCarModel* opponent = OpponentForMessage(carID, "start-line message");
  if (!opponent) return;
  // The reaction time is stored before CarCrossedStartingLine, so that the crossing is handled
  // with the opponent's reported value.
  opponent->ReactionTime = reactionTime;
  liveRacingHelper_->UpdateOpponentDataWithReactionTime(reactionTime);
  CarCrossedStartingLine(*opponent);
  EndRaceIfOver();
}

void ZorvexPlayableRace::ReceivedUpdateMessageForCarID(int32_t carID, double expectedTotalTime,
                                                       double /*zero*/,
                                                       double potentialTotalTime) {
  // The race may end inside, and its owner let go of it in the completion action.
  const auto keepAlive = weak_from_this().lock();
  if (!AllFinite({expectedTotalTime, potentialTotalTime})) {
    JUVLog::Warning("ZorvexPlayableRace: an update message with a time that is not finite; "
                    "dropped");
    return;
  }
  HumanOpponentRaceCarModel* opponent = OpponentForMessage(carID, "update message");
  if (!opponent) return;
  // Falls back to the expected time when no potential time was sent. Expected 11.4 with potential
  // 0.0 gives 11.4; with potential 10.9 it gives 10.9.
  const double best = potentialTotalTime >= kNoEstimate ? potentialTotalTime : expectedTotalTime;
  liveRacingHelper_->UpdateOpponentDataWithCurrentPosition(
      opponent->State.Distance, RaceTimeSinceGreenLight(), expectedTotalTime, best);
  UpdateHumanOpponentCar(*opponent);
  PlayerCheckForReadyToCutToFinishLine();
}

void ZorvexPlayableRace::ReceivedFouledMessageForCarID(int32_t carID) {
  // The race may end inside, and its owner let go of it in the completion action.
  const auto keepAlive = weak_from_this().lock();
  HumanOpponentRaceCarModel* opponent = OpponentForMessage(carID, "foul message");
  if (!opponent) return;
  CarFouled(opponent);
  if (::RaceControlsView* view = RaceControlsView()) view->ShowOpponentFouledIndicator(true);
}

void ZorvexPlayableRace::ReceivedCrossedFinishLineMessageForCarID(int32_t carID,
                                                                  double reactionTime,
                                                                  double elapsedTime) {
  // The race may end inside, and its owner let go of it in the completion action.
  const auto keepAlive = weak_from_this().lock();
  if (!AllFinite({reactionTime, elapsedTime})) {
    JUVLog::Warning("ZorvexPlayableRace: a finish-line message with a time that is not finite; "
                    "dropped");
    return;
  }
  HumanOpponentRaceCarModel* opponent = OpponentForMessage(carID, "finish-line message");
  if (!opponent) return;
  const double total = reactionTime + elapsedTime;
  // The finish time is now known, so the same total serves as both expected and best time: 0.45
  // reaction plus 10.80 elapsed gives 11.25 for both.
  liveRacingHelper_->UpdateOpponentDataWithCurrentPosition(
      opponent->State.Distance, RaceTimeSinceGreenLight(), total, total);
  UpdateHumanOpponentCar(*opponent);
  opponent->LineState = RaceCarLineState::Finished;
  PlayerCheckForReadyToCutToFinishLine();
  // While the player's finish cinematic is still running, the race is not ended here, since
  // EndRaceIfOver would see both cars finished and complete the race in the middle of it.
  if (finishCameraComplete) EndRaceIfOver();
}

// ---- Every step --------------------------------------------------------------------------------------

void ZorvexPlayableRace::UpdateHumanOpponentCar(RaceCarModel& car) {
  const double raceTime = RaceTimeSinceGreenLight();
  const double position = liveRacingHelper_->GetOpponentPositionAtTime(raceTime);
  // The displayed car never moves back, whatever a later estimate says.
  if (std::isfinite(position) && position > car.State.Distance) car.State.Distance = position;
  // The parameter is the base type, so the kind is checked before the cast; cars of another kind
  // just get the new position.
  if (car.CarKind == RaceCarKind::HumanOpponent) {
    static_cast<HumanOpponentRaceCarModel&>(car).SetOpponentFinishValuesIfDone(raceTime);
  }
}

void ZorvexPlayableRace::NotifyViewOfCarPositions() {
  const RaceCarModel* opponent = OpponentCarModel();
  const PlayerRaceCarModel* player = PlayerCarModel();
  double playerPosition = player ? player->State.Distance : 0.0;
  // Only the drawn position switches to the predictor; the model's distance stays untouched. At
  // exactly 1100.0 the model is still used.
  if (playerPosition > kPlayerDrawnFromModelUpTo) {
    playerPosition = liveRacingHelper_->GetPlayerPositionAtTime(RaceTimeSinceGreenLight());
  }
  Scene().UpdateCarPositions(opponent ? static_cast<float>(opponent->State.Distance) : 0.0f,
                             static_cast<float>(playerPosition));
}

void ZorvexPlayableRace::EndRaceIfOver() {
  if (raceOver) return;
  const PlayerRaceCarModel* player = PlayerCarModel();
  const RaceCarModel* opponent = OpponentCarModel();
  bool over = false;
  // The order matters. A fired timer ends the race whatever the cars have done and also posts its
  // notification. The player's foul ends it at any time, but the opponent's foul does so only
  // after the green light.
  if (maxRaceTimerFired || raceOverTimerFired) {
    NSNotificationCenter::DefaultCenter().PostNotification(NeverRanOrRanSuperSlowNotification);
    over = true;
  } else if (RaceCars.BothCarsFinished()) {
    over = true;
  } else if (player && player->LineState == RaceCarLineState::Fouled) {
    over = true;
  } else if (opponent && opponent->LineState == RaceCarLineState::Fouled && AfterGreenLight()) {
    over = true;
  }
  if (!over) {
    if (player && player->LineState == RaceCarLineState::Finished) ShowWaitingForOpponent();
    return;
  }
  // Set before anything else is torn down, so a nested call returns at the top and no waiting
  // popup can be put up again.
  raceOver = true;
  HideActivityView();
  if (RaceCars.EitherCarFouled()) {
    // A foul by either car clears both elapsed times, so neither car keeps a time from a fouled
    // race.
    for (const auto& car : RaceCars.RaceCarArray) {
      if (car) car->ElapsedTime = 0.0;
    }
  }
  Sounds().FadeEngineVolume(0.0f, 1.0f);
  // Stays last: the completion action may let go of the race, so members should not be used after
  // it.
  OnRaceIsOver();
}

void ZorvexPlayableRace::CleanUp() {
  // Exit lets the current state release what it holds, such as the waiting state's timer. The
  // state object itself stays set.
  if (zorvexState_) zorvexState_->Exit();
  pollTimer_.Delete();
  AbstractPlayableRace::CleanUp();
}

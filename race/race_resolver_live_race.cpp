/*
 * Drives one live race from the local finish to a single outcome. ResolveRaceRace sets the
 * provisional result on the cars and then starts either the socket path (send, wait, resend as
 * timed out, race finish) or, after a bail-out, the race-finish attempts directly. Socket messages
 * and race-finish replies meet in ReceivedRaceResult, which stops the timers, writes the outcome
 * into the cars and the record and leads to ResolvedRace, directly or after a confirming request.
 * The flags resultReceived_ and finishRequested_ decide which of the competing answers counts.
 * Timers and replies hold the resolver weakly, so its owner must keep it alive until the callback.
 */
#include "race/race_resolver_live_race.h"

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/ss_race.h"
#include "race/i_playable_race.h"
#include "race/i_race.h"
#include "race/live_race_services.h"
#include "race/player_race_car_model.h"
#include "race/race_services.h"
#include "staticdata/catalogue_interruption.h"
#include "staticdata/static_data_manager.h"

namespace {

LiveRaceChallengeService& ChallengeManager() {
  return ServiceSlot<LiveRaceChallengeService>::Get();
}

std::string Localized(std::string_view key) {
  return Localization::Get(std::string(key));
}

}  // namespace

template <class F>
UnityTimerToken RaceResolverLiveRace::StartTimer(F method, int delayMs, int repeatMs) {
  // The timer must not own the resolver: a strong pointer here would form a cycle through the
  // stored token and the destructor would not run. A tick that finds the resolver gone does
  // nothing. The resolver must already be owned by a shared_ptr, or the weak pointer is empty and
  // no tick has an effect.
  const std::weak_ptr<RaceResolverLiveRace> weak = weak_from_this();
  return UnityTimer::StartTimer(
      [weak, method] {
        if (const auto self = weak.lock()) ((*self).*method)();
      },
      delayMs, repeatMs);
}

RaceResolverLiveRace::~RaceResolverLiveRace() {
  CleanUp();
}

void RaceResolverLiveRace::ResolveRaceRace(std::shared_ptr<IRace> race,
                                           RaceResolvedCallback callback,
                                           std::shared_ptr<SSRace> ssRace, bool stagingBailedOut) {
  resolutionStatus_ = RaceResolutionStatus::Unresolved;
  // One second more than the configured limit, so a RaceWonTimeout of 20 gives 21 here and a timer
  // of 21000 ms below.
  resultTimeoutSeconds_ = StaticDataManager::SharedInstance().GameSettings().RaceWonTimeout + 1;
  race_ = std::move(race);
  ssRace_ = std::move(ssRace);
  resolvedCallback_ = std::move(callback);
  // This return leaves no timer running and does not call the callback; the status stays
  // Unresolved.
  if (!race_ || !ssRace_ || !PlayerCar() || !OpponentCar()) {
    JUVLog::Error("RaceResolverLiveRace: a live race without its cars or record; no outcome");
    return;
  }
  // Both steps must come before the send and the race finish: SendRaceResultToSocket reads the
  // winner flag and the times straight from the cars.
  RaceResolveHelper::SetRaceTimesForFoulsAndDNF(*race_->RaceCar1(), *race_->RaceCar2());
  RaceResolveHelper::SetWinningCar(*race_->RaceCar1(), *race_->RaceCar2(), 2);
  finishRequested_ = false;
  if (stagingBailedOut) {
    finishAttemptsLeft_ = kBailedOutFinishAttempts;
    // The repeating timer starts before the first direct call, so an outcome delivered inside that
    // call finds the timer and deletes it. With 4 attempts, requests go out at 0, 10, 20 and 30 s,
    // and the tick at 40 s finds none left and shows the reload alert.
    socketDisconnectWaitTimer_ = StartTimer(&RaceResolverLiveRace::CallFinish,
                                            kSocketDisconnectWaitMs, kSocketDisconnectWaitMs);
    CallFinish();
  } else {
    // With a RaceWonTimeout of 20 and no answer, the result is sent at 0 s, the waiting text
    // appears at 1 s, the result is resent as timed out at 21 s, the single race finish goes out
    // at 31 s and the reload alert opens at 41 s.
    finishAttemptsLeft_ = kFinishAttempts;
    SendRaceResultToSocket(false);
    waitingForOpponentDisplayTimer_ = StartTimer(
        &RaceResolverLiveRace::OnWaitingForOpponentDisplayTimer, kWaitingForOpponentDisplayMs);
    raceResultsTimer_ =
        StartTimer(&RaceResolverLiveRace::OnRaceResultsTimer, resultTimeoutSeconds_ * 1000);
  }
}

void RaceResolverLiveRace::SendRaceResultToSocket(bool timedOut) {
  const PlayerRaceCarModel* player = race_->PlayerCarModel();
  const RaceCarModel* opponent = OpponentCar();
  if (player == nullptr || opponent == nullptr) return;
  int32_t slipped = 0;
  int32_t nitrous = 0;
  // Slip and nitrous are reported as 0 or 1, and both stay 0 for a race that is not playable.
  if (const auto* playable = dynamic_cast<const IPlayableRace*>(race_.get())) {
    slipped = playable->PlayerCarSlipped() ? 1 : 0;
    nitrous = race_->UsedNitrous() ? 1 : 0;
  }
  Json parameters = ServiceSlot<LiveRaceSocketSender>::Get().SendCompletedRaceChallenge(
      player->Winner, timedOut, ssRace_->RaceID.value_or(""), player->ReactionTime,
      player->ElapsedTime, opponent->ReactionTime, opponent->ElapsedTime,
      player->LineState == RaceCarLineState::Fouled, slipped, nitrous, *player);
  // Keeps the parameters of the first send, which ResolvedRace hands to the callback; the
  // timed-out resend must not replace them. After a bail-out nothing is sent here, so they stay a
  // null JSON value.
  if (!timedOut) hashedParameters_ = std::move(parameters);
}

void RaceResolverLiveRace::OnWaitingForOpponentDisplayTimer() {
  waitingForOpponentDisplayTimer_.Delete();
  ShowWaitingView();
}

void RaceResolverLiveRace::ShowWaitingView() {
  // Taking down the current view first keeps a replaced spinner from staying on screen without an
  // owner.
  HideActivityView();
  activityView_ = ServiceSlot<RaceActivityViews>::Get().ShowActivityView(
      kActivityViewClassName, Localized(kWaitingForOpponentKey));
}

void RaceResolverLiveRace::OnRaceResultsTimer() {
  raceResultsTimer_.Delete();
  SendRaceResultToSocket(true);
  // The first tick, 10 s after the resend, leaves the socket message a last chance before
  // CallFinish asks for the outcome itself.
  socketDisconnectWaitTimer_ = StartTimer(&RaceResolverLiveRace::CallFinish,
                                          kSocketDisconnectWaitMs, kSocketDisconnectWaitMs);
}

// Runs once per tick, and once directly after a bail-out. Each run uses up one attempt; the run
// that finds none left ends the timer and offers the reload, so the callback is not called on that
// way out.
void RaceResolverLiveRace::CallFinish() {
  if (finishAttemptsLeft_ <= 0) {
    socketDisconnectWaitTimer_.Delete();
    HideActivityView();
    ShowReloadAlert();
    return;
  }
  ServiceSlot<LiveRaceSocketSender>::Get().CancelSocketRequests();
  // From here on ReceivedRaceResult drops server messages, and the race-finish reply is what
  // decides the race.
  finishRequested_ = true;
  const std::weak_ptr<RaceResolverLiveRace> weak = weak_from_this();
  auto success = [weak](std::shared_ptr<SSRace> record) {
    if (const auto self = weak.lock()) self->OnFinishSucceeded(record);
  };
  const bool lastAttempt = finishAttemptsLeft_ <= 1;
  if (!lastAttempt && activityView_ == nullptr) ShowWaitingView();
  // Every attempt but the last is forced and its failure ignored; the last offers retry or
  // restart and sends nothing when the finish already went out for this race.
  LiveRaceChallengeService::RaceFinishFailure failure;
  if (!lastAttempt) failure = [](std::optional<Error>) {};
  // Counted when sent rather than when answered, so a request that gets no reply still brings the
  // reload alert closer.
  finishAttemptsLeft_ -= 1;
  ChallengeManager().RaceFinish(ssRace_, /*retryOrRestart=*/lastAttempt, race_->GotPerfectLaunch(),
                                race_->UsedNitrous(), race_->NumOfPerfectShifts(),
                                std::move(success), race_->FpsDuringRace(), /*claimAtOnce=*/false,
                                std::move(failure),
                                /*force=*/!lastAttempt);
}

void RaceResolverLiveRace::OnFinishSucceeded(const std::shared_ptr<SSRace>& record) {
  // The timer is left running here, so an empty reply is followed by the next attempt or by the
  // reload alert.
  if (record == nullptr) {
    JUVLog::Warning("RaceResolverLiveRace: a race-finish reply without the race; ignored");
    return;
  }
  // Attempts can overlap, so the reply to an earlier one may come after the race is decided. The
  // check stands before the writes below, which would otherwise replace the record and trap speed
  // already handed on.
  if (resultReceived_) return;
  serverRace_ = record;
  const auto playerID = PlayerUserID();
  // Two empty optionals compare equal, so without has_value a missing player id and a record
  // without a winner would count as a win.
  const bool playerWon = playerID.has_value() && playerID == record->WinnerUserID();
  const auto mine =
      record->GetShortRaceResultUsedToDetermineRaceForUserIDPlayerWon(playerID, playerWon);
  const auto theirs =
      record->GetShortRaceResultUsedToDetermineRaceForUserIDPlayerWon(OpponentUserID(), !playerWon);
  // ReceivedRaceResult has no parameters for these two values, so they are set on the car before
  // it calls the callback.
  AssignTrapSpeedAndSixtyFeetTimeFromSSRace(*record);
  // Tie and BothLose are tested before the winner id. Whatever remains is Lost, including a player
  // without an id.
  RaceResultsStatus status = RaceResultsStatus::Lost;
  if (record->Tie) {
    status = RaceResultsStatus::Tie;
  } else if (record->BothLose) {
    status = RaceResultsStatus::BothLose;
  } else if (playerWon) {
    status = RaceResultsStatus::Won;
  }
  ReceivedRaceResult(status, mine.ReactionTime, mine.ElapsedTime, theirs.ReactionTime,
                     theirs.ElapsedTime, mine.Fouled, theirs.Fouled, false, mine.Disqualified,
                     theirs.Disqualified);
}

// Applies an outcome once. A reply to the resolver's own request (fromServerMessage false)
// resolves the race at once; a socket message first fetches the full record with a confirming race
// finish and resolves it when that reply arrives.
void RaceResolverLiveRace::ReceivedRaceResult(RaceResultsStatus status, double playerRT,
                                              double playerET, double opponentRT, double opponentET,
                                              bool playerFouled, bool opponentFouled,
                                              bool fromServerMessage, bool playerDisqualified,
                                              bool opponentDisqualified) {
  if (resultReceived_ || (fromServerMessage && finishRequested_)) {
    JUVLog::Warning("RaceResolverLiveRace: a further race outcome; ignored");
    return;
  }
  RaceCarModel* player = PlayerCar();
  RaceCarModel* opponent = OpponentCar();
  if (!ssRace_ || player == nullptr || opponent == nullptr) {
    JUVLog::Warning("RaceResolverLiveRace: an outcome before the race was resolved; ignored");
    return;
  }
  // The callback reached from here may release the last outside owner; this pointer keeps the
  // members valid until the method returns.
  const auto keepAlive = shared_from_this();
  // Nothing sets this back to false, so one resolver accepts one outcome.
  resultReceived_ = true;
  // Without these deletions a later tick could request the finish again or open the reload alert
  // over a decided race.
  socketDisconnectWaitTimer_.Delete();
  raceResultsTimer_.Delete();
  waitingForOpponentDisplayTimer_.Delete();
  HideActivityView();
  HideAlertView();

  SSRace& record = *ssRace_;
  const bool playerIsChallenger = PlayerIsChallenger();
  // The record stores fouls by side, not by player: if the player is the challenged driver and
  // fouled, BeingChallengedFouled is set. A false argument leaves the flag as it was, and the
  // Disqualified flags below work the same way.
  if (playerFouled)
    (playerIsChallenger ? record.ChallengeFouled : record.BeingChallengedFouled) = true;
  if (opponentFouled)
    (playerIsChallenger ? record.BeingChallengedFouled : record.ChallengeFouled) = true;
  player->ReactionTime = playerRT;
  player->ElapsedTime = playerET;
  opponent->ReactionTime = opponentRT;
  opponent->ElapsedTime = opponentET;
  if (playerDisqualified) player->Disqualified = true;
  if (opponentDisqualified) opponent->Disqualified = true;
  // Clears the provisional winner set on the device, so at most one car carries the flag after the
  // switch, and neither does after a tie or when both lose.
  player->Winner = false;
  opponent->Winner = false;
  switch (status) {
    case RaceResultsStatus::Won:
      player->Winner = true;
      record.Winner = PlayerUserID();
      record.Loser = OpponentUserID();
      break;
    case RaceResultsStatus::Lost:
      opponent->Winner = true;
      record.Winner = OpponentUserID();
      record.Loser = PlayerUserID();
      break;
    case RaceResultsStatus::Tie:
    case RaceResultsStatus::BothLose:
      record.Winner.reset();
      record.Loser.reset();
      if (status == RaceResultsStatus::Tie) record.Tie = true;
      if (status == RaceResultsStatus::BothLose) record.BothLose = true;
      break;
  }

  if (!fromServerMessage) {
    resolutionStatus_ = RaceResolutionStatus::ResolvedByServerReply;
    ResolvedRace();
    return;
  }
  // The server's message decided the race; its record (times, trap speeds) comes with the race
  // finish. resultReceived stays set, so a repeated message opens no second popup.
  resolutionStatus_ = RaceResolutionStatus::ResolvedByServerMessage;
  activityView_ = ServiceSlot<RaceActivityViews>::Get().ShowActivityView(
      kActivityViewClassName, Localized(kConfirmingResultKey));
  const std::weak_ptr<RaceResolverLiveRace> weak = weak_from_this();
  // The failure handler is given here, unlike in the last attempt of CallFinish, because the
  // timers are already deleted and nothing else would offer the reload.
  ChallengeManager().RaceFinish(
      ssRace_, /*retryOrRestart=*/true, race_->GotPerfectLaunch(), race_->UsedNitrous(),
      race_->NumOfPerfectShifts(),
      [weak](std::shared_ptr<SSRace> r) {
        if (const auto self = weak.lock()) self->OnConfirmSucceeded(r);
      },
      race_->FpsDuringRace(), /*claimAtOnce=*/false,
      [weak](std::optional<Error>) {
        if (const auto self = weak.lock()) self->OnConfirmFailed();
      },
      /*force=*/false);
}

// Winner and reaction and elapsed times stay as the message gave them; the reply adds the
// opponent's trap speed and sixty-feet time. A reply without a record still resolves the race, and
// the callback then gets a null record.
void RaceResolverLiveRace::OnConfirmSucceeded(const std::shared_ptr<SSRace>& record) {
  const auto keepAlive = shared_from_this();
  HideActivityView();
  resolutionStatus_ = RaceResolutionStatus::ResolvedByServerMessage;
  if (record != nullptr) {
    AssignTrapSpeedAndSixtyFeetTimeFromSSRace(*record);
  } else {
    JUVLog::Warning("RaceResolverLiveRace: a race-finish reply without the race");
  }
  serverRace_ = record;
  ResolvedRace();
}

void RaceResolverLiveRace::OnConfirmFailed() {
  HideActivityView();
  ShowReloadAlert();
}

void RaceResolverLiveRace::ShowReloadAlert() {
  HideAlertView();
  // The button handler captures nothing, so it still works when the resolver has gone before the
  // button is pressed.
  alertView_ = ServiceSlot<RaceActivityViews>::Get().ShowAlertView(
      kAlertViewClassName, Localized(kReloadAlertTitleKey), Localized(kReloadAlertMessageKey),
      std::nullopt, Localized(kReloadAlertButtonKey), nullptr, [](bool) {
        NSNotificationCenter::DefaultCenter().PostNotification(
            CatalogueInterruptionTexts::ReloadNotification);
      });
}

void RaceResolverLiveRace::HideActivityView() {
  if (activityView_) {
    activityView_->HideWithAnimation(true);
    activityView_.reset();
  }
}

void RaceResolverLiveRace::HideAlertView() {
  if (alertView_) {
    alertView_->Hide();
    alertView_.reset();
  }
}

void RaceResolverLiveRace::AssignTrapSpeedAndSixtyFeetTimeFromSSRace(const SSRace& record) {
  RaceCarModel* opponent = OpponentCar();
  if (opponent == nullptr) return;
  const auto playerID = PlayerUserID();
  // The record holds its values by side, so the opponent's are on the side the player is not: for
  // a challenged player they are ChallengeTS and ChallengeSF. A player without an id is treated as
  // the challenged one. The player's own car is left untouched.
  if (playerID.has_value() && playerID == record.ChallengeUserID()) {
    opponent->TrapSpeed = record.BeingChallengedTS;
    opponent->SixtyFeetTime = record.BeingChallengedSF;
  } else {
    opponent->TrapSpeed = record.ChallengeTS;
    opponent->SixtyFeetTime = record.ChallengeSF;
  }
}

void RaceResolverLiveRace::ResolvedRace() {
  const auto keepAlive = shared_from_this();
  if (resolvedCallback_) {
    // Calls a copy because the callback may run CleanUp, which empties resolvedCallback_ and would
    // destroy the function while it is executing.
    const auto callback = resolvedCallback_;
    callback(resolutionStatus_, hashedParameters_, serverRace_);
  }
}

void RaceResolverLiveRace::CleanUp() {
  HideActivityView();
  // A reply that arrives after this may still reach ResolvedRace, which then finds no callback and
  // does nothing.
  resolvedCallback_ = nullptr;
  waitingForOpponentDisplayTimer_.Delete();
  raceResultsTimer_.Delete();
  socketDisconnectWaitTimer_.Delete();
}

bool RaceResolverLiveRace::PlayerIsChallenger() const {
  const auto playerID = PlayerUserID();
  return ssRace_ && playerID.has_value() && playerID == ssRace_->ChallengeUserID();
}

std::optional<std::string> RaceResolverLiveRace::PlayerUserID() const {
  return RaceResolveHelper::SignedInUserID();
}

std::optional<std::string> RaceResolverLiveRace::OpponentUserID() const {
  if (!ssRace_) return std::nullopt;
  // When the player is not known to be the challenger, the challenger is taken as the opponent.
  return PlayerIsChallenger() ? ssRace_->BeingChallengedUserID() : ssRace_->ChallengeUserID();
}

RaceCarModel* RaceResolverLiveRace::PlayerCar() const {
  return race_ ? race_->PlayerCarModel() : nullptr;
}

RaceCarModel* RaceResolverLiveRace::OpponentCar() const {
  return race_ ? race_->OpponentCarModel() : nullptr;
}

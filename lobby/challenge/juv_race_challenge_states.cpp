/*
 * Holds the transition rules of a live race challenge: for the state that is active, which
 * proposed state may replace it, and how long some states may last. A proposal arrives in an
 * operation; most validators first compare its race through a strict or lenient check and then
 * look for its class in a list of allowed successors. The main path runs from NotRacing through
 * issuing or receiving a challenge, betting turns and a call to staging, racing and back to
 * NotRacing, where the current race is reset. Ending states mostly allow only that way back.
 * Time-out handlers do not switch state themselves but queue one that the active state's own list
 * admits.
 */
#include "lobby/challenge/juv_race_challenge_states.h"

#include "app/unity/unity_comm_manager.h"
#include "foundation/notification_center.h"
#include "lobby/challenge/race_challenge_debug_records.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "model/ss_race.h"
#include "ui/navigation_commander.h"

namespace {

using State = JUVRaceChallengeAbstractState;

// Dereferences without a test, so an operation must carry a state by the time it reaches a
// validator. The reference is good only as long as the operation keeps that state.
const State& Proposed(const JUVRaceChallengeStateChangeOperation& operation) {
  return *operation.State;
}

// Whether the proposed state is one of the classes.
template <class... T>
bool OneOf(const State& proposed) {
  return (State::Is<T>(&proposed) || ...);
}

// Inverted race check: a state for the current race is refused.
bool SameRaceAsCurrent(RaceChallengeManager& manager, const State& proposed) {
  const auto current = manager.challengeCurrentRace();
  // Races are matched by ClientRaceID, not by pointer, so two separate objects for one race count
  // as the same. If either side has no race the answer is false, and the caller does not refuse on
  // this ground.
  return current && proposed.Race && current->ClientRaceID == proposed.Race->ClientRaceID;
}

// A missing user becomes -1, which matches neither of the presences 1 and 3 tested below, so it
// counts as not free.
int32_t Presence(const std::shared_ptr<SSUser>& user) {
  return user ? static_cast<int32_t>(user->Presence()) : -1;
}

}  // namespace

// ---- NotRacing -------------------------------------------------------------------------------

JUVRaceChallengeNotRacingState::JUVRaceChallengeNotRacingState() = default;

// Records why a proposal was turned down and returns false, so a validator can refuse in one
// return statement. The reason is copied into a string at once, which lets callers pass a
// temporary.
bool JUVRaceChallengeNotRacingState::Refuse(const State& proposed, std::string_view reason) {
  RaceChallengeDebugRecords::SendRefusal(RaceChallengeManager::SharedInstance(), proposed,
                                         std::string(reason));
  return false;
}

bool JUVRaceChallengeNotRacingState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // These two checks come first and hold for every proposal, so even SkipStatusCheck cannot start
  // a challenge while a room is being joined or when the current car is lost.
  if (NavigationCommander::SharedInstance().IsJoiningRaceRoom) {
    return Refuse(proposed, kReasonRoomChange);
  }
  if (RaceChallengeManager::CurrentCarIsLostInPinkSlip()) {
    return Refuse(proposed, kReasonLostPinkSlip);
  }
  const int32_t presence = Presence(RaceChallengeManager->challengeCurrentUser);
  if (Is<JUVRaceChallengeIssueChallengeState>(&proposed)) {
    // Presence 1 or 3 is enough to issue a challenge. With presence 2, or -1 for no user, it
    // passes only if the proposal has SkipStatusCheck set.
    if (presence == 1 || presence == 3 || proposed.SkipStatusCheck) return true;
    return Refuse(proposed, kReasonPlayerNotFree);
  }
  if (Is<JUVRaceChallengeRecievedNewChallengeState>(&proposed)) {
    return AdmitReceivedChallenge(proposed);
  }
  // Whatever else is proposed from idle is refused without a debug record.
  return false;
}

// Admits an incoming challenge only if the challenger's car is cached, a challenger is known, the
// player's presence is 1 and the lobby shows a suitable subview. The car is tested first, so while
// it is absent none of the other reasons is reported.
bool JUVRaceChallengeNotRacingState::AdmitReceivedChallenge(const State& proposed) const {
  const std::shared_ptr<SSRace>& race = proposed.Race;
  const std::shared_ptr<SSUserCar> car = race ? race->ChallengeSSUserCar : nullptr;
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  if (!bridge.IsSSUserCarInUnityCache(car)) {
    RaceChallengeDebugRecords::SendRefusal(*RaceChallengeManager, proposed,
                                           std::string(kReasonCarNotCached));
    bridge.IsSSUserCarInUnityCache(car, true);
    // The challenge is still refused now, but the car's download is moved forward so that a later
    // challenge with it can find it in the cache.
    bridge.PrioritizeSSUserCarDownload(car);
    return false;
  }
  const int32_t presence = Presence(RaceChallengeManager->challengeCurrentUser);
  RaceChallengeLobby* lobby = RaceChallengeManager->raceLobbyView();
  const int32_t subview = lobby ? lobby->GetRaceLobbySubviewState() : -1;
  const bool challenger = race && race->ChallengeUser;
  // Stricter than issuing a challenge: presence 3 does not pass here, and SkipStatusCheck is not
  // consulted.
  if (challenger && presence == 1 && lobby &&
      (subview == RaceChallengeLobby::kSubviewMultiplayerOrResults ||
       subview == RaceChallengeLobby::kSubviewNone)) {
    return true;
  }
  // From here on the challenge is refused, and only the first cause in this order is recorded:
  // challenger, presence, lobby, subview. With presence 3 and no lobby view, for instance, the
  // reason is the presence prefix followed by "3". The last return is reached only when the
  // subview is the one thing left, so `lobby` is not null there.
  if (!challenger) return Refuse(proposed, kReasonNoChallenger);
  if (presence != 1) {
    return Refuse(proposed, std::string(kReasonPresencePrefix) + std::to_string(presence));
  }
  if (!lobby) return Refuse(proposed, kReasonNoLobbyView);
  return Refuse(proposed, std::string(kReasonSubviewPrefix) + lobby->RaceLobbySubviewName());
}

void JUVRaceChallengeNotRacingState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  // Posted before the reset below, so a handler that runs during the post still finds the finished
  // race in the manager.
  NSNotificationCenter::DefaultCenter().PostNotification(
      RaceChallengeManager::ResultFinishedNotification);
  // After a rejected challenge the reset is told not to update presence; coming from any other
  // state it is told to do so.
  const bool updatePresence =
      !Is<JUVRaceChallengeReceivedChallengeRejectedState>(PreviousStateClass.get());
  RaceChallengeManager->resetCurrentRace(raceResults, updatePresence);
}

// ---- The challenge and bet states -------------------------------------------------------------

JUVRaceChallengeIssueChallengeState::JUVRaceChallengeIssueChallengeState() {
  HasTimeOut = true;
  TimeOutDuration = 30.0;
}

bool JUVRaceChallengeIssueChallengeState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // Tested ahead of the race check, so the time-out of an unanswered challenge gets through
  // whatever race it carries.
  if (Is<JUVRaceChallengeIssueChallengeTimeOutState>(&proposed)) return true;
  if (!StrictRaceCheck(proposed)) return false;
  // The same challenge may be issued again over itself only when the proposal skips the status
  // check; a plain repeat is refused.
  if (Is<JUVRaceChallengeIssueChallengeState>(&proposed)) return proposed.SkipStatusCheck;
  if (Is<JUVRaceChallengeReceivedBetState>(&proposed)) {
    // A bet that arrives while the challenge is still open also stands for its acceptance. This
    // makes the validator more than a query: each call that admits a bet runs AcceptedByBet, so it
    // should be asked once per proposal.
    AcceptedByBet();
    return true;
  }
  return OneOf<JUVRaceChallengeReceivedChallengeAcceptState,
               JUVRaceChallengeReceivedChickenOutState, JUVRaceChallengeTimeOutState,
               JUVRaceChallengeReceivedCallState, JUVRaceChallengeReceivedChallengeRejectedState,
               JUVRaceChallengeErrorState>(proposed);
}

JUVRaceChallengeRecievedNewChallengeState::JUVRaceChallengeRecievedNewChallengeState() = default;

// While a received challenge waits for an answer, only accepting it, a time-out from outside or an
// error can end the wait.
bool JUVRaceChallengeRecievedNewChallengeState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  return StrictRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeAcceptRaceState, JUVRaceChallengeReceivedTimeOutState,
               JUVRaceChallengeErrorState>(proposed);
}

namespace {

// The player's move (accepted challenge, a bet to answer): raise, call or back out.
bool AcceptsPlayersMove(const State& proposed) {
  // ReceivedCall is the exception in this list: it comes from the opponent, yet it must be able to
  // end the player's turn as well.
  return OneOf<JUVRaceChallengeIssueRaiseBetState, JUVRaceChallengeIssueCallBetState,
               JUVRaceChallengeIssueChickenOutState, JUVRaceChallengeReceivedCallState>(proposed);
}

// When the player lets the clock run out on his move, he backs out of the current race.
void QueueChickenOutOfCurrentRace(RaceChallengeManager& manager) {
  State::Queue<JUVRaceChallengeIssueChickenOutState>(manager.challengeCurrentRace());
}

}  // namespace

JUVRaceChallengeAcceptRaceState::JUVRaceChallengeAcceptRaceState() {
  HasTimeOut = true;
  TimeOutDuration = 30.0;
}

bool JUVRaceChallengeAcceptRaceState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  return StrictRaceCheck(Proposed(operation)) && AcceptsPlayersMove(Proposed(operation));
}

// Silence counts as backing out. The queued state then sends the chicken-out message on entry, and
// AcceptsPlayersMove has it in its list, so this state lets it through.
void JUVRaceChallengeAcceptRaceState::TimeOut() {
  QueueChickenOutOfCurrentRace(*RaceChallengeManager);
}

JUVRaceChallengeReceivedChallengeAcceptState::JUVRaceChallengeReceivedChallengeAcceptState() {
  TimeOutDuration = -1.0;
}

bool JUVRaceChallengeReceivedChallengeAcceptState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // Only a continuation of the betting passes: the turn goes to the opponent, or his bet or call
  // comes in. Time-out, chicken-out and error proposals are refused in this state.
  return StrictRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeBetIsToOpponentState, JUVRaceChallengeReceivedBetState,
               JUVRaceChallengeReceivedCallState>(proposed);
}

JUVRaceChallengeReceivedChallengeRejectedState::JUVRaceChallengeReceivedChallengeRejectedState() =
    default;

namespace {

// The ending states that only lead back to idle, after the strict check.
bool StrictThenNotRacing(bool raceCheck, const State& proposed) {
  // The race check arrives as a finished result because it belongs to the state classes; each
  // caller runs its own StrictRaceCheck and passes the outcome in.
  return raceCheck && State::Is<JUVRaceChallengeNotRacingState>(&proposed);
}

}  // namespace

bool JUVRaceChallengeReceivedChallengeRejectedState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  return StrictThenNotRacing(StrictRaceCheck(Proposed(operation)), Proposed(operation));
}

JUVRaceChallengeIssueRaiseBetState::JUVRaceChallengeIssueRaiseBetState() = default;

bool JUVRaceChallengeIssueRaiseBetState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // The usual successor after a raise is BetIsToOpponent. The opponent's bet, call or chicken-out
  // is allowed here too, in case it arrives before that step has been taken.
  return StrictRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeBetIsToOpponentState, JUVRaceChallengeReceivedRaceClaimedState,
               JUVRaceChallengeReceivedBetState, JUVRaceChallengeReceivedCallState,
               JUVRaceChallengeReceivedChickenOutState, JUVRaceChallengeErrorState>(proposed);
}

JUVRaceChallengeBetIsToOpponentState::JUVRaceChallengeBetIsToOpponentState() {
  HasTimeOut = true;
  // Five more than the 30.0 that BetIsToMe allows. If the opponent lets his turn run out, his
  // chicken-out at 30.0 has 5.0 left to get here before this side declares a time-out.
  TimeOutDuration = 35.0;
}

bool JUVRaceChallengeBetIsToOpponentState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  return StrictRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeReceivedBetState, JUVRaceChallengeReceivedCallState,
               JUVRaceChallengeReceivedChickenOutState, JUVRaceChallengeTimeOutState,
               JUVRaceChallengeReceivedRaceClaimedState, JUVRaceChallengeErrorState>(proposed);
}

void JUVRaceChallengeBetIsToOpponentState::TimeOut() {
  // Here the waiting side times the race out instead of backing out, as it is the opponent who
  // failed to move. TimeOutState has to stay in the list above for this to take effect.
  Queue<JUVRaceChallengeTimeOutState>(Race);
}

JUVRaceChallengeReceivedBetState::JUVRaceChallengeReceivedBetState() {
  HasTimeOut = true;
  TimeOutDuration = 30.0;
}

bool JUVRaceChallengeReceivedBetState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  // A pass-through state: a received bet can lead nowhere but to the player's own turn, where the
  // answers are checked.
  return StrictRaceCheck(Proposed(operation)) &&
         Is<JUVRaceChallengeBetIsToMeState>(&Proposed(operation));
}

JUVRaceChallengeBetIsToMeState::JUVRaceChallengeBetIsToMeState() {
  HasTimeOut = true;
  TimeOutDuration = 30.0;
}

bool JUVRaceChallengeBetIsToMeState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  return StrictRaceCheck(Proposed(operation)) && AcceptsPlayersMove(Proposed(operation));
}

// Same rule as for an accepted challenge: a turn that runs out is treated as the player backing
// out of the manager's current race.
void JUVRaceChallengeBetIsToMeState::TimeOut() {
  QueueChickenOutOfCurrentRace(*RaceChallengeManager);
}

JUVRaceChallengeIssueCallBetState::JUVRaceChallengeIssueCallBetState() = default;

bool JUVRaceChallengeIssueCallBetState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // Staging is deliberately absent from what may follow a call: the response state has to come
  // first, and that one opens the way to staging. From the call onward the checks on the way to
  // the race are lenient ones.
  return LenientRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeNotRacingState, JUVRaceChallengeReceivedTimeOutState,
               JUVRaceChallengeReceivedRaceClaimedState, JUVRaceChallengeErrorState,
               JUVRaceChallengeIssueCallBetResponseReceivedState>(proposed);
}

JUVRaceChallengeIssueCallBetResponseReceivedState::
    JUVRaceChallengeIssueCallBetResponseReceivedState() = default;

bool JUVRaceChallengeIssueCallBetResponseReceivedState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // The response may lead on to staging or back to IssueCallBet, so call and response can
  // alternate several times before the race is staged.
  return LenientRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeIssueCallBetState, JUVRaceChallengeNotRacingState,
               JUVRaceChallengeReceivedTimeOutState, JUVRaceChallengeReceivedRaceClaimedState,
               JUVRaceChallengeErrorState, JUVRaceChallengeStagingState>(proposed);
}

JUVRaceChallengeReceivedCallState::JUVRaceChallengeReceivedCallState() {
  HasTimeOut = true;
  TimeOutDuration = 30.0;
}

bool JUVRaceChallengeReceivedCallState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  // On the side that receives the call, CallToMe is the only way forward, and staging becomes
  // reachable from there.
  return StrictRaceCheck(Proposed(operation)) && Is<JUVRaceChallengeCallToMe>(&Proposed(operation));
}

JUVRaceChallengeCallToMe::JUVRaceChallengeCallToMe() = default;

bool JUVRaceChallengeCallToMe::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // Once the call is with the player there is no more betting or backing out: the race is staged
  // or the challenge falls back to idle.
  return LenientRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeStagingState, JUVRaceChallengeNotRacingState>(proposed);
}

// ---- Staging, racing and the ending states ---------------------------------------------------

JUVRaceChallengeStagingState::JUVRaceChallengeStagingState() = default;

bool JUVRaceChallengeStagingState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // Racing is what a completed handshake queues. A received chicken-out is not in the list, but
  // its results are, as are a time-out and the return to idle.
  return LenientRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeTimeOutState, JUVRaceChallengeRacingState,
               JUVRaceChallengeReceivedChickenOutResultsState, JUVRaceChallengeNotRacingState>(
             proposed);
}

JUVRaceChallengeRacingState::JUVRaceChallengeRacingState() = default;

bool JUVRaceChallengeRacingState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  // A running race can be left only for idle; time-outs, errors and chicken-outs proposed during
  // it are refused.
  return LenientRaceCheck(Proposed(operation)) &&
         Is<JUVRaceChallengeNotRacingState>(&Proposed(operation));
}

JUVRaceChallengeIssueChickenOutState::JUVRaceChallengeIssueChickenOutState() = default;

bool JUVRaceChallengeIssueChickenOutState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // Two ways out match the two ends of the chicken-out RPC: results that arrive later, or the idle
  // state that its error callback queues.
  return StrictRaceCheck(proposed) &&
         OneOf<JUVRaceChallengeReceivedChickenOutResultsState, JUVRaceChallengeNotRacingState>(
             proposed);
}

JUVRaceChallengeReceivedChickenOutState::JUVRaceChallengeReceivedChickenOutState() = default;

bool JUVRaceChallengeReceivedChickenOutState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  return StrictThenNotRacing(StrictRaceCheck(Proposed(operation)), Proposed(operation));
}

JUVRaceChallengeReceivedChickenOutResultsState::JUVRaceChallengeReceivedChickenOutResultsState() =
    default;

bool JUVRaceChallengeReceivedChickenOutResultsState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  return StrictThenNotRacing(StrictRaceCheck(Proposed(operation)), Proposed(operation));
}

JUVRaceChallengeReceivedRaceClaimedState::JUVRaceChallengeReceivedRaceClaimedState() = default;

bool JUVRaceChallengeReceivedRaceClaimedState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  return StrictThenNotRacing(StrictRaceCheck(Proposed(operation)), Proposed(operation));
}

JUVRaceChallengeReceivedCancelState::JUVRaceChallengeReceivedCancelState() = default;

bool JUVRaceChallengeReceivedCancelState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  return StrictThenNotRacing(StrictRaceCheck(Proposed(operation)), Proposed(operation));
}

JUVRaceChallengeTimeOutState::JUVRaceChallengeTimeOutState() {
  TimeOutDuration = 0.0;
}

bool JUVRaceChallengeTimeOutState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // A proposal flagged IsTimeOutUpdate passes here whatever its race or class. One without the
  // flag needs the strict race check and must be NotRacing or Racing, so an unflagged error state
  // is refused even for the right race.
  if (!StrictRaceCheck(proposed) && !proposed.IsTimeOutUpdate) return false;
  return proposed.IsTimeOutUpdate ||
         OneOf<JUVRaceChallengeNotRacingState, JUVRaceChallengeRacingState>(proposed);
}

JUVRaceChallengeIssueChallengeTimeOutState::JUVRaceChallengeIssueChallengeTimeOutState() {
  TimeOutDuration = 0.0;
}

bool JUVRaceChallengeIssueChallengeTimeOutState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  const State& proposed = Proposed(operation);
  // The race test is reversed and comes before the flag: if both the current and the proposed race
  // have ClientRaceID "a", the proposal is refused even as a time-out update. Cleanup resets the
  // current race before it queues idle, and an idle state without a race passes this test.
  if (SameRaceAsCurrent(*RaceChallengeManager, proposed)) return false;
  return proposed.IsTimeOutUpdate || Is<JUVRaceChallengeNotRacingState>(&proposed);
}

namespace {

// Here the flag widens only the choice of class and not the race: an IsTimeOutUpdate proposal that
// fails the caller's strict check is still refused, in contrast to TimeOutState.
bool StrictThenNotRacingOrUpdate(bool raceCheck, const State& proposed) {
  return raceCheck &&
         (proposed.IsTimeOutUpdate || State::Is<JUVRaceChallengeNotRacingState>(&proposed));
}

}  // namespace

JUVRaceChallengeReceivedTimeOutState::JUVRaceChallengeReceivedTimeOutState() = default;

bool JUVRaceChallengeReceivedTimeOutState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  // The flagged update matters when the claim failed but brought a race update: Enter then queues
  // nothing, and a state with IsTimeOutUpdate set can take over from this one.
  return StrictThenNotRacingOrUpdate(StrictRaceCheck(Proposed(operation)), Proposed(operation));
}

JUVRaceChallengeErrorState::JUVRaceChallengeErrorState() = default;

bool JUVRaceChallengeErrorState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& operation) {
  // Same rule as for a received time-out, since the error state also skips its Cleanup when the
  // failed claim carried an update.
  return StrictThenNotRacingOrUpdate(StrictRaceCheck(Proposed(operation)), Proposed(operation));
}

/*
 * Gives the live challenge's states their clock, their time-out and the path from one state to the
 * next. Enter stamps StartTime, and Execute compares the time since then with TimeOutDuration. A
 * change travels as an operation on the manager's queue: Main asks the current state's
 * ValidateStateChange, then installs the new state or calls StateChangeRejected on it. The base
 * accepts every proposal; a derived state can narrow that with the two race checks.
 */
#include "lobby/challenge/juv_race_challenge_abstract_state.h"

#include "engine/engine.h"
#include "lobby/challenge/race_challenge_debug_records.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "model/ss_race.h"
#include "staticdata/static_data_manager.h"

namespace {

bool DebugRaceLog() {
  return StaticDataManager::SharedInstance().GameSettings().DebugRaceLog;
}

const std::optional<std::string>* ClientRaceIDOf(const std::shared_ptr<SSRace>& race) {
  return race ? &race->ClientRaceID : nullptr;
}

}  // namespace

JUVRaceChallengeAbstractState::JUVRaceChallengeAbstractState()
    : RaceChallengeManager(&RaceChallengeManager::SharedInstance()) {}

double JUVRaceChallengeAbstractState::Now() {
  const Engine* engine = Engine::Current();
  return engine ? engine->unscaledTime() : 0.0;
}

double JUVRaceChallengeAbstractState::ElapsedTime() const {
  return Now() - StartTime;
}

void JUVRaceChallengeAbstractState::Execute() {
  if (HasTimeOut && !TimeOutExecuted && ElapsedTime() > TimeOutDuration) {
    // Set before TimeOut() runs, so the time-out fires at most once. The comparison is strict:
    // with a duration of 35.0, a frame at exactly 35.0 s does nothing and one at 35.02 s fires.
    TimeOutExecuted = true;
    TimeOut();
  }
}

void JUVRaceChallengeAbstractState::Enter() {
  StartTime = Now();
}

bool JUVRaceChallengeAbstractState::ValidateStateChange(
    const JUVRaceChallengeStateChangeOperation& /*operation*/) {
  return true;
}

void JUVRaceChallengeAbstractState::QueueState(
    std::shared_ptr<JUVRaceChallengeAbstractState> state) {
  auto operation = std::make_shared<JUVRaceChallengeStateChangeOperation>();
  operation->State = std::move(state);
  RaceChallengeManager::SharedInstance().operationQueue.AddOperation(std::move(operation));
}

bool JUVRaceChallengeAbstractState::StrictRaceCheck(
    const JUVRaceChallengeAbstractState& proposed) const {
  const auto current = RaceChallengeManager->challengeCurrentRace();
  if (!current || !proposed.Race) return true;
  // Compares the optionals themselves: two missing IDs match, but a missing ID against a present
  // one is refused, where LenientRaceCheck would let it through.
  return current->ClientRaceID == proposed.Race->ClientRaceID;
}

bool JUVRaceChallengeAbstractState::LenientRaceCheck(
    const JUVRaceChallengeAbstractState& proposed) const {
  const auto current = RaceChallengeManager->challengeCurrentRace();
  const auto* currentID = ClientRaceIDOf(current);
  const auto* proposedID = ClientRaceIDOf(proposed.Race);
  if (!currentID || !currentID->has_value() || !proposedID || !proposedID->has_value()) {
    return true;
  }
  return **currentID == **proposedID;
}

void JUVRaceChallengeStateChangeOperation::Main() {
  if (IsCancelled() || !State) return;
  ::RaceChallengeManager& manager = RaceChallengeManager::SharedInstance();
  JUVRaceChallengeAbstractState* current = manager.raceChallengeState();
  if (current && !current->ValidateStateChange(*this)) {
    if (DebugRaceLog()) RaceChallengeDebugRecords::SendStateChange(manager, *State, false);
    // The refusal goes to the proposed state, not the current one, so an override runs on an
    // object that was not installed by this operation.
    State->StateChangeRejected();
    return;
  }
  if (DebugRaceLog()) RaceChallengeDebugRecords::SendStateChange(manager, *State, true);
  manager.SetRaceChallengeState(State);
}

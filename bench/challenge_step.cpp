// The challenge manager's per-frame step: an empty queue with a state whose time-out is checked,
// and a drain that carries a whole challenge through ten accepted state changes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_manager.h"

namespace {

void BM_StepWithTimedState(benchmark::State& state) {
  Engine engine;
  RaceChallengeManager& manager = RaceChallengeManager::SharedInstance();
  manager.SetRaceChallengeState(std::make_shared<JUVRaceChallengeBetIsToOpponentState>());
  for (auto _ : state) manager.raceChallengeStateStep();
  manager.SetRaceChallengeState(nullptr);
}
BENCHMARK(BM_StepWithTimedState);

template <class T>
void Propose(bool skip = false) {
  auto next = std::make_shared<T>();
  next->SkipStatusCheck = skip;
  JUVRaceChallengeAbstractState::QueueState(std::move(next));
}

// Idle, issue, accepted, bets, call, staging, racing and back to idle: ten installs in one drain.
void BM_TenStateChain(benchmark::State& state) {
  Engine engine;
  RaceChallengeManager& manager = RaceChallengeManager::SharedInstance();
  manager.SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
  for (auto _ : state) {
    Propose<JUVRaceChallengeIssueChallengeState>(true);
    Propose<JUVRaceChallengeReceivedChallengeAcceptState>();
    Propose<JUVRaceChallengeBetIsToOpponentState>();
    Propose<JUVRaceChallengeReceivedBetState>();
    Propose<JUVRaceChallengeBetIsToMeState>();
    Propose<JUVRaceChallengeIssueCallBetState>();
    Propose<JUVRaceChallengeIssueCallBetResponseReceivedState>();
    Propose<JUVRaceChallengeStagingState>();
    Propose<JUVRaceChallengeRacingState>();
    Propose<JUVRaceChallengeNotRacingState>();
    manager.raceChallengeStateStep();
  }
  if (!JUVRaceChallengeAbstractState::IsExactly<JUVRaceChallengeNotRacingState>(
          manager.raceChallengeState())) {
    state.SkipWithError("the chain did not end in the idle state");
  }
}
BENCHMARK(BM_TenStateChain);

}  // namespace

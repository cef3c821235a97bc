// JUVRaceChallengeAbstractState: the base of the live challenge's states, and
// JUVRaceChallengeStateChangeOperation, the one way a state change is asked for. A state never
// installs its successor: whoever wants a change wraps the new state in an operation and queues
// it on the challenge manager; when it runs, the current state accepts or refuses it. A state
// object is used for one visit. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "lobby/challenge/ns_operation.h"

class RaceChallengeManager;
class RaceResults;
class SSRace;
class JUVRaceChallengeStateChangeOperation;

class JUVRaceChallengeAbstractState {
 public:
  using Json = nlohmann::ordered_json;

  JUVRaceChallengeAbstractState();
  virtual ~JUVRaceChallengeAbstractState() = default;

  // The class name ("JUVRaceChallengeNotRacingState", ...), for the debug records.
  virtual std::string_view ClassName() const = 0;

  ::RaceChallengeManager* RaceChallengeManager = nullptr;
  // Engine seconds (unscaled, monotonic; on the virtual clock in tests) at Enter.
  double StartTime = 0;
  bool HasTimeOut = false;
  bool TimeOutExecuted = false;
  double TimeOutDuration = 35.0;  // s
  std::shared_ptr<SSRace> Race;
  // The amount the player bets; -1 is one more pink slip.
  int32_t BetAmount = 0;
  // The whole incoming challenge message (null unless a state needs it).
  Json Message;
  bool IsNetworkRequest = false;
  bool SkipStatusCheck = false;
  // Queued by the manager's resynchronisation from a race record.
  bool IsTimeOutUpdate = false;
  std::shared_ptr<::RaceResults> raceResults;
  std::optional<std::string> ErrorInfo;
  // The state that was current when this one was installed. Only the current state keeps its
  // previous one, so a long run does not keep every state it went through.
  std::shared_ptr<JUVRaceChallengeAbstractState> PreviousStateClass;

  virtual void TimeOut() {}
  virtual void StateChangeRejected() {}
  // Seconds since Enter on the engine's unscaled clock.
  virtual double ElapsedTime() const;
  virtual void Exit() {}
  // The time-out check: once, on the first frame past the duration, while current.
  virtual void Execute();
  virtual void Enter();
  virtual bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation);

  // The engine's unscaled time now (0 without an engine).
  static double Now();

  // "Is a" and "is exactly" tests of a state (false for null).
  template <class T>
  static bool Is(const JUVRaceChallengeAbstractState* state) {
    return dynamic_cast<const T*>(state) != nullptr;
  }
  template <class T>
  static bool IsExactly(const JUVRaceChallengeAbstractState* state) {
    return state && typeid(*state) == typeid(T);
  }

  // Queues a new T for the race on the manager (IsNetworkRequest false); returns the state so
  // that the caller may set further fields before the queue runs it.
  template <class T>
  static std::shared_ptr<T> Queue(const std::shared_ptr<SSRace>& race);
  static void QueueState(std::shared_ptr<JUVRaceChallengeAbstractState> state);

 protected:
  // The race checks made before the class test; true when the proposal may go on to it.
  bool StrictRaceCheck(const JUVRaceChallengeAbstractState& proposed) const;
  bool LenientRaceCheck(const JUVRaceChallengeAbstractState& proposed) const;
};

class JUVRaceChallengeStateChangeOperation : public NSOperation {
 public:
  std::shared_ptr<JUVRaceChallengeAbstractState> State;

  static std::shared_ptr<JUVRaceChallengeStateChangeOperation> NewOperation() {
    return std::make_shared<JUVRaceChallengeStateChangeOperation>();
  }
  void Main() override;
};

template <class T>
std::shared_ptr<T> JUVRaceChallengeAbstractState::Queue(const std::shared_ptr<SSRace>& race) {
  auto state = std::make_shared<T>();
  state->Race = race;
  QueueState(state);
  return state;
}

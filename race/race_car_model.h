// RaceCarModel: what a race needs of any car, whatever moves it (physics, a replayed run or a
// live opponent's messages): its state, line progress, times, speeds and crossing events.
// Used from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "race/race_car_model_event.h"
#include "race/race_car_state.h"

// Player and catalogue objects of the game object model; a model built for an owned car keeps
// them for its owner's use, the physics never reads them.
class UserCar;
class UserEngine;
class Car;
class Engine;

enum class RaceCarKind : int32_t { Player = 0, HumanOpponent = 1, Computer = 2 };
enum class RaceCarLineState : int32_t { Staged = 0, Fouled = 1, Racing = 2, Finished = 3 };

class RaceCarModel {
 public:
  RaceCarModel() = default;
  virtual ~RaceCarModel() = default;
  RaceCarModel(const RaceCarModel&) = delete;
  RaceCarModel& operator=(const RaceCarModel&) = delete;
  // A moved model keeps its subscribers; the moved-from one has none.
  RaceCarModel(RaceCarModel&&) noexcept = default;
  RaceCarModel& operator=(RaceCarModel&&) noexcept = default;

  RaceCarState State;
  RaceCarModelEvent crossedStartingLineEvent;
  RaceCarModelEvent crossedSixtyFeetEvent;
  RaceCarModelEvent crossedFinishLineEvent;
  std::shared_ptr<UserCar> userCar;
  std::shared_ptr<UserEngine> userEngine;
  std::shared_ptr<Car> car;
  std::shared_ptr<Engine> engine;
  double VToMph = 0.68181818;
  RaceCarKind CarKind = RaceCarKind::Player;
  RaceCarLineState LineState = RaceCarLineState::Staged;
  int32_t CarID = 0;
  int32_t EngineID = 0;
  double ReactionTime = 0.0;
  double ElapsedTime = 0.0;
  double TrapSpeed = 0.0;  // mph
  double SixtyFeetTime = 0.0;
  double BrakeDeceleration = 0.0;  // ft/s²
  bool Disqualified = false;
  bool Winner = false;

  virtual void InvokeCrossedFinishLineEvent() { crossedFinishLineEvent.Invoke(*this); }
  virtual void InvokeCrossedSixtyFeetEvent() { crossedSixtyFeetEvent.Invoke(*this); }
  virtual void InvokeCrossedStartingLineEvent() { crossedStartingLineEvent.Invoke(*this); }
  virtual void SetRpm(double rpm) { State.Rpm = rpm; }
  virtual double Rpm() const { return State.Rpm; }

  double Distance() const { return State.Distance; }
  void SetDistance(double distance) { State.Distance = distance; }
  double Mph() const { return State.Mph; }
  double DisplayRPM() const { return State.DisplayRpm; }

  // Braking after the finish: −0.2 × max(40, TrapSpeed ÷ 1.5) ft/s².
  void SetBrakeDeceleration();
  // Kept for the kinds that set their speed from elsewhere: leaves State.Mph as it is.
  void SetMph() {}
};

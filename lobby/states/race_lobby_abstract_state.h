// RaceLobbyAbstractState: the base of the race lobby's states. The lobby manager holds one state
// at a time; its State setter calls Exit on the old state and Enter on the new one, and its
// engine component calls the current state's Execute with the frame time every frame. State clocks
// read the engine's unscaled time, as the challenge states' do. Main thread only.
#pragma once

#include <string_view>

class RaceLobbyManager;

class RaceLobbyAbstractState {
 public:
  virtual ~RaceLobbyAbstractState() = default;

  // The class name ("RaceLobbyMPIdleState", ...).
  virtual std::string_view ClassName() const = 0;

  // The owning manager, set by the base Enter (null before; the manager outlives its states).
  RaceLobbyManager* raceLobbyManager = nullptr;
  // Engine seconds (unscaled) at the base Enter.
  double StartTime = 0;

  // Seconds since the base Enter.
  virtual double ElapsedTime() const;
  virtual void Exit() {}
  virtual void Execute(double /*deltaTime*/) {}
  // Stores the manager and the start time.
  virtual void Enter(RaceLobbyManager* manager);
};

// IRace: a race as its manager, resolvers, results builder and post-race update see it, whatever
// its kind (computer, live, tutorial, spectator). RaceState is the race state machine's state.
// Main thread only.
#pragma once

#include <cstdint>

class PlayerRaceCarModel;
class RaceCarModel;
class RaceControlsView;

enum class RaceState : int32_t {
  Staging = 0,
  Countdown = 1,
  Racing = 2,
  Finished = 3,
  None = 4,      // a new race's current state
  Pending = -1,  // no state requested
};

class IRace {
 public:
  virtual ~IRace() = default;

  virtual PlayerRaceCarModel* PlayerCarModel() const = 0;
  virtual RaceCarModel* OpponentCarModel() const = 0;
  virtual RaceCarModel* RaceCar1() const = 0;
  virtual RaceCarModel* RaceCar2() const = 0;
  virtual RaceCarModel* WinningCar() const = 0;
  virtual RaceCarModel* LosingCar() const = 0;
  virtual bool BothCarsFouled() const = 0;
  virtual bool BothCarsDisqualified() const = 0;

  // 0 live, 1 computer, 2 tutorial, 3 spectator.
  virtual int32_t RaceType() const = 0;
  virtual void SetRaceType(int32_t type) = 0;
  // The HUD, or null (none given, or destroyed since).
  virtual ::RaceControlsView* RaceControlsView() const = 0;
  virtual void SetRaceControlsView(::RaceControlsView* view) = 0;
  virtual int32_t NumOfPerfectShifts() const = 0;
  virtual void SetNumOfPerfectShifts(int32_t count) = 0;
  virtual bool GotPerfectLaunch() const = 0;
  virtual void SetGotPerfectLaunch(bool value) = 0;
  virtual bool UsedNitrous() const = 0;
  virtual void SetUsedNitrous(bool value) = 0;
  virtual double FpsDuringRace() const = 0;
  virtual void SetFpsDuringRace(double fps) = 0;

  // Once per engine frame.
  virtual void OnUpdate() = 0;
  // Once per engine fixed step.
  virtual void Step() = 0;
  virtual void StartRaceEngine() = 0;
  virtual void StartRaceCountdown() = 0;
  virtual void StopRaceEngineWithFade(bool fade) = 0;
  virtual void CleanUp() = 0;
};

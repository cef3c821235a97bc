// UnityCopyCarProcess: copies the car shown in one slot into another (the race setups load the
// player's car into the staging slot and copy it into the player's slot); the copy's definition
// carries the step's request id, on which the step completes. An empty slot on either side
// shows the restart alert. UnityInitCarSoundsProcess and UnityInitDynamicCubemapsProcess wait
// for the next load notification of any car. Main thread only.
#pragma once

#include <cstdint>

#include "app/unity/steps/unity_car_load_step.h"

class UnityCopyCarProcess : public UnityCarLoadStep {
 public:
  UnityCopyCarProcess(int32_t fromPosition, int32_t toPosition, bool isRaceReady)
      : UnityCarLoadStep("UnityCopyCarProcess"),
        fromPosition(fromPosition),
        toPosition(toPosition),
        isRaceReady(isRaceReady) {}

  void Abort() override;

  int32_t fromPosition = 0;
  int32_t toPosition = 0;
  bool isRaceReady = false;
  int32_t requestID = -1;

 protected:
  void Process() override;
  bool Matches(const CarDefinition& definition) const override;
  void CarLoadFailed() override;

 private:
  void CopyCar();
};

// Completes on the first CarLoadedNotification, whatever car it reports.
class UnityInitCarSoundsProcess : public AbstractProcess, public NotificationObserver {
 public:
  UnityInitCarSoundsProcess() = default;
  void Abort() override;

 protected:
  void Process() override;
  void CarLoaded();
};

// The same wait; the position is not kept, and Abort is the plain one.
class UnityInitDynamicCubemapsProcess : public AbstractProcess, public NotificationObserver {
 public:
  explicit UnityInitDynamicCubemapsProcess(int32_t /*carPosition*/) {}

 protected:
  void Process() override;
  void CarLoaded();
};

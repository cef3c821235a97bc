// SpectatorRace: two computer cars raced for the player to watch. Both start 1500 ms after the
// race starts (no staging lights); car 1 carries the engine sound, which winds down after its
// finish cinematic starts. Over when both cars finished and the cinematic is complete. Main
// thread only.
#pragma once

#include "race/abstract_race.h"

class SpectatorRace : public AbstractRace {
 public:
  static constexpr double kWindDownFloorRpm = 751.0;
  static constexpr double kMinWindDownRpmPerStep = 20.0;

  SpectatorRace(const RaceCarData& car1Data, double car1ElapsedTime, double car1ReactionTime,
                const RaceCarData& car2Data, double car2ElapsedTime, double car2ReactionTime,
                std::shared_ptr<CheatDetectionStrings> cheatStrings, CompletionAction completion);

  void CleanUp() override;

  bool finishCameraStarted = false;
  double windDownRpm = 0.0;
  double windDownRpmPerStep = 0.0;

 protected:
  void EndRaceIfOver() override;
  void OnFinishLineCameraStart() override;
  void NotifyViewOfCarPositions() override;
  void UpdateComputerCar(ComputerRaceCarModel& car) override;
  void OnStateWasSwitchedToRacing() override {}
  void OnStateWasSwitchedToCountdown() override;

 private:
  void SpectatorCar1CrossedFinishLine();

  RaceCarModelEvent::Subscription car1Finish_;
};

// ComputerRaceCarModel: a computer car that replays a run the automated driver computed before
// the race, stretched so that it leaves the line after its reaction time and crosses 1320 ft
// after its target ET. ComputerRaceCarRunGenerator computes that run's per-step distances and
// rpm values. One thread at a time.
#pragma once

#include <vector>

#include "model/race_car_data.h"
#include "race/race_car_model.h"

class ComputerRaceCarRunGenerator {
 public:
  ComputerRaceCarRunGenerator() = default;
  ComputerRaceCarRunGenerator(const RaceCarData& data, double reactionTime, double elapsedTime);

  std::vector<double> Deltas;  // ft per step
  std::vector<double> Rpms;
  double TrapSpeed = 0;  // mph

  void PopulateResultsWithRaceCarData(const RaceCarData& data, double reactionTime,
                                      double elapsedTime);
};

class ComputerRaceCarModel : public RaceCarModel {
 public:
  ComputerRaceCarModel(RaceCarData data, double elapsedTime, double reactionTime);

  std::vector<double> RunDeltas;
  std::vector<double> RunRpms;
  RaceCarData RunData;
  size_t RunIndex = 0;
  double TargetElapsedTime = 0;
  double PriorDistance = 0;
  int StepsRun = 0;

  // Builds the run; called once right after construction.
  void GenerateRun();
  // One physics step.
  void UpdatePhysics();

 private:
  void UpdateDistance();
  void CrossStartingLineOnce();
  void CrossSixtyFeetOnce();
  void CrossFinishLineOnce();
};

// A live opponent: the race places it from the opponent's messages.
class HumanOpponentRaceCarModel : public RaceCarModel {
 public:
  HumanOpponentRaceCarModel() = default;

  bool FinishValuesSet = false;

  // Once the car is at the finish, its ET is the race time less its reaction time (set once).
  void SetOpponentFinishValuesIfDone(double raceTime);
};

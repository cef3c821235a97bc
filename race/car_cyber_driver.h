// CarCyberDriver: the automated driver. It drives fresh PlayerRaceCarModels built from one
// RaceCarData through simulated quarter-mile runs: revs at the line, lets go at a chosen rpm,
// presses nitrous at a chosen step and shifts at a fixed rpm or when the next gear gives more
// thrust. Its runs give a car's ET and trap speed and, when sampled, its position curve; a
// search over launch rpm, nitrous step and gearing is part of it. One thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/race_car_data.h"
#include "race/player_race_car_model.h"
#include "race/race_archiver.h"
#include "race/race_controls_state.h"
#include "race/race_positional_data.h"

class CarCyberDriver {
 public:
  // Every run builds its own model from data; the owner only binds the first model to its car.
  CarCyberDriver(const RaceCarOwner* owner, RaceCarData data);

  // Runs. Each builds a fresh model from Data; the result is true unless the run could not start.
  bool doNormalRunWithNOS(bool useNitrous) { return doNormalRunWithNOS(useNitrous, false); }
  bool doNormalRunWithNOS(bool useNitrous, bool unlimitedNitrous);
  bool doIdealRunWithNOS(bool useNitrous, bool unlimitedNitrous, bool flag);
  std::vector<RacePositionalData> DoRunAndReturnPositionalData();
  std::vector<RacePositionalData> doNoNOSRunAndReturnPositionalData();
  std::vector<RacePositionalData> doNoNOSIdealRunAndReturnPositionalData();
  std::vector<RacePositionalData> doAllNOSIdealRunAndReturnPositionalData();

  bool Run(double launchRpm, int nitrousStep, bool flag);
  bool Update(double dt);
  bool RunIsComplete();
  // Holds the car on the brake with the gas pressed until it reaches the rpm (then lets the
  // engine fall back to it). False, with an error logged, when the engine cannot get there.
  bool RevCarToRPM(double rpm);
  void UpdateCarControls();
  void PrepareCar();
  void UnprepareCar();
  void ResetCar();

  double PerfectLaunchRPM() const { return car->PerfectLaunchRPM; }
  double LaunchRPMRange() const { return car->LaunchRPMRange; }
  double StockPerfectLaunchRPM() const { return car->StockPerfectLaunchRPM; }

  // The search. Each returns false or nothing, with an error logged, for a car it cannot tune.
  bool DoRunWithBestLaunchAndNOSCalcRatios(double minFinalRatio, double maxFinalRatio);
  void FindIdealFinalGearRatio(double launchRpm, int nitrousStep);
  void FindIdealGearRatios(double launchRpm, int nitrousStep);
  void CompressGearRatios(double fraction);
  std::optional<int> FindIdealNOSStep(double launchRpm);
  std::optional<double> FindIdealLaunchRPM();
  bool DoRunInHighestGear();

  // mph cut (not rounded) to two decimals: 97.4999 gives 97.49.
  static double CutToHundredths(double mph);

  RaceControlsState Controls;
  RaceCarData Data;
  std::optional<std::vector<RacePositionalData>> PositionalData;
  std::unique_ptr<PlayerRaceCarModel> car;
  std::vector<double> ExecutedShifts;
  std::vector<double> BestGearRatios;
  double BestFinalGearRatio = 0;
  double TrialFinalGearRatio = 0;
  double BestET = 50;
  double MinFinalGearRatio = 0;
  double MaxFinalGearRatio = 0;
  double RunLength = 1320;
  double ShiftRpm = 0;
  bool ShiftOnRevLimit = false;
  bool UseIdealShifts = false;
  double ElapsedTime = 0;
  bool HitRedlineOnHighestGear = false;
  bool CarHadDamageEnabled = false;
  double BailoutET = 45;
  double TrapSpeed = 0;

  // Settable values the runs leave as they are (ResetCar copies CarWasAutomatic to the car).
  int SampleFrequency = 30;
  double eT = 0;
  double CorrectedET = 0;
  int SampleCount = 0;
  double CarFirstMovedTime = 0;
  bool CarPreviousLaunchControl = false;
  double CarPreviousShiftDelay = 0;
  bool CarWasAutomatic = false;
  std::shared_ptr<RaceArchiver> Archiver;

 private:
  void NewCar();
  // The top of the perfect window stands on the rev limiter at most.
  bool RunAt(double launchRpm, bool useNitrous, bool unlimitedNitrous);
  std::vector<RacePositionalData> SampledRun(double runLength, bool ideal, bool useNitrous,
                                             bool unlimitedNitrous);
  bool IdealShiftIsDue();
  // RevCarToRPM without the report.
  bool RevQuietly(double rpm);
  // Revs a fresh car to rpm, lets go and runs one step: true when the wheels do not spin.
  bool LaunchTrialPasses(double rpm);
};

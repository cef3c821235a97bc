// RaceCarData: the physical description of one car for one race (torque table by 100 rpm,
// gearing, weight, grip, drag, nitrous and boost). A plain value; copy it freely.
#pragma once

#include <cstdint>
#include <vector>

// Drive type 2 never spins its wheels at launch; 0 and 1 behave alike in the physics.
enum class DriveType : int32_t { RearWheel = 0, FrontWheel = 1, AllWheel = 2 };

// One point of a catalogue engine's torque curve.
struct EngineTorquePoint {
  int32_t Rpm = 0;
  double Torque = 0.0;  // lb-ft
};

struct RaceCarData {
  std::vector<double> GearRatios;  // first gear first; the count is the number of gears
  std::vector<double> TqArray;     // lb-ft at 0, 100, 200 ... rpm
  int32_t EngineID = 0;
  double EngineHpFromDB = 0.0;
  double StockWeight = 0.0;  // lb
  int32_t StockRedLine = 0;
  int32_t RedLine = 0;
  int32_t RevLimiter = 0;
  double FinalGearRatio = 0.0;
  bool LaunchControl = false;
  int32_t CarID = 0;
  double MechanicBoostHPIncreasePercent = 0.0;
  double MaxET = 0.0;
  int32_t StockPerfectLaunchRPM = 0;
  int32_t EngineDamage = 0;
  int32_t BlowOffStage = 0;
  int32_t SuperChargerStage = 0;
  double WeightIncrease = 0.0;   // lb added by parts, tyre and wheel
  double HpIncrease = 0.0;       // hp of engine parts outside the forced-induction kit
  double BoostHPIncrease = 0.0;  // hp of the forced-induction kit's engine parts
  double DetuneHp = 0.0;         // percent
  double GripIncrease = 0.0;     // hp the tyres put down at launch
  ::DriveType driveType = ::DriveType::RearWheel;
  int32_t StockBoostType = 0;  // 0 none; 1 and 2 are stock forced induction
  bool HasTurboCharger = false;
  bool HasSuperCharger = false;
  double ShiftDelay = 0.0;  // s per gear change
  double NitrousShotSize = 0.0;
  double NitrousTankSize = 0.0;
  double DragRating = 0.0;
  double HpReduction = 0.0;  // hp lost to engine stress, 0 or negative

  double Weight() const { return StockWeight + WeightIncrease; }
  double EstimatedHPUsingDBValues() const { return EngineHpFromDB + HpIncrease + BoostHPIncrease; }
};

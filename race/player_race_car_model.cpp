// PlayerRaceCarModel: building, loading, the dyno and forced induction.
#include "race/player_race_car_model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "foundation/juv_log.h"
#include "race/race_constants.h"
#include "race/race_math.h"

namespace {

// TorqueIndex's rule: 100 k - 50 is the least rpm whose rpm / 100.0 is k - 0.5 or more.
constexpr bool TorqueIndexThresholdsHold() {
  // Entry 0 has no lower threshold, so the check starts at 1, where 50 rpm must divide to at least
  // 0.5 and the next double below 50 to less.
  for (int k = 1; k < PlayerRaceCarModel::TorqueTableSize; ++k) {
    const double threshold = 100.0 * k - 50.0;
    // For a positive finite double, the bit pattern less one is the next smaller double.
    const double below = std::bit_cast<double>(std::bit_cast<uint64_t>(threshold) - 1);
    if (!(threshold / 100.0 >= k - 0.5) || !(below / 100.0 < k - 0.5)) return false;
  }
  return true;
}
static_assert(TorqueIndexThresholdsHold());

}  // namespace

// Meant only for an rpm outside entry k's own range. The result stays within the table because
// TorqueIndex has already dealt with rpm below 50 and from 9950 up.
size_t PlayerRaceCarModel::NeighbourTorqueIndex(double rpm, int32_t k) {
  return static_cast<size_t>(rpm >= 100.0 * k + 50.0 ? k + 1 : k - 1);
}

PlayerRaceCarModel::PlayerRaceCarModel() = default;

PlayerRaceCarModel::PlayerRaceCarModel(const RaceCarData& data,
                                       std::shared_ptr<CheatDetectionStrings> cheatStrings) {
  BuildPlayerRaceCarModel(nullptr, nullptr, &data, std::move(cheatStrings));
}

PlayerRaceCarModel::PlayerRaceCarModel(const RaceCarOwner& owner, const RaceCarInputs* loadFromCar,
                                       const RaceCarData* data,
                                       std::shared_ptr<CheatDetectionStrings> cheatStrings) {
  BuildPlayerRaceCarModel(&owner, loadFromCar, data, std::move(cheatStrings));
}

// Owner, inputs and data are each optional. When both inputs and data are given, the data is
// loaded last and its car values replace those from the inputs.
void PlayerRaceCarModel::BuildPlayerRaceCarModel(
    const RaceCarOwner* owner, const RaceCarInputs* loadFromCar, const RaceCarData* data,
    std::shared_ptr<CheatDetectionStrings> cheatStrings) {
  cheatDetectionStrings = std::move(cheatStrings);
  // The physics constants keep the values their declarations give them.
  LaunchRPMRange = 600.0;
  DamageEnabled = false;
  State = RaceCarState();
  Broken = false;
  if (owner != nullptr) {
    userCar = owner->userCar;
    userEngine = owner->userEngine;
    car = owner->car;
    engine = owner->engine;
    // Lasts only if nothing is loaded below, because a load sets Broken from its own data.
    Broken = owner->engineDamage > 0.0;
  }
  if (loadFromCar != nullptr) {
    if (!loadFromCar->ownerEffects) {
      JUVLog::Warning("PlayerRaceCarModel: owned car loaded without its owner's effects");
    }
    SetCarValuesFromRaceCarData(GetRaceCarDataValuesFromUserCar(*loadFromCar, nullptr));
  }
  if (data != nullptr) SetCarValuesFromRaceCarData(*data);
}

void PlayerRaceCarModel::SetCarValuesFromRaceCarData(const RaceCarData& data) {
  // The engine-damage indicator follows the same rule as a model built for an owned car.
  Broken = data.EngineDamage > 0;
  EngineID = data.EngineID;
  BlowOffStage = data.BlowOffStage;
  SuperChargerStage = data.SuperChargerStage;
  GearRatios = data.GearRatios;
  if (GearRatios.empty()) {
    JUVLog::Error("PlayerRaceCarModel: car " + std::to_string(data.CarID) + " has no gears");
  }
  FinalGearRatio = data.FinalGearRatio;
  if (data.TqArray.size() > TqArray.size()) {
    JUVLog::Warning("PlayerRaceCarModel: torque table of car " + std::to_string(data.CarID) +
                    " has " + std::to_string(data.TqArray.size()) +
                    " entries; those above 10000 rpm are ignored");
  }
  // The table has 101 entries, so longer data is cut to keep the copy from running past the end.
  std::copy_n(data.TqArray.begin(), std::min(data.TqArray.size(), TqArray.size()), TqArray.begin());
  RedLine = data.RedLine;
  StockRedLine = data.StockRedLine;
  RevLimiter = data.RevLimiter;
  StockBoostType = data.StockBoostType;
  HasTurboCharger = data.HasTurboCharger;
  HasSuperCharger = data.HasSuperCharger;
  // From this rpm up, CalculateBoostCreatedPower gives full boost: a stock red line of 7000 gives
  // 3500. The sweeps below depend on it.
  FullBoostRpm = 0.5 * StockRedLine;
  Weight = data.StockWeight + data.WeightIncrease;
  // Written as a negation so that NaN is reported too.
  if (!(Weight > 0.0)) {
    JUVLog::Error("PlayerRaceCarModel: car " + std::to_string(data.CarID) +
                  " has no weight; it will not accelerate");
  }
  StockWeight = data.StockWeight;
  DriveType = data.driveType;
  Grip = data.GripIncrease;
  StockPerfectLaunchRPM = data.StockPerfectLaunchRPM;
  MechanicBoostHPIncreasePercent = data.MechanicBoostHPIncreasePercent;

  // A reload measures the unboosted engine again, as a new model does.
  BoostSetting = 0.0;
  BoostOffset = 0.0;
  BoostSlope = 0.0;
  HpPercentIncrease = 0.0;
  // The order matters: this sweep leaves the plain engine's peak in MaxHp, the search adds boost
  // on top of it, and only then do the other gains become a fraction of the boosted peak. With a
  // 400 hp peak, 100 from boost and an HpIncrease of 50, the fraction is 50 / 500 = 0.1 and the
  // last sweep peaks near 550.
  GenerateDynoArray();
  SearchBoostSetting(data.BoostHPIncrease, true);
  // A positive HpReduction counts as 0, so this term can only lower power; a mechanic boost of 5
  // adds 0.05.
  HpPercentIncrease =
      GetHPPercentageIncrease(data.HpIncrease + RaceMath::Min(data.HpReduction, 0.0)) +
      MechanicBoostHPIncreasePercent / 100.0;
  HorsepowerIncrease = data.HpIncrease;
  BoostHPIncrease = data.BoostHPIncrease;
  GenerateDynoArray();

  DetuneHp = data.DetuneHp;
  ShiftDelay = data.ShiftDelay;
  NOSShotSize = data.NitrousShotSize;
  NitrousTankSize = data.NitrousTankSize;
  // SetInitialValues does not refill the tank, so a load does it here.
  State.NitrousRemaining = NitrousTankSize;
  DragCoefficient = 0.33 + 0.042 * data.DragRating;
  HasLaunchControl = data.LaunchControl;
  SetInitialValues();
}

void PlayerRaceCarModel::SetInitialValues() {
  BrakeWasHeld = false;
  State.Gear = 1;
  State.NitrousEngaged = 0;
  State.Slipping = false;
  State.Hp = 0.0;
  State.Distance = 0.0;
  State.Velocity = 0.0;
  State.Acceleration = 0.0;
  State.WheelSpeed = 0.0;
  State.FreeRevSpeed = 0.0;
  State.Mph = 0.0;
  ReactionTime = 0.0;
  ElapsedTime = 0.0;
  TrapSpeed = 0.0;
  PreviousRpm = 1000.0;
  FullSlipTime = 0.0;
  LaunchThrustMultiplier = 1.0;
  launchState = LaunchState::NotLaunched;
  BrakeDeceleration = -100.0;
  DeltaTime = RaceConstants::ModelStep;
  // Also looks up torque and engine braking, so the torque table must be loaded by now.
  SetRpm(IdleRPM);
  ShiftRpmDecayPerStep = DefaultShiftRPMDecayRate;
  IsAutomatic = false;
  // The rest of the run, so that a reloaded model starts its next run afresh.
  State.Shifting = false;
  State.ShiftTime = 0.0;
  State.WasShifting = false;
  LaunchElapsed = 0.0;
  LaunchDuration = 0.0;
  DisplayRpmStep = 0.0;
  DisplayTargetSet = false;
  DisplayTargetRpm = 0.0;
  WasPerfectLaunch = false;
  RpmTweenStarted = false;
  RpmTweenStep = 0.0;
}

void PlayerRaceCarModel::ResetDeltaTimeToDefault() {
  DeltaTime = RaceConstants::ModelStep;
}

void PlayerRaceCarModel::GenerateDynoArray() {
  if (State.Torque == 0.0) UpdateTorque();
  MaxHp = 0.0;
  MaxTorque = 0.0;
  LaunchRPMRange = 1200.0;
  PerfectLaunchRPM = RedLine;
  bool thresholdFound = false;
  DynoArray.clear();
  DynoArray.reserve(TorqueTableSize);
  // Ends at the rev limiter or 10000 rpm, whichever is lower: a limiter of 7250 gives 73 entries,
  // 0 to 7200.
  for (int i = 0; i <= 100 && 100 * i <= RevLimiter; ++i) {
    // SetRpm raises anything under idle to idle, so with 750 the entries 0 to 7 repeat one
    // reading. Reading State.Rpm back below also keeps the division by rpm away from 0.
    SetRpm(100.0 * i);
    CalculateBoostCreatedPower();
    const double rpm = State.Rpm;
    double hp = State.Torque * rpm / TqFlyFactor;
    hp = hp + hp * State.BoostFraction;
    hp = hp + hp * HpPercentIncrease;
    const double torque = hp * TqFlyFactor / rpm;
    // The first rpm at which power reaches Grip becomes the launch target, held to the red line.
    // If none does, the red line and the 1200 range set above stand.
    if (!thresholdFound && hp >= Grip) {
      thresholdFound = true;
      PerfectLaunchRPM = rpm > RedLine ? static_cast<double>(RedLine) : rpm;
      double f = 1.0;
      if (!(StockPerfectLaunchRPM < 0.00001)) {
        // A target of 3300 against a stock 3000 gives 1.2, which widens a stock range of 600 to
        // 720.
        f = 1.0 + 2.0 * (PerfectLaunchRPM - StockPerfectLaunchRPM) / StockPerfectLaunchRPM;
      }
      LaunchRPMRange = RaceMath::Min(RaceMath::Max(StockLaunchRPMRange * f, 200.0), 1200.0);
    }
    MaxHp = RaceMath::Max(MaxHp, hp);
    MaxTorque = RaceMath::Max(MaxTorque, torque);
    DynoArray.push_back(torque);
  }
}

// Must follow every change of BoostSetting and precede the sweep. In the turbocharger case boost
// starts at 0.7 / 1.7, about 41 percent, of FullBoostRpm; in the other it rises from zero rpm.
// Both reach BoostSetting times 7.5 percent at full boost, since 1.7 - 0.7 = 1.
void PlayerRaceCarModel::InitBoost() {
  if (StockBoostType == 0 && HasTurboCharger) {
    BoostOffset = 0.7 * BoostSetting;
    BoostSlope = 1.7 * BoostSetting;
  } else {
    BoostOffset = 0.0;
    BoostSlope = BoostSetting;
  }
}

double PlayerRaceCarModel::GetHPPercentageIncrease(double hp) const {
  return MaxHp > 0.0 ? hp / MaxHp : 0.0;
}

// MaxHp must hold the unboosted peak at the call, as the search takes it for its base. Passing
// false forces a sweep, since the dyno may not match the present settings.
bool PlayerRaceCarModel::CalculateBoostSetting(double target) {
  return SearchBoostSetting(target, false);
}

bool PlayerRaceCarModel::SearchBoostSetting(double target, bool dynoIsCurrent) {
  const double base = MaxHp;
  constexpr double tolerance = 0.01;
  const std::array<uint64_t, 3> swept = {std::bit_cast<uint64_t>(BoostSetting),
                                         std::bit_cast<uint64_t>(BoostOffset),
                                         std::bit_cast<uint64_t>(BoostSlope)};
  // First guess: a unit of setting adds 7.5 percent at full boost, so 75 hp over a 500 hp base
  // gives 2. A peak below FullBoostRpm gets less than that, and the loop makes up the difference.
  BoostSetting = base > 0.0 ? target / base * 100.0 / 7.5 : 0.0;
  InitBoost();
  // A sweep with the very values of the last one (a car without forced induction) would give
  // its figures again.
  const std::array<uint64_t, 3> now = {std::bit_cast<uint64_t>(BoostSetting),
                                       std::bit_cast<uint64_t>(BoostOffset),
                                       std::bit_cast<uint64_t>(BoostSlope)};
  if (!dynoIsCurrent || now != swept) GenerateDynoArray();
  double step = 1.0;
  enum class Move { None, Up, Down } previous = Move::None;
  int moves = 0;
  // The goal is a MaxHp within 0.01 hp of base + target.
  while (MaxHp - target < base - tolerance || MaxHp - target > base + tolerance) {
    if (moves == MaxBoostSearchMoves) {
      // The last setting tried and its dyno stay in place, and SetCarValuesFromRaceCarData carries
      // on with them.
      JUVLog::Error("PlayerRaceCarModel: no boost setting gives engine " +
                    std::to_string(EngineID) + " " + std::to_string(target) + " hp more than its " +
                    std::to_string(base) + " hp; kept boost setting " +
                    std::to_string(BoostSetting));
      return false;
    }
    ++moves;
    if (MaxHp - target < base - tolerance) {
      BoostSetting += step;
      // The step halves only when the direction turns, and after the move is made: up 1, down 1,
      // up 0.5, down 0.25.
      if (previous == Move::Down) step /= 2.0;
      previous = Move::Up;
    } else {
      BoostSetting -= step;
      if (previous == Move::Up) step /= 2.0;
      previous = Move::Down;
    }
    InitBoost();
    GenerateDynoArray();
  }
  return true;
}

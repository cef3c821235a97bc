// PlayerRaceCarModel: the physics model of a car driven step by step (the player's car, and
// every car the automated driver runs). It is loaded from a RaceCarData, measures its dyno
// curve, finds its forced-induction setting, and advances one fixed step at a time.
// Pure (no clock, no randomness); one thread at a time (const readings keep values they derive).
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/race_car_data.h"
#include "race/cheat_detection_strings.h"
#include "race/race_car_inputs.h"
#include "race/race_car_model.h"
#include "race/race_controls_state.h"
#include "race/race_math.h"

// A value worked out from a few of a model's settings, worked out again only when one of them
// has changed (compared bit for bit, so that NaN and -0 are kept apart as they would be).
template <size_t N>
class SettingsDerivedValue {
 public:
  template <typename Compute>
  double Get(const std::array<double, N>& settings, Compute compute) {
    std::array<uint64_t, N> key;
    for (size_t i = 0; i < N; ++i) key[i] = std::bit_cast<uint64_t>(settings[i]);
    if (!known_ || key != key_) {
      key_ = key;
      value_ = compute();
      known_ = true;
    }
    return value_;
  }

 private:
  bool known_ = false;
  std::array<uint64_t, N> key_{};
  double value_ = 0.0;
};

// The owned car a model is bound to, with the one value the model reads of it.
struct RaceCarOwner {
  std::shared_ptr<UserCar> userCar;
  std::shared_ptr<UserEngine> userEngine;
  std::shared_ptr<Car> car;
  std::shared_ptr<Engine> engine;
  double engineDamage = 0.0;  // the user engine's Damage
};

class PlayerRaceCarModel final : public RaceCarModel {
 public:
  enum class LaunchState : int32_t {
    NotLaunched = 0,
    Perfect = 1,
    Wheelspin = 2,
    Bog = 3,
    Normal = 4
  };
  static constexpr int TorqueTableSize = 101;  // 0 to 10000 rpm by 100
  static constexpr int MaxBoostSearchMoves = 1000;

  // A model with its torque table only; load it with SetCarValuesFromRaceCarData.
  PlayerRaceCarModel();
  // The races' model: loaded from the data.
  explicit PlayerRaceCarModel(const RaceCarData& data,
                              std::shared_ptr<CheatDetectionStrings> cheatStrings = nullptr);
  // A model bound to an owned car; loaded from the car's values when they are given (with the
  // owner's effects), then from data when it is given.
  PlayerRaceCarModel(const RaceCarOwner& owner, const RaceCarInputs* loadFromCar,
                     const RaceCarData* data = nullptr,
                     std::shared_ptr<CheatDetectionStrings> cheatStrings = nullptr);

  // The RaceCarData of an owned car as if exactly the given parts, kit, tyre and wheel were
  // fitted; fills cheatStrings when given. With torqueSource the torque table is its TqArray
  // instead of the engine's curve.
  static RaceCarData GetRaceCarDataValuesFromUserCar(const RaceCarInputs& inputs,
                                                     CheatDetectionStrings* cheatStrings,
                                                     const RaceCarData* torqueSource = nullptr);

  void BuildPlayerRaceCarModel(const RaceCarOwner* owner, const RaceCarInputs* loadFromCar,
                               const RaceCarData* data,
                               std::shared_ptr<CheatDetectionStrings> cheatStrings);
  void SetCarValuesFromRaceCarData(const RaceCarData& data);
  void SetInitialValues();
  void GenerateDynoArray();
  // Finds the boost setting whose dyno maximum is the unboosted maximum plus boostHpIncrease;
  // false (and an error logged) when the search gave up after MaxBoostSearchMoves moves.
  bool CalculateBoostSetting(double boostHpIncrease);
  void InitBoost();
  double GetHPPercentageIncrease(double hp) const;
  void CalculateBoostCreatedPower() {
    // Without boost (no stock boost, slope +0, offset 0) the formula below gives +0 for every
    // finite rpm of positive sign over a positive full-boost rpm (the ratio r is then +0 to 1):
    // its two divisions are left out of the step. Other rpms (-0 gives -0, NaN gives NaN) and
    // boosted cars go through it.
    if (StockBoostType != 1 && StockBoostType != 2 && std::bit_cast<uint64_t>(BoostSlope) == 0 &&
        BoostOffset == 0.0 && FullBoostRpm > 0.0 && std::isfinite(State.Rpm) &&
        !std::signbit(State.Rpm)) {
      State.BoostFraction = 0.0;
      return;
    }
    const double r = RaceMath::Min(State.Rpm / FullBoostRpm, 1.0);
    double b;
    if (StockBoostType == 1 || StockBoostType == 2) {
      b = (1.7 * r - 0.7) * BoostSetting * 7.5 / 100.0;
    } else {
      b = (r * BoostSlope - BoostOffset) * 7.5 / 100.0;
    }
    State.BoostFraction = b < 0.0 ? 0.0 : b;
  }
  void SetRpm(double rpm) override {
    State.Rpm = rpm;
    UpdateTorque();
  }
  // Rpm held within idle and 10001; torque and engine braking of the table's nearest entry.
  void UpdateTorque() {
    if (State.Rpm == 0.0 || State.Rpm < IdleRPM) {
      State.Rpm = IdleRPM;
    } else if (State.Rpm > 10001.0) {
      State.Rpm = 10001.0;
    }
    State.Torque = TqArray[TorqueIndex(State.Rpm)];
    State.EngineBraking = -(State.Torque + 200.0);
  }
  void ResetDeltaTimeToDefault();

  // The fixed step and its parts.
  void Step(const RaceControlsState& controls, double dt);
  bool SetGearValuesWithState(const RaceControlsState& controls);
  bool GearUp();
  bool GearDown();
  void UpdateCarInGearNoBrake(double throttle, double gr);
  void SetLaunchStateByRPM();
  // Inline, so that the automated driver's trials of the next gear inline them too.
  double GetAppliedWheelThrust(RaceCarState& state, double throttle, double gr) const {
    return WheelThrust(state, throttle, gr, true);
  }
  // The same thrust on a trial state whose nitrous left is not needed afterwards: the tank is
  // not drawn on.
  double TrialWheelThrust(RaceCarState& state, double throttle, double gr) const {
    return WheelThrust(state, throttle, gr, false);
  }
  double CalculateRpm(double wheelSpeed, double gr) const {
    return wheelSpeed / (GConvSlipA * TireRadius) * gr * 50.0 *
           (FinalGearRatio * RpmGearConversion);
  }
  double nitrousReductionPerStep() const {
    return nitrousReduction_.Get({RaceEngineUpdatesPerSecond, NOSShotSize}, [this] {
      const double k = RaceEngineUpdatesPerSecond > 0.0 ? 60.0 / RaceEngineUpdatesPerSecond : 1.0;
      return k * NOSShotSize / 10000.0 * 2.0;
    });
  }
  void UpdateDisplayRPMDownTween();

  // Readings.
  int32_t GearValue() const { return State.Gear; }
  bool IsShifting() const { return State.Shifting; }
  bool IsSlipping() const { return State.Slipping; }
  bool IsMoving() const { return State.Velocity > 0.0; }
  bool CanShiftUp() const { return State.Gear < static_cast<int32_t>(GearRatios.size()); }
  bool HasNitrous() const { return NitrousTankSize > 0.0 && NOSShotSize > 0.0; }
  bool IsNosInUse() const { return State.NitrousEngaged > 0 && State.NitrousRemaining > 0.0; }
  double NitrousPercentRemaining() const;
  double NosTimeRemainingInSeconds() const;
  double ShiftDelayTimeRemainingInSeconds() const;
  double ElapsedSlipTime() const;
  double EstimatedSlipTime() const;
  // The ratio of the current gear (first gear's in neutral); 0 for a car without gears.
  double CurrentGearRatio() const {
    if (GearRatios.empty()) return 0.0;
    const auto last = static_cast<int32_t>(GearRatios.size()) - 1;
    const int32_t index = State.Gear - 1 < 0 ? 0 : (State.Gear - 1 > last ? last : State.Gear - 1);
    return GearRatios[static_cast<size_t>(index)];
  }

  // Constants.
  double Gravity = 32.1768;
  double DensityOfAir = 0.00251;
  double FrontalArea = 22.3;
  double TireRadius = 0.6;
  double GConvSlipA = 6.28;
  double RpmGearConversion = 0.85;
  double RevLimiterDeceleration = -30.0;
  double TqFlyFactor = 5252.0;
  double IdleRPM = 750.0;
  double DefaultShiftRPMDecayRate = 7000.0;
  double ClutchEngagementMin = 0.1;
  double ClutchFeather = 0.125;
  double RaceEngineUpdatesPerSecond = 30.0;
  double StockLaunchRPMRange = 600.0;

  // Car values.
  std::vector<double> GearRatios;
  std::array<double, TorqueTableSize> TqArray{};
  double Weight = 0.0;
  double StockWeight = 0.0;
  int32_t StockRedLine = 0;
  int32_t RedLine = 0;
  int32_t RevLimiter = 0;
  double DetuneHp = 0.0;
  double Grip = 0.0;
  ::DriveType DriveType = ::DriveType::RearWheel;
  double NOSShotSize = 0.0;
  double NitrousTankSize = 0.0;
  double FinalGearRatio = 0.0;
  double ShiftDelay = 0.0;
  double HorsepowerIncrease = 0.0;
  double BoostHPIncrease = 0.0;
  double StockPerfectLaunchRPM = 0.0;
  double MechanicBoostHPIncreasePercent = 0.0;
  int32_t StockBoostType = 0;
  bool HasTurboCharger = false;
  bool HasSuperCharger = false;
  bool HasLaunchControl = false;
  int32_t BlowOffStage = 0;
  int32_t SuperChargerStage = 0;

  // Derived values.
  double FullBoostRpm = 0.0;
  double DragCoefficient = 0.0;
  double HpPercentIncrease = 0.0;
  double BoostSetting = 0.0;
  double BoostOffset = 0.0;
  double BoostSlope = 0.0;
  double MaxHp = 0.0;
  double MaxTorque = 0.0;
  std::vector<double> DynoArray;
  double PerfectLaunchRPM = 0.0;
  double LaunchRPMRange = 0.0;

  // Run values.
  double DeltaTime = 0.0;
  bool BrakeWasHeld = false;
  double ShiftRpmDecayPerStep = 0.0;
  LaunchState launchState = LaunchState::NotLaunched;
  double LaunchThrustMultiplier = 1.0;
  double LaunchElapsed = 0.0;
  double LaunchDuration = 0.0;
  double FullSlipTime = 0.0;
  double PreviousRpm = 0.0;
  double DisplayRpmStep = 0.0;
  bool DisplayTargetSet = false;
  double DisplayTargetRpm = 0.0;
  bool WasPerfectLaunch = false;
  bool IsAutomatic = false;
  bool RpmTweenStarted = false;
  double RpmTweenStep = 0.0;

  // Flags set by others.
  bool IgnoreLaunchStates = false;
  bool TweenRPMDisplayDown = false;
  float TweenDisplayRPMAfterFinishTime = 0.0f;
  bool DamageEnabled = false;
  bool Broken = false;
  std::shared_ptr<CheatDetectionStrings> cheatDetectionStrings;

 private:
  // CalculateBoostSetting; dynoIsCurrent when the dyno was just swept with the boost values
  // as they are and nothing else changed since.
  bool SearchBoostSetting(double target, bool dynoIsCurrent);
  // The torque table's entry nearest rpm / 100 (halves away from zero), held within the table,
  // NaN giving the first: what RaceMath::RoundAwayToInt32(rpm / 100.0) and a clamp give, without
  // the division and the library call. That entry is k or more exactly when rpm / 100.0 (rounded)
  // is k - 0.5 or more, which is exactly when rpm is 100 k - 50 or more (checked for every entry
  // where the table is defined); a multiplication finds k to within one. The rare neighbour is
  // found apart, behind a branch: as a select it would put the checks on the way from the rpm to
  // the torque, which the next step waits for.
  static size_t TorqueIndex(double rpm) {
    if (!(rpm >= 50.0)) return 0;
    if (rpm >= 100.0 * (TorqueTableSize - 1) - 50.0) return TorqueTableSize - 1;
    const auto k = static_cast<int32_t>(rpm * 0.01 + 0.5);
    if (rpm >= 100.0 * k + 50.0 || rpm < 100.0 * k - 50.0) [[unlikely]]
      return NeighbourTorqueIndex(rpm, k);
    return static_cast<size_t>(k);
  }
  // k + 1 when rpm is at or above entry k's upper threshold, else k - 1.
  [[gnu::cold, gnu::noinline]] static size_t NeighbourTorqueIndex(double rpm, int32_t k);
  // force ÷ (Weight ÷ Gravity); 0 for a car without mass (its load logged the fault).
  double AccelerationFor(double force) const {
    const double mass = mass_.Get({Weight, Gravity}, [this] { return Weight / Gravity; });
    return mass > 0.0 ? force / mass : 0.0;
  }
  // Values of settings the step divides by, kept while the settings stay as they are.
  mutable SettingsDerivedValue<2> nitrousReduction_;
  mutable SettingsDerivedValue<2> mass_;
  mutable SettingsDerivedValue<1> detuneFactor_;
  // The step's parts, defined where the step is and inlined into it: no value of the step
  // leaves the registers for a call.
  [[gnu::always_inline]] inline void FreeRevStep(double throttle, double gr, double dt);
  [[gnu::always_inline]] inline void DrivingStep(double throttle, double gr, double dt);
  inline void LaunchPhase(double dt);
  // UpdateCarInGearNoBrake.
  [[gnu::always_inline]] inline void InGearStep(double throttle, double gr);
  // GetAppliedWheelThrust; defined below the class.
  [[gnu::always_inline]] inline double WheelThrust(RaceCarState& state, double throttle, double gr,
                                                   bool drawNitrous) const;
  [[gnu::cold]] static void WarnThrustAtZeroRpm();
};

inline double PlayerRaceCarModel::WheelThrust(RaceCarState& state, double throttle, double gr,
                                              bool drawNitrous) const {
  if (state.Slipping && HasLaunchControl) throttle = 0.0;
  state.Hp = state.Torque * state.Rpm / TqFlyFactor;
  if (state.NitrousEngaged == 1 && state.NitrousRemaining > 0.0) {
    state.NitrousHp = RaceMath::Min(NOSShotSize * state.Rpm / StockRedLine / 1.25, NOSShotSize);
    state.Hp = RaceMath::PlusFraction(state.Hp, state.BoostFraction);
    state.Hp = state.Hp + (state.Hp * HpPercentIncrease + state.NitrousHp);
    if (drawNitrous) state.NitrousRemaining -= nitrousReductionPerStep();
  } else {
    state.Hp = RaceMath::PlusFraction(state.Hp, state.BoostFraction);
    state.Hp = RaceMath::PlusFraction(state.Hp, HpPercentIncrease);
  }
  state.Hp = RaceMath::Times(
      state.Hp, detuneFactor_.Get({DetuneHp}, [this] { return (100.0 - DetuneHp) / 100.0; }));

  double driveForce = 0.0;
  if (state.Rpm != 0.0) {
    const double engineTorque = state.Hp * TqFlyFactor / state.Rpm;
    const double wheelTorque =
        RaceMath::Times(engineTorque, throttle) * gr * FinalGearRatio * RpmGearConversion;
    driveForce = wheelTorque / TireRadius;
  } else {
    WarnThrustAtZeroRpm();
  }
  double engineBraking = 0.0;
  if (8.0 * throttle < 1.0) engineBraking = (1.0 - 8.0 * throttle) * -state.EngineBraking;
  const double rolling = RaceMath::Max(0.016 * Weight + engineBraking, 0.0);
  const double inertia = 0.005 * Weight * state.Acceleration;
  const double aero = RaceMath::Max(
      DragCoefficient * FrontalArea * DensityOfAir * 0.5 * state.Velocity * state.Velocity +
          inertia,
      0.0);
  return driveForce - (rolling + aero);
}

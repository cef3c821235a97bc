// PlayerRaceCarModel: the fixed physics step, launch phases, gear changes and the tachometer.
#include <cmath>

#include "foundation/juv_log.h"
#include "race/player_race_car_model.h"
#include "race/race_math.h"

using RaceMath::Max;
using RaceMath::Min;
using RaceMath::Times;

// Advances the car by one step of dt: neutral or a held brake takes the free-rev path, anything
// else the driving path.
void PlayerRaceCarModel::Step(const RaceControlsState& controls, double dt) {
  DeltaTime = dt;
  const double gr = CurrentGearRatio();
  // Letting go of the brake hands the free-rev speed to the wheels. The next line overwrites the
  // record this test needs, so the order matters.
  if (BrakeWasHeld && !controls.Brake) State.WheelSpeed = State.FreeRevSpeed;
  BrakeWasHeld = controls.Brake;
  const double throttle = controls.Gas ? 1.0 : 0.0;
  if (controls.Nos) State.NitrousEngaged = 1;
  CalculateBoostCreatedPower();
  // Uses the velocity and acceleration left by the last step, so it must run before either path
  // changes them.
  State.StepDistance = State.Velocity * dt + 0.5 * State.Acceleration * dt * dt;
  if (State.Gear == 0 || controls.Brake) {
    FreeRevStep(throttle, gr, dt);
  } else {
    DrivingStep(throttle, gr, dt);
  }
  State.Distance += State.StepDistance;
  State.WasShifting = State.Shifting;
}

inline void PlayerRaceCarModel::FreeRevStep(double throttle, double gr, double dt) {
  RaceCarState& s = State;
  if (s.NitrousEngaged == 1 && s.NitrousRemaining > 0.0) {
    s.NitrousHp = Min(NOSShotSize * s.Rpm / StockRedLine / 1.25, NOSShotSize);
    s.Hp = s.Hp + s.Hp * s.BoostFraction;
    s.Hp = s.Hp + s.Hp * HpPercentIncrease;
    s.NitrousRemaining -= nitrousReductionPerStep();
  } else {
    s.Hp = s.Hp + s.Hp * s.BoostFraction;
    s.Hp = s.Hp + s.Hp * HpPercentIncrease;
  }
  s.Hp *= throttle;
  if (s.Rpm > RevLimiter + 200.0) s.Hp /= 2.0;
  const double force = s.Hp * TqFlyFactor / s.Rpm * gr * FinalGearRatio * 0.85 / 0.6;

  double resistance = 9.0 * s.EngineBraking;
  const double target = throttle * (StockRedLine + 1000.0);
  // In roughly the last 300 rpm below the target, resistance grows towards force so that the
  // engine eases in: with a target of 8000 and 7850 rpm, half of the surplus force is cancelled.
  if (s.Rpm > target - 299.0) {
    if (s.Rpm < target && force - resistance > 0.0) {
      resistance = resistance + (force - resistance) * (s.Rpm - (target - 300.0)) / 300.0;
    } else if (s.Rpm >= target) {
      resistance = -5.5 * s.EngineBraking;
    }
  }
  // With no gas both the target and the force are 0, so a negative resistance would speed the
  // engine up.
  if (resistance < 0.0 && throttle == 0.0) resistance = 0.0;
  double engineAcceleration = AccelerationFor(force - resistance);
  if (s.Rpm > RevLimiter) engineAcceleration = RevLimiterDeceleration;

  s.Acceleration = BrakeWasHeld ? BrakeDeceleration : -2.0;
  s.Velocity += s.Acceleration * dt;
  if (s.Velocity <= 0.0) {
    s.Velocity = 0.0;
    // Clearing the acceleration too keeps the next StepDistance from moving a stopped car
    // backwards.
    s.Acceleration = 0.0;
  }
  s.WheelSpeed = s.Velocity;

  s.FreeRevSpeed += engineAcceleration * dt;
  s.FreeRevSpeed = Min(Max(s.FreeRevSpeed, 5.0), 100.0);
  s.Rpm = CalculateRpm(s.FreeRevSpeed, gr);
  UpdateTorque();

  if (TweenRPMDisplayDown) {
    UpdateDisplayRPMDownTween();
  } else {
    s.DisplayRpm = s.Rpm;
  }
  s.DisplayRpm = Max(IdleRPM, s.DisplayRpm);
  s.Mph = s.Velocity * VToMph;
}

inline void PlayerRaceCarModel::DrivingStep(double throttle, double gr, double dt) {
  // When ShiftTime reaches ShiftDelay, Shifting is cleared and the in-gear step below runs within
  // this same call, without throttle.
  if (State.Shifting) {
    if (launchState != LaunchState::NotLaunched) launchState = LaunchState::Normal;
    State.Acceleration = 0.0;
    State.Slipping = false;
    State.ShiftTime += dt;
    if (State.ShiftTime >= ShiftDelay) {
      State.ShiftTime = 0.0;
      State.Shifting = false;
    }
    // WasShifting is still false in the first step of a shift, which is when the target is worked
    // out. The trial overwrites State, hence the save and restore. From 8000 to 6000 rpm in 0.2 s
    // with dt 0.02, the fall is 200 rpm per step.
    if (!State.WasShifting && ShiftDelay > 0.0) {
      // Where the engine will be once the new gear is in: a trial step on a copy.
      const RaceCarState real = State;
      InGearStep(throttle, gr);
      const double target = State.Rpm;
      State = real;
      State.ShiftTargetRpm = target;
      ShiftRpmDecayPerStep = (State.Rpm - State.ShiftTargetRpm) * dt / ShiftDelay;
    }
    throttle = 0.0;
    State.Rpm = Max(Max(State.Rpm - ShiftRpmDecayPerStep, State.ShiftTargetRpm), IdleRPM);
    State.DisplayRpm = State.Rpm;
  }
  if (!State.Shifting) {
    InGearStep(throttle, gr);
  } else if (State.NitrousEngaged == 1 && State.NitrousRemaining > 0.0) {
    State.NitrousRemaining -= nitrousReductionPerStep();
  }
}

// Has no dt of its own: it advances by the DeltaTime that the latest Step stored.
void PlayerRaceCarModel::UpdateCarInGearNoBrake(double throttle, double gr) {
  InGearStep(throttle, gr);
}

inline void PlayerRaceCarModel::InGearStep(double throttle, double gr) {
  const double dt = DeltaTime;
  RaceCarState& s = State;
  const double thrust = WheelThrust(s, throttle, gr, true);
  if (IgnoreLaunchStates) {
    launchState = LaunchState::Normal;
  } else if (launchState == LaunchState::NotLaunched) {
    SetLaunchStateByRPM();
  }
  LaunchPhase(dt);

  s.Acceleration = AccelerationFor(thrust);
  if (s.Velocity < 3.0 && s.Acceleration < 0.0) {
    s.Acceleration = 0.0;
  } else if (s.Velocity < 0.0) {
    s.Velocity = 0.0;
  }
  if (s.Rpm > RevLimiter) s.Acceleration = RevLimiterDeceleration;

  // The multiplier scales the speed gained but not State.Acceleration. Both speeds get the same
  // gain, so the slip between them stays as it was.
  const double gain = Times(s.Acceleration * dt, LaunchThrustMultiplier);
  s.Velocity += gain;
  s.WheelSpeed += gain;

  double slip = s.WheelSpeed - s.Velocity;
  // In the Normal phase, wheels that outrun the car lose a share of the slip each step: with
  // ClutchFeather 0.12 and a slip of 2 they lose 0.6. A smaller slip than 0.015, or another phase,
  // sets them to the car's speed.
  if (slip > 0.015 && launchState == LaunchState::Normal) {
    if (slip < 0.02) slip = 0.0;
    s.WheelSpeed -= (ClutchFeather + 0.18) * slip;
  } else {
    s.WheelSpeed = s.Velocity;
  }

  // Kept before SetRpm so that the next LaunchPhase can tell how far rpm climbed in this step.
  PreviousRpm = s.Rpm;
  SetRpm(CalculateRpm(s.WheelSpeed, gr));

  if (TweenRPMDisplayDown) {
    UpdateDisplayRPMDownTween();
  } else if (launchState == LaunchState::Normal) {
    s.DisplayRpm = s.Rpm;
  }
  s.Mph = s.Velocity * VToMph;
}

// Runs the phase picked by SetLaunchStateByRPM. A phase ends here only when its time is over and
// rpm has caught up with DisplayRpm, so the needle does not jump on the return to Normal.
inline void PlayerRaceCarModel::LaunchPhase(double dt) {
  RaceCarState& s = State;
  switch (launchState) {
    case LaunchState::Perfect: {
      LaunchElapsed += dt;
      if (LaunchElapsed >= LaunchDuration) LaunchThrustMultiplier = 1.0;
      if (s.Rpm >= s.DisplayRpm) {
        s.DisplayRpm = s.Rpm;
      } else {
        if (!DisplayTargetSet) {
          DisplayTargetRpm = Min(RedLine - 1000.0, s.DisplayRpm + (RedLine - s.DisplayRpm) / 2.0);
          DisplayTargetSet = true;
        }
        if (DisplayTargetRpm < s.DisplayRpm) {
          DisplayRpmStep = 0.0;
        } else if (s.Rpm == PreviousRpm) {
          // An engine held at one speed (at idle, say) needs endless steps to the target: the
          // quotient below is then infinite and the step its minimum.
          DisplayRpmStep = 10.0;
        } else {
          // Paces the needle to arrive together with the engine. With target 6500, rpm 3500 up
          // from 3400 and DisplayRpm 5000, 30 steps remain, so the needle moves 1500 / 30 = 50 per
          // step.
          const double stepsToTarget = (DisplayTargetRpm - s.Rpm) / (s.Rpm - PreviousRpm);
          DisplayRpmStep = Max(10.0, (DisplayTargetRpm - s.DisplayRpm) / stepsToTarget);
        }
        s.DisplayRpm += DisplayRpmStep;
      }
      if (s.Rpm >= s.DisplayRpm && LaunchElapsed >= LaunchDuration) {
        launchState = LaunchState::Normal;
      }
      break;
    }
    case LaunchState::Wheelspin:
      if (DriveType != ::DriveType::AllWheel) {
        if (!DisplayTargetSet) {
          DisplayTargetRpm = Max(s.Rpm, s.DisplayRpm - s.Rpm / 2.0);
          DisplayTargetSet = true;
        }
        DisplayRpmStep = Max(10.0, (s.DisplayRpm - DisplayTargetRpm) /
                                       (((DisplayTargetRpm - s.Rpm) / s.Rpm) - PreviousRpm));
        s.DisplayRpm = Max(s.DisplayRpm - DisplayRpmStep, s.Rpm);
        if (s.Slipping) {
          LaunchElapsed += dt;
          LaunchThrustMultiplier = LaunchElapsed >= FullSlipTime ? 1.0 : 0.2;
        }
        if (s.Rpm >= s.DisplayRpm && LaunchElapsed >= LaunchDuration) {
          s.Slipping = false;
          s.DisplayRpm = s.Rpm;
          launchState = LaunchState::Normal;
        }
        break;
      }
      // All-wheel drive plays its wheelspin like a bog: the needle falls by the DisplayRpmStep
      // fixed at launch until it meets rpm.
      [[fallthrough]];
    case LaunchState::Bog:
      LaunchElapsed += dt;
      s.DisplayRpm -= DisplayRpmStep;
      if (LaunchElapsed >= LaunchDuration) LaunchThrustMultiplier = 1.0;
      if (s.Rpm >= s.DisplayRpm) s.DisplayRpm = s.Rpm;
      if (LaunchElapsed >= LaunchDuration && s.Rpm >= s.DisplayRpm) {
        launchState = LaunchState::Normal;
      }
      break;
    default:
      s.Slipping = false;
      LaunchThrustMultiplier = 1.0;
      break;
  }
}

// Picks the phase from the rpm at launch. Both window edges count as Perfect: a PerfectLaunchRPM
// of 5000 with a range of 400 gives 4800 to 5200.
void PlayerRaceCarModel::SetLaunchStateByRPM() {
  const double p = PerfectLaunchRPM;
  const double halfWindow = LaunchRPMRange / 2.0;
  const double rpm = State.Rpm;
  const double dt = DeltaTime;
  if (rpm >= p - halfWindow && rpm <= p + halfWindow) {
    launchState = LaunchState::Perfect;
    WasPerfectLaunch = true;
    LaunchDuration = 0.5;
    LaunchThrustMultiplier = 1.7;
  } else if (rpm < p - halfWindow) {
    launchState = LaunchState::Bog;
    LaunchDuration = 0.25;
    // Grows from 1.0 at idle to 1.5 at 100 below the perfect rpm: with idle 1000 and perfect 5000,
    // 2950 rpm gives 1.25.
    LaunchThrustMultiplier =
        Min(1.0 + 0.5 * Max(0.0, (rpm - IdleRPM) / ((p - 100.0) - IdleRPM)), 1.5);
    DisplayRpmStep = (rpm - Max(rpm - 500.0, IdleRPM)) * dt / 0.5;
  } else if (DriveType == ::DriveType::AllWheel) {
    launchState = LaunchState::Wheelspin;
    const double multiplier =
        1.0 + 0.5 * (1.0 - Max(0.0, (rpm - (p + 100.0)) / (RedLine - (p + 100.0))));
    LaunchThrustMultiplier = Min(Max(multiplier, 1.0), 1.5);
    LaunchDuration = 0.5;
    DisplayRpmStep = (rpm - IdleRPM) * dt / 0.5;
  } else {
    launchState = LaunchState::Wheelspin;
    State.Slipping = true;
    // One second per 1000 rpm above the window, held between 1 and 3. At 2000 over, the duration
    // is 2 s and FullSlipTime 0.5 * 0.45 + 0.3 = 0.525 s. LaunchPhase sets the thrust multiplier
    // for this case.
    LaunchDuration = Max(1.0, Min(3.0, std::fabs(rpm - (p + halfWindow)) / 1000.0));
    FullSlipTime = (LaunchDuration - 1.0) / 2.0 * 0.45 + 0.3;
  }
}

void PlayerRaceCarModel::WarnThrustAtZeroRpm() {
  JUVLog::Warning("PlayerRaceCarModel: wheel thrust asked at 0 rpm; no drive force");
}

// The step is fixed on the first call, so the fall is linear: from 6000 in 0.5 s with dt 0.02 it
// is 240 per call.
void PlayerRaceCarModel::UpdateDisplayRPMDownTween() {
  if (!RpmTweenStarted) {
    RpmTweenStarted = true;
    if (TweenDisplayRPMAfterFinishTime > 0.0f) {
      RpmTweenStep = State.DisplayRpm * DeltaTime / TweenDisplayRPMAfterFinishTime;
    } else {
      JUVLog::Warning("PlayerRaceCarModel: tachometer fall of no duration; it drops at once");
      RpmTweenStep = State.DisplayRpm;
    }
  }
  State.DisplayRpm -= RpmTweenStep;
}

bool PlayerRaceCarModel::GearUp() {
  if (State.Gear == 0) {
    State.Gear = 1;
    State.WheelSpeed = State.FreeRevSpeed;
    return true;
  }
  // Gear counts from 1 and GearRatios from 0, so index Gear holds the next gear's ratio. The size
  // test must come first to keep the index in range; a ratio of 0 or less refuses the shift.
  if (State.Gear < static_cast<int32_t>(GearRatios.size()) &&
      GearRatios[static_cast<size_t>(State.Gear)] > 0.0) {
    State.Shifting = true;
    State.ShiftTime = 0.0;
    State.Gear += 1;
    return true;
  }
  return false;
}

bool PlayerRaceCarModel::GearDown() {
  if (State.Gear > 1) {
    State.Gear -= 1;
    return true;
  }
  return false;
}

bool PlayerRaceCarModel::SetGearValuesWithState(const RaceControlsState& controls) {
  if (controls.ShiftUp) return GearUp();
  if (controls.ShiftDown) return GearDown();
  return false;
}

double PlayerRaceCarModel::NitrousPercentRemaining() const {
  return NitrousTankSize > 0.0 ? State.NitrousRemaining / NitrousTankSize : 0.0;
}

// Rounds up to whole steps: 1.0 left at 0.03 per step is 34 steps, or 0.68 s at 50 updates per
// second. Without a shot it returns -0.1.
double PlayerRaceCarModel::NosTimeRemainingInSeconds() const {
  if (!(NOSShotSize > 0.0)) return -0.1;
  return std::ceil(State.NitrousRemaining / nitrousReductionPerStep()) / RaceEngineUpdatesPerSecond;
}

// Rounds down to whole steps, so 0.05 s with dt 0.02 gives 0.04; one step or less counts as 0.
double PlayerRaceCarModel::ShiftDelayTimeRemainingInSeconds() const {
  const double r = State.Shifting ? ShiftDelay - State.ShiftTime : 0.0;
  if (r > DeltaTime) return std::floor(r / DeltaTime) * DeltaTime;
  return 0.0;
}

double PlayerRaceCarModel::ElapsedSlipTime() const {
  return launchState == LaunchState::Wheelspin && DriveType != ::DriveType::AllWheel ? LaunchElapsed
                                                                                     : 0.0;
}

double PlayerRaceCarModel::EstimatedSlipTime() const {
  return launchState == LaunchState::Wheelspin && DriveType != ::DriveType::AllWheel
             ? LaunchDuration
             : 0.0;
}

// RaceCarState: the physical state of one car at one physics step. A plain value: the
// automated driver and the gear-change logic try steps on copies without touching the car.
#pragma once

#include <cstdint>
#include <string>

struct RaceCarState {
  double WheelSpeed = 0.0;    // ft/s at the driven wheels
  double FreeRevSpeed = 0.0;  // engine speed as a first-gear road speed while disengaged
  double Distance = 0.0;      // ft from the start line
  double Velocity = 0.0;      // ft/s
  double Acceleration = 0.0;  // ft/s²
  double StepDistance = 0.0;
  double Mph = 0.0;
  double NitrousHp = 0.0;
  int32_t NitrousEngaged = 0;
  double Hp = 0.0;
  double BoostFraction = 0.0;
  bool Slipping = false;
  double Rpm = 0.0;
  double DisplayRpm = 0.0;
  int32_t Gear = 0;  // 0 neutral
  double NitrousRemaining = 0.0;
  double Torque = 0.0;
  double EngineBraking = 0.0;
  bool Shifting = false;
  double ShiftTime = 0.0;
  bool WasShifting = false;
  double ShiftTargetRpm = 0.0;

  RaceCarState Copy() const { return *this; }
  // Every field in declaration order, each followed by ", " (for logs and traces).
  std::string prettyPrint() const;
};

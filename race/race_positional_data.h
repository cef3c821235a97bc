// RacePositionalData: one sample of a sampled run (one per physics step).
#pragma once

#include <cstdint>

struct RacePositionalData {
  double Time = 0.0;      // s
  double Velocity = 0.0;  // ft/s
  double Distance = 0.0;  // ft
  int32_t Gear = 0;
  double Rpm = 0.0;
  int32_t ShiftGear = 0;  // the gear while a shift is under way, else 0
  double ShiftTime = 0.0;

  RacePositionalData() = default;
  RacePositionalData(double time, double velocity, double distance, int32_t gear, double rpm,
                     int32_t shiftGear, double shiftTime)
      : Time(time),
        Velocity(velocity),
        Distance(distance),
        Gear(gear),
        Rpm(rpm),
        ShiftGear(shiftGear),
        ShiftTime(shiftTime) {}
};

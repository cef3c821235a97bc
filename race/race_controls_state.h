// RaceControlsState: the driver inputs of one physics step, all released after construction.
#pragma once

struct RaceControlsState {
  bool Gas = false;
  bool Brake = false;  // hold at the line: disengages the drivetrain and brakes the car
  bool ShiftUp = false;
  bool ShiftDown = false;
  bool Nos = false;
};

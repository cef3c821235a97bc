// The fixed numbers every race-engine class shares: track marks, the physics step and units.
// Plain constants, no behaviour; safe from any thread.
#pragma once

struct RaceConstants {
  static constexpr double TrackLength = 1320.0;  // ft, start line to finish line
  static constexpr double SixtyFeetMark = 60.0;  // ft
  static constexpr int StepsPerSecond = 30;
  // The car models count the step in single precision widened to double; the automated
  // driver uses the double-precision value.
  static constexpr double ModelStep = static_cast<double>(1.0f / 30.0f);  // 0.033333335
  static constexpr double DriverStep = 1.0 / 30.0;
  static constexpr double FtPerSecondToMph = 0.68181818;
  static constexpr double DriverBailoutSeconds = 45.0;
  static constexpr double DidNotFinishTime = 9000.0;  // elapsed time of a car that never finished
};

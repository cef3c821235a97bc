// RaceHelper: when a car crossed a line inside its last physics step. Pure functions.
#pragma once

struct RaceHelper {
  // The part of the last step, in seconds, before the crossing distance was reached.
  static double GetCrossingDeltaTimePriorDistanceCrossingDistance(double distance,
                                                                  double priorDistance,
                                                                  double crossingDistance);
  // The clock value at the crossing, given the clock at the end of the step that crossed it.
  static double GetTimeToDistance(double distance, double priorDistance, double clock,
                                  double crossingDistance);
};

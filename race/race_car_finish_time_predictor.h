// RaceCarFinishTimePredictor: when a car that is somewhere on the track at some speed will cross
// 1320 ft, from two reference runs of the same car (without and with nitrous). It coasts through
// a due gear change, follows the nitrous run while nitrous lasts, then the plain run from the same
// speed. A plain value; one thread at a time.
#pragma once

#include <vector>

#include "race/race_positional_data.h"

class RaceCarFinishTimePredictor {
 public:
  // Both curves must hold samples; an empty one is replaced by the other (logged).
  RaceCarFinishTimePredictor(std::vector<RacePositionalData> plainCurve,
                             std::vector<RacePositionalData> nitrousCurve, int sampleRate);

  std::vector<RacePositionalData> PlainCurve;
  std::vector<RacePositionalData> NitrousCurve;
  int SampleRate = 30;
  double SampleInterval = 1.0 / 30;

  // Predicted race time at 1320 ft.
  double GetFinishTime(double raceTime, double position, double velocity, bool nitrousEngaged,
                       double nitrousTimeLeft, int gear, double shiftDelay,
                       double shiftTimeLeft) const;
};

// RaceCarPositionResolver: the position and rpm at any race time of a car whose run is known only
// as a sampled curve. The remaining curve is stretched so that the car leaves the line after its
// reaction time and reaches 1320 ft at a chosen finish time; it can be re-anchored mid-race.
// A plain value; one thread at a time.
#pragma once

#include <vector>

#include "race/race_positional_data.h"

class RaceCarPositionResolver {
 public:
  RaceCarPositionResolver() = default;
  RaceCarPositionResolver(std::vector<RacePositionalData> curve, int sampleRate);
  RaceCarPositionResolver(std::vector<RacePositionalData> curve, int sampleRate,
                          double reactionTime);

  std::vector<RacePositionalData> Curve;
  double DefaultReactionTime = 0.2;
  double ReactionTime = 0;
  int SampleRate = 0;
  double SampleInterval = 0;
  double CurveFinishTime = 0;
  double AnchorCurveTime = 0;
  double CurveTimeLeft = 0;
  double AnchorTime = 0;
  double TimeLeft = 0;

  void InitWithPositionalCurve(std::vector<RacePositionalData> curve, int sampleRate,
                               double reactionTime);
  // Curve time (index × SampleInterval) at which the curve first reaches the position; 0 when it
  // never does.
  double GetTimeAtPosition(double position, const std::vector<RacePositionalData>& curve) const;
  void FormatWithReactionTime(double reactionTime) { ReactionTime = reactionTime; }
  // From now on the car is at `position` at `raceTime` and at 1320 ft at `finishTime`.
  void FormatWithCurrentPosition(double position, double raceTime, double finishTime);
  double GetPositionAtTime(double raceTime) const;
  double GetRPMAtTime(double raceTime) const;

 private:
  // Race time to curve time under the current stretch.
  double CurveTime(double raceTime) const;
};

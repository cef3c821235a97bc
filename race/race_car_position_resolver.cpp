/*
 * Maps race time onto a sampled run by linear stretching. InitWithPositionalCurve stores the
 * samples and finds their finish time, then FormatWithCurrentPosition sets an anchor and the curve
 * time and race time left after it. CurveTime applies the ratio of those two for the position and
 * rpm lookups. Re-anchoring changes only these numbers and leaves the samples as they are.
 */
#include "race/race_car_position_resolver.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/juv_log.h"
#include "race/race_constants.h"

namespace {

// Truncation toward zero for an index; NaN gives -1 (no sample), huge values stay huge.
int64_t TruncateIndex(double x) {
  if (std::isnan(x)) return -1;
  // Casting a double outside the int64_t range is undefined behaviour, so values near the limits
  // (about 9.22e18) are clamped before the cast.
  if (x >= 9.0e18) return INT64_MAX;
  if (x <= -9.0e18) return INT64_MIN;
  return static_cast<int64_t>(x);
}

}  // namespace

RaceCarPositionResolver::RaceCarPositionResolver(std::vector<RacePositionalData> curve,
                                                 int sampleRate)
    : RaceCarPositionResolver(std::move(curve), sampleRate, 0.2) {}

RaceCarPositionResolver::RaceCarPositionResolver(std::vector<RacePositionalData> curve,
                                                 int sampleRate, double reactionTime) {
  InitWithPositionalCurve(std::move(curve), sampleRate, reactionTime);
}

void RaceCarPositionResolver::InitWithPositionalCurve(std::vector<RacePositionalData> curve,
                                                      int sampleRate, double reactionTime) {
  if (sampleRate <= 0) {
    JUVLog::Warning("RaceCarPositionResolver: sample rate " + std::to_string(sampleRate) +
                    ", using " + std::to_string(RaceConstants::StepsPerSecond));
    sampleRate = RaceConstants::StepsPerSecond;
  }
  Curve = std::move(curve);
  SampleRate = sampleRate;
  ReactionTime = reactionTime;
  // The order matters from here: GetTimeAtPosition multiplies by SampleInterval, and the anchoring
  // needs CurveFinishTime.
  SampleInterval = 1.0 / SampleRate;
  CurveFinishTime = GetTimeAtPosition(RaceConstants::TrackLength, Curve);
  // The finish time counts from the race start and so includes the reaction: with a curve of 10 s
  // and a reaction of 0.2 s, the whole curve is fitted into 9.8 s.
  FormatWithCurrentPosition(0, 0, CurveFinishTime);
}

double RaceCarPositionResolver::GetTimeAtPosition(
    double position, const std::vector<RacePositionalData>& curve) const {
  for (size_t i = 1; i < curve.size(); ++i) {
    if (curve[i].Distance >= position) {
      const double span = curve[i].Distance - curve[i - 1].Distance;
      // Two samples at one distance: the car first stood there at the earlier one.
      const double f = span != 0 ? (position - curve[i - 1].Distance) / span : 0.0;
      // Interpolates between the two samples around the position. With samples 0.1 s apart at 0, 4
      // and 10 ft, position 7 stops at i = 2: span 6, f 0.5, time 0.1 + 0.05 = 0.15 s.
      return SampleInterval * static_cast<double>(i - 1) + SampleInterval * f;
    }
  }
  return 0;
}

void RaceCarPositionResolver::FormatWithCurrentPosition(double position, double raceTime,
                                                        double finishTime) {
  // A call at or after the finish, or with a finish earlier than the reaction time, is ignored and
  // the previous anchor stays in force.
  if (raceTime >= finishTime) return;
  const double f = finishTime - ReactionTime;
  if (f < 0) return;
  const double a = std::max(0.0, raceTime - ReactionTime);
  AnchorCurveTime = GetTimeAtPosition(position, Curve);
  CurveTimeLeft = CurveFinishTime - AnchorCurveTime;
  AnchorTime = a;
  TimeLeft = f - a;
}

// Example: reaction 0.2, anchored at race time 5.2 on curve time 4, with the curve ending at 10
// and the finish at 13.2. AnchorTime is 5, CurveTimeLeft 6 and TimeLeft 8, so race time 9.2 gives
// 4 + (9 - 5) * 6 / 8 = 7.
double RaceCarPositionResolver::CurveTime(double raceTime) const {
  return AnchorCurveTime + (raceTime - ReactionTime - AnchorTime) * CurveTimeLeft / TimeLeft;
}

double RaceCarPositionResolver::GetPositionAtTime(double raceTime) const {
  if (raceTime - ReactionTime < 0) return 0;
  const size_t count = Curve.size();
  if (count < 2) return 0;
  const double x = CurveTime(raceTime) * SampleRate;
  const int64_t i = TruncateIndex(x);
  // This also catches NaN. A fresh resolver whose curve never reaches the finish distance has
  // TimeLeft 0, so CurveTime divides 0 by 0, TruncateIndex gives -1 and the position is 0.
  if (i < 0) return 0;
  const size_t last = count - 1;
  const double lastStep = Curve[last].Distance - Curve[last - 1].Distance;
  double p;
  if (static_cast<uint64_t>(i) < last) {
    const auto k = static_cast<size_t>(i);
    p = Curve[k].Distance +
        (x - static_cast<double>(i)) * (Curve[k + 1].Distance - Curve[k].Distance);
  } else if (static_cast<uint64_t>(i) == last) {
    p = Curve[last].Distance + (x - static_cast<double>(i)) * lastStep;
  } else {
    // Beyond the last sample the car keeps covering its last step per sample: with 90 and 100 ft
    // at indexes 9 and 10, x = 12.5 gives 100 + 2.5 * 10 = 125 ft.
    p = Curve[last].Distance + (x - static_cast<double>(last)) * lastStep;
  }
  return std::isnan(p) ? 0 : p;
}

double RaceCarPositionResolver::GetRPMAtTime(double raceTime) const {
  if (raceTime - ReactionTime < 0 || Curve.empty()) return 0;
  const double x = std::floor(CurveTime(raceTime) * SampleRate);
  if (std::isnan(x) || x < 0) return 0;
  // Rpm holds the value of the sample at or before the time, and the last sample's value past the
  // end. The comparison is made in double, so a huge x is never cast to size_t.
  const size_t index =
      x >= static_cast<double>(Curve.size()) ? Curve.size() - 1 : static_cast<size_t>(x);
  const double rpm = Curve[index].Rpm;
  return std::isnan(rpm) ? 0 : rpm;
}

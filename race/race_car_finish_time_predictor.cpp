#include "race/race_car_finish_time_predictor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/juv_log.h"
#include "race/race_constants.h"

namespace {

using Curve = std::vector<RacePositionalData>;

// The first sample at least as fast as v.
std::optional<size_t> FirstAtVelocity(const Curve& curve, double v) {
  for (size_t i = 0; i < curve.size(); ++i)
    if (curve[i].Velocity >= v) return i;
  return std::nullopt;
}

struct Point {
  double Time, Distance, Velocity;
};

Point At(const RacePositionalData& s) {
  return {s.Time, s.Distance, s.Velocity};
}

// The point between samples a and b at fraction f.
Point Between(const RacePositionalData& a, const RacePositionalData& b, double f) {
  return {a.Time + (b.Time - a.Time) * f, a.Distance + (b.Distance - a.Distance) * f,
          a.Velocity + (b.Velocity - a.Velocity) * f};
}

// The point on the curve where sample i is located by velocity v, interpolated with sample i - 1.
Point PointAtVelocity(const Curve& curve, size_t i, double v) {
  const auto& a = curve[i - 1];
  const auto& b = curve[i];
  const double f = std::clamp((v - a.Velocity) / (b.Velocity - a.Velocity), 0.0, 1.0);
  return Between(a, b, std::isnan(f) ? 1.0 : f);
}

// The point between samples j - 1 and j at distance x (sample j itself when j is 0 or the two
// share one distance).
Point PointAtDistance(const Curve& curve, size_t j, double x) {
  if (j == 0 || curve[j].Distance == curve[j - 1].Distance) return At(curve[j]);
  const auto& a = curve[j - 1];
  const auto& b = curve[j];
  return Between(a, b, (x - a.Distance) / (b.Distance - a.Distance));
}

}  // namespace

RaceCarFinishTimePredictor::RaceCarFinishTimePredictor(Curve plainCurve, Curve nitrousCurve,
                                                       int sampleRate)
    : PlainCurve(std::move(plainCurve)), NitrousCurve(std::move(nitrousCurve)) {
  if (PlainCurve.empty() != NitrousCurve.empty()) {
    JUVLog::Warning("RaceCarFinishTimePredictor: one reference curve is empty, using the other");
    if (PlainCurve.empty())
      PlainCurve = NitrousCurve;
    else
      NitrousCurve = PlainCurve;
  }
  if (sampleRate <= 0) {
    JUVLog::Warning("RaceCarFinishTimePredictor: sample rate is not positive, using 30");
    sampleRate = RaceConstants::StepsPerSecond;
  }
  SampleRate = sampleRate;
  SampleInterval = 1.0 / SampleRate;
}

double RaceCarFinishTimePredictor::GetFinishTime(double t, double d, double v, bool nitrousEngaged,
                                                 double nitrousTimeLeft, int gear,
                                                 double shiftDelay, double shiftTimeLeft) const {
  constexpr double kFinish = RaceConstants::TrackLength;
  if (PlainCurve.empty()) {
    JUVLog::Warning("RaceCarFinishTimePredictor: no reference curves");
    return v > 0 ? t + (kFinish - d) / v : RaceConstants::DidNotFinishTime;
  }

  // 1. A gear change the reference run has made by this speed and the car has not yet.
  {
    const Curve& curve = nitrousEngaged ? NitrousCurve : PlainCurve;
    const size_t i = FirstAtVelocity(curve, v).value_or(curve.size() - 1);
    if (gear < curve[i].Gear)
      shiftTimeLeft = std::floor(shiftDelay / SampleInterval) * SampleInterval;
  }

  // 2. Coast at constant speed through the gear change.
  if (shiftTimeLeft > 0.0001) {
    const double s = shiftTimeLeft * v;
    if (d + s >= kFinish) return t + shiftTimeLeft * (kFinish - d) / s;
    t += shiftTimeLeft;
    d += s;
    if (nitrousEngaged) nitrousTimeLeft -= shiftTimeLeft;
  }

  // 3. Follow the nitrous run while nitrous lasts.
  if (nitrousTimeLeft > 0) {
    const Curve& curve = NitrousCurve;
    const size_t last = curve.size() - 1;
    const size_t i = FirstAtVelocity(curve, v).value_or(last);
    const Point start = (i > 0 && i < last) ? PointAtVelocity(curve, i, v) : At(curve[i]);
    const double x = start.Distance + (kFinish - d);
    Point end = At(curve[i]);
    for (size_t j = i;; ++j) {
      nitrousTimeLeft -= SampleInterval;
      if (curve[j].Distance >= x) {
        end = PointAtDistance(curve, j, x);
        break;
      }
      if (nitrousTimeLeft <= 0 || j == last) {
        end = At(curve[j]);
        break;
      }
    }
    t += end.Time - start.Time;
    d += end.Distance - start.Distance;
    v = end.Velocity;
  }

  // 4. Nitrous carried the car over the line.
  if (d >= kFinish) return t;

  // 5. Find the speed on the plain run; faster than the whole run: go on at this speed.
  const Curve& curve = PlainCurve;
  const std::optional<size_t> located = FirstAtVelocity(curve, v);
  if (!located) {
    if (!(v > 0)) {
      JUVLog::Warning(
          "RaceCarFinishTimePredictor: a car at rest past the end of its reference run");
      return RaceConstants::DidNotFinishTime;
    }
    return t + (kFinish - d) / v;
  }
  const size_t j = *located;
  const Point start = (j > 0 && curve[j].Velocity != curve[j - 1].Velocity)
                          ? PointAtVelocity(curve, j, v)
                          : At(curve[j]);

  // 6. Follow the plain run over the distance still to go.
  const double x = start.Distance + (kFinish - d);
  for (size_t k = j; k < curve.size(); ++k) {
    if (curve[k].Distance >= x) return t + PointAtDistance(curve, k, x).Time - start.Time;
  }
  // Past the end of the run: its last speed (at least 10 ft/s), in whole sample intervals and a
  // final fraction.
  const RacePositionalData& tail = curve.back();
  const double speed = std::max(tail.Velocity, 10.0);
  const double stepFeet = speed / SampleRate;
  double remaining = x - tail.Distance;
  double endTime = tail.Time;
  while (remaining >= stepFeet) {
    remaining -= stepFeet;
    endTime += SampleInterval;
  }
  endTime += remaining / speed;
  return t + endTime - start.Time;
}

#include "race/race_archiver.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/juv_log.h"

namespace {

// More steps than this from one call means a broken clock (an hour at 30 steps a second).
constexpr double kMaxStepsPerCall = 108000;

// Nearest integer, halves to even, held within the 16-bit range (NaN gives 0).
int16_t RoundToInt16(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (rounded < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(rounded);
}

}  // namespace

RaceArchiver::RaceArchiver(double sampleTime) : SampleTime(sampleTime) {}

void RaceArchiver::UpdateDist(double distance, double rpm, bool slip, bool throttle, bool nitrous,
                              int gear, double time) {
  if (!(time >= nextSampleTime)) return;
  if (!(SampleTime > 0) || !std::isfinite(time) ||
      (time - nextSampleTime) / SampleTime > kMaxStepsPerCall) {
    JUVLog::Error("RaceArchiver: refused a sample at " + std::to_string(time) +
                  " s with a sample time of " + std::to_string(SampleTime) + " s");
    return;
  }
  while (time >= nextSampleTime) {
    FullArchiveStep step;
    step.Throttle = throttle;
    step.Nos = nitrous;
    step.Slip = slip;
    if (loggedGear < gear) {
      step.ShiftUp = true;
      loggedGear += 1;
    } else if (gear < loggedGear) {
      step.ShiftDown = true;
      loggedGear -= 1;
    }
    // Scales the change since the last step to one sample time. A call at the time of the last
    // step (the first call at time 0 among them) has no finite scale: its whole change counts.
    const double elapsed = time - lastSampleTime;
    const double f = elapsed > 0 ? SampleTime / elapsed : 1.0;

    const double dd = (distance - loggedDistance) * f;
    int16_t d = RoundToInt16(dd * 10);
    if (d > 255) {
      distanceOverflow += d - 255;
      d = 255;
    }
    step.DeltaDistanceTenthFoot = d;
    loggedDistance += dd;

    int16_t r = RoundToInt16((rpm - loggedRpm) * f / 10);
    if (r > 127) r = 127;
    if (r < -127) r = -127;
    step.DeltaRPMdiv10 = r;
    loggedRpm += 10.0 * r;

    ArchiveData.push_back(step);
    lastSampleTime = nextSampleTime;
    nextSampleTime += SampleTime;
    Duration += SampleTime;
  }
}

// RaceArchiver: a compact log of one car's run as fixed-interval steps of a few bytes each
// (pedal, nitrous, shift and slip flags, distance and engine-speed change). Callers feed it the
// car's state at any rate; the log resamples to exactly one step per sample time.
// Not thread-safe: one owner at a time.
#pragma once

#include <cstdint>
#include <vector>

class RaceArchiver {
 public:
  // One step of the log; every field zero when created.
  class FullArchiveStep {
   public:
    bool Throttle = false;
    bool Nos = false;
    bool ShiftUp = false;
    bool ShiftDown = false;
    bool Slip = false;
    int16_t DeltaDistanceTenthFoot = 0;  // at most 255
    int16_t DeltaRPMdiv10 = 0;           // -127 ... 127
  };

  explicit RaceArchiver(double sampleTime);

  double SampleTime = 0;
  double Duration = 0;
  std::vector<FullArchiveStep> ArchiveData;
  // Carried for callers; the log neither reads nor changes them.
  int StepCount = 0;
  int SizeIncrement = 0;

  // Feeds the state at `time` (seconds); makes every step that is due by then.
  void UpdateDist(double distance, double rpm, bool slip, bool throttle, bool nitrous, int gear,
                  double time);

  // Tenths of a foot cut off from steps by the 255 limit.
  int DistanceOverflow() const { return distanceOverflow; }

 private:
  double lastSampleTime = 0;
  double nextSampleTime = 0;
  double loggedGear = 0;
  double loggedDistance = 0;
  double loggedRpm = 0;
  int distanceOverflow = 0;
};

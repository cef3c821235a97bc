// CheatDetectionStrings: the per-part values of one car, scaled to integers, that the race
// signature binds a report to. Filled while a RaceCarData is built from an owned car.
#pragma once

#include <cstdint>
#include <vector>

struct CheatDetectionStrings {
  // Scale factor shared with the server: a real value x is stored as the integer nearest to
  // x × Scale (halves away from zero), truncated to 32 bits.
  static constexpr int32_t DefaultScale = 1000;

  std::vector<int32_t> WeightArray;
  std::vector<int32_t> DragRatingArray;
  std::vector<int32_t> GripIncreaseArray;
  std::vector<int32_t> EngineWeightArray;
  std::vector<int32_t> EngineHpArray;
  int32_t TireGripIncrease = 0;
  int32_t TireWeight = 0;
  int32_t WheelWeight = 0;
  int32_t Scale = DefaultScale;

  void Allocate(int carParts, int engineParts);
  bool IsAllocated() const { return allocated_; }

  // x × scale to the nearest integer (halves away from zero), truncated to 32 bits; NaN is 0.
  static int32_t ScaledInt(double x, int32_t scale);
  // n × scale, truncated to 32 bits.
  static int32_t ScaledInt(int32_t n, int32_t scale);

 private:
  bool allocated_ = false;
};

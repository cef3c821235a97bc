// The engine's random source: a small, fixed generator (xoshiro128**) so that a seed gives the
// same numbers on every machine. Seeded from the clock by default; tests call InitState.
// Main thread only.
#pragma once

#include <cstdint>

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 0);
  void Seed(uint32_t seed);
  uint32_t NextUInt();
  // A float in [0, 1].
  float Value();
  // [min, max) for ints (min when max <= min); [min, max] for floats.
  int32_t Range(int32_t min, int32_t max);
  float Range(float min, float max);

 private:
  uint32_t s_[4];
};

namespace Random {
void InitState(uint32_t seed);
float value();
int32_t Range(int32_t min, int32_t max);
float Range(float min, float max);
RandomSource& Shared();
}  // namespace Random

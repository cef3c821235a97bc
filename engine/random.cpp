/*
 * Produces repeatable pseudo-random numbers from a 32-bit seed. Seed spreads the seed over four
 * state words, NextUInt steps them, and the value and range methods build on its draws. The Random
 * functions share one source, seeded from the clock until InitState reseeds it.
 */
#include "engine/random.h"

#include <chrono>

namespace {

uint32_t SplitMix(uint64_t& state) {
  // The constant is added before mixing, so seed 0 also yields a usable, non-zero state.
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// k must be 1 to 31; a shift by 32 would be undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

RandomSource::RandomSource(uint32_t seed) { Seed(seed); }

void RandomSource::Seed(uint32_t seed) {
  uint64_t state = seed;
  for (auto& word : s_) word = SplitMix(state);
}

// One xoshiro128** step. The result and t are taken from the old s_[1], so both must be computed
// before the updates, whose order also matters.
uint32_t RandomSource::NextUInt() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float RandomSource::Value() {
  // 24 random bits over [0, 2^24], so both ends are reachable.
  return static_cast<float>(NextUInt() % 16777217u) / 16777216.0f;
}

int32_t RandomSource::Range(int32_t min, int32_t max) {
  // An empty or reversed range gives min without using up a draw.
  if (max <= min) return min;
  // Widened first, because the full int32 range would overflow a 32-bit subtraction.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps the distribution even.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do {
    // With span 6, limit is 4294967292, so the top four draws are repeated. Range(1, 4) gives 1, 2
    // or 3.
    draw = NextUInt();
  } while (draw >= limit);
  return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

// Unlike the integer version, this can reach max, since Value() can return 1.
float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

RandomSource& Random::Shared() {
  static RandomSource source(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return source;
}

void Random::InitState(uint32_t seed) { Shared().Seed(seed); }
float Random::value() { return Shared().Value(); }
int32_t Random::Range(int32_t min, int32_t max) { return Shared().Range(min, max); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }

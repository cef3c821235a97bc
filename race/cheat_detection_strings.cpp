/*
 * Sizes zero-filled arrays for car and engine parts and turns numbers into scaled 32-bit integers.
 */
#include "race/cheat_detection_strings.h"

#include <algorithm>

#include "race/race_math.h"

void CheatDetectionStrings::Allocate(int carParts, int engineParts) {
  // A negative count is taken as 0; cast directly it would become a huge size.
  const auto car = static_cast<size_t>(std::max(carParts, 0));
  const auto engine = static_cast<size_t>(std::max(engineParts, 0));
  WeightArray.assign(car, 0);
  DragRatingArray.assign(car, 0);
  GripIncreaseArray.assign(car, 0);
  EngineWeightArray.assign(engine, 0);
  EngineHpArray.assign(engine, 0);
  allocated_ = true;
}

int32_t CheatDetectionStrings::ScaledInt(double x, int32_t scale) {
  const int64_t rounded = RaceMath::RoundAwayToInt64(x * static_cast<double>(scale));
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(rounded)));
}

int32_t CheatDetectionStrings::ScaledInt(int32_t n, int32_t scale) {
  // The 64-bit product cannot overflow; its low 32 bits are kept, so 2000000000 times 2 gives
  // -294967296.
  const int64_t product = static_cast<int64_t>(n) * scale;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(product)));
}

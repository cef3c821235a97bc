// The player's balances (coins, points) are ints; a sum that would leave the int range stops at
// its ends instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace player {

// value + amount, kept inside the int range.
inline int32_t ClampedSum(int32_t value, int64_t amount) {
  const int64_t total = static_cast<int64_t>(value) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace player

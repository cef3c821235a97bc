// The game clock as the owned objects' timers read it: a timer's remaining seconds are its stored
// start plus its duration minus the clock's whole-second time stamp, in 64-bit integers.
#pragma once

#include <cstdint>

#include "foundation/game_timer.h"

namespace OwnedClock {

// Whole server seconds, truncated.
inline int64_t Now() {
  return GameTimer::SharedInstance().TimeStamp();
}

inline double RemainingSeconds(int64_t start, int64_t duration) {
  return static_cast<double>(start + duration - Now());
}

}  // namespace OwnedClock

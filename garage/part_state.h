// The state of an item on a car as the player's data reports it (the part-state queries answer
// these numbers); the garage's rows and figures read it through this enum.
#pragma once

#include <cstdint>

// 4 is never given and reads as Installed.
enum class PartState : int32_t {
  Available = 0,
  Owned = 1,
  Installing = 2,
  Installed = 3,
  Locked = 5,
  OwnedCategoryInstalling = 6,
};

// IntBoolExtension: integer flags as the server stores them.
#pragma once

#include <cstdint>

class IntBoolExtension {
 public:
  // True only for exactly 1 (2 and -1 are false).
  static constexpr bool ToBool(int32_t value) { return value == 1; }
  static constexpr int32_t ToInt(bool value) { return value ? 1 : 0; }
};

// Composite keys of the catalogue: the decimal texts of two ids joined by "_" (engine 12 at
// 3500 rpm: "12_3500"). Every two-id key and every object id uses this one separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char CompositeKeySeparator = '_';

inline std::string CompositeKey(int32_t first, int32_t second) {
  std::string key = std::to_string(first);
  key.push_back(CompositeKeySeparator);
  key += std::to_string(second);
  return key;
}

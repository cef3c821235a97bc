// Number and text helpers of the catalogue rules: clamped float-to-int conversions (NaN gives 0,
// out-of-range values the int32 limits) and a cut of display text by code points. Pure functions.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace ModelMath {

// Truncation toward zero.
inline int32_t TruncateToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

inline int32_t CeilingToInt32(double x) {
  return TruncateToInt32(std::ceil(x));
}

// The byte length of the first `limit` code points of UTF-8 text, or npos when the text holds no
// more than `limit` code points.
inline std::size_t CodePointPrefixLength(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    if (count == limit) return i;
    ++count;
  }
  return std::string_view::npos;
}

}  // namespace ModelMath

// NaturalOrder: the order in which the game sorts keys. Numbers by value (a NaN equals a NaN and
// sorts below every number), false before true, time points by their count, and text in the
// culture-aware order of ICU's root collation: alphabetical first, accents next, letter case
// last ("a, A, b, B"), never by character codes. Thread-safe.
#pragma once

#include <chrono>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace NaturalOrder {

// Negative, zero or positive as a sorts before, with or after b.
int CompareText(std::string_view a, std::string_view b);

template <typename T>
int Compare(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    const bool aNaN = std::isnan(a);
    const bool bNaN = std::isnan(b);
    if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
    return a < b ? -1 : (b < a ? 1 : 0);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return CompareText(a, b);
  } else {
    return a < b ? -1 : (b < a ? 1 : 0);
  }
}

template <typename Clock, typename Duration>
int Compare(const std::chrono::time_point<Clock, Duration>& a,
            const std::chrono::time_point<Clock, Duration>& b) {
  return Compare(a.time_since_epoch().count(), b.time_since_epoch().count());
}

}  // namespace NaturalOrder

// How the race results view and the sponsor bonus write their values: speeds in miles an hour
// with two decimals ("114.25"), 60-foot times in seconds with three ("1.800"), reaction times
// with three (always with a decimal point, "0.512"). Totals and amounts are written as the other
// results screens write them (lobby/results/results_format.h).
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace ResultsViewFormat {
inline std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}
inline std::string Speed(double mph) { return Fixed(mph, 2); }
inline std::string SixtyFeet(double seconds) { return Fixed(seconds, 3); }
inline std::string Reaction(double seconds) { return Fixed(seconds, 3); }
}  // namespace ResultsViewFormat

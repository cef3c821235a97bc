/*
 * Writes numbers as text through small fixed buffers; in Amount and Time a value that is not
 * finite comes out as zero.
 */
#include "lobby/results/results_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ui/display/display_helpers.h"

namespace ResultsFormat {

std::string Amount(double amount) {
  if (!std::isfinite(amount)) return "0";
  // Rounding comes before the split so that cents can carry: 2.999 becomes 3, not 2 and 100 cents.
  // The sign is read afterwards, so -0.001 gives "0".
  const double rounded = std::round(amount * 100.0) / 100.0;
  const bool negative = rounded < 0;
  const double magnitude = std::fabs(rounded);
  const double whole = std::floor(magnitude);
  const auto cents = static_cast<int>(std::lround((magnitude - whole) * 100.0));
  std::string out = negative ? "-" : "";
  // The cap keeps the cast within int64_t.
  out += JUVViewHelper::FormatAmount(static_cast<int64_t>(std::fmin(whole, 9.2e18)));
  if (cents != 0) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%02d", cents);
    std::string fraction(buffer);
    // 50 cents shrink to ".5"; 5 cents stay ".05".
    if (fraction.back() == '0') fraction.pop_back();
    out += fraction;
  }
  return out;
}

std::string Time(double seconds) {
  if (!std::isfinite(seconds)) seconds = 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
  return buffer;
}

std::string RowName(int index) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", index);
  return buffer;
}

std::string Level(int level) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", level);
  return buffer;
}

}  // namespace ResultsFormat

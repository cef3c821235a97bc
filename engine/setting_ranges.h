// The declared range of every numeric setting the client reads. Settings::GetInt and GetDouble
// check a value against its key's range: one outside it is logged once per read (naming the key,
// the value and the range) and the caller's default is used instead. A new numeric setting gets
// its line here. Immutable; thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct IntSettingRange {
  std::string_view key;
  int64_t min;
  int64_t max;
};

struct DoubleSettingRange {
  std::string_view key;
  double min;
  double max;
};

namespace SettingRanges {

std::span<const IntSettingRange> Ints();
std::span<const DoubleSettingRange> Doubles();

// The range of a key, or null for a key without one (a text, a flag, a test's own key).
const IntSettingRange* FindInt(std::string_view key);
const DoubleSettingRange* FindDouble(std::string_view key);

}  // namespace SettingRanges

// Text helpers of the turf-war screens: upper case through ICU's root locale (every device gives
// the same text), whole numbers with their thousands grouped by commas, and the plain-file-name
// check of picture names. Thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace TurfWarTextHelpers {

inline std::string Upper(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

// 1234567 -> "1,234,567".
inline std::string Grouped(int64_t amount) {
  const bool negative = amount < 0;
  // The magnitude as unsigned, so that the lowest 64-bit value is written too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// A name from the catalogue or the server that stays a file name under the asset base: not
// empty, no separator, no "..", no scheme colon, no NUL.
inline bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find(':') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace TurfWarTextHelpers

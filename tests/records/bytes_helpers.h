// Small helpers for tests that compare wire bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace testrecords {

// "08 0C" (spaces ignored) to its bytes.
inline std::string Unhex(std::string_view hex) {
  std::string bytes;
  int high = -1;
  for (const char c : hex) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // Anything that is not a hex digit is skipped and leaves high alone, so "0 8" still gives the
    // byte 08. A last digit without a partner adds no byte.
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    if (!hex.empty()) hex.push_back(' ');
    // The cast keeps bytes from 80 up from becoming negative indexes where char is signed.
    hex.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    hex.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
  }
  return hex;
}

// The span owns nothing: the bytes behind the view must outlive it.
inline std::span<const std::uint8_t> Span(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace testrecords

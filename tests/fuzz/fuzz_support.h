// What the fuzz targets share: a check that stops the run with its reason when a property of a
// parser does not hold, and a quiet console (the parsers log every input they refuse; set
// VELOCARE_FUZZ_LOGS to see what they log while replaying an input).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/log.h"

namespace fuzz {

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void QuietLogs() {
  static const bool quiet = [] {
    if (!std::getenv("VELOCARE_FUZZ_LOGS")) Debug::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input split at its first byte: that byte (0 when empty) and the rest.
struct Picked {
  uint8_t pick = 0;
  std::span<const uint8_t> rest;
  std::string_view text() const {
    return {reinterpret_cast<const char*>(rest.data()), rest.size()};
  }
};
inline Picked Pick(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  return {data[0], {data + 1, size - 1}};
}

}  // namespace fuzz

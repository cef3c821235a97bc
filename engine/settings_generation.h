// The settings' generation: it changes with every in-process Set and Unset (engine/settings.h),
// so values read while it stays the same are still current and a hot path may keep them rather
// than look them up on every call. Thread-safe.
#pragma once

#include <cstdint>
#include <type_traits>

namespace Settings {

uint64_t Generation();

// What Read() gives, kept for the calling thread and read again on its first call after the
// settings change. Each reader function keeps its own value.
template <auto Read>
const auto& KeptPerThread() {
  thread_local std::remove_cvref_t<decltype(Read())> value{};
  thread_local uint64_t readAt = 0;  // the generation starts above 0: the first call reads
  if (const uint64_t generation = Generation(); readAt != generation) {
    value = Read();
    readAt = generation;
  }
  return value;
}

}  // namespace Settings

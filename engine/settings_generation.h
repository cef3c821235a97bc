// The settings' generation: it changes with every in-process Set and Unset (engine/settings.h),
// so values read while it stays the same are still current and a hot path may keep them rather
// than look them up on every call. Thread-safe.
#pragma once

#include <cstdint>

namespace Settings {

uint64_t Generation();

}  // namespace Settings

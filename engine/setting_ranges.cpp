#include "engine/setting_ranges.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kKiB = 1024;
constexpr int64_t kMiB = kKiB * 1024;
constexpr int64_t kGiB = kMiB * 1024;
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Wide enough for any real use, narrow enough that no value inside breaks what reads it (a limit
// of 0 bytes, a time-out of centuries, a screen of no pixels).
constexpr IntSettingRange kInts[] = {
    {"bundle.max_bytes", kKiB, 64 * kGiB},
    {"bundle.max_compression_ratio", 1, 1 << 20},
    {"bundle.max_entries", 1, 1 << 20},
    {"bundle.max_entry_bytes", kKiB, 64 * kGiB},
    {"bundle.max_objects", 1, 1 << 24},
    {"bundle.max_total_bytes", kKiB, 256 * kGiB},
    {"clock.max_fixed_steps_per_frame", 1, 1000},
    {"device.memory_mb", 1, 1 << 24},
    {"race.signature_factor", 1, kInt32Max},
    {"race.signature_scale", 1, kInt32Max},
    {"screen.height", 1, 1 << 16},
    {"screen.width", 1, 1 << 16},
    {"socket.max_frame_bytes", kKiB, kGiB},
    {"socket.max_urls", 1, 64},
    {"static_data.max_compression_ratio", 1, 1 << 20},
    {"static_data.max_entries", 1, 1 << 20},
    {"static_data.max_entry_bytes", kKiB, 64 * kGiB},
    {"static_data.max_total_bytes", kKiB, 256 * kGiB},
    {"texture.max_pixels", 1, int64_t{1} << 32},
    {"texture.max_side", 1, 1 << 20},
    {"web.max_body_bytes", kKiB, 64 * kGiB},
    {"web.timeout_seconds", 1, 86400},
};

constexpr DoubleSettingRange kDoubles[] = {
    // 1970 to the year 3000.
    {"clock.virtual_epoch", 0.0, 32503680000.0},      {"clock.virtual_frame_seconds", 0.0001, 1.0},
    {"device.free_space_bytes", 0.0, 1e18},           {"screen.dpi", 1.0, 10000.0},
    {"socket.handshake_timeout_seconds", 0.1, 600.0},
};

template <class Range>
const Range* Find(std::span<const Range> ranges, std::string_view key) {
  const auto it = std::find_if(ranges.begin(), ranges.end(),
                               [&](const Range& range) { return range.key == key; });
  return it == ranges.end() ? nullptr : &*it;
}

}  // namespace

namespace SettingRanges {

std::span<const IntSettingRange> Ints() {
  return kInts;
}
std::span<const DoubleSettingRange> Doubles() {
  return kDoubles;
}

const IntSettingRange* FindInt(std::string_view key) {
  return Find(Ints(), key);
}
const DoubleSettingRange* FindDouble(std::string_view key) {
  return Find(Doubles(), key);
}

}  // namespace SettingRanges

/*
 * Keeps a mutex-guarded list of running transfers and aborts those that stall or crawl. Watch adds
 * an entry with the limits read at that moment; Check then samples the byte totals of the listed
 * requests, updates their timestamps and compares the elapsed spans with those limits. Finished,
 * disposed or vanished requests leave the list during the same pass. Offenders are collected under
 * the lock and aborted after it is released, so the abort path may call back into Watch.
 */
#include "engine/transfer_watch.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/settings_generation.h"
#include "engine/web_request.h"

namespace TransferWatch {
namespace {

// The range is inclusive at both ends. A NaN fails both comparisons, so it too ends in the warning
// and the fallback.
double ReadLimit(const char* key, double fallback, double lowest, double highest) {
  const double value = Settings::GetDouble(key, fallback);
  if (value >= lowest && value <= highest) return value;
  Debug::LogWarning(std::string("setting ") + key + " = " + std::to_string(value) + " is outside " +
                    std::to_string(lowest) + ".." + std::to_string(highest) + "; " +
                    std::to_string(fallback) + " is used");
  return fallback;
}

Limits ReadLimitsNow() {
  const Limits defaults;
  Limits limits;
  limits.stallSeconds = ReadLimit("web.stall_seconds", defaults.stallSeconds, 0.1, 86400.0);
  limits.minBytesPerSecond =
      ReadLimit("web.min_bytes_per_second", defaults.minBytesPerSecond, 0.0, 1e9);
  limits.minSpeedAfterSeconds =
      ReadLimit("web.min_speed_after_seconds", defaults.minSpeedAfterSeconds, 0.1, 86400.0);
  return limits;
}

// The limits, read again only when the settings change (every transfer takes them as it starts).
Limits ReadLimits() { return Settings::KeptPerThread<&ReadLimitsNow>(); }

struct WatchedTransfer {
  // Weak, so that being watched does not keep a request alive; Check drops the entry once the
  // pointer has expired.
  std::weak_ptr<WebRequest> request;
  Limits limits;
  bool seen = false;
  int64_t lastBytes = 0;
  // Each moment on both clocks: the game's (unscaled) and the real one.
  double lastByteAt = 0.0;
  double lastByteReal = 0.0;
  // Negative means that no byte has been seen yet, which keeps the speed floor from applying while
  // a peer has still to answer.
  double firstByteAt = -1.0;
  double firstByteReal = 0.0;
  int64_t firstBytes = 0;
};

double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<WatchedTransfer>& WatchedTransfers() {
  static std::vector<WatchedTransfer> entries;
  return entries;
}

// Rounds to one decimal and trims: 12.34 becomes "12.300000" and then "12.3", while 30 becomes
// "30." and then "30". The trim stops at the point, so the zeros of 100 survive.
std::string Seconds(double value) {
  const double rounded = std::round(value * 10.0) / 10.0;
  std::string text = std::to_string(rounded);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

Limits CurrentLimits() {
  return ReadLimits();
}

void Watch(const std::shared_ptr<WebRequest>& request) {
  // The limits are read before the lock is taken, so a settings read and its warnings do not hold
  // up other threads.
  WatchedTransfer entry{request, ReadLimits()};
  std::lock_guard lock(Mutex());
  WatchedTransfers().push_back(std::move(entry));
}

// Counts entries as the last Check left them, so a transfer that has ended since is still
// included.
size_t WatchedCount() {
  std::lock_guard lock(Mutex());
  return WatchedTransfers().size();
}

void Check(double now) {
  const double real = RealSeconds();
  std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> over;
  {
    std::lock_guard lock(Mutex());
    auto& entries = WatchedTransfers();
    for (size_t i = 0; i < entries.size();) {
      WatchedTransfer& entry = entries[i];
      std::shared_ptr<WebRequest> request = entry.request.lock();
      if (!request || request->isDone() || request->disposed()) {
        // The index stays put after an erase, because the next entry slides into this slot.
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      const Limits& limits = entry.limits;
      // Bytes either way are progress: an upload moves its body before any reply byte comes.
      const int64_t bytes = request->bytesReceived() + request->bytesSent();
      // The stall clock starts at the first Check and not in Watch, which is given no game time.
      // Bytes moved before then still count as progress, since lastBytes starts at 0.
      if (!entry.seen) {
        entry.seen = true;
        entry.lastByteAt = now;
        entry.lastByteReal = real;
        entry.lastBytes = 0;
      }
      if (bytes != entry.lastBytes) {
        if (entry.firstByteAt < 0) {
          entry.firstByteAt = now;
          entry.firstByteReal = real;
          entry.firstBytes = bytes;
        }
        entry.lastBytes = bytes;
        entry.lastByteAt = now;
        entry.lastByteReal = real;
      }
      // A span counts once it has passed on both clocks: on the virtual clock the game may run
      // far ahead of a peer that is merely slow to be scheduled, and the bytes come in real time.
      const auto passed = [&](double sinceGame, double sinceReal, double limit) {
        // With a limit of 30, a game clock that has jumped 600 s during 2 real seconds has not
        // passed.
        return now - sinceGame >= limit && real - sinceReal >= limit;
      };
      std::string error;
      if (passed(entry.lastByteAt, entry.lastByteReal, limits.stallSeconds)) {
        error = "the transfer stalled: no data for " + Seconds(limits.stallSeconds) + " s";
      } else if (limits.minBytesPerSecond > 0 && entry.firstByteAt >= 0 &&
                 passed(entry.firstByteAt, entry.firstByteReal, limits.minSpeedAfterSeconds)) {
        // Speed is measured in real time and leaves out the bytes of the first sighting: 1000
        // bytes then and 5000 bytes 20 s later give 200 bytes/s, which is under a floor of 512.
        const double seconds = real - entry.firstByteReal;
        const double speed = static_cast<double>(bytes - entry.firstBytes) / seconds;
        if (speed < limits.minBytesPerSecond) {
          error = "the transfer is too slow: " + Seconds(speed) + " bytes/s, below " +
                  Seconds(limits.minBytesPerSecond) + " bytes/s after " + Seconds(seconds) + " s";
        }
      }
      if (error.empty()) {
        ++i;
        continue;
      }
      // The strong pointer moves into the list of offenders, which keeps the request alive until
      // its Abort below.
      over.emplace_back(std::move(request), std::move(error));
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Runs without the lock: the mutex is not recursive, so a failure handler that started a new
  // watched transfer would deadlock if it were still held.
  for (auto& [request, error] : over) {
    Debug::LogWarning(request->url() + ": " + error);
    request->Abort(std::move(error));
  }
}

}  // namespace TransferWatch

/*
 * The clock rests on one stored number, the device time minus the server time, which
 * ValidateGameTimeString sets and GetTime subtracts. saveTimeDifference records a reference pair
 * of game time and monotonic time, and later server answers are checked against that pair. It
 * should therefore follow a successful validation, since it reads the clock through the current
 * offset. The conversion functions are static and use neither the offset nor the reference.
 */
#include "foundation/game_timer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/text_format.h"

namespace {

using Seconds = std::chrono::duration<double>;

// The localised text of a key, or the built-in text when the table has none.
std::string Text(const char* key, const char* fallback) {
  return Localization::Exists(key) ? Localization::Get(key) : std::string(fallback);
}

// Truncation toward zero, clamped to the int64 range (NaN gives 0).
int64_t TruncateSeconds(double seconds) {
  // NaN fails every comparison, so it must be caught before the range tests. The limits lie just
  // inside the int64 range, because converting a double outside it is undefined.
  if (std::isnan(seconds)) return 0;
  if (seconds >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (seconds <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(seconds);
}

}  // namespace

GameTimer& GameTimer::SharedInstance() {
  static GameTimer timer;
  return timer;
}

double GameTimer::DeviceUtcNow() {
  if (const Engine* engine = Engine::Current()) return engine->UtcNow();
  return Seconds(std::chrono::system_clock::now().time_since_epoch()).count();
}

double GameTimer::MonotonicNow() {
  // The two sources count from different origins, so only a difference between two readings of the
  // same source has a meaning.
  if (const Engine* engine = Engine::Current()) return engine->realtimeSinceStartup();
  return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double GameTimer::GetTime() const {
  // If the device read 1000 when the server said 940, the offset is 60, and a device reading of
  // 1010 gives 950.
  return DeviceUtcNow() - offset_.load();
}

int32_t GameTimer::TimeStamp() const {
  const double t = GetTime();
  if (std::isnan(t)) return 0;
  if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

GameTimer::DateTime GameTimer::GetDateTime() const {
  return GetDateTimeFromEpoch(GetTime());
}

GameTimer::DateTime GameTimer::GetDateTimeFromEpoch(double seconds) {
  // NaN gives the epoch; infinities and huge values the latest or earliest date the clock holds.
  constexpr double kLimit = static_cast<double>(
      std::chrono::duration_cast<std::chrono::seconds>(DateTime::duration::max()).count() - 1);
  if (std::isnan(seconds)) seconds = 0;
  // The limit is one second short of the clock's maximum, so the conversion to its ticks cannot
  // overflow.
  seconds = std::clamp(seconds, -kLimit, kLimit);
  return Epoch() + std::chrono::duration_cast<DateTime::duration>(Seconds(seconds));
}

double GameTimer::AdjustForSecondsSince1970(DateTime dateTime) {
  return Seconds(dateTime - Epoch()).count();
}

void GameTimer::GetServerTime() {
  // Cleared before the request, so an answer that arrives during the call is not wiped.
  lastServerTime_ = 0.0;
  std::function<void()> requester;
  {
    std::lock_guard lock(requesterMutex_);
    requester = requester_;
  }
  // Called on a copy with the lock released, so the requester may itself install another one
  // without deadlock.
  if (requester) requester();
}

void GameTimer::SetServerTimeRequester(std::function<void()> requester) {
  std::lock_guard lock(requesterMutex_);
  requester_ = std::move(requester);
}

bool GameTimer::ValidateGameTimeString(const std::string& text) {
  double serverTime = 0;
  try {
    size_t used = 0;
    serverTime = std::stod(text, &used);
    // stod stops at the first character it cannot use, so the length check rejects "12abc"; "inf"
    // and "nan" parse but are refused as not finite.
    if (used != text.size() || !std::isfinite(serverTime)) return false;
  } catch (const std::exception&) {
    return false;
  }
  lastServerTime_ = serverTime;
  // The offset is stored before the trust checks, so a false result from those below still moves
  // the clock. Text that fails to parse changes nothing.
  offset_ = DeviceUtcNow() - serverTime;
  const double reference = referenceTime_.load();
  // Until a reference is saved there is nothing to compare with, and the answer is accepted.
  if (reference <= 0) return true;
  const double serverElapsed = serverTime - reference;
  if (serverElapsed > kMaxServerTimeSinceReference) return false;
  const double monotonicElapsed = MonotonicNow() - referenceMonotonic_.load();
  // With a reference of 1000 and a server time of 1500, 480 monotonic seconds differ by 20 and
  // pass, while 460 differ by 40 and fail. The absolute value also catches server time running
  // behind.
  return std::abs(serverElapsed - monotonicElapsed) <= kMaxClockDisagreement;
}

void GameTimer::saveTimeDifference() {
  // The monotonic part is written first, so a thread that sees the first positive reference time
  // also finds its partner set.
  referenceMonotonic_ = MonotonicNow();
  referenceTime_ = GetTime();
}

std::string GameTimer::ConvertTimeToString(double seconds, bool showZeroSeconds) {
  int64_t n = TruncateSeconds(seconds);
  std::string days, hours, minutes, secs;
  // The comparisons are strict, so an exact unit is written in the next smaller one: 86400 gives
  // "24h" and 60 gives "60s". 90061 gives "1d 1h 1m 1s".
  if (n > 86400) {
    days = FormatPlaceholders(Text(kDaysKey, "{0}d"), {std::to_string(n / 86400)});
    n %= 86400;
  }
  if (n > 3600) {
    hours = FormatPlaceholders(Text(kHoursKey, " {0}h"), {std::to_string(n / 3600)});
    n %= 3600;
  }
  if (n > 60) {
    minutes = FormatPlaceholders(Text(kMinutesKey, " {0}m"), {std::to_string(n / 60)});
    n %= 60;
  }
  if (n > 0) {
    secs = FormatPlaceholders(Text(kSecondsKey, " {0}s"), {std::to_string(n)});
  } else if (showZeroSeconds) {
    // Covers zero and negative input as well as an empty remainder: 7200 gives "2h 0s" with the
    // flag and "2h" without.
    secs = FormatPlaceholders(Text(kSecondsKey, " {0}s"), {"0"});
  }
  std::string text = FormatPlaceholders(Text(kDurationKey, "{0}{1}{2}{3}"), {days, hours, minutes, secs});
  // The built-in hour, minute and second texts begin with a space, which must go when no larger
  // unit precedes them.
  const size_t start = text.find_first_not_of(" \t\r\n");
  return start == std::string::npos ? std::string() : text.substr(start);
}

std::string GameTimer::ConvertTimeToFormattedString(double epochSeconds, bool withYear,
                                                    bool withTime) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t moment = static_cast<std::time_t>(TruncateSeconds(epochSeconds));
  std::tm local{};
  localtime_r(&moment, &local);
  // tm_mon counts from 0 while the keys count from 1, so January reads MONTH_1_SHORT but
  // kMonths[0].
  const int month = local.tm_mon + 1;
  const std::string monthKey =
      std::string(kMonthKeyPrefix) + std::to_string(month) + kMonthKeySuffix;
  std::string text = Text(monthKey.c_str(), kMonths[local.tm_mon]);
  text.append(kDateSeparator).append(std::to_string(local.tm_mday));
  if (withYear) text.append(kDateSeparator).append(std::to_string(local.tm_year + 1900));
  if (withTime) {
    char buffer[64];
    const std::string format = Text(kTimeOfDayKey, " %H:%M");
    // strftime returns 0 when the result does not fit, leaving the buffer's contents unspecified,
    // so the time is then left out.
    if (std::strftime(buffer, sizeof buffer, format.c_str(), &local) > 0) text += buffer;
  }
  return text;
}

std::string GameTimer::ConvertTimeToColonSeperatedString(int32_t seconds) {
  const int64_t total = seconds;
  // Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00".
  const int64_t hours = total / 3600;
  const int64_t minutes = (total % 3600) / 60;
  const int64_t rest = total % 60;
  auto two = [](int64_t v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < 2) s.insert(0, 1, '0');
    if (v < 0) s.insert(s.begin(), '-');
    return s;
  };
  return two(hours) + kColonSeparator + two(minutes) + kColonSeparator + two(rest);
}

std::string GameTimer::UtcText(DateTime when) {
  // Rounding down rather than toward zero keeps times before 1970 in the right second: half a
  // second before the epoch reads 23:59:59.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

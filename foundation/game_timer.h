// The game's clock: the device's UTC clock shifted by the offset learned from the server's last
// time answer, so a device whose clock is wrong still agrees with the server. Every time stamp
// sent to the server or compared with a server time comes from here. It also writes durations
// and dates as the texts shown to the player. Thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class GameTimer {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  // Server time may run at most this far from the monotonic clock since the reference.
  static constexpr double kMaxServerTimeSinceReference = 1800.0;
  static constexpr double kMaxClockDisagreement = 30.0;

  // Localisation keys of the texts, with the texts used when no localisation holds them.
  static constexpr const char* kDaysKey = "TIME_DAYS_FORMAT";          // "{0}d"
  static constexpr const char* kHoursKey = "TIME_HOURS_FORMAT";        // " {0}h"
  static constexpr const char* kMinutesKey = "TIME_MINUTES_FORMAT";    // " {0}m"
  static constexpr const char* kSecondsKey = "TIME_SECONDS_FORMAT";    // " {0}s"
  static constexpr const char* kDurationKey = "TIME_DURATION_FORMAT";  // "{0}{1}{2}{3}"
  // Month names: kMonthKeyPrefix + month (1..12) + kMonthKeySuffix ("Jan" ... "Dec").
  static constexpr const char* kMonthKeyPrefix = "MONTH_";
  static constexpr const char* kMonthKeySuffix = "_SHORT";
  static constexpr const char* kDateSeparator = " ";
  // strftime text appended for the time of day ("%H:%M" after a space).
  static constexpr const char* kTimeOfDayKey = "TIME_OF_DAY_FORMAT";
  static constexpr const char* kColonSeparator = ":";

  static GameTimer& SharedInstance();
  // 1970-01-01 00:00:00 UTC.
  static DateTime Epoch() { return DateTime{}; }

  // Seconds since the epoch: device UTC time minus the learned offset.
  double GetTime() const;
  // GetTime() truncated toward zero.
  int32_t TimeStamp() const;
  DateTime GetDateTime() const;
  static DateTime GetDateTimeFromEpoch(double seconds);
  // Seconds from the epoch to the date and time, without the offset.
  static double AdjustForSecondsSince1970(DateTime dateTime);

  // Clears the last server time and asks the server for its time through the requester that
  // the transport installs (nothing happens until one is installed).
  void GetServerTime();
  void SetServerTimeRequester(std::function<void()> requester);

  // Learns the offset from the server's time text (seconds since the epoch); false when the
  // clock is not trusted: the text is not a number, more than 1800 s of server time have passed
  // since the stored reference, or the server and the monotonic clock disagree by over 30 s
  // about the time since the reference.
  bool ValidateGameTimeString(const std::string& text);
  // Stores the current GetTime() (and the monotonic clock) as the reference.
  void saveTimeDifference();

  double offset() const { return offset_.load(); }
  double lastServerTime() const { return lastServerTime_.load(); }
  double referenceTime() const { return referenceTime_.load(); }

  static std::string ConvertTimeToString(double seconds, bool showZeroSeconds = false);
  // The local date: "<month> <day>", then " <year>", then the time of day.
  static std::string ConvertTimeToFormattedString(double epochSeconds, bool withYear,
                                                  bool withTime);
  static std::string ConvertTimeToColonSeperatedString(int32_t seconds);
  // "YYYY-MM-DDTHH:MM:SSZ", whole seconds.
  static std::string UtcText(DateTime when);

  // Device UTC seconds: the running engine's clock when there is one, else the system clock.
  static double DeviceUtcNow();

 private:
  GameTimer() = default;
  static double MonotonicNow();

  std::atomic<double> offset_{0.0};
  std::atomic<double> lastServerTime_{0.0};
  std::atomic<double> referenceTime_{0.0};
  std::atomic<double> referenceMonotonic_{0.0};
  std::mutex requesterMutex_;
  std::function<void()> requester_;
};

/*
 * Sends a message to up to three places: the log file, standard error and the registered callback.
 * The Debug shorthands end in LogMessage, which writes file and console under one mutex, so that
 * lines from different threads do not mix, and then calls a copy of the callback with the mutex
 * released. The functions that change the log's setup take the same mutex. The stack trace goes to
 * the callback only.
 */
#include "engine/log.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>

namespace {

struct LogState {
  std::mutex mutex;
  Application::LogCallback callback;
  bool console = true;
  bool verbose = false;
  std::FILE* file = nullptr;
  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& TheLogState() {
  static LogState state;
  return state;
}

// A callback that logs again must not recurse forever.
thread_local int t_depth = 0;

// "2026-01-02T03:04:05.678Z": the wall clock in UTC, to the millisecond.
void WriteTime(std::FILE* file) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Keeps only the part below a second: 1500678 ms gives 678.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  std::fprintf(file, "%s.%03dZ ", text, static_cast<int>(millis));
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

Application::LogCallback Application::RegisterLogCallback(LogCallback callback) {
  std::lock_guard lock(TheLogState().mutex);
  return std::exchange(TheLogState().callback, std::move(callback));
}

void Debug::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(TheLogState().mutex);
  TheLogState().console = enabled;
}

void Debug::SetVerbose(bool verbose) {
  std::lock_guard lock(TheLogState().mutex);
  TheLogState().verbose = verbose;
}

std::optional<std::string> Debug::SetLogFile(const std::filesystem::path& path) {
  // Closing the old file happens under the lock, so no logging thread can be writing to it at that
  // moment.
  std::lock_guard lock(TheLogState().mutex);
  LogState& state = TheLogState();
  if (state.file) {
    std::fclose(state.file);
    state.file = nullptr;
  }
  if (path.empty()) return std::nullopt;
  // Appended, never truncated: two runs on one data folder do not run at once (its lock).
  state.file = std::fopen(path.c_str(), "ae");
  if (!state.file) return std::string(std::strerror(errno));
  return std::nullopt;
}

void Debug::LogMessage(LogType type, std::string_view message, std::string_view stackTrace) {
  Application::LogCallback callback;
  {
    std::lock_guard lock(TheLogState().mutex);
    LogState& state = TheLogState();
    // Copied so that it can run after the lock is released; a callback may then log or register
    // another one without locking the mutex twice. One replaced in the meantime may still get this
    // message.
    callback = state.callback;
    if (state.file) {
      WriteTime(state.file);
      // A string_view need not end in a zero byte, so its length is passed along.
      std::fprintf(state.file, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()),
                   message.data());
      std::fflush(state.file);
    }
    if (state.console && (type != LogType::Log || state.verbose)) {
      const bool colour = isatty(fileno(stderr)) != 0;
      const char* start = "";
      if (colour) {
        switch (type) {
          case LogType::Warning: start = "\033[33m"; break;
          case LogType::Log: start = ""; break;
          default: start = "\033[31m"; break;
        }
      }
      std::fprintf(stderr, "%s[%s] %.*s%s\n", start, LogTypeName(type),
                   static_cast<int>(message.size()), message.data(), colour ? "\033[0m" : "");
    }
  }
  // A message logged from inside the callback still goes to file and console, but not to the
  // callback again. The depth is per thread, so messages from other threads still get through.
  if (callback && t_depth == 0) {
    ++t_depth;
    try {
      callback(std::string(message), std::string(stackTrace), type);
    } catch (...) {
      // Swallowed, so that a throwing callback neither disturbs the code that logged nor skips the
      // decrement below, which would silence the callback on this thread.
      std::fputs("[Error] log callback threw\n", stderr);
    }
    --t_depth;
  }
}

void Debug::Log(std::string_view message) { LogMessage(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { LogMessage(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { LogMessage(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { LogMessage(LogType::Assert, message); }
void Debug::LogException(std::string_view message) { LogMessage(LogType::Exception, message); }

#include "engine/log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace {

struct LogState {
  std::mutex mutex;
  Application::LogCallback callback;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

// A callback that logs again must not recurse forever.
thread_local int t_depth = 0;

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

void Application::RegisterLogCallback(LogCallback callback) {
  std::lock_guard lock(State().mutex);
  State().callback = std::move(callback);
}

void Debug::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

void Debug::LogMessage(LogType type, std::string_view message, std::string_view stackTrace) {
  Application::LogCallback callback;
  bool console;
  {
    std::lock_guard lock(State().mutex);
    callback = State().callback;
    console = State().console;
  }
  if (console) {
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
  if (callback && t_depth == 0) {
    ++t_depth;
    try {
      callback(std::string(message), std::string(stackTrace), type);
    } catch (...) {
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

// The engine's log: typed messages to the console and to one registered callback.
// The callback is how the game's error reporter hears about errors. Thread-safe: any thread may
// log; the callback runs on the logging thread, so it must be thread-safe itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Message types, in the engine's own order.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

namespace Application {
using LogCallback =
    std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

// One callback at a time; registering replaces the previous one, an empty function removes it.
void RegisterLogCallback(LogCallback callback);
}  // namespace Application

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAssertion(std::string_view message);
void LogException(std::string_view message);
void LogMessage(LogType type, std::string_view message, std::string_view stackTrace = {});

// Console output can be silenced (tests and benchmarks); the callback still runs.
void SetConsoleEnabled(bool enabled);
}  // namespace Debug

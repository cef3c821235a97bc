// The engine's log: typed messages to the console (standard error), to the log file when one is
// open, and to one registered callback. The callback is how the game's error reporter hears
// about errors. Thread-safe: any thread may log; the callback runs on the logging thread, so it
// must be thread-safe itself.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Message types, in the engine's own order.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

namespace Application {
using LogCallback =
    std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

// One callback at a time; registering replaces the previous one, an empty function removes it.
// Returns the one it replaced, so a listener for a while can put it back.
LogCallback RegisterLogCallback(LogCallback callback);
}  // namespace Application

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAssertion(std::string_view message);
void LogException(std::string_view message);
void LogMessage(LogType type, std::string_view message, std::string_view stackTrace = {});

// Console output can be silenced (tests and benchmarks); the file and the callback still get
// every line.
void SetConsoleEnabled(bool enabled);
// Plain notes (LogType::Log) reach the console only when verbose (off by default); warnings,
// errors, assertions and exceptions always do.
void SetVerbose(bool verbose);
// Every line of every type is appended to this file as well, with its UTC time, and flushed as
// it is written (so a crash keeps what came before it). A file already open is closed first; an
// empty path only closes it. The reason, when the file cannot be opened (no file is open then).
std::optional<std::string> SetLogFile(const std::filesystem::path& path);
}  // namespace Debug

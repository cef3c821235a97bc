// The game's logger. Warning, Error and Exception are not printed: each becomes a breadcrumb of
// the error reporter (ErrorPlatform), and errors and exceptions also a handled-error report, so
// that what happened travels with the next report. Callable from any thread.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LogCategory;
class CapturedStack;

// The stack of an error report. Capturing it records return addresses only; its text (from the
// code that logged on, as JUVLog::StackTrace gives it) and the caller's type and method are
// worked out when first read, then kept, so that an error whose report is never sent costs
// little. Copies share the work. Thread-safe.
class ErrorTrace {
 public:
  // The calling thread's stack now.
  static ErrorTrace Capture();
  // A trace already in text form.
  ErrorTrace(std::string text, std::string source, std::string method);

  const std::string& Text() const;
  // The declaring type of the code that logged, scopes joined by "." ("" when unknown).
  const std::string& Source() const;
  // Its method and parameters: "Method (parameters)".
  const std::string& Method() const;
  // Whether the texts are worked out yet.
  bool Resolved() const;

 private:
  struct State;
  explicit ErrorTrace(std::shared_ptr<State> state);
  const State& Texts() const;
  std::shared_ptr<State> state_;
};

// A caught error as the logger reports it.
struct CaughtException {
  std::string typeName;
  std::string message;
  std::string stackTrace;
  std::string source;
  std::string method;

  // Type name (demangled), message (what()), and the current call stack as trace.
  static CaughtException From(const std::exception& error);
};

class JUVLog {
 public:
  // Fixed texts of the log lines.
  static constexpr std::string_view kWarningPrefix = "WARNING: ";
  static constexpr std::string_view kErrorPrefix = "ERROR: ";
  static constexpr std::string_view kExceptionPrefix = "EXCEPTION: ";
  static constexpr std::string_view kNameSeparator = ".";
  static constexpr std::string_view kDetailSeparator = " -- ";
  // Every frame line of a stack-trace text starts with this lead-in.
  static constexpr std::string_view kFrameLeadIn = "  at ";
  // Frames of the logger itself; StackTrace drops everything up to the last of them.
  static constexpr std::string_view kTraceMarker = "  at JUVLog.";

  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(const CaughtException& error, std::string_view context);
  static void Exception(const std::exception& error, std::string_view context);

  // The current call stack, innermost frame first, one line per frame
  // ("  at Type.Method (parameters) in file:line"); empty when traces are disabled and force is
  // false. Records the innermost frame as the last frame source and method.
  static std::string StackTrace(bool force);
  static bool StackTraceEnabled();
  static void SetStackTraceEnabled(bool enabled);

  // Innermost frame of the latest recorded trace; Error empties both.
  static std::string LastFrameSource();
  static std::string LastFrameMethod();

  // What StackTrace returns for a captured text: from the line after the last marker on.
  static std::string TrimTrace(const std::string& trace);

  // Categories, the message chain and the logging switches: foundation/log_message.h.
  class Message;
  class WarningMessage;
  class ErrorMessage;
  static void Log(LogCategory& category, std::string_view text);
  static void JUVLogInit();
  static const std::vector<LogCategory*>& CategoryList();
  static void WriteLogMessage(const std::shared_ptr<Message>& message);
  static std::shared_ptr<Message> OldestMessage();
  static std::shared_ptr<Message> LatestMessage();
  static void LoadSettings();
  static void SaveSettings();
  static bool LogToFile();
  static void SetLogToFile(bool enabled);
  static void AddTweaks();
};

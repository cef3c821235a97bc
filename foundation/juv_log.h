// The game's logger. Warning, Error and Exception are not printed: each becomes a breadcrumb of
// the error reporter (ErrorPlatform), and errors and exceptions also a handled-error report, so
// that what happened travels with the next report. Callable from any thread.
#pragma once

#include <exception>
#include <string>
#include <string_view>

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
};

// The single entry point for error reporting: breadcrumbs, custom data, the player's id and
// handled-error reports, forwarded to one back end chosen at construction (setting
// crash.reporter: "http", the default, posts reports to the crash-report service; "none" drops
// them). It also hears the engine log: errors, assertions, warnings and exceptions logged there
// are reported. Thread-safe; calls run on the calling thread. A call made while the same thread
// is already inside the reporter (a report that fails while being built or sent) is written to
// stderr instead of being reported again.
#pragma once

#include <memory>
#include <string>

#include "engine/log.h"
#include "foundation/error_reporter.h"

class ErrorPlatform {
 public:
  // A message of this many characters or more is cut to that many followed by kEllipsis.
  static constexpr size_t kMaxMessageCharacters = 220;
  static constexpr std::string_view kEllipsis = "...";
  // In source and method texts (and the engine's frame lines) this text becomes the next one.
  static constexpr std::string_view kScopeText = "::";
  static constexpr std::string_view kScopeReplacement = ".";
  // Engine log entries: source and method start as the default; a trace holding the marker
  // gives them its second line. The message is prefix + type name + separator + condition.
  static constexpr std::string_view kDefaultSource = "unknown";
  static constexpr std::string_view kEngineTraceMarker = "  at ";
  static constexpr std::string_view kEngineMessagePrefix = "Engine ";
  static constexpr std::string_view kEngineMessageSeparator = ": ";

  static ErrorPlatform& SharedInstance();

  void SetUserID(const std::string& id);
  void AddBreadCrumb(const std::string& text);
  void AddCustomData(const std::string& key, const std::string& value);
  void ReportEvent(const std::string& tag);
  void FlushLogs();
  void ReportException(const CaughtException& error);
  void ReportException(const std::string& message, const std::string& stackTrace,
                       const std::string& source, const std::string& method);
  // A logged error: as above, with the trace's texts worked out only by a back end that reads
  // them (one that sends the report).
  void ReportException(const std::string& message, const ErrorTrace& trace);

  // The engine's log callback.
  void ErrorReportCallback(const std::string& condition, const std::string& stackTrace,
                           LogType type);

  // A second back end that hears every call after the first one (tests and tools watch the
  // reporter through it). Null removes it. The caller keeps it alive while it is set.
  void SetObserver(ErrorReporter* observer);

  ErrorReporter& reporter() { return *reporter_; }

 private:
  ErrorPlatform();
  static std::string CutMessage(const std::string& message);
  template <typename Call>
  void Forward(const char* what, const std::string& text, Call&& call);

  std::unique_ptr<ErrorReporter> reporter_;
  ErrorReporter* observer_ = nullptr;
};

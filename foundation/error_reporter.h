// The back end behind ErrorPlatform: keeps breadcrumbs and custom data and sends error reports.
// DesktopErrorReporter is the back end that does nothing.
#pragma once

#include <string>
#include <string_view>

#include "foundation/juv_log.h"

namespace ReportText {
// The text with every occurrence of `from` replaced by `to`.
std::string ReplaceAll(const std::string& text, std::string_view from, std::string_view to);
}  // namespace ReportText

class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void FlushLogs() = 0;
  virtual void ReportEvent(const std::string& tag) = 0;
  virtual void AddCustomData(const std::string& key, const std::string& value) = 0;
  virtual void AddBreadCrumb(const std::string& text) = 0;
  virtual void ReportException(const std::string& message, const std::string& stackTrace,
                               const std::string& source, const std::string& method) = 0;
  virtual void ReportException(const CaughtException& error) = 0;
  // A logged error whose trace is worked out when read: a back end that sends nothing should
  // not read it. The default reports the worked-out texts through ReportException.
  virtual void ReportError(const std::string& message, const ErrorTrace& trace) {
    ReportException(message, trace.Text(), trace.Source(), trace.Method());
  }
  virtual void SetUserID(const std::string& id) = 0;
  virtual void Initialize() = 0;
};

class DesktopErrorReporter : public ErrorReporter {
 public:
  void FlushLogs() override {}
  void ReportEvent(const std::string&) override {}
  void AddCustomData(const std::string&, const std::string&) override {}
  void AddBreadCrumb(const std::string&) override {}
  void ReportException(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
  void ReportException(const CaughtException&) override {}
  void ReportError(const std::string&, const ErrorTrace&) override {}
  void SetUserID(const std::string&) override {}
  void Initialize() override {}
};

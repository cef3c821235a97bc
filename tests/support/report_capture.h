// Records what the error reporter hears while it lives (breadcrumbs, reports, flushes, custom
// data), by watching ErrorPlatform as its observer. One at a time. Header-only: link the test
// against velocare_foundation.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/error_platform.h"

namespace testsupport {

// Reports may arrive on one thread while the test reads on another, so each access to the recorded
// lists and the flush count takes mutex_. The readers hand out copies, which stay unchanged when
// more reports come in.
class ReportCapture : public ErrorReporter {
 public:
  struct Report {
    std::string message;
    std::string stackTrace;
    std::string source;
    std::string method;
  };

  ReportCapture() { ErrorPlatform::SharedInstance().SetObserver(this); }
  // Clears the observer without checking whose it is, so with two captures alive the end of either
  // would also cut off the other.
  ~ReportCapture() override { ErrorPlatform::SharedInstance().SetObserver(nullptr); }
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  std::vector<std::string> breadcrumbs() const { return Locked(breadcrumbs_); }
  // Traces of logged errors are worked out here, when the reports are read.
  std::vector<Report> reports() const {
    // The lock is held while the traces are turned into text, so a thread that reports meanwhile
    // waits until the copy is complete.
    std::lock_guard lock(mutex_);
    std::vector<Report> out;
    for (const Entry& entry : reports_) {
      // An entry without a trace came in through ReportException with its strings ready; one with
      // a trace holds only its message so far.
      if (!entry.trace) {
        out.push_back(entry.report);
      } else {
        out.push_back({entry.report.message, entry.trace->Text(), entry.trace->Source(),
                       entry.trace->Method()});
      }
    }
    return out;
  }
  std::vector<std::pair<std::string, std::string>> customData() const {
    return Locked(customData_);
  }
  int flushes() const {
    std::lock_guard lock(mutex_);
    return flushes_;
  }
  // Messages of the reports, in order.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    // reports() takes the lock itself. Holding mutex_ here as well would deadlock, as std::mutex
    // is not recursive.
    for (const Report& r : reports()) out.push_back(r.message);
    return out;
  }

  void FlushLogs() override {
    std::lock_guard lock(mutex_);
    ++flushes_;
  }
  void ReportEvent(const std::string&) override {}
  void AddCustomData(const std::string& key, const std::string& value) override {
    std::lock_guard lock(mutex_);
    customData_.emplace_back(key, value);
  }
  void AddBreadCrumb(const std::string& text) override {
    std::lock_guard lock(mutex_);
    breadcrumbs_.push_back(text);
  }
  void ReportException(const std::string& message, const std::string& stackTrace,
                       const std::string& source, const std::string& method) override {
    std::lock_guard lock(mutex_);
    reports_.push_back({{message, stackTrace, source, method}, std::nullopt});
  }
  void ReportError(const std::string& message, const ErrorTrace& trace) override {
    std::lock_guard lock(mutex_);
    // Keeps the trace itself and leaves the three text fields empty; reports() fills them in on
    // its copy.
    reports_.push_back({{message, {}, {}, {}}, trace});
  }
  void ReportException(const CaughtException& error) override {
    // No lock here: the overload with four strings takes it.
    ReportException(error.message, error.stackTrace, error.source, error.method);
  }
  void SetUserID(const std::string&) override {}
  void Initialize() override {}

 private:
  // The returned copy is made before the guard lets go of the mutex. Callers pass the member by
  // reference, so nothing is read before the lock is held.
  template <typename T>
  T Locked(const T& value) const {
    std::lock_guard lock(mutex_);
    return value;
  }

  mutable std::mutex mutex_;
  std::vector<std::string> breadcrumbs_;
  struct Entry {
    Report report;
    std::optional<ErrorTrace> trace;
  };
  std::vector<Entry> reports_;
  std::vector<std::pair<std::string, std::string>> customData_;
  int flushes_ = 0;
};

}  // namespace testsupport

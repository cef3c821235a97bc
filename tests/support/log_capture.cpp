/*
 * Collects log messages with their type in memory while the object lives, console output off
 * meanwhile; one mutex guards the list.
 */
#include "tests/support/log_capture.h"

namespace testsupport {

LogCapture::LogCapture() {
  Debug::SetConsoleEnabled(false);
  Application::RegisterLogCallback(
      [this](const std::string& condition, const std::string&, LogType type) {
        const std::lock_guard lock(mutex_);
        entries_.push_back({type, condition});
      });
}

LogCapture::~LogCapture() {
  // The registered lambda captures this, so it must not outlive the object.
  Application::RegisterLogCallback({});
  Debug::SetConsoleEnabled(true);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
  const std::lock_guard lock(mutex_);
  // Copied under the lock, so callers can iterate while logging continues.
  return entries_;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const Entry& entry : entries_) {
    // Arrival order and duplicates are kept.
    if (entry.type == type) texts.push_back(entry.text);
  }
  return texts;
}

void LogCapture::Clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace testsupport

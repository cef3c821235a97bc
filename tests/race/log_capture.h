// Collects what the engine log receives while it lives, so a test can see the errors a fault
// produced.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace race_test {

// Registers itself with the engine log on construction and takes itself off on destruction. Only
// one may live at a time, because the destructor sets an empty callback and not the one before.
// Entries are locked, as messages may come from several threads.
class LogCapture {
 public:
  LogCapture() {
    Debug::SetConsoleEnabled(false);
    Application::RegisterLogCallback(
        [this](const std::string& condition, const std::string&, LogType type) {
          std::lock_guard lock(mutex_);
          entries_.push_back({type, condition});
        });
  }
  ~LogCapture() {
    // The callback holds this, so it has to go before the entries and the mutex do.
    Application::RegisterLogCallback({});
    Debug::SetConsoleEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(LogType type) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_) n += e.type == type ? 1 : 0;
    return n;
  }
  // Matches any part of the text, with case.
  bool Contains(LogType type, const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
      if (e.type == type && e.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  struct Entry {
    LogType type;
    std::string text;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace race_test

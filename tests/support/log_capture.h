// Records what the engine log receives while it lives, so that a test can check which warnings
// and errors were raised. One at a time: it takes over the engine's log callback.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Entry {
    LogType type;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  // Entries of one type.
  std::vector<std::string> Texts(LogType type) const;
  size_t Count(LogType type) const { return Texts(type).size(); }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace testsupport

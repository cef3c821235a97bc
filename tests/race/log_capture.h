// What JUVLog said while this lives, by kind, so a test can see the errors a fault produced.
#pragma once

#include <string>

#include "engine/log.h"
#include "tests/support/log_capture.h"

namespace race_test {

class LogCapture {
 public:
  int Count(LogType type) const { return static_cast<int>(Lines(type).size()); }
  bool Contains(LogType type, const std::string& part) const {
    for (const std::string& line : Lines(type)) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> Lines(LogType type) const {
    return type == LogType::Warning ? capture_.Warnings() : capture_.Errors();
  }
  testsupport::LogCapture capture_;
};

}  // namespace race_test

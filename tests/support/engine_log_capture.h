// Warnings and errors the engine logged while this lives (it takes the engine's log callback and
// gives the one it replaced, such as the error reporter's, back when it goes).
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

namespace testsupport {

class EngineLogCapture {
 public:
  EngineLogCapture() {
    previous_ = Application::RegisterLogCallback([this](const std::string& text, const std::string&, LogType type) {
      if (type == LogType::Warning || type == LogType::Error) lines.push_back(text);
    });
  }
  ~EngineLogCapture() { Application::RegisterLogCallback(std::move(previous_)); }
  EngineLogCapture(const EngineLogCapture&) = delete;
  EngineLogCapture& operator=(const EngineLogCapture&) = delete;
  bool Said(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  Application::LogCallback previous_;
};

}  // namespace testsupport

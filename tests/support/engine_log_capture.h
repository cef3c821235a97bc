// Warnings and errors the engine logged while this lives (one at a time: it owns the engine's
// log callback).
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

namespace testsupport {

class EngineLogCapture {
 public:
  EngineLogCapture() {
    Application::RegisterLogCallback([this](const std::string& text, const std::string&, LogType type) {
      if (type == LogType::Warning || type == LogType::Error) lines.push_back(text);
    });
  }
  ~EngineLogCapture() { Application::RegisterLogCallback({}); }
  EngineLogCapture(const EngineLogCapture&) = delete;
  EngineLogCapture& operator=(const EngineLogCapture&) = delete;
  bool Said(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace testsupport

// What JUVLog said while this lives: its warnings and errors, without their prefixes, as the
// error reporter heard them (breadcrumbs). One at a time, like ReportCapture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/juv_log.h"
#include "tests/support/report_capture.h"

namespace testsupport {

class LogCapture : public ReportCapture {
 public:
  std::vector<std::string> Warnings() const { return WithPrefix(JUVLog::kWarningPrefix); }
  std::vector<std::string> Errors() const { return WithPrefix(JUVLog::kErrorPrefix); }

 private:
  std::vector<std::string> WithPrefix(std::string_view prefix) const {
    std::vector<std::string> lines;
    for (const std::string& crumb : breadcrumbs()) {
      if (crumb.starts_with(prefix)) lines.push_back(crumb.substr(prefix.size()));
    }
    return lines;
  }
};

}  // namespace testsupport

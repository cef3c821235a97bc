// The game's logger: warnings, errors and exceptions travel as breadcrumbs and handled-error
// reports with the next error report. Thread-safe.
#pragma once

#include <string_view>

class JUVLog {
 public:
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
};

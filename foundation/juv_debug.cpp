/*
 * Builds the prefixed error line only for a failed check; otherwise returns at once.
 */
#include "foundation/juv_debug.h"

#include <string>

#include "foundation/juv_log.h"

bool JUVDebug::enabled = true;

void JUVDebug::Assert(bool condition, std::string_view text) {
  if (condition) return;
  JUVLog::Error(std::string(kAssertionPrefix) + std::string(text));
}

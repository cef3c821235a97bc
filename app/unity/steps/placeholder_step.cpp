/*
 * Process takes no hold, so the step ends when it returns.
 */
#include "app/unity/steps/placeholder_step.h"

#include "foundation/juv_log.h"

void PlaceholderStep::Process() {
  JUVLog::Warning(className_ + std::string(kNotBuiltLog));
}

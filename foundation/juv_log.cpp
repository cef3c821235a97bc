#include "foundation/juv_log.h"

#include "engine/log.h"

// Until the error reporter exists, entries go to the engine's log.
void JUVLog::Warning(std::string_view text) { Debug::LogWarning(text); }
void JUVLog::Error(std::string_view text) { Debug::LogError(text); }

// The game's operations the double has no rules for: it checks their envelope like any other,
// records them and answers with a signed empty payload. Their paths are the client's own texts
// (api/vc_web_constants.h, listed in docs/protocol.md), so the two cannot drift apart.
#pragma once

#include <string>

namespace devserver {

// Whether a path (below the base address, without the leading slash) is one of these
// operations: a fixed path, or a path followed by exactly its number of non-empty id segments.
bool IsRecordedOnlyEndpoint(const std::string& path);

}  // namespace devserver

#include "tests/support/frame_pacing.h"

#include <utility>

#include "engine/frame_pacer.h"
#include "tests/support/http_server.h"

namespace testsupport {

void PaceFrames(Engine& engine, std::function<long long()> moreInFlight) {
  FramePacer::PaceEveryFrame(engine, [more = std::move(moreInFlight)] {
    const long long held = static_cast<long long>(HttpServer::HeldInProcess());
    return (more ? more() : 0) - held;
  });
}

}  // namespace testsupport

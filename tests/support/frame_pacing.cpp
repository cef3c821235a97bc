#include "tests/support/frame_pacing.h"

#include <algorithm>
#include <utility>

#include "engine/frame_pacer.h"
#include "engine/web_request.h"
#include "tests/support/http_server.h"

namespace testsupport {

void PaceFrames(Engine& engine, std::function<long long()> moreInFlight) {
  FramePacer::PaceEveryFrame(engine, [more = std::move(moreInFlight)] {
    // A held request whose client gave up is no longer in flight: never take off more than is.
    const long long held = std::min(static_cast<long long>(HttpServer::HeldInProcess()),
                                    static_cast<long long>(WebRequest::InFlightCount()));
    return (more ? more() : 0) - held;
  });
}

}  // namespace testsupport

// Frame pacing for tests whose engine talks to peers on this machine (a loopback HTTP server, the
// game-server double, a scripted WebSocket peer): every frame waits for the answers in flight
// (FramePacer), so that neither a frame limit nor the virtual clock's time-outs count transfer
// time, however fast the build's frames run. Requests a test's HttpServer holds on purpose are
// not waited for: they are answered when the test releases them, and a test that lets a
// time-out fire on them stays as fast as without pacing.
#pragma once

#include <functional>

class Engine;

namespace testsupport {

// Installs the pacer on the engine; `moreInFlight` adds other waits on a peer (the socket RPCs
// awaiting their replies).
void PaceFrames(Engine& engine, std::function<long long()> moreInFlight = nullptr);

}  // namespace testsupport

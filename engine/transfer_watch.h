// The stall watch of network transfers. A transfer that moves no byte, sent or received, for
// web.stall_seconds (default 30), or whose average speed (both ways) since its first byte is
// still below web.min_bytes_per_second (default 512; 0 switches the floor off) once
// web.min_speed_after_seconds (default 15) have passed, is aborted into its failure path with an
// error saying which. A span counts once it has passed both in game time (the engine's unscaled
// clock) and in real time, so that a run on the virtual clock, which may race ahead of a peer,
// ends no healthy transfer. Each transfer takes the limits in force when it starts.
// Watch may be called from any thread; Check runs on the main thread, once per frame.
#pragma once

#include <cstddef>
#include <memory>

class WebRequest;

namespace TransferWatch {

struct Limits {
  double stallSeconds = 30.0;
  double minBytesPerSecond = 512.0;
  double minSpeedAfterSeconds = 15.0;
};

Limits CurrentLimits();
void Watch(const std::shared_ptr<WebRequest>& request);
// Ends the transfers over a limit; `now` is the engine's unscaled time.
void Check(double now);
size_t WatchedCount();

}  // namespace TransferWatch

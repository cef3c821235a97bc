// The client's default run: frames until the game stands on its home screen, a failure alert
// comes up, or the limit of game time passes; then one summary line. Main thread only.
#pragma once

#include "engine/frame_pacer.h"

class Engine;

// The pacer of the client's frames: HTTP transfers and the socket RPCs awaiting their replies,
// and a millisecond a frame at least.
FramePacer ClientFramePacer(std::chrono::milliseconds mostWait = FramePacer::kMostWait);

struct HomeRunOptions {
  double maxSeconds = 300.0;  // game seconds to wait for the home screen
  // Game seconds the run goes on after reaching home for the garage scene's request (the player's
  // car in slot 0 among it) to finish (never past maxSeconds).
  double sceneGraceSeconds = 10.0;
};

// 0 at home (the summary on standard output, then a line with the frame pacer's waits), 1 on a
// failure alert (before home, or while the
// garage request finishes after it), a quit the game asked for or the time limit (one line naming
// the step on standard error).
int RunUntilHome(Engine& engine, const HomeRunOptions& options);

// Whether an engine is running one of its frames right now: code that a frame's phases run (a
// hand-over, an update, a coroutine, a callback) sees true; code run between two frames, by a
// loop or a test driving the engine from outside, sees false. Main thread only.
#pragma once

class Engine;

bool IsRunningFrame(const Engine& engine);

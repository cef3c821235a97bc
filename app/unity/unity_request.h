// UnityRequest: one request of the engine request queue: the chain of steps it runs (whose last
// step is always a UnityRequestCompleteProcess), what to run when it will not run to its end
// (dropped while it waits, or aborted while it runs), and whether ClearRequestQueue may drop it
// while it waits and AbortCurrentProcess may abort it while it runs. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/abstract_process.h"

struct UnityRequest {
  std::shared_ptr<EmptyParentProcess> Process;
  // May be empty.
  std::function<void()> CancelBlock;
  bool CanBeCancelled = false;
  bool CanBeAborted = false;
};

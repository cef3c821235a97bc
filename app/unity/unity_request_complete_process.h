// The last step of every engine request: it tells the request queue that the request has
// finished, so the next one is handed over, and completes at once. Main thread only.
#pragma once

#include "app/abstract_process.h"

class UnityRequestCompleteProcess : public AbstractProcess {
 public:
  // Read by nothing.
  bool ShouldPause = false;

 protected:
  void Process() override;
};

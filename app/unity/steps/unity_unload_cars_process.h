// UnityUnloadCarsProcess: removes the cars of slots 0 and 1 (an empty slot is skipped; the
// staging slot 2 is left alone) and completes at once. Main thread only.
#pragma once

#include "app/abstract_process.h"

class UnityUnloadCarsProcess : public AbstractProcess {
 public:
  UnityUnloadCarsProcess() = default;

 protected:
  void Process() override;
};

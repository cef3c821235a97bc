// UnityUnloadCarsProcess: removes the cars of every car slot before a configured reset. Not built
// yet: the step keeps its arguments, logs and completes (PlaceholderStep). Main thread only.
#pragma once

#include "app/unity/steps/placeholder_step.h"

class UnityUnloadCarsProcess : public PlaceholderStep {
 public:
  UnityUnloadCarsProcess() : PlaceholderStep("UnityUnloadCarsProcess") {}
};

// MysteryBoxLoadDataProcess: loads the mystery boxes' data before the mystery-box scene is shown.
// Not built yet: the step keeps its arguments, logs and completes (PlaceholderStep). Main thread
// only.
#pragma once

#include "app/unity/steps/placeholder_step.h"

class MysteryBoxLoadDataProcess : public PlaceholderStep {
 public:
  MysteryBoxLoadDataProcess() : PlaceholderStep("MysteryBoxLoadDataProcess") {}
};

// Start-up step 3: waits for enough free disk space, then, when the first step marked the
// static data for replacement, downloads its package and loads every library from the stored
// files. A failed download shows the step failure alert. Main thread only.
#pragma once

#include <memory>

#include "app/loading/loading_step.h"

class DiskSpaceCheck;

class VCUnityLoadingStaticDataProcess : public LoadingStep {
 public:
  using LoadingStep::LoadingStep;
  void ProcessContinue();
  void StaticDataReceivedSuccess();
  void StaticDataReceivedFailure();

 protected:
  void Process() override;

 private:
  std::shared_ptr<DiskSpaceCheck> diskCheck_;
};

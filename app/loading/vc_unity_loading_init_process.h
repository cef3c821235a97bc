// Start-up step 1: asks the server time and applies the init reply (addresses, content
// versions, device overrides) to the session store; marks the static data for replacement when
// its version changed or the server forces it. A device clock found wrong shows the clock
// alert and the chain goes on. Main thread only.
#pragma once

#include "app/loading/loading_step.h"

class VCUnityLoadingInitProcess : public LoadingStep {
 public:
  using LoadingStep::LoadingStep;
  void NetworkConnectedSuccess(const NSNotification& notification);

 protected:
  void Process() override;
};

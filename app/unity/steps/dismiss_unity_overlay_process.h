// DismissUnityOverlayProcess: the end of a scene chain: sets whether the top bar shows, dismisses
// the screen stack's loading overlay and posts UnityOverlayDismissedNotification; completes at
// once. Main thread only.
#pragma once

#include "app/abstract_process.h"

class DismissUnityOverlayProcess : public AbstractProcess {
 public:
  explicit DismissUnityOverlayProcess(bool showNavigationBar)
      : showNavigationBar(showNavigationBar) {}

  bool showNavigationBar = false;

 protected:
  void Process() override;
};

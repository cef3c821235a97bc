// DismissUnityOverlayProcess: the end of a scene chain: shows the top bar again (when asked),
// dismisses the loading overlay and posts UnityOverlayDismissedNotification. Not built yet: the
// step keeps its argument, logs and completes (PlaceholderStep). Main thread only.
#pragma once

#include "app/unity/steps/placeholder_step.h"

class DismissUnityOverlayProcess : public PlaceholderStep {
 public:
  explicit DismissUnityOverlayProcess(bool showNavigationBar)
      : PlaceholderStep("DismissUnityOverlayProcess"), showNavigationBar(showNavigationBar) {}

  bool showNavigationBar = false;
};

// The race HUD's buttons as the game's event buttons: the user-interface framework's side of
// RaceControlsFramework. A HUD button object without a UIEventButton gets one, its background
// the object's own sprite; press and release subscribe to the button's events, and enabling
// switches the button component (a disabled one shows its disabled look and takes no touches).
// The launch alert is the view of the class name made through the screen registry, when that
// view is a tutorial alert (none without a row). Installed at start-up by the composition root.
// Main thread only.
#pragma once

#include "race/race_controls_framework.h"

class UIEventButton;

class UIRaceControlsFramework : public RaceControlsFramework {
 public:
  void AddPressCallback(GameObject* button, ButtonCallback callback) override;
  void AddReleaseCallback(GameObject* button, ButtonCallback callback) override;
  void SetButtonEnabled(GameObject* button, bool enabled) override;
  void SetBackgroundColorForState(GameObject* button, Color color, int32_t controlState) override;
  std::unique_ptr<RaceTutorialAlert> CreateTutorialAlertView(const std::string& className) override;

  // The event button on the object, added when it has none; null for no object.
  static UIEventButton* EventButtonOn(GameObject* object);
};

// What the race HUD needs of the user-interface framework, which sits above the race engine: the
// game's buttons (press and release subscriptions, the enabled state with its disabled look) and
// the tutorial's launch alert, made by class name through the screen stack. The framework installs
// its implementation at start-up; until then the neutral default subscribes nothing and makes no
// alert. Tests install recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/color.h"
#include "model/model_services.h"

class GameObject;

// A tutorial alert view as the HUD holds it while it is shown.
class RaceTutorialAlert {
 public:
  virtual ~RaceTutorialAlert() = default;
  // Sets the alert's look (its state number), the action run when it completes (may be null) and
  // whether it has a close control.
  virtual void Init(int32_t state, std::function<void()> completion, bool closeControl) = 0;
  virtual void Show() = 0;
  // Closes and removes the alert.
  virtual void ClosePopup() = 0;
};

class RaceControlsFramework {
 public:
  // Receives the object of the button that raised the event.
  using ButtonCallback = std::function<void(GameObject* sender)>;

  virtual ~RaceControlsFramework() = default;

  // Subscribes to the press or the release of the game button on the object. The subscription
  // lives as long as the button.
  virtual void AddPressCallback(GameObject* /*button*/, ButtonCallback /*callback*/) {}
  virtual void AddReleaseCallback(GameObject* /*button*/, ButtonCallback /*callback*/) {}
  // Enables or disables the button's control: a disabled button shows its disabled look (control
  // state 2) and receives no touches.
  virtual void SetButtonEnabled(GameObject* /*button*/, bool /*enabled*/) {}
  // The background colour of one control state of the button.
  virtual void SetBackgroundColorForState(GameObject* /*button*/, Color /*color*/,
                                          int32_t /*controlState*/) {}
  // A new view of the class registered under the name, as a tutorial alert; null when there is
  // none.
  virtual std::unique_ptr<RaceTutorialAlert> CreateTutorialAlertView(
      const std::string& /*className*/) {
    return nullptr;
  }

  static RaceControlsFramework& Get() { return ServiceSlot<RaceControlsFramework>::Get(); }
  [[nodiscard]] static SlotInstallation<RaceControlsFramework> InstallScoped(
      RaceControlsFramework& framework) {
    return ServiceSlot<RaceControlsFramework>::InstallScoped(framework);
  }
};

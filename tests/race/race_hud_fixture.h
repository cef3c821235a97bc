// A race HUD on the virtual clock: a headless engine with the timer service, the HUD built from
// its layout and initialised, a recording framework (buttons and tutorial alerts) and a recording
// delegate.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/unity_timer.h"
#include "race/race_controls_delegate.h"
#include "race/race_controls_framework.h"
#include "race/race_controls_view.h"

namespace race_hud_test {

// Every call, in order, as text.
using CallLog = std::vector<std::string>;

// Writes into the framework's log instead of one of its own, so creation, Init, Show and
// ClosePopup can be compared as one sequence.
class RecordingAlert : public RaceTutorialAlert {
 public:
  explicit RecordingAlert(CallLog& log) : log_(log) {}
  void Init(int32_t state, std::function<void()> completion, bool closeControl) override {
    // Gives texts such as "alert Init 1 none no-close": the state, whether a completion was
    // passed, and the close flag.
    log_.push_back("alert Init " + std::to_string(state) + (completion ? " action" : " none") +
                   (closeControl ? " close" : " no-close"));
  }
  void Show() override { log_.push_back("alert Show"); }
  void ClosePopup() override { log_.push_back("alert ClosePopup"); }

 private:
  // A reference, so the log must outlive the alert, which the view may hold until it is destroyed.
  CallLog& log_;
};

// Stands in for the real framework: it keeps the callbacks so that a test can fire them, and
// remembers the last value set for each button.
class RecordingFramework : public RaceControlsFramework {
 public:
  void AddPressCallback(GameObject* button, ButtonCallback callback) override {
    // Appends instead of replacing, so subscribing twice shows up as two entries.
    presses[button].push_back(std::move(callback));
  }
  void AddReleaseCallback(GameObject* button, ButtonCallback callback) override {
    releases[button].push_back(std::move(callback));
  }
  void SetButtonEnabled(GameObject* button, bool enabled) override { enabledButtons[button] = enabled; }
  void SetBackgroundColorForState(GameObject* button, Color color, int32_t state) override {
    backgroundColors[{button, state}] = color;
  }
  std::unique_ptr<RaceTutorialAlert> CreateTutorialAlertView(const std::string& className) override {
    // Logged before the check below, so a request that yields no alert still leaves its "create"
    // line.
    log.push_back("create " + className);
    if (!makesAlerts) return nullptr;
    return std::make_unique<RecordingAlert>(log);
  }

  // What a touch of the button does: every subscriber of the event.
  void Press(GameObject* button) {
    // A button nobody subscribed to gets an empty list here and nothing is called. A callback must
    // not subscribe to the same button, as that would change the list during the loop.
    for (auto& callback : presses[button]) callback(button);
  }
  void Release(GameObject* button) {
    for (auto& callback : releases[button]) callback(button);
  }

  std::map<GameObject*, std::vector<ButtonCallback>> presses;
  std::map<GameObject*, std::vector<ButtonCallback>> releases;
  // Tests read this with at(), which throws if the button was never set, so "never set" is not
  // mistaken for "disabled".
  std::map<GameObject*, bool> enabledButtons;
  std::map<std::pair<GameObject*, int32_t>, Color> backgroundColors;
  bool makesAlerts = true;
  CallLog log;
};

class RecordingDelegate : public RaceControlsDelegate {
 public:
  explicit RecordingDelegate(CallLog& log) : log_(log) {}
  void GasPedalUp() override { log_.push_back("GasPedalUp"); }
  void GasPedalDown() override { log_.push_back("GasPedalDown"); }
  void GearUpDown() override { log_.push_back("GearUpDown"); }
  void GearDownDown() override { log_.push_back("GearDownDown"); }
  void BrakeUp() override { log_.push_back("BrakeUp"); }
  void BrakeDown() override { log_.push_back("BrakeDown"); }
  void NosDown() override { log_.push_back("NosDown"); }

 private:
  CallLog& log_;
};

// Declaration order matters here, since members are destroyed in reverse. Each recorder is
// declared before whatever refers to it.
struct HudWorld {
  HudWorld() {
    EngineOptions options;
    // Sixty frames to the virtual second, so RunFor(0.5) steps through about 30 frames without
    // waiting in real time.
    options.virtualFrameSeconds = 1.0 / 60.0;
    engine = std::make_unique<Engine>(options);
    // Called for its effect; the returned pointer is not needed. It comes after the engine exists
    // and before the view, whose animations use timers.
    UnityTimer::SharedInstance();
    // Fixed texts set before the view is built, so that tests can compare labels with short, known
    // strings.
    Localization::Set("RACE_HUD_GEAR_NEUTRAL", "N");
    Localization::Set("RACE_HUD_ELAPSED_TIME", "ET");
    Localization::Set("RACE_HUD_REACTION_TIME", "RT");
    Localization::Set("RACE_HUD_SHIFT_HINT", "Shift!");
    Localization::Set("RACE_HUD_COUNTDOWN_GO", "Go");
    Localization::Set("RACE_HUD_COUNTDOWN_1", "One");
    Localization::Set("RACE_HUD_COUNTDOWN_2", "Two");
    Localization::Set("RACE_HUD_COUNTDOWN_3", "Three");
    view = RaceControlsView::CreateWithLayout();
    view->Initialize();
    // Set after Initialize, which has already wired the buttons; their handlers look up the
    // delegate at the time of the touch.
    view->SetDelegate(&delegate);
  }

  // Whether the message of the type is on screen.
  bool Shown(int type) const { return view->layout.messages[type]->activeSelf(); }
  // The list comes out in ascending order, so expected lists must be written that way too.
  std::vector<int> ShownMessages() const {
    std::vector<int> shown;
    for (int type = 0; type < kAlertMessageViewTypeCount; ++type) {
      if (Shown(type)) shown.push_back(type);
    }
    return shown;
  }
  // The z angle of the needle as the engine reads it back (0..360).
  float NeedleZ() const { return view->layout.tachometerNeedle->transform()->localEulerAngles().z; }
  Vector3 LocalPosition(const Handle<GameObject>& object) const {
    return object->transform()->localPosition;
  }
  std::vector<std::string> ShiftLightSprites() const {
    std::vector<std::string> names;
    for (const auto& light : view->layout.shiftLights) names.push_back(light->spriteName());
    return names;
  }

  RecordingFramework framework;
  // Declared after the framework it refers to, so the installation is undone before the framework
  // is destroyed.
  SlotInstallation<RaceControlsFramework> installed = RaceControlsFramework::InstallScoped(framework);
  CallLog calls;
  RecordingDelegate delegate{calls};
  // A plain pointer that does not own the view. Once a test has destroyed the view, it must not
  // use this again.
  RaceControlsView* view = nullptr;
  // Last, so the HUD goes (closing what it holds) while the recorders still exist.
  std::unique_ptr<Engine> engine;
};

}  // namespace race_hud_test

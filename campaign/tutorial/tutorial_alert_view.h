// TutorialAlertView: the tutorial's popup that explains a foul, a launch, a gear shift or a lost
// race. Each of its five states lays out two or four texts, the second panel, the highlight, one
// of three backgrounds (the smaller textures on low-memory devices) and the pointer's anchor. OK
// closes it, running its callback first. The race HUD holds it as its launch alert. Main thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "race/race_controls_framework.h"
#include "ui/screens/juv_base_controller.h"

class UIEventButton;
class UILabel;
class UITexture;
class UIWidget;

enum class TutorialAlertViewState : int32_t {
  Foul = 0,
  Launch = 1,
  SlowStart = 2,
  Shift = 3,
  Lost = 4,
};

class TutorialAlertView : public AbstractPopup, public RaceTutorialAlert {
 public:
  COMPONENT_CLONE(TutorialAlertView)
  TutorialAlertView() = default;
  TutorialAlertView(const TutorialAlertView& other)
      : AbstractPopup(other),
        RaceTutorialAlert(other),
        labels(other.labels),
        secondPanel(other.secondPanel),
        highlight(other.highlight),
        background(other.background),
        okButton(other.okButton),
        pointer(other.pointer),
        anchors(other.anchors) {}

  // Set on the prefab.
  std::array<Handle<UILabel>, 4> labels;
  Handle<GameObject> secondPanel;
  Handle<UIWidget> highlight;
  Handle<UITexture> background;
  Handle<UIEventButton> okButton;
  Handle<GameObject> pointer;
  std::array<Handle<GameObject>, 4> anchors;

  std::function<void()> callback;
  TutorialAlertViewState state = TutorialAlertViewState::Foul;

  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;
  void Init(TutorialAlertViewState alertState, std::function<void()> onClose, bool showOKButton);
  // RaceTutorialAlert.
  void Init(int32_t alertState, std::function<void()> onClose, bool showOKButton) override {
    Init(static_cast<TutorialAlertViewState>(alertState), std::move(onClose), showOKButton);
  }
  void Show() override;
  void ClosePopup() override;

  void SetAlertViewState(TutorialAlertViewState alertState);
  void LoadBackground(const std::string& name);
  void OKButtonClick();
  // The name of the background last loaded (the high-resolution one unless memory is low).
  const std::string& BackgroundName() const { return backgroundName_; }

 private:
  std::string backgroundName_;
};

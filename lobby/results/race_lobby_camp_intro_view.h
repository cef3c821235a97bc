// RaceLobbyCampIntroView: the campaign round's intro panel over the campaign cinematic: the
// computer racer's dialog and a skip button; the device back key acts as a tap on skip. Without a
// current round the dialog stays empty. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/ui_label.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class MissionAIRacer;

class RaceLobbyCampIntroView : public UIView {
 public:
  COMPONENT_CLONE(RaceLobbyCampIntroView)
  static constexpr std::string_view kClassName = "RaceLobbyCampIntroView";
  static constexpr const char* kPrefabPath = "Lobby/RaceLobbyCampIntroView";
  // The children the view takes its widgets from.
  static constexpr const char* kSkipChildName = "SkipIntro";
  static constexpr const char* kDialogChildName = "CampaignDialog";

  // Takes the skip button and the dialog label by child name, then Initialize().
  void GetUIComponents() override;
  // The current round's racer and its dialog; nothing without a current round.
  void Initialize() override;
  void Update() override;

  UIEventButton* SkipIntroListener() const { return skip_.Get(); }
  UILabel* CampaignDialogLabel() const { return dialog_.Get(); }
  const std::shared_ptr<MissionAIRacer>& aiRacer() const { return aiRacer_; }

 private:
  std::shared_ptr<MissionAIRacer> aiRacer_;
  Handle<UIEventButton> skip_;
  Handle<UILabel> dialog_;
};

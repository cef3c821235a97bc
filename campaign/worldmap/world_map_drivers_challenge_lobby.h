// WorldMapDriversChallengeLobby: the drivers'-challenge panel inside the race lobby when the
// challenge is opened from the world map: the challenge car, the stage, the stage prize and the
// win prize (or, past the daily win limit, the max-bonus notice), with back, race and max-bonus
// buttons. The lobby's drivers'-challenge idle state sets the start-race action and shows the
// challenge. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "lobby/room/race_lobby_side_panel.h"
#include "ui/view/ui_view.h"

class UIEventButton;
class UILabel;
class UIWidget;

class WorldMapDriversChallengeLobby : public UIView, public RaceLobbySidePanel {
 public:
  COMPONENT_CLONE(WorldMapDriversChallengeLobby)
  static constexpr const char* kClassName = "WorldMapDriversChallengeLobby";
  static constexpr const char* kPrefabPath = "WorldMap/WorldMapDriversChallengeLobby";
  static constexpr float kWinPrizeGap = 10.0f;

  Handle<GameObject> CompletedSection;
  Handle<GameObject> ActiveSection;
  Handle<UILabel> StageLabel;
  Handle<UILabel> ChallengeCarLabel;
  Handle<UILabel> PrizeLabel;
  Handle<UILabel> WinPrizeLabel;
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> RaceButton;
  Handle<UIEventButton> MaxBonusButton;
  Handle<UIWidget> MaxBonusButtonBackground;

  Kind SidePanelKind() const override { return Kind::Other; }
  void RemapReferences(const ObjectMap& map) override;
  void GetUIComponents() override;
  void SetStartRaceCallback(std::function<void()> startRace) { startRace_ = std::move(startRace); }
  void ShowChallengeInfo();
  void OnBackButtonPressed(Component* sender);
  void OnRaceButtonPressed(Component* sender);
  void OnMaxBonusExplanationButton(Component* sender);
  const std::string& ScreenName() const { return screenName_; }

 private:
  std::function<void()> startRace_;
  std::string screenName_;
};

// The panel's prefab, registered by RegisterWorldMapScreens.
void RegisterWorldMapDriversChallengeLobby();

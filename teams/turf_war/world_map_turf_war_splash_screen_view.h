// The how-to-play screen of a turf-war event: its kind, up to four legs and how many ranks win a
// prize. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "teams/turf_war/world_map_turf_war_screen.h"

class TurfWarEvent;
class UILabel;
class UITexture;
class UIWidget;

class WorldMapTurfWarSplashScreenView : public WorldMapTurfWarScreen {
 public:
  COMPONENT_CLONE(WorldMapTurfWarSplashScreenView)
  static constexpr int kLegRows = 4;

  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;

  void SetupTurfWarEvents();
  void SetupLayout();
  void SetHowToPlayBackground(const TurfWarEvent* event);

  const std::shared_ptr<TurfWarEvent>& Event() const { return event_; }

  Handle<UILabel> TitleLabel;
  Handle<UILabel> LegDates[kLegRows];
  Handle<UILabel> LegNames[kLegRows];
  Handle<UILabel> PrizeCountLabel;
  Handle<UITexture> Background;
  Handle<UIWidget> Tint;

 private:
  void SetupLegRows(const TurfWarEvent* event);
  void SetupPrizeCount();

  std::shared_ptr<TurfWarEvent> event_;
};

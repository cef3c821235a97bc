// The rows of the consolidated results: RaceResultConsolidateSlot (one statistic, the winner's
// value on the left and the loser's on the right, with a highlight and a marker on the better
// side), PrizeSlotConfig (what one rewards row shows) and RaceResultsPrizeSlot (the rewards row's
// widgets, the root of its prefab). Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_texts.h"

class RaceResultConsolidateSlot : public Component {
 public:
  COMPONENT_CLONE(RaceResultConsolidateSlot)
  enum class SlotSelectedSide : int { None = 0, Left = 1, Right = 2 };
  // Units the marker sits left of the marked value.
  static constexpr float kMarkerOffset = 10.0f;

  // The value widgets are labels for times and sprites for the nitrous and traction rows.
  Handle<UIWidget> LeftValue;
  Handle<UIWidget> RightValue;
  Handle<UISprite> Highlight;
  Handle<UIWidget> Marker;
  Handle<UIWidget> Background;

  void SetSelectedSide(SlotSelectedSide side);
  void RemapReferences(const ObjectMap& map) override;
  SlotSelectedSide SelectedSide() const { return side_; }
  // The value widgets as labels or sprites (null when they are of the other kind).
  UILabel* LeftLabel() const { return dynamic_cast<UILabel*>(LeftValue.Get()); }
  UILabel* RightLabel() const { return dynamic_cast<UILabel*>(RightValue.Get()); }
  UISprite* LeftSprite() const { return dynamic_cast<UISprite*>(LeftValue.Get()); }
  UISprite* RightSprite() const { return dynamic_cast<UISprite*>(RightValue.Get()); }

 private:
  SlotSelectedSide side_ = SlotSelectedSide::None;
};

struct PrizeSlotConfig {
  PrizeSlotConfig(std::string icon, std::string title, std::string value)
      : IconSpriteName(std::move(icon)),
        TitleText(std::move(title)),
        ValueText(std::move(value)),
        CurrencySpriteName(ResultsTexts::CoinSprite) {}
  PrizeSlotConfig(std::string icon, std::string title, std::string value, std::string currency)
      : IconSpriteName(std::move(icon)),
        TitleText(std::move(title)),
        ValueText(std::move(value)),
        CurrencySpriteName(std::move(currency)) {}
  std::string IconSpriteName;
  std::string TitleText;
  std::string ValueText;
  std::string CurrencySpriteName;
};

class RaceResultsPrizeSlot : public Component {
 public:
  COMPONENT_CLONE(RaceResultsPrizeSlot)
  Handle<UISprite> IconSprite;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> ValueLabel;
  Handle<UISprite> CurrencySprite;

  void ConfigurePrizeView(const PrizeSlotConfig& config);
  void RemapReferences(const ObjectMap& map) override;
};

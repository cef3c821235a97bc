/*
 * Applies ready-made data to the widgets of the result rows and adds no logic about who won:
 * callers pick the side or build the config. Each widget is looked up through its handle and
 * skipped when absent, so a prefab may leave parts out. Both RemapReferences methods must cover
 * every handle field, or a forgotten one keeps its old target.
 */
#include "lobby/results/race_result_slots.h"

void RaceResultConsolidateSlot::SetSelectedSide(SlotSelectedSide side) {
  side_ = side;
  UISprite* highlight = Highlight.Get();
  UIWidget* marker = Marker.Get();
  if (side == SlotSelectedSide::None) {
    if (highlight) highlight->gameObject()->SetActive(false);
    if (marker) marker->gameObject()->SetActive(false);
    return;
  }
  if (highlight) highlight->gameObject()->SetActive(true);
  if (marker) marker->gameObject()->SetActive(true);
  const bool left = side == SlotSelectedSide::Left;
  UIWidget* anchor = left ? LeftValue.Get() : RightValue.Get();
  if (highlight) {
    highlight->pivot = left ? UIPivot::Left : UIPivot::Right;
    highlight->flip = left ? UISpriteFlip::Nothing : UISpriteFlip::Horizontally;
    Vector3 at = highlight->transform()->localPosition;
    UIWidget* background = Background.Get();
    // With a 300 wide background, Left puts the highlight at x 0 and Right at x 300, where the
    // right pivot lets it extend leftwards.
    at.x = left ? 0.0f : static_cast<float>(background ? background->width() : 0);
    highlight->transform()->localPosition = at;
    highlight->MarkAsChanged();
  }
  if (marker && anchor) {
    const Vector3 from = anchor->transform()->localPosition;
    // A value at x 120 gets its marker at 110, on either side.
    marker->transform()->localPosition = {from.x - kMarkerOffset, from.y, from.z};
  }
}

void RaceResultsPrizeSlot::ConfigurePrizeView(const PrizeSlotConfig& config) {
  if (UISprite* icon = IconSprite.Get()) icon->SetSpriteName(config.IconSpriteName);
  if (UILabel* title = TitleLabel.Get()) title->SetText(config.TitleText);
  if (UILabel* value = ValueLabel.Get()) value->SetText(config.ValueText);
  if (UISprite* currency = CurrencySprite.Get()) currency->SetSpriteName(config.CurrencySpriteName);
}

void RaceResultConsolidateSlot::RemapReferences(const ObjectMap& map) {
  LeftValue = map.Map(LeftValue);
  RightValue = map.Map(RightValue);
  Highlight = map.Map(Highlight);
  Marker = map.Map(Marker);
  Background = map.Map(Background);
}

void RaceResultsPrizeSlot::RemapReferences(const ObjectMap& map) {
  IconSprite = map.Map(IconSprite);
  TitleLabel = map.Map(TitleLabel);
  ValueLabel = map.Map(ValueLabel);
  CurrencySprite = map.Map(CurrencySprite);
}

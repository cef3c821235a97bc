// MysteryBoxActionPriceButton: the crate screen's buy button: a title, the currency's sprite, the
// price and a note that tells a running discount or the free boxes of a bundle. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "model/currency_type.h"
#include "ui/widgets/juv_badge_buttons.h"

class UILabel;
class UISprite;

class MysteryBoxActionPriceButton : public JUVActionPriceButton {
 public:
  COMPONENT_CLONE(MysteryBoxActionPriceButton)
  // Set in the prefab.
  Handle<UILabel> TitleLabel;
  Handle<UISprite> CurrencySprite;
  Handle<UILabel> PriceLabel;
  Handle<UILabel> NoteLabel;

  // Saves the price label's place.
  void Awake() override;
  // Free boxes win over a discount: their note, the price at font size 30 where it stands. A
  // discount: its note and the price at (48, saved y) in size 35; neither: no note and the price
  // at (saved x, 0) in size 35. A currency other than cash or gems keeps the sprite.
  void Setup(const std::string& title, CurrencyType currency, int32_t price, int32_t discountPercent,
             int32_t freeCount);
  void RemapReferences(const ObjectMap& map) override;

 private:
  float savedX_ = 0.0f;
  float savedY_ = 0.0f;
};

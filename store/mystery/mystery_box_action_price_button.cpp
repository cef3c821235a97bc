/*
 * Fills in the buy button's labels and currency sprite and picks one of three layouts: free items,
 * a discount, or neither. Awake has to run before Setup, since the last two layouts place the
 * price label from the coordinates saved there.
 */
#include "store/mystery/mystery_box_action_price_button.h"

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/text_format.h"
#include "foundation/utilities.h"
#include "store/mystery/mystery_box_texts.h"
#include "ui/view/currency_confirmation_view.h"

void MysteryBoxActionPriceButton::Awake() {
  JUVActionPriceButton::Awake();
  if (UILabel* price = PriceLabel.Get()) {
    savedX_ = price->transform()->localPosition.x;
    savedY_ = price->transform()->localPosition.y;
  }
}

void MysteryBoxActionPriceButton::Setup(const std::string& title, CurrencyType currency, int32_t price,
                                        int32_t discountPercent, int32_t freeCount) {
  if (UILabel* label = TitleLabel.Get()) label->SetText(title);
  UILabel* priceLabel = PriceLabel.Get();
  if (priceLabel) priceLabel->SetText(UtilityFunctions::FormatNumber(price));
  if (UISprite* sprite = CurrencySprite.Get()) {
    if (currency == CurrencyType::Cash) sprite->SetSpriteName(CurrencyConfirmationView::kCashSpriteName);
    if (currency == CurrencyType::Gems) sprite->SetSpriteName(CurrencyConfirmationView::kGemSpriteName);
  }
  UILabel* note = NoteLabel.Get();
  if (freeCount > 0) {
    if (note) {
      note->gameObject()->SetActive(true);
      note->SetText(FormatPlaceholders(Localization::Get(std::string(MysteryBoxTexts::FreeBoxesNoteKey)), {std::to_string(freeCount)}));
    }
    if (priceLabel) priceLabel->SetFontSize(MysteryBoxTexts::FreeBoxesPriceFontSize);
    // Returning here leaves the price label where the previous Setup put it; only the note and the
    // font size change.
    return;
  }
  if (discountPercent <= 0) {
    if (note) note->gameObject()->SetActive(false);
    // Each layout takes one saved coordinate. With a saved place of (20, -15), a price without a
    // discount stands at (20, 0) and a discounted one at (48, -15).
    if (priceLabel) priceLabel->transform()->localPosition = {savedX_, 0.0f, 0.0f};
  } else {
    if (note) {
      note->gameObject()->SetActive(true);
      note->SetText(FormatPlaceholders(Localization::Get(std::string(MysteryBoxTexts::DiscountNoteKey)), {std::to_string(discountPercent)}));
    }
    if (priceLabel) priceLabel->transform()->localPosition = {MysteryBoxTexts::DiscountPriceX, savedY_, 0.0f};
  }
  if (priceLabel) priceLabel->SetFontSize(MysteryBoxTexts::PriceFontSize);
}

// Each handle field has its line here so that a cloned button refers to its own widgets; a new
// handle field needs one too.
void MysteryBoxActionPriceButton::RemapReferences(const ObjectMap& map) {
  JUVActionPriceButton::RemapReferences(map);
  TitleLabel = map.Map(TitleLabel);
  CurrencySprite = map.Map(CurrencySprite);
  PriceLabel = map.Map(PriceLabel);
  NoteLabel = map.Map(NoteLabel);
}

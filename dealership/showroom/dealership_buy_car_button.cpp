/*
 * Drives the look of a price button: the lock, the currency sprites, the price text and the
 * discount text. The setters are independent, so a caller combines them; SetDiscountAmount, for
 * instance, writes the text but does not show the label, which is the job of
 * SetDiscountLabelEnabled.
 */
#include "dealership/showroom/dealership_buy_car_button.h"

#include <cmath>

#include "dealership/dealership_screen_parts.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/log.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using DealershipScreenParts::SetShown;

}  // namespace

void DealershipBuyCarButton::Awake() {
  UIEventButton::Awake();
  SetLocked(false);
}

// The currency icon gives way to the lock icon, so one of the two is shown at a time.
void DealershipBuyCarButton::SetLocked(bool locked) {
  locked_ = locked;
  SetShown(lockIcon, locked);
  SetShown(lockOverlay, locked);
  if (UISprite* icon = currencyIcon.Get()) icon->gameObject()->SetActive(!locked);
}

void DealershipBuyCarButton::SetCurrencyDisplayType(int type) {
  const char* icon = nullptr;
  const char* back = nullptr;
  switch (type) {
    case 0:
      icon = kCashIconSprite, back = kCashBackgroundSprite;
      break;
    case 1:
      icon = kGemIconSprite, back = kGemBackgroundSprite;
      break;
    case 2:
      icon = kOtherIconSprite, back = kOtherBackgroundSprite;
      break;
    default:
      return;
  }
  UIUtilities::ChangeSpriteName(currencyIcon.Get(), icon);
  UIUtilities::ChangeSpriteName(background.Get(), back);
}

void DealershipBuyCarButton::SetDiscountLabelEnabled(bool enabled) {
  Debug::LogWarning(std::string("DealershipBuyCarButton: discount label ") + (enabled ? "on" : "off"));
  if (UILabel* label = discountLabel.Get()) label->gameObject()->SetActive(enabled);
  if (UILabel* price = titleLabel.Get()) {
    // With a discount the price label shrinks from 32 to 28 and drops from y -125 to -130 by
    // default, making room for the discount label.
    price->SetHeight(static_cast<float>(enabled ? priceHeightWithDiscount : priceHeightWithoutDiscount));
    price->transform()->localPosition = enabled ? pricePositionWithDiscount : pricePositionWithoutDiscount;
  }
}

void DealershipBuyCarButton::SetPrice(float price, int /*decimals*/) {
  if (UILabel* label = titleLabel.Get()) label->SetText(std::to_string(static_cast<long long>(std::llround(price))));
}

void DealershipBuyCarButton::SetDiscountAmount(float fraction) {
  if (UILabel* label = discountLabel.Get()) {
    // The fraction is the part taken off: 0.25 gives 25, and rounding keeps a result such as
    // 24.999 from being shown as 24.
    label->SetText(CarViewTexts::FillKey(ShowroomTexts::DiscountKey, std::to_string(std::lround(fraction * 100.0f))));
  }
}

void DealershipBuyCarButton::RemapReferences(const ObjectMap& map) {
  UIEventButton::RemapReferences(map);
  discountLabel = map.Map(discountLabel);
  currencyIcon = map.Map(currencyIcon);
  background = map.Map(background);
  lockIcon = map.Map(lockIcon);
  lockOverlay = map.Map(lockOverlay);
}

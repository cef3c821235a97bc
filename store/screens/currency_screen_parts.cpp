/*
 * Gives the currency screens their badge text, a tolerant way to read a flag and access to the
 * shared top bar's title. Nothing is kept between calls, and a missing bar or label is passed
 * over.
 */
#include "store/screens/currency_screen_parts.h"

#include "engine/ui/ui_label.h"
#include "foundation/text_format.h"
#include "foundation/utilities.h"
#include "store/screens/currency_screen_texts.h"
#include "store/store_screen_parts.h"
#include "ui/navbar/navigation_bar_upgraded.h"

namespace CurrencyScreenParts {

std::string BadgeText(int32_t value) {
  return FormatPlaceholders(StoreScreenParts::Text(CurrencyScreenTexts::SaleBadgeKey),
                            {UtilityFunctions::FormatNumber(value)});
}

bool FlagOf(const NavigationData& data, const char* key, bool fallback) {
  if (!data.is_object()) return fallback;
  const auto it = data.find(key);
  // The type is tested first because get<bool> throws on other types; a number 1 therefore gives
  // the fallback.
  return it != data.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

void SetTopBarTitle(const std::string& title) {
  if (auto* bar = NavigationBarUpgraded::Current()) {
    if (UILabel* label = bar->TitleLabel.Get()) label->SetText(title);
  }
}

}  // namespace CurrencyScreenParts

/*
 * Builds an alert from localised texts and shows it. The variant picks the word keys, the message
 * key and the test made on the currency type; the buttons are the same for both.
 */
#include "ui/alerts/not_enough_currency_prompt.h"

#include <string>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

// Replaces the first "{0}", then the first "{1}", with the word; 3 is the length of a mark. A mark
// that is not found is skipped.
std::string Formatted(std::string text, const std::string& word) {
  for (const char* mark : {"{0}", "{1}"}) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 3, word);
  }
  return text;
}

}  // namespace

void NotEnoughCurrencyPrompt::ShowNotEnoughCurrency(int32_t currencyType,
                                                    CurrencyAlertVariant variant) {
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  auto* alert = nav.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("NotEnoughCurrencyPrompt: the alert view cannot be made");
    return;
  }
  std::string word;
  std::string message;
  if (variant == CurrencyAlertVariant::BalanceCheck) {
    // A nonzero type counts as gems here, while the other branch takes just 1 as gems: type 2
    // reads as gems here and cash there.
    word = Localization::Get(currencyType != 0 ? kGemsWordKey : kCashWordKey);
    message = Formatted(Localization::Get(kMessageKey), word);
  } else {
    word = Localization::Get(currencyType == 1 ? kPromptGemsWordKey : kPromptCashWordKey);
    message = Formatted(Localization::Get(kPromptMessageKey), word);
    alert->GetUIComponents();
  }
  alert->InitWithTitle(
      "", message, Localization::Get(kStoreButtonKey), Localization::Get(kCloseButtonKey),
      [](bool) { NavigationCommander::SharedInstance().LoadControllerWithClassName(kStoreScreenClassName); },
      AlertCallback());
  alert->ShowWithAnimation(true);
}

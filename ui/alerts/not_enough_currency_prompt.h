// The not-enough-currency alert of the player store's currency checks: a JUVAlertView made by
// class name whose first button opens the currency store screen (by its class name) and whose
// second only closes it. Installed into the player store's prompt slot for the object's lifetime.
// Main thread only.
#pragma once

#include <cstdint>

#include "foundation/slot_installation.h"
#include "player/player_store_prompts.h"

class NotEnoughCurrencyPrompt final : public CurrencyPromptService {
 public:
  // Localisation keys: the balance check's words, the prompt's words, the message ("{0}" the
  // currency word; the prompt's message also "{1}", the same word) and the two buttons.
  static constexpr const char* kCashWordKey = "CURRENCY_CASH";
  static constexpr const char* kGemsWordKey = "CURRENCY_GEMS";
  static constexpr const char* kPromptCashWordKey = "CURRENCY_PROMPT_CASH";
  static constexpr const char* kPromptGemsWordKey = "CURRENCY_PROMPT_GEMS";
  static constexpr const char* kMessageKey = "NOT_ENOUGH_CURRENCY_MESSAGE";
  static constexpr const char* kPromptMessageKey = "NOT_ENOUGH_CURRENCY_PROMPT_MESSAGE";
  static constexpr const char* kStoreButtonKey = "NOT_ENOUGH_CURRENCY_GET_MORE";
  static constexpr const char* kCloseButtonKey = "NOT_ENOUGH_CURRENCY_CLOSE";
  // The currency store screen, the one the top bar's buy-currency button opens.
  static constexpr const char* kStoreScreenClassName = "CurrencyController";

  void ShowNotEnoughCurrency(int32_t currencyType, CurrencyAlertVariant variant) override;

  [[nodiscard]] SlotInstallation<CurrencyPromptService> Install() {
    return CurrencyPrompt::InstallScoped(*this);
  }
};

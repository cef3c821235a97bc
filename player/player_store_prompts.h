// What the player store shows above itself: the not-enough-currency alert (drawn by the user
// interface) and the in-game banner of a finished engine repair (drawn by the social layer) and the
// running sales of currency packages (kept by the store's sales manager). Both
// are ServiceSlots whose defaults show nothing; the layers above install theirs at start-up,
// tests install recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "foundation/unity_timer.h"
#include "model/model_services.h"

// The two forms of the not-enough-currency alert: the balance check of a rush or purchase price
// (its own currency words, the word once) and the prompt of a single price (a second pair of
// words, the word given twice to the message).
enum class CurrencyAlertVariant { BalanceCheck, Prompt };

class CurrencyPromptService {
 public:
  virtual ~CurrencyPromptService() = default;
  // Shows the alert for the currency (0 cash, anything else gems for the balance check; 1 gems,
  // anything else cash for the prompt); its first button opens the currency store.
  virtual void ShowNotEnoughCurrency(int32_t /*currencyType*/, CurrencyAlertVariant /*variant*/) {}
};

class RepairBannerService {
 public:
  virtual ~RepairBannerService() = default;
  // An in-game banner with a title and text under an identifier and a category.
  virtual void ShowWithTitle(const std::string& /*title*/, const std::string& /*text*/,
                             const std::string& /*identifier*/, const std::string& /*category*/) {}
  // A banner with an image whose tap runs onTap and whose hiding runs onHide. The default shows
  // nothing and runs onHide in the next frame (at once when no engine runs), so whoever waits
  // for the banner to go never waits for one that no one shows.
  // (A name of its own, so that an override of one form never hides the other.)
  virtual void ShowWithTitleAndCallbacks(const std::string& /*title*/, const std::string& /*text*/,
                                         const std::string& /*userID*/,
                                         const std::string& /*imageName*/,
                                         std::function<void()> /*onTap*/,
                                         std::function<void()> onHide) {
    if (!onHide) return;
    UnityTimerToken next = UnityTimer::StartTimer(onHide, 0);
    if (next) {
      next.Detach();
    } else {
      onHide();
    }
  }
};

// The store's running sales of currency packages.
class PackageSaleService {
 public:
  virtual ~PackageSaleService() = default;
  // The percentage of the package's running sale; none without one.
  virtual std::optional<int32_t> SaleValueForCurrencyPackageID(int32_t /*packageId*/) {
    return std::nullopt;
  }
};

// An amount raised by a running percentage sale: amount x ((100 + percent) / 100) in double
// precision, the quotient first, then raised to the next whole number; the amount itself without
// a sale.
int32_t SaleRaisedAmount(int32_t amount, std::optional<int32_t> salePercent);

using CurrencyPrompt = ServiceSlot<CurrencyPromptService>;
using RepairBanner = ServiceSlot<RepairBannerService>;
using PackageSales = ServiceSlot<PackageSaleService>;

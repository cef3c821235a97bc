// The player store's daily counters (pink slips won and perfect launches per server day, reset
// at 08:00 UTC by the server clock), its currency checks with the not-enough-currency alert, and
// the credit of a bought currency package.
#include <chrono>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/car_business_extension.h"
#include "model/catalogue_interfaces.h"
#include "model/extra_login_info.h"
#include "model/model_math.h"
#include "model/store_catalogue_records.h"
#include "model/user.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "player/pricing_manager.h"
#include "player/repair_and_currency_texts.h"
#include "player/user_data_manager.h"

namespace {

namespace C = CurrencyTexts;

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647. Callers add in 64 bits first
// and narrow here, so the sum can't overflow on the way.
int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

// --- Daily counters -------------------------------------------------------------------------

void UserDataManager::CheckDailyCounterTime() {
  if (!ExtraLoginInfo || !ExtraLoginInfo->DailyCounter.is_object()) return;
  if (!dailyResetDate_) return;
  if (GameTimer::SharedInstance().GetDateTime() < *dailyResetDate_) return;
  // The reset is lazy: it happens when a counter is next used, not at the moment the date passes.
  // The date must be renewed along with the zeroing, or every later read would clear the counters
  // again. The keys stay, which IncrementDailyCounter relies on.
  SetDailyCounterResetDate();
  for (auto& [key, value] : ExtraLoginInfo->DailyCounter.items()) value = 0;
}

int32_t UserDataManager::GetDailyCounter(std::string_view key) {
  if (!ExtraLoginInfo || !ExtraLoginInfo->DailyCounter.is_object()) return 0;
  const std::string name(key);
  if (!ExtraLoginInfo->DailyCounter.contains(name)) return 0;
  // The reset check comes before the value is read, so the first read after the reset time gives 0
  // and not the previous day's count.
  CheckDailyCounterTime();
  const Json& value = ExtraLoginInfo->DailyCounter[name];
  if (!value.is_number_integer()) {
    JUVLog::Error("UserDataManager: the daily counter " + name + " is no integer: " +
                  value.dump());
    return 0;
  }
  return ClampToInt32(value.get<int64_t>());
}

void UserDataManager::IncrementDailyCounter(std::string_view key, int32_t n) {
  if (!ExtraLoginInfo || !ExtraLoginInfo->DailyCounter.is_object()) return;
  const std::string name(key);
  if (!ExtraLoginInfo->DailyCounter.contains(name)) return;
  // Reading through GetDailyCounter applies a due reset first: with 7 stored and the reset time
  // passed, adding 1 stores 1, not 8. A key that is not in the counters was turned away above and
  // is not created.
  const int64_t total = static_cast<int64_t>(GetDailyCounter(key)) + n;
  ExtraLoginInfo->DailyCounter[name] = ClampToInt32(total);
}

int32_t UserDataManager::GetDailyCounterPinkSlips() {
  return GetDailyCounter(DailyCounterKeys::PinkSlips);
}

void UserDataManager::IncrementDailyCounterPinkSlips(int32_t n) {
  IncrementDailyCounter(DailyCounterKeys::PinkSlips, n);
}

int32_t UserDataManager::GetDailyCounterPerfectLaunches() {
  return GetDailyCounter(DailyCounterKeys::PerfectLaunches);
}

void UserDataManager::IncrementDailyCounterPerfectLaunches(int32_t n) {
  IncrementDailyCounter(DailyCounterKeys::PerfectLaunches, n);
}

// --- Currency checks ------------------------------------------------------------------------

bool UserDataManager::ValidateRushPart(const std::shared_ptr<UserCar>& /*car*/,
                                       const IUserInstallableObject& item) {
  const int32_t cost = item.InstallTimeCost();
  // The install cost only tells whether there is anything to rush; the gem price comes from the
  // PricingManager.
  if (cost < 1) return true;
  const PricingManager& pricing = PricingManager::SharedInstance();
  int32_t price = 0;
  // typeid compares the exact dynamic type, so a class derived from one of these would not take
  // its branch. Once it matches, the cast to that type succeeds.
  if (typeid(item) == typeid(UserEnginePart)) {
    price = pricing.PriceInGemsToRushAUserEnginePart(dynamic_cast<const UserEnginePart*>(&item));
  } else if (typeid(item) == typeid(UserCarPart)) {
    price = pricing.PriceInGemsForRushingAUserCarPart(dynamic_cast<const UserCarPart*>(&item));
  } else if (typeid(item) == typeid(UserKit)) {
    price = pricing.PriceInGemsForRushingAKitWithNoInstallationTime(
        dynamic_cast<const UserKit&>(item));
  }
  return ValidateBalanceWithPointPrice(price, 0);
}

// A point price takes precedence: the coin price counts only when the point price is below 1. With
// prices of 5 points and 1000 coins, a player with 5 points passes whatever the coins are. Nothing
// is deducted.
bool UserDataManager::ValidateBalanceWithPointPrice(int32_t pointPrice, int32_t coinPrice) {
  const std::shared_ptr<::User> player = User();
  const bool enough =
      pointPrice < 1 ? player->Coins() >= coinPrice : player->Points() >= pointPrice;
  if (enough) return true;
  ShowAddCurrencyType(pointPrice > 0 ? 1 : 0);
  return false;
}

// Differs from ShowCurrencyPrompt in the alert variant and in the dictionary naming the source;
// both post the same notification, so its observers must cope with a missing dictionary.
void UserDataManager::ShowAddCurrencyType(int32_t currencyType) {
  CurrencyPrompt::Get().ShowNotEnoughCurrency(currencyType, CurrencyAlertVariant::BalanceCheck);
  Json entry = Json::object();
  entry[std::string(C::NotificationSourceKey)] = C::NotificationSourceText;
  NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
      C::NotEnoughCurrencyNotification, std::move(entry));
}

void UserDataManager::ShowCurrencyPrompt(int32_t currencyType) {
  CurrencyPrompt::Get().ShowNotEnoughCurrency(currencyType, CurrencyAlertVariant::Prompt);
  NSNotificationCenter::DefaultCenter().PostNotification(C::NotEnoughCurrencyNotification);
}

// Gems are checked against Points, and every other currency number against Coins. The overloads
// below only choose the amount and end here, so the alert is raised in one place.
bool UserDataManager::CheckIfUserHasEnoughCurrencyWithPrompt(int32_t currencyType,
                                                             int32_t amount) {
  const std::shared_ptr<::User> player = User();
  const int32_t balance =
      currencyType == CurrencyNumber(CurrencyType::Gems) ? player->Points() : player->Coins();
  if (balance >= amount) return true;
  ShowCurrencyPrompt(currencyType);
  return false;
}

bool UserDataManager::CheckIfUserHasEnoughCurrencyWithPrompt(int32_t currencyType,
                                                             const IPurchasable& item) {
  return CheckIfUserHasEnoughCurrencyWithPrompt(
      currencyType,
      currencyType == CurrencyNumber(CurrencyType::Gems) ? item.PointPrice() : item.CoinPrice());
}

bool UserDataManager::CheckIfUserHasEnoughCurrentWithPrompt(int32_t currencyType,
                                                            const IUserInstallableObject& item) {
  return CheckIfUserHasEnoughCurrencyWithPrompt(currencyType, item.InstallTimeCost());
}

// --- Currency packages ----------------------------------------------------------------------

int32_t SaleRaisedAmount(int32_t amount, std::optional<int32_t> salePercent) {
  if (!salePercent) return amount;
  // A sale raises what is credited rather than lowering the price, and fractions round up: 10 at
  // 25 percent is 12.5 and gives 13.
  return ModelMath::CeilingToInt32(static_cast<double>(amount) * ((100.0 + *salePercent) / 100.0));
}

void UserDataManager::PurchaseStoreOrderPackage(const OrderPackage& package) {
  const std::optional<int32_t> sale =
      PackageSales::Get().SaleValueForCurrencyPackageID(package.OrderPackageID());
  const auto withSale = [&](int32_t amount) { return SaleRaisedAmount(amount, sale); };
  const std::shared_ptr<::User> player = User();
  if (package.Coins > 0) {
    player->SetCoins(ClampToInt32(static_cast<int64_t>(player->Coins()) + withSale(package.Coins)));
  }
  if (package.Points > 0) {
    player->SetPoints(
        ClampToInt32(static_cast<int64_t>(player->Points()) + withSale(package.Points)));
  }
  // The score follows the package's price, not the raised amounts, so a sale does not change it: a
  // price of 2.50 adds 250.
  const int32_t score =
      ModelMath::TruncateToInt32(static_cast<double>(package.UsdPrice()) * 100.0);
  player->PurchaseScore = ClampToInt32(static_cast<int64_t>(player->PurchaseScore) + score);
}

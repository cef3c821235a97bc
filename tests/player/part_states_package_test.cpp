// Crediting a bought currency package: a running sale raises each amount (rounded up) and the
// package's single-precision price goes to the purchase score.
#include <gtest/gtest.h>

#include <optional>

#include "model/store_catalogue_records.h"
#include "model/user.h"
#include "player/offline_message_services.h"
#include "player/user_data_manager.h"

namespace {

// Answers for package 4 alone; with no value set, that package has no sale either.
struct Sales : CurrencyPackageSalesService {
  std::optional<int32_t> value;
  std::optional<int32_t> SaleValueForCurrencyPackageID(int32_t id) override {
    return id == 4 ? value : std::nullopt;
  }
};

OrderPackage PackageOf(int32_t id, int32_t coins, int32_t points, float price) {
  MiniDataTypes::MiniOrderPackage record;
  record.set_order_package_id(id);
  record.set_coins(coins);
  record.set_points(points);
  record.set_usd_price(price);
  return OrderPackage(record);
}

TEST(PartStatesPackageTest, SalesRoundUpAndThePriceCountsInSinglePrecision) {
  // The rows pin the rounding. 333 gems plus 10 % is 366.3, credited as 367. The score is the
  // price times 100 with the fraction dropped: 4.99 in single precision lies just below 4.99,
  // giving 498 and not 499. A negative amount credits nothing, even with a sale, while the price
  // still counts.
  struct Case {
    const char* what;
    int32_t coins, points;
    float price;
    std::optional<int32_t> sale;
    int32_t coinsAdded, pointsAdded, scoreAdded;
  };
  const Case cases[] = {
      {"1,000 coins at 25 %", 1000, 0, 2.50f, 25, 1250, 0, 250},
      {"333 gems at 10 %", 0, 333, 4.99f, 10, 0, 367, 498},
      {"no sale", 500, 20, 0.99f, std::nullopt, 500, 20, 99},
      {"nothing but the price", 0, -5, 1.0f, 50, 0, 0, 100},
  };
  Sales sales;
  auto slot = CurrencyPackageSales::InstallScoped(sales);
  for (const Case& c : cases) {
    UserDataManager store;
    const auto user = store.User();
    // Starting from non-zero balances shows that the purchase adds to them and does not overwrite
    // them.
    user->SetCoins(10);
    user->SetPoints(3);
    user->PurchaseScore = 7;
    sales.value = c.sale;
    store.PurchaseStoreOrderPackage(PackageOf(4, c.coins, c.points, c.price));
    EXPECT_EQ(user->Coins(), 10 + c.coinsAdded) << c.what;
    EXPECT_EQ(user->Points(), 3 + c.pointsAdded) << c.what;
    EXPECT_EQ(user->PurchaseScore, 7 + c.scoreAdded) << c.what;
  }
}

// The sum would be 2,500,000,000, beyond the 32-bit maximum of 2,147,483,647, so the balance is
// held there and does not wrap negative.
TEST(PartStatesPackageTest, ACreditThatWouldOverflowStopsAtTheLimit) {
  UserDataManager store;
  store.User()->SetCoins(2'000'000'000);
  store.PurchaseStoreOrderPackage(PackageOf(1, 500'000'000, 0, 1.0f));
  EXPECT_EQ(store.User()->Coins(), 2'147'483'647);
}

}  // namespace

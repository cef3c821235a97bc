// Daily counters around the 08:00 UTC reset of the server clock, the currency checks with both
// forms of the not-enough-currency alert, and the credit of a bought currency package.
#include <gtest/gtest.h>

#include <chrono>

#include "model/store_catalogue_records.h"
#include "model/user_part.h"
#include "tests/player/pricing_fixture.h"

namespace {

using namespace std::chrono;
using pricingtest::kServerBehind;

// 2027-01-01 00:00:00 UTC.
constexpr double kDay = 1'798'761'600.0;

// Starts each case with three counters. The third, "otherCounter", has no accessor used here, so
// only a look at the whole JSON object shows what happens to it.
class DailyCountersTest : public pricingtest::PricingFixture {
 protected:
  DailyCountersTest() {
    info().DailyCounter = {{"pinkSlipsWon", 3}, {"perfectLaunches", 2}, {"otherCounter", 5}};
  }
  // Sets the device clock so that the server clock shows the given time.
  void AtServerTime(double serverTime) { world.now = serverTime + kServerBehind; }
  // Counts seconds from a default-constructed DateTime. The explicit cast is needed because a
  // floating-point duration does not convert implicitly to the clock's integer ticks.
  static GameTimer::DateTime At(double seconds) {
    return GameTimer::DateTime{} + duration_cast<system_clock::duration>(duration<double>(seconds));
  }
};

// A receipt at 07:59:59 or at midnight gives 08:00 of the same day, one at exactly 08:00:00 gives
// that very moment, and one at 08:00:01 gives 08:00 of the next day, 86400 seconds later.
TEST_F(DailyCountersTest, TheResetMomentIsTheNextEightOClockAtOrAfterTheReceipt) {
  const struct {
    double received;
    double reset;
  } cases[] = {
      {kDay + 8 * 3600 - 1, kDay + 8 * 3600},
      {kDay + 8 * 3600, kDay + 8 * 3600},
      {kDay + 8 * 3600 + 1, kDay + 86400 + 8 * 3600},
      {kDay, kDay + 8 * 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "received at " << c.received - kDay);
    AtServerTime(c.received);
    store.SetDailyCounterResetDate();
    // The next line dereferences the date, so a missing one has to end the case here.
    ASSERT_TRUE(store.DailyCounterResetDate());
    EXPECT_EQ(*store.DailyCounterResetDate(), At(c.reset));
  }
}

// The receipt at 07:00 puts the reset at 08:00. One second before it the counters still count: 3
// stays 3, and 2 plus 2 gives 4.
TEST_F(DailyCountersTest, AReadAfterTheResetMomentZeroesEveryCounter) {
  AtServerTime(kDay + 7 * 3600);
  store.SetDailyCounterResetDate();
  AtServerTime(kDay + 8 * 3600 - 1);
  EXPECT_EQ(store.GetDailyCounterPinkSlips(), 3);
  store.IncrementDailyCounterPerfectLaunches(2);
  EXPECT_EQ(store.GetDailyCounterPerfectLaunches(), 4);

  AtServerTime(kDay + 8 * 3600 + 30);
  // Moving the clock changes no counter by itself; this read does the reset. It asks for one
  // counter, yet the object checked next has all three at zero, so the read must come before that
  // check.
  EXPECT_EQ(store.GetDailyCounterPinkSlips(), 0);
  EXPECT_EQ(info().DailyCounter, (UserDataManager::Json{{"pinkSlipsWon", 0}, {"perfectLaunches", 0},
                                       {"otherCounter", 0}}));
  // The same read also moves the reset moment on to the next day. Otherwise the increment below
  // would be wiped by the read that follows it.
  EXPECT_EQ(*store.DailyCounterResetDate(), At(kDay + 86400 + 8 * 3600));
  store.IncrementDailyCounterPinkSlips(1);
  EXPECT_EQ(store.GetDailyCounterPinkSlips(), 1);
}

TEST_F(DailyCountersTest, MissingAndUnreadableCountersReadZeroAndAreNotCreated) {
  // One counter is missing and the other holds the text "3" instead of a number. An increment
  // leaves the missing key absent, while the unreadable one counts as 0 and is overwritten, so
  // adding 2 gives 2 and not 5.
  info().DailyCounter = {{"perfectLaunches", "3"}};
  store.IncrementDailyCounterPinkSlips(1);
  EXPECT_FALSE(info().DailyCounter.contains("pinkSlipsWon"));
  EXPECT_EQ(store.GetDailyCounterPinkSlips(), 0);
  EXPECT_EQ(store.GetDailyCounterPerfectLaunches(), 0);  // logged as an error
  store.IncrementDailyCounterPerfectLaunches(2);
  EXPECT_EQ(store.GetDailyCounterPerfectLaunches(), 2);
  // Without any login info a read gives 0, and the increment after it has nothing to write to; it
  // only has to return.
  store.ExtraLoginInfo.reset();
  EXPECT_EQ(store.GetDailyCounterPinkSlips(), 0);
  store.IncrementDailyCounterPinkSlips(1);
}

using CurrencyChecksTest = pricingtest::PricingFixture;

// The point price is the first argument and the coin price the second. A price equal to the
// balance passes (499 of 499), one above it fails (500 of 499 coins, 26 of 25 points). Only the
// two failures leave an alert and a notification, with type 0 for coins and 1 for points.
TEST_F(CurrencyChecksTest, TheBalanceCheckNamesTheMissingCurrency) {
  store.User()->SetCoins(499);
  store.User()->SetPoints(25);
  EXPECT_FALSE(store.ValidateBalanceWithPointPrice(0, 500));
  EXPECT_TRUE(store.ValidateBalanceWithPointPrice(20, 0));
  EXPECT_TRUE(store.ValidateBalanceWithPointPrice(0, 499));
  EXPECT_FALSE(store.ValidateBalanceWithPointPrice(26, 0));
  EXPECT_EQ(recorders.prompts,
            (std::vector<std::pair<int32_t, CurrencyAlertVariant>>{
                {0, CurrencyAlertVariant::BalanceCheck}, {1, CurrencyAlertVariant::BalanceCheck}}));
  EXPECT_EQ(posted.notes, (std::vector<std::string>{
                              R"(NotEnoughCurrencyNotification {"source":"balanceCheck"})",
                              R"(NotEnoughCurrencyNotification {"source":"balanceCheck"})"}));
}

// The first argument picks the balance to check, 0 for coins and 1 for points. With 10 of each, a
// price of 10 passes and 11 is refused. The three refusals post the bare notification name,
// without the source entry the balance check adds.
TEST_F(CurrencyChecksTest, ThePromptChecksOneBalanceAndPostsWithoutADictionary) {
  store.User()->SetPoints(10);
  store.User()->SetCoins(10);
  EXPECT_TRUE(store.CheckIfUserHasEnoughCurrencyWithPrompt(1, 10));
  EXPECT_FALSE(store.CheckIfUserHasEnoughCurrencyWithPrompt(1, 11));
  EXPECT_FALSE(store.CheckIfUserHasEnoughCurrencyWithPrompt(0, 11));
  // The two prices lie on either side of the balance of 10, so reading the wrong one would turn
  // both results below around.
  struct Priced : IPurchasable {
    int32_t CoinPrice() const override { return 5; }
    int32_t PointPrice() const override { return 50; }
  } item;
  EXPECT_TRUE(store.CheckIfUserHasEnoughCurrencyWithPrompt(0, item));
  EXPECT_FALSE(store.CheckIfUserHasEnoughCurrencyWithPrompt(1, item));
  EXPECT_EQ(recorders.prompts,
            (std::vector<std::pair<int32_t, CurrencyAlertVariant>>{
                {1, CurrencyAlertVariant::Prompt},
                {0, CurrencyAlertVariant::Prompt},
                {1, CurrencyAlertVariant::Prompt}}));
  EXPECT_EQ(posted.notes, std::vector<std::string>(3, "NotEnoughCurrencyNotification"));
}

TEST_F(CurrencyChecksTest, ARushWithoutACostNeedsNoGems) {
  struct FreeRow : UserCarPart {
    int32_t InstallTimeCost() const override { return 0; }
  } row;
  EXPECT_TRUE(store.ValidateRushPart(car, row));
  EXPECT_TRUE(recorders.prompts.empty());
}

// The running sale is a percentage added to the package: 1000 coins at 25% become 1250. The score
// grows by the dollar price in whole cents, so 2.50 adds 250.
TEST_F(CurrencyChecksTest, APackageIsRaisedByItsSaleAndAddsItsPriceToThePurchaseScore) {
  const auto package = [](int32_t coins, int32_t points, float price) {
    MiniDataTypes::MiniOrderPackage record;
    record.set_order_package_id(9);
    record.set_coins(coins);
    record.set_points(points);
    record.set_usd_price(price);
    return OrderPackage(record);
  };
  User& player = *store.User();
  recorders.sale = 25;
  store.PurchaseStoreOrderPackage(package(1000, 0, 2.50f));
  EXPECT_EQ(player.Coins(), 1250);
  EXPECT_EQ(player.PurchaseScore, 250);
  recorders.sale = 10;
  // 333 points at 10% make 366.3, and the part point is rounded up, whereas the score drops its
  // fraction: a little under 499 cents counts as 498.
  store.PurchaseStoreOrderPackage(package(0, 333, 4.99f));
  EXPECT_EQ(player.Points(), 367);  // 366.3 rounded up
  EXPECT_EQ(player.PurchaseScore, 250 + 498);  // 4.99 in single precision is just below 4.99
  // With no sale the amounts are credited as they stand: 1250 plus 10 coins and 367 plus 20
  // points.
  recorders.sale.reset();
  store.PurchaseStoreOrderPackage(package(10, 20, 0.99f));
  EXPECT_EQ(player.Coins(), 1260);
  EXPECT_EQ(player.Points(), 387);
}

}  // namespace

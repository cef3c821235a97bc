/*
 * Checks the store and reward catalogues: currency packages, viral rewards, wheel rewards, daily
 * bonuses and offline notifications. Each case writes its rows as store files, loads them through
 * the fixture and compares what the facade or a library returns. The package lists also depend on
 * the installed currency sale service, which a test double stands in for. Rows are deliberately
 * written out of order, so a result shows whether a query sorts or keeps file order.
 */
#include "staticdata/store_reward_libraries.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/staticdata/reward_catalogue_fixture.h"

namespace {

using namespace rewardfixture;
using storefixture::WriteStore;

// Within this namespace the name hides the fixture's PackageRow, which builds upgrade packages, so
// a plain call here makes an order package.
MiniDataTypes::MiniOrderPackage PackageRow(int32_t id, int32_t coins, int32_t points,
                                           int32_t sortOrder, bool hidden = false) {
  MiniDataTypes::MiniOrderPackage row;
  row.set_order_package_id(id);
  row.set_coins(coins);
  row.set_points(points);
  row.set_sort_order(sortOrder);
  row.set_hidden(hidden);
  return row;
}

MiniDataTypes::MiniViralReward ViralRow(int32_t id, int32_t viralType) {
  MiniDataTypes::MiniViralReward row;
  row.set_viral_reward_id(id);
  row.set_viral_type(viralType);
  return row;
}

// A sales manager with sales for a fixed set of packages, counting every question.
class SalesDouble : public CurrencySaleService {
 public:
  // Constructing the double installs it globally and destroying it installs null, not the previous
  // service. Two must therefore not overlap, or the end of one would remove the other.
  explicit SalesDouble(std::set<int32_t> onSale) : onSale_(std::move(onSale)) {
    CurrencySales::Install(this);
  }
  ~SalesDouble() override { CurrencySales::Install(nullptr); }
  bool HasSaleForCurrencyPackageID(int32_t id) override {
    // Recorded before answering, so a test sees the questions in the order they were asked.
    asked.push_back(id);
    return onSale_.count(id) != 0;
  }
  std::vector<int32_t> asked;

 private:
  std::set<int32_t> onSale_;
};

// A missing list becomes {-1}, which keeps "no list" apart from an empty one in comparisons.
std::vector<int32_t> PackageIds(const std::optional<OrderPackageList>& list) {
  return list ? Ids(*list, [](const OrderPackage& p) { return p.OrderPackageID(); })
              : std::vector<int32_t>{-1};
}

// Packages 1, 3 and 4 give coins, 2 and 3 give points, and 5 gives neither. Package 3 therefore
// appears in both lists. By sort order the visible cash packages are 3 (2) and then 1 (3).
TEST_F(RewardCatalogueTest, CashAndGemListsFilterByCurrencySortAndShowHiddenOnlyOnSale) {
  WriteStore(std::vector<MiniDataTypes::MiniOrderPackage>{
      PackageRow(1, 500, 0, 3), PackageRow(2, 0, 20, 1), PackageRow(3, 100, 10, 2),
      PackageRow(4, 50, 0, 0, /*hidden=*/true), PackageRow(5, 0, 0, 9)});
  Load();

  {
    SalesDouble sales({});
    EXPECT_EQ(PackageIds(facade.OrderPackageCash()), (std::vector<int32_t>{3, 1}));
    // Every package with the currency is asked about, hidden or not.
    EXPECT_EQ(sales.asked, (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(PackageIds(facade.OrderPackagesGem()), (std::vector<int32_t>{2, 3}));
  }
  // The first double is gone at the end of its block. The new one reports a sale for hidden
  // package 4, whose sort order 0 puts it first. The changed answer without a reload shows that
  // the cash list is not kept from the earlier call.
  SalesDouble sales({4});
  EXPECT_EQ(PackageIds(facade.OrderPackageCash()), (std::vector<int32_t>{4, 3, 1}));
  EXPECT_EQ(facade.OrderPackagesAll().size(), 5u);
}

// Before a load the currency lists are absent while the full list is merely empty. Hidden packages
// give the same absent result afterwards, as no sale brings them back.
TEST_F(RewardCatalogueTest, PackageListsAreNoneWhenEveryPackageIsHiddenOrNoneIsLoaded) {
  EXPECT_FALSE(facade.OrderPackageCash().has_value());
  EXPECT_FALSE(facade.OrderPackagesGem().has_value());
  EXPECT_TRUE(facade.OrderPackagesAll().empty());

  WriteStore(std::vector<MiniDataTypes::MiniOrderPackage>{PackageRow(1, 500, 0, 1, true),
                                                          PackageRow(2, 0, 20, 2, true)});
  Load();
  EXPECT_FALSE(facade.OrderPackageCash().has_value());
  EXPECT_FALSE(facade.OrderPackagesGem().has_value());
}

// The list has an entry for each record, but both carry the later record's 900 coins.
TEST_F(RewardCatalogueTest, APackageIdTwiceListsTheLaterPackageTwiceAndCopiesAreFree) {
  WriteStore(std::vector<MiniDataTypes::MiniOrderPackage>{PackageRow(7, 100, 0, 1),
                                                          PackageRow(7, 900, 0, 1)});
  Load();
  const OrderPackageList all = facade.OrderPackagesAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Coins, 900);
  EXPECT_EQ(all[1]->Coins, 900);
  // The listed packages are copies: changing one must not reach the object the library returns by
  // id.
  all[0]->Coins = 1;
  EXPECT_EQ(manager.OrderPackageLibrary().GetOrderPackageByOrderPackageID(7)->Coins, 900);
  EXPECT_EQ(manager.OrderPackageLibrary().GetOrderPackageByOrderPackageID(8), nullptr);
}

// Type 1 has rewards 3 and 2, returned as written and not sorted by id.
TEST_F(RewardCatalogueTest, ViralRewardsOfATypeComeInFileOrderAndAnUnknownTypeStaysEmpty) {
  WriteStore(std::vector<MiniDataTypes::MiniViralReward>{ViralRow(3, 1), ViralRow(1, 2),
                                                         ViralRow(2, 1)});
  Load();
  const auto id = [](const ViralReward& r) { return r.ViralRewardID(); };
  EXPECT_EQ(Ids(facade.GetViralRewardsByViralType(1), id), (std::vector<int32_t>{3, 2}));
  EXPECT_TRUE(facade.GetViralRewardsByViralType(9).empty());
  // Asked twice on purpose: a first miss must not change what the second call returns.
  EXPECT_TRUE(facade.GetViralRewardsByViralType(9).empty());
  // Follows the order of the requested ids and skips 42, which does not exist, without leaving a
  // gap.
  EXPECT_EQ(Ids(manager.ViralRewardLibrary().GetArrayOfViralRewardsFromArrayOfViralRewardIDs(
                    {2, 42, 1}),
                id),
            (std::vector<int32_t>{2, 1}));
  ASSERT_NE(facade.GetViralRewardByRewardID(1), nullptr);
  EXPECT_EQ(facade.GetViralRewardByRewardID(1)->ViralType(), 2);

  // A reload replaces the rewards of each type.
  WriteStore(std::vector<MiniDataTypes::MiniViralReward>{ViralRow(5, 1)});
  Load();
  EXPECT_EQ(Ids(facade.GetViralRewardsByViralType(1), id), (std::vector<int32_t>{5}));
}

// The three stores are independent, so one load serves them all.
TEST_F(RewardCatalogueTest, WheelRewardsDailyBonusesAndOfflineNotificationsByTheirIds) {
  MiniDataTypes::MiniWheelReward wheel;
  wheel.set_wheel_reward_id(4);
  wheel.set_wheel_id(4002);
  wheel.set_size(17);
  WriteStore(std::vector<MiniDataTypes::MiniWheelReward>{wheel});
  MiniDataTypes::MiniDailyLoginBonus bonus;
  bonus.set_daily_login_bonus_id(2);
  bonus.set_day(3);
  WriteStore(std::vector<MiniDataTypes::MiniDailyLoginBonus>{bonus});
  MiniDataTypes::MiniOfflineNotification note;
  note.set_offline_notification_id(6);
  note.set_duration(3600);
  note.set_description("OFFLINE_KEY_not_localised");
  WriteStore(std::vector<MiniDataTypes::MiniOfflineNotification>{note});
  Load();

  EXPECT_EQ(manager.WheelRewardLibrary().GetWheelIDByWheelRewardID(4), 4002);
  // An unknown reward gives -1 as the wheel id, not a null object as the lookups by id do.
  EXPECT_EQ(manager.WheelRewardLibrary().GetWheelIDByWheelRewardID(5), -1);
  EXPECT_EQ(manager.WheelRewardLibrary().GetWheelRewardByWheelRewardID(4)->Size(), 17);
  const auto daily = manager.DailyLoginBonusLibrary().GetDailyLoginBonusByDailyLoginBonusID(2);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->Day(), 3);
  // The record sets no image, so there is no address to build.
  EXPECT_FALSE(daily->ImageURLWithVersion().has_value());
  const auto offline =
      manager.OfflineNotificationLibrary().GetOfflineNotificationByOfflineNotificationID(6);
  ASSERT_NE(offline, nullptr);
  EXPECT_EQ(offline->Duration(), 3600);
  // A description key without a translation comes back unchanged.
  EXPECT_EQ(offline->Description(), "OFFLINE_KEY_not_localised");
  EXPECT_EQ(manager.OfflineNotificationLibrary().GetOfflineNotificationByOfflineNotificationID(7),
            nullptr);
}

}  // namespace

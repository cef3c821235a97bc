// The box's rules: currency and the double-precision prices under a sale, the bundle price and
// offer, the next guaranteed bonus with ties, the hero items by dates and the featured flag, the
// image versions and overrides, and the featured item's listing without a listable.
#include "store/mystery/mystery_box_listables.h"
#include "tests/store/mystery_box_fixture.h"

namespace storetest {
namespace {

// Each test describes a box as JSON, installs it through the fixture and checks the object that
// comes back, so reading the JSON and applying the rules are exercised together. Prices also
// depend on state outside the box: sales sit in a shared manager and bundles look their box up in
// the catalogue. A sale therefore has to be set before a price is read, and some tests change the
// installed object or empty the catalogue midway to reach a second state.
TEST_F(MysteryBoxTest, ThePriceIsTheCeilingOfTheDoublePrecisionProductInTheBoxsCurrency) {
  struct Case {
    int point, coin, discount;
    CurrencyType currency;
    int price;
  };
  // A point price above zero selects gems even when a coin price exists; with none, the coin price
  // is charged as cash. Fractions round up: 10 at 33% off is 6.7 and costs 7, 45 at 10% off is
  // 40.5 and costs 41. The rows with 100 at 44% and 93% would be 56 and 7 in exact arithmetic, but
  // the double product lands a hair above the whole number and the ceiling gives 57 and 8. Integer
  // arithmetic would break these two rows.
  const std::vector<Case> cases = {
      {0, 300, 0, CurrencyType::Cash, 300},  {20, 300, 0, CurrencyType::Gems, 20},
      {10, 0, 33, CurrencyType::Gems, 7},    {10, 0, 100, CurrencyType::Gems, 0},
      {100, 0, 44, CurrencyType::Gems, 57},  {100, 0, 93, CurrencyType::Gems, 8},
      {45, 0, 10, CurrencyType::Gems, 41},   {0, 999, 50, CurrencyType::Cash, 500},
  };
  for (const Case& c : cases) {
    Json box = BoxJson(5);
    box["pointPrice"] = c.point;
    box["coinPrice"] = c.coin;
    const auto installed = Install(box);
    ASSERT_TRUE(installed);
    // The cases share box ID 5, so a sale left by the previous case would otherwise still apply to
    // this one.
    JUVSalesManager::Instance().ClearAllMysteryBoxSales();
    // A discount of 0 creates no sale at all, so the zero end date and zero time remaining below
    // describe a box without a sale.
    if (c.discount != 0) SaleOfBox(5, c.discount, Now() + 90);
    EXPECT_EQ(installed->GetCurrencyType(), c.currency) << c.point << "/" << c.coin;
    EXPECT_EQ(installed->GetPriceForCurrentCurrencyType(), c.price)
        << c.point << "/" << c.coin << " at " << c.discount << "%";
    EXPECT_EQ(installed->DiscountPercent(), c.discount);
    if (c.discount != 0) {
      EXPECT_EQ(installed->SaleEndDate(), Now() + 90);
      EXPECT_NEAR(installed->TimeRemainingInSale(), 90, 1);
    } else {
      EXPECT_EQ(installed->SaleEndDate(), 0);
      EXPECT_EQ(installed->TimeRemainingInSale(), 0);
    }
  }
}

TEST_F(MysteryBoxTest, ABundleCostsTheSaleDiscountedBoxTimesItsPaidBoxesAndTheFirstOpenBundleIsOffered) {
  Json box = BoxJson(8);
  box["pointPrice"] = 50;
  // The first bundle ended a second ago; the other two have zero dates, which set no limit. Both
  // of those are open, so the offer of bundle 2 shows that list order decides.
  box["bundles"] = Json::array(
      {Json{{"__type", "MysteryBoxBundle"}, {"mysteryBoxBundleID", 1}, {"mysteryBoxID", 8}, {"quantity", 3},
            {"free", 0}, {"startDate", 0}, {"endDate", Now() - 1}},
       Json{{"__type", "MysteryBoxBundle"}, {"mysteryBoxBundleID", 2}, {"mysteryBoxID", 8}, {"quantity", 10},
            {"free", 2}, {"startDate", 0}, {"endDate", 0}},
       Json{{"__type", "MysteryBoxBundle"}, {"mysteryBoxBundleID", 3}, {"mysteryBoxID", 8}, {"quantity", 4},
            {"free", 1}, {"startDate", 0}, {"endDate", 0}}});
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  SaleOfBox(8, 20);
  const auto promo = installed->GetBundlePromo();
  ASSERT_TRUE(promo);
  EXPECT_EQ(promo->MysteryBoxBundleID, 2);
  // The sale is taken off the single box first, 50 less 20% being 40; ten boxes with two free then
  // cost 400 - 80 = 320.
  EXPECT_EQ(promo->Price(), 40 * 10 - 40 * 2);

  // Every bundle ended or not yet begun: no offer.
  installed->Bundles[1]->StartDate = Now() + 10;
  // An end date equal to the current time already counts as ended.
  installed->Bundles[2]->EndDate = Now();
  EXPECT_FALSE(installed->GetBundlePromo());

  // A bundle whose box left the catalogue is priced 0, with an error, and nothing breaks.
  const auto bundle = installed->Bundles[1];
  // The test still holds both the box and the bundle here, so the price of 0 shows that a bundle
  // finds its box through the catalogue on each call.
  Boxes().SetMysteryBoxData(MysteryBoxDataManager::BoxList{});
  EXPECT_EQ(bundle->Price(), 0);
  EXPECT_TRUE(Logged("is not in the catalogue"));
}

TEST_F(MysteryBoxTest, TheNextGuaranteedBonusIsTheSmallestThresholdAboveTheCountAndTheLaterOfEqualOnes) {
  Json box = BoxJson(3);
  box["bonuses"] = Json::array({BonusJson("Cash", 0, 5), BonusJson("Gems", 0, 3), BonusJson("Boosts", 2, 3)});
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  struct Case {
    int opened;
    int expectedIndex;  // -1: none
  };
  // The thresholds are 5, 3 and 3. Counts 0 and 2 lead to the pair at 3, where index 2 wins over
  // index 1. A count of 3 has already reached that pair, so the next is 5 at index 0, and from 5
  // on nothing is left.
  for (const Case c : {Case{0, 2}, Case{2, 2}, Case{3, 0}, Case{4, 0}, Case{5, -1}, Case{9, -1}}) {
    const auto next = installed->GetNextGuaranteedItems(c.opened);
    if (c.expectedIndex < 0) {
      EXPECT_TRUE(next.empty()) << c.opened;
      continue;
    }
    // Even a tie yields a single entry. The fatal assertion also keeps front() from being called
    // on an empty list.
    ASSERT_EQ(next.size(), 1u) << c.opened;
    EXPECT_EQ(next.front().get(), installed->Bonuses[static_cast<size_t>(c.expectedIndex)].get()) << c.opened;
  }
}

TEST_F(MysteryBoxTest, HeroItemsAreTheFeaturedPrizesBetweenTheirDatesInFeaturedOrderWithTiesKept) {
  const int now = Now();
  Json box = BoxJson(4);
  box["prizes"] = Json::array({
      PrizeJson("Cash", 0, 3),                             // 0: open both sides
      PrizeJson("Gems", 0, 1, false),                      // 1: not featured
      PrizeJson("Car", 2, 1, true, now - 100, now + 100),  // 2: running
      PrizeJson("Car", 3, 0, true, now + 5, 0),            // 3: not yet
      PrizeJson("Car", 4, 0, true, 0, now),                // 4: ended (the end is exclusive)
      PrizeJson("Boosts", 2, 1),                           // 5: ties with 2
  });
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  // The unsorted list keeps the order of the box's prizes: 0, 2, 5.
  const auto heroes = installed->GetActiveHeroItems();
  ASSERT_EQ(heroes.size(), 3u);
  EXPECT_EQ(heroes[0], installed->Prizes[0]);
  EXPECT_EQ(heroes[1], installed->Prizes[2]);
  EXPECT_EQ(heroes[2], installed->Prizes[5]);
  // Prizes 2 and 5 share featured order 1 and come before prize 0 with order 3. The sort has to be
  // stable, or 2 and 5 could swap places.
  const auto sorted = installed->GetActiveHeroItemsSorted();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].get(), installed->Prizes[2].get());
  EXPECT_EQ(sorted[1].get(), installed->Prizes[5].get());
  EXPECT_EQ(sorted[2].get(), installed->Prizes[0].get());
  // A prize not featured is never a hero, whatever its dates.
  EXPECT_FALSE(MysteryBox::IsFeaturedAndActiveForDate(*installed->Prizes[1]));
}

TEST_F(MysteryBoxTest, ImageVersionsAndOverridesOfBoxesAndFeaturedItems) {
  Json box = BoxJson(6);
  box["prizes"] = Json::array({PrizeJson("Car", 2, 0)});
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  // The box's own image version and the version it reports for its listing are separate values,
  // here 7 and 1.
  EXPECT_EQ(installed->ImageVersion, 7);
  EXPECT_EQ(installed->ListingImageVersion(), 1);
  EXPECT_EQ(installed->ObjectID(), "6");
  EXPECT_EQ(installed->Type(), "MysteryBox");
  EXPECT_EQ(installed->ListingImageFileName(), "crates/hd/box.png");

  const auto& prize = *installed->Prizes[0];
  const auto car = StaticDataManager::SharedInstance().CarByCarID(2);
  ASSERT_TRUE(car);
  // An override of -1 means none is set, so the version comes from the car. Zero is a real
  // override, as the check after the setter shows, so a test for a positive value would lose it.
  EXPECT_EQ(prize.ListingImageVersionOverride(), -1);
  EXPECT_EQ(prize.ListingImageVersion(), car->ImgVersion());
  EXPECT_EQ(prize.ListingName(), car->Model());
  EXPECT_TRUE(prize.ListedIsCarOfSomeSort());
  installed->Prizes[0]->SetListingImageVersionOverride(0);
  EXPECT_EQ(prize.ListingImageVersion(), 0);
  // Kept before the override is set, to prove that clearing it with nullopt brings the original
  // file name back.
  const std::string own = prize.ListingImageFileName();
  installed->Prizes[0]->SetListingImageFilenameOverride(std::string("other"));
  EXPECT_EQ(prize.ListingImageFileName(), "other");
  installed->Prizes[0]->SetListingImageFilenameOverride(std::nullopt);
  EXPECT_EQ(prize.ListingImageFileName(), own);
  // The featured item's quantity is its own, its listable's (a car) 0.
  EXPECT_EQ(prize.ListedQuantity(), 1);
  EXPECT_EQ(prize.ListableItem()->ListedQuantity(), 0);
}

TEST_F(MysteryBoxTest, AFeaturedItemWithoutAListableListsEmptyAndWarnsOnce) {
  Json box = BoxJson(7);
  // An engine kit has no inventory class: the factory makes no listable.
  box["prizes"] = Json::array({PrizeJson("EngineKit", 12, 0)});
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  const auto& prize = *installed->Prizes[0];
  // Without a listable, the accessors below answer with an empty text, 0 or false instead of
  // failing.
  EXPECT_FALSE(prize.ListableItem());
  EXPECT_EQ(prize.ListingName(), "");
  EXPECT_EQ(prize.ListingDescription(), "");
  EXPECT_EQ(prize.ID(), 0);
  EXPECT_EQ(prize.ListingImageVersion(), 0);
  EXPECT_FALSE(prize.HighlightTurfWarEligible());
  EXPECT_FALSE(prize.ListedIsCarOfSomeSort());
  size_t warnings = 0;
  // Each matching line adds 1. Several accessors above met the missing listable, yet the log holds
  // one line about it.
  for (const auto& line : log.Warnings()) warnings += line.find("no listable for kind") != std::string::npos;
  EXPECT_EQ(warnings, 1u);
}

}  // namespace
}  // namespace storetest

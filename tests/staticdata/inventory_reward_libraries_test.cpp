/*
 * Checks how inventory sizes are priced, how mystery box reward cars and upgrade packages are
 * built from their records, and what the sample catalogue yields for inventory items. The fixture
 * tests write typed rows with WriteStore, call Load, and only then query the libraries through
 * manager or the combined look-ups through facade; rows written after Load count only once Load
 * runs again. The last fixture test unpacks the sample package into the data folder in place of
 * hand-written rows. Parsing of id texts needs no catalogue, so that test runs without the fixture
 * and watches the log instead.
 */
#include "staticdata/inventory_reward_libraries.h"

#include <gtest/gtest.h>

#include "model/car.h"
#include "model/inventory_item_kinds.h"
#include "staticdata/static_data_package.h"
#include "model/reward_car.h"
#include "model/upgrade_package_business_extension.h"
#include "tests/staticdata/reward_catalogue_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace rewardfixture;
using storefixture::WriteStore;

MiniDataTypes::MiniInventoryLimit LimitRow(int32_t limit, int32_t price) {
  MiniDataTypes::MiniInventoryLimit row;
  row.set_limit(limit);
  row.set_point_price(price);
  return row;
}

// Only the ids and the three id texts vary between tests. The other columns get fixed values that
// differ from each other, so a getter reading the wrong column fails. Both flags are set to true
// because the built car is expected to show false; with false here, that check could not tell a
// copied flag from an ignored one.
MiniDataTypes::MiniMysteryBoxRewardCar RewardCarRow(int32_t rewardId, int32_t carId,
                                                    std::string engineParts,
                                                    std::string carParts, std::string kits) {
  MiniDataTypes::MiniMysteryBoxRewardCar row;
  row.set_reward_item_id(rewardId);
  row.set_car_id(carId);
  row.set_car_color_id(31);
  row.set_car_wrap_id(41);
  row.set_upgrade_engine_parts(std::move(engineParts));
  row.set_upgrade_car_parts(std::move(carParts));
  row.set_upgrade_kits(std::move(kits));
  row.set_upgrade_wheels("4002");
  row.set_wheel_diameter(18);
  row.set_img_version(3);
  row.set_lock_paint(true);
  row.set_is_unique(true);
  return row;
}

TEST_F(RewardCatalogueTest, InventorySizePricesFallBackToTheDearestKnownSize) {
  WriteStore(std::vector<MiniDataTypes::MiniInventoryLimit>{LimitRow(25, 10), LimitRow(30, 20),
                                                            LimitRow(35, 40)});
  Load();
  const InventoryLimitStaticDataLibrary& limits = manager.InventoryLimitLibrary();
  // The first three sizes have rows of their own. 45 lies above the table and 5 below it, and both
  // cost 40, the highest price loaded, so an unknown size is not priced at 0 or at its nearest
  // neighbour.
  const struct {
    int32_t size;
    int32_t price;
  } cases[] = {{25, 10}, {30, 20}, {35, 40}, {45, 40}, {5, 40}};
  for (const auto& c : cases) {
    EXPECT_EQ(limits.GetPointPriceByInventoryLimitID(c.size), c.price) << c.size;
  }
  EXPECT_EQ(limits.GetMaxInventorySlots(), 35);
  EXPECT_EQ(limits.GetLargestKnowInventoryPointPrice(), 40);
  ASSERT_NE(limits.GetInventoryLimitByInventoryLimitID(30), nullptr);
  EXPECT_EQ(limits.GetInventoryLimitByInventoryLimitID(30)->PointPrice(), 20);
  // The record look-up is exact and has no fallback: 31 gives null here, although a price can be
  // asked for any size.
  EXPECT_EQ(limits.GetInventoryLimitByInventoryLimitID(31), nullptr);
}

TEST_F(RewardCatalogueTest, InventorySizePricesAreZeroWithoutRecordsAndTheLaterSizeWins) {
  // Asked before this test loads anything: with no records there is no dearest price to fall back
  // to, so the answer is 0.
  EXPECT_EQ(manager.InventoryLimitLibrary().GetPointPriceByInventoryLimitID(30), 0);
  EXPECT_EQ(manager.InventoryLimitLibrary().GetMaxInventorySlots(), 0);

  // Two rows share the key 30. The second replaces the first, so the price is 25 and not 20.
  WriteStore(std::vector<MiniDataTypes::MiniInventoryLimit>{LimitRow(30, 20), LimitRow(30, 25)});
  Load();
  EXPECT_EQ(manager.InventoryLimitLibrary().GetPointPriceByInventoryLimitID(30), 25);

  // A reload without a clear in between prices the new sizes.
  WriteStore(std::vector<MiniDataTypes::MiniInventoryLimit>{LimitRow(40, 70)});
  Load();
  // Size 30 is gone after the reload, so it falls back to 70, the sole remaining price. A row or
  // maximum left from the previous load would show up as 25 here or as 30 slots below.
  EXPECT_EQ(manager.InventoryLimitLibrary().GetPointPriceByInventoryLimitID(30), 70);
  EXPECT_EQ(manager.InventoryLimitLibrary().GetMaxInventorySlots(), 40);
}

TEST_F(RewardCatalogueTest, ARewardCarIsFoundByItsRewardIdAndParsesItsIdTexts) {
  WriteStore(std::vector<MiniDataTypes::MiniCar>{CarRow(7)});
  WriteStore(std::vector<MiniDataTypes::MiniMysteryBoxRewardCar>{
      RewardCarRow(100, 7, " 3, 4", "12,7,12", ""), RewardCarRow(101, 99, "", "", "5")});
  Load();

  // 7 is the car's id, not the reward's. The key is the reward item id, so this look-up must miss
  // even though a prize holds car 7.
  EXPECT_EQ(facade.GetMysteryBoxRewardCarByRewardCarID(7), nullptr);
  const auto prize = facade.GetMysteryBoxRewardCarByRewardCarID(100);
  ASSERT_NE(prize, nullptr);
  // Each look-up builds a new object, so compare prizes by their values and not by pointer.
  EXPECT_NE(prize, facade.GetMysteryBoxRewardCarByRewardCarID(100));
  EXPECT_EQ(prize->RewardItemID(), 100);
  EXPECT_EQ(prize->CarID(), 7);
  EXPECT_EQ(prize->CarColorID(), 31);
  EXPECT_EQ(prize->CarWrapID(), 41);
  EXPECT_EQ(prize->UpgradeEnginePartsIDs(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(prize->UpgradeCarPartsIDs(), (std::vector<int32_t>{12, 7, 12}));
  // An empty text gives an empty list, which is not the same as the absent value of the wheel and
  // tyre lists below. The wheel column "4002" stays a plain text in UpgradeWheels and does not
  // fill WheelRewardIDs.
  EXPECT_EQ(prize->UpgradeKitIDs(), std::vector<int32_t>{});
  EXPECT_FALSE(prize->WheelRewardIDs().has_value());
  EXPECT_FALSE(prize->UpgradeTireIDs().has_value());
  EXPECT_EQ(prize->UpgradeWheels, "4002");
  EXPECT_EQ(prize->WheelDiameter, 18);
  EXPECT_EQ(prize->ImgVersion(), 3);
  // The record's flags are not carried over.
  EXPECT_FALSE(prize->lockPaint);
  EXPECT_FALSE(prize->isUnique);

  // The catalogue lacks car 99.
  EXPECT_EQ(facade.GetMysteryBoxRewardCarByRewardCarID(101)->CarID(), 0);

  // Building a RewardCar from the held car keeps the car id but not the prize's extras: the wheel
  // text is empty again, and the wheel list is now present but empty where the prize had none. The
  // tyre list stays absent.
  const RewardCar offer(prize->HeldCar());
  EXPECT_EQ(offer.CarID(), 7);
  EXPECT_EQ(offer.WheelRewardIDs(), std::vector<int32_t>{});
  EXPECT_FALSE(offer.UpgradeTireIDs().has_value());
  EXPECT_EQ(offer.UpgradeWheels, "");
}

TEST(RewardCarIdText, BadTokensAreSkippedWithAWarning) {
  testsupport::LogCapture log;
  // An empty text holds no tokens and is silent, but an empty token beside a comma is a bad one:
  // ",1," has two of them. A leading space and a plus sign are accepted. 99999999999 does not fit
  // in 32 bits and is dropped, not clipped, and the tokens after a bad one are still read. Order
  // and duplicates are kept.
  const struct {
    const char* text;
    std::vector<int32_t> ids;
    size_t warnings;
  } cases[] = {
      {"", {}, 0},
      {"12,7,12", {12, 7, 12}, 0},
      {" 3, 4", {3, 4}, 0},
      {"-2,+5", {-2, 5}, 0},
      {"5,,6", {5, 6}, 1},
      {",1,", {1}, 2},
      {"1,x,2", {1, 2}, 1},
      {"99999999999,8", {8}, 1},
  };
  // The capture is not emptied between cases, so the expected count is a running total: 1 after
  // "5,,6", 3 after ",1,", 4 after "1,x,2" and 5 at the end.
  size_t warnings = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(RewardCar::ParseIdText(c.text, 100), c.ids) << c.text;
    warnings += c.warnings;
    EXPECT_EQ(log.Warnings().size(), warnings) << c.text;
  }
  ASSERT_FALSE(log.Warnings().empty());
  // The second argument of ParseIdText turns up in the warning, which lets a reader of the log
  // find the bad record.
  EXPECT_NE(log.Warnings().back().find("Reward car 100"), std::string::npos);
}

TEST_F(RewardCatalogueTest, UpgradePackagesAreNewObjectsAndFindTheirCar) {
  // Cars 7 and 9 share the value 3, which engine part 2002 also carries, so that part alone cannot
  // tell them apart and the first row decides. No car has the 8 of engine part 2003.
  WriteStore(std::vector<MiniDataTypes::MiniCar>{CarRow(7, 3), CarRow(9, 3), CarRow(11, 4)});
  WriteStore(std::vector<MiniDataTypes::MiniCarPart>{CarPartRow(1005, 9, 100)});
  WriteStore(std::vector<MiniDataTypes::MiniEnginePart>{EnginePartRow(2002, 3, 40),
                                                        EnginePartRow(2003, 8, 40)});
  MiniDataTypes::MiniKit kit;
  kit.set_kit_id(61);
  kit.set_car_id(11);
  WriteStore(std::vector<MiniDataTypes::MiniKit>{kit});
  auto named = PackageRow(1, {1005}, {2002}, {61});
  named.set_name("Street Pack");
  WriteStore(std::vector<MiniDataTypes::MiniUpgradePackage>{
      named, PackageRow(2, {}, {2002}, {61}), PackageRow(3, {}, {}, {61}),
      PackageRow(4, {}, {}, {}), PackageRow(5, {}, {2003}, {})});
  Load();

  EXPECT_EQ(facade.GetUpgradePackage(42), nullptr);
  const auto package = facade.GetUpgradePackage(1);
  ASSERT_NE(package, nullptr);
  EXPECT_NE(package, facade.GetUpgradePackage(1));
  EXPECT_EQ(package->Name(), "Street Pack");
  using BusinessExtension::UpgradePackageBusinessExtension::GetCarID;
  // Car parts are asked first, then engine parts, then kits. Package 1 takes car 9 from part 1005;
  // package 2 has no car part and takes car 7 through engine part 2002, ahead of its kit; package
  // 3 is left with kit 61 and car 11. An empty package, or one whose engine part fits no car,
  // gives 0.
  const struct {
    int32_t package;
    int32_t car;
  } cases[] = {{1, 9}, {2, 7}, {3, 11}, {4, 0}, {5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetCarID(*facade.GetUpgradePackage(c.package)), c.car) << c.package;
  }
  EXPECT_EQ(facade.GetNPCUsers(), nullptr);
}

TEST_F(RewardCatalogueTest, TheSampleCatalogueServesPackagesPricesAndInventoryItems) {
  // Unpack returns a value only on failure. It has to run before Load, which reads what was
  // unpacked.
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, DataFolder::Path()).has_value());
  Load();
  const InventoryLimitStaticDataLibrary& limits = manager.InventoryLimitLibrary();
  EXPECT_EQ(limits.GetMaxInventorySlots(), 30);
  EXPECT_EQ(limits.GetPointPriceByInventoryLimitID(15), 20);
  EXPECT_EQ(limits.GetPointPriceByInventoryLimitID(25), 80);

  const auto cash = facade.OrderPackageCash();
  const auto gems = facade.OrderPackagesGem();
  ASSERT_TRUE(cash.has_value());
  ASSERT_TRUE(gems.has_value());
  ASSERT_EQ(cash->size(), 1u);
  EXPECT_EQ(cash->front()->ITunesID(), "com.velocare.coins.small");
  ASSERT_EQ(gems->size(), 1u);
  EXPECT_EQ(gems->front()->Points, 60);

  // The sample package fits car 4's parts; sells at 50 % with 1000 coins a gem.
  const InventoryItemUpgradePackage package(1);
  EXPECT_EQ(package.CarID(), 4);
  EXPECT_EQ(package.ListingName(), "Raptor Street Pack");
  EXPECT_EQ(package.ItemPrice(), 4500);
  EXPECT_EQ(InventoryItemCarPart(1005).ItemPrice(), 3000);
  EXPECT_EQ(InventoryItemCarPart(1007).ItemPrice(), 40000);
  const InventoryItemWheel wheel(1);
  // The wheel item was built with 1 but refers to 4002, so the two numbers are not
  // interchangeable.
  EXPECT_EQ(wheel.ReferenceID(), 4002);
  EXPECT_EQ(wheel.ItemPrice(), 750);
}

}  // namespace

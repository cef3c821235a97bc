/*
 * Checks the kinds of inventory item: what each sells for, which cars it suits, whether a given
 * owned car can use it or take it now, and how it presents itself in a listing. The fixture's
 * cases write one shared catalogue through WriteCatalogue, which ends by loading it, and then
 * build items by id, either directly or through InventoryItem::Create. An owned car is passed in
 * as plain facts, so a case changes a field and asks again; the order of those changes matters,
 * because later questions build on earlier ones.
 */
#include "model/inventory_item_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/localization.h"
#include "model/car.h"
#include "model/reward_car.h"
#include "foundation/game_timer.h"
#include "tests/staticdata/reward_catalogue_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace rewardfixture;
using storefixture::WriteStore;
using Kind = Item::AwardableEnum;

// A carId of 0 ties the paint to no single car. A material set here changes the overlay: it is
// then named after the material instead of being coloured from the hex value.
MiniDataTypes::MiniCarColor PaintRow(int32_t id, int32_t carId, int32_t coins, int32_t points = 0,
                                     std::string material = "") {
  MiniDataTypes::MiniCarColor row;
  row.set_car_color_id(id);
  row.set_car_id(carId);
  row.set_coin_price(coins);
  row.set_point_price(points);
  row.set_hex_value("FF0000");
  row.set_override_material(std::move(material));
  return row;
}

MiniDataTypes::MiniWheelToCar WheelRow(int32_t wheelId, int32_t carId, int32_t coins,
                                       int32_t points) {
  MiniDataTypes::MiniWheelToCar row;
  row.set_wheel_id(wheelId);
  row.set_car_id(carId);
  row.set_coin_price(coins);
  row.set_point_price(points);
  // 16 to 18 in 3 steps gives the sizes 16, 17 and 18.
  row.set_min_diameter(16);
  row.set_max_diameter(18);
  row.set_diameter_steps(3);
  return row;
}

// A catalogue with cars 1, 7 and 9 (engine 3), 11 (engine 4, paint locked) and 12 (not for
// sale); body parts, engine parts, paints, a wheel with two rows and its reward, and packages.
class InventoryKindsTest : public RewardCatalogueTest {
 protected:
  void WriteCatalogue(int32_t sellPercent = 25, int32_t divisor = 100) {
    auto locked = CarRow(11, 4);
    locked.set_lock_paint(true);
    auto notForSale = CarRow(12, 4);
    notForSale.set_is_purchasable(false);
    // Cars 7 and 9 share engine 3, while car 1 has engine 5; car 1 is also the answer of items for
    // which no car qualifies.
    WriteStore(std::vector<MiniDataTypes::MiniCar>{CarRow(1, 5), CarRow(7, 3, 1000), CarRow(9, 3),
                                                   locked, notForSale});
    MiniDataTypes::MiniCarPiece piece;
    piece.set_car_id(7);
    piece.set_number_of_pieces(3);
    WriteStore(std::vector<MiniDataTypes::MiniCarPiece>{piece});
    // Part 1006 has both 1000 coins and 3 gems, which lets the price test show which one counts.
    WriteStore(std::vector<MiniDataTypes::MiniCarPart>{CarPartRow(1005, 7, 1000),
                                                       CarPartRow(1006, 7, 1000, 3)});
    // No car has engine 77, so part 2009 has no car of its own. Paint 33 does the same with car
    // 55.
    WriteStore(std::vector<MiniDataTypes::MiniEnginePart>{EnginePartRow(2002, 3, 40, 800),
                                                          EnginePartRow(2009, 77, 40)});
    WriteStore(std::vector<MiniDataTypes::MiniCarColor>{
        PaintRow(31, 0, 400), PaintRow(32, 9, 0, 2, "Chrome"), PaintRow(33, 55, 0)});
    MiniDataTypes::MiniWheel wheel;
    wheel.set_wheel_id(4002);
    wheel.set_asset_version(6);
    wheel.set_name("Spoke");
    WriteStore(std::vector<MiniDataTypes::MiniWheel>{wheel});
    // Two rows for one wheel: 500 coins on car 7, and 800 coins and 2 gems on car 12. Car 12 is
    // not for sale, yet its row still counts for the price.
    WriteStore(std::vector<MiniDataTypes::MiniWheelToCar>{WheelRow(4002, 7, 500, 0),
                                                          WheelRow(4002, 12, 800, 2)});
    MiniDataTypes::MiniWheelReward reward;
    reward.set_wheel_reward_id(1);
    reward.set_wheel_id(4002);
    WriteStore(std::vector<MiniDataTypes::MiniWheelReward>{reward});
    WriteStore(std::vector<MiniDataTypes::MiniUpgradePackage>{PackageRow(1, {1005, 1006}, {2002}, {})});
    Settings(sellPercent, divisor);
    Load();
  }

  static OwnedCarFacts OwnedCar(int32_t carId) {
    OwnedCarFacts car;
    car.CarID = carId;
    car.InstalledWheelsLocked = false;
    return car;
  }
};

std::vector<int32_t> CarIds(const CarList& cars) {
  return Ids(cars, [](const Car& car) { return car.CarID(); });
}

TEST_F(InventoryKindsTest, SellPricesFollowGemsTimesDivisorOrCoinsAtTheSellPercentage) {
  WriteCatalogue(25, 100);
  const struct {
    Kind kind;
    int32_t id;
    int32_t price;
  } cases[] = {
      {Kind::CarPart, 1005, 250},      // 1000 coins at 25 %
      {Kind::CarPart, 1006, 75},       // 3 gems × 100 at 25 %
      {Kind::CarPiece, 7, 83},         // 1000 / 3 pieces at 25 %, truncated
      {Kind::EnginePart, 2002, 200},   // 800 coins
      {Kind::Paint, 31, 100},          // 400 coins
      {Kind::Paint, 32, 50},           // 2 gems
      {Kind::Wheel, 1, 200},           // max(2 × 100, 800) at 25 %
      {Kind::CarPart, 4242, 0},        // not in the catalogue
  };
  // Gems take precedence over coins where a part has both: 1006 sells at 3 × 100 × 25 % = 75, not
  // at the 250 its coins would give. Pieces divide the car's price: 1000 / 3 × 25 % = 83.3, cut to
  // 83. An unknown id still yields an item, priced at 0.
  for (const auto& c : cases) {
    const auto item = InventoryItem::Create(c.id, c.kind, GameTimer::DateTime{});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemPrice(), c.price) << Item::AwardableName(c.kind) << " " << c.id;
    item->SetItemPrice(1);
    EXPECT_EQ(item->ItemPrice(), c.price) << "a write changed the price";
  }
  InventoryItemSlot slot(0, 30);
  slot.SetItemPrice(45);
  EXPECT_EQ(slot.ItemPrice(), 45);
}

TEST_F(InventoryKindsTest, WheelPriceTakesTheDearestRowsAndIsKeptFromConstruction) {
  WriteCatalogue(50, 100);
  const auto wheel = InventoryItem::Create(1, Kind::Wheel, GameTimer::DateTime{});
  ASSERT_NE(wheel, nullptr);
  // The reward id became the wheel id.
  EXPECT_EQ(wheel->ReferenceID(), 4002);
  // The dearest coin price of the two rows is 800, more than the 2 × 100 from gems, and half of
  // 800 is 400.
  EXPECT_EQ(wheel->ItemPrice(), 400);
  EXPECT_EQ(wheel->ListingImageFileName(), "inventory_wheel_4002.png");
  EXPECT_EQ(wheel->ListingImageVersion(), 6);
  EXPECT_EQ(wheel->ListingName(), "Spoke");
}

TEST_F(InventoryKindsTest, CreateMakesOnlyTheInventoryKinds) {
  WriteCatalogue();
  const struct {
    Kind kind;
    bool made;
  } cases[] = {{Kind::CarPiece, true},    {Kind::CarPart, true},   {Kind::EnginePart, true},
               {Kind::EngineKit, false},  {Kind::Wheel, true},     {Kind::Tire, false},
               {Kind::Paint, true},       {Kind::Unused9, false},  {Kind::PartPackage, true},
               {Kind::Cash, false},       {Kind::InventorySlot, false}, {Kind::Car, false}};
  for (const auto& c : cases) {
    // No part or paint in this catalogue has id 1, so being made depends on the kind and not on
    // finding a record.
    const auto item = InventoryItem::Create(1, c.kind, GameTimer::SharedInstance().GetDateTime());
    EXPECT_EQ(item != nullptr, c.made) << Item::AwardableName(c.kind);
    if (!item) continue;
    EXPECT_EQ(item->ItemType(), c.kind);
    EXPECT_EQ(item->Count, 1);
    // The date is not applied.
    EXPECT_EQ(item->DateAdded, GameTimer::DateTime{});
  }
}

TEST_F(InventoryKindsTest, AnInventoryRowTurnsItsItemIntoTheKindAndAnEngineKitIntoAnEnginePart) {
  WriteCatalogue();
  testsupport::LogCapture log;
  UserInventoryItem row;
  // The date is set before the item, because the row passes its own date on to the item it makes.
  row.DateAdded = GameTimer::DateTime{} + std::chrono::seconds(1'700'000'000);
  Item kit;
  kit.SetItemType(Kind::EngineKit);
  kit.SetReferenceID(2002);
  kit.Quantity = 4;
  row.SetInventoryItem(kit);
  ASSERT_NE(row.InventoryItem(), nullptr);
  EXPECT_NE(dynamic_cast<InventoryItemEnginePart*>(row.InventoryItem().get()), nullptr);
  EXPECT_EQ(row.ItemType(), Kind::EnginePart);
  EXPECT_EQ(row.InventoryItem()->DateAdded, row.DateAdded);
  // The row builds a new object from the kind and id; the Quantity of 4 is not copied.
  EXPECT_EQ(row.InventoryItem()->Quantity, 0);
  EXPECT_TRUE(log.Errors().empty());

  // A kind without an inventory class keeps the held item.
  Item cash;
  cash.SetItemType(Kind::Cash);
  row.SetInventoryItem(cash);
  // A row that already holds an item ignores the unsuitable one and logs nothing; the empty row
  // below logs one error and stays empty.
  EXPECT_EQ(row.ItemType(), Kind::EnginePart);
  EXPECT_TRUE(log.Errors().empty());

  UserInventoryItem empty;
  empty.SetInventoryItem(cash);
  EXPECT_EQ(empty.InventoryItem(), nullptr);
  EXPECT_FALSE(empty.ItemType().has_value());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], std::string(InventoryTexts::NoInventoryClassError) + "Cash");
}

TEST_F(InventoryKindsTest, ApplicableCarsOfPaintsEnginePartsAndWheels) {
  WriteCatalogue();
  RandomSource random(7);
  // The paint look-up takes a random source, so the ids are sorted before comparing and the test
  // does not rely on their order.
  auto sorted = [](std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  // A paint for any car: every purchasable car whose paint is not locked.
  InventoryItemPaint anyCar(31);
  EXPECT_EQ(sorted(CarIds(anyCar.GetApplicableCars(random))), (std::vector<int32_t>{1, 7, 9}));
  EXPECT_EQ(CarIds(InventoryItemPaint(32).GetApplicableCars(random)), (std::vector<int32_t>{9}));
  // No car qualifies: car 1.
  EXPECT_EQ(CarIds(InventoryItemPaint(33).GetApplicableCars(random)), (std::vector<int32_t>{1}));

  EXPECT_EQ(CarIds(InventoryItemEnginePart(2002).GetApplicableCars()), (std::vector<int32_t>{7, 9}));
  EXPECT_EQ(CarIds(InventoryItemEnginePart(2009).GetApplicableCars()), (std::vector<int32_t>{1}));
  // Car 12 is not for sale.
  EXPECT_EQ(CarIds(InventoryItemWheel(1).GetApplicableCars()), (std::vector<int32_t>{7}));
  EXPECT_EQ(CarIds(InventoryItemCarPart(1005).GetApplicableCars()), (std::vector<int32_t>{7}));
  EXPECT_EQ(CarIds(InventoryItemSlot(0, 5).GetApplicableCars()), (std::vector<int32_t>{1}));
  EXPECT_EQ(CarIds(InventoryItemCarPiece(7).GetApplicableCars()), (std::vector<int32_t>{7}));
}

TEST_F(InventoryKindsTest, CarQuestionsOfPartsPaintsPackagesAndWheels) {
  WriteCatalogue();
  OwnedCarFacts car = OwnedCar(7);
  car.BodyColorID = 31;

  InventoryItemCarPart part(1005);
  // CanCarUseItem asks whether the item suits the car; CanItemBeAppliedToCar asks whether it can
  // be put on now. The two can disagree, so the case checks both as the facts change.
  EXPECT_TRUE(part.CanCarUseItem(car));
  EXPECT_FALSE(part.CanCarUseItem(OwnedCar(9)));
  EXPECT_TRUE(part.CanItemBeAppliedToCar(car));

  InventoryItemPaint paint(31);
  EXPECT_TRUE(paint.CanCarUseItem(car));
  EXPECT_FALSE(paint.CanItemBeAppliedToCar(car));  // already that colour
  EXPECT_FALSE(paint.CanCarUseItem(OwnedCar(11)));  // the catalogue car's paint is locked
  OwnedCarFacts ownLocked = OwnedCar(9);
  ownLocked.PaintLocked = true;
  EXPECT_FALSE(paint.CanCarUseItem(ownLocked));
  EXPECT_FALSE(InventoryItemPaint(32).CanCarUseItem(car));

  InventoryItemUpgradePackage package(1);
  EXPECT_EQ(package.CarID(), 7);
  EXPECT_TRUE(package.CanCarUseItem(car));
  EXPECT_TRUE(package.CanItemBeAppliedToCar(car));
  car.CarPartIDs = {1005, 1006};
  EXPECT_TRUE(package.CanCarUseItem(car));  // the engine part is still missing
  // Having only some of the contents already refuses applying the package: here both body parts,
  // further down part 1006 with the engine part.
  EXPECT_FALSE(package.CanItemBeAppliedToCar(car));
  car.EngineParts = {{40, 2002}};
  EXPECT_FALSE(package.CanCarUseItem(car));  // the car has everything
  car.CarPartIDs = {1006};
  EXPECT_FALSE(package.CanItemBeAppliedToCar(car));
  // The aero lock refuses the package even for a car with none of its body parts, but does not
  // stop the single part 1005 from being applied.
  car.AeroLocked = true;
  car.CarPartIDs.clear();
  EXPECT_FALSE(package.CanCarUseItem(car));
  EXPECT_TRUE(part.CanItemBeAppliedToCar(car));
  car.CarPartIDs = {1005};
  EXPECT_FALSE(part.CanItemBeAppliedToCar(car));

  InventoryItemWheel wheel(1);
  OwnedCarFacts wheeled = OwnedCar(7);
  EXPECT_TRUE(wheel.CanCarUseItem(wheeled));
  wheeled.OwnedWheels = {{4002, 16}, {4002, 18}, {5000, 17}};
  // Of 16, 17 and 18 the car has 16 and 18 of this wheel. Its 17 belongs to wheel 5000 and does
  // not count, so 17 is still available.
  EXPECT_EQ(wheel.GetAvailableSizesForUserCar(wheeled), (std::vector<int32_t>{17}));
  EXPECT_TRUE(wheel.CanItemBeAppliedToCar(wheeled));
  wheeled.OwnedWheels.push_back({4002, 17});
  EXPECT_FALSE(wheel.CanItemBeAppliedToCar(wheeled));
  wheeled.InstalledWheelsLocked = true;
  EXPECT_FALSE(wheel.CanCarUseItem(wheeled));
  EXPECT_TRUE(wheel.CanItemBeAppliedToCar(wheeled));
  EXPECT_FALSE(wheel.CanCarUseItem(OwnedCar(9)));  // no row for car 9
}

TEST_F(InventoryKindsTest, CarPiecesCountTowardsTheCarAndNameTheirProgress) {
  WriteCatalogue();
  // {0} is the count held and {1} the number required, so four pieces still read "All 3 pieces".
  Localization::Set(std::string(InventoryTexts::PiecesIncompleteTitleKey), "{0} of {1} pieces");
  Localization::Set(std::string(InventoryTexts::PiecesCompleteTitleKey), "All {1} pieces");
  InventoryItemCarPiece pieces(7);
  EXPECT_EQ(pieces.CarPiecesRequired(), 3);
  const struct {
    int32_t count;
    bool all;
    const char* name;
  } cases[] = {{1, false, "1 of 3 pieces"}, {2, false, "2 of 3 pieces"}, {3, true, "All 3 pieces"},
               {4, true, "All 3 pieces"}};
  for (const auto& c : cases) {
    pieces.Count = c.count;
    EXPECT_EQ(pieces.HasAllPieces(), c.all) << c.count;
    EXPECT_EQ(pieces.ListingName(), c.name);
  }
  EXPECT_EQ(pieces.ListingImageFileName(), "inventory_carpiece_7.png");
  EXPECT_EQ(pieces.BackgroundSpriteName(), InventoryTexts::PieceBackgroundSpriteName);
  EXPECT_FALSE(pieces.CanCarUseItem(OwnedCar(7)));
}

TEST_F(InventoryKindsTest, PiecesOfACarWithNoPieceRecordAreNeverCompleteAndSellForNothing) {
  WriteCatalogue();
  // Car 9 is priced at 1000 coins (a third at 25 % would sell for 83) but has no piece record.
  WriteStore(std::vector<MiniDataTypes::MiniCar>{CarRow(7, 3, 1000), CarRow(9, 3, 1000)});
  Load();
  testsupport::LogCapture log;
  InventoryItemCarPiece pieces(9);
  pieces.Count = 5;
  // -1 stands for no record. Since 5 is more than -1, HasAllPieces cannot rest on comparing the
  // two counts alone.
  EXPECT_EQ(pieces.CarPiecesRequired(), -1);
  EXPECT_FALSE(pieces.HasAllPieces());
  EXPECT_EQ(pieces.ItemPrice(), 0);
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_NE(log.Warnings()[0].find("car 9 has no piece record"), std::string::npos)
      << log.Warnings()[0];
}

TEST_F(InventoryKindsTest, PaintOverlaysNameTheirMaterialOrColourTheWidget) {
  WriteCatalogue();
  Color widget{0.F, 0.F, 0.F, 1.F};
  InventoryItemPaint plain(31);
  EXPECT_EQ(plain.OverlayListingImageFileName(), InventoryTexts::DefaultPaintOverlayName);
  plain.ProcessOverlayTexture(widget);
  // The hex value FF0000 has full red, so the widget's red goes from 0 to 1.
  EXPECT_FLOAT_EQ(widget.r, 1.F);
  InventoryItemPaint chrome(32);
  // The material's name goes into the file name in lower case, and such a paint leaves the
  // widget's colour alone.
  EXPECT_EQ(chrome.OverlayListingImageFileName(), "inventory_paint_overlay_chrome_mirror.png");
  Color untouched{0.F, 0.F, 0.F, 1.F};
  chrome.ProcessOverlayTexture(untouched);
  EXPECT_FLOAT_EQ(untouched.r, 0.F);
}

TEST_F(InventoryKindsTest, OverflowItemsExpireAfterTheirLifetimeNeverBelowZero) {
  WriteCatalogue();  // 60 minutes
  const GameTimer::DateTime nowDate = GameTimer::SharedInstance().GetDateTime();
  InventoryItemCarPart item(1005);
  item.DateAdded = nowDate - std::chrono::minutes(90);
  // With a lifetime of 60 minutes, an item 90 minutes old would be 30 below zero and is held at 0;
  // one 10 minutes old has 50 minutes left, or 3000 seconds.
  EXPECT_EQ(item.SecondsToExpiration(), 0.0);
  item.DateAdded = nowDate - std::chrono::minutes(10);
  EXPECT_NEAR(item.SecondsToExpiration(), 3000.0, 1.0);
}

TEST(InventoryItemBase, SameItemComparesKindAndIdAndTheBaseAnswersNeutrally) {
  InventoryItemCarPiece piece(5);
  InventoryItemCarPart part(5);
  InventoryItemPaint paintA(31);
  InventoryItemPaint paintB(31);
  paintB.Count = 4;
  // Equal ids are not enough, as 5 is a piece here and a part there; a different Count does not
  // matter.
  EXPECT_FALSE(InventoryItem::BothContainSameItem(piece, part));
  EXPECT_TRUE(InventoryItem::BothContainSameItem(paintA, paintB));

  const InventoryItem base;
  EXPECT_EQ(base.Count, 0);
  EXPECT_EQ(base.ListingName(), "");
  EXPECT_EQ(base.ListingImageFileName(), "");
  EXPECT_EQ(base.ListingImageVersion(), 1);
  EXPECT_EQ(base.OverlayListingImageVersion(), 1);
  EXPECT_TRUE(base.CanItemBeAppliedToCar(OwnedCarFacts{}));
  EXPECT_FALSE(base.CanCarUseItem(OwnedCarFacts{}));
  EXPECT_TRUE(base.GetApplicableCars().empty());
  EXPECT_FALSE(paintA.ListedIsCarOfSomeSort());
  EXPECT_FALSE(piece.ListedIsCarOfSomeSort());

  const UserInventory inventory;
  EXPECT_TRUE(inventory.Items().empty());
}

}  // namespace

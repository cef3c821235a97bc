// The catalogue part, kit, wheel and tyre models: identity, equality, applicability and paths.
#include <gtest/gtest.h>

#include "model/car.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/part_category.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "tests/model/part_model_doubles.h"

namespace {

// The car id comes first and the engine id second. Both are plain integers, so swapped arguments
// would still compile and quietly change what a test proves.
Car CarWith(int32_t carId, int32_t engineId) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(carId);
  row.set_engine_id(engineId);
  return Car(row);
}

EnginePart EnginePartOf(int32_t partId, int32_t engineId) {
  MiniDataTypes::MiniEnginePart row;
  row.set_part_id(partId);
  row.set_engine_id(engineId);
  return EnginePart(row);
}

CarPart CarPartIn(int32_t partId, int32_t category) {
  MiniDataTypes::MiniCarPart row;
  row.set_part_id(partId);
  row.set_part_category_id(category);
  return CarPart(row);
}

// The category matters to the path test alone, so the other callers leave it at 0.
Kit KitOf(int32_t kitId, int32_t carId, int32_t category = 0) {
  MiniDataTypes::MiniKit row;
  row.set_kit_id(kitId);
  row.set_car_id(carId);
  row.set_part_category_id(category);
  return Kit(row);
}

TireToCar TireRow(int32_t tireId, int32_t carId, int32_t grip = 0) {
  MiniDataTypes::MiniTireToCar row;
  row.set_tire_id(tireId);
  row.set_car_id(carId);
  row.set_grip_increase(grip);
  return TireToCar(row);
}

WheelToCar WheelRow(int32_t wheelId, int32_t carId) {
  MiniDataTypes::MiniWheelToCar row;
  row.set_wheel_id(wheelId);
  row.set_car_id(carId);
  return WheelToCar(row);
}

// The base must be written with its namespace, because this class has the same name and would hide
// it. The test bodies are derived classes, so protected inheritance is enough for them to reach
// the shared catalogue and owned doubles.
class PartModelTest : public testing::Test, protected parttest::PartModelTest {};

TEST_F(PartModelTest, AnEnginePartFitsTheCarsOfItsEngineOnly) {
  const EnginePart part = EnginePartOf(123, 7);
  EXPECT_TRUE(part.IsApplicableToCar(CarWith(1, 7)));
  EXPECT_TRUE(part.IsApplicableToCar(CarWith(2, 7)));
  // The numbers are crossed on purpose: this car's own id is 7, the part's engine, and its engine
  // is 123, the part's id. A check that compared the wrong field would pass here.
  EXPECT_FALSE(part.IsApplicableToCar(CarWith(7, 123)));
  // The listing goes by the engine: 7 comes back, not the part id 123.
  EXPECT_EQ(part.ListingID(), 7);
  EXPECT_EQ(part.ListingImageFileName(), "");
}

TEST_F(PartModelTest, PartsOfOneIdAreEqualWhicheverObjectHoldsThem) {
  const EnginePart a = EnginePartOf(55, 1);
  const EnginePart b = EnginePartOf(55, 2);
  // This part shares engine 1 with the first one, so an equality that looked at engines instead of
  // part ids would be caught in both directions.
  const EnginePart other = EnginePartOf(56, 1);
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_TRUE(a.IsEqualToCarUpgradeObject(b));
  EXPECT_FALSE(a.IsEqual(other));
  EXPECT_FALSE(a.IsEqualToCarUpgradeObject(other));
  // Object ids compare across kinds: a body part of the same id is the same upgrade.
  EXPECT_TRUE(a.IsEqualToCarUpgradeObject(CarPartIn(55, 3)));
}

TEST_F(PartModelTest, DeprecatedBodyPartCategories) {
  // Category 24 lies between the two deprecated ones, so testing for a range from 23 to 25 would
  // be wrong. The category is streamed into the message to tell which pair failed.
  for (const auto& [category, deprecated] : std::vector<std::pair<int32_t, bool>>{
           {23, true}, {25, true}, {24, false}, {26, false}, {2, false}}) {
    EXPECT_EQ(CarPartIn(1, category).IsDeprecated(), deprecated) << category;
  }
}

TEST_F(PartModelTest, ABodyPartListsUnderItsCategorysFieldName) {
  catalogue.AddCategory(5, 0, "front_bumper");
  EXPECT_EQ(CarPartIn(1, 5).ListingImageFileName(), "front_bumper");
  // Category 6 was not added to the catalogue, and the lookup then yields an empty name instead of
  // failing.
  EXPECT_EQ(CarPartIn(1, 6).ListingImageFileName(), "");
}

TEST_F(PartModelTest, KitsEqualOnlyKitsOfTheSameId) {
  const Kit kit = KitOf(5, 12);
  EXPECT_TRUE(kit.IsEqualToCarUpgradeObject(KitOf(5, 99)));
  EXPECT_FALSE(kit.IsEqualToCarUpgradeObject(KitOf(6, 12)));
  // Kits are stricter than engine parts, which accept a body part of equal id: rows carrying the
  // same numbers 5 and 12 but of another kind do not match.
  EXPECT_FALSE(kit.IsEqualToCarUpgradeObject(WheelRow(5, 12)));
  EXPECT_FALSE(kit.IsEqualToCarUpgradeObject(TireRow(5, 12)));
  EXPECT_TRUE(kit.IsApplicableToCar(CarWith(12, 1)));
  EXPECT_FALSE(kit.IsApplicableToCar(CarWith(5, 12)));
}

TEST_F(PartModelTest, RowsOfOneTyreAndCarAreEqualAcrossRecords) {
  const TireToCar a = TireRow(5, 12, 3);
  const TireToCar b = TireRow(5, 12, 9);
  EXPECT_EQ(a.ObjectID(), "5_12");
  EXPECT_TRUE(a.IsEqualToCarUpgradeObject(b));
  // The id joins tyre then car, so swapping them gives "12_5" against "5_12". The grip, 3 against
  // 9 above, takes no part in the comparison.
  EXPECT_FALSE(a.IsEqualToCarUpgradeObject(TireRow(12, 5)));
  EXPECT_EQ(a.GripIncrease(), 3.0);
  EXPECT_EQ(WheelRow(5, 12).ObjectID(), "5_12");
}

TEST_F(PartModelTest, FixedIdentityOfWheelsTyreRowsAndCategories) {
  MiniDataTypes::MiniWheel wheelRow;
  wheelRow.set_wheel_id(31);
  // Several ids are tried to show that the kind and category numbers are constants, not derived
  // from the row.
  for (const int32_t id : {1, 31, 500}) {
    wheelRow.set_wheel_id(id);
    EXPECT_EQ(Wheel(wheelRow).EnumID(), 25);
    EXPECT_EQ(TireRow(id, 2).PartCategoryID(), 23);
    const PartCategory category(parttest::CategoryRow(id, 0));
    EXPECT_EQ(category.EnumID(), 1);
    EXPECT_EQ(category.ListingImageVersion(), 1);
    EXPECT_EQ(category.ObjectID(), "PartCategory_" + std::to_string(id));
  }
  // A kit has no description; the rows have the empty one.
  EXPECT_EQ(KitOf(1, 1).ListingDescription(), "");
  EXPECT_EQ(TireRow(1, 1).ListingDescription(), "");
}

TEST_F(PartModelTest, AKitsPathNamesOnlyItsTopLevelCategory) {
  // The second argument is the parent, with 0 for none. From 89 the walk goes to 33 and then 35,
  // and just that last one enters the path.
  catalogue.AddCategory(35, 0);
  catalogue.AddCategory(33, 35);
  catalogue.AddCategory(89, 33);
  EXPECT_EQ(KitOf(4, 1, 89).GeneratePathToCarUpgradeObject(), "/PartCategory/35/Kit/4");
}

TEST_F(PartModelTest, ATyreRowsPathListsEveryCategoryDownTo23) {
  catalogue.AddCategory(1, 0);
  catalogue.AddCategory(77, 1);
  // A tyre row is given no category; its fixed 23 is where the chain starts, so 23 has to be in
  // the catalogue.
  catalogue.AddCategory(23, 77);
  EXPECT_EQ(TireRow(8, 2).GeneratePathToCarUpgradeObject(),
            "/PartCategory/1/PartCategory/77/PartCategory/23/TireToCar/8");
}

TEST_F(PartModelTest, AWheelRowsPathFollowsItsWheelsCategory) {
  catalogue.AddCategory(1, 0);
  catalogue.AddCategory(77, 1);
  // The row itself holds just the wheel and car ids. Name and category are looked up through wheel
  // 40, whose category 77 leads up to 1.
  MiniDataTypes::MiniWheel wheel;
  wheel.set_wheel_id(40);
  wheel.set_part_category_id(77);
  wheel.set_name("Mesh");
  catalogue.wheels[40] = wheel;
  const WheelToCar row = WheelRow(40, 3);
  EXPECT_EQ(row.GeneratePathToCarUpgradeObject(), "/PartCategory/1/PartCategory/77/WheelToCar/40");
  EXPECT_EQ(row.PartCategoryID(), 77);
  EXPECT_EQ(row.ListingName(), "Mesh");
  // A row of a wheel the catalogue lacks has no name and no path.
  EXPECT_EQ(WheelRow(41, 3).GetWheelName(), "");
  EXPECT_EQ(WheelRow(41, 3).GeneratePathToCarUpgradeObject(), "");
}

TEST_F(PartModelTest, ANewOwnedWheelTakesItsCarsDefaultSize) {
  // The size is keyed by car id 3, not by wheel id 40.
  catalogue.defaultWheelSizes[3] = 17;
  WheelToCar::CreateUserWheel(WheelRow(40, 3));
  EXPECT_EQ(owned.wheelDiameter, 17);
}

TEST_F(PartModelTest, ACategoryReadsItsPartsAfreshOnEveryRead) {
  PartCategory category(parttest::CategoryRow(5, 0));
  category.SetParts({std::make_shared<EnginePart>()});
  EXPECT_TRUE(category.Parts().empty());  // the catalogue (fake) has none: the set value is gone
}

}  // namespace

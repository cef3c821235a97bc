/*
 * Checks which wheels and tyres a car owns and has fitted, and how they are matched to catalogue
 * rows. Ownership is kept in optional lists, of shared wheel objects and of bare tyre IDs, next to
 * the fitted items. Lookups search those lists, and a wheel reaches its catalogue row through its
 * own ID together with the ID of its car.
 */
#include "model/wheel_and_tire_configuration.h"

#include <gtest/gtest.h>

#include "model/user_car_business_extension.h"
#include "tests/model/owned_world.h"

namespace {

namespace UC = BusinessExtension::UserCarBusinessExtension;

TEST(WheelAndTireConfigurationTest, ANewCarOwnsAndFitsItsStockWheelAndTyre) {
  ownedtest::OwnedWorld world;
  world.AddWheelRow(7, 12);
  world.defaultWheelSizes[12] = 17;
  // The arguments are tyre, wheel and car ID. The diameter is not passed in; it comes from the
  // default size registered for car 12.
  const WheelAndTireConfiguration config(3, 7, 12);
  ASSERT_TRUE(config.OwnedWheelsList);
  ASSERT_EQ(config.OwnedWheelsList->size(), 1u);
  const auto& wheel = config.OwnedWheelsList->front();
  // The fitted wheel is the same object as the listed one, not a copy, so a change to one shows in
  // the other.
  EXPECT_EQ(config.InstalledWheels, wheel);
  EXPECT_EQ(wheel->WheelID, 7);
  EXPECT_EQ(wheel->Diameter, 17);
  EXPECT_EQ(*config.OwnedTires, std::vector<int32_t>{3});
  EXPECT_EQ(config.InstalledTireID, 3);
  EXPECT_EQ(wheel->Type(), "WheelToCar");
}

TEST(WheelAndTireConfigurationTest, FrontAndRearAnswerWithTheCommonSet) {
  WheelAndTireConfiguration config;
  config.InstalledWheels = std::make_shared<UserWheel>();
  config.InstalledFrontWheels = std::make_shared<UserWheel>();
  config.InstalledTireID = 5;
  config.InstalledRearTireID = 9;
  // The separate front wheel and the rear tyre ID 9 are set but not consulted: the getters return
  // the common wheels and tyre 5.
  EXPECT_EQ(config.GetInstalledFrontWheels(), config.InstalledWheels);
  EXPECT_EQ(config.GetInstalledRearWheels(), config.InstalledWheels);
  EXPECT_EQ(config.GetInstalledRearTireID(), 5);
}

TEST(WheelAndTireConfigurationTest, OwnedWheelsAndTyresByID) {
  ownedtest::OwnedWorld world;
  world.AddTireRow(3, 40, 12);
  WheelAndTireConfiguration config;
  EXPECT_EQ(config.OwnedWheelsWithWheelID(7), nullptr);  // no list
  EXPECT_EQ(config.OwnedTireWithTireID(3), nullptr);
  auto small = std::make_shared<UserWheel>();
  small->WheelID = 7;
  small->Diameter = 16;
  auto large = std::make_shared<UserWheel>();
  large->WheelID = 7;
  large->Diameter = 18;
  config.OwnedWheelsList = std::vector<std::shared_ptr<UserWheel>>{small, large};
  config.OwnedTires = std::vector<int32_t>{3, 4};
  // Both wheels have ID 7, so the first one in list order is returned.
  EXPECT_EQ(config.OwnedWheelsWithWheelID(7), small);
  const auto tire = config.OwnedTireWithTireID(3);
  ASSERT_TRUE(tire);
  EXPECT_EQ(tire->TireID, 3);
  EXPECT_NE(config.OwnedTireWithTireID(3), tire);     // a new one each time
  EXPECT_EQ(config.OwnedTireWithTireID(4), nullptr);  // owned, but not in the catalogue

  auto car = std::make_shared<UserCar>();
  // Copying the configuration copies the shared pointers, so the car's list still refers to the
  // same small and large objects compared below.
  car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>(config);
  MiniDataTypes::MiniWheelToCar r;
  r.set_wheel_id(7);
  const WheelToCar row(r);
  EXPECT_EQ(UC::GetUserWheelForWheelOnUserCar(*car, row), small);
  // With a diameter given, ID and size must both match: 18 skips the 16 inch wheel, and 20 finds
  // nothing instead of falling back to another size.
  EXPECT_EQ(UC::GetUserWheelForWheelOnUserCar(*car, row, 18), large);
  EXPECT_EQ(UC::GetUserWheelForWheelOnUserCar(*car, row, 20), nullptr);
}

TEST(WheelAndTireConfigurationTest, AWheelFindsItsRowThroughItsCar) {
  ownedtest::OwnedWorld world;
  world.AddWheelRow(7, 12);
  world.defaultWheelSizes[12] = 17;
  UserWheel loose;
  loose.WheelID = 7;
  EXPECT_EQ(loose.WheelToCar(), nullptr);  // no car yet
  auto car = std::make_shared<UserCar>();
  car->CarID = 12;
  // The car supplies the other half of the key: wheel 7 on car 12 matches the row added above.
  loose.UserCar = car;
  ASSERT_TRUE(loose.WheelToCar());
  EXPECT_EQ(loose.WheelToCar()->CarID(), 12);
  // A size passed in overrides the stock one; without it the constructor takes car 12's default of
  // 17.
  const UserWheel sized(loose.WheelToCar(), 20);
  EXPECT_EQ(sized.Diameter, 20);
  const UserWheel stock(loose.WheelToCar());
  EXPECT_EQ(stock.Diameter, 17);
}

}  // namespace

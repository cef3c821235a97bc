// Cars built from the sample catalogue: ids taken from the user's last id, no user, stock parts
// and their excluded categories, the kit of the boost type, gears in order, colours, and the
// faults that give no car.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "model/car.h"
#include "model/car_color.h"
#include "model/engine_part.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/car_builder.h"
#include "staticdata/static_data_manager.h"
#include "tests/player/player_cars_double_support.h"
#include "tests/support/log_capture.h"

namespace {

class CarBuilderTest : public playertest::StoreOnDoubleTest {
 protected:
  std::shared_ptr<Car> CatalogueCar(int32_t id) {
    return StaticDataManager::SharedInstance().CarByCarID(id);
  }
};

// Ids are the user's last id plus one: from 41 the two cars get 42 and 43, and LastUserCarID moves
// along with them. Car ids from the catalogue, 4 and 1, play no part in this.
TEST_F(CarBuilderTest, IdsComeFromTheUsersLastIdAndOnlyAUserGetsTheCar) {
  auto user = std::make_shared<User>();
  user->LastUserCarID = 41;
  const auto first = CarBuilder::BuildCarForUser(CatalogueCar(4), nullptr, user);
  const auto second = CarBuilder::BuildCarForUser(CatalogueCar(1), nullptr, user);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->UserCarID, 42);
  EXPECT_EQ(second->UserCarID, 43);
  EXPECT_EQ(user->LastUserCarID, 43);
  ASSERT_EQ(user->Cars.size(), 2u);
  EXPECT_EQ(user->Cars[0], first);
  // The car refers back to its user weakly while the user holds the car by shared pointer, so the
  // two do not keep each other alive.
  EXPECT_EQ(first->User.lock(), user);

  // Without a user there is no counter to draw from: the car is still built, but with id 0 and in
  // no one's list.
  const auto nobodys = CarBuilder::BuildCarForUser(CatalogueCar(4), nullptr, nullptr);
  ASSERT_TRUE(nobodys);
  EXPECT_EQ(nobodys->UserCarID, 0);
  EXPECT_EQ(user->Cars.size(), 2u);

  // No catalogue car: no car, and no id used.
  EXPECT_EQ(CarBuilder::BuildCarForUser(nullptr, nullptr, user), nullptr);
  EXPECT_EQ(user->LastUserCarID, 43);
}

// The next id would overflow int32_t, so the build is refused before anything changes: the counter
// and the car list stay as they were, and one error is logged.
TEST_F(CarBuilderTest, ALastIdAtTheTopOfTheIntRangeGivesNoCar) {
  auto user = std::make_shared<User>();
  user->LastUserCarID = std::numeric_limits<int32_t>::max();
  testsupport::LogCapture log;
  EXPECT_EQ(CarBuilder::BuildCarForUser(CatalogueCar(4), nullptr, user), nullptr);
  EXPECT_EQ(user->LastUserCarID, std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(user->Cars.empty());
  EXPECT_EQ(log.Errors().size(), 1u);

  // One below the top still builds, and takes the last id there is.
  user->LastUserCarID = std::numeric_limits<int32_t>::max() - 1;
  const auto last = CarBuilder::BuildCarForUser(CatalogueCar(4), nullptr, user);
  ASSERT_TRUE(last);
  // From 2147483646 the next id is 2147483647, which is still valid. The refusal therefore starts
  // only when the counter itself is at the maximum.
  EXPECT_EQ(last->UserCarID, std::numeric_limits<int32_t>::max());
}

// Built with no user and no colour, so what is found on the car comes from the catalogue alone.
TEST_F(CarBuilderTest, TheBuiltCarHasItsStockPartsEngineGearsWheelAndTyre) {
  const auto car = CarBuilder::BuildCarForUser(CatalogueCar(4), nullptr, nullptr);
  ASSERT_TRUE(car);
  EXPECT_EQ(car->CarID, 4);
  // Car 4's stock colour is 20.
  EXPECT_EQ(car->BodyColorID, 20);
  std::vector<int32_t> parts;
  for (const auto& row : car->UserCarParts) parts.push_back(row->PartID);
  EXPECT_EQ(parts, (std::vector<int32_t>{1003, 1004}));
  for (const auto& row : car->UserCarParts) EXPECT_TRUE(row->Installed);
  ASSERT_TRUE(car->UserEngine);
  EXPECT_EQ(car->UserEngine->EngineID, 4);
  // The engine's link to its car is weak, as the car already owns the engine.
  EXPECT_EQ(car->UserEngine->UserCar.lock(), car);
  EXPECT_DOUBLE_EQ(car->UserEngine->FinalGearRatio, 3.55);
  EXPECT_EQ(car->UserEngine->UserEngineParts.size(), 3u);
  std::vector<int32_t> gears;
  for (const auto& ratio : car->UserEngine->GearRatios) gears.push_back(ratio->Gear);
  // The order is part of the check: the ratios must be stored from gear 1 up to gear 6.
  EXPECT_EQ(gears, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(car->UserEngine->UserKits.empty());
  ASSERT_TRUE(car->WheelAndTireConfiguration);
  // The installed wheel is an object of its own and is checked before use, while the tyre is kept
  // as a bare id.
  ASSERT_TRUE(car->WheelAndTireConfiguration->InstalledWheels);
  EXPECT_EQ(car->WheelAndTireConfiguration->InstalledWheels->WheelID, CatalogueCar(4)->WheelsID());
  EXPECT_EQ(car->WheelAndTireConfiguration->InstalledTireID, CatalogueCar(4)->TiresID());
  // The purchase date is set even though nobody owns the car.
  EXPECT_GT(car->PurchaseStartDate, 0);
}

TEST_F(CarBuilderTest, ExcludedCategoriesAndKitsByTheirOwnRules) {
  const auto car = CarBuilder::BuildCarForUser(CatalogueCar(1), nullptr, nullptr);
  ASSERT_TRUE(car && car->UserEngine);
  // Taken before the two calls that must add nothing: a part of the excluded category, and a null
  // part. Both are passed over without failing.
  const size_t before = car->UserEngine->UserEngineParts.size();
  MiniDataTypes::MiniEnginePart excluded;
  excluded.set_part_id(2999);
  excluded.set_part_category_id(CarBuilder::ExcludedEnginePartCategoryID);
  CarBuilder::AddUserEnginePart(std::make_shared<EnginePart>(excluded), car->UserEngine, false);
  CarBuilder::AddUserEnginePart(nullptr, car->UserEngine, false);
  EXPECT_EQ(car->UserEngine->UserEngineParts.size(), before);

  // Engine 2 is turbocharged and engine 5 supercharged, neither with a kit id: no kit.
  for (const int32_t carId : {2, 5}) {
    const auto boosted = CarBuilder::BuildCarForUser(CatalogueCar(carId), nullptr, nullptr);
    ASSERT_TRUE(boosted && boosted->UserEngine);
    EXPECT_TRUE(boosted->UserEngine->UserKits.empty()) << carId;
  }

  // Asked for by id, a kit is added directly. The final count of one also shows that the car was
  // built with none.
  CarBuilder::AddKitWithID(3001, car->UserEngine, true);
  ASSERT_EQ(car->UserEngine->UserKits.size(), 1u);
  EXPECT_EQ(car->UserEngine->UserKits[0]->KitID, 3001);
}

TEST_F(CarBuilderTest, ComputerCarsKeepOnlyTheirOwnOrGlobalColours) {
  // Looks colours up by id, so that a case can offer a car a colour that belongs to another car.
  const auto colours = [](int32_t id) {
    return StaticDataManager::SharedInstance().CarColorForCarColorID(id);
  };
  // The colour asked for and the one the car should end up with. For car 4, asking for 21 gives
  // 20, while 3 and 20 are kept as asked.
  struct Case {
    int32_t asked;
    int32_t built;
  };
  // 21 is car 7's colour: car 4 falls back to its own first stock colour, 20; 3 is global.
  for (const Case c : {Case{21, 20}, Case{3, 3}, Case{20, 20}}) {
    const auto car = CarBuilder::BuildAICar(CatalogueCar(4), colours(c.asked), nullptr);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->BodyColorID, c.built) << c.asked;
  }
  // Every sample car has a stock colour of its own: car 1's, 30, is its default.
  const auto plain = CarBuilder::BuildAICar(CatalogueCar(1), colours(21), nullptr);
  ASSERT_TRUE(plain);
  // Colour 21 is foreign to car 1 too, so it falls back to its own 30 and not to the 20 that car 4
  // got.
  EXPECT_EQ(plain->BodyColorID, 30);
}

// Reaches the builder through the model's own entry points, not by calling it directly. A
// deliverable has no user, hence its id of 0.
TEST_F(CarBuilderTest, TheModelsSlotsBuildThroughTheBuilder) {
  const auto deliverable = CatalogueCar(4)->CreateUserDeliverable();
  ASSERT_TRUE(deliverable);
  EXPECT_EQ(deliverable->CarID, 4);
  EXPECT_EQ(deliverable->UserCarID, 0);
  ASSERT_TRUE(deliverable->UserEngine);

  // Only the car and the wheel size are filled in; the build must manage with the other choices
  // left at their defaults.
  CustomCarParts parts;
  parts.car = CatalogueCar(4);
  parts.wheelSize = 18;
  const auto custom = CustomCarBuilder::Get().BuildUserCar(parts);
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->CarID, 4);

  auto user = std::make_shared<User>();
  const auto car = CarBuilder::BuildCarForUser(CatalogueCar(4), nullptr, user);
  const auto wheel = StaticDataManager::SharedInstance().WheelByWheelID(CatalogueCar(4)->WheelsID());
  ASSERT_TRUE(wheel);
  // Adding a wheel also installs it, so the installed diameter becomes 19. The stock wheel stays
  // owned, which makes two in the list.
  CarBuilder::AddUserWheel(wheel, car, 19, false);
  EXPECT_EQ(car->WheelAndTireConfiguration->InstalledWheels->Diameter, 19);
  EXPECT_EQ(car->WheelAndTireConfiguration->OwnedWheelsList->size(), 2u);
}

}  // namespace

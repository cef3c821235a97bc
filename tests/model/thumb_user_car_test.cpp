/*
 * Covers reading a ThumbUserCar from a JSON dictionary, where absent ids get defaults and a bad
 * value rejects the whole read, and viewing a list of cars through pointers to their common
 * thumbnail interface.
 */
#include "model/thumb_user_car.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

TEST(ThumbUserCar, AbsentIdsTakeTheirDefaultsAndTheWrapMinusOne) {
  ThumbUserCar car(5, 6, 7, 8);
  // Starting from 5 to 8 shows that an empty dictionary resets the ids instead of leaving them
  // alone.
  ASSERT_TRUE(car.DictionaryToObject(Json::object()));
  EXPECT_EQ(car.UserCarID(), 0);
  EXPECT_EQ(car.CarID(), 0);
  EXPECT_EQ(car.BodyColorID(), 0);
  EXPECT_EQ(car.WrapID(), -1);
  ASSERT_TRUE(car.DictionaryToObject(Json{{"userCarID", 11}, {"carID", 4}, {"wrapID", 2}}));
  EXPECT_EQ(car.UserCarID(), 11);
  EXPECT_EQ(car.CarID(), 4);
  EXPECT_EQ(car.BodyColorID(), 0);
  EXPECT_EQ(car.WrapID(), 2);
}

TEST(ThumbUserCar, AMistypedIdLeavesTheValueUnchanged) {
  ThumbUserCar car(5, 6, 7, 8);
  // userCarID is well formed, yet 11 isn't kept: one mistyped value means that nothing is applied.
  EXPECT_FALSE(car.DictionaryToObject(Json{{"userCarID", 11}, {"carID", "4"}}));
  EXPECT_EQ(car.UserCarID(), 5);
  EXPECT_EQ(car.CarID(), 6);
}

TEST(ThumbUserCar, ListsViewedAsThumbnailCars) {
  EXPECT_TRUE(IThumbCarHelper::ListToIThumbCarList(std::vector<ThumbUserCar>{}).empty());
  std::vector<ThumbUserCar> values{ThumbUserCar(1, 2, 3, 4), ThumbUserCar(5, 6, 7, -1)};
  const auto cars = IThumbCarHelper::ListToIThumbCarList(values);
  ASSERT_EQ(cars.size(), 2u);
  values[0].SetCarID(99);  // the list holds copies of values
  EXPECT_EQ(cars[0]->CarID(), 2);
  EXPECT_EQ(cars[1]->UserCarID(), 5);
  EXPECT_EQ(cars[1]->BodyColorID(), 7);
  EXPECT_EQ(cars[1]->WrapID(), -1);
  // Shared objects stay shared.
  auto shared = std::make_shared<ThumbUserCar>(9, 9, 9, 9);
  // Compares pointers, not contents: a list of shared_ptr is passed on without cloning.
  EXPECT_EQ(IThumbCarHelper::ListToIThumbCarList(std::vector{shared})[0], shared);
}

}  // namespace

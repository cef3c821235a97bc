/*
 * Checks the rules that add, find, remove, replace, order and rank a player's cars, using a small
 * owner and car pair in place of the full model classes. The tests fill the owner's list and
 * compare results by object identity or by the order of owned ids. Ordering by name also needs
 * makes and models, which a fake catalogue provides through a process-wide hook while it lives.
 * The two calls made with a null owner have to return null and log one error.
 */
#include "model/user_car_list_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "model/car_make.h"
#include "tests/support/log_capture.h"

namespace {

using namespace BusinessExtension;

// Declared ahead because the two types refer to each other: the owner holds its cars strongly, a
// car its owner weakly, so the pair forms no ownership cycle.
struct Owner;

// An owned car with the fields the rules read.
struct OwnedCar {
  int32_t UserCarID = 0;
  int32_t CarID = 0;
  double SpeedRating = 0;
  std::weak_ptr<Owner> User;
};

// The rules receive the owner by reference but leave a weak pointer to it in the car, so the first
// test creates it with make_shared; a plain local owner has no shared pointer to hand out.
struct Owner : std::enable_shared_from_this<Owner> {
  std::vector<std::shared_ptr<OwnedCar>> Cars;
  int32_t CurrentUserCarID = 0;
};

std::shared_ptr<OwnedCar> MakeCar(int32_t userCarId, int32_t carId = 0, double rating = 0) {
  auto car = std::make_shared<OwnedCar>();
  car->UserCarID = userCarId;
  car->CarID = carId;
  car->SpeedRating = rating;
  return car;
}

std::vector<int32_t> Ids(const std::vector<std::shared_ptr<OwnedCar>>& cars) {
  std::vector<int32_t> ids;
  for (const auto& car : cars) ids.push_back(car->UserCarID);
  return ids;
}

TEST(UserCars, AddedAndFoundCarsPointToTheirOwner) {
  auto owner = std::make_shared<Owner>();
  auto car = MakeCar(5);
  AddCarsObject(*owner, car);
  EXPECT_EQ(car->User.lock(), owner);
  // Clearing the link shows that the lookup sets it again, not just the add.
  car->User.reset();
  EXPECT_EQ(UserBusinessExtension::GetUserCarByUserCarID(*owner, 5), car);
  EXPECT_EQ(car->User.lock(), owner);
  EXPECT_EQ(UserBusinessExtension::GetUserCarByUserCarID(*owner, 6), nullptr);
  owner->CurrentUserCarID = 5;
  EXPECT_EQ(UserBusinessExtension::CurrentUserCar(owner.get()), car);
  testsupport::LogCapture log;
  EXPECT_EQ(UserBusinessExtension::CurrentUserCar<Owner>(nullptr), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(UserCars, RemovalTakesTheObjectOrElseTheFirstOfItsId) {
  Owner owner;
  auto a = MakeCar(1);
  auto b = MakeCar(2);
  auto c = MakeCar(2);
  owner.Cars = {a, b, c};
  // b and c share id 2. The object itself is looked for first, so c goes although b comes earlier;
  // the unlisted car of id 2 then matches by id and takes b, and id 9 matches nothing.
  RemoveCarsObject(owner, c);
  EXPECT_EQ(owner.Cars, (std::vector<std::shared_ptr<OwnedCar>>{a, b}));
  RemoveCarsObject(owner, MakeCar(2));
  EXPECT_EQ(owner.Cars, (std::vector<std::shared_ptr<OwnedCar>>{a}));
  RemoveCarsObject(owner, MakeCar(9));
  EXPECT_EQ(owner.Cars.size(), 1u);
}

TEST(UserCars, ReplacementTakesEveryEntryOfTheIdOrAppends) {
  Owner owner;
  owner.Cars = {MakeCar(1), MakeCar(2), MakeCar(1)};
  auto fresh = MakeCar(1, 40);
  // Both entries of id 1 become the same object and the result is true; id 3 has no entry, so that
  // car is appended and the result is false.
  EXPECT_TRUE(UserBusinessExtension::ReplaceCarInList(owner, fresh));
  EXPECT_EQ(owner.Cars[0], fresh);
  EXPECT_EQ(owner.Cars[2], fresh);
  auto newcomer = MakeCar(3);
  EXPECT_FALSE(UserBusinessExtension::ReplaceCarInList(owner, newcomer));
  EXPECT_EQ(Ids(owner.Cars), (std::vector<int32_t>{1, 2, 1, 3}));
}

TEST(UserCars, OrderedByCatalogueIdThenOwnedId) {
  Owner owner;
  // As catalogue id and owned id the cars are (2,9), (1,4), (2,7), (1,8), which sort to 4, 8, 7,
  // 9. The result is a separate list, so the owner's order stays.
  owner.Cars = {MakeCar(9, 2), MakeCar(4, 1), MakeCar(7, 2), MakeCar(8, 1)};
  EXPECT_EQ(Ids(UserBusinessExtension::OrderedUserCars(owner)), (std::vector<int32_t>{4, 8, 7, 9}));
  EXPECT_EQ(Ids(owner.Cars), (std::vector<int32_t>{9, 4, 7, 8}));
}

TEST(UserCars, TheFastestCarHasTheSmallestRating) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> ratings;
    int32_t expected;  // UserCarID; 0: the placeholder
  };
  const Case cases[] = {
      {{}, 0}, {{12.5, 10.1, 10.1, 11}, 2}, {{nan, 14.0}, 2}, {{999.0, 1200}, 0}, {{nan}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratings.size());
    Owner owner;
    for (double rating : c.ratings) {
      // Ids count from 1 in list order, so 0 can only mean the placeholder. Of 12.5, 10.1, 10.1,
      // 11 the first 10.1 wins, giving 2; NaN is passed over, and 999 or more does not beat the
      // placeholder's own 999.
      owner.Cars.push_back(MakeCar(static_cast<int32_t>(owner.Cars.size()) + 1, 0, rating));
    }
    const auto fastest = UserBusinessExtension::FastestCar(owner);
    ASSERT_NE(fastest, nullptr);
    EXPECT_EQ(fastest->UserCarID, c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(fastest->SpeedRating, 999.0);
      EXPECT_EQ(fastest->CarID, 0);
    }
  }
}

// A catalogue of cars by id, each of its own make.
class Catalogue final : public CarCatalogueLookup {
 public:
  // Lookups reach this object from construction on; the destructor takes it out so that no later
  // lookup reaches a destroyed catalogue.
  Catalogue() { CarCatalogue::Install(this); }
  ~Catalogue() override { CarCatalogue::Install(nullptr); }
  // The car id doubles as the make id, so the make id in a car's row leads to the make added with
  // it. Adding an id again replaces both rows.
  void Add(int32_t carId, std::string make, std::string model) {
    MiniDataTypes::MiniCarMake makeRow;
    makeRow.set_make_id(carId);
    makeRow.set_name(std::move(make));
    makes_[carId] = std::make_shared<CarMake>(makeRow);
    MiniDataTypes::MiniCar carRow;
    carRow.set_car_id(carId);
    carRow.set_make_id(carId);
    carRow.set_model(std::move(model));
    cars_[carId] = std::make_shared<Car>(carRow);
  }
  std::shared_ptr<Car> CarByCarID(int32_t id) override {
    const auto it = cars_.find(id);
    return it == cars_.end() ? nullptr : it->second;
  }
  std::shared_ptr<CarMake> CarMakeByCarMakeID(int32_t id) override {
    const auto it = makes_.find(id);
    return it == makes_.end() ? nullptr : it->second;
  }

 private:
  std::map<int32_t, std::shared_ptr<Car>> cars_;
  std::map<int32_t, std::shared_ptr<CarMake>> makes_;
};

TEST(UserCars, MakeAndModelOrderIsCultureAware) {
  Catalogue catalogue;
  catalogue.Add(1, "Zeta", "Z");
  catalogue.Add(2, "Öhlin", "Rapid");
  catalogue.Add(3, "alder", "Forty");
  catalogue.Add(4, "Oak", "Twin");
  catalogue.Add(5, "Alder", "Forty");
  Owner owner;
  owner.Cars = {MakeCar(10, 1), MakeCar(20, 2), MakeCar(30, 3), MakeCar(40, 4), MakeCar(50, 5)};
  // Sorts the owner's list in place and returns its address. By character codes the capitals would
  // come first and the accented name last: 50, 40, 10, 30, 20.
  auto* sorted = UserBusinessExtension::CarsSortedByMakeModel(&owner);
  ASSERT_EQ(sorted, &owner.Cars);
  // Letters before accents before case, never by character codes.
  EXPECT_EQ(Ids(owner.Cars), (std::vector<int32_t>{30, 50, 40, 20, 10}));
  // A missing car, or one the catalogue lacks, compares equal to every car.
  EXPECT_EQ(MyStringComparer().Compare(owner.Cars[0], std::shared_ptr<OwnedCar>()), 0);
  EXPECT_EQ(MyStringComparer().Compare(owner.Cars[0], MakeCar(60, 99)), 0);
  testsupport::LogCapture log;
  EXPECT_EQ(UserBusinessExtension::CarsSortedByMakeModel<Owner>(nullptr), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace

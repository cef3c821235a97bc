// The player rules over the owned cars of a User: adding, finding, replacing and removing a car,
// the current car, the two orders of the garage (by make and model, by catalogue and owned-car
// id) and the fastest car. They are templates over the user type, so that they work with any
// owned-car class that has the fields UserCarID, CarID, SpeedRating and an owner reference
// User; the owned-car code includes this header beside its own. Main thread only.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/juv_log.h"
#include "foundation/natural_order.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/owned_object_lookups.h"
#include "model/player_services.h"

namespace BusinessExtension {

template <class TUser>
concept UserWithCars = requires(TUser& user) {
  user.Cars.begin()->get()->UserCarID;
  user.Cars.begin()->get()->CarID;
  user.Cars.begin()->get()->SpeedRating;
  { user.CurrentUserCarID } -> std::convertible_to<int32_t>;
  user.weak_from_this();
};

template <class TUser>
using OwnedCarOf =
    typename std::remove_cvref_t<decltype(*std::declval<TUser&>().Cars.begin())>::element_type;

namespace user_car_detail {
inline constexpr const char* kNoUser = "UserBusinessExtension: no user";
}  // namespace user_car_detail

// Sets the car's owner to the user, then appends it.
template <UserWithCars TUser>
void AddCarsObject(TUser& user, const std::shared_ptr<OwnedCarOf<TUser>>& car) {
  if (!car) return;
  car->User = user.weak_from_this().lock();
  user.Cars.push_back(car);
}

// Removes this very car, or else the first car with its UserCarID; the car keeps its owner.
template <UserWithCars TUser>
void RemoveCarsObject(TUser& user, const std::shared_ptr<OwnedCarOf<TUser>>& car) {
  if (!car) return;
  auto it = std::find(user.Cars.begin(), user.Cars.end(), car);
  if (it == user.Cars.end()) {
    it = std::find_if(user.Cars.begin(), user.Cars.end(), [&](const auto& listed) {
      return listed && listed->UserCarID == car->UserCarID;
    });
  }
  if (it != user.Cars.end()) user.Cars.erase(it);
}

namespace UserBusinessExtension {

// The first car with that id, its owner set back to the user; null when none.
template <UserWithCars TUser>
std::shared_ptr<OwnedCarOf<TUser>> GetUserCarByUserCarID(TUser& user, int32_t userCarId) {
  for (const auto& car : user.Cars) {
    if (car && car->UserCarID == userCarId) {
      car->User = user.weak_from_this().lock();
      return car;
    }
  }
  return nullptr;
}

// The car the user drives; a missing user is an error and gives null.
template <UserWithCars TUser>
std::shared_ptr<OwnedCarOf<TUser>> CurrentUserCar(TUser* user) {
  if (!user) {
    JUVLog::Error(user_car_detail::kNoUser);
    return nullptr;
  }
  return GetUserCarByUserCarID(*user, user->CurrentUserCarID);
}

// Puts the car in place of every listed car of its UserCarID; true when one was there (else the
// car is appended and the answer is false).
template <UserWithCars TUser>
bool ReplaceCarInList(TUser& user, const std::shared_ptr<OwnedCarOf<TUser>>& car) {
  bool matched = false;
  for (auto& listed : user.Cars) {
    if (listed && listed->UserCarID == car->UserCarID) {
      listed = car;
      matched = true;
    }
  }
  if (!matched) user.Cars.push_back(car);
  return matched;
}

// Takes over a car the server returned: replaced in (or added to) the list, its installation
// timers restarted by the player store, and made current again when it is the current car.
template <UserWithCars TUser>
void ReplaceUserCar(TUser& user, const std::shared_ptr<OwnedCarOf<TUser>>& car) {
  if (!car) return;
  ReplaceCarInList(user, car);
  PlayerStoreService& store = ServiceSlot<PlayerStoreService>::Get();
  store.UpdateUserCarData(car);
  if (user.CurrentUserCarID == car->UserCarID) store.SetCurrentUserCar(car, false);
}

}  // namespace UserBusinessExtension

// Orders owned cars by their catalogue cars' make and model in ICU's root collation; 0 when a
// car or its catalogue car is missing.
struct MyStringComparer {
  template <class TCar>
  int Compare(const std::shared_ptr<TCar>& a, const std::shared_ptr<TCar>& b) const {
    if (!a || !b) return 0;
    const std::shared_ptr<::Car> carA = UserCarBusinessExtension::Car(*a);
    const std::shared_ptr<::Car> carB = UserCarBusinessExtension::Car(*b);
    if (!carA || !carB) return 0;
    return NaturalOrder::CompareText(CarBusinessExtension::MakeAndModel(*carA),
                                     CarBusinessExtension::MakeAndModel(*carB));
  }
};

namespace UserBusinessExtension {

// Sorts Cars itself (equal names keep their order) and returns it; null, with an error, for a
// missing user.
template <UserWithCars TUser>
std::vector<std::shared_ptr<OwnedCarOf<TUser>>>* CarsSortedByMakeModel(TUser* user) {
  if (!user) {
    JUVLog::Error(user_car_detail::kNoUser);
    return nullptr;
  }
  const MyStringComparer comparer;
  std::stable_sort(user->Cars.begin(), user->Cars.end(),
                   [&](const auto& a, const auto& b) { return comparer.Compare(a, b) < 0; });
  return &user->Cars;
}

// A new list by CarID, then UserCarID, ascending.
template <UserWithCars TUser>
std::vector<std::shared_ptr<OwnedCarOf<TUser>>> OrderedUserCars(const TUser& user) {
  std::vector<std::shared_ptr<OwnedCarOf<TUser>>> cars;
  for (const auto& car : user.Cars) {
    if (car) cars.push_back(car);
  }
  std::stable_sort(cars.begin(), cars.end(), [](const auto& a, const auto& b) {
    if (a->CarID != b->CarID) return a->CarID < b->CarID;
    return a->UserCarID < b->UserCarID;
  });
  return cars;
}

// The car of the smallest SpeedRating below 999 (the earlier one on a tie; a rating that is not
// a number never wins); without one, a new empty car rated 999.
template <UserWithCars TUser>
std::shared_ptr<OwnedCarOf<TUser>> FastestCar(const TUser& user) {
  auto fastest = std::make_shared<OwnedCarOf<TUser>>();
  fastest->SpeedRating = 999.0;
  for (const auto& car : user.Cars) {
    if (car && car->SpeedRating < fastest->SpeedRating) fastest = car;
  }
  return fastest;
}

}  // namespace UserBusinessExtension

}  // namespace BusinessExtension

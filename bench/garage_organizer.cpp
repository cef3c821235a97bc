// The garage organizer's orders over a large garage: 300 owned cars of 300 catalogue cars in 30
// makes, with varied best times, horsepower, damage and speed ratings, a few in delivery. Each
// iteration puts the cars in one order (the benchmark's argument, 0 to 15); the goal is under
// 200 microseconds for every order.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dealership/home/garage_organizer_view.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "player/user_data_manager.h"
#include "records/car_records.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Used for the catalogue and for the owned cars, so every CarID from 1 to 300 has a catalogue row.
constexpr int32_t kCars = 300;

struct World {
  // Optional so that the constructor body can switch to the temporary data folder and silence the
  // console before the engine exists; a plain member would be built before the body runs.
  std::optional<Engine> engine;

  World() {
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
    engine.emplace();
    std::vector<MiniDataTypes::MiniCarMake> makes;
    for (int32_t make = 1; make <= 30; ++make) {
      MiniDataTypes::MiniCarMake row;
      row.set_make_id(make);
      // The product and remainder come before the sum: make 5 is "Make 1005", make 30 is "Make
      // 1000". 7 and 30 share no factor, so the names are distinct but not in id order.
      row.set_name("Make " + std::to_string(1000 + make * 7 % 30));
      makes.push_back(row);
    }
    std::vector<MiniDataTypes::MiniCar> cars;
    for (int32_t id = 1; id <= kCars; ++id) {
      MiniDataTypes::MiniCar car;
      car.set_car_id(id);
      // Ten cars to each make, with ids 1 to 30; car 30 wraps to make 1.
      car.set_make_id(1 + id % 30);
      car.set_is_purchasable(true);
      car.set_model("Model " + std::to_string(id * 37 % kCars));
      cars.push_back(car);
    }
    // Both stores have to be written before the libraries are populated from them, and the makes
    // are created after that.
    storefixture::WriteStore(makes);
    storefixture::WriteStore(cars);
    (void)StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores();
    StaticDataManager::SharedInstance().CreateCarMakes();
    auto user = std::make_shared<User>();
    for (int32_t id = 1; id <= kCars; ++id) {
      auto car = std::make_shared<UserCar>();
      // 997 is prime, so the 300 ids are distinct and never zero, yet out of catalogue order: car
      // 77 gets 1001 % 997 = 4.
      car->UserCarID = id * 13 % 997;
      car->CarID = id;
      // From 10.0 to 14.9 in 50 steps, so six cars share each time and the order has ties to
      // settle.
      car->BestET = 10.0 + (id * 17 % 50) / 10.0;
      car->SpeedRating = 40.0 + id * 7 % 60;
      // Twelve of the 300 cars.
      if (id % 25 == 0) car->DeliveredDate = 4'000'000'000.0;
      car->UserEngine = std::make_shared<UserEngine>();
      car->UserEngine->Hp = 100 + id * 31 % 500;
      car->UserEngine->Damage = id * 11 % 100;
      user->Cars.push_back(car);
    }
    UserDataManager::SharedInstance().SetUser(user);
  }
};

void BM_OrganizeCars(benchmark::State& state) {
  // Static, so the 16 orders and any repeated runs share one garage, built on first use and
  // outside the timed loop.
  static World world;
  const auto type = static_cast<int32_t>(state.range(0));
  // The same vector goes into every call, so from the second iteration on it arrives as the
  // previous call left it.
  std::vector<std::shared_ptr<UserCar>> cars;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GarageOrganizerView::OrganizeCars(type, cars, false));
    benchmark::DoNotOptimize(cars.data());
  }
  state.counters["goal_us"] = 200;
}
BENCHMARK(BM_OrganizeCars)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

}  // namespace

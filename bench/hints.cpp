// The hints engine's answer to a cash rise over a large catalogue: 2,000 purchasable cars (the
// car-purchase rule looks for the cheapest one the player can pay for and lacks) and 6,000 body
// parts, three cosmetic ones per car (the upgrade rule picks the current car's cheapest unlocked
// one). A race result is held in progress, so the chosen hint waits and each round asks every rule
// again, as a coin change during a race does. Goal: under 1 ms a round.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "campaign/hints/hints_manager.h"
#include "campaign/hints/hints_texts.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/notification_center.h"
#include "lobby/room/race_lobby_manager.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "player/user_data_manager.h"
#include "staticdata/owned_catalogue_services.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int32_t kCars = 2000;
constexpr int32_t kPartsPerCar = 3;
constexpr int32_t kCurrentCar = 1000;

struct World {
  std::optional<Engine> engine;

  World() {
    using namespace partstore;
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
    engine.emplace();
    const std::vector<int32_t> cosmetic = {5, 6, 11, 19, 20, 24, 25, 26};
    std::vector<MiniDataTypes::MiniPartCategory> categories;
    for (const int32_t id : cosmetic) categories.push_back(CategoryRow(id, 0, "Category"));
    storefixture::WriteStore(categories);

    std::vector<MiniDataTypes::MiniCar> cars;
    std::vector<MiniDataTypes::MiniCarPart> parts;
    for (int32_t id = 1; id <= kCars; ++id) {
      MiniDataTypes::MiniCar car;
      car.set_car_id(id);
      car.set_engine_id(id);
      car.set_is_purchasable(true);
      car.set_coin_price(1000 + (id * 7919) % 50'000);
      cars.push_back(car);
      for (int32_t p = 0; p < kPartsPerCar; ++p) {
        auto part = CarPartRow(100'000 + id * kPartsPerCar + p, id,
                               cosmetic[static_cast<size_t>(id + p) % cosmetic.size()], 1 + p);
        part.set_coin_price(500 + (id * 31 + p * 97) % 5000);
        parts.push_back(part);
      }
    }
    storefixture::WriteStore(cars);
    storefixture::WriteStore(parts);
    if (StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores())
      throw std::runtime_error("the catalogue did not load");
    InstallOwnedCatalogueServices();

    auto car = std::make_shared<UserCar>();
    car->CarID = kCurrentCar;
    car->UserCarID = 1;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = kCurrentCar;
    auto user = std::make_shared<User>();
    user->Cars.push_back(car);
    user->CurrentUserCarID = car->UserCarID;
    user->SetCoins(30'000);
    UserDataManager::SharedInstance().SetUser(user);

    HintsManager::SharedInstance();
    NSNotificationCenter::DefaultCenter().PostNotification(RaceLobbyManager::ResultInProgressNotification);
  }
};

void BM_CashRiseHintCheck(benchmark::State& state) {
  static World world;
  HintsManager& hints = HintsManager::SharedInstance();
  const NSNotification rise{std::string(HintsTexts::CurrencyIncreasedNotification), nullptr, {}};
  hints.CheckHints(rise);
  if (!hints.Pending()) state.SkipWithError("no hint was chosen for the cash rise");
  for (auto _ : state) {
    hints.CheckHints(rise);
    benchmark::DoNotOptimize(hints.Pending());
  }
  state.counters["goal_ms"] = 1;
}
BENCHMARK(BM_CashRiseHintCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

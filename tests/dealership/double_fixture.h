// The dealership screens' world against the game-server double (the showroom's double fixture)
// with the helpers of the engine-wear screens: the double's clock aligned with the client's and a
// signed-in player with one worn car on both sides.
#pragma once

#include <memory>
#include <optional>

#include "model/extra_login_info.h"
#include "model/user_engine.h"
#include "tests/dealership/showroom_double_fixture.h"

namespace showroomtest {

class DealershipOnDoubleFixture : public ShowroomDoubleFixture {
 protected:
  DealershipOnDoubleFixture() : ShowroomDoubleFixture("dealership-device") {}

  // The double's clock where the client's is, so both see the same time left, and repair prices
  // at the A/B multipliers the double's log-in sends.
  void AlignClockAndRepairPrices() {
    server->AdvanceClock(static_cast<double>(kNow) - server->ServerTime());
    auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
    info = std::make_shared<ExtraLoginInfo>();
    info->AbRepairCostMultiplier = 1.0;
  }
  // The player on both sides with the balances and one current car of the catalogue model with
  // engine 1 of the given wear (its repair started that many seconds before Now when given).
  std::shared_ptr<UserCar> SignInWithCar(int32_t carId, int32_t coins, int32_t points, double damage = 0,
                                         std::optional<double> startedAgo = std::nullopt) {
    const double start = startedAgo ? static_cast<double>(kNow) - *startedAgo : 0.0;
    int64_t userCarId = 0;
    server->WithState([&](devserver::StateStore& state) {
      state.Charge(userId, coins, points);
      userCarId = state.AddCar(userId, carId, 1);
      state.SetCurrentCar(userId, userCarId);
      state.SetEngineWear(userCarId, damage, start);
    });
    auto user = std::make_shared<User>();
    user->UserID = userId;
    network.userID = userId;
    user->SetCoins(coins);
    user->SetPoints(points);
    auto car = std::make_shared<UserCar>();
    car->UserCarID = static_cast<int32_t>(userCarId);
    car->CarID = carId;
    car->User = user;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = 1;
    car->UserEngine->Hp = 115;
    car->UserEngine->Damage = damage;
    car->UserEngine->RepairStartDate = start;
    car->UserEngine->UserCar = car;
    user->Cars.push_back(car);
    user->CurrentUserCarID = car->UserCarID;
    UserDataManager::SharedInstance().SetUser(user);
    return car;
  }
};

}  // namespace showroomtest

// Selling a car pays the same on both sides: the client credits its sale price at once and the
// double, when the sale reaches it as a sync action, credits what the client reckoned, by the same
// catalogue rule (a quarter of the coin price after the car's running sale, in single precision).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "model/model_services.h"
#include "model/user.h"
#include "model/user_car.h"
#include "tests/player/player_cars_double_support.h"

namespace {

using Json = nlohmann::ordered_json;

// The store's running car sales as the client holds them: one car's, at a percentage.
struct OneCarSale : CarSalesService {
  int32_t carId = 0;
  std::optional<int32_t> percent;
  std::optional<int32_t> SaleValueForCarID(int32_t id) override {
    return id == carId ? percent : std::nullopt;
  }
};

class CarSalePriceTest : public playertest::StoreOnDoubleTest {
 protected:
  OneCarSale sales;
  SlotInstallation<CarSalesService> installedSales = ServiceSlot<CarSalesService>::InstallScoped(sales);
};

TEST_F(CarSalePriceTest, TheClientAndTheDoublePayTheSameForASoldCar) {
  struct Case {
    const char* what;
    int32_t carId;
    std::optional<int32_t> salePercent;
    int64_t paid;
  };
  const Case cases[] = {
      {"the Civa Hatch's 9000", 1, std::nullopt, 2250},
      {"11000", 9, std::nullopt, 2750},
      {"a car sold for gems only", 5, std::nullopt, 0},
      {"9000 on a 15% sale: 7651 in single precision", 1, 15, 1913},
      {"22000 on a 33% sale: 14741", 2, 33, 3686},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t sold = 0, kept = 0;
    server->WithState([&](devserver::StateStore& state) {
      sold = state.AddCar(userId, c.carId, 1);
      kept = state.AddCar(userId, 4, 1);
    });
    Json doubleSales = Json::array();
    if (c.salePercent) {
      doubleSales.push_back(
          Json{{"itemType", 0}, {"itemID", c.carId}, {"state", 0}, {"value", *c.salePercent}, {"endDate", 0}});
    }
    server->SetSales(doubleSales);
    sales.carId = c.carId;
    sales.percent = c.salePercent;
    auto car = std::make_shared<UserCar>();
    car->UserCarID = static_cast<int32_t>(sold);
    car->CarID = c.carId;
    auto keeper = std::make_shared<UserCar>();
    keeper->UserCarID = static_cast<int32_t>(kept);
    keeper->CarID = 4;
    const auto user = SignIn({car, keeper});
    user->SetCoins(1000);
    int64_t doubleBefore = 0;
    server->WithState([&](devserver::StateStore& state) { doubleBefore = state.Player(userId)->coins; });
    const size_t sent = SyncEntries().size();

    store().SellCar(car);
    EXPECT_EQ(user->Coins() - 1000, c.paid) << "the client's credit";
    ASSERT_TRUE(RunUntilAnswered([&] {
      bool gone = false;
      server->WithState([&](devserver::StateStore& state) { gone = !state.Car(sold); });
      return SyncEntries().size() > sent && gone;
    }));
    server->WithState([&](devserver::StateStore& state) {
      EXPECT_EQ(state.Player(userId)->coins - doubleBefore, c.paid) << "the double's credit";
      state.RemoveCar(kept);
    });
  }
}

}  // namespace

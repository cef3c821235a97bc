// The double's cars as the client maps them: every reply's car carries its engine (the
// catalogue's gear ratios and stock engine parts, and the engine parts bought) and its wheel and
// tyre set-up (the catalogue's stock wheel at its smallest size and stock tyre fitted, and the
// wheels bought), so that the client's UserCar mapping finds both and links them to the car.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/network_utility.h"
#include "model/owned_model_classes.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "tests/devserver/server_fixture.h"
#include "tests/support/report_capture.h"

namespace rawclient {
namespace {

// The sample catalogue's gear ratios of an engine, by gear.
std::vector<double> SampleGearRatios(int engineId) {
  std::ifstream in(std::string(VELOCARE_SOURCE_DIR) + "/data/sample/gear_ratio.json");
  std::map<int, double> byGear;
  for (const Json& row : Json::parse(in)) {
    if (row["engine_id"] == engineId) byGear[row["gear"].get<int>()] = row["ratio"].get<double>();
  }
  std::vector<double> ratios;
  for (const auto& [gear, ratio] : byGear) ratios.push_back(ratio);
  return ratios;
}

class CarReplyTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    RegisterOwnedModelClasses();
  }

  // The car of a reply as the client maps it; no mapping assertion may be reported.
  std::shared_ptr<UserCar> Mapped(const Json& dictionary) {
    testsupport::ReportCapture reports;
    std::string failure;
    auto car = NetworkUtility::DictionaryToManagedObject<UserCar>(dictionary, nullptr, &failure);
    EXPECT_TRUE(car) << failure << "\n" << dictionary.dump(1);
    EXPECT_EQ(reports.messages(), std::vector<std::string>{}) << dictionary.dump(1);
    return car;
  }
};

TEST_F(CarReplyTest, CarsCarryTheirEngineAndWheelSetUpWithWhatWasBought) {
  const Session session = Login("device-complete-cars");
  const int64_t starter = session.payload["user"]["currentUserCarID"].get<int64_t>();
  server_->WithState([&](devserver::StateStore& state) { state.Charge(session.userId, 10000, 0); });
  ASSERT_EQ(As(session, "part/buy", Json{{"userCarID", starter}, {"type", "WheelToCar"}, {"id", 4002}, {"diameter", 17}})
                .ErrorCode(),
            0);
  const HttpResult bought =
      As(session, "part/buy", Json{{"userCarID", starter}, {"type", "EngineUpgradePart"}, {"id", 2003}});
  ASSERT_EQ(bought.ErrorCode(), 0) << bought.body;
  // A second car, of the catalogue car whose engine names stock parts.
  server_->WithState([&](devserver::StateStore& state) { state.AddCar(session.userId, 4, 1); });
  const HttpResult page = As(session, "user/cars", Json{{"carCount", 0}, {"pageSize", 20}});
  ASSERT_EQ(page.ErrorCode(), 0) << page.body;
  ASSERT_EQ(page.payload["cars"].size(), 2u);

  struct Expected {
    int carId;
    int engineId;
    double finalGearRatio;
    std::vector<std::pair<int, bool>> engineParts;  // part id, installed
    std::vector<std::pair<int, int>> ownedWheels;   // wheel id, diameter
  };
  const Expected expected[] = {
      {1, 1, 4.06, {{2003, false}}, {{4001, 15}, {4002, 17}}},
      {4, 4, 3.55, {{2100, true}, {2101, true}, {2102, true}}, {{4001, 15}}},
  };
  // The starter car as the purchase answered it, then both cars of the car page.
  std::vector<std::pair<int, Json>> replies = {{0, bought.payload["UserCar"]}};
  for (const Json& car : page.payload["cars"]) replies.emplace_back(car["carID"] == 1 ? 0 : 1, car);
  for (const auto& [which, dictionary] : replies) {
    const Expected& want = expected[which];
    SCOPED_TRACE("car " + std::to_string(want.carId));
    const std::shared_ptr<UserCar> car = Mapped(dictionary);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->CarID, want.carId);

    ASSERT_TRUE(car->UserEngine);
    const UserEngine& engine = *car->UserEngine;
    EXPECT_EQ(engine.EngineID, want.engineId);
    EXPECT_DOUBLE_EQ(engine.FinalGearRatio, want.finalGearRatio);
    std::vector<double> ratios;
    for (const auto& gear : engine.GearRatios) ratios.push_back(gear->Ratio);
    EXPECT_EQ(ratios, SampleGearRatios(want.engineId));
    EXPECT_FALSE(ratios.empty());
    std::vector<std::pair<int, bool>> parts;
    for (const auto& part : engine.UserEngineParts) parts.emplace_back(part->PartID, part->Installed);
    EXPECT_EQ(parts, want.engineParts);
    EXPECT_EQ(engine.UserCar.lock(), car) << "the engine is linked to its car";

    ASSERT_TRUE(car->WheelAndTireConfiguration);
    const WheelAndTireConfiguration& wheels = *car->WheelAndTireConfiguration;
    ASSERT_TRUE(wheels.InstalledWheels);
    EXPECT_EQ(wheels.InstalledWheels->WheelID, 4001);
    EXPECT_EQ(wheels.InstalledWheels->Diameter, 15);
    EXPECT_EQ(wheels.InstalledWheels->UserCar.lock(), car);
    ASSERT_TRUE(wheels.OwnedWheelsList);
    std::vector<std::pair<int, int>> owned;
    for (const auto& wheel : *wheels.OwnedWheelsList) owned.emplace_back(wheel->WheelID, wheel->Diameter);
    EXPECT_EQ(owned, want.ownedWheels);
    EXPECT_EQ(wheels.InstalledTireID, 5001);
    EXPECT_EQ(wheels.OwnedTires, std::vector<int32_t>{5001});
    EXPECT_EQ(wheels.UserCar.lock(), car);
  }
}

}  // namespace
}  // namespace rawclient

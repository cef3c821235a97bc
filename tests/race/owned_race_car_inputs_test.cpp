#include "race/owned_race_car_inputs.h"

#include <gtest/gtest.h>

#include "model/car_performance_model.h"
#include "model/user_car_performance_car.h"
#include "race/race_car_performance_model.h"
#include "tests/model/owned_world.h"
#include "tests/support/race_test_car.h"

namespace {

using namespace BusinessExtension;
namespace Rules = BusinessExtension::UserCarBusinessExtension;

constexpr int32_t kTireID = 3;
constexpr int32_t kWheelID = 4;
constexpr int32_t kBodyCategory = 21;

// The street car of the race tests, as a catalogue and an owned car with every part fitted.
class StreetCarWorld : public ownedtest::OwnedWorld {
 public:
  StreetCarWorld() : in(race_test::StreetCarInputs()) {
    MiniDataTypes::MiniCar car;
    car.set_car_id(in.car.CarID);
    car.set_engine_id(in.engine.EngineID);
    car.set_stock_perfect_launch_rpm(in.car.StockPerfectLaunchRPM);
    car.set_stock_weight(in.car.StockWeight);
    car.set_max_et(in.car.MaxET);
    car.set_drive_type(in.car.DriveType);
    car_ = std::make_shared<Car>(car);
    MiniDataTypes::MiniEngine engine;
    engine.set_engine_id(in.engine.EngineID);
    engine.set_hp(in.engine.Hp);
    engine.set_red_line(in.engine.RedLine);
    engine.set_rev_limiter(in.engine.RevLimiter);
    engine.set_detune_hp(in.engine.DetuneHp);
    engine.set_boost_type(in.engine.BoostType);
    engine.set_final_gear_ratio(in.userEngine.FinalGearRatio);
    engine_ = std::make_shared<model::Engine>(engine);
    auto torques = std::make_shared<EngineTorqueList>();
    for (const EngineTorquePoint& point : in.engine.TorqueCurve) {
      MiniDataTypes::MiniEngineTorque r;
      r.set_engine_id(in.engine.EngineID);
      r.set_rpm(point.Rpm);
      r.set_torque(point.Torque);
      torques->push_back(std::make_shared<EngineTorque>(r));
    }
    torques_ = torques;
    auto gears = std::make_shared<GearRatioList>();
    for (const auto& gear : in.userEngine.GearRatios) {
      MiniDataTypes::MiniGearRatio r;
      r.set_engine_id(in.engine.EngineID);
      r.set_gear(gear.Gear);
      r.set_ratio(gear.Ratio);
      gears->push_back(std::make_shared<GearRatio>(r));
    }
    gears_ = gears;

    owned = NewCar(in.car.CarID, in.engine.EngineID, 77);
    AddCategory(kBodyCategory, 1);
    for (const auto& part : in.carParts) {
      AddCarPart(part.PartID, in.car.CarID, kBodyCategory, 600, part.Weight, part.GripIncrease);
      auto row = CarRow(part.PartID);
      row->Installed = true;
      owned->UserCarParts.push_back(row);
    }
    for (const auto& part : in.engineParts) {
      AddCategory(part.PartCategoryID, part.ParentPartCategoryID);
      auto record = AddEnginePart(part.PartID, in.engine.EngineID, part.PartCategoryID,
                                  part.Stage, 0, part.Weight)
                        ->Record();
      record.set_hp(part.Hp);
      record.set_shift_delay(part.ShiftDelay);
      record.set_shot_size(part.ShotSize);
      record.set_bottle_size(part.BottleSize);
      replaceEnginePart(record);
      auto row = EngineRow(part.PartID);
      row->Installed = true;
      owned->UserEngine->UserEngineParts.push_back(row);
    }
    MiniDataTypes::MiniTireToCar tire;
    tire.set_tire_id(kTireID);
    tire.set_car_id(in.car.CarID);
    tire.set_grip_increase(in.tire->GripIncrease);
    tire.set_weight(in.tire->Weight);
    tire_ = std::make_shared<TireToCar>(tire);
    MiniDataTypes::MiniWheelToCar wheel;
    wheel.set_wheel_id(kWheelID);
    wheel.set_car_id(in.car.CarID);
    wheel.set_weight(in.wheel->Weight);
    wheel_ = std::make_shared<WheelToCar>(wheel);
    owned->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    owned->WheelAndTireConfiguration->InstalledTireID = kTireID;
    owned->WheelAndTireConfiguration->InstalledWheels = std::make_shared<UserWheel>();
    owned->WheelAndTireConfiguration->InstalledWheels->WheelID = kWheelID;
    for (const auto& gear : in.userEngine.GearRatios) {
      auto row = std::make_shared<UserGearRatio>();
      row->Gear = gear.Gear;
      row->Ratio = gear.Ratio;
      owned->UserEngine->GearRatios.push_back(row);
    }
    owned->UserEngine->FinalGearRatio = in.userEngine.FinalGearRatio;
  }
  ~StreetCarWorld() override { CarPerformanceModel::Register(nullptr); }

  std::shared_ptr<Car> CarByCarID(int32_t id) override {
    return id == in.car.CarID ? car_ : nullptr;
  }
  std::shared_ptr<model::Engine> EngineByEngineID(int32_t id) override {
    return id == in.engine.EngineID ? engine_ : nullptr;
  }
  std::shared_ptr<const EngineTorqueList> TorquesForEngineID(int32_t id) override {
    return id == in.engine.EngineID ? torques_ : std::make_shared<const EngineTorqueList>();
  }
  std::shared_ptr<const GearRatioList> GearRatiosForEngineID(int32_t id) override {
    return id == in.engine.EngineID ? gears_ : std::make_shared<const GearRatioList>();
  }
  std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t id) override {
    const auto it = engineParts.find(id);
    return it == engineParts.end() ? nullptr : it->second;
  }
  std::shared_ptr<TireToCar> TireToCarByTireIDAndCarID(int32_t tire, int32_t car) override {
    return tire == kTireID && car == in.car.CarID ? tire_ : nullptr;
  }
  std::shared_ptr<WheelToCar> WheelToCarByWheelIDAndCarID(int32_t wheel, int32_t car) override {
    return wheel == kWheelID && car == in.car.CarID ? wheel_ : nullptr;
  }

  RaceCarInputs in;
  std::shared_ptr<UserCar> owned;
  std::map<int32_t, std::shared_ptr<EnginePart>> engineParts;

 private:
  void replaceEnginePart(const MiniDataTypes::MiniEnginePart& record) {
    engineParts[record.get_part_id()] = std::make_shared<EnginePart>(record);
  }

  std::shared_ptr<Car> car_;
  std::shared_ptr<model::Engine> engine_;
  std::shared_ptr<const EngineTorqueList> torques_;
  std::shared_ptr<const GearRatioList> gears_;
  std::shared_ptr<TireToCar> tire_;
  std::shared_ptr<WheelToCar> wheel_;
};

TEST(OwnedRaceCarInputs, FittedOwnedCarRacesExactlyAsTheSameCarBuiltByHand) {
  StreetCarWorld world;
  const UserCarPerformanceCar view(*world.owned);
  const std::optional<RaceCarInputs> built = BuildOwnedRaceCarInputs(view, view.FittedNow());
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(built->car.StockWeight, world.in.car.StockWeight);
  EXPECT_EQ(built->engine.TorqueCurve.size(), world.in.engine.TorqueCurve.size());
  EXPECT_EQ(built->userEngine.GearRatios.size(), 6u);
  EXPECT_EQ(built->carParts.size(), 1u);
  EXPECT_EQ(built->engineParts.size(), 4u);
  ASSERT_TRUE(built->tire && built->wheel);
  EXPECT_EQ(built->tire->GripIncrease, 170);
  EXPECT_EQ(built->wheel->Weight, 6.0);

  const RaceCarData expected = race_test::StreetCarData();
  const RaceCarData got = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(*built, nullptr);
  PlayerRaceCarModel want(expected);
  want.GenerateDynoArray();

  RaceCarPerformanceModel::Register(BuildOwnedRaceCarInputs);
  ASSERT_TRUE(Rules::CalculateCarValues(*world.owned));
  EXPECT_EQ(world.owned->UserEngine->Hp, want.MaxHp);
  EXPECT_EQ(world.owned->UserEngine->Torque, want.MaxTorque);
  ASSERT_TRUE(world.owned->UserEngine->DynoArrayTransient());
  EXPECT_EQ(*world.owned->UserEngine->DynoArrayTransient(), want.DynoArray);
  EXPECT_GT(want.MaxHp, 300);
  EXPECT_LT(want.MaxHp, 340);
  EXPECT_EQ(got.Weight(), expected.Weight());
}

TEST(OwnedRaceCarInputs, DynoIsComputedOnFirstAskAndKeptAfterwards) {
  StreetCarWorld world;
  RaceCarPerformanceModel::Register(BuildOwnedRaceCarInputs);
  ASSERT_FALSE(world.owned->UserEngine->DynoArrayTransient());
  const std::vector<double> first = Rules::DynoArray(*world.owned);
  EXPECT_EQ(first.size(), 71u);
  EXPECT_GT(world.owned->UserEngine->Hp, 0);
  // A stored curve is returned as it is, not computed again.
  world.owned->UserEngine->SetDynoArrayTransient(std::vector<double>{1, 2});
  EXPECT_EQ(Rules::DynoArray(*world.owned), (std::vector<double>{1, 2}));
}

TEST(OwnedRaceCarInputs, FittingReplacesPartsAndMissingCatalogueEntriesAreLeftOut) {
  StreetCarWorld world;
  const UserCarPerformanceCar view(*world.owned);
  PerformanceFitting fitting = view.FittedNow();
  fitting.EngineParts[30] = 4242;  // not in the catalogue
  fitting.TireID = 99;             // no tyre row for it
  const std::optional<RaceCarInputs> built = BuildOwnedRaceCarInputs(view, fitting);
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(built->engineParts.size(), 3u);
  EXPECT_FALSE(built->tire.has_value());
  EXPECT_TRUE(built->wheel.has_value());

  world.owned->CarID = 555;  // a car the catalogue lacks
  EXPECT_FALSE(BuildOwnedRaceCarInputs(view, fitting).has_value());
}

}  // namespace

// A race room and a small catalogue for the live-race record tests: the session double holds
// the room's shared users and the user asset base address; the catalogue knows one engine, whose
// torque rows come out of rpm order, and one car. Installed for the life of a test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/car.h"
#include "model/catalogue_lookup.h"
#include "model/engine.h"
#include "model/player_services.h"
#include "model/race_car_data.h"
#include "model/ss_user.h"

namespace liveracetest {

using Json = nlohmann::ordered_json;

inline constexpr int32_t kEngineID = 7;
inline constexpr int32_t kCarID = 70;
inline constexpr int32_t kStockPerfectLaunchRPM = 3100;
inline constexpr const char* kAssetBase = "https://users.test/";

class RoomSession : public SessionService {
 public:
  std::map<std::string, std::shared_ptr<SSUser>> room;
  std::vector<std::string> asked;

  std::shared_ptr<SSUser> RaceChatUserForUserID(const std::string& userId) override {
    asked.push_back(userId);
    const auto it = room.find(userId);
    return it == room.end() ? nullptr : it->second;
  }
  std::string userAssetBaseURLString() override { return kAssetBase; }

  std::shared_ptr<SSUser> Add(const std::string& id, const std::string& name) {
    auto user = std::make_shared<SSUser>();
    user->UserID = id;
    user->NickName = name;
    return room[id] = user;
  }
};

class SmallCatalogue : public CarCatalogueLookup {
 public:
  SmallCatalogue() {
    MiniDataTypes::MiniEngine engine;
    engine.set_engine_id(kEngineID);
    engine_ = std::make_shared<model::Engine>(engine);
    MiniDataTypes::MiniCar car;
    car.set_car_id(kCarID);
    car.set_engine_id(kEngineID);
    car.set_stock_perfect_launch_rpm(kStockPerfectLaunchRPM);
    car_ = std::make_shared<Car>(car);
    // Out of rpm order, with two rows at 200 rpm that must keep their order.
    auto torques = std::make_shared<EngineTorqueList>();
    for (const auto& [rpm, torque] : std::vector<std::pair<int32_t, double>>{
             {200, 30.5}, {0, 10.0}, {300, 40.0}, {100, 20.0}, {200, 31.5}}) {
      MiniDataTypes::MiniEngineTorque row;
      row.set_engine_id(kEngineID);
      row.set_rpm(rpm);
      row.set_torque(torque);
      torques->push_back(std::make_shared<EngineTorque>(row));
    }
    torques_ = torques;
  }

  std::shared_ptr<Car> CarByCarID(int32_t id) override { return id == kCarID ? car_ : nullptr; }
  std::shared_ptr<model::Engine> EngineByEngineID(int32_t id) override {
    return id == kEngineID ? engine_ : nullptr;
  }
  std::shared_ptr<const EngineTorqueList> TorquesForEngineID(int32_t id) override {
    return id == kEngineID ? torques_ : CarCatalogueLookup::TorquesForEngineID(id);
  }

 private:
  std::shared_ptr<model::Engine> engine_;
  std::shared_ptr<Car> car_;
  std::shared_ptr<const EngineTorqueList> torques_;
};

// The torque table of the small catalogue's engine, by rpm.
inline std::vector<double> SortedTorques() {
  return {10.0, 20.0, 30.5, 31.5, 40.0};
}

class LiveRaceTest : public ::testing::Test {
 public:
  LiveRaceTest() {
    ServiceSlot<SessionService>::Install(&session);
    CarCatalogue::Install(&catalogue);
  }
  ~LiveRaceTest() override {
    ServiceSlot<SessionService>::Install(nullptr);
    CarCatalogue::Install(nullptr);
  }

  RoomSession session;
  SmallCatalogue catalogue;
};

// Race physics with a value in every entry of the positional form, of the catalogue's car and
// engine.
inline RaceCarData SampleRaceCarData() {
  RaceCarData d;
  d.EngineID = kEngineID;
  d.EngineHpFromDB = 305.5;
  d.StockWeight = 3800.25;
  d.StockRedLine = 6800;
  d.RedLine = 6900;
  d.RevLimiter = 7000;
  d.FinalGearRatio = 3.08;
  d.LaunchControl = true;
  d.CarID = kCarID;
  d.MechanicBoostHPIncreasePercent = 5.5;
  d.MaxET = 14.5;
  d.WeightIncrease = -12.5;
  d.HpIncrease = 15.25;
  d.BoostHPIncrease = 40.75;
  d.DetuneHp = 2.5;
  d.GripIncrease = 210.5;
  d.driveType = DriveType::AllWheel;
  d.StockBoostType = 1;
  d.HasTurboCharger = true;
  d.HasSuperCharger = false;
  d.ShiftDelay = 0.25;
  d.NitrousShotSize = 75.5;
  d.NitrousTankSize = 3.5;
  d.DragRating = 1.5;
  d.GearRatios = {2.97, 2.07, 1.43, 1.0, 0.84, 0.56};
  d.HpReduction = -4.5;
  d.TqArray = SortedTorques();
  d.StockPerfectLaunchRPM = kStockPerfectLaunchRPM;
  return d;
}

}  // namespace liveracetest

// The street car of the race tests as a catalogue car and engine and an owned car with every
// part fitted, its own tyre and wheel and its gearing: an owned-car world whose race inputs are
// exactly race_test::StreetCarInputs(). Installed for the life of a test.
#pragma once

#include <map>
#include <memory>

#include "model/car_performance_model.h"
#include "race/race_car_inputs.h"
#include "tests/model/owned_world.h"
#include "tests/support/race_test_car.h"

namespace race_test {

// Copies one set of race inputs into catalogue records and an owned car, then answers lookups from
// those copies. The constructor does all the building: first the car, engine, torque and gear
// records, then the owned car, its parts, tyre, wheel and gearing. The overrides know just this
// one car and engine: an unknown id gives null for a single record and an empty list for torques
// and gears. The constants here are ids that the inputs do not supply, and they tie the owned
// car's rows to the records the lookups return.
inline constexpr int32_t kTireID = 3;
inline constexpr int32_t kWheelID = 4;
inline constexpr int32_t kBodyCategory = 21;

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
    // The catalogue engine takes its final drive from the owned engine's inputs, as the gear list
    // below takes its ratios, so stock and owned gearing are equal in this world.
    engine.set_final_gear_ratio(in.userEngine.FinalGearRatio);
    engine_ = std::make_shared<model::Engine>(engine);
    auto torques = std::make_shared<EngineTorqueList>();
    // The points keep the order of TorqueCurve; nothing here sorts them.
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

    // The owned car must exist before the loops below, which add the installed parts to its lists.
    owned = NewCar(in.car.CarID, in.engine.EngineID, 77);
    AddCategory(kBodyCategory, 1);
    for (const auto& part : in.carParts) {
      auto record =
          AddCarPart(part.PartID, in.car.CarID, kBodyCategory, 600, part.Weight, part.GripIncrease)
              ->Record();
      // AddCarPart has no argument for the drag rating, so it is set on a copy of the record, and
      // a new CarPart made from that copy goes into carParts. CarPartByCarPartID reads this map,
      // so callers see the finished record.
      record.set_drag_rating(part.DragRating);
      carParts[part.PartID] = std::make_shared<CarPart>(record);
      auto row = CarRow(part.PartID);
      // Each part is owned and fitted, so its effect belongs in the race inputs.
      row->Installed = true;
      owned->UserCarParts.push_back(row);
    }
    for (const auto& part : in.engineParts) {
      // Engine parts bring their own category and parent, unlike the body parts, which share
      // kBodyCategory.
      AddCategory(part.PartCategoryID, part.ParentPartCategoryID);
      auto record = AddEnginePart(part.PartID, in.engine.EngineID, part.PartCategoryID, part.Stage,
                                  0, part.Weight)
                        ->Record();
      // The values AddEnginePart does not take are filled in here, before replaceEnginePart stores
      // the record that lookups will return.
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
    // The tyre and wheel are read through without a check, so StreetCarInputs() has to supply
    // both.
    tire.set_grip_increase(in.tire->GripIncrease);
    tire.set_weight(in.tire->Weight);
    tire_ = std::make_shared<TireToCar>(tire);
    MiniDataTypes::MiniWheelToCar wheel;
    wheel.set_wheel_id(kWheelID);
    wheel.set_car_id(in.car.CarID);
    wheel.set_weight(in.wheel->Weight);
    wheel_ = std::make_shared<WheelToCar>(wheel);
    owned->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    // The configuration holds only ids. They must equal those in the records above, or the lookups
    // by tyre or wheel and car would return null.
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
  // Runs before the members are destroyed, so CarPerformanceModel's registration is cleared while
  // this world is still whole.
  ~StreetCarWorld() override { CarPerformanceModel::Register(nullptr); }

  std::shared_ptr<Car> CarByCarID(int32_t id) override {
    return id == in.car.CarID ? car_ : nullptr;
  }
  std::shared_ptr<model::Engine> EngineByEngineID(int32_t id) override {
    return id == in.engine.EngineID ? engine_ : nullptr;
  }
  std::shared_ptr<const EngineTorqueList> TorquesForEngineID(int32_t id) override {
    // Another engine gets an empty list and not null, so a caller can loop over the result without
    // a check. The gear lookup does the same.
    return id == in.engine.EngineID ? torques_ : std::make_shared<const EngineTorqueList>();
  }
  std::shared_ptr<const GearRatioList> GearRatiosForEngineID(int32_t id) override {
    return id == in.engine.EngineID ? gears_ : std::make_shared<const GearRatioList>();
  }
  std::shared_ptr<CarPart> CarPartByCarPartID(int32_t id) override {
    // find leaves the map unchanged for an unknown id, where operator[] would add a null entry.
    const auto it = carParts.find(id);
    return it == carParts.end() ? nullptr : it->second;
  }
  std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t id) override {
    const auto it = engineParts.find(id);
    return it == engineParts.end() ? nullptr : it->second;
  }
  std::shared_ptr<TireToCar> TireToCarByTireIDAndCarID(int32_t tire, int32_t car) override {
    // Both ids must match: tyre 3 asked for with another car gives null.
    return tire == kTireID && car == in.car.CarID ? tire_ : nullptr;
  }
  std::shared_ptr<WheelToCar> WheelToCarByWheelIDAndCarID(int32_t wheel, int32_t car) override {
    return wheel == kWheelID && car == in.car.CarID ? wheel_ : nullptr;
  }

  // Still used after construction: the lookups compare ids with it, so changing in.car.CarID later
  // changes which car they answer for.
  RaceCarInputs in;
  std::shared_ptr<UserCar> owned;
  std::map<int32_t, std::shared_ptr<CarPart>> carParts;
  std::map<int32_t, std::shared_ptr<EnginePart>> engineParts;

 private:
  void replaceEnginePart(const MiniDataTypes::MiniEnginePart& record) {
    // The key comes from the record itself, so the two cannot disagree. An entry already under
    // that id is replaced, while anyone holding the old pointer keeps the old part.
    engineParts[record.get_part_id()] = std::make_shared<EnginePart>(record);
  }

  std::shared_ptr<Car> car_;
  std::shared_ptr<model::Engine> engine_;
  std::shared_ptr<const EngineTorqueList> torques_;
  std::shared_ptr<const GearRatioList> gears_;
  std::shared_ptr<TireToCar> tire_;
  std::shared_ptr<WheelToCar> wheel_;
};

}  // namespace race_test

// A sample street car for race-model tests: about 305 hp with a 15 hp exhaust, 3800 lb,
// six speeds, a 75 hp nitrous shot; it runs the quarter mile in about 12.3 s at 112 mph.
#pragma once

#include "race/player_race_car_model.h"
#include "race/race_car_inputs.h"

namespace race_test {

inline RaceCarInputs StreetCarInputs() {
  RaceCarInputs in;
  in.car = {.CarID = 101,
            .StockPerfectLaunchRPM = 3300,
            .StockWeight = 3800.0,
            .MaxET = 14.5,
            .DriveType = "RWD"};
  in.engine.EngineID = 201;
  in.engine.Hp = 305;
  in.engine.RedLine = 6800;
  in.engine.RevLimiter = 7000;
  in.engine.DetuneHp = 0;
  in.engine.BoostType = 0;
  // lb-ft by 100 rpm from 0 to 7200 rpm; peak 280.5 lb-ft at 4400 rpm, 305 hp near 6700 rpm.
  const double torque[] = {
      178.5, 178.5, 178.5, 178.5, 178.5, 178.5, 178.5, 178.5, 178.5, 184.1, 189.5, 194.8, 199.9,
      204.9, 209.7, 214.3, 218.8, 223.1, 227.3, 231.3, 235.2, 238.9, 242.4, 245.8, 249.0, 252.1,
      255.0, 257.8, 260.4, 262.8, 265.1, 267.2, 269.2, 271.0, 272.6, 274.1, 275.5, 276.6, 277.7,
      278.5, 279.2, 279.8, 280.2, 280.4, 280.5, 280.4, 280.2, 279.8, 279.2, 278.5, 277.7, 276.6,
      275.5, 274.1, 272.6, 271.0, 269.2, 267.2, 265.1, 262.8, 260.4, 257.8, 255.0, 252.1, 249.0,
      245.8, 242.4, 238.9, 235.2, 231.3, 227.3, 223.1, 218.8};
  int rpm = 0;
  for (double value : torque) {
    in.engine.TorqueCurve.push_back({rpm, value});
    rpm += 100;
  }
  in.userEngine.GearRatios = {{1, 2.97}, {2, 2.07}, {3, 1.43}, {4, 1.00}, {5, 0.84}, {6, 0.56}};
  in.userEngine.FinalGearRatio = 3.08;
  in.userEngine.Damage = 0.0;
  in.carParts = {{.PartID = 510, .DragRating = 1, .GripIncrease = 40.0, .Weight = -12.0}};
  in.engineParts = {
      {.PartID = 700,
       .PartCategoryID = 64,
       .ParentPartCategoryID = 60,
       .Weight = 5.0,
       .ShiftDelay = 0.25},
      {.PartID = 710, .PartCategoryID = 30, .ParentPartCategoryID = 20, .Weight = -8.0, .Hp = 15.0},
      {.PartID = 720,
       .PartCategoryID = 92,
       .ParentPartCategoryID = 50,
       .Weight = 4.0,
       .ShotSize = 75},
      {.PartID = 730,
       .PartCategoryID = 57,
       .ParentPartCategoryID = 50,
       .Weight = 18.0,
       .BottleSize = 3.0},
  };
  in.tire = RaceCarInputs::Tire{.GripIncrease = 170, .Weight = 4.0};
  in.wheel = RaceCarInputs::Wheel{.Weight = 6.0};
  return in;
}

inline RaceCarData StreetCarData() {
  return PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(StreetCarInputs(), nullptr);
}

}  // namespace race_test

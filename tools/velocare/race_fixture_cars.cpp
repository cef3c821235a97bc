/*
 * Supplies two fixed race cars whose inputs are written out in code, so they need no catalogue.
 * Coupe and Hatch each fill a complete set of inputs, with Curve computing the torque table from a
 * few figures, and RaceFixtureCars builds both once and shares them. The cars differ on
 * purpose-relevant inputs such as drive type, boost type and number of gears, and only the second
 * has a kit.
 */
#include "tools/velocare/race_fixture_cars.h"

namespace {

// A torque curve by 100 rpm from 0 rpm: flat at idle and below, rising to a peak, then falling.
std::vector<EngineTorquePoint> Curve(double idleTorque, double peakTorque, int peakRpm,
                                     double topTorque, int topRpm) {
  std::vector<EngineTorquePoint> curve;
  // The last point falls on topRpm only if that is a multiple of 100. A topRpm of 7000 gives 71
  // points, counting the one at 0.
  for (int rpm = 0; rpm <= topRpm; rpm += 100) {
    double torque;
    if (rpm <= 800) {
      torque = idleTorque;
    } else if (rpm <= peakRpm) {
      // The divisor is positive, since this branch needs an rpm above 800 and no higher than
      // peakRpm. The cast prevents integer division. For the coupe at 2700 rpm, f = 1900 / 3800 =
      // 0.5, the curve factor is 0.75 and the torque is 210 + 145 * 0.75 = 318.75.
      const double f = static_cast<double>(rpm - 800) / (peakRpm - 800);
      torque = idleTorque + (peakTorque - idleTorque) * (2 * f - f * f);
    } else {
      // Squaring f makes the fall start level at the peak, where the rise also ends level, so the
      // two pieces join smoothly. For the coupe at 5800 rpm, f = 0.5 and the torque is 355 - 85 *
      // 0.25 = 333.75.
      const double f = static_cast<double>(rpm - peakRpm) / (topRpm - peakRpm);
      torque = peakTorque + (topTorque - peakTorque) * f * f;
    }
    curve.push_back({rpm, torque});
  }
  return curve;
}

RaceFixtureCar Coupe() {
  RaceFixtureCar fixture;
  fixture.id = 1;
  fixture.name = "Corsa V8 Coupe";
  RaceCarInputs& in = fixture.inputs;
  in.car = {.CarID = 1,
            .StockPerfectLaunchRPM = 3500,
            .StockWeight = 3450.0,
            .MaxET = 14.2,
            .DriveType = "RWD"};
  // The curve extends to 7000 rpm, 100 past the rev limiter, so torque is defined over the whole
  // range up to it.
  in.engine = {.EngineID = 11,
               .Hp = 360,
               .RedLine = 6600,
               .RevLimiter = 6900,
               .DetuneHp = 0,
               .BoostType = 0,
               .TorqueCurve = Curve(210, 355, 4600, 270, 7000)};
  in.userEngine.GearRatios = {{1, 2.66}, {2, 1.78}, {3, 1.30}, {4, 1.00}, {5, 0.74}};
  in.userEngine.FinalGearRatio = 3.42;
  in.carParts = {{.PartID = 301, .DragRating = 1, .GripIncrease = 35.0, .Weight = -20.0}};
  // Each part has its own category, in line with the one-part-per-category rule for catalogue
  // cars. Besides weight, each sets one effect: shift delay, power, shot size or bottle size.
  // Fields not named keep their defaults.
  in.engineParts = {
      {.PartID = 401,
       .PartCategoryID = 64,
       .ParentPartCategoryID = 60,
       .Weight = 4.0,
       .ShiftDelay = 0.22},
      {.PartID = 402,
       .PartCategoryID = 53,
       .ParentPartCategoryID = 20,
       .Weight = -10.0,
       .Hp = 18.0},
      {.PartID = 403,
       .PartCategoryID = 92,
       .ParentPartCategoryID = 50,
       .Weight = 3.0,
       .ShotSize = 100},
      {.PartID = 404,
       .PartCategoryID = 57,
       .ParentPartCategoryID = 50,
       .Weight = 20.0,
       .BottleSize = 3.5},
  };
  in.tire = RaceCarInputs::Tire{.GripIncrease = 190, .Weight = 5.0};
  in.wheel = RaceCarInputs::Wheel{.Weight = 8.0};
  return fixture;
}

// Unlike the coupe, this car has BoostType 1, a sixth gear and a kit.
RaceFixtureCar Hatch() {
  RaceFixtureCar fixture;
  fixture.id = 2;
  fixture.name = "Vento R Turbo Hatch";
  RaceCarInputs& in = fixture.inputs;
  in.car = {.CarID = 2,
            .StockPerfectLaunchRPM = 4200,
            .StockWeight = 3050.0,
            .MaxET = 14.6,
            .DriveType = "AWD"};
  in.engine = {.EngineID = 12,
               .Hp = 280,
               .RedLine = 7200,
               .RevLimiter = 7500,
               .DetuneHp = 0,
               .BoostType = 1,
               .TorqueCurve = Curve(120, 250, 3800, 205, 7600)};
  in.userEngine.GearRatios = {{1, 3.36}, {2, 2.09}, {3, 1.47}, {4, 1.10}, {5, 0.87}, {6, 0.71}};
  in.userEngine.FinalGearRatio = 3.94;
  in.carParts = {{.PartID = 311, .DragRating = 0, .GripIncrease = 20.0, .Weight = -15.0}};
  in.engineParts = {
      {.PartID = 411,
       .PartCategoryID = 64,
       .ParentPartCategoryID = 60,
       .Weight = 2.0,
       .ShiftDelay = 0.15},
      {.PartID = 412, .PartCategoryID = 40, .ParentPartCategoryID = 33, .Weight = 3.0, .Hp = 45.0},
      {.PartID = 413,
       .PartCategoryID = 92,
       .ParentPartCategoryID = 50,
       .Weight = 3.0,
       .ShotSize = 75},
      {.PartID = 414,
       .PartCategoryID = 57,
       .ParentPartCategoryID = 50,
       .Weight = 15.0,
       .BottleSize = 3.0},
  };
  // The kit's parent category 33 is the same as that of part 412 above, and of no other part on
  // this car.
  in.kit = RaceCarInputs::Kit{.PartCategoryID = 89, .KitPartsParentCategoryID = 33};
  in.tire = RaceCarInputs::Tire{.GripIncrease = 150, .Weight = 4.0};
  in.wheel = RaceCarInputs::Wheel{.Weight = 6.0};
  return fixture;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The cars
// are const; copy one to change its inputs.
const std::vector<RaceFixtureCar>& RaceFixtureCars() {
  static const std::vector<RaceFixtureCar> cars = {Coupe(), Hatch()};
  return cars;
}

// How the catalogue objects reach each other: a car its engine, class, make and colours, an
// engine its torque curve, gear ratios and cars, a brand its parts. The static data catalogue
// implements these look-ups over its libraries and installs them when its libraries are built;
// until then every look-up finds nothing. Two interfaces: the car and engine side, and the part
// side (parts, kits, wheels and tyres). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/model_services.h"

namespace MiniDataTypes {
class MiniWheel;
}
class Car;
class CarClass;
class CarColor;
class CarMake;
class CarPart;
namespace model {
class Engine;
}
class EngineTorque;
class GearRatio;
class IPart;
class Kit;

using CarList = std::vector<std::shared_ptr<Car>>;
using CarColorList = std::vector<std::shared_ptr<CarColor>>;
using EngineTorqueList = std::vector<std::shared_ptr<EngineTorque>>;
using GearRatioList = std::vector<std::shared_ptr<GearRatio>>;

class CarCatalogueLookup {
 public:
  virtual ~CarCatalogueLookup() = default;
  // The shared car of the id. An unknown id also runs the catalogue's unknown-id reaction.
  virtual std::shared_ptr<Car> CarByCarID(int32_t /*id*/) { return nullptr; }
  // The shared engine of the id, with the same reaction to an unknown id.
  virtual std::shared_ptr<model::Engine> EngineByEngineID(int32_t /*id*/) { return nullptr; }
  // A new object around the record of the id.
  virtual std::shared_ptr<CarClass> CarClassByCarClassID(int32_t /*id*/) { return nullptr; }
  virtual std::shared_ptr<CarMake> CarMakeByCarMakeID(int32_t /*id*/) { return nullptr; }
  // Cars in store-file order.
  virtual CarList CarsWithMakeID(int32_t /*makeId*/) { return {}; }
  virtual CarList CarsWithEngineID(int32_t /*engineId*/) { return {}; }
  // The car's own colours, then the colours of every car (car id 0), each by `sort_order`.
  virtual CarColorList StockCarColorsForCarID(int32_t /*carId*/) { return {}; }
  virtual CarColorList GlobalCarColors() { return {}; }
  // The engine's rows in store-file order: the library's own list, never null.
  virtual std::shared_ptr<const EngineTorqueList> TorquesForEngineID(int32_t engineId);
  virtual std::shared_ptr<const GearRatioList> GearRatiosForEngineID(int32_t engineId);
  // Every wheel record in the wheel library's order; null before it is loaded.
  virtual const std::vector<MiniDataTypes::MiniWheel>* WheelRecords() { return nullptr; }
};

class PartCatalogueLookup {
 public:
  virtual ~PartCatalogueLookup() = default;
  // Null for id 0 and for an id the catalogue lacks.
  virtual std::shared_ptr<CarPart> CarPartByCarPartID(int32_t /*id*/) { return nullptr; }
  // The brand's car parts, then its engine parts.
  virtual std::vector<std::shared_ptr<IPart>> PartsWithBrandID(int32_t /*brandId*/) { return {}; }
  // The first tyre-for-car (wheel-for-car) row of the car whose tyre (wheel) has that stage; -1
  // when none.
  virtual int32_t TireIDFromCarIDForSelectedStage(int32_t /*carId*/, int32_t /*stage*/) {
    return -1;
  }
  virtual int32_t WheelIDFromCarIDForSelectedStage(int32_t /*carId*/, int32_t /*stage*/) {
    return -1;
  }
  // A new kit around the record of the id, and the same kit seen as a part; null when unknown.
  virtual std::shared_ptr<Kit> KitByKitID(int32_t /*id*/) { return nullptr; }
  virtual std::shared_ptr<IPart> KitPartByKitID(int32_t /*id*/) { return nullptr; }
};

using CarCatalogue = ServiceSlot<CarCatalogueLookup>;
using PartCatalogue = ServiceSlot<PartCatalogueLookup>;

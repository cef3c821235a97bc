// CarBuilder: turns a catalogue car into a complete owned car (engine, stock parts, stage-0 wheel
// and tyre, gear ratios, forced-induction kit) for cars the server did not send: dealership
// claims, prizes, the tutorial, computer opponents and the fixed custom cars. All operations are
// static. Main thread only.
//
// Faults answered without throwing: no catalogue car or no catalogue engine gives no car (null,
// an error logged, no user car id taken); a missing stage-0 wheel or tyre row leaves that id 0
// with a warning; an engine without gear ratios is logged and the car still returned.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/slot_installation.h"
#include "model/model_services.h"
#include "model/reward_packages.h"

class Car;
class CarColor;
class CarPart;
class EnginePart;
class SSUserCar;
class Tire;
class User;
class UserCar;
class UserEngine;
class Wheel;

class CarBuilder {
 public:
  // The full build. With a user the car takes the user's LastUserCarID + 1 (and advances it) and
  // joins the user's cars; without one its UserCarID stays 0 and nobody gets it. A null colour
  // takes the car's default colour.
  static std::shared_ptr<UserCar> BuildCarForUser(const std::shared_ptr<Car>& car,
                                                  const std::shared_ptr<CarColor>& color,
                                                  const std::shared_ptr<User>& user);
  // For computer opponents: keeps the colour only when it is one of the car's stock colours or a
  // global colour, else the car's first stock colour (the default colour without stock colours).
  static std::shared_ptr<UserCar> BuildAICar(const std::shared_ptr<Car>& car,
                                             const std::shared_ptr<CarColor>& color,
                                             const std::shared_ptr<User>& user);
  // A car for no user with these parts fitted over the stock ones, this wheel (of that diameter)
  // and this tyre.
  static std::shared_ptr<UserCar> BuildCarColorCarPartArrayEnginePartArray(
      const std::shared_ptr<Car>& car, const std::shared_ptr<CarColor>& color,
      const std::vector<std::shared_ptr<CarPart>>& carParts,
      const std::vector<std::shared_ptr<EnginePart>>& engineParts,
      const std::shared_ptr<Wheel>& wheel, int32_t diameter, const std::shared_ptr<Tire>& tire);

  // Fits a new owned row of the part under its category; nothing for a null part or car.
  static void AddUserCarPart(const std::shared_ptr<CarPart>& part,
                             const std::shared_ptr<UserCar>& car, bool isTemporary);
  // The same for the engine; nothing for a null part or engine or a part of category 67.
  static void AddUserEnginePart(const std::shared_ptr<EnginePart>& part,
                                const std::shared_ptr<UserEngine>& engine, bool isTemporary);
  // Fits a new owned kit of that id; the flag is not used.
  static void AddKitWithID(int32_t kitID, const std::shared_ptr<UserEngine>& engine,
                           bool isTemporary);
  // Makes an owned wheel of the car's wheel-to-car row for that wheel, with that diameter, the
  // installed wheel and appends it to the owned wheels; nothing when the wheel or car is null
  // or the car has no configuration.
  static void AddUserWheel(const std::shared_ptr<Wheel>& wheel, const std::shared_ptr<UserCar>& car,
                           int32_t diameter, bool isTemporary);

  // The engine part category that is never fitted to a built car.
  static constexpr int32_t ExcludedEnginePartCategoryID = 67;
  // The car part categories that are never fitted to a built car.
  static constexpr int32_t ExcludedCarPartCategoryIDs[] = {25, 23};
};

// The model's builders of new owned cars, answered by CarBuilder: the catalogue car's deliverable
// (OwnedObjectFactory::CreateUserCar) and the custom car (CustomCarBuildService). Start-up makes
// one and keeps it for the run; while it lives it answers both slots.
class CarBuilderServices : public OwnedObjectFactory, public CustomCarBuildService {
 public:
  CarBuilderServices();
  ~CarBuilderServices() override;
  CarBuilderServices(const CarBuilderServices&) = delete;
  CarBuilderServices& operator=(const CarBuilderServices&) = delete;

  // A car for no user, built with the values' car and colour, taking their wrap and version.
  std::shared_ptr<UserCar> CreateUserCar(const NewUserCar& values) override;
  std::shared_ptr<UserCar> BuildUserCar(const CustomCarParts& parts) override;
  std::shared_ptr<SSUserCar> SsUserCarForUserCar(const UserCar& car) override;

 private:
  SlotInstallation<OwnedObjectFactory> factory_;
  SlotInstallation<CustomCarBuildService> customCars_;
};

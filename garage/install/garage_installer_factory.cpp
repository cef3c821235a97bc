/*
 * Turns an item passed in by plain reference into an installer that shares ownership of it. Each
 * method casts the reference to its concrete type, and all but the tyre method look for that same
 * object in the car's own collections. The shared pointer found there, or else one to a copy, goes
 * into a new installer together with the car. A null car is accepted and leads to a copy, while an
 * item of the wrong kind gives null.
 */
#include "garage/install/garage_installer_factory.h"

#include <vector>

#include "foundation/juv_log.h"
#include "garage/install/part_installer.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"

namespace {

// Matches by address, not by id: a row with equal contents at another address is not found. The
// returned pointer shares ownership, so the row stays alive even if the list later drops it.
template <class Row>
std::shared_ptr<Row> FindHeld(const std::vector<std::shared_ptr<Row>>& rows, const void* row) {
  for (const auto& held : rows) {
    if (held.get() == row) return held;
  }
  return nullptr;
}

// The car's own row, or a copy of it.
template <class Row>
std::shared_ptr<Row> SharedRow(const Row& row, std::shared_ptr<Row> held) {
  return held ? held : std::make_shared<Row>(row);
}

}  // namespace

std::shared_ptr<IInstaller> GarageInstallerFactory::CreatePartInstaller(
    const IUserInstallableObject& row, const std::shared_ptr<UserCar>& car) {
  std::shared_ptr<IUserInstallableObject> item;
  if (const auto* body = dynamic_cast<const UserCarPart*>(&row)) {
    item = SharedRow(*body, car ? FindHeld(car->UserCarParts, body) : nullptr);
  } else if (const auto* engine = dynamic_cast<const UserEnginePart*>(&row)) {
    // Engine parts hang on the car's engine, which may be null, so it is tested before its list is
    // read.
    item = SharedRow(*engine, car && car->UserEngine
                                  ? FindHeld(car->UserEngine->UserEngineParts, engine)
                                  : nullptr);
  } else {
    JUVLog::Error("A part installer was asked for an item that is not a part");
    return nullptr;
  }
  return std::make_shared<CarEnginePartInstaller>(std::move(item), car);
}

std::shared_ptr<IInstaller> GarageInstallerFactory::CreateKitInstaller(
    const IUserInstallableObject& kit, const std::shared_ptr<UserCar>& car) {
  const auto* owned = dynamic_cast<const UserKit*>(&kit);
  if (!owned) return nullptr;
  return std::make_shared<KitInstaller>(
      SharedRow(*owned,
                car && car->UserEngine ? FindHeld(car->UserEngine->UserKits, owned) : nullptr),
      car);
}

std::shared_ptr<IInstaller> GarageInstallerFactory::CreateWheelInstaller(
    const IUserInstallableObject& wheel, const std::shared_ptr<UserCar>& car) {
  const auto* owned = dynamic_cast<const UserWheel*>(&wheel);
  if (!owned) return nullptr;
  std::shared_ptr<UserWheel> held;
  if (car && car->WheelAndTireConfiguration) {
    // The fitted wheel is held apart from the list of owned wheels, so both places are searched,
    // the fitted one first. The list itself may be null. If neither holds this object, `held`
    // stays null and the wheel is copied.
    const auto& config = *car->WheelAndTireConfiguration;
    if (config.InstalledWheels.get() == owned) held = config.InstalledWheels;
    if (!held && config.OwnedWheelsList) held = FindHeld(*config.OwnedWheelsList, owned);
  }
  return std::make_shared<WheelInstaller>(SharedRow(*owned, held), car);
}

std::shared_ptr<IInstaller> GarageInstallerFactory::CreateTireInstaller(
    const IUserInstallableObject& tire, const std::shared_ptr<UserCar>& car) {
  const auto* owned = dynamic_cast<const UserTire*>(&tire);
  if (!owned) return nullptr;
  return std::make_shared<TireInstaller>(std::make_shared<UserTire>(*owned), car);
}

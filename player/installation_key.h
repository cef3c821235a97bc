// The key under which the player's stores keep what is installed on a car: the car's ObjectID
// followed by the installed object's ObjectID. The car rules and the part states read the same
// rows by it.
#pragma once

#include <string>

#include "model/catalogue_interfaces.h"
#include "model/user_car.h"

namespace PlayerInstallation {

inline std::string InstallationKey(const UserCar& car, const IIdentifiableObject& item) {
  return car.ObjectID() + item.ObjectID();
}

}  // namespace PlayerInstallation

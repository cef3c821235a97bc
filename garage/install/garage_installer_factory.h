// GarageInstallerFactory: the installers the owned items hand out (`CreateInstallerForUserCar`),
// answered by the garage through the model's installer slot. An installer keeps the very row the
// car holds, so that a reduction moves the car's own dates; a row the car does not hold (a tyre,
// which the car lists by id) is copied. Main thread only.
#pragma once

#include <memory>

#include "model/owned_services.h"

class GarageInstallerFactory final : public OwnedInstallerFactory {
 public:
  std::shared_ptr<IInstaller> CreatePartInstaller(const IUserInstallableObject& row,
                                                  const std::shared_ptr<UserCar>& car) override;
  std::shared_ptr<IInstaller> CreateKitInstaller(const IUserInstallableObject& kit,
                                                 const std::shared_ptr<UserCar>& car) override;
  std::shared_ptr<IInstaller> CreateWheelInstaller(const IUserInstallableObject& wheel,
                                                   const std::shared_ptr<UserCar>& car) override;
  std::shared_ptr<IInstaller> CreateTireInstaller(const IUserInstallableObject& tire,
                                                  const std::shared_ptr<UserCar>& car) override;
};

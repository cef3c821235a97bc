// UserKit: a kit (a turbo or supercharger conversion) the player owns for an engine, pointing at
// its catalogue kit by id, with its installation state. A kit counts as installing only while
// its remaining installation time is positive. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/base_data.h"
#include "model/catalogue_interfaces.h"
#include "foundation/model_class.h"

class UserCar;
class UserEngine;

class UserKit : public BaseData,
                public IIdentifiableObject,
                public IUserInstallableObject {
 public:
  VELOCARE_MAPPED_CLASS(UserKit)
  UserKit() = default;
  explicit UserKit(int32_t kitId) : KitID(kitId) {}

  std::weak_ptr<::UserEngine> UserEngine;
  std::weak_ptr<::UserCar> UserCar;
  bool Installed = false;
  int64_t InstalledDate = 0;
  bool IsLocked = false;
  int32_t KitID = 0;

  int64_t InstallStartDate() const override { return installStartDate_; }
  void SetInstallStartDate(int64_t value) { installStartDate_ = value; }

  // "UserKit_<id>".
  std::string ObjectID() const override;
  std::string Type() const override;
  int32_t ID() const override { return KitID; }
  int32_t EnumID() const override { return 1; }

  // The catalogue kit, looked up on every call.
  const IInstallableObject* InstallableObject() const override;
  int32_t InstallTimeCost() const override;
  double RemainingInstallTime() const override;
  bool IsInstalling() const override { return RemainingInstallTime() > 0; }
  void AdjustStartDate(int64_t seconds) override { installStartDate_ += seconds; }
  std::shared_ptr<IInstaller> CreateInstallerForUserCar(
      const std::shared_ptr<::UserCar>& userCar) const override;

  void MarkInitialised() override { Init(); }
  static void RegisterModelClass();

 private:
  int64_t installStartDate_ = 0;
  // Keeps the last looked-up kit alive for InstallableObject's plain pointer.
  mutable std::shared_ptr<const IInstallableObject> kit_;
};

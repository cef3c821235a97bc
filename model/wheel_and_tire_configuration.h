// The wheels and tyres of one owned car: WheelAndTireConfiguration (the installed wheel set and
// tyre, the wheels owned for the car, each in one diameter, and the ids of the tyres owned for
// it), the owned wheel UserWheel and the owned tyre UserTire. Wheels and tyres have no
// installation timer. Owned tyres travel as ids; UserTire objects are made on the device.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base_data.h"
#include "model/catalogue_interfaces.h"
#include "foundation/model_class.h"

class TireToCar;
class UserCar;
class WheelAndTireConfiguration;
class WheelToCar;

class UserWheel : public BaseData,
                  public IIdentifiableObject,
                  public IUserInstallableObject {
 public:
  VELOCARE_MAPPED_CLASS(UserWheel)
  UserWheel();
  // A wheel of the row at its car's default size, or at the diameter given.
  explicit UserWheel(std::shared_ptr<::WheelToCar> row);
  UserWheel(std::shared_ptr<::WheelToCar> row, int16_t diameter);

  std::weak_ptr<::WheelAndTireConfiguration> WheelAndTireConfiguration;
  std::weak_ptr<::UserCar> UserCar;
  int32_t WheelID = 0;
  int16_t Diameter = 0;
  bool Locked = false;
  int64_t InstalledDate = 0;
  bool InstalledForKit = false;
  bool IsTemporary = false;

  // Preset to the type name of wheel rows; the server may send another.
  std::string Type() const override { return type_; }
  void SetType(std::string type) { type_ = std::move(type); }
  int64_t InstallStartDate() const override { return installStartDate_; }
  void SetInstallStartDate(int64_t value) { installStartDate_ = value; }

  // The held row, else the row of WheelID on the owning car's CarID, held once found.
  std::shared_ptr<::WheelToCar> WheelToCar() const;

  std::string ObjectID() const override { return std::to_string(WheelID); }
  int32_t ID() const override { return WheelID; }
  int32_t EnumID() const override { return 1; }
  const IInstallableObject* InstallableObject() const override;
  int32_t InstallTimeCost() const override { return 0; }
  double RemainingInstallTime() const override { return 0.0; }
  bool IsInstalling() const override { return false; }
  void AdjustStartDate(int64_t seconds) override { installStartDate_ += seconds; }
  std::shared_ptr<IInstaller> CreateInstallerForUserCar(
      const std::shared_ptr<::UserCar>& userCar) const override;

  void MarkInitialised() override { Init(); }
  static void RegisterModelClass();

 private:
  std::string type_;
  int64_t installStartDate_ = 0;
  mutable std::shared_ptr<::WheelToCar> row_;
};

class UserTire : public BaseData, public IIdentifiableObject, public IUserInstallableObject {
 public:
  VELOCARE_MAPPED_CLASS(UserTire)
  explicit UserTire(std::shared_ptr<const ::TireToCar> row);

  int32_t TireID = 0;
  int16_t Diameter = 0;
  bool IsLocked = false;
  int64_t InstalledDate = 0;
  bool InstalledForKit = false;
  bool IsTemporary = false;

  const std::shared_ptr<const ::TireToCar>& TireToCar() const { return row_; }
  int64_t InstallStartDate() const override { return installStartDate_; }
  void SetInstallStartDate(int64_t value) { installStartDate_ = value; }

  std::string ObjectID() const override { return std::to_string(TireID); }
  std::string Type() const override;
  int32_t ID() const override { return TireID; }
  int32_t EnumID() const override { return 1; }
  const IInstallableObject* InstallableObject() const override;
  int32_t InstallTimeCost() const override { return 0; }
  double RemainingInstallTime() const override { return 0.0; }
  bool IsInstalling() const override { return false; }
  void AdjustStartDate(int64_t seconds) override { installStartDate_ += seconds; }
  std::shared_ptr<IInstaller> CreateInstallerForUserCar(
      const std::shared_ptr<::UserCar>& userCar) const override;

 private:
  std::shared_ptr<const ::TireToCar> row_;
  int64_t installStartDate_ = 0;
};

class WheelAndTireConfiguration : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(WheelAndTireConfiguration)
  WheelAndTireConfiguration() = default;
  explicit WheelAndTireConfiguration(const std::vector<int32_t>& ownedTires)
      : OwnedTires(ownedTires) {}
  // The configuration of a new car: the wheel at the car's default size and the tyre, each the
  // only one owned and installed.
  WheelAndTireConfiguration(int32_t tireId, int32_t wheelId, int32_t carId);

  std::shared_ptr<UserWheel> InstalledWheels;
  std::shared_ptr<UserWheel> InstalledFrontWheels;
  std::shared_ptr<UserWheel> InstalledRearWheels;
  std::optional<std::vector<std::shared_ptr<UserWheel>>> OwnedWheelsList;
  std::optional<std::vector<int32_t>> OwnedTires;
  std::weak_ptr<::UserCar> UserCar;
  int32_t InstalledTireID = 0;
  int32_t InstalledFrontTireID = 0;
  int32_t InstalledRearTireID = 0;
  int32_t CarFrontWheelOffset = 0;
  int32_t CarRearWheelOffset = 0;

  // The front and rear sets are kept as they come; these answer with the common set and tyre.
  std::shared_ptr<UserWheel> GetInstalledWheels() const { return InstalledWheels; }
  std::shared_ptr<UserWheel> GetInstalledFrontWheels() const { return InstalledWheels; }
  std::shared_ptr<UserWheel> GetInstalledRearWheels() const { return InstalledWheels; }
  int32_t GetInstalledFrontTireID() const { return InstalledTireID; }
  int32_t GetInstalledRearTireID() const { return InstalledTireID; }

  // The first owned wheel of the id; null when none or no list.
  std::shared_ptr<UserWheel> OwnedWheelsWithWheelID(int32_t wheelId) const;
  // A new tyre of the first catalogue row of an owned tyre id; null when not owned or unknown.
  std::shared_ptr<UserTire> OwnedTireWithTireID(int32_t tireId) const;

  void MarkInitialised() override { Init(); }
  static void RegisterModelClass();
};

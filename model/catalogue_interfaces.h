// The interfaces through which the catalogue's objects are identified, listed, priced, delivered
// and offered as upgrades of a car. Selection trees, listings and installers work on these, never
// on the concrete classes. Each class fixes its own `Type` text, the kind's name in tree paths.
// Plain interfaces; an object is as thread-safe as the class behind it (main thread only).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Car;
class UserCar;
class IInstaller;

class IIdentifiableObject {
 public:
  virtual ~IIdentifiableObject() = default;
  virtual std::string ObjectID() const = 0;
  virtual std::string Type() const = 0;
  virtual int32_t ID() const = 0;
  virtual int32_t EnumID() const = 0;
};

class IListable {
 public:
  virtual ~IListable() = default;
  virtual int32_t ListingID() const = 0;
  virtual std::string ListingName() const = 0;
  virtual std::string ListingDescription() const = 0;
  virtual std::string ListingImageFileName() const = 0;
  virtual int32_t ListingImageVersion() const = 0;
};

class IPurchasable {
 public:
  virtual ~IPurchasable() = default;
  virtual int32_t CoinPrice() const = 0;
  virtual int32_t PointPrice() const = 0;
};

class IDeliverable {
 public:
  virtual ~IDeliverable() = default;
  virtual int32_t DeliveryTimeCost() const = 0;
  // A new owned object of this catalogue object; null while no owned-object factory is installed.
  virtual std::shared_ptr<UserCar> CreateUserDeliverable() const = 0;
};

class IInstallableObject {
 public:
  virtual ~IInstallableObject() = default;
  virtual int32_t InstallTime() const = 0;
};

class IPartCategorizedObject {
 public:
  virtual ~IPartCategorizedObject() = default;
  virtual int32_t PartCategoryID() const = 0;
};

class ICarUpgradeObject {
 public:
  virtual ~ICarUpgradeObject() = default;
  virtual bool IsApplicableToCar(const Car& car) const = 0;
  virtual bool IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const = 0;
  virtual std::string GeneratePathToCarUpgradeObject() const = 0;
};

// An upgrade that can be fitted to an owned car and timed like a part installation.
class IUserInstallableObject {
 public:
  virtual ~IUserInstallableObject() = default;
  virtual const IInstallableObject* InstallableObject() const = 0;
  virtual int64_t InstallStartDate() const = 0;
  virtual int32_t InstallTimeCost() const = 0;
  virtual double RemainingInstallTime() const = 0;
  virtual bool IsInstalling() const = 0;
  virtual void AdjustStartDate(int64_t seconds) = 0;
  // The job that buys and fits this object on the car; null while the garage installs no factory.
  virtual std::shared_ptr<IInstaller> CreateInstallerForUserCar(
      const std::shared_ptr<UserCar>& userCar) const = 0;
};

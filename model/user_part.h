// The player's owned part rows: UserPart, the row that points at one catalogue part by id and
// carries the row's own state (owned or installed, the running installation and its start, lock
// flags), and its two kinds, UserCarPart (a body part of a car) and UserEnginePart (a part of an
// engine). Filled from the server's car dictionaries by property name, or built on the device
// from a catalogue part. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/base_data.h"
#include "model/catalogue_interfaces.h"
#include "foundation/model_class.h"

class CarPart;
class EnginePart;
class IPart;
class UserCar;
class UserEngine;

class UserPart : public BaseData,
                 public IIdentifiableObject,
                 public IUserInstallableObject {
 public:
  UserPart() = default;
  // Holds the catalogue part and copies its id.
  explicit UserPart(std::shared_ptr<IPart> part);

  bool Installed = false;
  int64_t InstalledDate = 0;
  bool InstalledForKit = false;
  bool IsLocked = false;
  bool IsTemporary = false;
  int32_t PartID = 0;

  // 0 when no installation runs; -1 after the row was displaced by another of its category.
  int64_t InstallStartDate() const override { return installStartDate_; }
  void SetInstallStartDate(int64_t value) { installStartDate_ = value; }

  std::string ObjectID() const override { return std::to_string(PartID); }
  int32_t ID() const override { return PartID; }
  int32_t EnumID() const override { return 1; }

  // The held catalogue part, looked up once it is asked for; a failed look-up is tried again.
  std::shared_ptr<IPart> Part() const;
  // The held part without a look-up.
  const IInstallableObject* InstallableObject() const override;
  int32_t InstallTimeCost() const override;
  // Start plus the part's install time minus the game clock's time stamp; 0 without a start.
  // Negative once the time has passed.
  double RemainingInstallTime() const override;
  bool IsInstalling() const override { return installStartDate_ > 0; }
  void AdjustStartDate(int64_t seconds) override { installStartDate_ += seconds; }
  std::shared_ptr<IInstaller> CreateInstallerForUserCar(
      const std::shared_ptr<UserCar>& userCar) const override;

  virtual std::shared_ptr<IPart> LookupPartFromStaticDataLibrary() const = 0;
  virtual std::string_view ServerActionPurchasePartMethod() const = 0;
  virtual std::string_view ServerActionRushPartMethod() const = 0;
  virtual std::string_view ServerActionUpdatePartMethod() const = 0;

  void MarkInitialised() override { Init(); }

 protected:
  // Registers the row's shared properties on a kind's class.
  template <class T>
  static ModelClassBuilder<T>& AddRowProperties(ModelClassBuilder<T>& builder);

 private:
  int64_t installStartDate_ = 0;
  mutable std::shared_ptr<IPart> part_;
};

class UserCarPart : public UserPart {
 public:
  VELOCARE_MAPPED_CLASS(UserCarPart)
  UserCarPart() = default;
  explicit UserCarPart(std::shared_ptr<::CarPart> part);

  // The car that holds the row (the mapper leaves it unset).
  std::weak_ptr<::UserCar> UserCar;

  std::string Type() const override;
  std::shared_ptr<IPart> LookupPartFromStaticDataLibrary() const override;
  // The catalogue part as a body part; null when unknown or of the other kind.
  std::shared_ptr<::CarPart> CarPart() const;
  std::string_view ServerActionPurchasePartMethod() const override { return "BuyCarPart"; }
  std::string_view ServerActionRushPartMethod() const override { return "RushCarPart"; }
  std::string_view ServerActionUpdatePartMethod() const override { return "UpdateCarPart"; }

  static void RegisterModelClass();
};

class UserEnginePart : public UserPart {
 public:
  VELOCARE_MAPPED_CLASS(UserEnginePart)
  UserEnginePart() = default;
  explicit UserEnginePart(std::shared_ptr<::EnginePart> part);

  std::weak_ptr<::UserEngine> UserEngine;

  std::string Type() const override;
  std::shared_ptr<IPart> LookupPartFromStaticDataLibrary() const override;
  std::shared_ptr<::EnginePart> EnginePart() const;
  std::string_view ServerActionPurchasePartMethod() const override { return "BuyEnginePart"; }
  std::string_view ServerActionRushPartMethod() const override { return "RushEnginePart"; }
  std::string_view ServerActionUpdatePartMethod() const override { return "UpdateEnginePart"; }

  static void RegisterModelClass();
};

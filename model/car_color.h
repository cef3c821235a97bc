// CarColor: the catalogue model of a paint colour, tied to one car (record `car_id`) or offered
// for every car (`car_id` 0). A colour installs like a part but instantly: it reports no install
// time, cost or running installation, and its installer does the purchase. Wraps a copy of its
// `MiniCarColor` record. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/catalogue_interfaces.h"
#include "records/car_records.h"

class CarColor : public ICarUpgradeObject,
                 public IIdentifiableObject,
                 public IInstallableObject,
                 public IListable,
                 public IPurchasable,
                 public IPartCategorizedObject,
                 public IUserInstallableObject {
 public:
  CarColor() = default;
  explicit CarColor(const MiniDataTypes::MiniCarColor& record) : record_(record) {}

  const MiniDataTypes::MiniCarColor& Record() const { return record_; }

  // ICarUpgradeObject: applicable only to the very car the record names.
  bool IsApplicableToCar(const Car& car) const override;
  bool IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const override;
  std::string GeneratePathToCarUpgradeObject() const override;
  // IIdentifiableObject
  std::string ObjectID() const override { return std::to_string(record_.get_car_color_id()); }
  std::string Type() const override;
  int32_t ID() const override { return record_.get_car_color_id(); }
  int32_t EnumID() const override { return record_.get_car_id(); }
  // IInstallableObject
  int32_t InstallTime() const override { return 0; }
  // IListable
  int32_t ListingID() const override { return record_.get_car_color_id(); }
  std::string ListingName() const override { return Name(); }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 1; }
  // IPurchasable: the record's prices, unchanged.
  int32_t CoinPrice() const override { return record_.get_coin_price(); }
  int32_t PointPrice() const override { return record_.get_point_price(); }
  // IPartCategorizedObject
  int32_t PartCategoryID() const override { return 0; }
  // IUserInstallableObject
  const IInstallableObject* InstallableObject() const override { return this; }
  int64_t InstallStartDate() const override { return 0; }
  int32_t InstallTimeCost() const override { return 0; }
  double RemainingInstallTime() const override { return 0.0; }
  bool IsInstalling() const override { return false; }
  void AdjustStartDate(int64_t /*seconds*/) override {}
  std::shared_ptr<IInstaller> CreateInstallerForUserCar(
      const std::shared_ptr<UserCar>& userCar) const override;

  int32_t CarColorID() const { return record_.get_car_color_id(); }
  int32_t CarID() const { return record_.get_car_id(); }
  const std::string& HexValue() const { return record_.get_hex_value(); }
  const std::string& OverrideMaterial() const { return record_.get_override_material(); }
  int32_t SortOrder() const { return record_.get_sort_order(); }
  bool IsPurchasable() const { return record_.get_is_purchasable(); }
  // `name`, localised when it is a localisation key.
  std::string Name() const;

 private:
  MiniDataTypes::MiniCarColor record_;
};

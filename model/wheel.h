// Wheel, the catalogue model of one wheel design (brand, stage, dates, asset version), and
// WheelToCar, one row per wheel and car that can take it: the sizes, weight and prices of that
// wheel on that car, and what the player buys and fits. Both wrap a copy of their record and
// never change. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/catalogue_interfaces.h"
#include "model/part.h"
#include "model/wheel_or_tire.h"
#include "records/wheel_records.h"

class UserWheel;

class Wheel : public WheelOrTire<MiniDataTypes::MiniWheel>,
              public IIdentifiableObject,
              public IListable {
 public:
  using WheelOrTire::WheelOrTire;

  std::string ObjectID() const override { return std::to_string(record_.get_wheel_id()); }
  std::string Type() const override;
  int32_t ID() const override { return record_.get_wheel_id(); }
  int32_t EnumID() const override { return 25; }

  int32_t ListingID() const override { return record_.get_wheel_id(); }
  std::string ListingName() const override { return Name(); }
  std::string ListingDescription() const override { return Description(); }
  std::string ListingImageFileName() const override {
    return std::to_string(record_.get_wheel_id());
  }
  int32_t ListingImageVersion() const override { return record_.get_asset_version(); }

  int32_t WheelID() const { return record_.get_wheel_id(); }
};

class WheelToCar : public ICarUpgradeObject,
                   public ICarPerformanceObject,
                   public IIdentifiableObject,
                   public IInstallableObject,
                   public IListable,
                   public IPurchasable {
 public:
  WheelToCar() = default;
  explicit WheelToCar(const MiniDataTypes::MiniWheelToCar& record) : record_(record) {}

  const MiniDataTypes::MiniWheelToCar& Record() const { return record_; }

  // ICarUpgradeObject: rows are looked up per car, so a row always applies.
  bool IsApplicableToCar(const Car& /*car*/) const override { return true; }
  // Any upgrade object of the same object id.
  bool IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const override;
  // One pair per category from the top down to the wheel's category, then the row's pair.
  // Empty, with an error logged, for a row of an unknown wheel or a broken category chain.
  std::string GeneratePathToCarUpgradeObject() const override;

  // ICarPerformanceObject
  double GripIncrease() const override { return 0.0; }
  double Weight() const override { return record_.get_weight(); }
  int32_t DragRating() const override { return 0; }

  // IIdentifiableObject: "<wheel id>_<car id>".
  std::string ObjectID() const override;
  std::string Type() const override;
  int32_t ID() const override { return record_.get_wheel_id(); }
  int32_t EnumID() const override { return record_.get_wheel_id(); }
  int32_t InstallTime() const override { return 0; }

  int32_t ListingID() const override { return 0; }
  std::string ListingName() const override { return GetWheelName(); }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 0; }

  // Not perk-adjusted.
  int32_t CoinPrice() const override { return record_.get_coin_price(); }
  int32_t PointPrice() const override { return record_.get_point_price(); }
  // The catalogue wheel's category; 0, with an error logged, for an unknown wheel.
  int64_t PartCategoryID() const;

  int32_t WheelID() const { return record_.get_wheel_id(); }
  int32_t CarID() const { return record_.get_car_id(); }
  int32_t Offset() const { return record_.get_offset(); }
  int32_t MinDiameter() const { return record_.get_min_diameter(); }
  int32_t MaxDiameter() const { return record_.get_max_diameter(); }
  int32_t MinWidth() const { return record_.get_min_width(); }
  int32_t MaxWidth() const { return record_.get_max_width(); }
  int32_t MinHeight() const { return record_.get_min_height(); }
  int32_t MaxHeight() const { return record_.get_max_height(); }
  int32_t MinAssetSize() const { return record_.get_min_asset_size(); }
  int32_t MaxAssetSize() const { return record_.get_max_asset_size(); }
  int32_t DiameterSteps() const { return record_.get_diameter_steps(); }

  // A new object around the catalogue wheel of the row, or null.
  std::shared_ptr<::Wheel> Wheel() const;
  // The wheel's localised name; empty for an unknown wheel.
  std::string GetWheelName() const;
  // "<first>_<second>".
  static std::string GetCompositeID(int32_t first, int32_t second);
  // A new owned wheel of the row at its car's default wheel size.
  static std::shared_ptr<UserWheel> CreateUserWheel(const WheelToCar& row);

 private:
  MiniDataTypes::MiniWheelToCar record_;
};

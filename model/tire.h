// Tire, the catalogue model of one tyre (brand, stage, dates, asset version), and TireToCar, one
// row per tyre and car that can take it: grip, weight and prices of that tyre on that car, and
// what the player buys and fits. Tyre rows are filed under part category 23. Both wrap a copy of
// their record and never change. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/catalogue_interfaces.h"
#include "model/part.h"
#include "model/wheel_or_tire.h"
#include "records/wheel_records.h"

class UserTire;

class Tire : public WheelOrTire<MiniDataTypes::MiniTire> {
 public:
  using WheelOrTire::WheelOrTire;
  int32_t TireID() const { return record_.get_tire_id(); }
};

class TireToCar : public ICarUpgradeObject,
                  public ICarPerformanceObject,
                  public IIdentifiableObject,
                  public IInstallableObject,
                  public IListable,
                  public IPurchasable,
                  public IPartCategorizedObject {
 public:
  // The category of every tyre row.
  static constexpr int32_t TireCategoryID = 23;

  TireToCar() = default;
  explicit TireToCar(const MiniDataTypes::MiniTireToCar& record) : record_(record) {}

  const MiniDataTypes::MiniTireToCar& Record() const { return record_; }

  // ICarUpgradeObject: rows are looked up per car, so a row always applies.
  bool IsApplicableToCar(const Car& /*car*/) const override { return true; }
  // Any upgrade object of the same object id.
  bool IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const override;
  // One pair per category from the top down to category 23, then the row's pair. Empty, with
  // an error logged, when the category chain is broken.
  std::string GeneratePathToCarUpgradeObject() const override;

  // ICarPerformanceObject
  double GripIncrease() const override { return record_.get_grip_increase(); }
  double Weight() const override { return record_.get_weight(); }
  int32_t DragRating() const override { return 0; }

  // IIdentifiableObject: "<tyre id>_<car id>".
  std::string ObjectID() const override;
  std::string Type() const override;
  int32_t ID() const override { return record_.get_tire_id(); }
  int32_t EnumID() const override { return record_.get_tire_id(); }
  int32_t InstallTime() const override { return 0; }

  int32_t ListingID() const override { return record_.get_tire_id(); }
  std::string ListingName() const override { return GetTireName(); }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 0; }

  // Not perk-adjusted.
  int32_t CoinPrice() const override { return record_.get_coin_price(); }
  int32_t PointPrice() const override { return record_.get_point_price(); }
  int32_t PartCategoryID() const override { return TireCategoryID; }

  int32_t TireID() const { return record_.get_tire_id(); }
  int32_t CarID() const { return record_.get_car_id(); }

  // The tyre's localised name; empty for an unknown tyre.
  std::string GetTireName() const;
  // "<first>_<second>".
  static std::string GetCompositeID(int32_t first, int32_t second);
  // A new owned tyre of this row; null while no owned-row builder is installed.
  std::shared_ptr<UserTire> CreateUserTire() const;

 private:
  MiniDataTypes::MiniTireToCar record_;
};

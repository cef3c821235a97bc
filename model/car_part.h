// CarPart: the catalogue model of one body part of one car (bumpers, spoilers, brakes and the
// like). Wraps a copy of its `MiniCarPart` record; prices are the garage's perk-adjusted
// prices. Categories 23 and 25 are deprecated body-part categories. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/part.h"
#include "records/part_records.h"

class CarPart : public Part, public ICarPerformanceObject {
 public:
  CarPart() = default;
  explicit CarPart(const MiniDataTypes::MiniCarPart& record) : record_(record) {}

  const MiniDataTypes::MiniCarPart& Record() const { return record_; }

  // IIdentifiableObject
  std::string Type() const override;
  int32_t ID() const override { return record_.get_part_id(); }
  int32_t EnumID() const override { return record_.get_car_id(); }
  int32_t InstallTime() const override { return record_.get_install_time(); }
  // IPurchasable: perk-adjusted.
  int32_t CoinPrice() const override;
  int32_t PointPrice() const override;
  // ICarUpgradeObject: a body part is only ever offered for its own car.
  bool IsApplicableToCar(const Car& /*car*/) const override { return true; }
  int32_t PartCategoryID() const override { return record_.get_part_category_id(); }

  // IPart
  bool IsPurchasable() const override { return record_.get_is_purchasable(); }
  int32_t AssetVersion() const override { return record_.get_asset_version(); }
  int32_t BrandID() const override { return record_.get_brand_id(); }
  std::string DisabledSubparts() const override { return record_.get_disabled_subparts(); }
  int32_t DisplayID() const override { return record_.get_display_id(); }
  int32_t DownloadPriority() const override { return record_.get_download_priority(); }
  int32_t DragRating() const override { return record_.get_drag_rating(); }
  int32_t KitID() const override { return record_.get_kit_id(); }
  std::string Material() const override { return record_.get_material(); }
  std::string Name() const override;
  std::string PartDescription() const override;
  int32_t PartID() const override { return record_.get_part_id(); }
  double RiskOfDamage() const override { return record_.get_risk_of_damage(); }
  int32_t SortOrder() const override { return record_.get_sort_order(); }
  int32_t Stage() const override { return record_.get_stage(); }
  int32_t UnityCRC() const override { return record_.get_unity_crc(); }
  double Weight() const override { return record_.get_weight(); }
  std::string PartType() const override;
  std::shared_ptr<UserPart> CreateUserPart() const override;
  int32_t ImgVersion() const override { return record_.get_img_version(); }

  // ICarPerformanceObject
  double GripIncrease() const override { return record_.get_grip_increase(); }

  int32_t CarID() const { return record_.get_car_id(); }
  int32_t Size() const { return record_.get_size(); }
  int32_t WheelSize() const { return record_.get_wheel_size(); }
  double Radius() const { return record_.get_radius(); }
  double Springiness() const { return record_.get_springiness(); }
  bool IsDeprecated() const;

  // Not the record's `is_new_until_date`: 0 until set.
  int64_t IsNewUntilDate = 0;

 private:
  MiniDataTypes::MiniCarPart record_;
};

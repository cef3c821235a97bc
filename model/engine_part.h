// EnginePart: the catalogue model of one engine upgrade part, filed under a part category and
// fitting the one engine of its `engine_id`. Wraps a copy of its `MiniEnginePart` record; prices
// are the garage's perk-adjusted prices. ForcedInductionPart is the same part as a turbocharger
// or supercharger. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/part.h"
#include "records/part_records.h"

class EnginePart : public Part {
 public:
  EnginePart() = default;
  explicit EnginePart(const MiniDataTypes::MiniEnginePart& record) : record_(record) {}

  const MiniDataTypes::MiniEnginePart& Record() const { return record_; }

  // IIdentifiableObject
  std::string Type() const override;
  int32_t ID() const override { return record_.get_part_id(); }
  int32_t EnumID() const override { return record_.get_engine_id(); }
  int32_t InstallTime() const override { return record_.get_install_time(); }
  // IListable: the engine's id and no image.
  int32_t ListingID() const override { return record_.get_engine_id(); }
  std::string ListingImageFileName() const override { return ""; }
  // IPurchasable: perk-adjusted.
  int32_t CoinPrice() const override;
  int32_t PointPrice() const override;
  // ICarUpgradeObject: fits the cars whose record names its engine.
  bool IsApplicableToCar(const Car& car) const override;
  int32_t PartCategoryID() const override { return record_.get_part_category_id(); }

  // IPart
  bool IsPurchasable() const override { return record_.get_is_purchasable(); }
  int32_t AssetVersion() const override { return record_.get_asset_version(); }
  int32_t BrandID() const override { return record_.get_brand_id(); }
  std::string DisabledSubparts() const override { return ""; }
  int32_t DisplayID() const override { return record_.get_display_id(); }
  int32_t DownloadPriority() const override { return 0; }
  int32_t DragRating() const override { return 0; }
  int32_t KitID() const override { return record_.get_kit_id(); }
  std::string Material() const override { return ""; }
  std::string Name() const override;
  std::string PartDescription() const override;
  int32_t PartID() const override { return record_.get_part_id(); }
  double RiskOfDamage() const override { return record_.get_risk_of_damage(); }
  int32_t SortOrder() const override { return record_.get_sort_order(); }
  int32_t Stage() const override { return record_.get_stage(); }
  int32_t UnityCRC() const override { return 0; }
  double Weight() const override { return record_.get_weight(); }
  std::string PartType() const override;
  std::shared_ptr<UserPart> CreateUserPart() const override;
  int32_t ImgVersion() const override { return record_.get_img_version(); }

  bool active() const { return record_.get_is_purchasable(); }
  int32_t EngineID() const { return record_.get_engine_id(); }
  int32_t ShotSize() const { return record_.get_shot_size(); }
  int32_t SoundID() const { return record_.get_sound_id(); }
  int32_t BoostIncrease() const { return record_.get_boost_increase(); }
  int64_t IsNewUntilDate() const { return record_.get_is_new_until_date(); }
  double Hp() const { return record_.get_hp(); }
  double BottleSize() const { return record_.get_bottle_size(); }
  double ShiftDelay() const { return record_.get_shift_delay(); }

  // Set by the engine-part rules; not from the record.
  int32_t Tq = 0;

 private:
  MiniDataTypes::MiniEnginePart record_;
};

class ForcedInductionPart : public EnginePart {
 public:
  using EnginePart::EnginePart;
};

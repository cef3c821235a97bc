// Car: the catalogue model of one car the game sells and races. It wraps a copy of its `MiniCar`
// record and gives it meaning: display name, sale-adjusted prices, and the look-ups of its
// engine, class and make. The rules over a car live in CarBusinessExtension. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/catalogue_interfaces.h"
#include "records/car_records.h"

class CarClass;
class CarColor;
class CarMake;
namespace model {
class Engine;
}

class Car : public IDeliverable, public IIdentifiableObject, public IListable, public IPurchasable {
 public:
  Car() = default;
  explicit Car(const MiniDataTypes::MiniCar& record);

  const MiniDataTypes::MiniCar& Record() const { return record_; }

  // IDeliverable
  int32_t DeliveryTimeCost() const override { return record_.get_delivery_time(); }
  std::shared_ptr<UserCar> CreateUserDeliverable() const override;
  // IIdentifiableObject
  std::string ObjectID() const override { return std::to_string(record_.get_car_id()); }
  std::string Type() const override;
  int32_t ID() const override { return record_.get_car_id(); }
  int32_t EnumID() const override { return record_.get_make_id(); }
  // IListable
  int32_t ListingID() const override { return record_.get_car_id(); }
  std::string ListingName() const override { return listingName_; }
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }
  // IPurchasable: the sale-adjusted prices.
  int32_t CoinPrice() const override { return CoinPriceAdjusted(); }
  int32_t PointPrice() const override { return PointPriceAdjusted(); }
  // The setters replace the base prices that sales apply to.
  void SetCoinPrice(int32_t price) { baseCoinPrice_ = price; }
  void SetPointPrice(int32_t price) { basePointPrice_ = price; }
  int32_t BaseCoinPrice() const { return baseCoinPrice_; }
  int32_t BasePointPrice() const { return basePointPrice_; }
  int32_t CoinPriceAdjusted() const;
  int32_t PointPriceAdjusted() const;

  int32_t CarID() const { return record_.get_car_id(); }
  int32_t DeliveryTime() const { return record_.get_delivery_time(); }
  int32_t DeliveryCost() const { return record_.get_delivery_cost(); }
  int32_t RepairTime() const { return record_.get_repair_time(); }
  int32_t RepairTimeCost() const { return record_.get_repair_time_cost(); }
  // `repair_time` raised by the team perk of car repair time (perk type 4).
  int32_t RepairTimeWithStartDate(int64_t startDate) const;
  bool LockPaint() const { return record_.get_lock_paint(); }
  bool IsPurchasable() const { return record_.get_is_purchasable(); }
  bool PointsOnly() const { return record_.get_points_only(); }
  bool PointsOnlyOnNew() const { return record_.get_points_only_on_new(); }
  int32_t AssetVersion() const { return record_.get_asset_version(); }
  int32_t UnityCRC() const { return record_.get_unity_crc(); }
  int32_t DownloadPriority() const { return record_.get_download_priority(); }
  int32_t ImgVersion() const { return record_.get_img_version(); }
  int32_t CarClassID() const { return record_.get_car_class_id(); }
  int32_t MakeID() const { return record_.get_make_id(); }
  int32_t EngineID() const { return record_.get_engine_id(); }
  int32_t GearBoxID() const { return record_.get_gear_box_id(); }
  int32_t WrapID() const { return record_.get_wrap_id(); }
  double CurbWeight() const { return record_.get_curb_weight(); }
  double StockWeight() const { return record_.get_stock_weight(); }
  double MaxET() const { return record_.get_max_et(); }
  double MinET() const { return record_.get_min_et(); }
  double SpeedRating() const { return record_.get_speed_rating(); }
  int32_t DefaultSidewallSize() const { return record_.get_default_sidewall_size(); }
  int32_t SidewallWheelSizeLimit() const { return record_.get_sidewall_wheel_size_limit(); }
  int32_t MaxHpDiff() const { return record_.get_max_hp_diff(); }
  int32_t StockPerfectLaunchRPM() const { return record_.get_stock_perfect_launch_rpm(); }
  int32_t Year() const { return record_.get_year(); }
  const std::string& DriveType() const { return record_.get_drive_type(); }
  const std::string& Model() const { return record_.get_model(); }
  const std::string& SpecialNotes() const { return record_.get_special_notes(); }
  // `origin`, localised when it is a localisation key.
  std::string Origin() const;
  int64_t StartDate() const { return record_.get_start_date(); }
  int64_t EndDate() const { return record_.get_end_date(); }
  int64_t IsNewUntilDate() const { return record_.get_is_new_until_date(); }

  // Default body parts, one per slot.
  int32_t BlinkersID() const { return record_.get_blinkers_id(); }
  int32_t BodyID() const { return record_.get_body_id(); }
  int32_t BrakesID() const { return record_.get_brakes_id(); }
  int32_t BumperID() const { return record_.get_bumper_id(); }
  int32_t BumperRearID() const { return record_.get_bumper_rear_id(); }
  int32_t CenterScoopsID() const { return record_.get_center_scoops_id(); }
  int32_t FenderTrimID() const { return record_.get_fender_trim_id(); }
  int32_t GraphicsID() const { return record_.get_graphics_id(); }
  int32_t GrilleID() const { return record_.get_grille_id(); }
  int32_t HeadlightEyelidsID() const { return record_.get_headlight_eyelids_id(); }
  int32_t HeadlightsID() const { return record_.get_headlights_id(); }
  int32_t HoodEffectID() const { return record_.get_hood_back_effect_id(); }
  int32_t HoodID() const { return record_.get_hood_id(); }
  int32_t HoodPinsID() const { return record_.get_hood_pins_id(); }
  int32_t RearEffectID() const { return record_.get_rear_effect_id(); }
  int32_t RearSpoilerID() const { return record_.get_rear_spoiler_id(); }
  int32_t RoofTrimID() const { return record_.get_roof_trim_id(); }
  int32_t SideScoopsID() const { return record_.get_side_scoops_id(); }
  int32_t SideSkirtsID() const { return record_.get_side_skirts_id(); }
  int32_t SideTrimEffectsID() const { return record_.get_side_trim_effects_id(); }
  int32_t SpringsAndShocksID() const { return record_.get_springs_and_shocks_id(); }
  int32_t TaillightsID() const { return record_.get_taillights_id(); }
  int32_t TrunkID() const { return record_.get_trunk_id(); }
  // The stage-0 tyre and wheel of this car in the tyre-for-car and wheel-for-car rows; -1 when
  // none.
  int32_t TiresID() const;
  int32_t WheelsID() const;

  // Catalogue look-ups; null when the catalogue lacks the id.
  std::shared_ptr<model::Engine> Engine() const;
  std::shared_ptr<::CarClass> CarClass() const;
  std::shared_ptr<CarMake> Make() const;
  // Purchasable now (CarBusinessExtension::Purchasable).
  bool active() const;

  // Created empty on first read; nothing in the catalogue fills it.
  std::vector<std::shared_ptr<CarColor>>& Colors() { return colors_; }
  void SetColors(std::vector<std::shared_ptr<CarColor>> colors) { colors_ = std::move(colors); }

  int32_t BodyKitID = 0;
  int32_t Hp = 0;
  int32_t Torque = 0;

  // "<year> <model>", cut to its first 15 characters plus the ellipsis when longer.
  static std::string DisplayName(int32_t year, const std::string& model);

 private:
  MiniDataTypes::MiniCar record_;
  std::string listingName_;
  int32_t baseCoinPrice_ = 0;
  int32_t basePointPrice_ = 0;
  std::vector<std::shared_ptr<CarColor>> colors_;
};

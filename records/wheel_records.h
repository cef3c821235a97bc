// Catalogue records of wheels and tyres, how they fit each car, and the downloadable asset bundles.
// Plain values: one member per wire field, read and written by MySerializer through the field
// table each type declares. Not thread-safe; a record belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/record.h"

namespace MiniDataTypes {

// Key: `tire_id`. Wrapped by `Tire`. Same field numbers, types and rules as `MiniWheel`, with
// `tire_id` in place of `wheel_id`.
class MiniTire : public records::Record {
 public:
  std::int32_t get_tire_id() const { return tire_id_; }
  void set_tire_id(std::int32_t value) { tire_id_ = value; }
  std::int32_t get_brand_id() const { return brand_id_; }
  void set_brand_id(std::int32_t value) { brand_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& get_description() const { return description_; }
  void set_description(std::string value) { description_ = std::move(value); }
  std::int32_t get_stage() const { return stage_; }
  void set_stage(std::int32_t value) { stage_ = value; }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }
  std::int64_t get_new_until_date() const { return new_until_date_; }
  void set_new_until_date(std::int64_t value) { new_until_date_ = value; }
  std::int32_t get_part_category_id() const { return part_category_id_; }
  void set_part_category_id(std::int32_t value) { part_category_id_ = value; }

  static constexpr int kKey = 46;
  static constexpr const char* kTypeName = "MiniTire";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTire>> Fields();
  friend bool operator==(const MiniTire&, const MiniTire&) = default;

 private:
  std::int32_t tire_id_ = 0;
  std::int32_t brand_id_ = 0;
  std::string name_;
  std::string description_;
  std::int32_t stage_ = 0;
  bool is_purchasable_ = false;
  std::int32_t sort_order_ = 0;
  std::int32_t asset_version_ = 0;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
  std::int64_t new_until_date_ = 0;
  std::int32_t part_category_id_ = 0;
};

// Key: the pair (`tire_id`, `car_id`), combined by the catalogue's tyre-to-car library into one
// composite key; both are always written. Wrapped by `TireToCar`: the tyre's `grip_increase` and
// `weight` on that car and its prices.
class MiniTireToCar : public records::Record {
 public:
  std::int32_t get_tire_id() const { return tire_id_; }
  void set_tire_id(std::int32_t value) { tire_id_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_grip_increase() const { return grip_increase_; }
  void set_grip_increase(std::int32_t value) { grip_increase_ = value; }
  double get_weight() const { return weight_; }
  void set_weight(double value) { weight_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }

  static constexpr int kKey = 47;
  static constexpr const char* kTypeName = "MiniTireToCar";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTireToCar>> Fields();
  friend bool operator==(const MiniTireToCar&, const MiniTireToCar&) = default;

 private:
  std::int32_t tire_id_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t grip_increase_ = 0;
  double weight_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t point_price_ = 0;
};

// Key: `unity_asset_id`. Wrapped by `UnityAsset`: one asset bundle with its `filename`,
// `asset_version`, checksum `unity_crc`, bundle `type`, `download_priority` and the
// `background_load` flag.
class MiniUnityAsset : public records::Record {
 public:
  std::int32_t get_unity_asset_id() const { return unity_asset_id_; }
  void set_unity_asset_id(std::int32_t value) { unity_asset_id_ = value; }
  const std::string& get_type() const { return type_; }
  void set_type(std::string value) { type_ = std::move(value); }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }
  std::int32_t get_unity_crc() const { return unity_crc_; }
  void set_unity_crc(std::int32_t value) { unity_crc_ = value; }
  std::int32_t get_download_priority() const { return download_priority_; }
  void set_download_priority(std::int32_t value) { download_priority_ = value; }
  const std::string& get_filename() const { return filename_; }
  void set_filename(std::string value) { filename_ = std::move(value); }
  bool get_background_load() const { return background_load_; }
  void set_background_load(bool value) { background_load_ = value; }

  static constexpr int kKey = 56;
  static constexpr const char* kTypeName = "MiniUnityAsset";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniUnityAsset>> Fields();
  friend bool operator==(const MiniUnityAsset&, const MiniUnityAsset&) = default;

 private:
  std::int32_t unity_asset_id_ = 0;
  std::string type_;
  std::int32_t asset_version_ = 0;
  std::int32_t unity_crc_ = 0;
  std::int32_t download_priority_ = 0;
  std::string filename_;
  bool background_load_ = false;
};

// Key: `wheel_id`. Wrapped by `Wheel`: brand (`brand_id`, a `MiniBrand` of ), listing (`name`,
// `description`, `sort_order`, `stage`), sale (`is_purchasable` and the time stamps `start_date`,
// `end_date`, `new_until_date`), `asset_version`, and its part category `part_category_id` (a
// `MiniPartCategory`, ).
class MiniWheel : public records::Record {
 public:
  std::int32_t get_wheel_id() const { return wheel_id_; }
  void set_wheel_id(std::int32_t value) { wheel_id_ = value; }
  std::int32_t get_brand_id() const { return brand_id_; }
  void set_brand_id(std::int32_t value) { brand_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& get_description() const { return description_; }
  void set_description(std::string value) { description_ = std::move(value); }
  std::int32_t get_stage() const { return stage_; }
  void set_stage(std::int32_t value) { stage_ = value; }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }
  std::int64_t get_new_until_date() const { return new_until_date_; }
  void set_new_until_date(std::int64_t value) { new_until_date_ = value; }
  std::int32_t get_part_category_id() const { return part_category_id_; }
  void set_part_category_id(std::int32_t value) { part_category_id_ = value; }

  static constexpr int kKey = 60;
  static constexpr const char* kTypeName = "MiniWheel";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniWheel>> Fields();
  friend bool operator==(const MiniWheel&, const MiniWheel&) = default;

 private:
  std::int32_t wheel_id_ = 0;
  std::int32_t brand_id_ = 0;
  std::string name_;
  std::string description_;
  std::int32_t stage_ = 0;
  bool is_purchasable_ = false;
  std::int32_t sort_order_ = 0;
  std::int32_t asset_version_ = 0;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
  std::int64_t new_until_date_ = 0;
  std::int32_t part_category_id_ = 0;
};

// Key: the pair (`wheel_id`, `car_id`), combined by the catalogue's wheel-to-car library into one
// composite key; both are always written. Wrapped by `WheelToCar`: the wheel's `offset` and
// `weight` on that car, the allowed ranges of diameter, width and height (`min_diameter` to
// `max_diameter`, `min_width` to `max_width`, `min_height` to `max_height`), the asset size range
// (`min_asset_size`, `max_asset_size`), the diameter step `diameter_steps`, and the prices on that
// car.
class MiniWheelToCar : public records::Record {
 public:
  std::int32_t get_wheel_id() const { return wheel_id_; }
  void set_wheel_id(std::int32_t value) { wheel_id_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_offset() const { return offset_; }
  void set_offset(std::int32_t value) { offset_ = value; }
  double get_weight() const { return weight_; }
  void set_weight(double value) { weight_ = value; }
  std::int32_t get_min_diameter() const { return min_diameter_; }
  void set_min_diameter(std::int32_t value) { min_diameter_ = value; }
  std::int32_t get_max_diameter() const { return max_diameter_; }
  void set_max_diameter(std::int32_t value) { max_diameter_ = value; }
  std::int32_t get_min_width() const { return min_width_; }
  void set_min_width(std::int32_t value) { min_width_ = value; }
  std::int32_t get_max_width() const { return max_width_; }
  void set_max_width(std::int32_t value) { max_width_ = value; }
  std::int32_t get_min_height() const { return min_height_; }
  void set_min_height(std::int32_t value) { min_height_ = value; }
  std::int32_t get_max_height() const { return max_height_; }
  void set_max_height(std::int32_t value) { max_height_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  std::int32_t get_min_asset_size() const { return min_asset_size_; }
  void set_min_asset_size(std::int32_t value) { min_asset_size_ = value; }
  std::int32_t get_max_asset_size() const { return max_asset_size_; }
  void set_max_asset_size(std::int32_t value) { max_asset_size_ = value; }
  std::int32_t get_diameter_steps() const { return diameter_steps_; }
  void set_diameter_steps(std::int32_t value) { diameter_steps_ = value; }

  static constexpr int kKey = 62;
  static constexpr const char* kTypeName = "MiniWheelToCar";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniWheelToCar>> Fields();
  friend bool operator==(const MiniWheelToCar&, const MiniWheelToCar&) = default;

 private:
  std::int32_t wheel_id_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t offset_ = 0;
  double weight_ = 0;
  std::int32_t min_diameter_ = 0;
  std::int32_t max_diameter_ = 0;
  std::int32_t min_width_ = 0;
  std::int32_t max_width_ = 0;
  std::int32_t min_height_ = 0;
  std::int32_t max_height_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t point_price_ = 0;
  std::int32_t min_asset_size_ = 0;
  std::int32_t max_asset_size_ = 0;
  std::int32_t diameter_steps_ = 0;
};

}  // namespace MiniDataTypes

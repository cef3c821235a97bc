// Catalogue records of cars and their looks: cars, makes, brands, classes, colours, wraps
// and car pieces.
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

// Key: `brand_id`. Wrapped by `Brand`; `brand_id` is what wheel, tyre and part records name in
// their own `brand_id`.
class MiniBrand : public records::Record {
 public:
  std::int32_t get_brand_id() const { return brand_id_; }
  void set_brand_id(std::int32_t value) { brand_id_ = value; }
  const std::string& get_brand_description() const { return brand_description_; }
  void set_brand_description(std::string value) { brand_description_ = std::move(value); }
  const std::string& get_brand_name() const { return brand_name_; }
  void set_brand_name(std::string value) { brand_name_ = std::move(value); }
  const std::string& get_field_name() const { return field_name_; }
  void set_field_name(std::string value) { field_name_ = std::move(value); }

  static constexpr int kKey = 1;
  static constexpr const char* kTypeName = "MiniBrand";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniBrand>> Fields();
  friend bool operator==(const MiniBrand&, const MiniBrand&) = default;

 private:
  std::int32_t brand_id_ = 0;
  std::string brand_description_;
  std::string brand_name_;
  std::string field_name_;
};

// Key: `car_id`. Wrapped by `Car`. Field number 53 is not used.
class MiniCar : public records::Record {
 public:
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  double get_curb_weight() const { return curb_weight_; }
  void set_curb_weight(double value) { curb_weight_ = value; }
  double get_max_et() const { return max_et_; }
  void set_max_et(double value) { max_et_ = value; }
  double get_min_et() const { return min_et_; }
  void set_min_et(double value) { min_et_ = value; }
  double get_speed_rating() const { return speed_rating_; }
  void set_speed_rating(double value) { speed_rating_ = value; }
  double get_stock_weight() const { return stock_weight_; }
  void set_stock_weight(double value) { stock_weight_ = value; }
  std::int32_t get_blinkers_id() const { return blinkers_id_; }
  void set_blinkers_id(std::int32_t value) { blinkers_id_ = value; }
  std::int32_t get_body_id() const { return body_id_; }
  void set_body_id(std::int32_t value) { body_id_ = value; }
  std::int32_t get_brakes_id() const { return brakes_id_; }
  void set_brakes_id(std::int32_t value) { brakes_id_ = value; }
  std::int32_t get_bumper_id() const { return bumper_id_; }
  void set_bumper_id(std::int32_t value) { bumper_id_ = value; }
  std::int32_t get_bumper_rear_id() const { return bumper_rear_id_; }
  void set_bumper_rear_id(std::int32_t value) { bumper_rear_id_ = value; }
  std::int32_t get_car_class_id() const { return car_class_id_; }
  void set_car_class_id(std::int32_t value) { car_class_id_ = value; }
  std::int32_t get_center_scoops_id() const { return center_scoops_id_; }
  void set_center_scoops_id(std::int32_t value) { center_scoops_id_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_default_sidewall_size() const { return default_sidewall_size_; }
  void set_default_sidewall_size(std::int32_t value) { default_sidewall_size_ = value; }
  std::int32_t get_delivery_cost() const { return delivery_cost_; }
  void set_delivery_cost(std::int32_t value) { delivery_cost_ = value; }
  std::int32_t get_delivery_time() const { return delivery_time_; }
  void set_delivery_time(std::int32_t value) { delivery_time_ = value; }
  std::int32_t get_fender_trim_id() const { return fender_trim_id_; }
  void set_fender_trim_id(std::int32_t value) { fender_trim_id_ = value; }
  std::int32_t get_gear_box_id() const { return gear_box_id_; }
  void set_gear_box_id(std::int32_t value) { gear_box_id_ = value; }
  std::int32_t get_graphics_id() const { return graphics_id_; }
  void set_graphics_id(std::int32_t value) { graphics_id_ = value; }
  std::int32_t get_grille_id() const { return grille_id_; }
  void set_grille_id(std::int32_t value) { grille_id_ = value; }
  std::int32_t get_headlight_eyelids_id() const { return headlight_eyelids_id_; }
  void set_headlight_eyelids_id(std::int32_t value) { headlight_eyelids_id_ = value; }
  std::int32_t get_headlights_id() const { return headlights_id_; }
  void set_headlights_id(std::int32_t value) { headlights_id_ = value; }
  std::int32_t get_hood_back_effect_id() const { return hood_back_effect_id_; }
  void set_hood_back_effect_id(std::int32_t value) { hood_back_effect_id_ = value; }
  std::int32_t get_hood_id() const { return hood_id_; }
  void set_hood_id(std::int32_t value) { hood_id_ = value; }
  std::int32_t get_hood_pins_id() const { return hood_pins_id_; }
  void set_hood_pins_id(std::int32_t value) { hood_pins_id_ = value; }
  std::int32_t get_max_hp_diff() const { return max_hp_diff_; }
  void set_max_hp_diff(std::int32_t value) { max_hp_diff_ = value; }
  std::int32_t get_max_risk() const { return max_risk_; }
  void set_max_risk(std::int32_t value) { max_risk_ = value; }
  std::int32_t get_max_weight_diff() const { return max_weight_diff_; }
  void set_max_weight_diff(std::int32_t value) { max_weight_diff_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  std::int32_t get_rear_effect_id() const { return rear_effect_id_; }
  void set_rear_effect_id(std::int32_t value) { rear_effect_id_ = value; }
  std::int32_t get_rear_spoiler_id() const { return rear_spoiler_id_; }
  void set_rear_spoiler_id(std::int32_t value) { rear_spoiler_id_ = value; }
  std::int32_t get_repair_time() const { return repair_time_; }
  void set_repair_time(std::int32_t value) { repair_time_ = value; }
  std::int32_t get_repair_time_cost() const { return repair_time_cost_; }
  void set_repair_time_cost(std::int32_t value) { repair_time_cost_ = value; }
  std::int32_t get_roof_trim_id() const { return roof_trim_id_; }
  void set_roof_trim_id(std::int32_t value) { roof_trim_id_ = value; }
  std::int32_t get_side_scoops_id() const { return side_scoops_id_; }
  void set_side_scoops_id(std::int32_t value) { side_scoops_id_ = value; }
  std::int32_t get_side_skirts_id() const { return side_skirts_id_; }
  void set_side_skirts_id(std::int32_t value) { side_skirts_id_ = value; }
  std::int32_t get_side_trim_effects_id() const { return side_trim_effects_id_; }
  void set_side_trim_effects_id(std::int32_t value) { side_trim_effects_id_ = value; }
  std::int32_t get_sidewall_wheel_size_limit() const { return sidewall_wheel_size_limit_; }
  void set_sidewall_wheel_size_limit(std::int32_t value) { sidewall_wheel_size_limit_ = value; }
  std::int32_t get_sound_id() const { return sound_id_; }
  void set_sound_id(std::int32_t value) { sound_id_ = value; }
  std::int32_t get_springs_and_shocks_id() const { return springs_and_shocks_id_; }
  void set_springs_and_shocks_id(std::int32_t value) { springs_and_shocks_id_ = value; }
  std::int32_t get_taillights_id() const { return taillights_id_; }
  void set_taillights_id(std::int32_t value) { taillights_id_ = value; }
  std::int32_t get_tires_id() const { return tires_id_; }
  void set_tires_id(std::int32_t value) { tires_id_ = value; }
  std::int32_t get_trunk_id() const { return trunk_id_; }
  void set_trunk_id(std::int32_t value) { trunk_id_ = value; }
  std::int32_t get_unity_crc() const { return unity_crc_; }
  void set_unity_crc(std::int32_t value) { unity_crc_ = value; }
  std::int32_t get_weight_reduction_id() const { return weight_reduction_id_; }
  void set_weight_reduction_id(std::int32_t value) { weight_reduction_id_ = value; }
  std::int32_t get_wheels_id() const { return wheels_id_; }
  void set_wheels_id(std::int32_t value) { wheels_id_ = value; }
  std::int32_t get_year() const { return year_; }
  void set_year(std::int32_t value) { year_ = value; }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }
  std::int32_t get_download_priority() const { return download_priority_; }
  void set_download_priority(std::int32_t value) { download_priority_ = value; }
  std::int32_t get_engine_id() const { return engine_id_; }
  void set_engine_id(std::int32_t value) { engine_id_ = value; }
  std::int32_t get_make_id() const { return make_id_; }
  void set_make_id(std::int32_t value) { make_id_ = value; }
  const std::string& get_drive_type() const { return drive_type_; }
  void set_drive_type(std::string value) { drive_type_ = std::move(value); }
  const std::string& get_model() const { return model_; }
  void set_model(std::string value) { model_ = std::move(value); }
  const std::string& get_origin() const { return origin_; }
  void set_origin(std::string value) { origin_ = std::move(value); }
  std::int32_t get_max_stress() const { return max_stress_; }
  void set_max_stress(std::int32_t value) { max_stress_ = value; }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }
  bool get_points_only() const { return points_only_; }
  void set_points_only(bool value) { points_only_ = value; }
  std::int32_t get_stock_perfect_launch_rpm() const { return stock_perfect_launch_rpm_; }
  void set_stock_perfect_launch_rpm(std::int32_t value) { stock_perfect_launch_rpm_ = value; }
  std::int64_t get_is_new_until_date() const { return is_new_until_date_; }
  void set_is_new_until_date(std::int64_t value) { is_new_until_date_ = value; }
  bool get_points_only_on_new() const { return points_only_on_new_; }
  void set_points_only_on_new(bool value) { points_only_on_new_ = value; }
  std::int32_t get_img_version() const { return img_version_; }
  void set_img_version(std::int32_t value) { img_version_ = value; }
  std::int32_t get_wrap_id() const { return wrap_id_; }
  void set_wrap_id(std::int32_t value) { wrap_id_ = value; }
  const std::string& get_special_notes() const { return special_notes_; }
  void set_special_notes(std::string value) { special_notes_ = std::move(value); }
  bool get_lock_paint() const { return lock_paint_; }
  void set_lock_paint(bool value) { lock_paint_ = value; }
  std::int32_t get_front_wheel_offset() const { return front_wheel_offset_; }
  void set_front_wheel_offset(std::int32_t value) { front_wheel_offset_ = value; }
  std::int32_t get_rear_wheel_offset() const { return rear_wheel_offset_; }
  void set_rear_wheel_offset(std::int32_t value) { rear_wheel_offset_ = value; }

  static constexpr int kKey = 2;
  static constexpr const char* kTypeName = "MiniCar";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCar>> Fields();
  friend bool operator==(const MiniCar&, const MiniCar&) = default;

 private:
  std::int32_t car_id_ = 0;
  bool is_purchasable_ = false;
  double curb_weight_ = 0;
  double max_et_ = 0;
  double min_et_ = 0;
  double speed_rating_ = 0;
  double stock_weight_ = 0;
  std::int32_t blinkers_id_ = 0;
  std::int32_t body_id_ = 0;
  std::int32_t brakes_id_ = 0;
  std::int32_t bumper_id_ = 0;
  std::int32_t bumper_rear_id_ = 0;
  std::int32_t car_class_id_ = 0;
  std::int32_t center_scoops_id_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t default_sidewall_size_ = 0;
  std::int32_t delivery_cost_ = 0;
  std::int32_t delivery_time_ = 0;
  std::int32_t fender_trim_id_ = 0;
  std::int32_t gear_box_id_ = 0;
  std::int32_t graphics_id_ = 0;
  std::int32_t grille_id_ = 0;
  std::int32_t headlight_eyelids_id_ = 0;
  std::int32_t headlights_id_ = 0;
  std::int32_t hood_back_effect_id_ = 0;
  std::int32_t hood_id_ = 0;
  std::int32_t hood_pins_id_ = 0;
  std::int32_t max_hp_diff_ = 0;
  std::int32_t max_risk_ = 0;
  std::int32_t max_weight_diff_ = 0;
  std::int32_t point_price_ = 0;
  std::int32_t rear_effect_id_ = 0;
  std::int32_t rear_spoiler_id_ = 0;
  std::int32_t repair_time_ = 0;
  std::int32_t repair_time_cost_ = 0;
  std::int32_t roof_trim_id_ = 0;
  std::int32_t side_scoops_id_ = 0;
  std::int32_t side_skirts_id_ = 0;
  std::int32_t side_trim_effects_id_ = 0;
  std::int32_t sidewall_wheel_size_limit_ = 0;
  std::int32_t sound_id_ = 0;
  std::int32_t springs_and_shocks_id_ = 0;
  std::int32_t taillights_id_ = 0;
  std::int32_t tires_id_ = 0;
  std::int32_t trunk_id_ = 0;
  std::int32_t unity_crc_ = 0;
  std::int32_t weight_reduction_id_ = 0;
  std::int32_t wheels_id_ = 0;
  std::int32_t year_ = 0;
  std::int32_t asset_version_ = 0;
  std::int32_t download_priority_ = 0;
  std::int32_t engine_id_ = 0;
  std::int32_t make_id_ = 0;
  std::string drive_type_;
  std::string model_;
  std::string origin_;
  std::int32_t max_stress_ = 0;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
  bool points_only_ = false;
  std::int32_t stock_perfect_launch_rpm_ = 0;
  std::int64_t is_new_until_date_ = 0;
  bool points_only_on_new_ = false;
  std::int32_t img_version_ = 0;
  std::int32_t wrap_id_ = 0;
  std::string special_notes_;
  bool lock_paint_ = false;
  std::int32_t front_wheel_offset_ = 0;
  std::int32_t rear_wheel_offset_ = 0;
};

// Key: `car_class_id`. Wrapped by `CarClass`. Field number 2 is not used.
class MiniCarClass : public records::Record {
 public:
  std::int32_t get_car_class_id() const { return car_class_id_; }
  void set_car_class_id(std::int32_t value) { car_class_id_ = value; }
  const std::string& get_color() const { return color_; }
  void set_color(std::string value) { color_ = std::move(value); }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  std::int32_t get_win_prize() const { return win_prize_; }
  void set_win_prize(std::int32_t value) { win_prize_ = value; }
  std::int32_t get_lose_prize() const { return lose_prize_; }
  void set_lose_prize(std::int32_t value) { lose_prize_ = value; }
  std::int32_t get_register_cost() const { return register_cost_; }
  void set_register_cost(std::int32_t value) { register_cost_ = value; }
  std::int32_t get_convert_min_ep() const { return convert_min_ep_; }
  void set_convert_min_ep(std::int32_t value) { convert_min_ep_ = value; }

  static constexpr int kKey = 3;
  static constexpr const char* kTypeName = "MiniCarClass";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCarClass>> Fields();
  friend bool operator==(const MiniCarClass&, const MiniCarClass&) = default;

 private:
  std::int32_t car_class_id_ = 0;
  std::string color_;
  std::string name_;
  std::int32_t sort_order_ = 0;
  std::int32_t win_prize_ = 0;
  std::int32_t lose_prize_ = 0;
  std::int32_t register_cost_ = 0;
  std::int32_t convert_min_ep_ = 0;
};

// Key: `car_color_id`. Wrapped by `CarColor`; `hex_value` is the colour as hexadecimal text,
// `car_id` limits the colour to one car (0: the colour applies to every car), `override_material`
// names a material that replaces the standard paint (empty for none).
class MiniCarColor : public records::Record {
 public:
  std::int32_t get_car_color_id() const { return car_color_id_; }
  void set_car_color_id(std::int32_t value) { car_color_id_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  const std::string& get_hex_value() const { return hex_value_; }
  void set_hex_value(std::string value) { hex_value_ = std::move(value); }
  const std::string& get_override_material() const { return override_material_; }
  void set_override_material(std::string value) { override_material_ = std::move(value); }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }

  static constexpr int kKey = 4;
  static constexpr const char* kTypeName = "MiniCarColor";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCarColor>> Fields();
  friend bool operator==(const MiniCarColor&, const MiniCarColor&) = default;

 private:
  std::int32_t car_color_id_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t point_price_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t sort_order_ = 0;
  std::string hex_value_;
  std::string override_material_;
  bool is_purchasable_ = false;
  std::string name_;
};

// Key: `make_id`. Wrapped by `CarMake`. Unlike most records its key is written only when it is not
// 0.
class MiniCarMake : public records::Record {
 public:
  std::int32_t get_make_id() const { return make_id_; }
  void set_make_id(std::int32_t value) { make_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_thumb_version() const { return thumb_version_; }
  void set_thumb_version(std::int32_t value) { thumb_version_ = value; }

  static constexpr int kKey = 5;
  static constexpr const char* kTypeName = "MiniCarMake";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCarMake>> Fields();
  friend bool operator==(const MiniCarMake&, const MiniCarMake&) = default;

 private:
  std::int32_t make_id_ = 0;
  std::string name_;
  std::int32_t thumb_version_ = 0;
};

// Key: `car_id` (one record per car). Wrapped by `CarPiece`: `number_of_pieces` is the number of
// pieces of that car a player must hold to complete it, `img_version` an image version.
class MiniCarPiece : public records::Record {
 public:
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_number_of_pieces() const { return number_of_pieces_; }
  void set_number_of_pieces(std::int32_t value) { number_of_pieces_ = value; }
  std::int32_t get_img_version() const { return img_version_; }
  void set_img_version(std::int32_t value) { img_version_ = value; }

  static constexpr int kKey = 8;
  static constexpr const char* kTypeName = "MiniCarPiece";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCarPiece>> Fields();
  friend bool operator==(const MiniCarPiece&, const MiniCarPiece&) = default;

 private:
  std::int32_t car_id_ = 0;
  std::int32_t number_of_pieces_ = 0;
  std::int32_t img_version_ = 0;
};

// Key: `car_wrap_id`. Wrapped by `CarWrap`; `car_id` names a car, `windshield_gfx` selects the
// wrap's windshield graphics and `asset_version` is the version of its downloadable asset.
class MiniCarWrap : public records::Record {
 public:
  std::int32_t get_car_wrap_id() const { return car_wrap_id_; }
  void set_car_wrap_id(std::int32_t value) { car_wrap_id_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_windshield_gfx() const { return windshield_gfx_; }
  void set_windshield_gfx(std::int32_t value) { windshield_gfx_ = value; }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }

  static constexpr int kKey = 9;
  static constexpr const char* kTypeName = "MiniCarWrap";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCarWrap>> Fields();
  friend bool operator==(const MiniCarWrap&, const MiniCarWrap&) = default;

 private:
  std::int32_t car_wrap_id_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t windshield_gfx_ = 0;
  std::int32_t sort_order_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t point_price_ = 0;
  bool is_purchasable_ = false;
  std::int32_t asset_version_ = 0;
};

}  // namespace MiniDataTypes

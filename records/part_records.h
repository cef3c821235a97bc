// Catalogue records of upgrade parts: car parts, engine parts, kits, part categories and
// the part balance rows.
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

// Key: `part_id`, written only when it is not 0. Wrapped by `CarPart`. Field number 17 is not used.
// `car_id` names a car, `part_category_id` the part's `MiniPartCategory`, `brand_id` its
// `MiniBrand` and `kit_id` a `MiniKit`; `grip_increase`, `risk_of_damage`, `weight`, `springiness`
// and `drag_rating` are its performance figures; `coin_price`, `point_price`, `is_purchasable`,
// `start_date`, `end_date` and `is_new_until_date` (time stamps) govern its sale; `install_time`
// and `install_time_cost` the garage job that installs it; `asset_version`, `unity_crc` and
// `download_priority` its downloadable asset; `display_id`, `sort_order`, `stage`, `name`,
// `part_description` and `img_version` its listing; `material`, `radius`, `size`, `wheel_size` and
// `disabled_subparts` are read by the part's model.
class MiniCarPart : public records::Record {
 public:
  std::int32_t get_part_id() const { return part_id_; }
  void set_part_id(std::int32_t value) { part_id_ = value; }
  const std::string& get_type() const { return type_; }
  void set_type(std::string value) { type_ = std::move(value); }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  double get_grip_increase() const { return grip_increase_; }
  void set_grip_increase(double value) { grip_increase_ = value; }
  double get_radius() const { return radius_; }
  void set_radius(double value) { radius_ = value; }
  double get_risk_of_damage() const { return risk_of_damage_; }
  void set_risk_of_damage(double value) { risk_of_damage_ = value; }
  double get_weight() const { return weight_; }
  void set_weight(double value) { weight_ = value; }
  const std::string& get_material() const { return material_; }
  void set_material(std::string value) { material_ = std::move(value); }
  std::int32_t get_brand_id() const { return brand_id_; }
  void set_brand_id(std::int32_t value) { brand_id_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_drag_rating() const { return drag_rating_; }
  void set_drag_rating(std::int32_t value) { drag_rating_ = value; }
  std::int32_t get_install_time() const { return install_time_; }
  void set_install_time(std::int32_t value) { install_time_ = value; }
  std::int32_t get_install_time_cost() const { return install_time_cost_; }
  void set_install_time_cost(std::int32_t value) { install_time_cost_ = value; }
  std::int32_t get_kit_id() const { return kit_id_; }
  void set_kit_id(std::int32_t value) { kit_id_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  std::int32_t get_unity_crc() const { return unity_crc_; }
  void set_unity_crc(std::int32_t value) { unity_crc_ = value; }
  std::int32_t get_wheel_size() const { return wheel_size_; }
  void set_wheel_size(std::int32_t value) { wheel_size_ = value; }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }
  std::int32_t get_display_id() const { return display_id_; }
  void set_display_id(std::int32_t value) { display_id_ = value; }
  std::int32_t get_download_priority() const { return download_priority_; }
  void set_download_priority(std::int32_t value) { download_priority_ = value; }
  std::int32_t get_part_category_id() const { return part_category_id_; }
  void set_part_category_id(std::int32_t value) { part_category_id_ = value; }
  std::int32_t get_size() const { return size_; }
  void set_size(std::int32_t value) { size_ = value; }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  std::int32_t get_stage() const { return stage_; }
  void set_stage(std::int32_t value) { stage_ = value; }
  const std::string& get_disabled_subparts() const { return disabled_subparts_; }
  void set_disabled_subparts(std::string value) { disabled_subparts_ = std::move(value); }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& get_part_description() const { return part_description_; }
  void set_part_description(std::string value) { part_description_ = std::move(value); }
  std::int64_t get_is_new_until_date() const { return is_new_until_date_; }
  void set_is_new_until_date(std::int64_t value) { is_new_until_date_ = value; }
  double get_springiness() const { return springiness_; }
  void set_springiness(double value) { springiness_ = value; }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }
  std::int32_t get_img_version() const { return img_version_; }
  void set_img_version(std::int32_t value) { img_version_ = value; }

  static constexpr int kKey = 6;
  static constexpr const char* kTypeName = "MiniCarPart";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCarPart>> Fields();
  friend bool operator==(const MiniCarPart&, const MiniCarPart&) = default;

 private:
  std::int32_t part_id_ = 0;
  std::string type_;
  bool is_purchasable_ = false;
  std::int32_t car_id_ = 0;
  double grip_increase_ = 0;
  double radius_ = 0;
  double risk_of_damage_ = 0;
  double weight_ = 0;
  std::string material_;
  std::int32_t brand_id_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t drag_rating_ = 0;
  std::int32_t install_time_ = 0;
  std::int32_t install_time_cost_ = 0;
  std::int32_t kit_id_ = 0;
  std::int32_t point_price_ = 0;
  std::int32_t unity_crc_ = 0;
  std::int32_t wheel_size_ = 0;
  std::int32_t asset_version_ = 0;
  std::int32_t display_id_ = 0;
  std::int32_t download_priority_ = 0;
  std::int32_t part_category_id_ = 0;
  std::int32_t size_ = 0;
  std::int32_t sort_order_ = 0;
  std::int32_t stage_ = 0;
  std::string disabled_subparts_;
  std::string name_;
  std::string part_description_;
  std::int64_t is_new_until_date_ = 0;
  double springiness_ = 0;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
  std::int32_t img_version_ = 0;
};

// One set of percentage gains for the part `part_id`. No field is always written.
class MiniCarPartBalance : public records::Record {
 public:
  float get_percent_hp_gain() const { return percent_hp_gain_; }
  void set_percent_hp_gain(float value) { percent_hp_gain_ = value; }
  float get_percent_increase_risk_of_damage() const { return percent_increase_risk_of_damage_; }
  void set_percent_increase_risk_of_damage(float value) {
    percent_increase_risk_of_damage_ = value;
  }
  float get_percent_weight_gain() const { return percent_weight_gain_; }
  void set_percent_weight_gain(float value) { percent_weight_gain_ = value; }
  std::int32_t get_part_id() const { return part_id_; }
  void set_part_id(std::int32_t value) { part_id_ = value; }

  static constexpr int kKey = 7;
  static constexpr const char* kTypeName = "MiniCarPartBalance";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniCarPartBalance>> Fields();
  friend bool operator==(const MiniCarPartBalance&, const MiniCarPartBalance&) = default;

 private:
  float percent_hp_gain_ = 0;
  float percent_increase_risk_of_damage_ = 0;
  float percent_weight_gain_ = 0;
  std::int32_t part_id_ = 0;
};

// Key: `part_id` (field 3), written only when it is not 0; field 1 is the engine the part belongs
// to. Wrapped by `EnginePart`. `hp`, `risk_of_damage`, `weight`, `shift_delay`, `bottle_size`,
// `shot_size`, `boost_increase` and `compression_level` are its performance figures; the sale,
// garage-job, asset and listing fields mean what they mean for `MiniCarPart`, and `sound_id`
// selects a sound.
class MiniEnginePart : public records::Record {
 public:
  std::int32_t get_engine_id() const { return engine_id_; }
  void set_engine_id(std::int32_t value) { engine_id_ = value; }
  const std::string& get_type() const { return type_; }
  void set_type(std::string value) { type_ = std::move(value); }
  std::int32_t get_part_id() const { return part_id_; }
  void set_part_id(std::int32_t value) { part_id_ = value; }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  double get_bottle_size() const { return bottle_size_; }
  void set_bottle_size(double value) { bottle_size_ = value; }
  double get_hp() const { return hp_; }
  void set_hp(double value) { hp_ = value; }
  double get_risk_of_damage() const { return risk_of_damage_; }
  void set_risk_of_damage(double value) { risk_of_damage_ = value; }
  double get_weight() const { return weight_; }
  void set_weight(double value) { weight_ = value; }
  double get_shift_delay() const { return shift_delay_; }
  void set_shift_delay(double value) { shift_delay_ = value; }
  std::int32_t get_brand_id() const { return brand_id_; }
  void set_brand_id(std::int32_t value) { brand_id_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_install_time() const { return install_time_; }
  void set_install_time(std::int32_t value) { install_time_ = value; }
  std::int32_t get_install_time_cost() const { return install_time_cost_; }
  void set_install_time_cost(std::int32_t value) { install_time_cost_ = value; }
  std::int32_t get_kit_id() const { return kit_id_; }
  void set_kit_id(std::int32_t value) { kit_id_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  std::int32_t get_sound_id() const { return sound_id_; }
  void set_sound_id(std::int32_t value) { sound_id_ = value; }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }
  std::int32_t get_boost_increase() const { return boost_increase_; }
  void set_boost_increase(std::int32_t value) { boost_increase_ = value; }
  std::int32_t get_compression_level() const { return compression_level_; }
  void set_compression_level(std::int32_t value) { compression_level_ = value; }
  std::int32_t get_display_id() const { return display_id_; }
  void set_display_id(std::int32_t value) { display_id_ = value; }
  std::int32_t get_part_category_id() const { return part_category_id_; }
  void set_part_category_id(std::int32_t value) { part_category_id_ = value; }
  std::int32_t get_shot_size() const { return shot_size_; }
  void set_shot_size(std::int32_t value) { shot_size_ = value; }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  std::int32_t get_stage() const { return stage_; }
  void set_stage(std::int32_t value) { stage_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& get_part_description() const { return part_description_; }
  void set_part_description(std::string value) { part_description_ = std::move(value); }
  std::int64_t get_is_new_until_date() const { return is_new_until_date_; }
  void set_is_new_until_date(std::int64_t value) { is_new_until_date_ = value; }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }
  std::int32_t get_img_version() const { return img_version_; }
  void set_img_version(std::int32_t value) { img_version_ = value; }

  static constexpr int kKey = 15;
  static constexpr const char* kTypeName = "MiniEnginePart";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniEnginePart>> Fields();
  friend bool operator==(const MiniEnginePart&, const MiniEnginePart&) = default;

 private:
  std::int32_t engine_id_ = 0;
  std::string type_;
  std::int32_t part_id_ = 0;
  bool is_purchasable_ = false;
  double bottle_size_ = 0;
  double hp_ = 0;
  double risk_of_damage_ = 0;
  double weight_ = 0;
  double shift_delay_ = 0;
  std::int32_t brand_id_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t install_time_ = 0;
  std::int32_t install_time_cost_ = 0;
  std::int32_t kit_id_ = 0;
  std::int32_t point_price_ = 0;
  std::int32_t sound_id_ = 0;
  std::int32_t asset_version_ = 0;
  std::int32_t boost_increase_ = 0;
  std::int32_t compression_level_ = 0;
  std::int32_t display_id_ = 0;
  std::int32_t part_category_id_ = 0;
  std::int32_t shot_size_ = 0;
  std::int32_t sort_order_ = 0;
  std::int32_t stage_ = 0;
  std::string name_;
  std::string part_description_;
  std::int64_t is_new_until_date_ = 0;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
  std::int32_t img_version_ = 0;
};

// Same fields, numbers and rules as `MiniCarPartBalance`, for an engine part.
class MiniEnginePartBalance : public records::Record {
 public:
  float get_percent_hp_gain() const { return percent_hp_gain_; }
  void set_percent_hp_gain(float value) { percent_hp_gain_ = value; }
  float get_percent_increase_risk_of_damage() const { return percent_increase_risk_of_damage_; }
  void set_percent_increase_risk_of_damage(float value) {
    percent_increase_risk_of_damage_ = value;
  }
  float get_percent_weight_gain() const { return percent_weight_gain_; }
  void set_percent_weight_gain(float value) { percent_weight_gain_ = value; }
  std::int32_t get_part_id() const { return part_id_; }
  void set_part_id(std::int32_t value) { part_id_ = value; }

  static constexpr int kKey = 16;
  static constexpr const char* kTypeName = "MiniEnginePartBalance";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniEnginePartBalance>> Fields();
  friend bool operator==(const MiniEnginePartBalance&, const MiniEnginePartBalance&) = default;

 private:
  float percent_hp_gain_ = 0;
  float percent_increase_risk_of_damage_ = 0;
  float percent_weight_gain_ = 0;
  std::int32_t part_id_ = 0;
};

// Key: `kit_id`. Wrapped by `Kit`: a group of engine parts installed together; a kit applies to the
// car `car_id` only; `part_category_id` is the category in which the kit is listed and
// `kit_parts_parent_category_id` the parent category of its parts; `kit_type` tells the kind of kit
// and `install_by_default` is a flag of the kit.
class MiniKit : public records::Record {
 public:
  std::int32_t get_kit_id() const { return kit_id_; }
  void set_kit_id(std::int32_t value) { kit_id_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_install_time() const { return install_time_; }
  void set_install_time(std::int32_t value) { install_time_ = value; }
  std::int32_t get_install_time_cost() const { return install_time_cost_; }
  void set_install_time_cost(std::int32_t value) { install_time_cost_ = value; }
  std::int32_t get_kit_parts_parent_category_id() const { return kit_parts_parent_category_id_; }
  void set_kit_parts_parent_category_id(std::int32_t value) {
    kit_parts_parent_category_id_ = value;
  }
  std::int32_t get_kit_type() const { return kit_type_; }
  void set_kit_type(std::int32_t value) { kit_type_ = value; }
  std::int32_t get_part_category_id() const { return part_category_id_; }
  void set_part_category_id(std::int32_t value) { part_category_id_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  bool get_install_by_default() const { return install_by_default_; }
  void set_install_by_default(bool value) { install_by_default_ = value; }
  const std::string& get_field_name() const { return field_name_; }
  void set_field_name(std::string value) { field_name_ = std::move(value); }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_img_version() const { return img_version_; }
  void set_img_version(std::int32_t value) { img_version_ = value; }

  static constexpr int kKey = 23;
  static constexpr const char* kTypeName = "MiniKit";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniKit>> Fields();
  friend bool operator==(const MiniKit&, const MiniKit&) = default;

 private:
  std::int32_t kit_id_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t install_time_ = 0;
  std::int32_t install_time_cost_ = 0;
  std::int32_t kit_parts_parent_category_id_ = 0;
  std::int32_t kit_type_ = 0;
  std::int32_t part_category_id_ = 0;
  std::int32_t point_price_ = 0;
  bool install_by_default_ = false;
  std::string field_name_;
  std::string name_;
  std::int32_t img_version_ = 0;
};

// Key: `part_category_id`. Wrapped by `PartCategory`: a node of the category tree under
// `parent_part_category_id`, of kind `part_category_type`, with the flags `is_kit` and
// `upgradable`. Field number 6 is not used.
class MiniPartCategory : public records::Record {
 public:
  std::int32_t get_part_category_id() const { return part_category_id_; }
  void set_part_category_id(std::int32_t value) { part_category_id_ = value; }
  std::int32_t get_asset_version() const { return asset_version_; }
  void set_asset_version(std::int32_t value) { asset_version_ = value; }
  std::int32_t get_parent_part_category_id() const { return parent_part_category_id_; }
  void set_parent_part_category_id(std::int32_t value) { parent_part_category_id_ = value; }
  std::int32_t get_part_category_type() const { return part_category_type_; }
  void set_part_category_type(std::int32_t value) { part_category_type_ = value; }
  bool get_is_kit() const { return is_kit_; }
  void set_is_kit(bool value) { is_kit_ = value; }
  bool get_upgradable() const { return upgradable_; }
  void set_upgradable(bool value) { upgradable_ = value; }
  const std::string& get_category_description() const { return category_description_; }
  void set_category_description(std::string value) { category_description_ = std::move(value); }
  const std::string& get_field_name() const { return field_name_; }
  void set_field_name(std::string value) { field_name_ = std::move(value); }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& get_img_filename() const { return img_filename_; }
  void set_img_filename(std::string value) { img_filename_ = std::move(value); }
  std::int32_t get_img_version() const { return img_version_; }
  void set_img_version(std::int32_t value) { img_version_ = value; }

  static constexpr int kKey = 40;
  static constexpr const char* kTypeName = "MiniPartCategory";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniPartCategory>> Fields();
  friend bool operator==(const MiniPartCategory&, const MiniPartCategory&) = default;

 private:
  std::int32_t part_category_id_ = 0;
  std::int32_t asset_version_ = 0;
  std::int32_t parent_part_category_id_ = 0;
  std::int32_t part_category_type_ = 0;
  bool is_kit_ = false;
  bool upgradable_ = false;
  std::string category_description_;
  std::string field_name_;
  std::string name_;
  std::string img_filename_;
  std::int32_t img_version_ = 0;
};

}  // namespace MiniDataTypes

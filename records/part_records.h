// Catalogue records of upgrade parts: car parts, engine parts, kits, part categories and
// the part balance rows.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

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
// clang-format off
#define VELOCARE_MINI_CAR_PART_FIELDS(X) \
  X(1, part_id, int32, kWhenNotDefault) \
  X(2, type, string, kWhenNotDefault) \
  X(3, is_purchasable, bool, kWhenNotDefault) \
  X(4, car_id, int32, kWhenNotDefault) \
  X(5, grip_increase, double, kWhenNotDefault) \
  X(6, radius, double, kWhenNotDefault) \
  X(7, risk_of_damage, double, kWhenNotDefault) \
  X(8, weight, double, kWhenNotDefault) \
  X(9, material, string, kWhenNotDefault) \
  X(10, brand_id, int32, kWhenNotDefault) \
  X(11, coin_price, int32, kWhenNotDefault) \
  X(12, drag_rating, int32, kWhenNotDefault) \
  X(13, install_time, int32, kWhenNotDefault) \
  X(14, install_time_cost, int32, kWhenNotDefault) \
  X(15, kit_id, int32, kWhenNotDefault) \
  X(16, point_price, int32, kWhenNotDefault) \
  X(18, unity_crc, int32, kWhenNotDefault) \
  X(19, wheel_size, int32, kWhenNotDefault) \
  X(20, asset_version, int32, kWhenNotDefault) \
  X(21, display_id, int32, kWhenNotDefault) \
  X(22, download_priority, int32, kWhenNotDefault) \
  X(23, part_category_id, int32, kWhenNotDefault) \
  X(24, size, int32, kWhenNotDefault) \
  X(25, sort_order, int32, kWhenNotDefault) \
  X(26, stage, int32, kWhenNotDefault) \
  X(27, disabled_subparts, string, kWhenNotDefault) \
  X(28, name, string, kWhenNotDefault) \
  X(29, part_description, string, kWhenNotDefault) \
  X(30, is_new_until_date, int64, kWhenNotDefault) \
  X(31, springiness, double, kWhenNotDefault) \
  X(32, start_date, int64, kWhenNotDefault) \
  X(33, end_date, int64, kWhenNotDefault) \
  X(34, img_version, int32, kWhenNotDefault)
// clang-format on
class MiniCarPart : public records::Record {
  VELOCARE_RECORD(MiniCarPart, 6, VELOCARE_MINI_CAR_PART_FIELDS);
};

// One set of percentage gains for the part `part_id`. No field is always written.
// clang-format off
#define VELOCARE_PART_BALANCE_FIELDS(X) \
  X(1, percent_hp_gain, float, kWhenNotDefault) \
  X(2, percent_increase_risk_of_damage, float, kWhenNotDefault) \
  X(3, percent_weight_gain, float, kWhenNotDefault) \
  X(4, part_id, int32, kWhenNotDefault)
// clang-format on
class MiniCarPartBalance : public records::Record {
  VELOCARE_RECORD(MiniCarPartBalance, 7, VELOCARE_PART_BALANCE_FIELDS);
};

// Key: `part_id` (field 3), written only when it is not 0; field 1 is the engine the part belongs
// to. Wrapped by `EnginePart`. `hp`, `risk_of_damage`, `weight`, `shift_delay`, `bottle_size`,
// `shot_size`, `boost_increase` and `compression_level` are its performance figures; the sale,
// garage-job, asset and listing fields mean what they mean for `MiniCarPart`, and `sound_id`
// selects a sound.
// clang-format off
#define VELOCARE_MINI_ENGINE_PART_FIELDS(X) \
  X(1, engine_id, int32, kWhenNotDefault) \
  X(2, type, string, kWhenNotDefault) \
  X(3, part_id, int32, kWhenNotDefault) \
  X(4, is_purchasable, bool, kWhenNotDefault) \
  X(5, bottle_size, double, kWhenNotDefault) \
  X(6, hp, double, kWhenNotDefault) \
  X(7, risk_of_damage, double, kWhenNotDefault) \
  X(8, weight, double, kWhenNotDefault) \
  X(9, shift_delay, double, kWhenNotDefault) \
  X(10, brand_id, int32, kWhenNotDefault) \
  X(11, coin_price, int32, kWhenNotDefault) \
  X(12, install_time, int32, kWhenNotDefault) \
  X(13, install_time_cost, int32, kWhenNotDefault) \
  X(14, kit_id, int32, kWhenNotDefault) \
  X(15, point_price, int32, kWhenNotDefault) \
  X(16, sound_id, int32, kWhenNotDefault) \
  X(17, asset_version, int32, kWhenNotDefault) \
  X(18, boost_increase, int32, kWhenNotDefault) \
  X(19, compression_level, int32, kWhenNotDefault) \
  X(20, display_id, int32, kWhenNotDefault) \
  X(21, part_category_id, int32, kWhenNotDefault) \
  X(22, shot_size, int32, kWhenNotDefault) \
  X(23, sort_order, int32, kWhenNotDefault) \
  X(24, stage, int32, kWhenNotDefault) \
  X(25, name, string, kWhenNotDefault) \
  X(26, part_description, string, kWhenNotDefault) \
  X(27, is_new_until_date, int64, kWhenNotDefault) \
  X(28, start_date, int64, kWhenNotDefault) \
  X(29, end_date, int64, kWhenNotDefault) \
  X(30, img_version, int32, kWhenNotDefault)
// clang-format on
class MiniEnginePart : public records::Record {
  VELOCARE_RECORD(MiniEnginePart, 15, VELOCARE_MINI_ENGINE_PART_FIELDS);
};

// Same fields, numbers and rules as `MiniCarPartBalance`, for an engine part.
class MiniEnginePartBalance : public records::Record {
  VELOCARE_RECORD(MiniEnginePartBalance, 16, VELOCARE_PART_BALANCE_FIELDS);
};

// Key: `kit_id`. Wrapped by `Kit`: a group of engine parts installed together; a kit applies to the
// car `car_id` only; `part_category_id` is the category in which the kit is listed and
// `kit_parts_parent_category_id` the parent category of its parts; `kit_type` tells the kind of kit
// and `install_by_default` is a flag of the kit.
// clang-format off
#define VELOCARE_MINI_KIT_FIELDS(X) \
  X(1, kit_id, int32, kAlways) \
  X(2, car_id, int32, kWhenNotDefault) \
  X(3, coin_price, int32, kWhenNotDefault) \
  X(4, install_time, int32, kWhenNotDefault) \
  X(5, install_time_cost, int32, kWhenNotDefault) \
  X(6, kit_parts_parent_category_id, int32, kWhenNotDefault) \
  X(7, kit_type, int32, kWhenNotDefault) \
  X(8, part_category_id, int32, kWhenNotDefault) \
  X(9, point_price, int32, kWhenNotDefault) \
  X(10, install_by_default, bool, kWhenNotDefault) \
  X(11, field_name, string, kWhenNotDefault) \
  X(12, name, string, kWhenNotDefault) \
  X(13, img_version, int32, kWhenNotDefault)
// clang-format on
class MiniKit : public records::Record {
  VELOCARE_RECORD(MiniKit, 23, VELOCARE_MINI_KIT_FIELDS);
};

// Key: `part_category_id`. Wrapped by `PartCategory`: a node of the category tree under
// `parent_part_category_id`, of kind `part_category_type`, with the flags `is_kit` and
// `upgradable`. Field number 6 is not used.
// clang-format off
#define VELOCARE_MINI_PART_CATEGORY_FIELDS(X) \
  X(1, part_category_id, int32, kAlways) \
  X(2, asset_version, int32, kWhenNotDefault) \
  X(3, parent_part_category_id, int32, kWhenNotDefault) \
  X(4, part_category_type, int32, kWhenNotDefault) \
  X(5, is_kit, bool, kWhenNotDefault) \
  X(7, upgradable, bool, kWhenNotDefault) \
  X(8, category_description, string, kWhenNotDefault) \
  X(9, field_name, string, kWhenNotDefault) \
  X(10, name, string, kWhenNotDefault) \
  X(11, img_filename, string, kWhenNotDefault) \
  X(12, img_version, int32, kWhenNotDefault)
// clang-format on
class MiniPartCategory : public records::Record {
  VELOCARE_RECORD(MiniPartCategory, 40, VELOCARE_MINI_PART_CATEGORY_FIELDS);
};

}  // namespace MiniDataTypes

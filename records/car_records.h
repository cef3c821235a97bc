// Catalogue records of cars and their looks: cars, makes, brands, classes, colours, wraps
// and car pieces.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// Key: `brand_id`. Wrapped by `Brand`; `brand_id` is what wheel, tyre and part records name in
// their own `brand_id`.
// clang-format off
#define VELOCARE_MINI_BRAND_FIELDS(X) \
  X(1, brand_id, int32, kAlways) \
  X(2, brand_description, string, kWhenNotDefault) \
  X(3, brand_name, string, kWhenNotDefault) \
  X(4, field_name, string, kWhenNotDefault)
// clang-format on
class MiniBrand : public records::Record {
  VELOCARE_RECORD(MiniBrand, 1, VELOCARE_MINI_BRAND_FIELDS);
};

// Key: `car_id`. Wrapped by `Car`. Field number 53 is not used.
// clang-format off
#define VELOCARE_MINI_CAR_FIELDS(X) \
  X(1, car_id, int32, kAlways) \
  X(2, is_purchasable, bool, kWhenNotDefault) \
  X(3, curb_weight, double, kWhenNotDefault) \
  X(4, max_et, double, kWhenNotDefault) \
  X(5, min_et, double, kWhenNotDefault) \
  X(6, speed_rating, double, kWhenNotDefault) \
  X(7, stock_weight, double, kWhenNotDefault) \
  X(8, blinkers_id, int32, kWhenNotDefault) \
  X(9, body_id, int32, kWhenNotDefault) \
  X(10, brakes_id, int32, kWhenNotDefault) \
  X(11, bumper_id, int32, kWhenNotDefault) \
  X(12, bumper_rear_id, int32, kWhenNotDefault) \
  X(13, car_class_id, int32, kWhenNotDefault) \
  X(14, center_scoops_id, int32, kWhenNotDefault) \
  X(15, coin_price, int32, kWhenNotDefault) \
  X(16, default_sidewall_size, int32, kWhenNotDefault) \
  X(17, delivery_cost, int32, kWhenNotDefault) \
  X(18, delivery_time, int32, kWhenNotDefault) \
  X(19, fender_trim_id, int32, kWhenNotDefault) \
  X(20, gear_box_id, int32, kWhenNotDefault) \
  X(21, graphics_id, int32, kWhenNotDefault) \
  X(22, grille_id, int32, kWhenNotDefault) \
  X(23, headlight_eyelids_id, int32, kWhenNotDefault) \
  X(24, headlights_id, int32, kWhenNotDefault) \
  X(25, hood_back_effect_id, int32, kWhenNotDefault) \
  X(26, hood_id, int32, kWhenNotDefault) \
  X(27, hood_pins_id, int32, kWhenNotDefault) \
  X(28, max_hp_diff, int32, kWhenNotDefault) \
  X(29, max_risk, int32, kWhenNotDefault) \
  X(30, max_weight_diff, int32, kWhenNotDefault) \
  X(31, point_price, int32, kWhenNotDefault) \
  X(32, rear_effect_id, int32, kWhenNotDefault) \
  X(33, rear_spoiler_id, int32, kWhenNotDefault) \
  X(34, repair_time, int32, kWhenNotDefault) \
  X(35, repair_time_cost, int32, kWhenNotDefault) \
  X(36, roof_trim_id, int32, kWhenNotDefault) \
  X(37, side_scoops_id, int32, kWhenNotDefault) \
  X(38, side_skirts_id, int32, kWhenNotDefault) \
  X(39, side_trim_effects_id, int32, kWhenNotDefault) \
  X(40, sidewall_wheel_size_limit, int32, kWhenNotDefault) \
  X(41, sound_id, int32, kWhenNotDefault) \
  X(42, springs_and_shocks_id, int32, kWhenNotDefault) \
  X(43, taillights_id, int32, kWhenNotDefault) \
  X(44, tires_id, int32, kWhenNotDefault) \
  X(45, trunk_id, int32, kWhenNotDefault) \
  X(46, unity_crc, int32, kWhenNotDefault) \
  X(47, weight_reduction_id, int32, kWhenNotDefault) \
  X(48, wheels_id, int32, kWhenNotDefault) \
  X(49, year, int32, kWhenNotDefault) \
  X(50, asset_version, int32, kWhenNotDefault) \
  X(51, download_priority, int32, kWhenNotDefault) \
  X(52, engine_id, int32, kWhenNotDefault) \
  X(54, make_id, int32, kWhenNotDefault) \
  X(55, drive_type, string, kWhenNotDefault) \
  X(56, model, string, kWhenNotDefault) \
  X(57, origin, string, kWhenNotDefault) \
  X(58, max_stress, int32, kWhenNotDefault) \
  X(59, start_date, int64, kWhenNotDefault) \
  X(60, end_date, int64, kWhenNotDefault) \
  X(61, points_only, bool, kWhenNotDefault) \
  X(62, stock_perfect_launch_rpm, int32, kWhenNotDefault) \
  X(63, is_new_until_date, int64, kWhenNotDefault) \
  X(64, points_only_on_new, bool, kWhenNotDefault) \
  X(65, img_version, int32, kWhenNotDefault) \
  X(66, wrap_id, int32, kWhenNotDefault) \
  X(67, special_notes, string, kWhenNotDefault) \
  X(68, lock_paint, bool, kWhenNotDefault) \
  X(69, front_wheel_offset, int32, kWhenNotDefault) \
  X(70, rear_wheel_offset, int32, kWhenNotDefault)
// clang-format on
class MiniCar : public records::Record {
  VELOCARE_RECORD(MiniCar, 2, VELOCARE_MINI_CAR_FIELDS);
};

// Key: `car_class_id`. Wrapped by `CarClass`. Field number 2 is not used.
// clang-format off
#define VELOCARE_MINI_CAR_CLASS_FIELDS(X) \
  X(1, car_class_id, int32, kAlways) \
  X(3, color, string, kWhenNotDefault) \
  X(4, name, string, kWhenNotDefault) \
  X(5, sort_order, int32, kWhenNotDefault) \
  X(6, win_prize, int32, kWhenNotDefault) \
  X(7, lose_prize, int32, kWhenNotDefault) \
  X(8, register_cost, int32, kWhenNotDefault) \
  X(9, convert_min_ep, int32, kWhenNotDefault)
// clang-format on
class MiniCarClass : public records::Record {
  VELOCARE_RECORD(MiniCarClass, 3, VELOCARE_MINI_CAR_CLASS_FIELDS);
};

// Key: `car_color_id`. Wrapped by `CarColor`; `hex_value` is the colour as hexadecimal text,
// `car_id` limits the colour to one car (0: the colour applies to every car), `override_material`
// names a material that replaces the standard paint (empty for none).
// clang-format off
#define VELOCARE_MINI_CAR_COLOR_FIELDS(X) \
  X(1, car_color_id, int32, kAlways) \
  X(2, coin_price, int32, kWhenNotDefault) \
  X(3, point_price, int32, kWhenNotDefault) \
  X(4, car_id, int32, kWhenNotDefault) \
  X(5, sort_order, int32, kWhenNotDefault) \
  X(6, hex_value, string, kWhenNotDefault) \
  X(7, override_material, string, kWhenNotDefault) \
  X(8, is_purchasable, bool, kWhenNotDefault) \
  X(9, name, string, kWhenNotDefault)
// clang-format on
class MiniCarColor : public records::Record {
  VELOCARE_RECORD(MiniCarColor, 4, VELOCARE_MINI_CAR_COLOR_FIELDS);
};

// Key: `make_id`. Wrapped by `CarMake`. Unlike most records its key is written only when it is not
// 0.
// clang-format off
#define VELOCARE_MINI_CAR_MAKE_FIELDS(X) \
  X(1, make_id, int32, kWhenNotDefault) \
  X(2, name, string, kWhenNotDefault) \
  X(3, thumb_version, int32, kWhenNotDefault)
// clang-format on
class MiniCarMake : public records::Record {
  VELOCARE_RECORD(MiniCarMake, 5, VELOCARE_MINI_CAR_MAKE_FIELDS);
};

// Key: `car_id` (one record per car). Wrapped by `CarPiece`: `number_of_pieces` is the number of
// pieces of that car a player must hold to complete it, `img_version` an image version.
// clang-format off
#define VELOCARE_MINI_CAR_PIECE_FIELDS(X) \
  X(1, car_id, int32, kAlways) \
  X(2, number_of_pieces, int32, kWhenNotDefault) \
  X(3, img_version, int32, kWhenNotDefault)
// clang-format on
class MiniCarPiece : public records::Record {
  VELOCARE_RECORD(MiniCarPiece, 8, VELOCARE_MINI_CAR_PIECE_FIELDS);
};

// Key: `car_wrap_id`. Wrapped by `CarWrap`; `car_id` names a car, `windshield_gfx` selects the
// wrap's windshield graphics and `asset_version` is the version of its downloadable asset.
// clang-format off
#define VELOCARE_MINI_CAR_WRAP_FIELDS(X) \
  X(1, car_wrap_id, int32, kAlways) \
  X(2, car_id, int32, kWhenNotDefault) \
  X(3, windshield_gfx, int32, kWhenNotDefault) \
  X(4, sort_order, int32, kWhenNotDefault) \
  X(5, coin_price, int32, kWhenNotDefault) \
  X(6, point_price, int32, kWhenNotDefault) \
  X(7, is_purchasable, bool, kWhenNotDefault) \
  X(8, asset_version, int32, kWhenNotDefault)
// clang-format on
class MiniCarWrap : public records::Record {
  VELOCARE_RECORD(MiniCarWrap, 9, VELOCARE_MINI_CAR_WRAP_FIELDS);
};

}  // namespace MiniDataTypes

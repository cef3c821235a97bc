/*
 * Describes seven record types as tables, so that generic record code can handle their columns
 * without code written for each type. Each row ties a column number and a text name to a write
 * rule and a pointer to the member that holds the value. A Fields method returns a view of its own
 * constant table; it reads no record and changes nothing. Numbers are unique and ascending within
 * a table, but they have meaning only there: car_id is 1 in MiniCar, 2 in MiniCarWrap and 4 in
 * MiniCarColor.
 */
#include "records/car_records.h"

namespace MiniDataTypes {

using records::WriteRule;

// The table sits inside a member function, so it can name the record's members even where they are
// not public. The text name in each row is the member name without its trailing underscore. The
// compiler doesn't check that the two agree, so a row copied for a new column needs its number,
// name and pointer changed together.
std::span<const records::Field<MiniBrand>> MiniBrand::Fields() {
  // The static storage is required: the method returns a view and not a copy, so an ordinary local
  // array would be gone before the caller could read it. Being constexpr, the table needs no
  // set-up on the first call.
  static constexpr records::Field<MiniBrand> kFields[] = {
      {1, "brand_id", WriteRule::kAlways, &MiniBrand::brand_id_},
      {2, "brand_description", WriteRule::kWhenNotDefault, &MiniBrand::brand_description_},
      {3, "brand_name", WriteRule::kWhenNotDefault, &MiniBrand::brand_name_},
      {4, "field_name", WriteRule::kWhenNotDefault, &MiniBrand::field_name_},
  };
  // The span takes its length from the array, here 4, so adding a row needs no separate count to
  // be updated.
  return kFields;
}

// This is the largest table, with 69 rows numbered up to 70, because 53 is not used. A row's place
// therefore doesn't give its number: index 51 holds number 52, but index 52 holds number 54. Code
// looking for a column has to compare the number stored in the row.
std::span<const records::Field<MiniCar>> MiniCar::Fields() {
  // Just car_id is kAlways; the other 68 columns are kWhenNotDefault, so a reader can't expect
  // them to be present in the written data. Several columns carry the same names as the keys of
  // other records here, such as car_class_id at 13 and make_id at 54, both of which are number 1
  // in their own tables.
  static constexpr records::Field<MiniCar> kFields[] = {
      {1, "car_id", WriteRule::kAlways, &MiniCar::car_id_},
      {2, "is_purchasable", WriteRule::kWhenNotDefault, &MiniCar::is_purchasable_},
      {3, "curb_weight", WriteRule::kWhenNotDefault, &MiniCar::curb_weight_},
      {4, "max_et", WriteRule::kWhenNotDefault, &MiniCar::max_et_},
      {5, "min_et", WriteRule::kWhenNotDefault, &MiniCar::min_et_},
      {6, "speed_rating", WriteRule::kWhenNotDefault, &MiniCar::speed_rating_},
      {7, "stock_weight", WriteRule::kWhenNotDefault, &MiniCar::stock_weight_},
      {8, "blinkers_id", WriteRule::kWhenNotDefault, &MiniCar::blinkers_id_},
      {9, "body_id", WriteRule::kWhenNotDefault, &MiniCar::body_id_},
      {10, "brakes_id", WriteRule::kWhenNotDefault, &MiniCar::brakes_id_},
      {11, "bumper_id", WriteRule::kWhenNotDefault, &MiniCar::bumper_id_},
      {12, "bumper_rear_id", WriteRule::kWhenNotDefault, &MiniCar::bumper_rear_id_},
      {13, "car_class_id", WriteRule::kWhenNotDefault, &MiniCar::car_class_id_},
      {14, "center_scoops_id", WriteRule::kWhenNotDefault, &MiniCar::center_scoops_id_},
      {15, "coin_price", WriteRule::kWhenNotDefault, &MiniCar::coin_price_},
      {16, "default_sidewall_size", WriteRule::kWhenNotDefault, &MiniCar::default_sidewall_size_},
      {17, "delivery_cost", WriteRule::kWhenNotDefault, &MiniCar::delivery_cost_},
      {18, "delivery_time", WriteRule::kWhenNotDefault, &MiniCar::delivery_time_},
      {19, "fender_trim_id", WriteRule::kWhenNotDefault, &MiniCar::fender_trim_id_},
      {20, "gear_box_id", WriteRule::kWhenNotDefault, &MiniCar::gear_box_id_},
      {21, "graphics_id", WriteRule::kWhenNotDefault, &MiniCar::graphics_id_},
      {22, "grille_id", WriteRule::kWhenNotDefault, &MiniCar::grille_id_},
      {23, "headlight_eyelids_id", WriteRule::kWhenNotDefault, &MiniCar::headlight_eyelids_id_},
      {24, "headlights_id", WriteRule::kWhenNotDefault, &MiniCar::headlights_id_},
      {25, "hood_back_effect_id", WriteRule::kWhenNotDefault, &MiniCar::hood_back_effect_id_},
      {26, "hood_id", WriteRule::kWhenNotDefault, &MiniCar::hood_id_},
      {27, "hood_pins_id", WriteRule::kWhenNotDefault, &MiniCar::hood_pins_id_},
      {28, "max_hp_diff", WriteRule::kWhenNotDefault, &MiniCar::max_hp_diff_},
      {29, "max_risk", WriteRule::kWhenNotDefault, &MiniCar::max_risk_},
      {30, "max_weight_diff", WriteRule::kWhenNotDefault, &MiniCar::max_weight_diff_},
      {31, "point_price", WriteRule::kWhenNotDefault, &MiniCar::point_price_},
      {32, "rear_effect_id", WriteRule::kWhenNotDefault, &MiniCar::rear_effect_id_},
      {33, "rear_spoiler_id", WriteRule::kWhenNotDefault, &MiniCar::rear_spoiler_id_},
      {34, "repair_time", WriteRule::kWhenNotDefault, &MiniCar::repair_time_},
      {35, "repair_time_cost", WriteRule::kWhenNotDefault, &MiniCar::repair_time_cost_},
      {36, "roof_trim_id", WriteRule::kWhenNotDefault, &MiniCar::roof_trim_id_},
      {37, "side_scoops_id", WriteRule::kWhenNotDefault, &MiniCar::side_scoops_id_},
      {38, "side_skirts_id", WriteRule::kWhenNotDefault, &MiniCar::side_skirts_id_},
      {39, "side_trim_effects_id", WriteRule::kWhenNotDefault, &MiniCar::side_trim_effects_id_},
      {40, "sidewall_wheel_size_limit", WriteRule::kWhenNotDefault,
       &MiniCar::sidewall_wheel_size_limit_},
      {41, "sound_id", WriteRule::kWhenNotDefault, &MiniCar::sound_id_},
      {42, "springs_and_shocks_id", WriteRule::kWhenNotDefault, &MiniCar::springs_and_shocks_id_},
      {43, "taillights_id", WriteRule::kWhenNotDefault, &MiniCar::taillights_id_},
      {44, "tires_id", WriteRule::kWhenNotDefault, &MiniCar::tires_id_},
      {45, "trunk_id", WriteRule::kWhenNotDefault, &MiniCar::trunk_id_},
      {46, "unity_crc", WriteRule::kWhenNotDefault, &MiniCar::unity_crc_},
      {47, "weight_reduction_id", WriteRule::kWhenNotDefault, &MiniCar::weight_reduction_id_},
      {48, "wheels_id", WriteRule::kWhenNotDefault, &MiniCar::wheels_id_},
      {49, "year", WriteRule::kWhenNotDefault, &MiniCar::year_},
      {50, "asset_version", WriteRule::kWhenNotDefault, &MiniCar::asset_version_},
      {51, "download_priority", WriteRule::kWhenNotDefault, &MiniCar::download_priority_},
      {52, "engine_id", WriteRule::kWhenNotDefault, &MiniCar::engine_id_},
      {54, "make_id", WriteRule::kWhenNotDefault, &MiniCar::make_id_},
      {55, "drive_type", WriteRule::kWhenNotDefault, &MiniCar::drive_type_},
      {56, "model", WriteRule::kWhenNotDefault, &MiniCar::model_},
      {57, "origin", WriteRule::kWhenNotDefault, &MiniCar::origin_},
      {58, "max_stress", WriteRule::kWhenNotDefault, &MiniCar::max_stress_},
      {59, "start_date", WriteRule::kWhenNotDefault, &MiniCar::start_date_},
      {60, "end_date", WriteRule::kWhenNotDefault, &MiniCar::end_date_},
      {61, "points_only", WriteRule::kWhenNotDefault, &MiniCar::points_only_},
      {62, "stock_perfect_launch_rpm", WriteRule::kWhenNotDefault,
       &MiniCar::stock_perfect_launch_rpm_},
      {63, "is_new_until_date", WriteRule::kWhenNotDefault, &MiniCar::is_new_until_date_},
      {64, "points_only_on_new", WriteRule::kWhenNotDefault, &MiniCar::points_only_on_new_},
      {65, "img_version", WriteRule::kWhenNotDefault, &MiniCar::img_version_},
      {66, "wrap_id", WriteRule::kWhenNotDefault, &MiniCar::wrap_id_},
      {67, "special_notes", WriteRule::kWhenNotDefault, &MiniCar::special_notes_},
      {68, "lock_paint", WriteRule::kWhenNotDefault, &MiniCar::lock_paint_},
      {69, "front_wheel_offset", WriteRule::kWhenNotDefault, &MiniCar::front_wheel_offset_},
      {70, "rear_wheel_offset", WriteRule::kWhenNotDefault, &MiniCar::rear_wheel_offset_},
  };
  // The view has no owner and points to storage that lasts for the whole program, so callers may
  // keep it but must not free it.
  return kFields;
}

// Number 2 is not used, so the table has 8 rows numbered up to 9, and place and number part from
// the second row on: index 1 holds number 3. Numbers are written out in each row, so removing or
// moving a row leaves the others' numbers unchanged.
std::span<const records::Field<MiniCarClass>> MiniCarClass::Fields() {
  static constexpr records::Field<MiniCarClass> kFields[] = {
      {1, "car_class_id", WriteRule::kAlways, &MiniCarClass::car_class_id_},
      {3, "color", WriteRule::kWhenNotDefault, &MiniCarClass::color_},
      {4, "name", WriteRule::kWhenNotDefault, &MiniCarClass::name_},
      {5, "sort_order", WriteRule::kWhenNotDefault, &MiniCarClass::sort_order_},
      {6, "win_prize", WriteRule::kWhenNotDefault, &MiniCarClass::win_prize_},
      {7, "lose_prize", WriteRule::kWhenNotDefault, &MiniCarClass::lose_prize_},
      {8, "register_cost", WriteRule::kWhenNotDefault, &MiniCarClass::register_cost_},
      {9, "convert_min_ep", WriteRule::kWhenNotDefault, &MiniCarClass::convert_min_ep_},
  };
  return kFields;
}

// The record has its own key, car_color_id, and names its car in a separate column, so several
// colours can belong to one car. Columns shared by name with MiniCar have other numbers here:
// coin_price is 2 instead of 15, and is_purchasable is 8 instead of 2. Rows can't be copied
// between the tables unchanged, since the member pointers also name the class.
std::span<const records::Field<MiniCarColor>> MiniCarColor::Fields() {
  static constexpr records::Field<MiniCarColor> kFields[] = {
      {1, "car_color_id", WriteRule::kAlways, &MiniCarColor::car_color_id_},
      {2, "coin_price", WriteRule::kWhenNotDefault, &MiniCarColor::coin_price_},
      {3, "point_price", WriteRule::kWhenNotDefault, &MiniCarColor::point_price_},
      {4, "car_id", WriteRule::kWhenNotDefault, &MiniCarColor::car_id_},
      {5, "sort_order", WriteRule::kWhenNotDefault, &MiniCarColor::sort_order_},
      {6, "hex_value", WriteRule::kWhenNotDefault, &MiniCarColor::hex_value_},
      {7, "override_material", WriteRule::kWhenNotDefault, &MiniCarColor::override_material_},
      {8, "is_purchasable", WriteRule::kWhenNotDefault, &MiniCarColor::is_purchasable_},
      {9, "name", WriteRule::kWhenNotDefault, &MiniCarColor::name_},
  };
  return kFields;
}

// Unlike the other six tables, this one has no kAlways row: even make_id is kWhenNotDefault. Code
// that reads a written make should therefore not count on the id being present when it has its
// default value.
std::span<const records::Field<MiniCarMake>> MiniCarMake::Fields() {
  static constexpr records::Field<MiniCarMake> kFields[] = {
      {1, "make_id", WriteRule::kWhenNotDefault, &MiniCarMake::make_id_},
      {2, "name", WriteRule::kWhenNotDefault, &MiniCarMake::name_},
      {3, "thumb_version", WriteRule::kWhenNotDefault, &MiniCarMake::thumb_version_},
  };
  return kFields;
}

// The key is the car's own id and not a separate piece id, so a record holds a count for one car
// and not a single piece.
std::span<const records::Field<MiniCarPiece>> MiniCarPiece::Fields() {
  static constexpr records::Field<MiniCarPiece> kFields[] = {
      {1, "car_id", WriteRule::kAlways, &MiniCarPiece::car_id_},
      {2, "number_of_pieces", WriteRule::kWhenNotDefault, &MiniCarPiece::number_of_pieces_},
      {3, "img_version", WriteRule::kWhenNotDefault, &MiniCarPiece::img_version_},
  };
  return kFields;
}

// As with colours, the wrap has its own key and car_id is an ordinary column, here number 2. That
// makes car_id kWhenNotDefault, while in MiniCar and MiniCarPiece, where it is the key, it is
// kAlways.
std::span<const records::Field<MiniCarWrap>> MiniCarWrap::Fields() {
  static constexpr records::Field<MiniCarWrap> kFields[] = {
      {1, "car_wrap_id", WriteRule::kAlways, &MiniCarWrap::car_wrap_id_},
      {2, "car_id", WriteRule::kWhenNotDefault, &MiniCarWrap::car_id_},
      {3, "windshield_gfx", WriteRule::kWhenNotDefault, &MiniCarWrap::windshield_gfx_},
      {4, "sort_order", WriteRule::kWhenNotDefault, &MiniCarWrap::sort_order_},
      {5, "coin_price", WriteRule::kWhenNotDefault, &MiniCarWrap::coin_price_},
      {6, "point_price", WriteRule::kWhenNotDefault, &MiniCarWrap::point_price_},
      {7, "is_purchasable", WriteRule::kWhenNotDefault, &MiniCarWrap::is_purchasable_},
      {8, "asset_version", WriteRule::kWhenNotDefault, &MiniCarWrap::asset_version_},
  };
  // Like the other tables, this one is shared by all records of its type; the values stay in the
  // records and are reached through the member pointers.
  return kFields;
}

}  // namespace MiniDataTypes

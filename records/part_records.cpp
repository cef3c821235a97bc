/*
 * Describes car parts, engine parts, their balance figures, kits and part categories as constant
 * field tables for the record codec. Each table lists one type's fields in rising number order
 * with a name, a write rule and a pointer to member; code that walks the list reaches only members
 * that have an entry. `MySerializer` picks the type by its key, for example 6 for `MiniCarPart`
 * and 15 for `MiniEnginePart`. `MiniKit` and `MiniPartCategory` always write their first field;
 * the other four types omit whatever is at its default, ids included.
 */
#include "records/part_records.h"

namespace MiniDataTypes {

using records::WriteRule;

// Number 17 is skipped, so index 16 holds number 18 (`unity_crc`), and from there on the number is
// two more than the index. Give a new field a number above 34 rather than filling the gap: data
// that already carries a 17 would otherwise be read as the new field. Since `part_id` is not
// always written, a part without field 1 has the default id and is not malformed for that reason.
std::span<const records::Field<MiniCarPart>> MiniCarPart::Fields() {
  // The table is initialised at compile time, so it is ready even if a static initialiser
  // elsewhere calls `Fields()`, and no first call has to build it. Each entry must therefore stay
  // a constant expression.
  static constexpr records::Field<MiniCarPart> kFields[] = {
      {1, "part_id", WriteRule::kWhenNotDefault, &MiniCarPart::part_id_},
      {2, "type", WriteRule::kWhenNotDefault, &MiniCarPart::type_},
      {3, "is_purchasable", WriteRule::kWhenNotDefault, &MiniCarPart::is_purchasable_},
      {4, "car_id", WriteRule::kWhenNotDefault, &MiniCarPart::car_id_},
      {5, "grip_increase", WriteRule::kWhenNotDefault, &MiniCarPart::grip_increase_},
      {6, "radius", WriteRule::kWhenNotDefault, &MiniCarPart::radius_},
      {7, "risk_of_damage", WriteRule::kWhenNotDefault, &MiniCarPart::risk_of_damage_},
      {8, "weight", WriteRule::kWhenNotDefault, &MiniCarPart::weight_},
      {9, "material", WriteRule::kWhenNotDefault, &MiniCarPart::material_},
      {10, "brand_id", WriteRule::kWhenNotDefault, &MiniCarPart::brand_id_},
      {11, "coin_price", WriteRule::kWhenNotDefault, &MiniCarPart::coin_price_},
      {12, "drag_rating", WriteRule::kWhenNotDefault, &MiniCarPart::drag_rating_},
      {13, "install_time", WriteRule::kWhenNotDefault, &MiniCarPart::install_time_},
      {14, "install_time_cost", WriteRule::kWhenNotDefault, &MiniCarPart::install_time_cost_},
      {15, "kit_id", WriteRule::kWhenNotDefault, &MiniCarPart::kit_id_},
      {16, "point_price", WriteRule::kWhenNotDefault, &MiniCarPart::point_price_},
      {18, "unity_crc", WriteRule::kWhenNotDefault, &MiniCarPart::unity_crc_},
      {19, "wheel_size", WriteRule::kWhenNotDefault, &MiniCarPart::wheel_size_},
      {20, "asset_version", WriteRule::kWhenNotDefault, &MiniCarPart::asset_version_},
      {21, "display_id", WriteRule::kWhenNotDefault, &MiniCarPart::display_id_},
      {22, "download_priority", WriteRule::kWhenNotDefault, &MiniCarPart::download_priority_},
      {23, "part_category_id", WriteRule::kWhenNotDefault, &MiniCarPart::part_category_id_},
      {24, "size", WriteRule::kWhenNotDefault, &MiniCarPart::size_},
      {25, "sort_order", WriteRule::kWhenNotDefault, &MiniCarPart::sort_order_},
      {26, "stage", WriteRule::kWhenNotDefault, &MiniCarPart::stage_},
      {27, "disabled_subparts", WriteRule::kWhenNotDefault, &MiniCarPart::disabled_subparts_},
      {28, "name", WriteRule::kWhenNotDefault, &MiniCarPart::name_},
      {29, "part_description", WriteRule::kWhenNotDefault, &MiniCarPart::part_description_},
      {30, "is_new_until_date", WriteRule::kWhenNotDefault, &MiniCarPart::is_new_until_date_},
      {31, "springiness", WriteRule::kWhenNotDefault, &MiniCarPart::springiness_},
      {32, "start_date", WriteRule::kWhenNotDefault, &MiniCarPart::start_date_},
      {33, "end_date", WriteRule::kWhenNotDefault, &MiniCarPart::end_date_},
      {34, "img_version", WriteRule::kWhenNotDefault, &MiniCarPart::img_version_},
  };
  // Callers may keep the span for as long as the program runs, and its const elements stop them
  // from changing a table that all users share.
  return kFields;
}

// `part_id` comes last, as field 4, although it is field 1 in `MiniCarPart`. If only
// `percent_hp_gain` and `part_id` differ from their defaults, just fields 1 and 4 are written; the
// two missing percentages then mean the default, not an incomplete record.
std::span<const records::Field<MiniCarPartBalance>> MiniCarPartBalance::Fields() {
  static constexpr records::Field<MiniCarPartBalance> kFields[] = {
      {1, "percent_hp_gain", WriteRule::kWhenNotDefault, &MiniCarPartBalance::percent_hp_gain_},
      {2, "percent_increase_risk_of_damage", WriteRule::kWhenNotDefault,
       &MiniCarPartBalance::percent_increase_risk_of_damage_},
      {3, "percent_weight_gain", WriteRule::kWhenNotDefault,
       &MiniCarPartBalance::percent_weight_gain_},
      {4, "part_id", WriteRule::kWhenNotDefault, &MiniCarPartBalance::part_id_},
  };
  return kFields;
}

// Shares many field names with `MiniCarPart` but not its numbering. `risk_of_damage` (7), `weight`
// (8), `brand_id` (10) and `coin_price` (11) agree, while `part_id` is 3 here and 1 there,
// `install_time` 12 against 13, and `kit_id` 14 against 15. An entry copied from one table to the
// other needs its number checked as well as its member pointer.
std::span<const records::Field<MiniEnginePart>> MiniEnginePart::Fields() {
  // Numbers 1 to 30 have no gap, so here a number is its index plus 1. Code must not rely on that,
  // because the table of `MiniCarPart` breaks the pattern.
  static constexpr records::Field<MiniEnginePart> kFields[] = {
      {1, "engine_id", WriteRule::kWhenNotDefault, &MiniEnginePart::engine_id_},
      {2, "type", WriteRule::kWhenNotDefault, &MiniEnginePart::type_},
      {3, "part_id", WriteRule::kWhenNotDefault, &MiniEnginePart::part_id_},
      {4, "is_purchasable", WriteRule::kWhenNotDefault, &MiniEnginePart::is_purchasable_},
      {5, "bottle_size", WriteRule::kWhenNotDefault, &MiniEnginePart::bottle_size_},
      {6, "hp", WriteRule::kWhenNotDefault, &MiniEnginePart::hp_},
      {7, "risk_of_damage", WriteRule::kWhenNotDefault, &MiniEnginePart::risk_of_damage_},
      {8, "weight", WriteRule::kWhenNotDefault, &MiniEnginePart::weight_},
      {9, "shift_delay", WriteRule::kWhenNotDefault, &MiniEnginePart::shift_delay_},
      {10, "brand_id", WriteRule::kWhenNotDefault, &MiniEnginePart::brand_id_},
      {11, "coin_price", WriteRule::kWhenNotDefault, &MiniEnginePart::coin_price_},
      {12, "install_time", WriteRule::kWhenNotDefault, &MiniEnginePart::install_time_},
      {13, "install_time_cost", WriteRule::kWhenNotDefault, &MiniEnginePart::install_time_cost_},
      {14, "kit_id", WriteRule::kWhenNotDefault, &MiniEnginePart::kit_id_},
      {15, "point_price", WriteRule::kWhenNotDefault, &MiniEnginePart::point_price_},
      {16, "sound_id", WriteRule::kWhenNotDefault, &MiniEnginePart::sound_id_},
      {17, "asset_version", WriteRule::kWhenNotDefault, &MiniEnginePart::asset_version_},
      {18, "boost_increase", WriteRule::kWhenNotDefault, &MiniEnginePart::boost_increase_},
      {19, "compression_level", WriteRule::kWhenNotDefault, &MiniEnginePart::compression_level_},
      {20, "display_id", WriteRule::kWhenNotDefault, &MiniEnginePart::display_id_},
      {21, "part_category_id", WriteRule::kWhenNotDefault, &MiniEnginePart::part_category_id_},
      {22, "shot_size", WriteRule::kWhenNotDefault, &MiniEnginePart::shot_size_},
      {23, "sort_order", WriteRule::kWhenNotDefault, &MiniEnginePart::sort_order_},
      {24, "stage", WriteRule::kWhenNotDefault, &MiniEnginePart::stage_},
      {25, "name", WriteRule::kWhenNotDefault, &MiniEnginePart::name_},
      {26, "part_description", WriteRule::kWhenNotDefault, &MiniEnginePart::part_description_},
      {27, "is_new_until_date", WriteRule::kWhenNotDefault, &MiniEnginePart::is_new_until_date_},
      {28, "start_date", WriteRule::kWhenNotDefault, &MiniEnginePart::start_date_},
      {29, "end_date", WriteRule::kWhenNotDefault, &MiniEnginePart::end_date_},
      {30, "img_version", WriteRule::kWhenNotDefault, &MiniEnginePart::img_version_},
  };
  return kFields;
}

// Has the same four numbers, names and rules as `MiniCarPartBalance`, yet needs its own table
// because a pointer to member belongs to one class. The field numbers in the bytes do not show
// which of the two types was written, so the reader has to be given the right key: 16 here, 7 for
// the car part form.
std::span<const records::Field<MiniEnginePartBalance>> MiniEnginePartBalance::Fields() {
  static constexpr records::Field<MiniEnginePartBalance> kFields[] = {
      {1, "percent_hp_gain", WriteRule::kWhenNotDefault, &MiniEnginePartBalance::percent_hp_gain_},
      {2, "percent_increase_risk_of_damage", WriteRule::kWhenNotDefault,
       &MiniEnginePartBalance::percent_increase_risk_of_damage_},
      {3, "percent_weight_gain", WriteRule::kWhenNotDefault,
       &MiniEnginePartBalance::percent_weight_gain_},
      {4, "part_id", WriteRule::kWhenNotDefault, &MiniEnginePartBalance::part_id_},
  };
  return kFields;
}

// `kit_id` is written even at its default, whereas the `kit_id` of `MiniCarPart` and
// `MiniEnginePart` is then omitted. A kit thus always carries its id on the wire, while a part
// with no field for it has the default `kit_id`.
std::span<const records::Field<MiniKit>> MiniKit::Fields() {
  static constexpr records::Field<MiniKit> kFields[] = {
      {1, "kit_id", WriteRule::kAlways, &MiniKit::kit_id_},
      {2, "car_id", WriteRule::kWhenNotDefault, &MiniKit::car_id_},
      {3, "coin_price", WriteRule::kWhenNotDefault, &MiniKit::coin_price_},
      {4, "install_time", WriteRule::kWhenNotDefault, &MiniKit::install_time_},
      {5, "install_time_cost", WriteRule::kWhenNotDefault, &MiniKit::install_time_cost_},
      {6, "kit_parts_parent_category_id", WriteRule::kWhenNotDefault,
       &MiniKit::kit_parts_parent_category_id_},
      {7, "kit_type", WriteRule::kWhenNotDefault, &MiniKit::kit_type_},
      {8, "part_category_id", WriteRule::kWhenNotDefault, &MiniKit::part_category_id_},
      {9, "point_price", WriteRule::kWhenNotDefault, &MiniKit::point_price_},
      {10, "install_by_default", WriteRule::kWhenNotDefault, &MiniKit::install_by_default_},
      {11, "field_name", WriteRule::kWhenNotDefault, &MiniKit::field_name_},
      {12, "name", WriteRule::kWhenNotDefault, &MiniKit::name_},
      {13, "img_version", WriteRule::kWhenNotDefault, &MiniKit::img_version_},
  };
  return kFields;
}

// Number 6 is skipped, so index 5 holds number 7 (`upgradable`). `part_category_id` is always
// written, but `parent_part_category_id` is left out at its default, so a category whose parent
// was never set and one whose parent was set to the default id produce the same bytes.
std::span<const records::Field<MiniPartCategory>> MiniPartCategory::Fields() {
  static constexpr records::Field<MiniPartCategory> kFields[] = {
      {1, "part_category_id", WriteRule::kAlways, &MiniPartCategory::part_category_id_},
      {2, "asset_version", WriteRule::kWhenNotDefault, &MiniPartCategory::asset_version_},
      {3, "parent_part_category_id", WriteRule::kWhenNotDefault,
       &MiniPartCategory::parent_part_category_id_},
      {4, "part_category_type", WriteRule::kWhenNotDefault, &MiniPartCategory::part_category_type_},
      {5, "is_kit", WriteRule::kWhenNotDefault, &MiniPartCategory::is_kit_},
      {7, "upgradable", WriteRule::kWhenNotDefault, &MiniPartCategory::upgradable_},
      {8, "category_description", WriteRule::kWhenNotDefault,
       &MiniPartCategory::category_description_},
      {9, "field_name", WriteRule::kWhenNotDefault, &MiniPartCategory::field_name_},
      {10, "name", WriteRule::kWhenNotDefault, &MiniPartCategory::name_},
      {11, "img_filename", WriteRule::kWhenNotDefault, &MiniPartCategory::img_filename_},
      {12, "img_version", WriteRule::kWhenNotDefault, &MiniPartCategory::img_version_},
  };
  return kFields;
}

}  // namespace MiniDataTypes

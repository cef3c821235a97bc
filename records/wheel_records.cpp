/*
 * Ties each field of five record types to its wire number, name, write rule and the member that
 * holds its value. Code that walks such a table can read or write a record without knowing its
 * class. The tables are constant and hold no record data, so one serves all objects of its type.
 * Numbers, types and rules mirror the field lists in the header, and the two must change together.
 */
#include "records/wheel_records.h"

namespace MiniDataTypes {

using records::WriteRule;

// The number identifies a field in encoded data, so one already in use must keep its meaning. If 5
// and 7 were swapped, old data would load `stage` into `sort_order`, and as both are int32 no type
// mismatch would show it.
std::span<const records::Field<MiniTire>> MiniTire::Fields() {
  static constexpr records::Field<MiniTire> kFields[] = {
      {1, "tire_id", WriteRule::kAlways, &MiniTire::tire_id_},
      {2, "brand_id", WriteRule::kWhenNotDefault, &MiniTire::brand_id_},
      {3, "name", WriteRule::kWhenNotDefault, &MiniTire::name_},
      {4, "description", WriteRule::kWhenNotDefault, &MiniTire::description_},
      {5, "stage", WriteRule::kWhenNotDefault, &MiniTire::stage_},
      {6, "is_purchasable", WriteRule::kWhenNotDefault, &MiniTire::is_purchasable_},
      {7, "sort_order", WriteRule::kWhenNotDefault, &MiniTire::sort_order_},
      {8, "asset_version", WriteRule::kWhenNotDefault, &MiniTire::asset_version_},
      {9, "start_date", WriteRule::kWhenNotDefault, &MiniTire::start_date_},
      {10, "end_date", WriteRule::kWhenNotDefault, &MiniTire::end_date_},
      {11, "new_until_date", WriteRule::kWhenNotDefault, &MiniTire::new_until_date_},
      {12, "part_category_id", WriteRule::kWhenNotDefault, &MiniTire::part_category_id_},
  };
  // The span only points at the table, which outlives the call because `kFields` is static; an
  // ordinary local array would leave the caller a dangling view.
  return kFields;
}

std::span<const records::Field<MiniTireToCar>> MiniTireToCar::Fields() {
  // `weight` is a double, which Protocol Buffers sends as eight fixed bytes: its tag is 4 << 3 | 1
  // = 33, where an int32 with the same number would have 32.
  static constexpr records::Field<MiniTireToCar> kFields[] = {
      {1, "tire_id", WriteRule::kAlways, &MiniTireToCar::tire_id_},
      {2, "car_id", WriteRule::kAlways, &MiniTireToCar::car_id_},
      {3, "grip_increase", WriteRule::kWhenNotDefault, &MiniTireToCar::grip_increase_},
      {4, "weight", WriteRule::kWhenNotDefault, &MiniTireToCar::weight_},
      {5, "coin_price", WriteRule::kWhenNotDefault, &MiniTireToCar::coin_price_},
      {6, "point_price", WriteRule::kWhenNotDefault, &MiniTireToCar::point_price_},
  };
  return kFields;
}

// `unity_crc` is a signed int32, so a checksum with its top bit set is held as a negative number,
// which Protocol Buffers encodes as a ten-byte varint.
std::span<const records::Field<MiniUnityAsset>> MiniUnityAsset::Fields() {
  static constexpr records::Field<MiniUnityAsset> kFields[] = {
      {1, "unity_asset_id", WriteRule::kAlways, &MiniUnityAsset::unity_asset_id_},
      {2, "type", WriteRule::kWhenNotDefault, &MiniUnityAsset::type_},
      {3, "asset_version", WriteRule::kWhenNotDefault, &MiniUnityAsset::asset_version_},
      {4, "unity_crc", WriteRule::kWhenNotDefault, &MiniUnityAsset::unity_crc_},
      {5, "download_priority", WriteRule::kWhenNotDefault, &MiniUnityAsset::download_priority_},
      {6, "filename", WriteRule::kWhenNotDefault, &MiniUnityAsset::filename_},
      {7, "background_load", WriteRule::kWhenNotDefault, &MiniUnityAsset::background_load_},
  };
  return kFields;
}

// Fields 2 to 12 equal those of `MiniTire` in number, name and rule; the header takes both from
// one shared list, so a change there has to reach both tables.
std::span<const records::Field<MiniWheel>> MiniWheel::Fields() {
  static constexpr records::Field<MiniWheel> kFields[] = {
      {1, "wheel_id", WriteRule::kAlways, &MiniWheel::wheel_id_},
      {2, "brand_id", WriteRule::kWhenNotDefault, &MiniWheel::brand_id_},
      {3, "name", WriteRule::kWhenNotDefault, &MiniWheel::name_},
      {4, "description", WriteRule::kWhenNotDefault, &MiniWheel::description_},
      {5, "stage", WriteRule::kWhenNotDefault, &MiniWheel::stage_},
      {6, "is_purchasable", WriteRule::kWhenNotDefault, &MiniWheel::is_purchasable_},
      {7, "sort_order", WriteRule::kWhenNotDefault, &MiniWheel::sort_order_},
      {8, "asset_version", WriteRule::kWhenNotDefault, &MiniWheel::asset_version_},
      {9, "start_date", WriteRule::kWhenNotDefault, &MiniWheel::start_date_},
      {10, "end_date", WriteRule::kWhenNotDefault, &MiniWheel::end_date_},
      {11, "new_until_date", WriteRule::kWhenNotDefault, &MiniWheel::new_until_date_},
      {12, "part_category_id", WriteRule::kWhenNotDefault, &MiniWheel::part_category_id_},
  };
  return kFields;
}

// With numbers up to 15 each tag fits in one byte: 15 << 3 = 120 is below 0x80, while field 16
// would start at 128 and take two.
std::span<const records::Field<MiniWheelToCar>> MiniWheelToCar::Fields() {
  static constexpr records::Field<MiniWheelToCar> kFields[] = {
      {1, "wheel_id", WriteRule::kAlways, &MiniWheelToCar::wheel_id_},
      {2, "car_id", WriteRule::kAlways, &MiniWheelToCar::car_id_},
      {3, "offset", WriteRule::kWhenNotDefault, &MiniWheelToCar::offset_},
      {4, "weight", WriteRule::kWhenNotDefault, &MiniWheelToCar::weight_},
      {5, "min_diameter", WriteRule::kWhenNotDefault, &MiniWheelToCar::min_diameter_},
      {6, "max_diameter", WriteRule::kWhenNotDefault, &MiniWheelToCar::max_diameter_},
      {7, "min_width", WriteRule::kWhenNotDefault, &MiniWheelToCar::min_width_},
      {8, "max_width", WriteRule::kWhenNotDefault, &MiniWheelToCar::max_width_},
      {9, "min_height", WriteRule::kWhenNotDefault, &MiniWheelToCar::min_height_},
      {10, "max_height", WriteRule::kWhenNotDefault, &MiniWheelToCar::max_height_},
      {11, "coin_price", WriteRule::kWhenNotDefault, &MiniWheelToCar::coin_price_},
      {12, "point_price", WriteRule::kWhenNotDefault, &MiniWheelToCar::point_price_},
      {13, "min_asset_size", WriteRule::kWhenNotDefault, &MiniWheelToCar::min_asset_size_},
      {14, "max_asset_size", WriteRule::kWhenNotDefault, &MiniWheelToCar::max_asset_size_},
      {15, "diameter_steps", WriteRule::kWhenNotDefault, &MiniWheelToCar::diameter_steps_},
  };
  return kFields;
}

}  // namespace MiniDataTypes

// Catalogue records of wheels and tyres, how they fit each car, and the downloadable asset bundles.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// The fields of a wheel and of a tyre after their key, field 1.
// clang-format off
#define VELOCARE_WHEEL_OR_TIRE_FIELDS_AFTER_KEY(X) \
  X(2, brand_id, int32, kWhenNotDefault) \
  X(3, name, string, kWhenNotDefault) \
  X(4, description, string, kWhenNotDefault) \
  X(5, stage, int32, kWhenNotDefault) \
  X(6, is_purchasable, bool, kWhenNotDefault) \
  X(7, sort_order, int32, kWhenNotDefault) \
  X(8, asset_version, int32, kWhenNotDefault) \
  X(9, start_date, int64, kWhenNotDefault) \
  X(10, end_date, int64, kWhenNotDefault) \
  X(11, new_until_date, int64, kWhenNotDefault) \
  X(12, part_category_id, int32, kWhenNotDefault)
// clang-format on

// Key: `tire_id`. Wrapped by `Tire`. Same field numbers, types and rules as `MiniWheel`, with
// `tire_id` in place of `wheel_id`.
// clang-format off
#define VELOCARE_MINI_TIRE_FIELDS(X) \
  X(1, tire_id, int32, kAlways) \
  VELOCARE_WHEEL_OR_TIRE_FIELDS_AFTER_KEY(X)
// clang-format on
class MiniTire : public records::Record {
  VELOCARE_RECORD(MiniTire, 46, VELOCARE_MINI_TIRE_FIELDS);
};

// Key: the pair (`tire_id`, `car_id`), combined by the catalogue's tyre-to-car library into one
// composite key; both are always written. Wrapped by `TireToCar`: the tyre's `grip_increase` and
// `weight` on that car and its prices.
// clang-format off
#define VELOCARE_MINI_TIRE_TO_CAR_FIELDS(X) \
  X(1, tire_id, int32, kAlways) \
  X(2, car_id, int32, kAlways) \
  X(3, grip_increase, int32, kWhenNotDefault) \
  X(4, weight, double, kWhenNotDefault) \
  X(5, coin_price, int32, kWhenNotDefault) \
  X(6, point_price, int32, kWhenNotDefault)
// clang-format on
class MiniTireToCar : public records::Record {
  VELOCARE_RECORD(MiniTireToCar, 47, VELOCARE_MINI_TIRE_TO_CAR_FIELDS);
};

// Key: `unity_asset_id`. Wrapped by `UnityAsset`: one asset bundle with its `filename`,
// `asset_version`, checksum `unity_crc`, bundle `type`, `download_priority` and the
// `background_load` flag.
// clang-format off
#define VELOCARE_MINI_UNITY_ASSET_FIELDS(X) \
  X(1, unity_asset_id, int32, kAlways) \
  X(2, type, string, kWhenNotDefault) \
  X(3, asset_version, int32, kWhenNotDefault) \
  X(4, unity_crc, int32, kWhenNotDefault) \
  X(5, download_priority, int32, kWhenNotDefault) \
  X(6, filename, string, kWhenNotDefault) \
  X(7, background_load, bool, kWhenNotDefault)
// clang-format on
class MiniUnityAsset : public records::Record {
  VELOCARE_RECORD(MiniUnityAsset, 56, VELOCARE_MINI_UNITY_ASSET_FIELDS);
};

// Key: `wheel_id`. Wrapped by `Wheel`: brand (`brand_id`, a `MiniBrand`), listing (`name`,
// `description`, `sort_order`, `stage`), sale (`is_purchasable` and the time stamps `start_date`,
// `end_date`, `new_until_date`), `asset_version`, and its part category `part_category_id` (a
// `MiniPartCategory`).
// clang-format off
#define VELOCARE_MINI_WHEEL_FIELDS(X) \
  X(1, wheel_id, int32, kAlways) \
  VELOCARE_WHEEL_OR_TIRE_FIELDS_AFTER_KEY(X)
// clang-format on
class MiniWheel : public records::Record {
  VELOCARE_RECORD(MiniWheel, 60, VELOCARE_MINI_WHEEL_FIELDS);
};

// Key: the pair (`wheel_id`, `car_id`), combined by the catalogue's wheel-to-car library into one
// composite key; both are always written. Wrapped by `WheelToCar`: the wheel's `offset` and
// `weight` on that car, the allowed ranges of diameter, width and height (`min_diameter` to
// `max_diameter`, `min_width` to `max_width`, `min_height` to `max_height`), the asset size range
// (`min_asset_size`, `max_asset_size`), the diameter step `diameter_steps`, and the prices on that
// car.
// clang-format off
#define VELOCARE_MINI_WHEEL_TO_CAR_FIELDS(X) \
  X(1, wheel_id, int32, kAlways) \
  X(2, car_id, int32, kAlways) \
  X(3, offset, int32, kWhenNotDefault) \
  X(4, weight, double, kWhenNotDefault) \
  X(5, min_diameter, int32, kWhenNotDefault) \
  X(6, max_diameter, int32, kWhenNotDefault) \
  X(7, min_width, int32, kWhenNotDefault) \
  X(8, max_width, int32, kWhenNotDefault) \
  X(9, min_height, int32, kWhenNotDefault) \
  X(10, max_height, int32, kWhenNotDefault) \
  X(11, coin_price, int32, kWhenNotDefault) \
  X(12, point_price, int32, kWhenNotDefault) \
  X(13, min_asset_size, int32, kWhenNotDefault) \
  X(14, max_asset_size, int32, kWhenNotDefault) \
  X(15, diameter_steps, int32, kWhenNotDefault)
// clang-format on
class MiniWheelToCar : public records::Record {
  VELOCARE_RECORD(MiniWheelToCar, 62, VELOCARE_MINI_WHEEL_TO_CAR_FIELDS);
};

}  // namespace MiniDataTypes

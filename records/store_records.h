// Catalogue records of what the store sells and what the game gives away.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// Key: `boost_package_id`. Built into `BoostPackage`.
// clang-format off
#define VELOCARE_MINI_BOOST_PACKAGE_FIELDS(X) \
  X(1, boost_package_id, int32, kAlways) \
  X(2, quantity, int32, kWhenNotDefault) \
  X(3, coins, int32, kWhenNotDefault) \
  X(4, points, int32, kWhenNotDefault)
// clang-format on
class MiniBoostPackage : public records::Record {
  VELOCARE_RECORD(MiniBoostPackage, 0, VELOCARE_MINI_BOOST_PACKAGE_FIELDS);
};

// Key: `daily_login_bonus_id`. Built into `DailyLoginBonus`: `day` is the log-in day the bonus
// belongs to; `reward_type`, `reward_id` and `quantity` say what is given.
// clang-format off
#define VELOCARE_MINI_DAILY_LOGIN_BONUS_FIELDS(X) \
  X(1, daily_login_bonus_id, int32, kAlways) \
  X(2, day, int32, kWhenNotDefault) \
  X(3, reward_id, int32, kWhenNotDefault) \
  X(4, reward_type, int32, kWhenNotDefault) \
  X(5, quantity, int32, kWhenNotDefault)
// clang-format on
class MiniDailyLoginBonus : public records::Record {
  VELOCARE_RECORD(MiniDailyLoginBonus, 12, VELOCARE_MINI_DAILY_LOGIN_BONUS_FIELDS);
};

// Key: `limit`, the inventory size itself; `point_price` is what that size costs. Wrapped by
// `InventoryLimit`. Both fields are always written.
// clang-format off
#define VELOCARE_MINI_INVENTORY_LIMIT_FIELDS(X) \
  X(1, limit, int32, kAlways) \
  X(2, point_price, int32, kAlways)
// clang-format on
class MiniInventoryLimit : public records::Record {
  VELOCARE_RECORD(MiniInventoryLimit, 22, VELOCARE_MINI_INVENTORY_LIMIT_FIELDS);
};

// Key: `reward_item_id`. Wrapped by `MysteryBoxRewardCar`. `upgrade_engine_parts`,
// `upgrade_car_parts` and `upgrade_kits` are lists of ids written as text, the ids separated by
// commas; the catalogue model splits each at the commas and converts every piece to an integer.
// `upgrade_wheels` and `upgrade_tires` are passed on as text.
// clang-format off
#define VELOCARE_MINI_MYSTERY_BOX_REWARD_CAR_FIELDS(X) \
  X(1, reward_item_id, int32, kAlways) \
  X(2, car_id, int32, kWhenNotDefault) \
  X(3, car_color_id, int32, kWhenNotDefault) \
  X(4, car_wrap_id, int32, kWhenNotDefault) \
  X(5, upgrade_engine_parts, string, kWhenNotDefault) \
  X(6, upgrade_car_parts, string, kWhenNotDefault) \
  X(7, upgrade_kits, string, kWhenNotDefault) \
  X(8, upgrade_wheels, string, kWhenNotDefault) \
  X(9, upgrade_tires, string, kWhenNotDefault) \
  X(10, wheel_diameter, int32, kWhenNotDefault) \
  X(11, img_version, int32, kWhenNotDefault) \
  X(12, lock_wheels, bool, kWhenNotDefault) \
  X(13, lock_paint, bool, kWhenNotDefault) \
  X(14, lock_wrap, bool, kWhenNotDefault) \
  X(15, lock_aero, bool, kWhenNotDefault) \
  X(16, is_unique, bool, kWhenNotDefault)
// clang-format on
class MiniMysteryBoxRewardCar : public records::Record {
  VELOCARE_RECORD(MiniMysteryBoxRewardCar, 35, VELOCARE_MINI_MYSTERY_BOX_REWARD_CAR_FIELDS);
};

// Key: `order_package_id`. Wrapped by `OrderPackage`. Field number 8 is not used. `i_tunes_id` is
// the App Store product identifier, `fb_sku` the Facebook product identifier, `usd_price` the price
// in US dollars, `coins` and `points` the amounts of the two currencies granted.
// clang-format off
#define VELOCARE_MINI_ORDER_PACKAGE_FIELDS(X) \
  X(1, order_package_id, int32, kAlways) \
  X(2, usd_price, float, kWhenNotDefault) \
  X(3, coins, int32, kWhenNotDefault) \
  X(4, points, int32, kWhenNotDefault) \
  X(5, sort_order, int32, kWhenNotDefault) \
  X(6, active, bool, kWhenNotDefault) \
  X(7, description, string, kWhenNotDefault) \
  X(9, i_tunes_id, string, kWhenNotDefault) \
  X(10, hidden, bool, kWhenNotDefault) \
  X(11, fb_sku, string, kWhenNotDefault)
// clang-format on
class MiniOrderPackage : public records::Record {
  VELOCARE_RECORD(MiniOrderPackage, 38, VELOCARE_MINI_ORDER_PACKAGE_FIELDS);
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. No field is always written. A row pairs an `order_package_id` with a
// `user_group_id` and other `coins` and `points`.
// clang-format off
#define VELOCARE_MINI_ORDER_PACKAGE_OVERRIDE_FIELDS(X) \
  X(1, coins, int32, kWhenNotDefault) \
  X(2, order_package_id, int32, kWhenNotDefault) \
  X(3, points, int32, kWhenNotDefault) \
  X(4, user_group_id, int32, kWhenNotDefault)
// clang-format on
class MiniOrderPackageOverride : public records::Record {
  VELOCARE_RECORD(MiniOrderPackageOverride, 39, VELOCARE_MINI_ORDER_PACKAGE_OVERRIDE_FIELDS);
};

// Key: `package_id`. Wrapped by `UpgradePackage`. `car_parts`, `engine_parts` and `kits` list the
// ids of the car parts, engine parts and kits in the package; `image` and `image_version` name its
// picture.
// clang-format off
#define VELOCARE_MINI_UPGRADE_PACKAGE_FIELDS(X) \
  X(1, package_id, int32, kAlways) \
  X(2, name, string, kWhenNotDefault) \
  X(3, coin_price, int32, kWhenNotDefault) \
  X(4, point_price, int32, kWhenNotDefault) \
  X(5, image, string, kWhenNotDefault) \
  X(6, image_version, int32, kWhenNotDefault) \
  X(7, car_parts, repeated_int32, kEachElement) \
  X(8, engine_parts, repeated_int32, kEachElement) \
  X(9, kits, repeated_int32, kEachElement)
// clang-format on
class MiniUpgradePackage : public records::Record {
  VELOCARE_RECORD(MiniUpgradePackage, 57, VELOCARE_MINI_UPGRADE_PACKAGE_FIELDS);
};

// Key: `viral_reward_id`. Wrapped by `ViralReward`. The catalogue also groups these rewards by
// `viral_type`.
// clang-format off
#define VELOCARE_MINI_VIRAL_REWARD_FIELDS(X) \
  X(1, viral_reward_id, int32, kAlways) \
  X(2, amount, int32, kWhenNotDefault) \
  X(3, odds, int32, kWhenNotDefault) \
  X(4, reward_type, int32, kWhenNotDefault) \
  X(5, viral_type, int32, kWhenNotDefault)
// clang-format on
class MiniViralReward : public records::Record {
  VELOCARE_RECORD(MiniViralReward, 59, VELOCARE_MINI_VIRAL_REWARD_FIELDS);
};

// Key: `wheel_reward_id`. Wrapped by `WheelReward`.
// clang-format off
#define VELOCARE_MINI_WHEEL_REWARD_FIELDS(X) \
  X(1, wheel_reward_id, int32, kAlways) \
  X(2, wheel_id, int32, kWhenNotDefault) \
  X(3, car_id, int32, kWhenNotDefault) \
  X(4, size, int32, kWhenNotDefault)
// clang-format on
class MiniWheelReward : public records::Record {
  VELOCARE_RECORD(MiniWheelReward, 61, VELOCARE_MINI_WHEEL_REWARD_FIELDS);
};

}  // namespace MiniDataTypes

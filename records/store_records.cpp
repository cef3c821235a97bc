/*
 * Supplies the field tables that drive the reading and writing of the store and reward records.
 * Each Fields() returns a span over a table with static storage, so callers may keep the span and
 * all records of a type share one table. An entry joins a wire number, a name, a write rule and a
 * pointer to the member, and the pointer is applied to whichever record is being handled. The
 * write rule decides what reaches the wire: kAlways writes a zero too, while kWhenNotDefault drops
 * it. A table has to stay in step with the field list in the header, because stored files identify
 * values by these numbers.
 */
#include "records/store_records.h"

namespace MiniDataTypes {

using records::WriteRule;

// With `boost_package_id` 0, `quantity` 5 and no price, fields 1 and 2 are written: the key
// because of kAlways, the quantity because it is not 0. `coins` and `points` are dropped.
std::span<const records::Field<MiniBoostPackage>> MiniBoostPackage::Fields() {
  static constexpr records::Field<MiniBoostPackage> kFields[] = {
      {1, "boost_package_id", WriteRule::kAlways, &MiniBoostPackage::boost_package_id_},
      {2, "quantity", WriteRule::kWhenNotDefault, &MiniBoostPackage::quantity_},
      {3, "coins", WriteRule::kWhenNotDefault, &MiniBoostPackage::coins_},
      {4, "points", WriteRule::kWhenNotDefault, &MiniBoostPackage::points_},
  };
  return kFields;
}

// `reward_id` is field 3 and `reward_type` field 4. Both are int32, so swapping their numbers
// would still compile and would silently exchange the two values in existing files.
std::span<const records::Field<MiniDailyLoginBonus>> MiniDailyLoginBonus::Fields() {
  static constexpr records::Field<MiniDailyLoginBonus> kFields[] = {
      {1, "daily_login_bonus_id", WriteRule::kAlways, &MiniDailyLoginBonus::daily_login_bonus_id_},
      {2, "day", WriteRule::kWhenNotDefault, &MiniDailyLoginBonus::day_},
      {3, "reward_id", WriteRule::kWhenNotDefault, &MiniDailyLoginBonus::reward_id_},
      {4, "reward_type", WriteRule::kWhenNotDefault, &MiniDailyLoginBonus::reward_type_},
      {5, "quantity", WriteRule::kWhenNotDefault, &MiniDailyLoginBonus::quantity_},
  };
  return kFields;
}

// As both fields are kAlways, a size that costs 0 points still has its price spelled out in the
// file.
std::span<const records::Field<MiniInventoryLimit>> MiniInventoryLimit::Fields() {
  static constexpr records::Field<MiniInventoryLimit> kFields[] = {
      {1, "limit", WriteRule::kAlways, &MiniInventoryLimit::limit_},
      {2, "point_price", WriteRule::kAlways, &MiniInventoryLimit::point_price_},
  };
  return kFields;
}

// Fields 5 to 9 are single strings, so kWhenNotDefault fits them and an empty list of ids is
// simply left out. MiniUpgradePackage holds its ids as repeated integers instead, so entries
// cannot be copied between the two tables. The four locks and `is_unique` are written only when
// true.
std::span<const records::Field<MiniMysteryBoxRewardCar>> MiniMysteryBoxRewardCar::Fields() {
  static constexpr records::Field<MiniMysteryBoxRewardCar> kFields[] = {
      {1, "reward_item_id", WriteRule::kAlways, &MiniMysteryBoxRewardCar::reward_item_id_},
      {2, "car_id", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::car_id_},
      {3, "car_color_id", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::car_color_id_},
      {4, "car_wrap_id", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::car_wrap_id_},
      {5, "upgrade_engine_parts", WriteRule::kWhenNotDefault,
       &MiniMysteryBoxRewardCar::upgrade_engine_parts_},
      {6, "upgrade_car_parts", WriteRule::kWhenNotDefault,
       &MiniMysteryBoxRewardCar::upgrade_car_parts_},
      {7, "upgrade_kits", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::upgrade_kits_},
      {8, "upgrade_wheels", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::upgrade_wheels_},
      {9, "upgrade_tires", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::upgrade_tires_},
      {10, "wheel_diameter", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::wheel_diameter_},
      {11, "img_version", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::img_version_},
      {12, "lock_wheels", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::lock_wheels_},
      {13, "lock_paint", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::lock_paint_},
      {14, "lock_wrap", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::lock_wrap_},
      {15, "lock_aero", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::lock_aero_},
      {16, "is_unique", WriteRule::kWhenNotDefault, &MiniMysteryBoxRewardCar::is_unique_},
  };
  return kFields;
}

// Because number 8 is skipped, position and number part ways: index 7 of the array holds field 9,
// and ten entries reach up to number 11. A lookup must therefore compare the stored number and not
// index by it. An inactive package is written without field 6, since false is the default.
std::span<const records::Field<MiniOrderPackage>> MiniOrderPackage::Fields() {
  static constexpr records::Field<MiniOrderPackage> kFields[] = {
      {1, "order_package_id", WriteRule::kAlways, &MiniOrderPackage::order_package_id_},
      {2, "usd_price", WriteRule::kWhenNotDefault, &MiniOrderPackage::usd_price_},
      {3, "coins", WriteRule::kWhenNotDefault, &MiniOrderPackage::coins_},
      {4, "points", WriteRule::kWhenNotDefault, &MiniOrderPackage::points_},
      {5, "sort_order", WriteRule::kWhenNotDefault, &MiniOrderPackage::sort_order_},
      {6, "active", WriteRule::kWhenNotDefault, &MiniOrderPackage::active_},
      {7, "description", WriteRule::kWhenNotDefault, &MiniOrderPackage::description_},
      {9, "i_tunes_id", WriteRule::kWhenNotDefault, &MiniOrderPackage::i_tunes_id_},
      {10, "hidden", WriteRule::kWhenNotDefault, &MiniOrderPackage::hidden_},
      {11, "fb_sku", WriteRule::kWhenNotDefault, &MiniOrderPackage::fb_sku_},
  };
  return kFields;
}

// The key-like ids come second and fourth here and follow the same rule as the amounts. A row with
// `user_group_id` 3, `order_package_id` 7 and 0 `coins` writes fields 2 and 4, plus field 3 if
// `points` is not 0; an override to 0 coins cannot be told from one that leaves `coins` unset.
std::span<const records::Field<MiniOrderPackageOverride>> MiniOrderPackageOverride::Fields() {
  static constexpr records::Field<MiniOrderPackageOverride> kFields[] = {
      {1, "coins", WriteRule::kWhenNotDefault, &MiniOrderPackageOverride::coins_},
      {2, "order_package_id", WriteRule::kWhenNotDefault,
       &MiniOrderPackageOverride::order_package_id_},
      {3, "points", WriteRule::kWhenNotDefault, &MiniOrderPackageOverride::points_},
      {4, "user_group_id", WriteRule::kWhenNotDefault, &MiniOrderPackageOverride::user_group_id_},
  };
  return kFields;
}

// The three lists use kEachElement, which works per element and not on the list as a whole: an
// empty list has nothing to write, and a 0 inside a list is an element like the others.
std::span<const records::Field<MiniUpgradePackage>> MiniUpgradePackage::Fields() {
  static constexpr records::Field<MiniUpgradePackage> kFields[] = {
      {1, "package_id", WriteRule::kAlways, &MiniUpgradePackage::package_id_},
      {2, "name", WriteRule::kWhenNotDefault, &MiniUpgradePackage::name_},
      {3, "coin_price", WriteRule::kWhenNotDefault, &MiniUpgradePackage::coin_price_},
      {4, "point_price", WriteRule::kWhenNotDefault, &MiniUpgradePackage::point_price_},
      {5, "image", WriteRule::kWhenNotDefault, &MiniUpgradePackage::image_},
      {6, "image_version", WriteRule::kWhenNotDefault, &MiniUpgradePackage::image_version_},
      {7, "car_parts", WriteRule::kEachElement, &MiniUpgradePackage::car_parts_},
      {8, "engine_parts", WriteRule::kEachElement, &MiniUpgradePackage::engine_parts_},
      {9, "kits", WriteRule::kEachElement, &MiniUpgradePackage::kits_},
  };
  return kFields;
}

// `amount`, `odds`, `reward_type` and `viral_type` are all int32, so the compiler cannot catch a
// mix-up between them; the number beside each pointer is the only thing that keeps them apart on
// the wire.
std::span<const records::Field<MiniViralReward>> MiniViralReward::Fields() {
  static constexpr records::Field<MiniViralReward> kFields[] = {
      {1, "viral_reward_id", WriteRule::kAlways, &MiniViralReward::viral_reward_id_},
      {2, "amount", WriteRule::kWhenNotDefault, &MiniViralReward::amount_},
      {3, "odds", WriteRule::kWhenNotDefault, &MiniViralReward::odds_},
      {4, "reward_type", WriteRule::kWhenNotDefault, &MiniViralReward::reward_type_},
      {5, "viral_type", WriteRule::kWhenNotDefault, &MiniViralReward::viral_type_},
  };
  return kFields;
}

// A reward with `wheel_reward_id` 4, `wheel_id` 9, `car_id` 0 and `size` 18 writes fields 1, 2 and
// 4. The gap at 3 is normal, so a reader must not expect consecutive numbers.
std::span<const records::Field<MiniWheelReward>> MiniWheelReward::Fields() {
  static constexpr records::Field<MiniWheelReward> kFields[] = {
      {1, "wheel_reward_id", WriteRule::kAlways, &MiniWheelReward::wheel_reward_id_},
      {2, "wheel_id", WriteRule::kWhenNotDefault, &MiniWheelReward::wheel_id_},
      {3, "car_id", WriteRule::kWhenNotDefault, &MiniWheelReward::car_id_},
      {4, "size", WriteRule::kWhenNotDefault, &MiniWheelReward::size_},
  };
  return kFields;
}

}  // namespace MiniDataTypes

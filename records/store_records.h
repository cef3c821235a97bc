// Catalogue records of what the store sells and what the game gives away.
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

// Key: `boost_package_id`. Built into `BoostPackage`.
class MiniBoostPackage : public records::Record {
 public:
  std::int32_t get_boost_package_id() const { return boost_package_id_; }
  void set_boost_package_id(std::int32_t value) { boost_package_id_ = value; }
  std::int32_t get_quantity() const { return quantity_; }
  void set_quantity(std::int32_t value) { quantity_ = value; }
  std::int32_t get_coins() const { return coins_; }
  void set_coins(std::int32_t value) { coins_ = value; }
  std::int32_t get_points() const { return points_; }
  void set_points(std::int32_t value) { points_ = value; }

  static constexpr int kKey = 0;
  static constexpr const char* kTypeName = "MiniBoostPackage";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniBoostPackage>> Fields();
  friend bool operator==(const MiniBoostPackage&, const MiniBoostPackage&) = default;

 private:
  std::int32_t boost_package_id_ = 0;
  std::int32_t quantity_ = 0;
  std::int32_t coins_ = 0;
  std::int32_t points_ = 0;
};

// Key: `daily_login_bonus_id`. Built into `DailyLoginBonus`: `day` is the log-in day the bonus
// belongs to; `reward_type`, `reward_id` and `quantity` say what is given.
class MiniDailyLoginBonus : public records::Record {
 public:
  std::int32_t get_daily_login_bonus_id() const { return daily_login_bonus_id_; }
  void set_daily_login_bonus_id(std::int32_t value) { daily_login_bonus_id_ = value; }
  std::int32_t get_day() const { return day_; }
  void set_day(std::int32_t value) { day_ = value; }
  std::int32_t get_reward_id() const { return reward_id_; }
  void set_reward_id(std::int32_t value) { reward_id_ = value; }
  std::int32_t get_reward_type() const { return reward_type_; }
  void set_reward_type(std::int32_t value) { reward_type_ = value; }
  std::int32_t get_quantity() const { return quantity_; }
  void set_quantity(std::int32_t value) { quantity_ = value; }

  static constexpr int kKey = 12;
  static constexpr const char* kTypeName = "MiniDailyLoginBonus";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniDailyLoginBonus>> Fields();
  friend bool operator==(const MiniDailyLoginBonus&, const MiniDailyLoginBonus&) = default;

 private:
  std::int32_t daily_login_bonus_id_ = 0;
  std::int32_t day_ = 0;
  std::int32_t reward_id_ = 0;
  std::int32_t reward_type_ = 0;
  std::int32_t quantity_ = 0;
};

// Key: `limit`, the inventory size itself; `point_price` is what that size costs. Wrapped by
// `InventoryLimit`. Both fields are always written.
class MiniInventoryLimit : public records::Record {
 public:
  std::int32_t get_limit() const { return limit_; }
  void set_limit(std::int32_t value) { limit_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }

  static constexpr int kKey = 22;
  static constexpr const char* kTypeName = "MiniInventoryLimit";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniInventoryLimit>> Fields();
  friend bool operator==(const MiniInventoryLimit&, const MiniInventoryLimit&) = default;

 private:
  std::int32_t limit_ = 0;
  std::int32_t point_price_ = 0;
};

// Key: `reward_item_id`. Wrapped by `MysteryBoxRewardCar`. `upgrade_engine_parts`,
// `upgrade_car_parts` and `upgrade_kits` are lists of ids written as text, the ids separated by
// commas; the catalogue model splits each at the commas and converts every piece to an integer.
// `upgrade_wheels` and `upgrade_tires` are passed on as text.
class MiniMysteryBoxRewardCar : public records::Record {
 public:
  std::int32_t get_reward_item_id() const { return reward_item_id_; }
  void set_reward_item_id(std::int32_t value) { reward_item_id_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_car_color_id() const { return car_color_id_; }
  void set_car_color_id(std::int32_t value) { car_color_id_ = value; }
  std::int32_t get_car_wrap_id() const { return car_wrap_id_; }
  void set_car_wrap_id(std::int32_t value) { car_wrap_id_ = value; }
  const std::string& get_upgrade_engine_parts() const { return upgrade_engine_parts_; }
  void set_upgrade_engine_parts(std::string value) { upgrade_engine_parts_ = std::move(value); }
  const std::string& get_upgrade_car_parts() const { return upgrade_car_parts_; }
  void set_upgrade_car_parts(std::string value) { upgrade_car_parts_ = std::move(value); }
  const std::string& get_upgrade_kits() const { return upgrade_kits_; }
  void set_upgrade_kits(std::string value) { upgrade_kits_ = std::move(value); }
  const std::string& get_upgrade_wheels() const { return upgrade_wheels_; }
  void set_upgrade_wheels(std::string value) { upgrade_wheels_ = std::move(value); }
  const std::string& get_upgrade_tires() const { return upgrade_tires_; }
  void set_upgrade_tires(std::string value) { upgrade_tires_ = std::move(value); }
  std::int32_t get_wheel_diameter() const { return wheel_diameter_; }
  void set_wheel_diameter(std::int32_t value) { wheel_diameter_ = value; }
  std::int32_t get_img_version() const { return img_version_; }
  void set_img_version(std::int32_t value) { img_version_ = value; }
  bool get_lock_wheels() const { return lock_wheels_; }
  void set_lock_wheels(bool value) { lock_wheels_ = value; }
  bool get_lock_paint() const { return lock_paint_; }
  void set_lock_paint(bool value) { lock_paint_ = value; }
  bool get_lock_wrap() const { return lock_wrap_; }
  void set_lock_wrap(bool value) { lock_wrap_ = value; }
  bool get_lock_aero() const { return lock_aero_; }
  void set_lock_aero(bool value) { lock_aero_ = value; }
  bool get_is_unique() const { return is_unique_; }
  void set_is_unique(bool value) { is_unique_ = value; }

  static constexpr int kKey = 35;
  static constexpr const char* kTypeName = "MiniMysteryBoxRewardCar";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniMysteryBoxRewardCar>> Fields();
  friend bool operator==(const MiniMysteryBoxRewardCar&, const MiniMysteryBoxRewardCar&) = default;

 private:
  std::int32_t reward_item_id_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t car_color_id_ = 0;
  std::int32_t car_wrap_id_ = 0;
  std::string upgrade_engine_parts_;
  std::string upgrade_car_parts_;
  std::string upgrade_kits_;
  std::string upgrade_wheels_;
  std::string upgrade_tires_;
  std::int32_t wheel_diameter_ = 0;
  std::int32_t img_version_ = 0;
  bool lock_wheels_ = false;
  bool lock_paint_ = false;
  bool lock_wrap_ = false;
  bool lock_aero_ = false;
  bool is_unique_ = false;
};

// Key: `order_package_id`. Wrapped by `OrderPackage`. Field number 8 is not used. `i_tunes_id` is
// the App Store product identifier, `fb_sku` the Facebook product identifier, `usd_price` the price
// in US dollars, `coins` and `points` the amounts of the two currencies granted.
class MiniOrderPackage : public records::Record {
 public:
  std::int32_t get_order_package_id() const { return order_package_id_; }
  void set_order_package_id(std::int32_t value) { order_package_id_ = value; }
  float get_usd_price() const { return usd_price_; }
  void set_usd_price(float value) { usd_price_ = value; }
  std::int32_t get_coins() const { return coins_; }
  void set_coins(std::int32_t value) { coins_ = value; }
  std::int32_t get_points() const { return points_; }
  void set_points(std::int32_t value) { points_ = value; }
  std::int32_t get_sort_order() const { return sort_order_; }
  void set_sort_order(std::int32_t value) { sort_order_ = value; }
  bool get_active() const { return active_; }
  void set_active(bool value) { active_ = value; }
  const std::string& get_description() const { return description_; }
  void set_description(std::string value) { description_ = std::move(value); }
  const std::string& get_i_tunes_id() const { return i_tunes_id_; }
  void set_i_tunes_id(std::string value) { i_tunes_id_ = std::move(value); }
  bool get_hidden() const { return hidden_; }
  void set_hidden(bool value) { hidden_ = value; }
  const std::string& get_fb_sku() const { return fb_sku_; }
  void set_fb_sku(std::string value) { fb_sku_ = std::move(value); }

  static constexpr int kKey = 38;
  static constexpr const char* kTypeName = "MiniOrderPackage";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniOrderPackage>> Fields();
  friend bool operator==(const MiniOrderPackage&, const MiniOrderPackage&) = default;

 private:
  std::int32_t order_package_id_ = 0;
  float usd_price_ = 0;
  std::int32_t coins_ = 0;
  std::int32_t points_ = 0;
  std::int32_t sort_order_ = 0;
  bool active_ = false;
  std::string description_;
  std::string i_tunes_id_;
  bool hidden_ = false;
  std::string fb_sku_;
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. No field is always written. A row pairs an `order_package_id` with a
// `user_group_id` and other `coins` and `points`.
class MiniOrderPackageOverride : public records::Record {
 public:
  std::int32_t get_coins() const { return coins_; }
  void set_coins(std::int32_t value) { coins_ = value; }
  std::int32_t get_order_package_id() const { return order_package_id_; }
  void set_order_package_id(std::int32_t value) { order_package_id_ = value; }
  std::int32_t get_points() const { return points_; }
  void set_points(std::int32_t value) { points_ = value; }
  std::int32_t get_user_group_id() const { return user_group_id_; }
  void set_user_group_id(std::int32_t value) { user_group_id_ = value; }

  static constexpr int kKey = 39;
  static constexpr const char* kTypeName = "MiniOrderPackageOverride";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniOrderPackageOverride>> Fields();
  friend bool operator==(const MiniOrderPackageOverride&,
                         const MiniOrderPackageOverride&) = default;

 private:
  std::int32_t coins_ = 0;
  std::int32_t order_package_id_ = 0;
  std::int32_t points_ = 0;
  std::int32_t user_group_id_ = 0;
};

// Key: `package_id`. Wrapped by `UpgradePackage`. `car_parts`, `engine_parts` and `kits` list the
// ids of the car parts, engine parts and kits in the package; `image` and `image_version` name its
// picture.
class MiniUpgradePackage : public records::Record {
 public:
  std::int32_t get_package_id() const { return package_id_; }
  void set_package_id(std::int32_t value) { package_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  const std::string& get_image() const { return image_; }
  void set_image(std::string value) { image_ = std::move(value); }
  std::int32_t get_image_version() const { return image_version_; }
  void set_image_version(std::int32_t value) { image_version_ = value; }
  const std::vector<std::int32_t>& get_car_parts() const { return car_parts_; }
  std::vector<std::int32_t>& get_car_parts() { return car_parts_; }
  const std::vector<std::int32_t>& get_engine_parts() const { return engine_parts_; }
  std::vector<std::int32_t>& get_engine_parts() { return engine_parts_; }
  const std::vector<std::int32_t>& get_kits() const { return kits_; }
  std::vector<std::int32_t>& get_kits() { return kits_; }

  static constexpr int kKey = 57;
  static constexpr const char* kTypeName = "MiniUpgradePackage";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniUpgradePackage>> Fields();
  friend bool operator==(const MiniUpgradePackage&, const MiniUpgradePackage&) = default;

 private:
  std::int32_t package_id_ = 0;
  std::string name_;
  std::int32_t coin_price_ = 0;
  std::int32_t point_price_ = 0;
  std::string image_;
  std::int32_t image_version_ = 0;
  std::vector<std::int32_t> car_parts_;
  std::vector<std::int32_t> engine_parts_;
  std::vector<std::int32_t> kits_;
};

// Key: `viral_reward_id`. Wrapped by `ViralReward`. The catalogue also groups these rewards by
// `viral_type`.
class MiniViralReward : public records::Record {
 public:
  std::int32_t get_viral_reward_id() const { return viral_reward_id_; }
  void set_viral_reward_id(std::int32_t value) { viral_reward_id_ = value; }
  std::int32_t get_amount() const { return amount_; }
  void set_amount(std::int32_t value) { amount_ = value; }
  std::int32_t get_odds() const { return odds_; }
  void set_odds(std::int32_t value) { odds_ = value; }
  std::int32_t get_reward_type() const { return reward_type_; }
  void set_reward_type(std::int32_t value) { reward_type_ = value; }
  std::int32_t get_viral_type() const { return viral_type_; }
  void set_viral_type(std::int32_t value) { viral_type_ = value; }

  static constexpr int kKey = 59;
  static constexpr const char* kTypeName = "MiniViralReward";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniViralReward>> Fields();
  friend bool operator==(const MiniViralReward&, const MiniViralReward&) = default;

 private:
  std::int32_t viral_reward_id_ = 0;
  std::int32_t amount_ = 0;
  std::int32_t odds_ = 0;
  std::int32_t reward_type_ = 0;
  std::int32_t viral_type_ = 0;
};

// Key: `wheel_reward_id`. Wrapped by `WheelReward`.
class MiniWheelReward : public records::Record {
 public:
  std::int32_t get_wheel_reward_id() const { return wheel_reward_id_; }
  void set_wheel_reward_id(std::int32_t value) { wheel_reward_id_ = value; }
  std::int32_t get_wheel_id() const { return wheel_id_; }
  void set_wheel_id(std::int32_t value) { wheel_id_ = value; }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_size() const { return size_; }
  void set_size(std::int32_t value) { size_ = value; }

  static constexpr int kKey = 61;
  static constexpr const char* kTypeName = "MiniWheelReward";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniWheelReward>> Fields();
  friend bool operator==(const MiniWheelReward&, const MiniWheelReward&) = default;

 private:
  std::int32_t wheel_reward_id_ = 0;
  std::int32_t wheel_id_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t size_ = 0;
};

}  // namespace MiniDataTypes

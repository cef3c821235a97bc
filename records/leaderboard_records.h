// Catalogue records of leaderboards and turf war.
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

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. Both `leaderboard_id` and `type` are always written.
class MiniLeaderboard : public records::Record {
 public:
  std::int32_t get_leaderboard_id() const { return leaderboard_id_; }
  void set_leaderboard_id(std::int32_t value) { leaderboard_id_ = value; }
  std::int32_t get_type() const { return type_; }
  void set_type(std::int32_t value) { type_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }
  bool get_active() const { return active_; }
  void set_active(bool value) { active_ = value; }

  static constexpr int kKey = 24;
  static constexpr const char* kTypeName = "MiniLeaderboard";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniLeaderboard>> Fields();
  friend bool operator==(const MiniLeaderboard&, const MiniLeaderboard&) = default;

 private:
  std::int32_t leaderboard_id_ = 0;
  std::int32_t type_ = 0;
  std::string name_;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
  bool active_ = false;
};

// Key: `leaderboard_tier_id`. Wrapped by `LeaderboardTier`: a tier of the leaderboard type
// `leaderboard_type`, of the kind `tier_type`, with the bounds `min` and `max`.
class MiniLeaderboardTier : public records::Record {
 public:
  std::int32_t get_leaderboard_tier_id() const { return leaderboard_tier_id_; }
  void set_leaderboard_tier_id(std::int32_t value) { leaderboard_tier_id_ = value; }
  std::int32_t get_leaderboard_type() const { return leaderboard_type_; }
  void set_leaderboard_type(std::int32_t value) { leaderboard_type_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_tier_type() const { return tier_type_; }
  void set_tier_type(std::int32_t value) { tier_type_ = value; }
  std::int32_t get_min() const { return min_; }
  void set_min(std::int32_t value) { min_ = value; }
  std::int32_t get_max() const { return max_; }
  void set_max(std::int32_t value) { max_ = value; }

  static constexpr int kKey = 25;
  static constexpr const char* kTypeName = "MiniLeaderboardTier";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniLeaderboardTier>> Fields();
  friend bool operator==(const MiniLeaderboardTier&, const MiniLeaderboardTier&) = default;

 private:
  std::int32_t leaderboard_tier_id_ = 0;
  std::int32_t leaderboard_type_ = 0;
  std::string name_;
  std::int32_t tier_type_ = 0;
  std::int32_t min_ = 0;
  std::int32_t max_ = 0;
};

// Key: `leaderboard_tier_reward_id`; `tier_id` is always written as well. A reward of the tier
// `tier_id`: `reward_type`, `amount` and, for an item, `reward_item_id`.
class MiniLeaderboardTierReward : public records::Record {
 public:
  std::int32_t get_leaderboard_tier_reward_id() const { return leaderboard_tier_reward_id_; }
  void set_leaderboard_tier_reward_id(std::int32_t value) { leaderboard_tier_reward_id_ = value; }
  std::int32_t get_tier_id() const { return tier_id_; }
  void set_tier_id(std::int32_t value) { tier_id_ = value; }
  std::int32_t get_reward_type() const { return reward_type_; }
  void set_reward_type(std::int32_t value) { reward_type_ = value; }
  std::int32_t get_amount() const { return amount_; }
  void set_amount(std::int32_t value) { amount_ = value; }
  std::int32_t get_reward_item_id() const { return reward_item_id_; }
  void set_reward_item_id(std::int32_t value) { reward_item_id_ = value; }

  static constexpr int kKey = 26;
  static constexpr const char* kTypeName = "MiniLeaderboardTierReward";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniLeaderboardTierReward>> Fields();
  friend bool operator==(const MiniLeaderboardTierReward&,
                         const MiniLeaderboardTierReward&) = default;

 private:
  std::int32_t leaderboard_tier_reward_id_ = 0;
  std::int32_t tier_id_ = 0;
  std::int32_t reward_type_ = 0;
  std::int32_t amount_ = 0;
  std::int32_t reward_item_id_ = 0;
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. `leaderboard_type_id` is always written.
class MiniLeaderboardType : public records::Record {
 public:
  std::int32_t get_leaderboard_type_id() const { return leaderboard_type_id_; }
  void set_leaderboard_type_id(std::int32_t value) { leaderboard_type_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& get_description() const { return description_; }
  void set_description(std::string value) { description_ = std::move(value); }
  std::int32_t get_order() const { return order_; }
  void set_order(std::int32_t value) { order_ = value; }

  static constexpr int kKey = 27;
  static constexpr const char* kTypeName = "MiniLeaderboardType";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniLeaderboardType>> Fields();
  friend bool operator==(const MiniLeaderboardType&, const MiniLeaderboardType&) = default;

 private:
  std::int32_t leaderboard_type_id_ = 0;
  std::string name_;
  std::string description_;
  std::int32_t order_ = 0;
};

// Key: `turf_war_city_id`. Wrapped by `TurfWarCity`: the perk a team gets by owning the city is
// `perk_type` with the amount `value`, described by `perk_description`; `campaign_order` is the
// city's place in the campaign order.
class MiniTurfWarCity : public records::Record {
 public:
  std::int32_t get_turf_war_city_id() const { return turf_war_city_id_; }
  void set_turf_war_city_id(std::int32_t value) { turf_war_city_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_perk_type() const { return perk_type_; }
  void set_perk_type(std::int32_t value) { perk_type_ = value; }
  const std::string& get_perk_description() const { return perk_description_; }
  void set_perk_description(std::string value) { perk_description_ = std::move(value); }
  float get_value() const { return value_; }
  void set_value(float value) { value_ = value; }
  std::int32_t get_campaign_order() const { return campaign_order_; }
  void set_campaign_order(std::int32_t value) { campaign_order_ = value; }

  static constexpr int kKey = 50;
  static constexpr const char* kTypeName = "MiniTurfWarCity";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTurfWarCity>> Fields();
  friend bool operator==(const MiniTurfWarCity&, const MiniTurfWarCity&) = default;

 private:
  std::int32_t turf_war_city_id_ = 0;
  std::string name_;
  std::int32_t perk_type_ = 0;
  std::string perk_description_;
  float value_ = 0;
  std::int32_t campaign_order_ = 0;
};

// Key: `turf_war_city_group_id`. Wrapped by `TurfWarCityGroup`.
class MiniTurfWarCityGroup : public records::Record {
 public:
  std::int32_t get_turf_war_city_group_id() const { return turf_war_city_group_id_; }
  void set_turf_war_city_group_id(std::int32_t value) { turf_war_city_group_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }

  static constexpr int kKey = 51;
  static constexpr const char* kTypeName = "MiniTurfWarCityGroup";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTurfWarCityGroup>> Fields();
  friend bool operator==(const MiniTurfWarCityGroup&, const MiniTurfWarCityGroup&) = default;

 private:
  std::int32_t turf_war_city_group_id_ = 0;
  std::string name_;
};

// Key: `turf_war_city_grouping_id`. Wrapped by `TurfWarCityGrouping`: each row puts the city
// `turf_war_city_id` into the group `turf_war_city_group_id`.
class MiniTurfWarCityGrouping : public records::Record {
 public:
  std::int32_t get_turf_war_city_grouping_id() const { return turf_war_city_grouping_id_; }
  void set_turf_war_city_grouping_id(std::int32_t value) { turf_war_city_grouping_id_ = value; }
  std::int32_t get_turf_war_city_id() const { return turf_war_city_id_; }
  void set_turf_war_city_id(std::int32_t value) { turf_war_city_id_ = value; }
  std::int32_t get_turf_war_city_group_id() const { return turf_war_city_group_id_; }
  void set_turf_war_city_group_id(std::int32_t value) { turf_war_city_group_id_ = value; }

  static constexpr int kKey = 52;
  static constexpr const char* kTypeName = "MiniTurfWarCityGrouping";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTurfWarCityGrouping>> Fields();
  friend bool operator==(const MiniTurfWarCityGrouping&, const MiniTurfWarCityGrouping&) = default;

 private:
  std::int32_t turf_war_city_grouping_id_ = 0;
  std::int32_t turf_war_city_id_ = 0;
  std::int32_t turf_war_city_group_id_ = 0;
};

// Key: `turf_war_event_id`. Wrapped by `TurfWarEvent`: `start_date` and `end_date` are seconds
// since 1 January 1970, the scale of the game clock they are compared with;
// `turf_war_city_group_id` is the group of cities fought over.
class MiniTurfWarEvent : public records::Record {
 public:
  std::int32_t get_turf_war_event_id() const { return turf_war_event_id_; }
  void set_turf_war_event_id(std::int32_t value) { turf_war_event_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }
  std::int32_t get_turf_war_city_group_id() const { return turf_war_city_group_id_; }
  void set_turf_war_city_group_id(std::int32_t value) { turf_war_city_group_id_ = value; }

  static constexpr int kKey = 53;
  static constexpr const char* kTypeName = "MiniTurfWarEvent";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTurfWarEvent>> Fields();
  friend bool operator==(const MiniTurfWarEvent&, const MiniTurfWarEvent&) = default;

 private:
  std::int32_t turf_war_event_id_ = 0;
  std::string name_;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
  std::int32_t turf_war_city_group_id_ = 0;
};

// Key: `turf_war_event_leg_id`. Wrapped by `TurfWarEventLeg`: a leg of the event
// `turf_war_event_id` with its own `start_date` and `end_date` on the same scale as the event's,
// and the logo `logo_id`.
class MiniTurfWarEventLeg : public records::Record {
 public:
  std::int32_t get_turf_war_event_leg_id() const { return turf_war_event_leg_id_; }
  void set_turf_war_event_leg_id(std::int32_t value) { turf_war_event_leg_id_ = value; }
  std::int32_t get_turf_war_event_id() const { return turf_war_event_id_; }
  void set_turf_war_event_id(std::int32_t value) { turf_war_event_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_logo_id() const { return logo_id_; }
  void set_logo_id(std::int32_t value) { logo_id_ = value; }
  std::int64_t get_start_date() const { return start_date_; }
  void set_start_date(std::int64_t value) { start_date_ = value; }
  std::int64_t get_end_date() const { return end_date_; }
  void set_end_date(std::int64_t value) { end_date_ = value; }

  static constexpr int kKey = 54;
  static constexpr const char* kTypeName = "MiniTurfWarEventLeg";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTurfWarEventLeg>> Fields();
  friend bool operator==(const MiniTurfWarEventLeg&, const MiniTurfWarEventLeg&) = default;

 private:
  std::int32_t turf_war_event_leg_id_ = 0;
  std::int32_t turf_war_event_id_ = 0;
  std::string name_;
  std::int32_t logo_id_ = 0;
  std::int64_t start_date_ = 0;
  std::int64_t end_date_ = 0;
};

// Key: `reward_item_id`. The car awarded (`car_id`, `car_color_id`, `car_wrap_id`), its upgrades
// (`upgrade_engine_parts`, `upgrade_car_parts`, `upgrade_kits`, `upgrade_tires`, `wheel_ids`) and
// three feature texts, all carried as text.
class MiniTurfWarEventRewardCar : public records::Record {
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
  const std::string& get_feature1() const { return feature1_; }
  void set_feature1(std::string value) { feature1_ = std::move(value); }
  const std::string& get_feature2() const { return feature2_; }
  void set_feature2(std::string value) { feature2_ = std::move(value); }
  const std::string& get_feature3() const { return feature3_; }
  void set_feature3(std::string value) { feature3_ = std::move(value); }
  const std::string& get_wheel_ids() const { return wheel_ids_; }
  void set_wheel_ids(std::string value) { wheel_ids_ = std::move(value); }
  const std::string& get_upgrade_tires() const { return upgrade_tires_; }
  void set_upgrade_tires(std::string value) { upgrade_tires_ = std::move(value); }

  static constexpr int kKey = 55;
  static constexpr const char* kTypeName = "MiniTurfWarEventRewardCar";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTurfWarEventRewardCar>> Fields();
  friend bool operator==(const MiniTurfWarEventRewardCar&,
                         const MiniTurfWarEventRewardCar&) = default;

 private:
  std::int32_t reward_item_id_ = 0;
  std::int32_t car_id_ = 0;
  std::int32_t car_color_id_ = 0;
  std::int32_t car_wrap_id_ = 0;
  std::string upgrade_engine_parts_;
  std::string upgrade_car_parts_;
  std::string upgrade_kits_;
  std::string feature1_;
  std::string feature2_;
  std::string feature3_;
  std::string wheel_ids_;
  std::string upgrade_tires_;
};

}  // namespace MiniDataTypes

/*
 * Supplies the field tables through which leaderboard and turf war records are read and written.
 * Each `Fields()` returns a view of a constant table that lives as long as the program, so the
 * view can be kept and costs no copying. In each table number 1 is the record's own id and is
 * written even when it is 0, while most other fields are dropped at their default. Records refer
 * to one another by plain ids, and nothing here checks that the record referred to exists.
 */
#include "records/leaderboard_records.h"

namespace MiniDataTypes {

using records::WriteRule;

// `type` is written even when 0, so a record of type 0 still carries it explicitly. `active` is
// written only when true; an inactive leaderboard simply lacks number 6.
std::span<const records::Field<MiniLeaderboard>> MiniLeaderboard::Fields() {
  static constexpr records::Field<MiniLeaderboard> kFields[] = {
      {1, "leaderboard_id", WriteRule::kAlways, &MiniLeaderboard::leaderboard_id_},
      {2, "type", WriteRule::kAlways, &MiniLeaderboard::type_},
      {3, "name", WriteRule::kWhenNotDefault, &MiniLeaderboard::name_},
      {4, "start_date", WriteRule::kWhenNotDefault, &MiniLeaderboard::start_date_},
      {5, "end_date", WriteRule::kWhenNotDefault, &MiniLeaderboard::end_date_},
      {6, "active", WriteRule::kWhenNotDefault, &MiniLeaderboard::active_},
  };
  return kFields;
}

// A bound of 0 is not written: a tier from 0 to 100 carries `max` but no `min`. The written form
// therefore cannot tell a bound of 0 from one that was never set, and the same holds for an upper
// bound.
std::span<const records::Field<MiniLeaderboardTier>> MiniLeaderboardTier::Fields() {
  static constexpr records::Field<MiniLeaderboardTier> kFields[] = {
      {1, "leaderboard_tier_id", WriteRule::kAlways, &MiniLeaderboardTier::leaderboard_tier_id_},
      {2, "leaderboard_type", WriteRule::kWhenNotDefault, &MiniLeaderboardTier::leaderboard_type_},
      {3, "name", WriteRule::kWhenNotDefault, &MiniLeaderboardTier::name_},
      {4, "tier_type", WriteRule::kWhenNotDefault, &MiniLeaderboardTier::tier_type_},
      {5, "min", WriteRule::kWhenNotDefault, &MiniLeaderboardTier::min_},
      {6, "max", WriteRule::kWhenNotDefault, &MiniLeaderboardTier::max_},
  };
  return kFields;
}

// Two ids are written without condition, the reward's own and that of its tier, so the link to a
// tier with id 0 stays visible. An `amount` of 0 is dropped.
std::span<const records::Field<MiniLeaderboardTierReward>> MiniLeaderboardTierReward::Fields() {
  static constexpr records::Field<MiniLeaderboardTierReward> kFields[] = {
      {1, "leaderboard_tier_reward_id", WriteRule::kAlways,
       &MiniLeaderboardTierReward::leaderboard_tier_reward_id_},
      {2, "tier_id", WriteRule::kAlways, &MiniLeaderboardTierReward::tier_id_},
      {3, "reward_type", WriteRule::kWhenNotDefault, &MiniLeaderboardTierReward::reward_type_},
      {4, "amount", WriteRule::kWhenNotDefault, &MiniLeaderboardTierReward::amount_},
      {5, "reward_item_id", WriteRule::kWhenNotDefault,
       &MiniLeaderboardTierReward::reward_item_id_},
  };
  return kFields;
}

// `order` is dropped at 0, so the entry that sorts as 0 looks the same on the wire as one with no
// order given.
std::span<const records::Field<MiniLeaderboardType>> MiniLeaderboardType::Fields() {
  static constexpr records::Field<MiniLeaderboardType> kFields[] = {
      {1, "leaderboard_type_id", WriteRule::kAlways, &MiniLeaderboardType::leaderboard_type_id_},
      {2, "name", WriteRule::kWhenNotDefault, &MiniLeaderboardType::name_},
      {3, "description", WriteRule::kWhenNotDefault, &MiniLeaderboardType::description_},
      {4, "order", WriteRule::kWhenNotDefault, &MiniLeaderboardType::order_},
  };
  return kFields;
}

// `value_` is a float, the only one among the tables here; the member pointer carries that type,
// so changing the member's type also changes how number 5 is handled.
std::span<const records::Field<MiniTurfWarCity>> MiniTurfWarCity::Fields() {
  static constexpr records::Field<MiniTurfWarCity> kFields[] = {
      {1, "turf_war_city_id", WriteRule::kAlways, &MiniTurfWarCity::turf_war_city_id_},
      {2, "name", WriteRule::kWhenNotDefault, &MiniTurfWarCity::name_},
      {3, "perk_type", WriteRule::kWhenNotDefault, &MiniTurfWarCity::perk_type_},
      {4, "perk_description", WriteRule::kWhenNotDefault, &MiniTurfWarCity::perk_description_},
      {5, "value", WriteRule::kWhenNotDefault, &MiniTurfWarCity::value_},
      {6, "campaign_order", WriteRule::kWhenNotDefault, &MiniTurfWarCity::campaign_order_},
  };
  return kFields;
}

// With only the id unconditional, a group without a name is written as its id alone.
std::span<const records::Field<MiniTurfWarCityGroup>> MiniTurfWarCityGroup::Fields() {
  static constexpr records::Field<MiniTurfWarCityGroup> kFields[] = {
      {1, "turf_war_city_group_id", WriteRule::kAlways,
       &MiniTurfWarCityGroup::turf_war_city_group_id_},
      {2, "name", WriteRule::kWhenNotDefault, &MiniTurfWarCityGroup::name_},
  };
  return kFields;
}

// A link row with an id of its own, so the table does not prevent two rows from joining the same
// city and group. The group id is number 3 here, number 1 in `MiniTurfWarCityGroup` and number 5
// in `MiniTurfWarEvent`: a number has meaning only within its own type.
std::span<const records::Field<MiniTurfWarCityGrouping>> MiniTurfWarCityGrouping::Fields() {
  static constexpr records::Field<MiniTurfWarCityGrouping> kFields[] = {
      {1, "turf_war_city_grouping_id", WriteRule::kAlways,
       &MiniTurfWarCityGrouping::turf_war_city_grouping_id_},
      {2, "turf_war_city_id", WriteRule::kWhenNotDefault,
       &MiniTurfWarCityGrouping::turf_war_city_id_},
      {3, "turf_war_city_group_id", WriteRule::kWhenNotDefault,
       &MiniTurfWarCityGrouping::turf_war_city_group_id_},
  };
  return kFields;
}

// Both dates are int64 members, which keeps second counts beyond the int32 limit of 2147483647
// intact. A date of 0 is not written.
std::span<const records::Field<MiniTurfWarEvent>> MiniTurfWarEvent::Fields() {
  static constexpr records::Field<MiniTurfWarEvent> kFields[] = {
      {1, "turf_war_event_id", WriteRule::kAlways, &MiniTurfWarEvent::turf_war_event_id_},
      {2, "name", WriteRule::kWhenNotDefault, &MiniTurfWarEvent::name_},
      {3, "start_date", WriteRule::kWhenNotDefault, &MiniTurfWarEvent::start_date_},
      {4, "end_date", WriteRule::kWhenNotDefault, &MiniTurfWarEvent::end_date_},
      {5, "turf_war_city_group_id", WriteRule::kWhenNotDefault,
       &MiniTurfWarEvent::turf_war_city_group_id_},
  };
  return kFields;
}

// The layout differs from the event's despite the shared names: number 2 is the parent event's id
// here but the name there, and `start_date` is 5 here but 3 there. Rows copied between the two
// tables need renumbering.
std::span<const records::Field<MiniTurfWarEventLeg>> MiniTurfWarEventLeg::Fields() {
  static constexpr records::Field<MiniTurfWarEventLeg> kFields[] = {
      {1, "turf_war_event_leg_id", WriteRule::kAlways,
       &MiniTurfWarEventLeg::turf_war_event_leg_id_},
      {2, "turf_war_event_id", WriteRule::kWhenNotDefault,
       &MiniTurfWarEventLeg::turf_war_event_id_},
      {3, "name", WriteRule::kWhenNotDefault, &MiniTurfWarEventLeg::name_},
      {4, "logo_id", WriteRule::kWhenNotDefault, &MiniTurfWarEventLeg::logo_id_},
      {5, "start_date", WriteRule::kWhenNotDefault, &MiniTurfWarEventLeg::start_date_},
      {6, "end_date", WriteRule::kWhenNotDefault, &MiniTurfWarEventLeg::end_date_},
  };
  return kFields;
}

// The upgrade lists and `wheel_ids` are string members, so this table passes them on as whole
// texts and any splitting is left to the code that uses them. An empty text is not written. The
// three features are separate numbered fields, 8 to 10, so filling only `feature2` writes number 9
// and leaves its neighbours out.
std::span<const records::Field<MiniTurfWarEventRewardCar>> MiniTurfWarEventRewardCar::Fields() {
  static constexpr records::Field<MiniTurfWarEventRewardCar> kFields[] = {
      {1, "reward_item_id", WriteRule::kAlways, &MiniTurfWarEventRewardCar::reward_item_id_},
      {2, "car_id", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::car_id_},
      {3, "car_color_id", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::car_color_id_},
      {4, "car_wrap_id", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::car_wrap_id_},
      {5, "upgrade_engine_parts", WriteRule::kWhenNotDefault,
       &MiniTurfWarEventRewardCar::upgrade_engine_parts_},
      {6, "upgrade_car_parts", WriteRule::kWhenNotDefault,
       &MiniTurfWarEventRewardCar::upgrade_car_parts_},
      {7, "upgrade_kits", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::upgrade_kits_},
      {8, "feature1", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::feature1_},
      {9, "feature2", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::feature2_},
      {10, "feature3", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::feature3_},
      {11, "wheel_ids", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::wheel_ids_},
      {12, "upgrade_tires", WriteRule::kWhenNotDefault, &MiniTurfWarEventRewardCar::upgrade_tires_},
  };
  return kFields;
}

}  // namespace MiniDataTypes

// Catalogue records of leaderboards and turf war.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. Both `leaderboard_id` and `type` are always written.
// clang-format off
#define VELOCARE_MINI_LEADERBOARD_FIELDS(X) \
  X(1, leaderboard_id, int32, kAlways) \
  X(2, type, int32, kAlways) \
  X(3, name, string, kWhenNotDefault) \
  X(4, start_date, int64, kWhenNotDefault) \
  X(5, end_date, int64, kWhenNotDefault) \
  X(6, active, bool, kWhenNotDefault)
// clang-format on
class MiniLeaderboard : public records::Record {
  VELOCARE_RECORD(MiniLeaderboard, 24, VELOCARE_MINI_LEADERBOARD_FIELDS);
};

// Key: `leaderboard_tier_id`. Wrapped by `LeaderboardTier`: a tier of the leaderboard type
// `leaderboard_type`, of the kind `tier_type`, with the bounds `min` and `max`.
// clang-format off
#define VELOCARE_MINI_LEADERBOARD_TIER_FIELDS(X) \
  X(1, leaderboard_tier_id, int32, kAlways) \
  X(2, leaderboard_type, int32, kWhenNotDefault) \
  X(3, name, string, kWhenNotDefault) \
  X(4, tier_type, int32, kWhenNotDefault) \
  X(5, min, int32, kWhenNotDefault) \
  X(6, max, int32, kWhenNotDefault)
// clang-format on
class MiniLeaderboardTier : public records::Record {
  VELOCARE_RECORD(MiniLeaderboardTier, 25, VELOCARE_MINI_LEADERBOARD_TIER_FIELDS);
};

// Key: `leaderboard_tier_reward_id`; `tier_id` is always written as well. A reward of the tier
// `tier_id`: `reward_type`, `amount` and, for an item, `reward_item_id`.
// clang-format off
#define VELOCARE_MINI_LEADERBOARD_TIER_REWARD_FIELDS(X) \
  X(1, leaderboard_tier_reward_id, int32, kAlways) \
  X(2, tier_id, int32, kAlways) \
  X(3, reward_type, int32, kWhenNotDefault) \
  X(4, amount, int32, kWhenNotDefault) \
  X(5, reward_item_id, int32, kWhenNotDefault)
// clang-format on
class MiniLeaderboardTierReward : public records::Record {
  VELOCARE_RECORD(MiniLeaderboardTierReward, 26, VELOCARE_MINI_LEADERBOARD_TIER_REWARD_FIELDS);
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. `leaderboard_type_id` is always written.
// clang-format off
#define VELOCARE_MINI_LEADERBOARD_TYPE_FIELDS(X) \
  X(1, leaderboard_type_id, int32, kAlways) \
  X(2, name, string, kWhenNotDefault) \
  X(3, description, string, kWhenNotDefault) \
  X(4, order, int32, kWhenNotDefault)
// clang-format on
class MiniLeaderboardType : public records::Record {
  VELOCARE_RECORD(MiniLeaderboardType, 27, VELOCARE_MINI_LEADERBOARD_TYPE_FIELDS);
};

// Key: `turf_war_city_id`. Wrapped by `TurfWarCity`: the perk a team gets by owning the city is
// `perk_type` with the amount `value`, described by `perk_description`; `campaign_order` is the
// city's place in the campaign order.
// clang-format off
#define VELOCARE_MINI_TURF_WAR_CITY_FIELDS(X) \
  X(1, turf_war_city_id, int32, kAlways) \
  X(2, name, string, kWhenNotDefault) \
  X(3, perk_type, int32, kWhenNotDefault) \
  X(4, perk_description, string, kWhenNotDefault) \
  X(5, value, float, kWhenNotDefault) \
  X(6, campaign_order, int32, kWhenNotDefault)
// clang-format on
class MiniTurfWarCity : public records::Record {
  VELOCARE_RECORD(MiniTurfWarCity, 50, VELOCARE_MINI_TURF_WAR_CITY_FIELDS);
};

// Key: `turf_war_city_group_id`. Wrapped by `TurfWarCityGroup`.
// clang-format off
#define VELOCARE_MINI_TURF_WAR_CITY_GROUP_FIELDS(X) \
  X(1, turf_war_city_group_id, int32, kAlways) \
  X(2, name, string, kWhenNotDefault)
// clang-format on
class MiniTurfWarCityGroup : public records::Record {
  VELOCARE_RECORD(MiniTurfWarCityGroup, 51, VELOCARE_MINI_TURF_WAR_CITY_GROUP_FIELDS);
};

// Key: `turf_war_city_grouping_id`. Wrapped by `TurfWarCityGrouping`: each row puts the city
// `turf_war_city_id` into the group `turf_war_city_group_id`.
// clang-format off
#define VELOCARE_MINI_TURF_WAR_CITY_GROUPING_FIELDS(X) \
  X(1, turf_war_city_grouping_id, int32, kAlways) \
  X(2, turf_war_city_id, int32, kWhenNotDefault) \
  X(3, turf_war_city_group_id, int32, kWhenNotDefault)
// clang-format on
class MiniTurfWarCityGrouping : public records::Record {
  VELOCARE_RECORD(MiniTurfWarCityGrouping, 52, VELOCARE_MINI_TURF_WAR_CITY_GROUPING_FIELDS);
};

// Key: `turf_war_event_id`. Wrapped by `TurfWarEvent`: `start_date` and `end_date` are seconds
// since 1 January 1970, the scale of the game clock they are compared with;
// `turf_war_city_group_id` is the group of cities fought over.
// clang-format off
#define VELOCARE_MINI_TURF_WAR_EVENT_FIELDS(X) \
  X(1, turf_war_event_id, int32, kAlways) \
  X(2, name, string, kWhenNotDefault) \
  X(3, start_date, int64, kWhenNotDefault) \
  X(4, end_date, int64, kWhenNotDefault) \
  X(5, turf_war_city_group_id, int32, kWhenNotDefault)
// clang-format on
class MiniTurfWarEvent : public records::Record {
  VELOCARE_RECORD(MiniTurfWarEvent, 53, VELOCARE_MINI_TURF_WAR_EVENT_FIELDS);
};

// Key: `turf_war_event_leg_id`. Wrapped by `TurfWarEventLeg`: a leg of the event
// `turf_war_event_id` with its own `start_date` and `end_date` on the same scale as the event's,
// and the logo `logo_id`.
// clang-format off
#define VELOCARE_MINI_TURF_WAR_EVENT_LEG_FIELDS(X) \
  X(1, turf_war_event_leg_id, int32, kAlways) \
  X(2, turf_war_event_id, int32, kWhenNotDefault) \
  X(3, name, string, kWhenNotDefault) \
  X(4, logo_id, int32, kWhenNotDefault) \
  X(5, start_date, int64, kWhenNotDefault) \
  X(6, end_date, int64, kWhenNotDefault)
// clang-format on
class MiniTurfWarEventLeg : public records::Record {
  VELOCARE_RECORD(MiniTurfWarEventLeg, 54, VELOCARE_MINI_TURF_WAR_EVENT_LEG_FIELDS);
};

// Key: `reward_item_id`. The car awarded (`car_id`, `car_color_id`, `car_wrap_id`), its upgrades
// (`upgrade_engine_parts`, `upgrade_car_parts`, `upgrade_kits`, `upgrade_tires`, `wheel_ids`) and
// three feature texts, all carried as text.
// clang-format off
#define VELOCARE_MINI_TURF_WAR_EVENT_REWARD_CAR_FIELDS(X) \
  X(1, reward_item_id, int32, kAlways) \
  X(2, car_id, int32, kWhenNotDefault) \
  X(3, car_color_id, int32, kWhenNotDefault) \
  X(4, car_wrap_id, int32, kWhenNotDefault) \
  X(5, upgrade_engine_parts, string, kWhenNotDefault) \
  X(6, upgrade_car_parts, string, kWhenNotDefault) \
  X(7, upgrade_kits, string, kWhenNotDefault) \
  X(8, feature1, string, kWhenNotDefault) \
  X(9, feature2, string, kWhenNotDefault) \
  X(10, feature3, string, kWhenNotDefault) \
  X(11, wheel_ids, string, kWhenNotDefault) \
  X(12, upgrade_tires, string, kWhenNotDefault)
// clang-format on
class MiniTurfWarEventRewardCar : public records::Record {
  VELOCARE_RECORD(MiniTurfWarEventRewardCar, 55, VELOCARE_MINI_TURF_WAR_EVENT_REWARD_CAR_FIELDS);
};

}  // namespace MiniDataTypes

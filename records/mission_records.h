// Catalogue records of missions and the campaign: missions, tasks, conditions, requisites,
// awards, AI racers, tournaments and levels.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// Key: the pair (`car_class_id`, `round_id`), both always written; the catalogue joins the two
// numbers into one text key. Built into `DriversChallengeReward`; `coin_reward` is the round's coin
// reward.
// clang-format off
#define VELOCARE_MINI_DRIVERS_CHALLENGE_REWARD_FIELDS(X) \
  X(1, car_class_id, int32, kAlways) \
  X(2, round_id, int32, kAlways) \
  X(3, coin_reward, int32, kWhenNotDefault)
// clang-format on
class MiniDriversChallengeReward : public records::Record {
  VELOCARE_RECORD(MiniDriversChallengeReward, 13, VELOCARE_MINI_DRIVERS_CHALLENGE_REWARD_FIELDS);
};

// Key: `level`. Wrapped by `Level`. No field is always written. The catalogue keeps the levels
// sorted by `xp`.
// clang-format off
#define VELOCARE_MINI_LEVEL_FIELDS(X) \
  X(1, xp, int64, kWhenNotDefault) \
  X(2, coins, int32, kWhenNotDefault) \
  X(3, points, int32, kWhenNotDefault) \
  X(4, level, int32, kWhenNotDefault)
// clang-format on
class MiniLevel : public records::Record {
  VELOCARE_RECORD(MiniLevel, 28, VELOCARE_MINI_LEVEL_FIELDS);
};

// Key: `mission_id`. Wrapped by `Mission`. Field numbers 2 and 3 are not used. The id lists point
// at other records: `mission_award_ids` at `MiniMissionAward`, `mission_requisite_ids` at
// `MiniMissionRequisite`, `mission_task_ids` at `MiniMissionTask`; `car_class_ids` and `car_ids`
// name car classes and cars. The catalogue also groups missions by `mission_type`, and missions
// sort by ascending `order_by`.
// clang-format off
#define VELOCARE_MINI_MISSION_FIELDS(X) \
  X(1, mission_id, int32, kAlways) \
  X(4, mission_type, int32, kWhenNotDefault) \
  X(5, order_by, int32, kWhenNotDefault) \
  X(6, hidden_from_user, bool, kWhenNotDefault) \
  X(7, car_class_ids, repeated_int32, kEachElement) \
  X(8, car_ids, repeated_int32, kEachElement) \
  X(9, details, string, kWhenNotDefault) \
  X(10, mission_award_ids, repeated_int32, kEachElement) \
  X(11, mission_requisite_ids, repeated_int32, kEachElement) \
  X(12, mission_task_ids, repeated_int32, kEachElement) \
  X(13, name, string, kWhenNotDefault) \
  X(14, subtitle, string, kWhenNotDefault) \
  X(15, title, string, kWhenNotDefault) \
  X(16, url, string, kWhenNotDefault)
// clang-format on
class MiniMission : public records::Record {
  VELOCARE_RECORD(MiniMission, 29, VELOCARE_MINI_MISSION_FIELDS);
};

// Key: `mission_id`, the mission whose race this computer opponent drives. Wrapped by
// `MissionAIRacer`: its car is `car_id` with the parts of `car_part_ids`, the colour `car_color_id`
// and the wheels `wheels_id` and `wheel_id`; `name` and `dialog` are its display texts.
// clang-format off
#define VELOCARE_MINI_MISSION_AI_RACER_FIELDS(X) \
  X(1, mission_id, int32, kAlways) \
  X(2, name, string, kWhenNotDefault) \
  X(3, car_id, int32, kWhenNotDefault) \
  X(4, wheels_id, int32, kWhenNotDefault) \
  X(5, car_part_ids, repeated_int32, kEachElement) \
  X(6, car_color_id, int32, kWhenNotDefault) \
  X(7, dialog, string, kWhenNotDefault) \
  X(8, wheel_id, int32, kWhenNotDefault)
// clang-format on
class MiniMissionAIRacer : public records::Record {
  VELOCARE_RECORD(MiniMissionAIRacer, 30, VELOCARE_MINI_MISSION_AI_RACER_FIELDS);
};

// Key: `mission_award_id`. Wrapped by `MissionAward` or one of its award kinds: `type` is the award
// kind as text; `value`, `multiplied`, `details` and `base_value_multiplier` parameterise the
// award.
// clang-format off
#define VELOCARE_MINI_MISSION_AWARD_FIELDS(X) \
  X(1, mission_award_id, int32, kAlways) \
  X(2, type, string, kWhenNotDefault) \
  X(3, value, int32, kWhenNotDefault) \
  X(4, multiplied, bool, kWhenNotDefault) \
  X(5, details, repeated_int32, kEachElement) \
  X(6, base_value_multiplier, double, kWhenNotDefault)
// clang-format on
class MiniMissionAward : public records::Record {
  VELOCARE_RECORD(MiniMissionAward, 31, VELOCARE_MINI_MISSION_AWARD_FIELDS);
};

// Key: `mission_requisite_id`. Wrapped by `MissionRequisite`; `notification_name`, `property_name`
// and `value` state the requisite.
// clang-format off
#define VELOCARE_MINI_MISSION_REQUISITE_FIELDS(X) \
  X(1, mission_requisite_id, int32, kAlways) \
  X(2, value, int32, kWhenNotDefault) \
  X(3, notification_name, string, kWhenNotDefault) \
  X(4, property_name, string, kWhenNotDefault)
// clang-format on
class MiniMissionRequisite : public records::Record {
  VELOCARE_RECORD(MiniMissionRequisite, 32, VELOCARE_MINI_MISSION_REQUISITE_FIELDS);
};

// Key: `mission_task_id`. Wrapped by `MissionTask`. Field number 6 is not used.
// `mission_task_event_ids` points at `MiniMissionTaskEvent`, `mission_award_ids` at
// `MiniMissionAward`. The catalogue also groups tasks by `optional`.
// clang-format off
#define VELOCARE_MINI_MISSION_TASK_FIELDS(X) \
  X(1, mission_task_id, int32, kAlways) \
  X(2, total_count, int32, kWhenNotDefault) \
  X(3, optional, bool, kWhenNotDefault) \
  X(4, car_class_ids, repeated_int32, kEachElement) \
  X(5, details, string, kWhenNotDefault) \
  X(7, mission_award_ids, repeated_int32, kEachElement) \
  X(8, mission_task_event_ids, repeated_int32, kEachElement) \
  X(9, notification_name, string, kWhenNotDefault)
// clang-format on
class MiniMissionTask : public records::Record {
  VELOCARE_RECORD(MiniMissionTask, 33, VELOCARE_MINI_MISSION_TASK_FIELDS);
};

// Key: `mission_task_event_id`. Wrapped by `MissionTaskEvent`: one condition of a task.
// `operator_value` names one of five comparisons of the number reported with a mission notification
// against `value` (greater than, at least, less than, at most, equal to); `property_name` names
// what is compared. The catalogue also indexes events by `property_name`.
// clang-format off
#define VELOCARE_MINI_MISSION_TASK_EVENT_FIELDS(X) \
  X(1, mission_task_event_id, int32, kAlways) \
  X(2, value, int32, kWhenNotDefault) \
  X(3, operator_value, string, kWhenNotDefault) \
  X(4, property_name, string, kWhenNotDefault)
// clang-format on
class MiniMissionTaskEvent : public records::Record {
  VELOCARE_RECORD(MiniMissionTaskEvent, 34, VELOCARE_MINI_MISSION_TASK_EVENT_FIELDS);
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. No field is always written.
// clang-format off
#define VELOCARE_MINI_NPC_USER_FIELDS(X) \
  X(1, xp, int64, kWhenNotDefault) \
  X(2, game_center_id, string, kWhenNotDefault) \
  X(3, game_center_nickname, string, kWhenNotDefault)
// clang-format on
class MiniNpcUser : public records::Record {
  VELOCARE_RECORD(MiniNpcUser, 36, VELOCARE_MINI_NPC_USER_FIELDS);
};

// Key: `tournament_id`. Wrapped by `Tournament`.
// clang-format off
#define VELOCARE_MINI_TOURNAMENT_FIELDS(X) \
  X(1, tournament_id, int32, kAlways) \
  X(2, car_class_id, int32, kWhenNotDefault) \
  X(3, coin_price, int32, kWhenNotDefault) \
  X(4, point_price, int32, kWhenNotDefault) \
  X(5, tournament_seq, int32, kWhenNotDefault) \
  X(6, name, string, kWhenNotDefault)
// clang-format on
class MiniTournament : public records::Record {
  VELOCARE_RECORD(MiniTournament, 48, VELOCARE_MINI_TOURNAMENT_FIELDS);
};

// Key: `match_id`. Wrapped by `TournamentRound`. Unlike most records this type has no
// always-written field: its key is field 3 and is written only when it is not 0. `tournament_id`
// points at `MiniTournament`.
// clang-format off
#define VELOCARE_MINI_TOURNAMENT_ROUND_FIELDS(X) \
  X(1, match_time, float, kWhenNotDefault) \
  X(2, coin_price, int32, kWhenNotDefault) \
  X(3, match_id, int32, kWhenNotDefault) \
  X(4, point_price, int32, kWhenNotDefault) \
  X(5, round_id, int32, kWhenNotDefault) \
  X(6, tournament_id, int32, kWhenNotDefault) \
  X(7, xp_reward, int32, kWhenNotDefault)
// clang-format on
class MiniTournamentRound : public records::Record {
  VELOCARE_RECORD(MiniTournamentRound, 49, VELOCARE_MINI_TOURNAMENT_ROUND_FIELDS);
};

}  // namespace MiniDataTypes

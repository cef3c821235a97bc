/*
 * Supplies the field tables that tie the wire numbers of the mission, campaign and tournament
 * records to their C++ members. Each `Fields()` returns a view of a constant array whose entries
 * pair a number and a name with a write rule and a pointer to member, so generic code can reach a
 * record's members in one loop. No state changes here, so calls need no order. Numbers, names and
 * rules match the X list above each class in the header; a change to one side belongs in the other
 * too.
 */
#include "records/mission_records.h"

namespace MiniDataTypes {

using records::WriteRule;

// Both key parts are written even at 0: class 0, round 2 and reward 0 give fields 1 and 2 but no
// field 3.
std::span<const records::Field<MiniDriversChallengeReward>> MiniDriversChallengeReward::Fields() {
  // Static storage is needed because the returned span only points at the array; an ordinary local
  // array would be gone once the function returns.
  static constexpr records::Field<MiniDriversChallengeReward> kFields[] = {
      {1, "car_class_id", WriteRule::kAlways, &MiniDriversChallengeReward::car_class_id_},
      {2, "round_id", WriteRule::kAlways, &MiniDriversChallengeReward::round_id_},
      {3, "coin_reward", WriteRule::kWhenNotDefault, &MiniDriversChallengeReward::coin_reward_},
  };
  return kFields;
}

// `xp` 500, `coins` 0, `points` 2 and `level` 3 are written as fields 1, 3 and 4, so a missing
// field has to be read as the default.
std::span<const records::Field<MiniLevel>> MiniLevel::Fields() {
  static constexpr records::Field<MiniLevel> kFields[] = {
      {1, "xp", WriteRule::kWhenNotDefault, &MiniLevel::xp_},
      {2, "coins", WriteRule::kWhenNotDefault, &MiniLevel::coins_},
      {3, "points", WriteRule::kWhenNotDefault, &MiniLevel::points_},
      {4, "level", WriteRule::kWhenNotDefault, &MiniLevel::level_},
  };
  return kFields;
}

// An entry's position is not its number: index 1 holds number 4. Find entries by number, and do
// not renumber to close the gap, since the numbers identify the fields in data already written.
std::span<const records::Field<MiniMission>> MiniMission::Fields() {
  static constexpr records::Field<MiniMission> kFields[] = {
      {1, "mission_id", WriteRule::kAlways, &MiniMission::mission_id_},
      {4, "mission_type", WriteRule::kWhenNotDefault, &MiniMission::mission_type_},
      {5, "order_by", WriteRule::kWhenNotDefault, &MiniMission::order_by_},
      {6, "hidden_from_user", WriteRule::kWhenNotDefault, &MiniMission::hidden_from_user_},
      {7, "car_class_ids", WriteRule::kEachElement, &MiniMission::car_class_ids_},
      {8, "car_ids", WriteRule::kEachElement, &MiniMission::car_ids_},
      {9, "details", WriteRule::kWhenNotDefault, &MiniMission::details_},
      {10, "mission_award_ids", WriteRule::kEachElement, &MiniMission::mission_award_ids_},
      {11, "mission_requisite_ids", WriteRule::kEachElement, &MiniMission::mission_requisite_ids_},
      {12, "mission_task_ids", WriteRule::kEachElement, &MiniMission::mission_task_ids_},
      {13, "name", WriteRule::kWhenNotDefault, &MiniMission::name_},
      {14, "subtitle", WriteRule::kWhenNotDefault, &MiniMission::subtitle_},
      {15, "title", WriteRule::kWhenNotDefault, &MiniMission::title_},
      {16, "url", WriteRule::kWhenNotDefault, &MiniMission::url_},
  };
  // The span takes its length, 14 here, from the array type, so a new entry needs no separate
  // count.
  return kFields;
}

// `wheels_id` (4) and `wheel_id` (8) are separate fields of the same type. Swapping their member
// pointers would still compile and would silently exchange the two values on the wire.
std::span<const records::Field<MiniMissionAIRacer>> MiniMissionAIRacer::Fields() {
  static constexpr records::Field<MiniMissionAIRacer> kFields[] = {
      {1, "mission_id", WriteRule::kAlways, &MiniMissionAIRacer::mission_id_},
      {2, "name", WriteRule::kWhenNotDefault, &MiniMissionAIRacer::name_},
      {3, "car_id", WriteRule::kWhenNotDefault, &MiniMissionAIRacer::car_id_},
      {4, "wheels_id", WriteRule::kWhenNotDefault, &MiniMissionAIRacer::wheels_id_},
      {5, "car_part_ids", WriteRule::kEachElement, &MiniMissionAIRacer::car_part_ids_},
      {6, "car_color_id", WriteRule::kWhenNotDefault, &MiniMissionAIRacer::car_color_id_},
      {7, "dialog", WriteRule::kWhenNotDefault, &MiniMissionAIRacer::dialog_},
      {8, "wheel_id", WriteRule::kWhenNotDefault, &MiniMissionAIRacer::wheel_id_},
  };
  return kFields;
}

// `details` is a list of integers here and has the per-element rule, whereas in `MiniMission` and
// `MiniMissionTask` it is one string, so its entry cannot be copied between these tables.
std::span<const records::Field<MiniMissionAward>> MiniMissionAward::Fields() {
  static constexpr records::Field<MiniMissionAward> kFields[] = {
      {1, "mission_award_id", WriteRule::kAlways, &MiniMissionAward::mission_award_id_},
      {2, "type", WriteRule::kWhenNotDefault, &MiniMissionAward::type_},
      {3, "value", WriteRule::kWhenNotDefault, &MiniMissionAward::value_},
      {4, "multiplied", WriteRule::kWhenNotDefault, &MiniMissionAward::multiplied_},
      {5, "details", WriteRule::kEachElement, &MiniMissionAward::details_},
      {6, "base_value_multiplier", WriteRule::kWhenNotDefault,
       &MiniMissionAward::base_value_multiplier_},
  };
  return kFields;
}

// Numbers and value types are the same as in `MiniMissionTaskEvent`: two integers, then two
// strings. Field 3 is `notification_name` here and `operator_value` there, so only the key given
// to `MySerializer` decides how such bytes are understood.
std::span<const records::Field<MiniMissionRequisite>> MiniMissionRequisite::Fields() {
  static constexpr records::Field<MiniMissionRequisite> kFields[] = {
      {1, "mission_requisite_id", WriteRule::kAlways, &MiniMissionRequisite::mission_requisite_id_},
      {2, "value", WriteRule::kWhenNotDefault, &MiniMissionRequisite::value_},
      {3, "notification_name", WriteRule::kWhenNotDefault,
       &MiniMissionRequisite::notification_name_},
      {4, "property_name", WriteRule::kWhenNotDefault, &MiniMissionRequisite::property_name_},
  };
  return kFields;
}

// `optional` is left out when false, so the bytes do not distinguish a task marked as not optional
// from one where the flag was never set.
std::span<const records::Field<MiniMissionTask>> MiniMissionTask::Fields() {
  static constexpr records::Field<MiniMissionTask> kFields[] = {
      {1, "mission_task_id", WriteRule::kAlways, &MiniMissionTask::mission_task_id_},
      {2, "total_count", WriteRule::kWhenNotDefault, &MiniMissionTask::total_count_},
      {3, "optional", WriteRule::kWhenNotDefault, &MiniMissionTask::optional_},
      {4, "car_class_ids", WriteRule::kEachElement, &MiniMissionTask::car_class_ids_},
      {5, "details", WriteRule::kWhenNotDefault, &MiniMissionTask::details_},
      {7, "mission_award_ids", WriteRule::kEachElement, &MiniMissionTask::mission_award_ids_},
      {8, "mission_task_event_ids", WriteRule::kEachElement,
       &MiniMissionTask::mission_task_event_ids_},
      {9, "notification_name", WriteRule::kWhenNotDefault, &MiniMissionTask::notification_name_},
  };
  return kFields;
}

// A condition that compares with 0 arrives without field 2; read that as `value` 0, not as an
// event lacking a value.
std::span<const records::Field<MiniMissionTaskEvent>> MiniMissionTaskEvent::Fields() {
  static constexpr records::Field<MiniMissionTaskEvent> kFields[] = {
      {1, "mission_task_event_id", WriteRule::kAlways,
       &MiniMissionTaskEvent::mission_task_event_id_},
      {2, "value", WriteRule::kWhenNotDefault, &MiniMissionTaskEvent::value_},
      {3, "operator_value", WriteRule::kWhenNotDefault, &MiniMissionTaskEvent::operator_value_},
      {4, "property_name", WriteRule::kWhenNotDefault, &MiniMissionTaskEvent::property_name_},
  };
  return kFields;
}

std::span<const records::Field<MiniNpcUser>> MiniNpcUser::Fields() {
  static constexpr records::Field<MiniNpcUser> kFields[] = {
      {1, "xp", WriteRule::kWhenNotDefault, &MiniNpcUser::xp_},
      {2, "game_center_id", WriteRule::kWhenNotDefault, &MiniNpcUser::game_center_id_},
      {3, "game_center_nickname", WriteRule::kWhenNotDefault, &MiniNpcUser::game_center_nickname_},
  };
  return kFields;
}

// A `tournament_id` of 0 is written here but omitted by `MiniTournamentRound`, whose reference to
// tournament 0 looks the same as no reference.
std::span<const records::Field<MiniTournament>> MiniTournament::Fields() {
  static constexpr records::Field<MiniTournament> kFields[] = {
      {1, "tournament_id", WriteRule::kAlways, &MiniTournament::tournament_id_},
      {2, "car_class_id", WriteRule::kWhenNotDefault, &MiniTournament::car_class_id_},
      {3, "coin_price", WriteRule::kWhenNotDefault, &MiniTournament::coin_price_},
      {4, "point_price", WriteRule::kWhenNotDefault, &MiniTournament::point_price_},
      {5, "tournament_seq", WriteRule::kWhenNotDefault, &MiniTournament::tournament_seq_},
      {6, "name", WriteRule::kWhenNotDefault, &MiniTournament::name_},
  };
  return kFields;
}

std::span<const records::Field<MiniTournamentRound>> MiniTournamentRound::Fields() {
  static constexpr records::Field<MiniTournamentRound> kFields[] = {
      {1, "match_time", WriteRule::kWhenNotDefault, &MiniTournamentRound::match_time_},
      {2, "coin_price", WriteRule::kWhenNotDefault, &MiniTournamentRound::coin_price_},
      {3, "match_id", WriteRule::kWhenNotDefault, &MiniTournamentRound::match_id_},
      {4, "point_price", WriteRule::kWhenNotDefault, &MiniTournamentRound::point_price_},
      {5, "round_id", WriteRule::kWhenNotDefault, &MiniTournamentRound::round_id_},
      {6, "tournament_id", WriteRule::kWhenNotDefault, &MiniTournamentRound::tournament_id_},
      {7, "xp_reward", WriteRule::kWhenNotDefault, &MiniTournamentRound::xp_reward_},
  };
  return kFields;
}

}  // namespace MiniDataTypes

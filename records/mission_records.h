// Catalogue records of missions and the campaign: missions, tasks, conditions, requisites,
// awards, AI racers, tournaments and levels.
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

// Key: the pair (`car_class_id`, `round_id`), both always written; the catalogue joins the two
// numbers into one text key. Built into `DriversChallengeReward`; `coin_reward` is the round's coin
// reward.
class MiniDriversChallengeReward : public records::Record {
 public:
  std::int32_t get_car_class_id() const { return car_class_id_; }
  void set_car_class_id(std::int32_t value) { car_class_id_ = value; }
  std::int32_t get_round_id() const { return round_id_; }
  void set_round_id(std::int32_t value) { round_id_ = value; }
  std::int32_t get_coin_reward() const { return coin_reward_; }
  void set_coin_reward(std::int32_t value) { coin_reward_ = value; }

  static constexpr int kKey = 13;
  static constexpr const char* kTypeName = "MiniDriversChallengeReward";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniDriversChallengeReward>> Fields();
  friend bool operator==(const MiniDriversChallengeReward&,
                         const MiniDriversChallengeReward&) = default;

 private:
  std::int32_t car_class_id_ = 0;
  std::int32_t round_id_ = 0;
  std::int32_t coin_reward_ = 0;
};

// Key: `level`. Wrapped by `Level`. No field is always written. The catalogue keeps the levels
// sorted by `xp`.
class MiniLevel : public records::Record {
 public:
  std::int64_t get_xp() const { return xp_; }
  void set_xp(std::int64_t value) { xp_ = value; }
  std::int32_t get_coins() const { return coins_; }
  void set_coins(std::int32_t value) { coins_ = value; }
  std::int32_t get_points() const { return points_; }
  void set_points(std::int32_t value) { points_ = value; }
  std::int32_t get_level() const { return level_; }
  void set_level(std::int32_t value) { level_ = value; }

  static constexpr int kKey = 28;
  static constexpr const char* kTypeName = "MiniLevel";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniLevel>> Fields();
  friend bool operator==(const MiniLevel&, const MiniLevel&) = default;

 private:
  std::int64_t xp_ = 0;
  std::int32_t coins_ = 0;
  std::int32_t points_ = 0;
  std::int32_t level_ = 0;
};

// Key: `mission_id`. Wrapped by `Mission`. Field numbers 2 and 3 are not used. The id lists point
// at other records: `mission_award_ids` at `MiniMissionAward`, `mission_requisite_ids` at
// `MiniMissionRequisite`, `mission_task_ids` at `MiniMissionTask`; `car_class_ids` and `car_ids`
// name car classes and cars. The catalogue also groups missions by `mission_type`, and missions
// sort by ascending `order_by`.
class MiniMission : public records::Record {
 public:
  std::int32_t get_mission_id() const { return mission_id_; }
  void set_mission_id(std::int32_t value) { mission_id_ = value; }
  std::int32_t get_mission_type() const { return mission_type_; }
  void set_mission_type(std::int32_t value) { mission_type_ = value; }
  std::int32_t get_order_by() const { return order_by_; }
  void set_order_by(std::int32_t value) { order_by_ = value; }
  bool get_hidden_from_user() const { return hidden_from_user_; }
  void set_hidden_from_user(bool value) { hidden_from_user_ = value; }
  const std::vector<std::int32_t>& get_car_class_ids() const { return car_class_ids_; }
  std::vector<std::int32_t>& get_car_class_ids() { return car_class_ids_; }
  const std::vector<std::int32_t>& get_car_ids() const { return car_ids_; }
  std::vector<std::int32_t>& get_car_ids() { return car_ids_; }
  const std::string& get_details() const { return details_; }
  void set_details(std::string value) { details_ = std::move(value); }
  const std::vector<std::int32_t>& get_mission_award_ids() const { return mission_award_ids_; }
  std::vector<std::int32_t>& get_mission_award_ids() { return mission_award_ids_; }
  const std::vector<std::int32_t>& get_mission_requisite_ids() const {
    return mission_requisite_ids_;
  }
  std::vector<std::int32_t>& get_mission_requisite_ids() { return mission_requisite_ids_; }
  const std::vector<std::int32_t>& get_mission_task_ids() const { return mission_task_ids_; }
  std::vector<std::int32_t>& get_mission_task_ids() { return mission_task_ids_; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& get_subtitle() const { return subtitle_; }
  void set_subtitle(std::string value) { subtitle_ = std::move(value); }
  const std::string& get_title() const { return title_; }
  void set_title(std::string value) { title_ = std::move(value); }
  const std::string& get_url() const { return url_; }
  void set_url(std::string value) { url_ = std::move(value); }

  static constexpr int kKey = 29;
  static constexpr const char* kTypeName = "MiniMission";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniMission>> Fields();
  friend bool operator==(const MiniMission&, const MiniMission&) = default;

 private:
  std::int32_t mission_id_ = 0;
  std::int32_t mission_type_ = 0;
  std::int32_t order_by_ = 0;
  bool hidden_from_user_ = false;
  std::vector<std::int32_t> car_class_ids_;
  std::vector<std::int32_t> car_ids_;
  std::string details_;
  std::vector<std::int32_t> mission_award_ids_;
  std::vector<std::int32_t> mission_requisite_ids_;
  std::vector<std::int32_t> mission_task_ids_;
  std::string name_;
  std::string subtitle_;
  std::string title_;
  std::string url_;
};

// Key: `mission_id`, the mission whose race this computer opponent drives. Wrapped by
// `MissionAIRacer`: its car is `car_id` with the parts of `car_part_ids`, the colour `car_color_id`
// and the wheels `wheels_id` and `wheel_id`; `name` and `dialog` are its display texts.
class MiniMissionAIRacer : public records::Record {
 public:
  std::int32_t get_mission_id() const { return mission_id_; }
  void set_mission_id(std::int32_t value) { mission_id_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_car_id() const { return car_id_; }
  void set_car_id(std::int32_t value) { car_id_ = value; }
  std::int32_t get_wheels_id() const { return wheels_id_; }
  void set_wheels_id(std::int32_t value) { wheels_id_ = value; }
  const std::vector<std::int32_t>& get_car_part_ids() const { return car_part_ids_; }
  std::vector<std::int32_t>& get_car_part_ids() { return car_part_ids_; }
  std::int32_t get_car_color_id() const { return car_color_id_; }
  void set_car_color_id(std::int32_t value) { car_color_id_ = value; }
  const std::string& get_dialog() const { return dialog_; }
  void set_dialog(std::string value) { dialog_ = std::move(value); }
  std::int32_t get_wheel_id() const { return wheel_id_; }
  void set_wheel_id(std::int32_t value) { wheel_id_ = value; }

  static constexpr int kKey = 30;
  static constexpr const char* kTypeName = "MiniMissionAIRacer";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniMissionAIRacer>> Fields();
  friend bool operator==(const MiniMissionAIRacer&, const MiniMissionAIRacer&) = default;

 private:
  std::int32_t mission_id_ = 0;
  std::string name_;
  std::int32_t car_id_ = 0;
  std::int32_t wheels_id_ = 0;
  std::vector<std::int32_t> car_part_ids_;
  std::int32_t car_color_id_ = 0;
  std::string dialog_;
  std::int32_t wheel_id_ = 0;
};

// Key: `mission_award_id`. Wrapped by `MissionAward` or one of its award kinds: `type` is the award
// kind as text; `value`, `multiplied`, `details` and `base_value_multiplier` parameterise the
// award.
class MiniMissionAward : public records::Record {
 public:
  std::int32_t get_mission_award_id() const { return mission_award_id_; }
  void set_mission_award_id(std::int32_t value) { mission_award_id_ = value; }
  const std::string& get_type() const { return type_; }
  void set_type(std::string value) { type_ = std::move(value); }
  std::int32_t get_value() const { return value_; }
  void set_value(std::int32_t value) { value_ = value; }
  bool get_multiplied() const { return multiplied_; }
  void set_multiplied(bool value) { multiplied_ = value; }
  const std::vector<std::int32_t>& get_details() const { return details_; }
  std::vector<std::int32_t>& get_details() { return details_; }
  double get_base_value_multiplier() const { return base_value_multiplier_; }
  void set_base_value_multiplier(double value) { base_value_multiplier_ = value; }

  static constexpr int kKey = 31;
  static constexpr const char* kTypeName = "MiniMissionAward";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniMissionAward>> Fields();
  friend bool operator==(const MiniMissionAward&, const MiniMissionAward&) = default;

 private:
  std::int32_t mission_award_id_ = 0;
  std::string type_;
  std::int32_t value_ = 0;
  bool multiplied_ = false;
  std::vector<std::int32_t> details_;
  double base_value_multiplier_ = 0;
};

// Key: `mission_requisite_id`. Wrapped by `MissionRequisite`; `notification_name`, `property_name`
// and `value` state the requisite.
class MiniMissionRequisite : public records::Record {
 public:
  std::int32_t get_mission_requisite_id() const { return mission_requisite_id_; }
  void set_mission_requisite_id(std::int32_t value) { mission_requisite_id_ = value; }
  std::int32_t get_value() const { return value_; }
  void set_value(std::int32_t value) { value_ = value; }
  const std::string& get_notification_name() const { return notification_name_; }
  void set_notification_name(std::string value) { notification_name_ = std::move(value); }
  const std::string& get_property_name() const { return property_name_; }
  void set_property_name(std::string value) { property_name_ = std::move(value); }

  static constexpr int kKey = 32;
  static constexpr const char* kTypeName = "MiniMissionRequisite";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniMissionRequisite>> Fields();
  friend bool operator==(const MiniMissionRequisite&, const MiniMissionRequisite&) = default;

 private:
  std::int32_t mission_requisite_id_ = 0;
  std::int32_t value_ = 0;
  std::string notification_name_;
  std::string property_name_;
};

// Key: `mission_task_id`. Wrapped by `MissionTask`. Field number 6 is not used.
// `mission_task_event_ids` points at `MiniMissionTaskEvent`, `mission_award_ids` at
// `MiniMissionAward`. The catalogue also groups tasks by `optional`.
class MiniMissionTask : public records::Record {
 public:
  std::int32_t get_mission_task_id() const { return mission_task_id_; }
  void set_mission_task_id(std::int32_t value) { mission_task_id_ = value; }
  std::int32_t get_total_count() const { return total_count_; }
  void set_total_count(std::int32_t value) { total_count_ = value; }
  bool get_optional() const { return optional_; }
  void set_optional(bool value) { optional_ = value; }
  const std::vector<std::int32_t>& get_car_class_ids() const { return car_class_ids_; }
  std::vector<std::int32_t>& get_car_class_ids() { return car_class_ids_; }
  const std::string& get_details() const { return details_; }
  void set_details(std::string value) { details_ = std::move(value); }
  const std::vector<std::int32_t>& get_mission_award_ids() const { return mission_award_ids_; }
  std::vector<std::int32_t>& get_mission_award_ids() { return mission_award_ids_; }
  const std::vector<std::int32_t>& get_mission_task_event_ids() const {
    return mission_task_event_ids_;
  }
  std::vector<std::int32_t>& get_mission_task_event_ids() { return mission_task_event_ids_; }
  const std::string& get_notification_name() const { return notification_name_; }
  void set_notification_name(std::string value) { notification_name_ = std::move(value); }

  static constexpr int kKey = 33;
  static constexpr const char* kTypeName = "MiniMissionTask";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniMissionTask>> Fields();
  friend bool operator==(const MiniMissionTask&, const MiniMissionTask&) = default;

 private:
  std::int32_t mission_task_id_ = 0;
  std::int32_t total_count_ = 0;
  bool optional_ = false;
  std::vector<std::int32_t> car_class_ids_;
  std::string details_;
  std::vector<std::int32_t> mission_award_ids_;
  std::vector<std::int32_t> mission_task_event_ids_;
  std::string notification_name_;
};

// Key: `mission_task_event_id`. Wrapped by `MissionTaskEvent`: one condition of a task.
// `operator_value` names one of five comparisons of the number reported with a mission notification
// against `value` (greater than, at least, less than, at most, equal to); `property_name` names
// what is compared. The catalogue also indexes events by `property_name`.
class MiniMissionTaskEvent : public records::Record {
 public:
  std::int32_t get_mission_task_event_id() const { return mission_task_event_id_; }
  void set_mission_task_event_id(std::int32_t value) { mission_task_event_id_ = value; }
  std::int32_t get_value() const { return value_; }
  void set_value(std::int32_t value) { value_ = value; }
  const std::string& get_operator_value() const { return operator_value_; }
  void set_operator_value(std::string value) { operator_value_ = std::move(value); }
  const std::string& get_property_name() const { return property_name_; }
  void set_property_name(std::string value) { property_name_ = std::move(value); }

  static constexpr int kKey = 34;
  static constexpr const char* kTypeName = "MiniMissionTaskEvent";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniMissionTaskEvent>> Fields();
  friend bool operator==(const MiniMissionTaskEvent&, const MiniMissionTaskEvent&) = default;

 private:
  std::int32_t mission_task_event_id_ = 0;
  std::int32_t value_ = 0;
  std::string operator_value_;
  std::string property_name_;
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. No field is always written.
class MiniNpcUser : public records::Record {
 public:
  std::int64_t get_xp() const { return xp_; }
  void set_xp(std::int64_t value) { xp_ = value; }
  const std::string& get_game_center_id() const { return game_center_id_; }
  void set_game_center_id(std::string value) { game_center_id_ = std::move(value); }
  const std::string& get_game_center_nickname() const { return game_center_nickname_; }
  void set_game_center_nickname(std::string value) { game_center_nickname_ = std::move(value); }

  static constexpr int kKey = 36;
  static constexpr const char* kTypeName = "MiniNpcUser";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniNpcUser>> Fields();
  friend bool operator==(const MiniNpcUser&, const MiniNpcUser&) = default;

 private:
  std::int64_t xp_ = 0;
  std::string game_center_id_;
  std::string game_center_nickname_;
};

// Key: `tournament_id`. Wrapped by `Tournament`.
class MiniTournament : public records::Record {
 public:
  std::int32_t get_tournament_id() const { return tournament_id_; }
  void set_tournament_id(std::int32_t value) { tournament_id_ = value; }
  std::int32_t get_car_class_id() const { return car_class_id_; }
  void set_car_class_id(std::int32_t value) { car_class_id_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  std::int32_t get_tournament_seq() const { return tournament_seq_; }
  void set_tournament_seq(std::int32_t value) { tournament_seq_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }

  static constexpr int kKey = 48;
  static constexpr const char* kTypeName = "MiniTournament";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTournament>> Fields();
  friend bool operator==(const MiniTournament&, const MiniTournament&) = default;

 private:
  std::int32_t tournament_id_ = 0;
  std::int32_t car_class_id_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t point_price_ = 0;
  std::int32_t tournament_seq_ = 0;
  std::string name_;
};

// Key: `match_id`. Wrapped by `TournamentRound`. Unlike most records this type has no
// always-written field: its key is field 3 and is written only when it is not 0. `tournament_id`
// points at `MiniTournament`.
class MiniTournamentRound : public records::Record {
 public:
  float get_match_time() const { return match_time_; }
  void set_match_time(float value) { match_time_ = value; }
  std::int32_t get_coin_price() const { return coin_price_; }
  void set_coin_price(std::int32_t value) { coin_price_ = value; }
  std::int32_t get_match_id() const { return match_id_; }
  void set_match_id(std::int32_t value) { match_id_ = value; }
  std::int32_t get_point_price() const { return point_price_; }
  void set_point_price(std::int32_t value) { point_price_ = value; }
  std::int32_t get_round_id() const { return round_id_; }
  void set_round_id(std::int32_t value) { round_id_ = value; }
  std::int32_t get_tournament_id() const { return tournament_id_; }
  void set_tournament_id(std::int32_t value) { tournament_id_ = value; }
  std::int32_t get_xp_reward() const { return xp_reward_; }
  void set_xp_reward(std::int32_t value) { xp_reward_ = value; }

  static constexpr int kKey = 49;
  static constexpr const char* kTypeName = "MiniTournamentRound";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTournamentRound>> Fields();
  friend bool operator==(const MiniTournamentRound&, const MiniTournamentRound&) = default;

 private:
  float match_time_ = 0;
  std::int32_t coin_price_ = 0;
  std::int32_t match_id_ = 0;
  std::int32_t point_price_ = 0;
  std::int32_t round_id_ = 0;
  std::int32_t tournament_id_ = 0;
  std::int32_t xp_reward_ = 0;
};

}  // namespace MiniDataTypes

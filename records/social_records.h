// Catalogue records of race rooms, user groups, the word filter and teams.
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
// serializer's key table only. No field is always written, not even `id`.
class MiniChatroom : public records::Record {
 public:
  std::int32_t get_id() const { return id_; }
  void set_id(std::int32_t value) { id_ = value; }
  std::int32_t get_max_users() const { return max_users_; }
  void set_max_users(std::int32_t value) { max_users_ = value; }
  std::int32_t get_rank() const { return rank_; }
  void set_rank(std::int32_t value) { rank_ = value; }
  std::int32_t get_server_id() const { return server_id_; }
  void set_server_id(std::int32_t value) { server_id_ = value; }
  std::int32_t get_type() const { return type_; }
  void set_type(std::int32_t value) { type_ = value; }
  bool get_active() const { return active_; }
  void set_active(bool value) { active_ = value; }
  const std::string& get_description() const { return description_; }
  void set_description(std::string value) { description_ = std::move(value); }

  static constexpr int kKey = 10;
  static constexpr const char* kTypeName = "MiniChatroom";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniChatroom>> Fields();
  friend bool operator==(const MiniChatroom&, const MiniChatroom&) = default;

 private:
  std::int32_t id_ = 0;
  std::int32_t max_users_ = 0;
  std::int32_t rank_ = 0;
  std::int32_t server_id_ = 0;
  std::int32_t type_ = 0;
  bool active_ = false;
  std::string description_;
};

// Key: `id`, the race-room type's number. Wrapped by `RoomType`. Unlike most records its key is
// written only when it is not 0. A room type carries its bet range (`min_bet`, `max_bet`), whether
// pink-slip bets are allowed, whether the speed-rating restriction is lifted, and the car classes
// that may enter (`car_class_filter_ids`). The catalogue also indexes room types by `name`.
class MiniChatroomType : public records::Record {
 public:
  std::int32_t get_id() const { return id_; }
  void set_id(std::int32_t value) { id_ = value; }
  std::int32_t get_max_bet() const { return max_bet_; }
  void set_max_bet(std::int32_t value) { max_bet_ = value; }
  std::int32_t get_min_bet() const { return min_bet_; }
  void set_min_bet(std::int32_t value) { min_bet_ = value; }
  bool get_allow_pink_slip_bets() const { return allow_pink_slip_bets_; }
  void set_allow_pink_slip_bets(bool value) { allow_pink_slip_bets_ = value; }
  bool get_disable_speed_rating_restriction() const { return disable_speed_rating_restriction_; }
  void set_disable_speed_rating_restriction(bool value) {
    disable_speed_rating_restriction_ = value;
  }
  const std::vector<std::int32_t>& get_car_class_filter_ids() const {
    return car_class_filter_ids_;
  }
  std::vector<std::int32_t>& get_car_class_filter_ids() { return car_class_filter_ids_; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }

  static constexpr int kKey = 11;
  static constexpr const char* kTypeName = "MiniChatroomType";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniChatroomType>> Fields();
  friend bool operator==(const MiniChatroomType&, const MiniChatroomType&) = default;

 private:
  std::int32_t id_ = 0;
  std::int32_t max_bet_ = 0;
  std::int32_t min_bet_ = 0;
  bool allow_pink_slip_bets_ = false;
  bool disable_speed_rating_restriction_ = false;
  std::vector<std::int32_t> car_class_filter_ids_;
  std::string name_;
};

// Key: `regex_word`, the filtered word, which the constructor leaves absent. As the catalogue's
// filter query uses the records, a text counts as filtered when it equals a filtered word, or when
// it contains one whose `whole_word` is false; the word is matched as plain text, not as a pattern.
class MiniFilteredWord : public records::Record {
 public:
  const std::optional<std::string>& get_regex_word() const { return regex_word_; }
  void set_regex_word(std::optional<std::string> value) { regex_word_ = std::move(value); }
  bool get_whole_word() const { return whole_word_; }
  void set_whole_word(bool value) { whole_word_ = value; }

  static constexpr int kKey = 18;
  static constexpr const char* kTypeName = "MiniFilteredWord";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniFilteredWord>> Fields();
  friend bool operator==(const MiniFilteredWord&, const MiniFilteredWord&) = default;

 private:
  std::optional<std::string> regex_word_;
  bool whole_word_ = false;
};

// Key: `room_score`. Wrapped by `RoomLevel`.
class MiniRoomLevel : public records::Record {
 public:
  std::int32_t get_room_score() const { return room_score_; }
  void set_room_score(std::int32_t value) { room_score_ = value; }
  float get_perfect_time() const { return perfect_time_; }
  void set_perfect_time(float value) { perfect_time_ = value; }
  float get_perfect_time_level_upgrade() const { return perfect_time_level_upgrade_; }
  void set_perfect_time_level_upgrade(float value) { perfect_time_level_upgrade_ = value; }
  std::int32_t get_sc_level_upgrade() const { return sc_level_upgrade_; }
  void set_sc_level_upgrade(std::int32_t value) { sc_level_upgrade_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }

  static constexpr int kKey = 41;
  static constexpr const char* kTypeName = "MiniRoomLevel";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniRoomLevel>> Fields();
  friend bool operator==(const MiniRoomLevel&, const MiniRoomLevel&) = default;

 private:
  std::int32_t room_score_ = 0;
  float perfect_time_ = 0;
  float perfect_time_level_upgrade_ = 0;
  std::int32_t sc_level_upgrade_ = 0;
  std::string name_;
};

// Key: `team_member_permission_id`, the number of a team permission. Wrapped by
// `TeamMemberPermission`.
class MiniTeamMemberPermission : public records::Record {
 public:
  std::int32_t get_team_member_permission_id() const { return team_member_permission_id_; }
  void set_team_member_permission_id(std::int32_t value) { team_member_permission_id_ = value; }
  const std::string& get_permission_description() const { return permission_description_; }
  void set_permission_description(std::string value) { permission_description_ = std::move(value); }

  static constexpr int kKey = 42;
  static constexpr const char* kTypeName = "MiniTeamMemberPermission";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTeamMemberPermission>> Fields();
  friend bool operator==(const MiniTeamMemberPermission&,
                         const MiniTeamMemberPermission&) = default;

 private:
  std::int32_t team_member_permission_id_ = 0;
  std::string permission_description_;
};

// Key: `team_rank_id`, the number of a team rank. Wrapped by `TeamMemberRank`. No field is always
// written: the key is field 2 and is written only when it is not 0. `daily_withdrawal_limit` is
// that rank's daily withdrawal limit.
class MiniTeamMemberRank : public records::Record {
 public:
  std::int32_t get_daily_withdrawal_limit() const { return daily_withdrawal_limit_; }
  void set_daily_withdrawal_limit(std::int32_t value) { daily_withdrawal_limit_ = value; }
  std::int32_t get_team_rank_id() const { return team_rank_id_; }
  void set_team_rank_id(std::int32_t value) { team_rank_id_ = value; }
  const std::string& get_rank_description() const { return rank_description_; }
  void set_rank_description(std::string value) { rank_description_ = std::move(value); }

  static constexpr int kKey = 43;
  static constexpr const char* kTypeName = "MiniTeamMemberRank";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTeamMemberRank>> Fields();
  friend bool operator==(const MiniTeamMemberRank&, const MiniTeamMemberRank&) = default;

 private:
  std::int32_t daily_withdrawal_limit_ = 0;
  std::int32_t team_rank_id_ = 0;
  std::string rank_description_;
};

// Key: `rank_permission_id`. Wrapped by `TeamRankPermission`. No field is always written: the key
// is field 3 and is written only when it is not 0. Each row grants the permission `permission_id`
// to the rank `rank_id`; the catalogue indexes the rows by that pair and answers whether a rank
// holds a permission by whether such a row exists.
class MiniTeamRankPermission : public records::Record {
 public:
  std::int32_t get_permission_id() const { return permission_id_; }
  void set_permission_id(std::int32_t value) { permission_id_ = value; }
  std::int32_t get_rank_id() const { return rank_id_; }
  void set_rank_id(std::int32_t value) { rank_id_ = value; }
  std::int32_t get_rank_permission_id() const { return rank_permission_id_; }
  void set_rank_permission_id(std::int32_t value) { rank_permission_id_ = value; }

  static constexpr int kKey = 44;
  static constexpr const char* kTypeName = "MiniTeamRankPermission";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTeamRankPermission>> Fields();
  friend bool operator==(const MiniTeamRankPermission&, const MiniTeamRankPermission&) = default;

 private:
  std::int32_t permission_id_ = 0;
  std::int32_t rank_id_ = 0;
  std::int32_t rank_permission_id_ = 0;
};

// Key: `team_type_id`. Wrapped by `TeamType`.
class MiniTeamType : public records::Record {
 public:
  std::int32_t get_team_type_id() const { return team_type_id_; }
  void set_team_type_id(std::int32_t value) { team_type_id_ = value; }
  const std::string& get_type_description() const { return type_description_; }
  void set_type_description(std::string value) { type_description_ = std::move(value); }
  const std::string& get_type_name() const { return type_name_; }
  void set_type_name(std::string value) { type_name_ = std::move(value); }

  static constexpr int kKey = 45;
  static constexpr const char* kTypeName = "MiniTeamType";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniTeamType>> Fields();
  friend bool operator==(const MiniTeamType&, const MiniTeamType&) = default;

 private:
  std::int32_t team_type_id_ = 0;
  std::string type_description_;
  std::string type_name_;
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. `user_group_id` is always written.
class MiniUserGroup : public records::Record {
 public:
  std::int32_t get_user_group_id() const { return user_group_id_; }
  void set_user_group_id(std::int32_t value) { user_group_id_ = value; }
  std::int32_t get_weight() const { return weight_; }
  void set_weight(std::int32_t value) { weight_ = value; }
  bool get_active() const { return active_; }
  void set_active(bool value) { active_ = value; }
  const std::string& get_description() const { return description_; }
  void set_description(std::string value) { description_ = std::move(value); }

  static constexpr int kKey = 58;
  static constexpr const char* kTypeName = "MiniUserGroup";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniUserGroup>> Fields();
  friend bool operator==(const MiniUserGroup&, const MiniUserGroup&) = default;

 private:
  std::int32_t user_group_id_ = 0;
  std::int32_t weight_ = 0;
  bool active_ = false;
  std::string description_;
};

}  // namespace MiniDataTypes

// Catalogue records of race rooms, user groups, the word filter and teams.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. No field is always written, not even `id`.
// clang-format off
#define VELOCARE_MINI_CHATROOM_FIELDS(X) \
  X(1, id, int32, kWhenNotDefault) \
  X(2, max_users, int32, kWhenNotDefault) \
  X(3, rank, int32, kWhenNotDefault) \
  X(4, server_id, int32, kWhenNotDefault) \
  X(5, type, int32, kWhenNotDefault) \
  X(6, active, bool, kWhenNotDefault) \
  X(7, description, string, kWhenNotDefault)
// clang-format on
class MiniChatroom : public records::Record {
  VELOCARE_RECORD(MiniChatroom, 10, VELOCARE_MINI_CHATROOM_FIELDS);
};

// Key: `id`, the race-room type's number. Wrapped by `RoomType`. Unlike most records its key is
// written only when it is not 0. A room type carries its bet range (`min_bet`, `max_bet`), whether
// pink-slip bets are allowed, whether the speed-rating restriction is lifted, and the car classes
// that may enter (`car_class_filter_ids`). The catalogue also indexes room types by `name`.
// clang-format off
#define VELOCARE_MINI_CHATROOM_TYPE_FIELDS(X) \
  X(1, id, int32, kWhenNotDefault) \
  X(2, max_bet, int32, kWhenNotDefault) \
  X(3, min_bet, int32, kWhenNotDefault) \
  X(4, allow_pink_slip_bets, bool, kWhenNotDefault) \
  X(5, disable_speed_rating_restriction, bool, kWhenNotDefault) \
  X(6, car_class_filter_ids, repeated_int32, kEachElement) \
  X(7, name, string, kWhenNotDefault)
// clang-format on
class MiniChatroomType : public records::Record {
  VELOCARE_RECORD(MiniChatroomType, 11, VELOCARE_MINI_CHATROOM_TYPE_FIELDS);
};

// Key: `regex_word`, the filtered word, which the constructor leaves absent. As the catalogue's
// filter query uses the records, a text counts as filtered when it equals a filtered word, or when
// it contains one whose `whole_word` is false; the word is matched as plain text, not as a pattern.
// clang-format off
#define VELOCARE_MINI_FILTERED_WORD_FIELDS(X) \
  X(1, regex_word, optional_string, kWhenPresent) \
  X(2, whole_word, bool, kWhenNotDefault)
// clang-format on
class MiniFilteredWord : public records::Record {
  VELOCARE_RECORD(MiniFilteredWord, 18, VELOCARE_MINI_FILTERED_WORD_FIELDS);
};

// Key: `room_score`. Wrapped by `RoomLevel`.
// clang-format off
#define VELOCARE_MINI_ROOM_LEVEL_FIELDS(X) \
  X(1, room_score, int32, kAlways) \
  X(2, perfect_time, float, kWhenNotDefault) \
  X(3, perfect_time_level_upgrade, float, kWhenNotDefault) \
  X(4, sc_level_upgrade, int32, kWhenNotDefault) \
  X(5, name, string, kWhenNotDefault)
// clang-format on
class MiniRoomLevel : public records::Record {
  VELOCARE_RECORD(MiniRoomLevel, 41, VELOCARE_MINI_ROOM_LEVEL_FIELDS);
};

// Key: `team_member_permission_id`, the number of a team permission. Wrapped by
// `TeamMemberPermission`.
// clang-format off
#define VELOCARE_MINI_TEAM_MEMBER_PERMISSION_FIELDS(X) \
  X(1, team_member_permission_id, int32, kAlways) \
  X(2, permission_description, string, kWhenNotDefault)
// clang-format on
class MiniTeamMemberPermission : public records::Record {
  VELOCARE_RECORD(MiniTeamMemberPermission, 42, VELOCARE_MINI_TEAM_MEMBER_PERMISSION_FIELDS);
};

// Key: `team_rank_id`, the number of a team rank. Wrapped by `TeamMemberRank`. No field is always
// written: the key is field 2 and is written only when it is not 0. `daily_withdrawal_limit` is
// that rank's daily withdrawal limit.
// clang-format off
#define VELOCARE_MINI_TEAM_MEMBER_RANK_FIELDS(X) \
  X(1, daily_withdrawal_limit, int32, kWhenNotDefault) \
  X(2, team_rank_id, int32, kWhenNotDefault) \
  X(3, rank_description, string, kWhenNotDefault)
// clang-format on
class MiniTeamMemberRank : public records::Record {
  VELOCARE_RECORD(MiniTeamMemberRank, 43, VELOCARE_MINI_TEAM_MEMBER_RANK_FIELDS);
};

// Key: `rank_permission_id`. Wrapped by `TeamRankPermission`. No field is always written: the key
// is field 3 and is written only when it is not 0. Each row grants the permission `permission_id`
// to the rank `rank_id`; the catalogue indexes the rows by that pair and answers whether a rank
// holds a permission by whether such a row exists.
// clang-format off
#define VELOCARE_MINI_TEAM_RANK_PERMISSION_FIELDS(X) \
  X(1, permission_id, int32, kWhenNotDefault) \
  X(2, rank_id, int32, kWhenNotDefault) \
  X(3, rank_permission_id, int32, kWhenNotDefault)
// clang-format on
class MiniTeamRankPermission : public records::Record {
  VELOCARE_RECORD(MiniTeamRankPermission, 44, VELOCARE_MINI_TEAM_RANK_PERMISSION_FIELDS);
};

// Key: `team_type_id`. Wrapped by `TeamType`.
// clang-format off
#define VELOCARE_MINI_TEAM_TYPE_FIELDS(X) \
  X(1, team_type_id, int32, kAlways) \
  X(2, type_description, string, kWhenNotDefault) \
  X(3, type_name, string, kWhenNotDefault)
// clang-format on
class MiniTeamType : public records::Record {
  VELOCARE_RECORD(MiniTeamType, 45, VELOCARE_MINI_TEAM_TYPE_FIELDS);
};

// No key and no library: the static data catalogue does not read this type; it exists in the
// serializer's key table only. `user_group_id` is always written.
// clang-format off
#define VELOCARE_MINI_USER_GROUP_FIELDS(X) \
  X(1, user_group_id, int32, kAlways) \
  X(2, weight, int32, kWhenNotDefault) \
  X(3, active, bool, kWhenNotDefault) \
  X(4, description, string, kWhenNotDefault)
// clang-format on
class MiniUserGroup : public records::Record {
  VELOCARE_RECORD(MiniUserGroup, 58, VELOCARE_MINI_USER_GROUP_FIELDS);
};

}  // namespace MiniDataTypes

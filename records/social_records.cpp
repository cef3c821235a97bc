#include "records/social_records.h"

namespace MiniDataTypes {

using records::WriteRule;

std::span<const records::Field<MiniChatroom>> MiniChatroom::Fields() {
  static constexpr records::Field<MiniChatroom> kFields[] = {
      {1, "id", WriteRule::kWhenNotDefault, &MiniChatroom::id_},
      {2, "max_users", WriteRule::kWhenNotDefault, &MiniChatroom::max_users_},
      {3, "rank", WriteRule::kWhenNotDefault, &MiniChatroom::rank_},
      {4, "server_id", WriteRule::kWhenNotDefault, &MiniChatroom::server_id_},
      {5, "type", WriteRule::kWhenNotDefault, &MiniChatroom::type_},
      {6, "active", WriteRule::kWhenNotDefault, &MiniChatroom::active_},
      {7, "description", WriteRule::kWhenNotDefault, &MiniChatroom::description_},
  };
  return kFields;
}

std::span<const records::Field<MiniChatroomType>> MiniChatroomType::Fields() {
  static constexpr records::Field<MiniChatroomType> kFields[] = {
      {1, "id", WriteRule::kWhenNotDefault, &MiniChatroomType::id_},
      {2, "max_bet", WriteRule::kWhenNotDefault, &MiniChatroomType::max_bet_},
      {3, "min_bet", WriteRule::kWhenNotDefault, &MiniChatroomType::min_bet_},
      {4, "allow_pink_slip_bets", WriteRule::kWhenNotDefault,
       &MiniChatroomType::allow_pink_slip_bets_},
      {5, "disable_speed_rating_restriction", WriteRule::kWhenNotDefault,
       &MiniChatroomType::disable_speed_rating_restriction_},
      {6, "car_class_filter_ids", WriteRule::kEachElement,
       &MiniChatroomType::car_class_filter_ids_},
      {7, "name", WriteRule::kWhenNotDefault, &MiniChatroomType::name_},
  };
  return kFields;
}

std::span<const records::Field<MiniFilteredWord>> MiniFilteredWord::Fields() {
  static constexpr records::Field<MiniFilteredWord> kFields[] = {
      {1, "regex_word", WriteRule::kWhenPresent, &MiniFilteredWord::regex_word_},
      {2, "whole_word", WriteRule::kWhenNotDefault, &MiniFilteredWord::whole_word_},
  };
  return kFields;
}

std::span<const records::Field<MiniRoomLevel>> MiniRoomLevel::Fields() {
  static constexpr records::Field<MiniRoomLevel> kFields[] = {
      {1, "room_score", WriteRule::kAlways, &MiniRoomLevel::room_score_},
      {2, "perfect_time", WriteRule::kWhenNotDefault, &MiniRoomLevel::perfect_time_},
      {3, "perfect_time_level_upgrade", WriteRule::kWhenNotDefault,
       &MiniRoomLevel::perfect_time_level_upgrade_},
      {4, "sc_level_upgrade", WriteRule::kWhenNotDefault, &MiniRoomLevel::sc_level_upgrade_},
      {5, "name", WriteRule::kWhenNotDefault, &MiniRoomLevel::name_},
  };
  return kFields;
}

std::span<const records::Field<MiniTeamMemberPermission>> MiniTeamMemberPermission::Fields() {
  static constexpr records::Field<MiniTeamMemberPermission> kFields[] = {
      {1, "team_member_permission_id", WriteRule::kAlways,
       &MiniTeamMemberPermission::team_member_permission_id_},
      {2, "permission_description", WriteRule::kWhenNotDefault,
       &MiniTeamMemberPermission::permission_description_},
  };
  return kFields;
}

std::span<const records::Field<MiniTeamMemberRank>> MiniTeamMemberRank::Fields() {
  static constexpr records::Field<MiniTeamMemberRank> kFields[] = {
      {1, "daily_withdrawal_limit", WriteRule::kWhenNotDefault,
       &MiniTeamMemberRank::daily_withdrawal_limit_},
      {2, "team_rank_id", WriteRule::kWhenNotDefault, &MiniTeamMemberRank::team_rank_id_},
      {3, "rank_description", WriteRule::kWhenNotDefault, &MiniTeamMemberRank::rank_description_},
  };
  return kFields;
}

std::span<const records::Field<MiniTeamRankPermission>> MiniTeamRankPermission::Fields() {
  static constexpr records::Field<MiniTeamRankPermission> kFields[] = {
      {1, "permission_id", WriteRule::kWhenNotDefault, &MiniTeamRankPermission::permission_id_},
      {2, "rank_id", WriteRule::kWhenNotDefault, &MiniTeamRankPermission::rank_id_},
      {3, "rank_permission_id", WriteRule::kWhenNotDefault,
       &MiniTeamRankPermission::rank_permission_id_},
  };
  return kFields;
}

std::span<const records::Field<MiniTeamType>> MiniTeamType::Fields() {
  static constexpr records::Field<MiniTeamType> kFields[] = {
      {1, "team_type_id", WriteRule::kAlways, &MiniTeamType::team_type_id_},
      {2, "type_description", WriteRule::kWhenNotDefault, &MiniTeamType::type_description_},
      {3, "type_name", WriteRule::kWhenNotDefault, &MiniTeamType::type_name_},
  };
  return kFields;
}

std::span<const records::Field<MiniUserGroup>> MiniUserGroup::Fields() {
  static constexpr records::Field<MiniUserGroup> kFields[] = {
      {1, "user_group_id", WriteRule::kAlways, &MiniUserGroup::user_group_id_},
      {2, "weight", WriteRule::kWhenNotDefault, &MiniUserGroup::weight_},
      {3, "active", WriteRule::kWhenNotDefault, &MiniUserGroup::active_},
      {4, "description", WriteRule::kWhenNotDefault, &MiniUserGroup::description_},
  };
  return kFields;
}

}  // namespace MiniDataTypes

// The catalogue's team records: team types, member ranks, member permissions and the rows that
// grant a permission to a rank. Each object reads the record it was built with; the libraries
// build a new object per look-up. Which rank holds which permission is asked of the static data
// facade (HasTeamMemberPermission). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "records/social_records.h"

// The permissions a rank can hold, as the rank-permission rows number them.
enum class TeamMemberPermissions : int32_t {
  ChangeMemberRank = 1,
  KickMember = 2,
  HandleJoinRequests = 3,
};

// A rank number: the team_rank_id of a rank record. The player store answers 4 for a player
// without a team.
using TeamRanks = int32_t;

class TeamType {
 public:
  TeamType() = default;
  explicit TeamType(const MiniDataTypes::MiniTeamType& record) : record_(record) {}
  int32_t TeamTypeID() const { return record_.get_team_type_id(); }
  const std::string& TypeDescription() const { return record_.get_type_description(); }
  const std::string& TypeName() const { return record_.get_type_name(); }

 private:
  MiniDataTypes::MiniTeamType record_;
};

class TeamMemberRank {
 public:
  TeamMemberRank() = default;
  explicit TeamMemberRank(const MiniDataTypes::MiniTeamMemberRank& record) : record_(record) {}
  int32_t DailyWithdrawalLimit() const { return record_.get_daily_withdrawal_limit(); }
  // The rank's display name.
  const std::string& RankDescription() const { return record_.get_rank_description(); }
  int32_t TeamRankID() const { return record_.get_team_rank_id(); }

 private:
  MiniDataTypes::MiniTeamMemberRank record_;
};

class TeamMemberPermission {
 public:
  TeamMemberPermission() = default;
  explicit TeamMemberPermission(const MiniDataTypes::MiniTeamMemberPermission& record)
      : record_(record) {}
  const std::string& PermissionDescription() const { return record_.get_permission_description(); }
  int32_t TeamMemberPermissionID() const { return record_.get_team_member_permission_id(); }

 private:
  MiniDataTypes::MiniTeamMemberPermission record_;
};

// Grants the permission PermissionID to the rank RankID.
class TeamRankPermission {
 public:
  TeamRankPermission() = default;
  explicit TeamRankPermission(const MiniDataTypes::MiniTeamRankPermission& record)
      : record_(record) {}
  int32_t PermissionID() const { return record_.get_permission_id(); }
  int32_t RankID() const { return record_.get_rank_id(); }
  int32_t RankPermissionID() const { return record_.get_rank_permission_id(); }

 private:
  MiniDataTypes::MiniTeamRankPermission record_;
};

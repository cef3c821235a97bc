// The team screens' tests: the sample data's team ranks and their grants (the leader and the
// officer hold every permission, the veteran (3) handles join requests only, the member (4)
// nothing), loaded into the catalogue as the double reads them from data/sample, and a member.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/team.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/library_loading.h"

namespace teamtest {

inline MiniDataTypes::MiniTeamRankPermission Grant(int32_t id, int32_t permission, int32_t rank) {
  MiniDataTypes::MiniTeamRankPermission row;
  row.set_rank_permission_id(id);
  row.set_permission_id(permission);
  row.set_rank_id(rank);
  return row;
}

inline MiniDataTypes::MiniTeamMemberRank RankRow(int32_t id, std::string name) {
  MiniDataTypes::MiniTeamMemberRank row;
  row.set_team_rank_id(id);
  row.set_rank_description(std::move(name));
  return row;
}

inline void LoadRanks() {
  auto& libraries = StaticDataLibraryManager::SharedInstance();
  storefixture::Load(libraries.TeamRankPermissionLibrary(),
                     std::vector<MiniDataTypes::MiniTeamRankPermission>{
                         Grant(1, 1, 1), Grant(2, 2, 1), Grant(3, 3, 1), Grant(4, 1, 2), Grant(5, 2, 2),
                         Grant(6, 3, 2), Grant(7, 3, 3)});
  storefixture::Load(libraries.TeamMemberRankLibrary(),
                     std::vector<MiniDataTypes::MiniTeamMemberRank>{RankRow(1, "Leader"), RankRow(2, "Officer"),
                                                                    RankRow(3, "Veteran"), RankRow(4, "Member")});
}

inline std::shared_ptr<TeamMember> Member(const std::string& id, int32_t rank, std::string name = "Racer") {
  auto member = std::make_shared<TeamMember>();
  member->UserID = id;
  member->MemberRankID = rank;
  member->SetUsername(std::move(name));
  return member;
}

}  // namespace teamtest

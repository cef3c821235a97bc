// The team libraries of the static catalogue: team types, member ranks, member permissions and
// the rank-permission rows, which are also indexed by the (permission, rank) pair they grant.
// Look-ups build a new catalogue object per call. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/map.h"
#include "model/team_catalogue.h"
#include "records/social_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniTeamTypeLibrary = FieldKeyedMiniLibrary<MiniDataTypes::MiniTeamType,
                                                  &MiniDataTypes::MiniTeamType::get_team_type_id>;

class TeamTypeStaticDataLibrary : public AbstractStaticDataLibrary<MiniTeamTypeLibrary, TeamType> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<TeamType> GetTeamTypeByTeamTypeID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

using MiniTeamMemberRankLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniTeamMemberRank,
                          &MiniDataTypes::MiniTeamMemberRank::get_team_rank_id>;

class TeamMemberRankStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTeamMemberRankLibrary, TeamMemberRank> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<TeamMemberRank> GetTeamMemberRankByTeamRankID(int32_t rankId) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(rankId));
  }
};

using MiniTeamMemberPermissionLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniTeamMemberPermission,
                          &MiniDataTypes::MiniTeamMemberPermission::get_team_member_permission_id>;

class TeamMemberPermissionStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTeamMemberPermissionLibrary, TeamMemberPermission> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<TeamMemberPermission> GetTeamMemberPermissionByTeamMemberPermissionID(
      int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

using MiniTeamRankPermissionLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniTeamRankPermission,
                          &MiniDataTypes::MiniTeamRankPermission::get_rank_permission_id>;

class TeamRankPermissionStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTeamRankPermissionLibrary, TeamRankPermission> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  using PermissionList = std::vector<std::shared_ptr<TeamRankPermission>>;

  // Indexes the rows by id, and by "<permission>_<rank>" in file order. The pair index is
  // rebuilt at every read of the store file and survives ClearAllData.
  void UpdateMaps() override;

  std::shared_ptr<TeamRankPermission> GetTeamRankPermissionByTeamRankPermissionID(
      int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // The rows granting the permission to the rank; empty when none does.
  PermissionList GetTeamRankPermissionsByPermissionIDNumber(int32_t permissionId,
                                                            int32_t rankId) const;
  // The rows of these ids in order; ids that find no row are skipped.
  PermissionList GetArrayOfTeamRankPermission(const std::vector<int32_t>& ids) const;

 private:
  Map<CompositeID, int32_t> permissionAndRankMap_;
};

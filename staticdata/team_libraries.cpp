/*
 * Indexes the rank-permission rows by permission and rank, and answers for a pair in two steps:
 * the index gives the row ids, then each id is turned into an object.
 */
#include "staticdata/team_libraries.h"

#include "foundation/list_extension.h"
#include "staticdata/composite_key.h"

void TeamRankPermissionStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  const std::vector<Mini>* rows = GetVectorOfAllMinis();
  // Without records the earlier index stays.
  if (!rows) return;
  const MiniTeamRankPermissionLibrary& records = MiniLibrary();
  // Rows 5 and 8, both for permission 3 and rank 2, give "3_2" the ids 5, 8.
  permissionAndRankMap_ = ListExtension::BuildMap(
      *rows,
      [](const Mini& row) { return MakeCompositeID(row.get_permission_id(), row.get_rank_id()); },
      [&records](const Mini& row) { return records.GetUniqueIDForObject(row); });
}

TeamRankPermissionStaticDataLibrary::PermissionList
TeamRankPermissionStaticDataLibrary::GetTeamRankPermissionsByPermissionIDNumber(
    int32_t permissionId, int32_t rankId) const {
  const std::vector<int32_t>* ids = permissionAndRankMap_.Find(MakeCompositeID(permissionId, rankId));
  if (!ids) return {};
  return GetArrayOfTeamRankPermission(*ids);
}

TeamRankPermissionStaticDataLibrary::PermissionList
TeamRankPermissionStaticDataLibrary::GetArrayOfTeamRankPermission(
    const std::vector<int32_t>& ids) const {
  PermissionList rows;
  rows.reserve(ids.size());
  for (const int32_t id : ids) {
    // The index outlives ClearAllData, so an id from it may have no row any more.
    if (std::shared_ptr<TeamRankPermission> row = GetTeamRankPermissionByTeamRankPermissionID(id)) {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The team and race-room queries of the static data facade: team types, rank names, withdrawal
// limits, the one permission check of team ranks, and the room types. The facade
// (StaticDataManager) inherits them; they read the libraries of
// StaticDataLibraryManager::SharedInstance() on every call. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/team_catalogue.h"

class RoomType;

class TeamAndRoomQueries {
 public:
  using TeamTypeList = std::vector<std::shared_ptr<TeamType>>;
  using RoomTypeList = std::vector<std::shared_ptr<RoomType>>;

  // The team types taken by CreateTeamStaticData; null before it. A later reload of the library
  // does not change them until CreateTeamStaticData runs again.
  const TeamTypeList* TeamTypes() const { return teamTypes_ ? &*teamTypes_ : nullptr; }
  // Takes the team types and builds the object lists of the permission, rank and rank-permission
  // libraries. Run once the player's data has arrived.
  void CreateTeamStaticData();

  // True exactly when a rank-permission row grants the permission to the rank; nothing else
  // (no rank order, no default) takes part.
  bool HasTeamMemberPermission(TeamMemberPermissions permission, TeamRanks rank);
  // The rank's display name; empty for an unknown rank.
  std::string RankNameWithRank(int32_t rank);
  // The rank's daily withdrawal limit; 0 for an unknown rank.
  int32_t WithdrawLimitWithRankID(int32_t rank);

  // The room-type library's cached list itself, in file order.
  const RoomTypeList& RoomTypes();
  // A new list of the room types, ascending by id.
  RoomTypeList RoomTypesSortedByID();
  std::shared_ptr<RoomType> RoomByRoomName(std::string_view name);
  std::shared_ptr<RoomType> RoomByRoomTypeID(int32_t id);

 private:
  std::optional<TeamTypeList> teamTypes_;
};

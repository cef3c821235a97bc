/*
 * Answers team and room questions by asking the shared libraries on each call, so the answers
 * follow a reload. The team types are the exception: they come from a list held here, which
 * CreateTeamStaticData has to fill first.
 */
#include "staticdata/team_and_room_queries.h"

#include "foundation/list_extension.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

}  // namespace

void TeamAndRoomQueries::CreateTeamStaticData() {
  StaticDataLibraryManager& libraries = Libraries();
  if (const auto* types = libraries.TeamTypeLibrary().SlowAndDiscouragedGetAllObjects()) {
    // The list is copied, but the TeamType objects in it are shared with the library's list.
    teamTypes_ = *types;
  } else {
    // An empty list, not an unset one: TeamTypes then returns a list with nothing in it, and null
    // keeps meaning that this has not run.
    teamTypes_.emplace();
  }
  libraries.TeamMemberPermissionLibrary().SlowAndDiscouragedGetAllObjects();
  libraries.TeamMemberRankLibrary().SlowAndDiscouragedGetAllObjects();
  libraries.TeamRankPermissionLibrary().SlowAndDiscouragedGetAllObjects();
}

bool TeamAndRoomQueries::HasTeamMemberPermission(TeamMemberPermissions permission, TeamRanks rank) {
  // Permission 3 for rank 2 looks up the pair "3_2"; one matching row is enough.
  return !Libraries()
              .TeamRankPermissionLibrary()
              .GetTeamRankPermissionsByPermissionIDNumber(static_cast<int32_t>(permission), rank)
              .empty();
}

std::string TeamAndRoomQueries::RankNameWithRank(int32_t rank) {
  const std::shared_ptr<TeamMemberRank> found =
      Libraries().TeamMemberRankLibrary().GetTeamMemberRankByTeamRankID(rank);
  return found ? found->RankDescription() : std::string();
}

int32_t TeamAndRoomQueries::WithdrawLimitWithRankID(int32_t rank) {
  const std::shared_ptr<TeamMemberRank> found =
      Libraries().TeamMemberRankLibrary().GetTeamMemberRankByTeamRankID(rank);
  // A caller cannot tell an unknown rank from one whose limit is 0.
  return found ? found->DailyWithdrawalLimit() : 0;
}

const TeamAndRoomQueries::RoomTypeList& TeamAndRoomQueries::RoomTypes() {
  return *Libraries().ChatroomTypeLibrary().SlowAndDiscouragedGetAllObjects();
}

TeamAndRoomQueries::RoomTypeList TeamAndRoomQueries::RoomTypesSortedByID() {
  // Sorts a copy, as RoomTypes refers to the library's cached list, which has to stay in file
  // order.
  return ListExtension::CopySorted(
      RoomTypes(), [](const std::shared_ptr<RoomType>& room) { return room->Id(); }, false);
}

std::shared_ptr<RoomType> TeamAndRoomQueries::RoomByRoomName(std::string_view name) {
  return Libraries().ChatroomTypeLibrary().GetRoomTypeByName(name);
}

std::shared_ptr<RoomType> TeamAndRoomQueries::RoomByRoomTypeID(int32_t id) {
  return Libraries().ChatroomTypeLibrary().GetRoomTypeByChatroomTypeID(id);
}

/*
 * Loads short lists of records into the process-wide static data libraries and checks what the
 * facade and the libraries answer about team permissions, ranks and team types. A question goes
 * from the facade to an index or record in a library, so each test loads its own rows before
 * asking about them. The libraries and the facade are shared instances: what one test loads or
 * creates is still there for the next until another load or create call replaces it. The first
 * team type test depends on this, as it expects that no team types have been created yet.
 */
#include "staticdata/team_libraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/library_loading.h"

namespace {

using MiniDataTypes::MiniTeamMemberPermission;
using MiniDataTypes::MiniTeamMemberRank;
using MiniDataTypes::MiniTeamRankPermission;
using MiniDataTypes::MiniTeamType;

StaticDataLibraryManager& Manager() {
  return StaticDataLibraryManager::SharedInstance();
}
StaticDataManager& Facade() {
  return StaticDataManager::SharedInstance();
}

using storefixture::Load;

// The arguments follow the order of the pair look-up, permission before rank: Grant(5, 2, 2) is
// row 5, which gives permission 2 to rank 2. Swapping the last two would still compile and grant
// something else.
MiniTeamRankPermission Grant(int32_t rowId, int32_t permission, int32_t rank) {
  MiniTeamRankPermission row;
  row.set_rank_permission_id(rowId);
  row.set_permission_id(permission);
  row.set_rank_id(rank);
  return row;
}

MiniTeamMemberRank Rank(int32_t id, std::string name, int32_t limit) {
  MiniTeamMemberRank row;
  row.set_team_rank_id(id);
  row.set_rank_description(std::move(name));
  row.set_daily_withdrawal_limit(limit);
  return row;
}

// Ranks 1 (leader) to 3 (member): the leader holds all three permissions, the officer (2) may
// change ranks and kick, the member nothing. Rank 12 appears only as a permission 1 grantee.
void LoadGrants() {
  // Row 6 is there for the key test: permission 1 with rank 12 and permission 11 with rank 2 would
  // both read "112" if the numbers were joined without a separator.
  Load(Manager().TeamRankPermissionLibrary(),
       std::vector<MiniTeamRankPermission>{Grant(1, 1, 1), Grant(2, 2, 1), Grant(3, 3, 1),
                                           Grant(4, 1, 2), Grant(5, 2, 2), Grant(6, 1, 12)});
}

TEST(TeamPermissions, ARankHoldsExactlyThePermissionsItsRowsGrant) {
  LoadGrants();
  using P = TeamMemberPermissions;
  // TeamRanks accepts plain integers, so the table can ask about ranks that no row mentions, such
  // as 0 and 4.
  struct Case {
    P permission;
    TeamRanks rank;
    bool holds;
  };
  const std::vector<Case> cases = {
      {P::ChangeMemberRank, 1, true},
      {P::KickMember, 1, true},
      {P::HandleJoinRequests, 1, true},
      {P::ChangeMemberRank, 2, true},
      {P::KickMember, 2, true},
      // The officer has 1 and 2 but no row grants it 3.
      {P::HandleJoinRequests, 2, false},
      {P::ChangeMemberRank, 3, false},
      // No team (rank 4) and unknown ranks hold nothing; rank order plays no part.
      {P::KickMember, 4, false},
      {P::ChangeMemberRank, 0, false},
      // "1_12" is not "11_2": the pair key keeps the two numbers apart.
      {P::ChangeMemberRank, 12, true},
      {static_cast<P>(11), 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Facade().HasTeamMemberPermission(c.permission, c.rank), c.holds)
        << static_cast<int>(c.permission) << " of rank " << c.rank;
  }
}

TEST(TeamPermissions, RowsByPairAreInFileOrderAndSkipIdsThatNoLongerResolve) {
  // Two rows grant the same pair; a third shares its id with the first and replaces it in the id
  // index, so the pair index lists id 1 twice and finds that row once per listing.
  Load(Manager().TeamRankPermissionLibrary(),
       std::vector<MiniTeamRankPermission>{Grant(1, 2, 1), Grant(7, 2, 1), Grant(1, 3, 3)});
  TeamRankPermissionStaticDataLibrary& rows = Manager().TeamRankPermissionLibrary();
  std::vector<int32_t> found;
  // The index holds ids, not rows. For permission 2 and rank 1 it holds 1 and 7, and id 1 now
  // leads to the row that grants permission 3 to rank 3, so only the ids are compared here.
  for (const auto& row : rows.GetTeamRankPermissionsByPermissionIDNumber(2, 1)) {
    found.push_back(row->RankPermissionID());
  }
  EXPECT_EQ(found, (std::vector<int32_t>{1, 7}));
  EXPECT_TRUE(rows.GetTeamRankPermissionsByPermissionIDNumber(1, 1).empty());
  // An id without a row is left out rather than returned as null: 7 and 1 resolve, 99 does not,
  // which leaves two.
  EXPECT_EQ(rows.GetArrayOfTeamRankPermission({7, 99, 1}).size(), 2u);
}

TEST(TeamPermissions, ThePairIndexSurvivesClearingAndFollowsANewFile) {
  LoadGrants();
  // No load follows before the next check, so that answer can only come from the pair index kept
  // from LoadGrants.
  Manager().ClearAllLibraries();
  EXPECT_TRUE(Facade().HasTeamMemberPermission(TeamMemberPermissions::HandleJoinRequests, 1));
  Load(Manager().TeamRankPermissionLibrary(), std::vector<MiniTeamRankPermission>{Grant(9, 3, 2)});
  // Row 9 moves permission 3 from rank 1 to rank 2. This line fails if old pairs outlive a load,
  // the next one if new pairs are not indexed.
  EXPECT_FALSE(Facade().HasTeamMemberPermission(TeamMemberPermissions::HandleJoinRequests, 1));
  EXPECT_TRUE(Facade().HasTeamMemberPermission(TeamMemberPermissions::HandleJoinRequests, 2));
}

TEST(TeamRanks, NamesAndLimitsOfKnownAndUnknownRanks) {
  Load(Manager().TeamMemberRankLibrary(),
       std::vector<MiniTeamMemberRank>{Rank(1, "Leader", 50000), Rank(2, "Officer", 10000)});
  EXPECT_EQ(Facade().RankNameWithRank(2), "Officer");
  EXPECT_EQ(Facade().WithdrawLimitWithRankID(1), 50000);
  // For an unknown rank the facade gives an empty name and a limit of 0, while the library itself
  // returns null. Callers of the library must check for that.
  EXPECT_EQ(Facade().RankNameWithRank(9), "");
  EXPECT_EQ(Facade().WithdrawLimitWithRankID(9), 0);
  EXPECT_EQ(Manager().TeamMemberRankLibrary().GetTeamMemberRankByTeamRankID(9), nullptr);
}

TEST(TeamTypes, CreateTeamStaticDataTakesTheTypesAndKeepsThemThroughAReload) {
  // Holds only while nothing earlier in the process has called CreateTeamStaticData on the shared
  // facade.
  EXPECT_EQ(Facade().TeamTypes(), nullptr);
  MiniTeamType open;
  open.set_team_type_id(1);
  open.set_type_name("Open");
  MiniTeamType invite;
  invite.set_team_type_id(2);
  invite.set_type_name("Invite only");
  Load(Manager().TeamTypeLibrary(), std::vector<MiniTeamType>{open, invite});
  MiniTeamMemberPermission kick;
  kick.set_team_member_permission_id(2);
  kick.set_permission_description("Kick");
  Load(Manager().TeamMemberPermissionLibrary(), std::vector<MiniTeamMemberPermission>{kick});

  Facade().CreateTeamStaticData();
  ASSERT_NE(Facade().TeamTypes(), nullptr);
  ASSERT_EQ(Facade().TeamTypes()->size(), 2u);
  EXPECT_EQ((*Facade().TeamTypes())[1]->TypeName(), "Invite only");
  // The libraries' object lists are built and the team types are those same objects.
  EXPECT_EQ((*Facade().TeamTypes())[0],
            (*Manager().TeamTypeLibrary().SlowAndDiscouragedGetAllObjects())[0]);
  EXPECT_EQ(Manager()
                .TeamMemberPermissionLibrary()
                .GetTeamMemberPermissionByTeamMemberPermissionID(2)
                ->PermissionDescription(),
            "Kick");

  // The facade keeps its own list: after a load of one type and a clear it still has two entries.
  // Only the second CreateTeamStaticData takes the new rows and brings it down to one.
  Load(Manager().TeamTypeLibrary(), std::vector<MiniTeamType>{invite});
  Manager().ClearAllLibraries();
  EXPECT_EQ(Facade().TeamTypes()->size(), 2u);
  Facade().CreateTeamStaticData();
  EXPECT_EQ(Facade().TeamTypes()->size(), 1u);
}

TEST(TeamTypes, EachLookUpBuildsANewObject) {
  MiniTeamType open;
  open.set_team_type_id(1);
  open.set_type_description("Anyone may join");
  Load(Manager().TeamTypeLibrary(), std::vector<MiniTeamType>{open});
  const auto first = Manager().TeamTypeLibrary().GetTeamTypeByTeamTypeID(1);
  const auto second = Manager().TeamTypeLibrary().GetTeamTypeByTeamTypeID(1);
  ASSERT_TRUE(first && second);
  // Compares the pointers, not the contents. The first object is still held here, so the second
  // cannot have been given its address by reuse.
  EXPECT_NE(first, second);
  EXPECT_EQ(second->TypeDescription(), "Anyone may join");
  EXPECT_EQ(Manager().TeamTypeLibrary().GetTeamTypeByTeamTypeID(3), nullptr);
}

}  // namespace

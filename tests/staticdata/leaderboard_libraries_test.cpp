/*
 * Checks how leaderboard tiers are read, picked for the three top places and listed by type, and
 * that tier rewards are read but never turned into objects. Rows are packed into store bytes and
 * passed straight to a library's populator, with no files or facade involved. The libraries belong
 * to the shared manager, so each load replaces the rows of the one before it, and a test has to
 * load its own rows before asking.
 */
#include "staticdata/leaderboard_libraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using MiniDataTypes::MiniLeaderboardTier;
using MiniDataTypes::MiniLeaderboardTierReward;

StaticDataLibraryManager& Manager() {
  return StaticDataLibraryManager::SharedInstance();
}

MiniLeaderboardTier Tier(int32_t id, int32_t min, int32_t max, int32_t type = 1) {
  MiniLeaderboardTier row;
  row.set_leaderboard_tier_id(id);
  row.set_min(min);
  row.set_max(max);
  row.set_leaderboard_type(type);
  row.set_name("tier " + std::to_string(id));
  return row;
}

// The populator's result is false on success. The check is EXPECT and not ASSERT because ASSERT
// cannot be used in a function that returns a value. The returned reference is to the shared
// library, so a later call changes what it answers.
LeaderboardTierStaticDataLibrary& LoadTiers(const std::vector<MiniLeaderboardTier>& rows) {
  LeaderboardTierStaticDataLibrary& tiers = Manager().LeaderboardTierLibrary();
  const std::string file = storefixture::StoreFile(rows);
  EXPECT_FALSE(tiers.DataPopulator()->PopulateLibraryFromStoreFile(storefixture::Bytes(file)));
  return tiers;
}

// Turns a missing tier into -1, so a case table can state "no tier" as a plain number and a null
// is not dereferenced.
int32_t IdOf(const std::shared_ptr<LeaderboardTier>& tier) {
  return tier ? tier->LeaderboardTierID : -1;
}

TEST(PrizeTiers, KeyedTierFirstThenTheFirstExactRangeInFileOrder) {
  struct Case {
    const char* name;
    std::vector<MiniLeaderboardTier> rows;
    int32_t first;
    int32_t second;
    int32_t third;
  };
  // For place n the tier with id n is tried first and counts only if its range is exactly n to n.
  // Otherwise the first tier in file order with that exact range is taken: without ids 1 to 3,
  // tiers 9, 8 and 7 serve first, second and third place. A range that merely contains the place,
  // such as 1 to 3, is not enough.
  const std::vector<Case> cases = {
      {"keyed tiers are exact", {Tier(1, 1, 1), Tier(2, 2, 2), Tier(3, 3, 3)}, 1, 2, 3},
      // Tier 1 covers 1 to 3, so first place is the first exact 1 to 1 range in file order.
      {"keyed tier too wide", {Tier(1, 1, 3), Tier(20, 1, 1), Tier(10, 1, 1)}, 20, -1, -1},
      {"keyed tier too wide, no exact range", {Tier(1, 1, 3), Tier(2, 4, 10)}, -1, -1, -1},
      {"no keyed tier", {Tier(7, 3, 3), Tier(8, 2, 2), Tier(9, 1, 1)}, 9, 8, 7},
      {"no tiers", {}, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LeaderboardTierStaticDataLibrary& tiers = LoadTiers(c.rows);
    EXPECT_EQ(IdOf(tiers.GetFirstPrizeTier()), c.first);
    EXPECT_EQ(IdOf(tiers.GetSecondPrizeTier()), c.second);
    EXPECT_EQ(IdOf(tiers.GetThirdPrizeTier()), c.third);
  }
}

TEST(LeaderboardTiers, ByTypeAndAllInRecordOrder) {
  const LeaderboardTierStaticDataLibrary& tiers =
      LoadTiers({Tier(5, 1, 1, 2), Tier(3, 2, 5, 1), Tier(4, 6, 10, 2)});
  std::vector<int32_t> ofType2;
  for (const auto& tier : tiers.GetLeaderboardTiersByLeaderboardTypeID(2)) {
    ofType2.push_back(tier->LeaderboardTierID);
  }
  // The rows were stored as 5, 3, 4, and the list follows that order and does not sort by id.
  EXPECT_EQ(ofType2, (std::vector<int32_t>{5, 4}));
  EXPECT_TRUE(tiers.GetLeaderboardTiersByLeaderboardTypeID(9).empty());
  const auto all = tiers.GetAllLeaderboardTiers();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1]->Name, "tier 3");
  EXPECT_EQ(all[2]->Max, 10);
  // A second call builds new tiers, so pointers from two calls must not be compared.
  EXPECT_NE(tiers.GetAllLeaderboardTiers()[0], all[0]);
}

TEST(LeaderboardTiers, ATierKeepsItsValuesWhenTheRecordsAreReplaced) {
  LeaderboardTierStaticDataLibrary& tiers = LoadTiers({Tier(1, 1, 1)});
  const auto tier = tiers.GetLeaderboardTierByLeaderboardTierID(1);
  // Loads over the same library while the first tier is still held. The held tier owns its values
  // and keeps Min 1; a new look-up sees 5.
  LoadTiers({Tier(1, 5, 9)});
  EXPECT_EQ(tier->Min, 1);
  EXPECT_EQ(tiers.GetLeaderboardTierByLeaderboardTierID(1)->Min, 5);
}

TEST(LeaderboardTiers, NeitherLibraryListsAllObjects) {
  LoadTiers({Tier(1, 1, 1)});
  testsupport::LogCapture log;
  // Null here means the listing is not supported, not that the library is empty: one tier is
  // loaded. Each of the two calls logs one error.
  EXPECT_EQ(Manager().LeaderboardTierLibrary().SlowAndDiscouragedGetAllObjects(), nullptr);
  EXPECT_EQ(Manager().LeaderboardTierRewardsLibrary().SlowAndDiscouragedGetAllObjects(), nullptr);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(LeaderboardTierRewards, RecordsAreReadButBuildNothing) {
  MiniLeaderboardTierReward reward;
  reward.set_leaderboard_tier_reward_id(4);
  reward.set_tier_id(1);
  reward.set_amount(500);
  LeaderboardTierRewardStaticDataLibrary& rewards = Manager().LeaderboardTierRewardsLibrary();
  const std::string file = storefixture::StoreFile(std::vector<MiniLeaderboardTierReward>{reward});
  ASSERT_FALSE(rewards.DataPopulator()->PopulateLibraryFromStoreFile(storefixture::Bytes(file)));
  const std::any record = rewards.GetMiniFromIntUniqueID(4);
  ASSERT_TRUE(record.has_value());
  // The std::any holds a pointer to the const record. The cast has to name exactly that type, or
  // std::any_cast throws.
  EXPECT_EQ(std::any_cast<const MiniLeaderboardTierReward*>(record)->get_amount(), 500);
  // Even a valid record builds no object, which is why the look-up by id gives null and both lists
  // are empty although the record is there.
  EXPECT_FALSE(rewards.CreateAndPopulateStaticObjectFromMini(record).has_value());
  EXPECT_EQ(rewards.GetLeaderboardTierRewardsByLeaderboardTierRewardsID(4), nullptr);
  EXPECT_TRUE(rewards.GetLeaderboardTierRewardsByLeaderboardTierID(1).empty());
  EXPECT_TRUE(rewards.GetAllLeaderboardTierRewards().empty());

  testsupport::LogCapture log;
  // An int is not a reward record, and the mismatch is logged. The capture starts just before, so
  // the one error counted comes from this call.
  EXPECT_FALSE(rewards.CreateAndPopulateStaticObjectFromMini(std::any(42)).has_value());
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace

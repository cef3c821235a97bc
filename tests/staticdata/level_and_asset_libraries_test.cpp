/*
 * Checks the level table with its XP arithmetic, the asset lists, the drivers' challenge prizes
 * and the sample package's content. Small tables are packed into store bytes and given to a
 * library's populator; questions then go to the library itself or to the facade, which can answer
 * differently at the edges of the table. Manager and facade are shared instances, so loaded rows
 * outlive a test, and nearly every test starts with its own load. The sample tests fill all
 * libraries from the package in one go and check facts the game data has to keep.
 */
#include "staticdata/level_and_asset_libraries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/torvik_constants.h"
#include "model/player_services.h"
#include "model/unity_asset.h"
#include "model/user.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using MiniDataTypes::MiniDriversChallengeReward;
using MiniDataTypes::MiniLevel;
using MiniDataTypes::MiniUnityAsset;

// XP is 64 bits wide here, so that a test can store a total that does not fit in 32.
MiniLevel LevelRow(int32_t level, int64_t xp, int32_t coins = 0, int32_t points = 0) {
  MiniLevel row;
  row.set_level(level);
  row.set_xp(xp);
  row.set_coins(coins);
  row.set_points(points);
  return row;
}

MiniUnityAsset AssetRow(int32_t id, std::string type, bool background) {
  MiniUnityAsset row;
  row.set_unity_asset_id(id);
  row.set_type(std::move(type));
  row.set_background_load(background);
  return row;
}

StaticDataLibraryManager& Manager() {
  return StaticDataLibraryManager::SharedInstance();
}
StaticDataManager& Facade() {
  return StaticDataManager::SharedInstance();
}

// A failed ASSERT leaves just this helper; the calling test carries on with whatever the library
// then holds.
void LoadLevels(const std::vector<MiniLevel>& rows) {
  const std::string file = storefixture::StoreFile(rows);
  ASSERT_FALSE(Manager().LevelLibrary().DataPopulator()->PopulateLibraryFromStoreFile(
      storefixture::Bytes(file)));
}

// The table of the level examples, stored out of XP order.
void LoadSmallTable() {
  // A level's XP is the total at which it is left, not entered. So level 1 runs from 0 to 99,
  // level 2 from 100 to 299 and level 3 from 300 to 599.
  LoadLevels({LevelRow(3, 600, 30, 3), LevelRow(1, 100, 10, 1), LevelRow(2, 300, 20, 2)});
}

// Stands in for the player store. The test keeps hold of the user and changes its XP between
// questions, and the facade sees the change at its next call.
class SignedIn final : public PlayerStoreService {
 public:
  std::shared_ptr<User> user;
  std::shared_ptr<User> SignedInUser() override { return user; }
};

TEST(LevelLibrary, RecordsOutOfOrderAreSortedByXpAndStillFoundByNumber) {
  LoadSmallTable();
  LevelStaticDataLibrary& levels = Manager().LevelLibrary();
  std::vector<int32_t> order;
  // Reads the stored records themselves, which shows that the load sorts them and not just the
  // answers. The look-ups by number after it must still reach the right row although the rows have
  // moved.
  for (const MiniLevel& row : *levels.GetVectorOfAllMinis()) order.push_back(row.get_level());
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_NE(levels.GetLevelByLevel(2), nullptr);
  EXPECT_EQ(levels.GetLevelByLevel(2)->Xp(), 300);
  EXPECT_EQ(levels.GetLevelByLevel(4), nullptr);
  EXPECT_EQ(levels.LowestLevelNumber(), 1);
  EXPECT_EQ(levels.HighestLevelNumber(), 3);
  EXPECT_EQ(levels.GetHighestLevel()->Coins(), 30);
  // Levels are keyed by number, so a text key finds nothing even when it spells an existing level.
  EXPECT_EQ(levels.GetMiniFromStringUniqueID("2").has_value(), false);
}

TEST(LevelLibrary, LevelOfAnXpTotalInBothForms) {
  LoadSmallTable();
  LevelStaticDataLibrary& levels = Manager().LevelLibrary();
  struct Case {
    int32_t xp;
    int32_t facade;   // StaticDataManager::LevelForXP
    int32_t library;  // LevelForXP's level number, 0 for none
    int32_t previous;
    int32_t next;
  };
  // At 100 the player is already in level 2, as a level's own XP is outside it. From 600 on no
  // level is left: the library returns none, while the facade stays at 3 and the previous level is
  // 3. At 599 the player is in the last level, so there is no next one. A negative total counts as
  // level 1.
  const Case cases[] = {
      {0, 1, 1, 0, 2},   {99, 1, 1, 0, 2},   {100, 2, 2, 1, 3}, {599, 3, 3, 2, 0},
      {600, 3, 0, 3, 0}, {5000, 3, 0, 3, 0}, {-1, 1, 1, 0, 2},
  };
  // No level in the table is numbered 0, so 0 can stand for a null result.
  const auto number = [](const std::shared_ptr<Level>& level) {
    return level ? level->CountLevel() : 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    EXPECT_EQ(Facade().LevelForXP(c.xp), c.facade);
    EXPECT_EQ(number(levels.LevelForXP(c.xp)), c.library);
    EXPECT_EQ(number(levels.PreviousLevelForXP(c.xp)), c.previous);
    EXPECT_EQ(number(levels.NextLevelForXP(c.xp)), c.next);
  }
  // Cut to 32 bits, this total would become 0 and give level 1, so the answer 3 shows that the
  // full width is used.
  EXPECT_EQ(Facade().LevelForXP(int64_t{1} << 40), 3);
}

TEST(LevelLibrary, ProgressFractionsIncludingAboveTheTable) {
  LoadSmallTable();
  // The fraction is the XP gained since the previous level divided by the width of the current
  // one: 150 gives (150 - 100) / (300 - 100) = 0.25. Level 1 has no previous level and counts from
  // 0, so 50 gives 50 / 100. Exactly on a boundary the gain is 0.
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForXP(150), 0.25f);
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForXP(50), 0.5f);
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForXP(100), 0.0f);
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForXP(600), 0.0f);
  // Above the table the result is a small negative number and not 1: the gain is 700 - 600 = 100,
  // and the divisor -599 equals 1 - 600. Callers that draw a bar have to expect this.
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForXP(700), static_cast<float>(100.0 / -599.0));
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForPreviousLevelXP(150), 0.25f);
  User user;
  user.SetXp(200);
  // The user's total of 200 lies halfway between 100 and 300.
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForUser(user), 0.5f);
}

TEST(LevelLibrary, AnEmptyTable) {
  LoadLevels({});
  LevelStaticDataLibrary& levels = Manager().LevelLibrary();
  // A loaded but empty table has bounds of -1, which sets it apart from a table that was never
  // loaded, where they are 0. The facade's level is then 0, where a filled table gives at least
  // its first level.
  EXPECT_EQ(levels.LowestLevelNumber(), -1);
  EXPECT_EQ(levels.HighestLevelNumber(), -1);
  EXPECT_EQ(Facade().LevelForXP(40), 0);
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForXP(40), 40.0f);
  EXPECT_EQ(levels.LevelForXP(40), nullptr);
}

TEST(LevelLibrary, BeforeAnyLoadTheBoundsAreZero) {
  // Holds as long as no level table has been loaded in this process, because the library is shared
  // with the other tests.
  EXPECT_EQ(Manager().LevelLibrary().LowestLevelNumber(), 0);
  EXPECT_EQ(Manager().LevelLibrary().HighestLevelNumber(), 0);
}

TEST(LevelLibrary, XpAbove32BitsIsKept) {
  LoadLevels({LevelRow(1, (int64_t{1} << 31) + 5)});
  // The stored total is just above the largest 32-bit value, so a narrower field on the way from
  // record to object would change it.
  EXPECT_EQ(Manager().LevelLibrary().GetLevelByLevel(1)->Xp(), (int64_t{1} << 31) + 5);
  EXPECT_EQ(Facade().LevelForXP(int64_t{1} << 31), 1);
}

TEST(LevelLibrary, AwardsAndMissingLevels) {
  LoadSmallTable();
  EXPECT_EQ(Facade().GetCoinsForLevel(2), 20);
  EXPECT_EQ(Facade().GetPointsForLevel(3), 3);
  // The award is that of the level the total lies in: 150 is in level 2 and gives 20 coins, and 0
  // is in level 1 and gives 1 point.
  EXPECT_EQ(Facade().GetCoinsForLevelXP(150), 20);
  EXPECT_EQ(Facade().GetPointsForLevelXP(0), 1);
  EXPECT_EQ(Facade().MaxLevel(), 3);
  testsupport::LogCapture log;
  EXPECT_EQ(Facade().GetCoinsForLevel(9), 0);
  // At 600 the award follows the library's answer, which is no level, so it is 0 with an error,
  // although the facade's level for the same total is 3.
  EXPECT_EQ(Facade().GetCoinsForLevelXP(600), 0);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(LevelLibrary, XpRequiredForTheSignedInPlayersLevel) {
  LoadSmallTable();
  SignedIn store;
  store.user = std::make_shared<User>();
  ServiceSlot<PlayerStoreService>::Install(&store);
  store.user->SetXp(150);
  // The requirement is the total that ends the player's level, not the amount still missing: at
  // 150 the answer is 300, not 150.
  EXPECT_EQ(Facade().XpRequiredForCurrentLevel(), 300);
  EXPECT_FLOAT_EQ(Facade().PercentCompleteForCurrentLevel(), 0.25f);
  // At the top of the table the player stays in the last level.
  store.user->SetXp(900);
  EXPECT_EQ(Facade().XpRequiredForCurrentLevel(), 600);
  // The slot holds a plain pointer to a local object. Without this reset it would point to a
  // destroyed store once the test returns, and the next use through the slot would read it.
  ServiceSlot<PlayerStoreService>::Install(nullptr);
}

TEST(LevelLibrary, ThePlayersRulesReachTheTableThroughTheFacade) {
  LoadSmallTable();
  PlayerCatalogueLookup& lookup = ServiceSlot<PlayerCatalogueLookup>::Get();
  // Above the table this path gives the last level, as the facade does. The model look-ups below
  // give the level itself: 150 is in level 2, with level 1 before it.
  EXPECT_EQ(lookup.LevelForXP(700), 3);
  ASSERT_NE(lookup.LevelModelForXP(150), nullptr);
  EXPECT_EQ(lookup.LevelModelForXP(150)->CountLevel(), 2);
  EXPECT_EQ(lookup.PreviousLevelForXP(150)->CountLevel(), 1);
}

TEST(LevelLibrary, TheCachedListIsBuiltOnceAndShared) {
  LoadSmallTable();
  LevelStaticDataLibrary& levels = Manager().LevelLibrary();
  const auto* first = levels.SlowAndDiscouragedGetAllObjects();
  const auto* second = levels.SlowAndDiscouragedGetAllObjects();
  // Equal pointers mean that the second call returned the list built by the first. Callers share
  // it and its levels, so it is to be read and not changed.
  ASSERT_EQ(first, second);
  ASSERT_EQ(first->size(), 3u);
  EXPECT_EQ((*first)[0]->CountLevel(), 1);
  // Look-ups by key build new objects.
  EXPECT_NE(levels.GetLevelByLevel(1), levels.GetLevelByLevel(1));
}

TEST(UnityAssetLibrary, RequiredBackgroundAndEnvironmentSets) {
  const std::string file = storefixture::StoreFile(std::vector<MiniUnityAsset>{
      AssetRow(1, "car", false), AssetRow(2, "wheel", true), AssetRow(3, "environment", false),
      AssetRow(4, "night_environment_docks", true), AssetRow(5, "Environment", false)});
  UnityAssetStaticDataLibrary& assets = Manager().UnityAssetLibrary();
  ASSERT_FALSE(assets.DataPopulator()->PopulateLibraryFromStoreFile(storefixture::Bytes(file)));
  const auto ids = [](const std::vector<std::shared_ptr<UnityAsset>>& list) {
    std::vector<int32_t> out;
    for (const auto& asset : list) out.push_back(asset->UnityAssetID());
    return out;
  };
  EXPECT_EQ(ids(Facade().RequiredUnityAssets()), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(ids(Facade().BackgroundUnityAssets()), (std::vector<int32_t>{2, 4}));
  // The type has to contain "environment" in lower case: "night_environment_docks" matches and
  // "Environment" does not. The background flag plays no part, so asset 3, which is required, and
  // asset 4, which is not, are both listed.
  EXPECT_EQ(ids(Facade().EnviromentUnityAssets()), (std::vector<int32_t>{3, 4}));
  // New lists of the shared objects.
  EXPECT_EQ(Facade().RequiredUnityAssets()[0], Facade().RequiredUnityAssets()[0]);
  ASSERT_NE(assets.GetUnityAssetByUnityAssetID(2), nullptr);
  EXPECT_EQ(assets.GetUnityAssetByUnityAssetID(2)->Type(), "wheel");
  EXPECT_EQ(assets.GetUnityAssetByUnityAssetID(9), nullptr);
}

TEST(DriversChallengeRewardLibrary, PrizesByClassAndRound) {
  MiniDriversChallengeReward row;
  row.set_car_class_id(2);
  row.set_round_id(13);
  row.set_coin_reward(750);
  const std::string file = storefixture::StoreFile(std::vector<MiniDriversChallengeReward>{row});
  DriversChallengeRewardStaticDataLibrary& rewards = Manager().DriversChallengeRewardLibrary();
  ASSERT_FALSE(rewards.DataPopulator()->PopulateLibraryFromStoreFile(storefixture::Bytes(file)));
  // Both facade calls look up the same class and round. A pair without a record gives a prize of
  // 0.
  EXPECT_EQ(Facade().GetDriversChallengePrizeForCarClassID(2, 13), 750);
  EXPECT_EQ(Facade().GetDriversChallengePrizeForCarClassIDRound(2, 13), 750);
  // "21_3" and "2_13" are different keys.
  EXPECT_EQ(Facade().GetDriversChallengePrizeForCarClassID(21, 3), 0);
  EXPECT_EQ(Facade().GetDriversChallengePrizeForCarClassID(2, 14), 0);
  // Records are keyed by the text made of class and round, so the class number alone finds
  // nothing.
  EXPECT_FALSE(rewards.GetMiniFromIntUniqueID(2).has_value());
}

// Fills the libraries from the sample world's package; false when it does not load.
bool PopulateFromSamplePackage() {
  // Binary mode keeps the package's bytes as they are; text mode may translate line ends on some
  // platforms and damage the data.
  std::ifstream in(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
  const std::string package((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // PopulateAllLibraries returns false on success, hence the negation.
  return !StaticDataPackage::PopulateAllLibraries(Manager(), storefixture::Bytes(package));
}

TEST(SampleCatalogue, TheLevelTableLoadsFromThePackage) {
  ASSERT_TRUE(PopulateFromSamplePackage());
  LevelStaticDataLibrary& levels = Manager().LevelLibrary();
  EXPECT_EQ(levels.MiniCount(), 15u);
  EXPECT_EQ(levels.LowestLevelNumber(), 1);
  EXPECT_EQ(Facade().MaxLevel(), 15);
  // Level 1 starts at 0 XP, so 0 XP is already level 2's.
  EXPECT_EQ(Facade().LevelForXP(0), 2);
  // 249 and 250 mark the edge of level 2: a level's own total already belongs to the next one.
  EXPECT_EQ(Facade().LevelForXP(249), 2);
  EXPECT_EQ(Facade().LevelForXP(250), 3);
  EXPECT_EQ(Facade().GetCoinsForLevel(5), 2500);
  EXPECT_EQ(Facade().GetDriversChallengePrizeForCarClassID(3, 2), 900);
  // The two lists split the assets by their background flag, so together they must count every
  // record; an asset lost or listed twice would change the sum.
  EXPECT_EQ(Facade().RequiredUnityAssets().size() + Facade().BackgroundUnityAssets().size(),
            Manager().UnityAssetLibrary().MiniCount());
}

// A race loads the track of its city by name: a city without one never finishes loading its
// room's racers. Only the first city's track may hold up start-up; the others stream behind it.
TEST(SampleCatalogue, EveryCampaignCityHasOneTrackAndOnlyTheFirstIsNeededAtStart) {
  ASSERT_TRUE(PopulateFromSamplePackage());
  const auto tracksOf = [](const auto& assets, int32_t city) {
    const std::string_view name = TorvikConstants::CampaignCityToString(city);
    // Collects each matching file name and does not stop at the first, so that a city with two
    // tracks fails the comparisons below just like one with none.
    std::vector<std::string> tracks;
    for (const auto& asset : assets) {
      if (asset->Type() == "track" && asset->Filename().find(name) != std::string::npos) {
        tracks.push_back(asset->Filename());
      }
    }
    return tracks;
  };
  const auto required = Facade().RequiredUnityAssets();
  const auto background = Facade().BackgroundUnityAssets();
  // City 0 is the first city. Its track has to be in the required list and must not appear in the
  // background list as well.
  EXPECT_EQ(tracksOf(required, 0), std::vector<std::string>{"track_NoCity"});
  EXPECT_TRUE(tracksOf(background, 0).empty());
  // For the other five cities it is the reverse. Comparing with a list of one name checks the
  // count and the exact file name at once.
  for (int32_t city = 1; city <= 5; ++city) {
    const std::string track = "track_" + std::string(TorvikConstants::CampaignCityToString(city));
    EXPECT_EQ(tracksOf(background, city), std::vector<std::string>{track}) << city;
    EXPECT_TRUE(tracksOf(required, city).empty()) << city;
  }
}

}  // namespace

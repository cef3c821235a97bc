/*
 * Turns level, bundle and prize queries into look-ups in the shared libraries and supplies neutral
 * answers where a row is missing. Most XP queries rest on LevelStaticDataLibrary::LevelForXP,
 * which picks the first row whose XP exceeds the total; the progress fraction combines that row
 * with the one before it. Queries about the current level first fetch the signed-in player from
 * the player store. The examples below use a table with XP rows 100, 250 and 500.
 */
#include "staticdata/level_and_asset_queries.h"

#include "foundation/juv_log.h"
#include "model/level.h"
#include "model/player_services.h"
#include "model/user.h"
#include "staticdata/static_data_library_manager.h"

namespace {

LevelStaticDataLibrary& LevelTable() {
  return StaticDataLibraryManager::SharedInstance().LevelLibrary();
}

UnityAssetStaticDataLibrary& Assets() {
  return StaticDataLibraryManager::SharedInstance().UnityAssetLibrary();
}

// The level, or an error for the caller's neutral answer.
std::shared_ptr<Level> Present(std::shared_ptr<Level> level, const char* query) {
  // Logging does not replace the result: null is still returned, so each caller has to test it
  // before reading a field.
  if (!level) JUVLog::Error(std::string("StaticDataManager.") + query + ": no such level");
  return level;
}

}  // namespace

int32_t LevelAndAssetQueries::GetCoinsForLevel(int32_t level) {
  const std::shared_ptr<Level> found =
      Present(LevelTable().GetLevelByLevel(level), "GetCoinsForLevel");
  return found ? found->Coins() : 0;
}

int32_t LevelAndAssetQueries::GetPointsForLevel(int32_t level) {
  const std::shared_ptr<Level> found =
      Present(LevelTable().GetLevelByLevel(level), "GetPointsForLevel");
  return found ? found->Points() : 0;
}

// Reads the row that the total is working towards: a total of 300 gives the coins of the 500 row.
// A total of 500 or more has no such row and gives 0, unlike LevelForXP below, which stays on the
// last level.
int32_t LevelAndAssetQueries::GetCoinsForLevelXP(int32_t xp) {
  const std::shared_ptr<Level> found = Present(LevelTable().LevelForXP(xp), "GetCoinsForLevelXP");
  return found ? found->Coins() : 0;
}

int32_t LevelAndAssetQueries::GetPointsForLevelXP(int32_t xp) {
  const std::shared_ptr<Level> found = Present(LevelTable().LevelForXP(xp), "GetPointsForLevelXP");
  return found ? found->Points() : 0;
}

int32_t LevelAndAssetQueries::LevelForXP(int64_t xp) {
  int32_t result = 0;
  for (const auto& level : LevelTable().AllLevelsSortedByXP()) {
    // Set before the test, so that running off the end leaves the last level's number. A total of
    // 250 passes the 250 row and stops at the 500 row, while 600 never breaks and also ends on the
    // 500 row.
    result = level->CountLevel();
    if (level->Xp() > xp) break;
  }
  return result;
}

// Null is an ordinary answer here and is not logged: a total of 50 lies before the first row, so
// nothing precedes it.
std::shared_ptr<Level> LevelAndAssetQueries::PreviousLevelForXP(int32_t xp) {
  return LevelTable().PreviousLevelForXP(xp);
}

std::shared_ptr<Level> LevelAndAssetQueries::LevelModelForXP(int32_t xp) {
  return LevelTable().LevelForXP(xp);
}

std::shared_ptr<Level> LevelAndAssetQueries::NextLevelForXP(int32_t xp) {
  return LevelTable().NextLevelForXP(xp);
}

float LevelAndAssetQueries::PercentCompleteForXP(int32_t xp) {
  const std::shared_ptr<Level> previous = PreviousLevelForXP(xp);
  const std::shared_ptr<Level> current = LevelModelForXP(xp);
  // Below the first row, progress is measured from zero: a total of 40 is 40 of 100, or 0.4. A
  // total of 300 lies between 250 and 500, so it is 50 of 250, or 0.2.
  const int64_t previousXp = previous ? previous->Xp() : 0;
  const int64_t nextXp = current ? current->Xp() : 1;
  const float span = static_cast<float>(nextXp - previousXp);
  const float done = static_cast<float>(int64_t{xp} - previousXp);
  // Guards the division. The span is zero when, for instance, the total is negative and the first
  // row has XP 0, because both ends are then 0.
  if (span == 0) {
    JUVLog::Warning("StaticDataManager.PercentCompleteForXP: a level of no XP span");
    return 0;
  }
  return static_cast<float>(double{done} / double{span});
}

// Gives the same fraction as PercentCompleteForXP, measured in the level that holds the total.
float LevelAndAssetQueries::PercentCompleteForPreviousLevelXP(int32_t xp) {
  return PercentCompleteForXP(xp);
}

float LevelAndAssetQueries::PercentCompleteForUser(const User& user) {
  return PercentCompleteForXP(user.Xp());
}

float LevelAndAssetQueries::PercentCompleteForCurrentLevel() {
  const std::shared_ptr<User> user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!user) {
    JUVLog::Warning("StaticDataManager.PercentCompleteForCurrentLevel: no signed-in player");
    return 0;
  }
  return PercentCompleteForUser(*user);
}

// The result is a cumulative threshold, not the amount still to earn: a player with 300 gets 500,
// not 200.
int64_t LevelAndAssetQueries::XpRequiredForCurrentLevel() {
  const std::shared_ptr<User> user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (user) {
    if (const std::shared_ptr<Level> level = LevelModelForXP(user->Xp())) return level->Xp();
  }
  // At the top of the table the player stays in the last level.
  const std::shared_ptr<Level> last =
      Present(LevelTable().GetHighestLevel(), "XpRequiredForCurrentLevel");
  return last ? last->Xp() : 0;
}

// The highest level is found by its number, not by its XP; the two agree as long as XP rises with
// the level number.
int32_t LevelAndAssetQueries::MaxLevel() {
  const std::shared_ptr<Level> highest = Present(LevelTable().GetHighestLevel(), "MaxLevel");
  return highest ? highest->CountLevel() : 0;
}

std::vector<std::shared_ptr<UnityAsset>> LevelAndAssetQueries::RequiredUnityAssets() {
  return Assets().GetRequiredUnityAssets();
}

std::vector<std::shared_ptr<UnityAsset>> LevelAndAssetQueries::BackgroundUnityAssets() {
  return Assets().GetBackgroundUnityAssets();
}

std::vector<std::shared_ptr<UnityAsset>> LevelAndAssetQueries::EnviromentUnityAssets() {
  return Assets().GetEnviromentUnityAssets();
}

// The reward must match both car class and round. A missing one gives 0 without a log entry, so
// callers cannot tell it from a reward of 0 coins.
int32_t LevelAndAssetQueries::GetDriversChallengePrizeForCarClassID(int32_t carClassID,
                                                                    int32_t roundID) {
  const auto* reward = StaticDataLibraryManager::SharedInstance()
                           .DriversChallengeRewardLibrary()
                           .GetDriversChallengeRewardByCarClassIDAndRoundID(carClassID, roundID);
  return reward ? reward->get_coin_reward() : 0;
}

int32_t LevelAndAssetQueries::GetDriversChallengePrizeForCarClassIDRound(int32_t carClassID,
                                                                         int32_t roundID) {
  return GetDriversChallengePrizeForCarClassID(carClassID, roundID);
}

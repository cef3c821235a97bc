// The level, asset-bundle and drivers'-challenge queries of the static data facade. The facade
// (StaticDataManager) inherits them; they read the libraries of
// StaticDataLibraryManager::SharedInstance() on every call. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Level;
class UnityAsset;
class User;

class LevelAndAssetQueries {
 public:
  // XP totals are cumulative. The level number must exist and the total lie below the last
  // level's XP: a level that is not there answers 0, with an error.
  int32_t GetCoinsForLevel(int32_t level);
  int32_t GetPointsForLevel(int32_t level);
  int32_t GetCoinsForLevelXP(int32_t xp);
  int32_t GetPointsForLevelXP(int32_t xp);
  // The number of the first level whose XP exceeds the total; the last level's number above the
  // table; 0 without levels.
  int32_t LevelForXP(int64_t xp);
  std::shared_ptr<Level> PreviousLevelForXP(int32_t xp);
  std::shared_ptr<Level> LevelModelForXP(int32_t xp);
  std::shared_ptr<Level> NextLevelForXP(int32_t xp);
  // The total's progress inside its level, as a fraction (not clamped): 0 at the level's start.
  float PercentCompleteForXP(int32_t xp);
  float PercentCompleteForPreviousLevelXP(int32_t xp);
  float PercentCompleteForUser(const User& user);
  // Of the signed-in player; 0, with a warning, without one.
  float PercentCompleteForCurrentLevel();
  // The XP that completes the signed-in player's level; at the top of the table (or without a
  // player) the last level's XP.
  int64_t XpRequiredForCurrentLevel();
  int32_t MaxLevel();
  std::vector<std::shared_ptr<UnityAsset>> RequiredUnityAssets();
  std::vector<std::shared_ptr<UnityAsset>> BackgroundUnityAssets();
  std::vector<std::shared_ptr<UnityAsset>> EnviromentUnityAssets();
  // The round's coin reward, 0 without a reward.
  int32_t GetDriversChallengePrizeForCarClassID(int32_t carClassID, int32_t roundID);
  int32_t GetDriversChallengePrizeForCarClassIDRound(int32_t carClassID, int32_t roundID);
};

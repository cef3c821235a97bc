// StaticDataManager: the facade through which the game asks questions of the static data
// catalogue. It forwards to the libraries of StaticDataLibraryManager and owns the access to the
// settings in force: the game-settings library's object with the per-player override laid over
// it at every log-in. The query operations of each catalogue domain join this class with their
// libraries. One instance per process, created on first use. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "staticdata/car_catalogue_queries.h"
#include "staticdata/game_settings.h"
#include "staticdata/team_and_room_queries.h"
#include "staticdata/turf_war_queries.h"

class Level;
class UnityAsset;
class User;

class StaticDataManager : public CarCatalogueQueries,
                          public TeamAndRoomQueries,
                          public TurfWarQueries {
 public:
  // Gives the current per-player override text (the log-in extras' settings override), or none
  // when there are no log-in extras or no override. Installed at start-up by the player state.
  using OverrideSource = std::function<std::optional<std::string>()>;

  static StaticDataManager& SharedInstance();

  // The settings in force. Binds them first (ConfigureGameSettings) when none are held yet, so
  // this is never null, even before any static data is loaded.
  ::GameSettings& GameSettings();
  // Binds the game-settings library's object, then lays the per-player override over it. An
  // override that cannot be applied is returned; the entries before the failing one stay applied
  // and the binding stays.
  std::optional<Error> ConfigureGameSettings();
  void SetGameSettingsOverrideSource(OverrideSource source) { overrideSource_ = std::move(source); }

  // --- Levels, asset bundles and drivers'-challenge prizes -------------------------------------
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

  // Has no effect: the facade is never cleared as a whole.
  void ClearData() {}

 private:
  StaticDataManager() = default;

  std::shared_ptr<::GameSettings> gameSettings_;
  OverrideSource overrideSource_;
};

// PostRaceDataUpdateHelper: after a race's results are shown, records what the race changed in
// the player's data: the drivers' challenge stage, the daily win and loss counters and their cash
// prizes, the mission events, the best times and race statistics, the race history, the ad
// logic's race counter and the awards of the levels passed. Spectator races do not come here.
// The neighbours are the slots of race/post_race_services.h. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "race/post_race_services.h"
#include "race/race_results.h"

class IRace;
class SSRace;

class PostRaceDataUpdateHelper {
 public:
  // Texts of the mission events (the mission records name them the same) and of the stored
  // daily reset time.
  static constexpr const char* MultiplayerRaceWonMission = "MultiplayerRaceWon";
  static constexpr const char* CampaignWinMissionA = "CampaignWinA_";
  static constexpr const char* CampaignWinMissionB = "CampaignWinB_";
  static constexpr const char* PerfectShiftsMission = "PerfectShifts";
  static constexpr const char* PerfectLaunchMission = "PerfectLaunch";
  static constexpr const char* RaceTimeMission = "RaceTime";
  static constexpr const char* DailyResetTimeKey = "DailyResetTime";
  // The car class a multiplayer win reports without a current tournament mission.
  static constexpr int32_t NoTournamentCarClassID = 0;

  static void UpdatePostRaceData(const IRace& race, const SSRace& record,
                                 const RaceResults& results, RaceLocationType location,
                                 IDriversChallengeManager* manager,
                                 const DriversChallengeInfo* challenge);
  static void SaveDriversChallengeRaceWithChallengeInfoDriversChallengeManagerRaceResultsRace(
      const DriversChallengeInfo* challenge, IDriversChallengeManager* manager,
      const RaceResults& results, const IRace& race);
  static void SendMissionDataSsRaceRaceLocationTypeRaceResults(const IRace& race,
                                                               const SSRace& record,
                                                               RaceLocationType location,
                                                               const RaceResults& results);
  static void SaveUserCarBestETRaceLocationType(const IRace& race, RaceLocationType location);
  static void InsertRaceHistorySsRace(const IRace& race, const SSRace& record);
  static void SaveRaceUserStatsRaceResultsRaceLocationType(const IRace& race,
                                                           const RaceResults& results,
                                                           RaceLocationType location);
  static void CalculateLevelUpAward(int32_t fromLevel, int32_t toLevel);

 private:
  // Resets the daily counters when the stored reset day has passed (server clock).
  static void ResetDailyCountersWhenDue();
};

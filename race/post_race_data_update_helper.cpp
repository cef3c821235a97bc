/*
 * Writes the outcome of a race to the player store, the preferences, the daily counters and the
 * mission queue, which are reached through shared services, so the static methods keep no state of
 * their own. UpdatePostRaceData drives the rest: a drivers' challenge race takes one route, while
 * other locations pass through missions and prizes, the car's best time, the history and the
 * statistics in turn. Level awards come last and compare the level for results.Xp with the one in
 * the store. Sums of coins, points and counts stop at the int32 limits instead of wrapping.
 */
#include "race/post_race_data_update_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/player_prefs.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/car_class.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user_business_extension.h"
#include "race/i_race.h"
#include "race/player_race_car_model.h"
#include "race/race_message.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Elapsed times from this value up count as no time and stay out of the statistics and the
// race-time mission.
constexpr double kDidNotFinish = 9000.0;
constexpr int32_t kHighestReportedCarClass = 6;

PostRacePlayerStore& Store() {
  return ServiceSlot<PostRacePlayerStore>::Get();
}
PostRaceMissions& Missions() {
  return ServiceSlot<PostRaceMissions>::Get();
}
PostRaceCatalogue& Catalogue() {
  return ServiceSlot<PostRaceCatalogue>::Get();
}

// Adds in 64 bits and clamps the sum: 2147483000 + 1000 gives 2147483647, not a negative balance.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(
      int64_t{a} + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Casting NaN or a value outside int32 is undefined behaviour, so NaN becomes 0 and the rest is
// clamped before the cast.
int32_t ClampedInt32(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(value),
                                         double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

// A missing car counts as not fouled, so a race without an opponent can still set best times.
bool IsFouled(const RaceCarModel* car) {
  return car && car->LineState == RaceCarLineState::Fouled;
}
bool IsFinished(const RaceCarModel* car) {
  return car && car->LineState == RaceCarLineState::Finished;
}

std::vector<int32_t> PartIDs(const std::optional<std::vector<SSUserCarPart>>& parts) {
  std::vector<int32_t> ids;
  if (parts)
    for (const auto& part : *parts) ids.push_back(part.PartID);
  return ids;
}
std::vector<int32_t> PartIDs(const std::optional<std::vector<SSUserEnginePart>>& parts) {
  std::vector<int32_t> ids;
  if (parts)
    for (const auto& part : *parts) ids.push_back(part.PartID);
  return ids;
}

}  // namespace

// --- The catalogue's default: the static data. ------------------------------------------------

int32_t PostRaceCatalogue::LevelForXP(int64_t xp) {
  return StaticDataManager::SharedInstance().LevelForXP(xp);
}
int32_t PostRaceCatalogue::GetCoinsForLevel(int32_t level) {
  return StaticDataManager::SharedInstance().GetCoinsForLevel(level);
}
int32_t PostRaceCatalogue::GetPointsForLevel(int32_t level) {
  return StaticDataManager::SharedInstance().GetPointsForLevel(level);
}
// The first of the pair is the win prize, the second the lose prize; an unknown class gives no
// pair.
std::optional<std::pair<int32_t, int32_t>> PostRaceCatalogue::CarClassPrizes(int32_t id) {
  const auto carClass = StaticDataManager::SharedInstance().GetCarClassWithClassID(id);
  if (!carClass) return std::nullopt;
  return std::make_pair(carClass->WinPrize(), carClass->LosePrize());
}
int32_t PostRaceCatalogue::CarClassIDForTournamentMissionID(int32_t missionID) {
  return StaticDataManager::SharedInstance().CarClassIDForTournamentMissionID(missionID);
}
int32_t PostRaceCatalogue::DcResetHourInUTC() {
  return StaticDataManager::SharedInstance().GameSettings().DcResetHourInUTC;
}
int32_t PostRaceCatalogue::DailyWinLimit() {
  return StaticDataManager::SharedInstance().GameSettings().DailyWinLimit;
}
int32_t PostRaceCatalogue::DailyLoseLimit() {
  return StaticDataManager::SharedInstance().GameSettings().DailyLoseLimit;
}

// --- The update. ---------------------------------------------------------------------------------

void PostRaceDataUpdateHelper::UpdatePostRaceData(const IRace& race, const SSRace& record,
                                                  const RaceResults& results,
                                                  RaceLocationType location,
                                                  IDriversChallengeManager* manager,
                                                  const DriversChallengeInfo* challenge) {
  const PlayerRaceCarModel* player = race.PlayerCarModel();
  if (!player) JUVLog::Warning("PostRaceDataUpdateHelper: the race has no player car");
  if (player && !player->Disqualified) {
    if (location == RaceLocationType::DriversChallenge) {
      SaveDriversChallengeRaceWithChallengeInfoDriversChallengeManagerRaceResultsRace(
          challenge, manager, results, race);
    } else {
      SendMissionDataSsRaceRaceLocationTypeRaceResults(race, record, location, results);
      SaveUserCarBestETRaceLocationType(race, location);
      InsertRaceHistorySsRace(race, record);
      SaveRaceUserStatsRaceResultsRaceLocationType(race, results, location);
    }
  }
  // Reached for a disqualified or missing player too: the race still counts and passed levels are
  // still paid.
  ServiceSlot<PostRaceAdCounter>::Get().AddRaceRanInSession();
  const int32_t previous = Catalogue().LevelForXP(results.Xp);
  const int32_t current = Store().Level();
  if (previous < current) CalculateLevelUpAward(previous, current);
}

void PostRaceDataUpdateHelper::CalculateLevelUpAward(int32_t fromLevel, int32_t toLevel) {
  // Starts above fromLevel and includes toLevel, so going from 4 to 6 pays levels 5 and 6. The
  // 64-bit counter lets the loop end even when toLevel is the largest int32.
  for (int64_t level = int64_t{fromLevel} + 1; level <= toLevel; ++level) {
    const auto l = static_cast<int32_t>(level);
    Store().SetCoins(SaturatingAdd(Store().Coins(), Catalogue().GetCoinsForLevel(l)));
    Store().SetPoints(SaturatingAdd(Store().Points(), Catalogue().GetPointsForLevel(l)));
  }
}

void PostRaceDataUpdateHelper::
    SaveDriversChallengeRaceWithChallengeInfoDriversChallengeManagerRaceResultsRace(
        const DriversChallengeInfo* challenge, IDriversChallengeManager* manager,
        const RaceResults& /*results*/, const IRace& race) {
  const PlayerRaceCarModel* player = race.PlayerCarModel();
  const bool won = player && player->Winner;
  // A win moves the manager on before the stage is recorded; a loss is recorded without touching
  // the manager.
  if (won) {
    if (manager)
      manager->FinishedStage();
    else
      JUVLog::Warning("PostRaceDataUpdateHelper: a drivers' challenge race without its manager");
  }
  if (!challenge) {
    JUVLog::Warning("PostRaceDataUpdateHelper: a drivers' challenge race without its stage");
    return;
  }
  // A negative prize must become 0 before the cast, since -1 would turn into 4294967295.
  Store().UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(
      static_cast<uint32_t>(std::max(challenge->Prize(), 0)), challenge->StartDate, won, race.FpsDuringRace());
}

void PostRaceDataUpdateHelper::ResetDailyCountersWhenDue() {
  const double now = GameTimer::SharedInstance().GetTime();
  const double today = std::floor(now / kSecondsPerDay) * kSecondsPerDay;
  // Today's reset time: at time 900000 with reset hour 7, today starts at 864000 and t is 889200.
  const double t = today + 3600.0 * Catalogue().DcResetHourInUTC();
  const int32_t stored = PlayerPrefs::GetInt(DailyResetTimeKey, 0);
  Store().SetDailyBonusCapResetTime(stored);
  // A stored 0 means that no reset time was saved yet, so today's is saved first.
  if (stored == 0) {
    Store().SetDailyBonusCapResetTime(t);
    PlayerPrefs::SetInt(DailyResetTimeKey, ClampedInt32(t));
  }
  // Due once more than a day has passed since the stored time: 889200 falls due after 975600. The
  // new time is today's, so several missed days lead to a single reset.
  if (Store().DailyBonusCapResetTime() + kSecondsPerDay < now) {
    Store().SetDailyBonusCapResetTime(t);
    PlayerPrefs::SetInt(DailyResetTimeKey, ClampedInt32(t));
    BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpWins(0);
    BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpLosses(0);
  }
}

void PostRaceDataUpdateHelper::SendMissionDataSsRaceRaceLocationTypeRaceResults(
    const IRace& race, const SSRace& record, RaceLocationType location,
    const RaceResults& results) {
  const PlayerRaceCarModel* player = race.PlayerCarModel();
  if (!player) return;
  const int32_t userCarID = results.SsUserCar ? results.SsUserCar->UserCarID : 0;
  // A campaign race that was not finished, or that has round 0, is reported as a foul and returns
  // before the counters, prizes and other missions are touched.
  if (location == RaceLocationType::Campaign &&
      (!IsFinished(player) || results.CurrentRound == 0)) {
    RaceSummary summary;
    summary.UserCarID = userCarID;
    summary.Round = results.CurrentRound;
    summary.Foul = true;
    Missions().StartMissionQueueWithRaceSummary(summary);
    return;
  }
  // Must come before the counters are read, or a new day's first race would be added to the old
  // day's count.
  ResetDailyCountersWhenDue();

  // Without prizes, wins and losses still count but no cash is paid.
  const std::optional<std::pair<int32_t, int32_t>> prizes =
      Catalogue().CarClassPrizes(results.UserCarClassID);
  if (!prizes)
    JUVLog::Warning("PostRaceDataUpdateHelper: no car class " +
                    std::to_string(results.UserCarClassID) + "; no daily prize");
  const std::optional<int32_t> mission = Store().CurrentTournamentMissionID();
  const int32_t tournamentClass =
      mission ? Catalogue().CarClassIDForTournamentMissionID(*mission) : NoTournamentCarClassID;
  if (player->Winner) {
    if (location == RaceLocationType::Room) {
      Missions().QueueMissionNotification(MultiplayerRaceWonMission, tournamentClass, std::nullopt);
      const int32_t wins =
          SaturatingAdd(BusinessExtension::ExtraLoginInfoBusinessExtension::DpWins(), 1);
      BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpWins(wins);
      // The counter is raised first, so a limit of 10 pays the tenth win; the eleventh is counted
      // but not paid.
      if (prizes && wins <= Catalogue().DailyWinLimit())
        Store().SetCoins(SaturatingAdd(Store().Coins(), prizes->first));
    } else if (location == RaceLocationType::Campaign) {
      // Tournament 2, round 3 gives the suffix 23 and so the events CampaignWinA_23 and
      // CampaignWinB_23.
      const std::string suffix =
          std::to_string(results.CurrentTournament) + std::to_string(results.CurrentRound);
      Missions().QueueMissionNotification(CampaignWinMissionA + suffix, tournamentClass,
                                          std::nullopt);
      Missions().QueueMissionNotification(CampaignWinMissionB + suffix, tournamentClass,
                                          std::nullopt);
    }
  } else if (!results.PlayerFouled) {
    // A loss counts in whichever location got this far, while a foul adds nothing and earns no
    // lose prize.
    const int32_t losses =
        SaturatingAdd(BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses(), 1);
    BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpLosses(losses);
    if (prizes && losses <= Catalogue().DailyLoseLimit())
      Store().SetCoins(SaturatingAdd(Store().Coins(), prizes->second));
  }

  const int32_t carClass = std::min(results.UserCarClassID, kHighestReportedCarClass);
  if (results.TotalPerfectShifts != 0)
    Missions().QueueMissionNotification(PerfectShiftsMission, carClass, results.TotalPerfectShifts);
  if (results.WasPerfectLaunch)
    Missions().QueueMissionNotification(PerfectLaunchMission, carClass, std::nullopt);
  // The event needs a real time and no foul by either car. It carries elapsed plus reaction time,
  // so 12.5 and 0.25 are sent as 12.75.
  if (player->ElapsedTime > 0 && player->ElapsedTime < kDidNotFinish && !IsFouled(player) &&
      !IsFouled(race.OpponentCarModel())) {
    Missions().VerifyAndQueueMissionNotification(
        RaceTimeMission, 0, std::string(RaceMessageKeys::ElapsedTime),
        static_cast<float>(player->ElapsedTime + player->ReactionTime));
  }

  // The queue is started after the notifications above have been added; a campaign race goes on to
  // start it with a full summary instead.
  if (location != RaceLocationType::Campaign) {
    Missions().StartMissionQueue();
    return;
  }
  RaceSummary summary;
  summary.UserCarID = userCarID;
  summary.Round = results.CurrentRound;
  summary.Win = player->Winner;
  summary.Nitrous = results.UsedNitrous;
  summary.Et = player->ElapsedTime;
  summary.Rt = player->ReactionTime;
  summary.PLaunch = results.WasPerfectLaunch;
  summary.PShifts = results.TotalPerfectShifts;
  const std::shared_ptr<SSUser> own = record.GetSSUserByUserID(Store().PlayerUserID());
  // Without the player's own record or car, the part lists stay as the summary was created.
  if (own && own->SsUserCar) {
    summary.UserCarParts = PartIDs(own->SsUserCar->UserCarParts);
    summary.UserEngineParts = PartIDs(own->SsUserCar->UserEngineParts);
  }
  // The summary gets the race's own car model by pointer and does not take ownership.
  summary.playerRaceCarModel = player;
  summary.RaceFPS = race.FpsDuringRace();
  summary.Foul = false;
  Missions().StartMissionQueueWithRaceSummary(summary);
}

void PostRaceDataUpdateHelper::SaveUserCarBestETRaceLocationType(const IRace& race,
                                                                 RaceLocationType /*location*/) {
  const PlayerRaceCarModel* player = race.PlayerCarModel();
  // The car's best needs a finished run and is void when the opponent fouled. The time is elapsed
  // plus reaction, and no comparison with the earlier best is made here.
  if (!player || IsFouled(race.OpponentCarModel()) || !IsFinished(player)) return;
  const auto total = static_cast<float>(player->ElapsedTime + player->ReactionTime);
  if (total < 8999.0f) Store().UpdateUserCarID(Store().CurrentUserCarID(), total);
}

void PostRaceDataUpdateHelper::InsertRaceHistorySsRace(const IRace& race, const SSRace& record) {
  const RaceCarModel* opponent = race.OpponentCarModel();
  // A history entry needs race type 0 and an opponent that is not the computer.
  if (race.RaceType() != 0 || !opponent || opponent->CarKind == RaceCarKind::Computer) return;
  const std::shared_ptr<SSUser> other = record.GetSSUserForOpponentOfUserID(Store().PlayerUserID());
  if (!other || !other->UserID || other->UserID->empty()) {
    JUVLog::Warning("PostRaceDataUpdateHelper: the live race names no opponent; no history");
    return;
  }
  const auto now = static_cast<int64_t>(std::floor(GameTimer::SharedInstance().GetTime()));
  Store().AddUserRaceHistoryForOpponentUserIDLastRacedDate(*other->UserID, now);
}

void PostRaceDataUpdateHelper::SaveRaceUserStatsRaceResultsRaceLocationType(
    const IRace& race, const RaceResults& results, RaceLocationType location) {
  const PlayerRaceCarModel* player = race.PlayerCarModel();
  if (!player) return;
  // A working copy: the changes below reach the store through the single UpdateUserBestET at the
  // end.
  PostRaceUserStats stats = Store().UserStats();
  if (location == RaceLocationType::Room) {
    stats.TotalRacesRan = SaturatingAdd(stats.TotalRacesRan, 1);
    if (player->Winner) stats.RacesWon = SaturatingAdd(stats.RacesWon, 1);
  }
  if (!IsFouled(player)) {
    // A stored 0 means no best yet, so the first time is taken as it is. This best is elapsed time
    // alone, unlike the car's.
    if (player->ElapsedTime < kDidNotFinish && !IsFouled(race.OpponentCarModel()) &&
        (stats.BestET == 0 || player->ElapsedTime < stats.BestET))
      stats.BestET = player->ElapsedTime;
    // The reaction best asks only that the player did not foul; an opponent's foul or a missing
    // finish does not void it.
    if (stats.BestRT == 0 || player->ReactionTime < stats.BestRT)
      stats.BestRT = player->ReactionTime;
  }
  const std::optional<std::string> me = Store().PlayerUserID();
  // Half of Coins is taken as the win, so 1000 is compared as 500. Testing me first keeps an
  // absent player id from counting as a match.
  if (me && results.Winner && results.Winner->UserID == me && results.Coins / 2 > stats.BiggestWin)
    stats.BiggestWin = results.Coins / 2;
  Store().UpdateUserBestET(stats);
}

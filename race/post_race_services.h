// What the post-race update needs of the layers above the race engine: the player's store and
// session (money, statistics, best times, race history, the drivers' challenge finish, the daily
// reset time), the mission engine, the ad logic's race counter and the drivers' challenge manager,
// plus the catalogue's levels, car classes and settings. Each is installed at start-up through
// ServiceSlot<...>; the defaults do nothing (no player), and the catalogue's default reads the
// static data. Tests install recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/model_services.h"
#include "race/race_results.h"

class Mission;
class SSRace;
class PlayerRaceCarModel;
class UserMission;

// One campaign race as it travels to the server with the mission rows it changed.
struct RaceSummary {
  // Entry keys of the dictionary form (docs/protocol.md); the user-car id and the part lists use
  // the live-race car record's keys.
  static constexpr const char* kRoundKey = "round";
  // The three signed values under the signature's own keys, so that it covers them.
  static constexpr const char* kWinKey = "won";
  static constexpr const char* kEtKey = "et";
  static constexpr const char* kRtKey = "rt";
  static constexpr const char* kNitrousKey = "nitrous";
  static constexpr const char* kPShiftsKey = "pShifts";
  static constexpr const char* kPLaunchKey = "pLaunch";
  static constexpr const char* kSignatureKey = "signature";
  static constexpr const char* kRaceFPSKey = "raceFPS";
  static constexpr const char* kWeightKey = "weight";
  static constexpr const char* kHorsepowerIncreaseKey = "hpIncrease";
  static constexpr const char* kBoostHPIncreaseKey = "boostHPIncrease";
  // The race-id text of the signature: a setting whose default the double shares.
  static constexpr const char* kSignatureRaceIDSetting = "missions.summary_race_id";
  static constexpr const char* kDefaultSignatureRaceID = "CampaignRaceSummary";

  // A foul race: the user-car id and the round only. Otherwise every entry in order, the race
  // signature over the elapsed time, reaction time and win, and the car model's weight and
  // horsepower increases times 1000 rounded half away from zero (kept within 64 bits). Without
  // its car model a non-foul summary sends those three as 0 and an empty signature (logged).
  nlohmann::ordered_json DictionaryRepresentation() const;
  // A value times 1000, rounded half away from zero, within the 64-bit range (NaN: 0).
  static int64_t Thousandfold(double value);

  int32_t UserCarID = 0;
  int32_t Round = 0;
  bool Win = false;
  bool Nitrous = false;
  double Et = 0;
  double Rt = 0;
  int32_t PShifts = 0;
  bool PLaunch = false;
  std::vector<int32_t> UserCarParts;
  std::vector<int32_t> UserEngineParts;
  const PlayerRaceCarModel* playerRaceCarModel = nullptr;  // valid during the call only
  double RaceFPS = 0;
  bool Foul = false;
};

// The player's race statistics as the store keeps them.
struct PostRaceUserStats {
  int32_t RacesWon = 0;
  int32_t TotalRacesRan = 0;
  int32_t BiggestWin = 0;
  double BestET = 0;  // 0: unset
  double BestRT = 0;
};

// The player's store and session.
class PostRacePlayerStore {
 public:
  virtual ~PostRacePlayerStore() = default;
  virtual std::optional<std::string> PlayerUserID() { return std::nullopt; }
  virtual int32_t Coins() { return 0; }
  virtual void SetCoins(int32_t /*coins*/) {}
  virtual int32_t Points() { return 0; }
  virtual void SetPoints(int32_t /*points*/) {}
  // UserBusinessExtension.Level of the player.
  virtual int32_t Level() { return 0; }
  virtual int32_t CurrentUserCarID() { return 0; }
  // The current tournament mission's id, none without one.
  virtual std::optional<int32_t> CurrentTournamentMissionID() { return std::nullopt; }
  virtual PostRaceUserStats UserStats() { return {}; }
  // Stores the five values and sends them.
  virtual void UpdateUserBestET(const PostRaceUserStats& /*stats*/) {}
  // Keeps the lower of the car's best time and total, and sends it when it improves.
  virtual void UpdateUserCarID(int32_t /*userCarID*/, float /*total*/) {}
  virtual void AddUserRaceHistoryForOpponentUserIDLastRacedDate(const std::string& /*opponentID*/,
                                                                int64_t /*when*/) {}
  virtual void UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(uint32_t /*prize*/,
                                                                           double /*startDate*/,
                                                                           bool /*won*/,
                                                                           double /*fps*/) {}
  // SessionDataManager.DailyBonusCapResetTime (seconds since 1970).
  virtual double DailyBonusCapResetTime() { return 0; }
  virtual void SetDailyBonusCapResetTime(double /*seconds*/) {}
};

// The mission engine (MissionCommander).
class PostRaceMissions {
 public:
  virtual ~PostRaceMissions() = default;
  virtual void QueueMissionNotification(const std::string& /*name*/, int32_t /*carClassID*/,
                                        std::optional<int32_t> /*count*/) {}
  virtual void VerifyAndQueueMissionNotification(const std::string& /*name*/, int32_t /*value*/,
                                                 const std::string& /*propertyName*/,
                                                 float /*amount*/) {}
  virtual void StartMissionQueueWithRaceSummary(const RaceSummary& /*summary*/) {}
  virtual void StartMissionQueue() {}
  // A mission event with a property and its value (the won campaign round's mission id).
  virtual void QueueMissionNotificationWithProperty(const std::string& /*name*/, int32_t /*carClassID*/,
                                                    const std::string& /*propertyName*/, float /*value*/) {}
  // Collects a finished core mission (a won campaign round) with its player row.
  virtual void CollectCoreMission(const std::shared_ptr<Mission>& /*mission*/,
                                  const std::shared_ptr<UserMission>& /*row*/) {}
  // Brings the row's completed requisites up to date (the campaign progress walks its rounds).
  virtual void FindCompletedRequisites(const std::shared_ptr<UserMission>& /*row*/) {}
};

// The ad logic's count of races run in this session (AdHelper.RacesRanInSession).
class PostRaceAdCounter {
 public:
  virtual ~PostRaceAdCounter() = default;
  virtual void AddRaceRanInSession() {}
};

// The race of the current drivers' challenge stage: the race record and the computer driver's
// target elapsed and reaction times (seconds).
struct DriversChallengeRaceInfo {
  std::shared_ptr<SSRace> ssRace;
  double OpponentTargetET = 0;
  double OpponentTargetRT = 0;
};

// The drivers' challenge manager as the race and the lobby see it; the campaign's
// DriversChallengeManager implements it and the composition root installs it in
// ServiceSlot<IDriversChallengeManager>. The default has no current challenge and no race.
class IDriversChallengeManager {
 public:
  virtual ~IDriversChallengeManager() = default;
  virtual void FinishedStage() {}
  // The challenge and stage being raced; none without one.
  virtual std::optional<DriversChallengeInfo> GetDriversChallengeCurrentChallengeInfo() {
    return std::nullopt;
  }
  // The race of the challenge's current stage; engineInfo is not read.
  virtual DriversChallengeRaceInfo GetRaceInfoForCurrentChallenge(
      const std::optional<DriversChallengeInfo>& /*challenge*/, int32_t /*engineInfo*/) {
    return {};
  }
};

// The catalogue as the post-race update reads it; the default reads the static data.
class PostRaceCatalogue {
 public:
  virtual ~PostRaceCatalogue() = default;
  virtual int32_t LevelForXP(int64_t xp);
  virtual int32_t GetCoinsForLevel(int32_t level);
  virtual int32_t GetPointsForLevel(int32_t level);
  // The class's WinPrize and LosePrize; none when the catalogue lacks the class.
  virtual std::optional<std::pair<int32_t, int32_t>> CarClassPrizes(int32_t carClassID);
  virtual int32_t CarClassIDForTournamentMissionID(int32_t missionID);
  virtual int32_t DcResetHourInUTC();
  virtual int32_t DailyWinLimit();
  virtual int32_t DailyLoseLimit();
};

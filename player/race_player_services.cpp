/*
 * Answers the race engine's questions from the signed-in user and carries its post-race results
 * back to the player's stores. Most methods fetch the user anew and, when there is none, return
 * zero, an empty value or do nothing, so callers need no sign-in check of their own. Campaign
 * positions come from the campaign service, car classes from the static catalogue and the daily
 * reset time from the session. The constructor puts both adapters into their slots.
 */
#include "player/race_player_services.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/mission.h"
#include "model/model_services.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_mission.h"
#include "player/campaign_position_service.h"
#include "player/campaign_race_results_helper.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

std::shared_ptr<User> SignedIn() { return UserDataManager::SharedInstance().SignedInUser(); }

class PlayerInfoAdapter : public RaceResultsPlayerInfo {
 public:
  // A user with an empty id counts as nobody here, although the other methods test only that a
  // user exists.
  std::optional<std::string> SignedInUserID() override {
    const auto user = SignedIn();
    if (!user || user->UserID.empty()) return std::nullopt;
    return user->UserID;
  }
  int32_t Xp() override {
    const auto user = SignedIn();
    return user ? user->Xp() : 0;
  }
  // Looks up the owned car in use, then its catalogue entry. The fallback car steps in when nobody
  // is signed in, when no owned car has the current id and when the catalogue lacks that car; 0 is
  // left for a missing fallback.
  int32_t CurrentCarClassID() override {
    const auto user = SignedIn();
    StaticDataManager& catalogue = StaticDataManager::SharedInstance();
    std::shared_ptr<Car> car;
    if (user) {
      for (const auto& owned : user->Cars) {
        // The loop does not stop at a match, so if two rows had the same id the later one would
        // decide.
        if (owned && owned->UserCarID == user->CurrentUserCarID) car = catalogue.CarByCarID(owned->CarID);
      }
    }
    if (!car) car = catalogue.CarByCarID(RacePlayerServices::kFallbackCarID);
    if (!car) {
      JUVLog::Warning("RacePlayerServices: neither the current car nor the fallback car is in the catalogue");
      return 0;
    }
    return car->CarClassID();
  }
  // An empty answer means no tournament, which keeps it distinct from a mission whose OrderBy is
  // 0.
  std::optional<int32_t> CurrentTournamentOrderBy() override {
    if (!SignedIn()) return std::nullopt;
    const auto mission = ServiceSlot<CampaignPositionService>::Get().CurrentTournamentMission();
    if (!mission) return std::nullopt;
    return mission->OrderBy();
  }
  std::optional<RoundMission> CurrentRound() override {
    if (!SignedIn()) return std::nullopt;
    const auto mission = ServiceSlot<CampaignPositionService>::Get().CurrentRoundMission();
    if (!mission) return std::nullopt;
    return RoundMission{.OrderBy = mission->OrderBy(), .MissionID = mission->MissionID()};
  }
  std::string CampaignRaceResultsDialogMessage(int32_t missionID, bool won) override {
    return CampaignRaceResultsHelper::GetCampaignRaceResultsDialogMessage(missionID, won);
  }
};

class StoreAdapter : public PostRacePlayerStore {
 public:
  std::optional<std::string> PlayerUserID() override { return info.SignedInUserID(); }
  int32_t Coins() override {
    const auto user = SignedIn();
    return user ? user->Coins() : 0;
  }
  // Without a user the new balance is dropped silently. The shared pointer taken in the condition
  // keeps the user alive during the call.
  void SetCoins(int32_t coins) override {
    if (const auto user = SignedIn()) user->SetCoins(coins);
  }
  int32_t Points() override {
    const auto user = SignedIn();
    return user ? user->Points() : 0;
  }
  void SetPoints(int32_t points) override {
    if (const auto user = SignedIn()) user->SetPoints(points);
  }
  int32_t Level() override {
    const auto user = SignedIn();
    return user ? BusinessExtension::UserBusinessExtension::Level(*user) : 0;
  }
  int32_t CurrentUserCarID() override {
    const auto user = SignedIn();
    return user ? user->CurrentUserCarID : 0;
  }
  // Reads the player's own tournament row, not the campaign service that CurrentTournamentOrderBy
  // asks. A row with mission id 0 counts as no tournament.
  std::optional<int32_t> CurrentTournamentMissionID() override {
    if (!SignedIn()) return std::nullopt;
    const auto row = UserDataManager::SharedInstance().CurrentTournament();
    if (!row || row->MissionID == 0) return std::nullopt;
    return row->MissionID;
  }
  PostRaceUserStats UserStats() override {
    const auto user = SignedIn();
    if (!user) return {};
    return {.RacesWon = user->RacesWon,
            .TotalRacesRan = user->TotalRacesRan,
            .BiggestWin = user->BiggestWin,
            .BestET = user->BestET,
            .BestRT = user->BestRT};
  }
  // Hands over the full set of statistics, so stats should start from UserStats with the changed
  // fields replaced; a field left at its default is passed on as such. The store's parameter order
  // differs from the field order in UserStats, so check both when adding one.
  void UpdateUserBestET(const PostRaceUserStats& stats) override {
    if (!SignedIn()) return;
    UserDataManager::SharedInstance().UpdateUserBestET(stats.BestET, stats.BestRT, stats.BiggestWin,
                                                       stats.RacesWon, stats.TotalRacesRan);
  }
  void UpdateUserCarID(int32_t userCarID, float total) override {
    if (!SignedIn()) return;
    UserDataManager::SharedInstance().UpdateUserCarID(userCarID, total);
  }
  void AddUserRaceHistoryForOpponentUserIDLastRacedDate(const std::string& opponentID, int64_t when) override {
    if (!SignedIn()) return;
    // The store keeps the date in 32 bits.
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    // An out-of-range date is logged and moved to the nearest limit, so the race is still
    // recorded: 2147483648 becomes 2147483647. The clamp has to precede the cast, which would
    // otherwise change the value to an unrelated date.
    if (when < low || when > high) JUVLog::Warning("RacePlayerServices: a race date outside 32 bits is clamped");
    UserDataManager::SharedInstance().AddUserRaceHistoryForOpponentUserIDLastRacedDate(
        opponentID, static_cast<int32_t>(std::clamp(when, low, high)));
  }
  void UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(uint32_t prize, double startDate, bool won,
                                                                   double fps) override {
    if (!SignedIn()) return;
    UserDataManager::SharedInstance().UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(prize, startDate,
                                                                                                   won, fps);
  }
  // Kept by the session and not by the user, so it is read and written even when nobody is signed
  // in.
  double DailyBonusCapResetTime() override { return SessionDataManager::SharedInstance().DailyBonusCapResetTime; }
  void SetDailyBonusCapResetTime(double seconds) override {
    SessionDataManager::SharedInstance().DailyBonusCapResetTime = seconds;
  }

  // A separate instance from the one in the slot; it holds no state, so both give the same id.
  PlayerInfoAdapter info;
};

}  // namespace

struct RacePlayerServices::Adapters {
  PlayerInfoAdapter playerInfo;
  StoreAdapter store;
};

// The installations refer to the adapters, so adapters_ has to stay the first member: it is built
// before them and destroyed after them.
RacePlayerServices::RacePlayerServices()
    : adapters_(std::make_unique<Adapters>()),
      playerInfo_(ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(adapters_->playerInfo)),
      store_(ServiceSlot<PostRacePlayerStore>::InstallScoped(adapters_->store)) {}

RacePlayerServices::~RacePlayerServices() = default;

// The same object that the slot was given; the reference is valid only while this
// RacePlayerServices lives.
RaceResultsPlayerInfo& RacePlayerServices::PlayerInfo() { return adapters_->playerInfo; }
PostRacePlayerStore& RacePlayerServices::Store() { return adapters_->store; }

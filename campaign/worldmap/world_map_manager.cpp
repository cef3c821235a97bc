// The world map's controller: the campaign facts of the cities, paging and the mode buttons.
#include "campaign/worldmap/world_map_manager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "app/unity/unity_comm_manager.h"
#include "campaign/campaign_screen_parts.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/goals/goals_view.h"
#include "campaign/missions/mission_commander.h"
#include "campaign/worldmap/city_map_view.h"
#include "campaign/worldmap/world_map_neighbours.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_view.h"
#include "foundation/juv_log.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/user_mission.h"
#include "player/campaign_position_service.h"
#include "player/user_data_manager.h"
#include "race/post_race_data_update_helper.h"
#include "race/post_race_services.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/navigation_commander.h"

namespace {

// Works out how far the player has come in each city's campaign, turns the map's pages and
// switches between its modes. Initialize picks the starting city from the current tournament and
// enters the first state; from then on button taps arrive as mode changes and swipes as page
// changes. Pages ask GetConfigForCityMap for what to show, and the race results get the same round
// rule through the installed position service. The last chosen mode lives in a function-local
// static, shared by all managers and kept after they are gone.
WorldMapStates& LastState() {
  static WorldMapStates last = WorldMapStates::Campaign;
  return last;
}

using CampaignScreenParts::Catalogue;
using CampaignScreenParts::Store;

// The current tournament's catalogue mission and the player's row for it, or none.
struct CurrentTournament {
  std::shared_ptr<Mission> mission;
  std::shared_ptr<UserMission> row;
};

// Gives nothing if there is no current row, if its mission ID is 0 or if the catalogue lacks the
// mission. A returned value therefore has a mission, but its row can still be null and must be
// checked.
std::optional<CurrentTournament> FindCurrentTournament() {
  const std::shared_ptr<UserMission> current = Store().CurrentTournament();
  if (!current || current->MissionID == 0) return std::nullopt;
  std::shared_ptr<Mission> mission = Catalogue().GetMissionWithMissionID(current->MissionID);
  if (!mission) return std::nullopt;
  return CurrentTournament{std::move(mission), Store().GetUserMissionWithMissionID(current->MissionID)};
}

int32_t CoinSum(const MissionAwardList& awards) {
  // Summed in 64 bits and clamped at the end: awards of 2,000,000,000 and 1,000,000,000 coins give
  // 2,147,483,647 instead of overflowing. Awards of other kinds, and null entries, fail the cast
  // and add nothing.
  int64_t sum = 0;
  for (const auto& award : awards) {
    if (dynamic_cast<const CoinMissionAward*>(award.get())) sum += award->Value();
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

WorldMapManager::~WorldMapManager() { Cleanup(); }

// The current round is the last one for which the player has a row. With rows for the first two of
// five rounds the result is the second, at index 1. If no round has a row, the default-made result
// is returned.
WorldMapManager::TournamentRound WorldMapManager::CurrentRoundOfTournament(const Mission& tournament) {
  TournamentRound current;
  const MissionList rounds = Catalogue().GetAllRoundsForTournamentWithMissionID(tournament.MissionID());
  for (size_t k = 0; k < rounds.size(); ++k) {
    // Gaps are skipped but still counted, so the index remains the round's place in the full list.
    if (!rounds[k]) continue;
    std::shared_ptr<UserMission> row = Store().GetUserMissionWithMissionID(rounds[k]->MissionID());
    if (!row) {
      // Unlocks the rounds whose requisites are met; this may add rows.
      MissionCommander::SharedInstance().FindCompletedRequisites();
      // Read a second time because the requisite check may just have created this row.
      row = Store().GetUserMissionWithMissionID(rounds[k]->MissionID());
    }
    // There is no early exit: each later round with a row replaces the one before it.
    if (row) current = {rounds[k], static_cast<int32_t>(k)};
  }
  return current;
}

namespace {

// The race results' campaign position, by the map's rule for the round.
class WorldMapCampaignPosition final : public CampaignPositionService {
 public:
  // Both answers are looked up anew on each call, so they follow the player's data and need no
  // manager to exist.
  std::shared_ptr<Mission> CurrentTournamentMission() override {
    const std::optional<CurrentTournament> current = FindCurrentTournament();
    return current ? current->mission : nullptr;
  }
  std::shared_ptr<Mission> CurrentRoundMission() override {
    const std::optional<CurrentTournament> current = FindCurrentTournament();
    if (!current) return nullptr;
    return WorldMapManager::CurrentRoundOfTournament(*current->mission).mission;
  }
};

}  // namespace

void WorldMapManager::InstallCampaignPosition() {
  // Static because the slot is given its address; a local object would be gone once this method
  // returned.
  static WorldMapCampaignPosition position;
  ServiceSlot<CampaignPositionService>::Install(&position);
}

// The round is counted from one here, unlike TournamentRound's index. Order 2 and round 3 give the
// prefix followed by 23.
std::string WorldMapManager::WinTaskName(int32_t tournamentOrderBy, int32_t round) {
  return std::string(PostRaceDataUpdateHelper::CampaignWinMissionA) + std::to_string(tournamentOrderBy) +
         std::to_string(round);
}

WorldMapStates WorldMapManager::GetLastStateEnum() { return LastState(); }

void WorldMapManager::ResetLastStateForTests() { LastState() = WorldMapStates::Campaign; }

void WorldMapManager::Initialize() {
  tournaments_ = Catalogue().GetAllTournamentMissions();
  for (size_t i = 0; i < tournaments_.size(); ++i) {
    // Page 0 expects order 1, page 1 order 2, and so on. A mismatch is only logged, yet it
    // matters: the current city comes from the order, while tournaments_ is read by position.
    if (tournaments_[i] && tournaments_[i]->OrderBy() != static_cast<int32_t>(i) + 1) {
      JUVLog::Warning("WorldMapManager: tournament " + std::to_string(tournaments_[i]->MissionID()) +
                      " is not in city order (order " + std::to_string(tournaments_[i]->OrderBy()) +
                      " on page " + std::to_string(i) + ")");
    }
  }
  const std::optional<CurrentTournament> current = FindCurrentTournament();
  noTournament_ = !current;
  if (noTournament_) {
    JUVLog::Error("WorldMapManager: the player has no current tournament; every city is locked");
    currentCityIndex_ = 0;
  } else {
    // Order 3 opens page 2. An order of 0 would give -1 and is raised to page 0.
    currentCityIndex_ = std::max(0, current->mission->OrderBy() - 1);
  }
  UnityCommManager::SharedInstance().CurrentTrackCity = currentCityIndex_;
  // Entered last, so that the state finds the tournament list and the current city already set.
  SetCurrentState(std::make_unique<WorldMapInitializeState>());
}

// The state is cleaned up while view_ is still set. Calling this twice does no harm, which matters
// because the destructor calls it again.
void WorldMapManager::Cleanup() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (state_) state_->CleanUp();
  state_.reset();
  view_ = nullptr;
}

// A state may change the state from inside its own Enter or OnMapLoaded: the states left are kept
// until the outermost change returns, so no state is destroyed while one of its calls runs.
class WorldMapManager::ChangeScope {
 public:
  explicit ChangeScope(WorldMapManager& manager) : manager_(manager) { ++manager_.changeDepth_; }
  ~ChangeScope() {
    // Only the outermost scope frees the old states. If a state's Enter changes the state, the
    // depth goes 1, 2, 1, 0, and the clearing waits for the 0, when that Enter has returned.
    if (--manager_.changeDepth_ == 0) manager_.retiredStates_.clear();
  }
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;

 private:
  WorldMapManager& manager_;
};

void WorldMapManager::SetCurrentState(std::unique_ptr<WorldMapAbstractState> state) {
  const ChangeScope scope(*this);
  std::unique_ptr<WorldMapAbstractState> old = std::move(state_);
  if (old) old->Exit();
  // The new state is in place before its Enter runs, so a change made from inside Enter finds it
  // as the current one and retires it properly.
  state_ = std::move(state);
  if (old) retiredStates_.push_back(std::move(old));
  if (state_) state_->Enter(this);
}

void WorldMapManager::SetCurrentState(WorldMapStates mode) {
  // Opened here as well as in the overload below it, so that the scope also spans the OnMapLoaded
  // call at the end.
  const ChangeScope scope(*this);
  LastState() = mode;
  std::unique_ptr<WorldMapAbstractState> state;
  switch (mode) {
    case WorldMapStates::Campaign: state = std::make_unique<WorldMapCampaignState>(); break;
    case WorldMapStates::DriversChallenge: state = std::make_unique<WorldMapDriversChallengeState>(); break;
    case WorldMapStates::Multiplayer: state = std::make_unique<WorldMapMultiplayerState>(); break;
    case WorldMapStates::TurfWar: state = std::make_unique<WorldMapTurfWarState>(); break;
    case WorldMapStates::RacerShowdown: state = std::make_unique<WorldMapRacerShowdownState>(); break;
    case WorldMapStates::Shipyard: state = std::make_unique<WorldMapShipyardState>(); break;
    // A mode without a state class leaves the current state running.
    default: return;
  }
  SetCurrentState(std::move(state));
  // The campaign's sub-state follows the shown city.
  if (mode == WorldMapStates::Campaign && state_) state_->OnMapLoaded();
}

void WorldMapManager::OnMapLoaded() {
  // OnMapLoaded may itself change the state; without the scope, the state could be destroyed in
  // the middle of its own call.
  const ChangeScope scope(*this);
  if (state_) state_->OnMapLoaded();
}

CityMapCampaignInfo WorldMapManager::GetCampaignInfoForCity(int32_t cityIndex) {
  CityMapCampaignInfo info;
  info.CityIndex = cityIndex;
  if (noTournament_) return info;
  const std::optional<CurrentTournament> current = FindCurrentTournament();
  if (!current) return info;
  // Order 3 gives c = 2: cities 0 and 1 are complete, city 2 is in progress and city 3 keeps the
  // default state. A collected row for the current tournament also gives complete.
  const int32_t c = current->mission->OrderBy() - 1;
  if (c > cityIndex || (current->row && current->row->WasCollected)) {
    info.State = CityMapCampaignInfo::kComplete;
  } else if (c == cityIndex) {
    info.State = CityMapCampaignInfo::kInProgress;
  }
  if (info.State != CityMapCampaignInfo::kInProgress) return info;
  // Checked before indexing, since the city comes from the tournament's order and may lie beyond
  // the list. The caller then gets the in-progress state with its other details at their defaults.
  if (cityIndex < 0 || cityIndex >= GetTotalNumberOfCities() || !tournaments_[static_cast<size_t>(cityIndex)]) {
    JUVLog::Error("WorldMapManager: no tournament on page " + std::to_string(cityIndex));
    return info;
  }
  const std::shared_ptr<Mission>& tournament = tournaments_[static_cast<size_t>(cityIndex)];
  const MissionList rounds = Catalogue().GetAllRoundsForTournamentWithMissionID(tournament->MissionID());
  const TournamentRound round = CurrentRoundOfTournament(*tournament);
  const std::shared_ptr<Mission>& currentRound = round.mission;
  info.CurrentRound = round.index;
  if (rounds.empty()) JUVLog::Warning("WorldMapManager: tournament " + std::to_string(tournament->MissionID()) + " has no rounds");
  const int32_t carClassID = Catalogue().CarClassIDForTournamentMissionID(tournament->MissionID());
  if (currentRound) info.RoundPrize = CoinSum(currentRound->MissionAwards());
  // The index is raised by one because the task names count rounds from one: order 2 with index 0
  // asks for the name ending in 21.
  info.BonusPrize = CoinSum(Catalogue().GetAllAwardsForTaskWithNotificationName(
      WinTaskName(tournament->OrderBy(), info.CurrentRound + 1), carClassID));
  info.NumberOfRounds = static_cast<int32_t>(rounds.size());
  info.CarClassID = carClassID;
  if (currentRound) {
    const std::shared_ptr<MissionAIRacer> racer =
        StaticDataLibraryManager::SharedInstance().MissionAIRacerLibrary().GetMissionAIRacerByMissionID(
            currentRound->MissionID());
    if (racer) {
      info.OpponentName = racer->Name();
    } else {
      JUVLog::Warning("WorldMapManager: round " + std::to_string(currentRound->MissionID()) + " has no opponent");
    }
  }
  return info;
}

CityMapConfig WorldMapManager::GetConfigForCityMap(int32_t cityIndex) {
  CityMapConfig config;
  config.CampaignInfo = GetCampaignInfoForCity(cityIndex);
  // The challenge is the same for every city; only the campaign part depends on the index.
  config.ChallengeInfo = ServiceSlot<IDriversChallengeManager>::Get().GetDriversChallengeCurrentChallengeInfo();
  return config;
}

void WorldMapManager::OnCityMapSwipedLeft() {
  // Swiping left goes forward and stops at the last page: with 6 cities, index 5 stays put. Swipes
  // during a page animation are dropped, so the index cannot run ahead of the view.
  if (!view_ || currentCityIndex_ >= GetTotalNumberOfCities() - 1 || view_->IsMapAnimating()) return;
  ++currentCityIndex_;
  view_->LoadCityView(currentCityIndex_, true);
  // The view is checked again because Cleanup clears it, should the load have led there.
  if (view_) view_->SetCurrentPage(currentCityIndex_);
}

// The mirror of the left swipe: it goes back one city and stops at page 0.
void WorldMapManager::OnCityMapSwipedRight() {
  if (!view_ || currentCityIndex_ <= 0 || view_->IsMapAnimating()) return;
  --currentCityIndex_;
  view_->LoadCityView(currentCityIndex_, false);
  if (view_) view_->SetCurrentPage(currentCityIndex_);
}

void WorldMapManager::OnGoalsButton(Component* /*sender*/) {
  NavigationData data;
  // The goals screen runs its close callback once; the manager may be gone by then.
  data.SetObject(GoalsTexts::CloseCallbackKey,
                 std::make_shared<GoalsView::CloseCallback>([weak = std::weak_ptr<WorldMapManager*>(self_)](Component* sender) {
                   if (auto manager = weak.lock()) (*manager)->OnGoalsBack(sender);
                 }));
  NavigationCommander::SharedInstance().LoadControllerWithClassNameAction(WorldMapTexts::GoalsViewClass, data, true,
                                                                          true, false);
  // The map's accessories are hidden behind the goals screen, and OnGoalsBack brings them back.
  if (view_) view_->ToggleMapAccessoryVisibility(false, false, false);
}

void WorldMapManager::OnGoalsBack(Component* /*sender*/) {
  // The third accessory returns only in the turf war state. With no state set, the cast gives null
  // and it stays hidden.
  if (view_) view_->ToggleMapAccessoryVisibility(true, true, dynamic_cast<WorldMapTurfWarState*>(state_.get()) != nullptr);
}

// Like the other mode buttons, this goes through the overload that records the mode. There is no
// test for the mode already in force, so tapping it again leaves the state and enters a new one.
void WorldMapManager::OnCampaignButton(Component* /*sender*/) { SetCurrentState(WorldMapStates::Campaign); }
void WorldMapManager::OnDriversChallengeButton(Component* /*sender*/) {
  SetCurrentState(WorldMapStates::DriversChallenge);
}
void WorldMapManager::OnMultiplayerButton(Component* /*sender*/) { SetCurrentState(WorldMapStates::Multiplayer); }
void WorldMapManager::OnTurfWarsButton(Component* /*sender*/) { SetCurrentState(WorldMapStates::TurfWar); }
void WorldMapManager::OnRacerShowdownButton(Component* /*sender*/) {
  SetCurrentState(WorldMapStates::RacerShowdown);
}
void WorldMapManager::OnShipyardButton(Component* /*sender*/) { SetCurrentState(WorldMapStates::Shipyard); }
// Opens the mystery boxes without a state change, so the current state and the recorded mode stay
// as they are.
void WorldMapManager::OnShipyardGoButton(Component* /*sender*/) {
  WorldMapMysteryBoxes::Get().LoadMysteryBoxController(-1);
}

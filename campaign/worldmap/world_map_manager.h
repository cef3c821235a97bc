// WorldMapManager: the controller behind the world map screen. It owns the mode state machine,
// works out the campaign facts of each city page from the tournament missions and the player's
// mission rows (CityMapCampaignInfo), pages between cities and handles the pages' mode buttons.
// Created by WorldMapView::Initialize and dropped by its OnDestroy (Cleanup); the last mode asked
// for is kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/worldmap/world_map_states.h"
#include "foundation/notification_center.h"
#include "model/mission_lookup.h"
#include "race/race_results.h"
#include "ui/lists/ui_scroll_cycler.h"

class Component;
class NavigationData;
class TurfWarEvent;
class TurfWarEventLeg;
class UserCar;
class VCTurfWarLoginSource;
class WorldMapView;

// The campaign facts of one city page. Fields after State are only set for a city in progress.
struct CityMapCampaignInfo {
  static constexpr int32_t kLocked = 0;
  static constexpr int32_t kInProgress = 1;
  static constexpr int32_t kComplete = 2;

  std::string OpponentName;
  int32_t State = kLocked;
  int32_t CityIndex = 0;
  int32_t CarClassID = 0;
  int32_t CurrentRound = 0;  // 0-based: the last round the player holds a row for
  int32_t NumberOfRounds = 0;
  int32_t RoundPrize = 0;
  int32_t BonusPrize = 0;
};

// What a city page shows: its campaign facts and the drivers' challenge of the moment.
struct CityMapConfig {
  CityMapCampaignInfo CampaignInfo;
  std::optional<DriversChallengeInfo> ChallengeInfo;
};

// One entry of the turf-war selector: a city (kind 0) or a leg (kind 1) at an index.
struct TurfWarCyclerItemConfig {
  int32_t Index = 0;
  int32_t Kind = 0;
};

class WorldMapManager : public NotificationObserver, public IUIScrollCyclerDataSource {
 public:
  WorldMapManager() = default;
  ~WorldMapManager() override;
  WorldMapManager(const WorldMapManager&) = delete;
  WorldMapManager& operator=(const WorldMapManager&) = delete;

  // The task name of a campaign round's win (the race results build the same name): the
  // tournament's order number and the 1-based round.
  static std::string WinTaskName(int32_t tournamentOrderBy, int32_t round);

  void SetWorldMapView(WorldMapView* view) { view_ = view; }
  // Reads the tournaments and the current city and opens the first state.
  void Initialize();
  // Stops observing, cleans up and drops the state, forgets the view.
  void Cleanup();

  WorldMapAbstractState* GetCurrentState() const { return state_.get(); }
  WorldMapView* GetWorldMapView() const { return view_; }
  int32_t GetTotalNumberOfCities() const { return static_cast<int32_t>(tournaments_.size()); }
  int32_t GetCurrentCityIndex() const { return currentCityIndex_; }
  static WorldMapStates GetLastStateEnum();
  // The campaign again as the mode a map opens on, as in a new process.
  static void ResetLastStateForTests();

  // Exit on the old state, then Enter on the new one (none: no state).
  void SetCurrentState(std::unique_ptr<WorldMapAbstractState> state);
  // Remembers the mode and enters its state (a value outside 0-5 is only remembered).
  void SetCurrentState(WorldMapStates mode);
  // The view built a city page.
  void OnMapLoaded();

  CityMapCampaignInfo GetCampaignInfoForCity(int32_t cityIndex);
  // The current round of a tournament: the last of its rounds, in order, that the player has a
  // row for, rows being unlocked first where one is missing; with its 0-based index. None (index
  // 0) when the player has no row for any.
  struct TournamentRound {
    std::shared_ptr<Mission> mission;
    int32_t index = 0;
  };
  static TournamentRound CurrentRoundOfTournament(const Mission& tournament);
  // Makes the race results take the current tournament and round as the map reckons them
  // (ServiceSlot<CampaignPositionService>). Once, at start-up.
  static void InstallCampaignPosition();
  CityMapConfig GetConfigForCityMap(int32_t cityIndex);

  // Next and previous city; nothing at the ends or while a page transition runs.
  void OnCityMapSwipedLeft();
  void OnCityMapSwipedRight();

  // The pages' mode buttons.
  void OnGoalsButton(Component* sender);
  void OnGoalsBack(Component* sender);
  void OnCampaignButton(Component* sender);
  void OnDriversChallengeButton(Component* sender);
  void OnMultiplayerButton(Component* sender);
  void OnTurfWarsButton(Component* sender);
  void OnRacerShowdownButton(Component* sender);
  void OnShipyardButton(Component* sender);
  void OnShipyardGoButton(Component* sender);

  // Race starts (the side bars' buttons). Every race but the drivers' challenge first checks the
  // licence and the engine damage; a check that stops the race hands the continuation to the
  // screen or alert it opens, which runs it once the player goes on.
  void OnCampaignRaceButton(Component* sender);
  void OnMultiplayerButtonRace(Component* sender);
  void OnTurfWarsRaceButton(Component* sender);
  void OnDriversChallengeRaceButton(Component* sender);
  bool DoesHavePreRaceRequirements(const std::shared_ptr<UserCar>& car, std::function<void(bool)> continuation);
  bool IsLicenseInfoComplete(std::function<void(bool)> continuation);
  void OnRepair(const std::shared_ptr<UserCar>& car);
  // The argument is that of the continuation form and is not read.
  void GoToCampaignRace(bool unused);
  void GoToDriversChallengeRace(bool unused);
  void GoToMultiplayerRace(bool unused);
  void GoToTurfWarRace(bool unused);
  void OnChangeCarButton(Component* sender);
  void OnMaxBonusExplanationButton(Component* sender);
  // Registration of the current car for the city's class: a gem payment the server takes and
  // the player store follows only on success.
  void OnRegisterCarButton(Component* sender);
  void OnRegisterCarSuccess();
  void OnRegisterCarFailed();

  // The turf-war selector: the cities with the running event's legs after its city (turf war),
  // or the one showdown entry and its legs; the running leg (else the last) is selected.
  void InitializeTurfWarCycler();
  void InitializeRacerShowdownCycler();
  void PopulateEventLegs(const std::vector<std::shared_ptr<TurfWarEventLeg>>& legs);
  void CheckToShowTurfWarCycler();
  void SetSelectedTurfWarCity(int32_t campaignOrder);
  void SetSelectedTurfWarLeg(int32_t index);
  const std::vector<TurfWarCyclerItemConfig>& CyclerItems() const { return cyclerItems_; }
  // The selector's data source: one cell per entry, made from the cell prefab and configured as a
  // city (the showdown's own entry in a showdown) or a leg of the shown event, selected when it
  // is the selected city or leg; a tap selects that city or leg.
  int NumberOfViews() override { return static_cast<int>(cyclerItems_.size()); }
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  const std::shared_ptr<TurfWarEvent>& ShownTurfWarEvent() const { return shownTurfWarEvent_; }
  // The how-to-play screen opens by itself on the first three entries into a mode while its
  // event runs (a count per mode in the standard settings store); the info button opens it too.
  void CheckToShowTurfWarHowToPlayController();
  void CheckToShowRacerShowdownHowToPlayController();
  void CheckToShowHowToPlayController(const std::string& key);
  void OnShowTurfWarHowToPlayController(Component* sender);
  // The prizes button: the event city's prizes (any time in a showdown, only with the event city
  // selected in a turf war). ShowPrizeForCity opens the prize screen for a city.
  void OnPrizesButton(Component* sender);
  void ShowPrizeForCity(int32_t cityID);
  // The side panel's team-rank buttons: the ranking of the current event once it started, else
  // of the previous event; without either an alert says so.
  void OnTeamRankButton(Component* sender);
  // The side panel's claim button: the current event's prize in its first city.
  void OnClaimButton(Component* sender);
  // The turf-war screens' back: the map's accessories return.
  void OnTurfWarViewBack(Component* sender);

  // What callbacks that may outlive the manager hold to reach it.
  std::weak_ptr<WorldMapManager*> WeakSelf() const { return self_; }
  const MissionList& TournamentMissions() const { return tournaments_; }
  int32_t SelectedTurfWarCity() const { return selectedTurfWarCity_; }
  int32_t SelectedLeg() const { return selectedLeg_; }

 private:
  class ChangeScope;

  // A continuation that runs the step while the manager lives.
  std::function<void(bool)> Later(void (WorldMapManager::*step)(bool)) const;
  void PushRaceLobby(bool campaign);
  // Takes the manager's current event as the shown one with no selector entries; without an event
  // the info bar hides everything and false comes back.
  bool TakeShownEvent(VCTurfWarLoginSource* manager);
  // The entries every turf-war screen opens with: the manager of the shown event's type, the back
  // callback and the shown event (there must be one).
  NavigationData TurfWarScreenData();
  void RegisterCurrentCar(const std::shared_ptr<UserCar>& car);

  WorldMapView* view_ = nullptr;
  std::unique_ptr<WorldMapAbstractState> state_;
  MissionList tournaments_;
  std::vector<TurfWarCyclerItemConfig> cyclerItems_;
  int32_t currentCityIndex_ = 0;
  int32_t selectedTurfWarCity_ = -1;
  int32_t selectedLeg_ = -1;
  std::shared_ptr<TurfWarEvent> shownTurfWarEvent_;
  // Set while a registration request is in flight.
  bool registering_ = false;
  // Set while Initialize runs without a current tournament: every city reads locked.
  bool noTournament_ = false;
  int32_t changeDepth_ = 0;
  std::vector<std::unique_ptr<WorldMapAbstractState>> retiredStates_;
  // What callbacks that may outlive the manager hold (weakly) to reach it.
  std::shared_ptr<WorldMapManager*> self_ = std::make_shared<WorldMapManager*>(this);
};

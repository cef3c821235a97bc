// The world map's states.
#include "campaign/worldmap/world_map_states.h"

#include <string>

#include "api/socket/vc_socket_services.h"
#include "campaign/hints/avatar_alert_view.h"
#include "campaign/worldmap/city_map_view.h"
#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_neighbours.h"
#include "campaign/worldmap/world_map_side_bar_view.h"
#include "campaign/worldmap/world_map_side_bars.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_view.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "player/player_team_neighbours.h"
#include "ui/navigation_commander.h"

namespace {

// Null goes through ViewOf, PageOf and MarkButton without harm, so states may call them with a
// null manager or before a view or page exists.
WorldMapView* ViewOf(WorldMapManager* manager) { return manager ? manager->GetWorldMapView() : nullptr; }

CityMapView* PageOf(WorldMapManager* manager) {
  WorldMapView* view = ViewOf(manager);
  return view ? view->GetCurrentCityMapView() : nullptr;
}

// Acts on the page shown now, which is why states mark their button again in OnMapLoaded after a
// page change.
void MarkButton(WorldMapManager* manager, CityMapButtonType type) {
  if (CityMapView* page = PageOf(manager)) page->ToggleSelectedButton(type);
}

// A null manager counts as a locked city, so callers take their campaign branch.
int32_t CurrentCityState(WorldMapManager* manager) {
  return manager ? manager->GetCampaignInfoForCity(manager->GetCurrentCityIndex()).State : CityMapCampaignInfo::kLocked;
}

// Event types for PlayerTurfWarEventStore::ManagerOfType; they are not WorldMapStates values,
// where the same two modes are 3 and 4.
constexpr int32_t kTurfWarEventType = 0;
constexpr int32_t kRacerShowdownEventType = 1;

}  // namespace

// ---- Base -------------------------------------------------------------------------------------

void WorldMapAbstractState::CleanUp() {
  // Observing stops before the manager is dropped, so no notification reaches a state that has
  // already been left.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  manager_ = nullptr;
}

// Reads manager_, so a state must have run the base Enter first. Between two cities that use the
// same prefab, the bar is kept and only configured again for the new index; a different prefab
// path makes a new bar. Returns null when there is no view or no bar could be made.
WorldMapSideBarView* WorldMapAbstractState::ShowSideBar(const char* prefabPath, int32_t cityIndex) {
  WorldMapView* view = ViewOf(manager_);
  if (!view) return nullptr;
  WorldMapSideBarView* bar = view->GetSideBar();
  if (!bar || view->GetSideBarPrefabPath() != prefabPath) bar = view->AddSideBarToWorldMap(prefabPath);
  if (bar) bar->ConfigureSideBar(manager_, cityIndex);
  return bar;
}

// ---- First state ------------------------------------------------------------------------------

void WorldMapInitializeState::Enter(WorldMapManager* manager) {
  WorldMapAbstractState::Enter(manager);
  if (!manager) return;
  const int32_t city = manager->GetCurrentCityIndex();
  // Runs before the view is looked up, so it does not depend on a view being there.
  CheckToShowWorldMapExplanation(city);
  if (WorldMapView* view = ViewOf(manager)) {
    view->SetNumberOfPages(manager->GetTotalNumberOfCities());
    view->SetCurrentPage(city);
    view->LoadCityView(city, true);
  }
  // Last: this state is left here.
  manager->SetCurrentState(CurrentCityState(manager) != CityMapCampaignInfo::kLocked
                               ? WorldMapManager::GetLastStateEnum()
                               : WorldMapStates::Campaign);
}

void WorldMapInitializeState::CheckToShowWorldMapExplanation(int32_t cityIndex) {
  // Only the key's presence counts, not its value. The key is written and saved before the alert
  // is looked up, so the explanation gets one attempt even if the alert view is unavailable.
  if (PlayerPrefs::HasKey(WorldMapTexts::FirstVisitPreferenceKey)) return;
  PlayerPrefs::SetInt(WorldMapTexts::FirstVisitPreferenceKey, 1);
  PlayerPrefs::Save();
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<AvatarAlertView>(
      std::string(AvatarAlertView::kClassName));
  if (!alert) return;
  alert->InitHintsModeWithHintType(0, Localization::Get(cityIndex == 0 ? WorldMapTexts::FirstVisitFirstCityKey : WorldMapTexts::FirstVisitOtherCityKey),
                                   Localization::Get(WorldMapTexts::FirstVisitConfirmKey), "",
                                   static_cast<AvatarAlertView::AvatarAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

// ---- Campaign ---------------------------------------------------------------------------------

void WorldMapCampaignState::Enter(WorldMapManager* manager) {
  WorldMapAbstractState::Enter(manager);
  // Virtual: the plain campaign state shows no bar of its own, while each sub-state shows the one
  // for its city state.
  ConfigureSideBar();
  MarkButton(manager, CityMapButtonType::Campaign);
}

// The sub-states inherit this, so each page change picks a sub-state afresh. Going from a complete
// city to one in progress replaces WorldMapCampaignCompleteState with
// WorldMapCampaignInProgressState, whose Enter then shows the progress bar for the new city.
void WorldMapCampaignState::OnMapLoaded() {
  // A local copy, because changing state runs Exit on this one, which clears manager_. Nothing
  // after SetCurrentState may touch this object's members.
  WorldMapManager* manager = manager_;
  if (!manager) return;
  MarkButton(manager, CityMapButtonType::Campaign);
  switch (CurrentCityState(manager)) {
    case CityMapCampaignInfo::kInProgress:
      manager->SetCurrentState(std::make_unique<WorldMapCampaignInProgressState>());
      break;
    case CityMapCampaignInfo::kComplete:
      manager->SetCurrentState(std::make_unique<WorldMapCampaignCompleteState>());
      break;
    // Locked, and any state value other than in progress or complete.
    default:
      manager->SetCurrentState(std::make_unique<WorldMapCampaignLockedState>());
      break;
  }
}

void WorldMapCampaignLockedState::ConfigureSideBar() {
  if (manager_) ShowSideBar(WorldMapTexts::FutureCampaignSideBar, manager_->GetCurrentCityIndex());
}

void WorldMapCampaignInProgressState::ConfigureSideBar() {
  if (manager_) ShowSideBar(WorldMapTexts::CampaignProgressSideBar, manager_->GetCurrentCityIndex());
}

void WorldMapCampaignCompleteState::ConfigureSideBar() {
  if (manager_) ShowSideBar(WorldMapTexts::CampaignCompleteSideBar, manager_->GetCurrentCityIndex());
}

// ---- Drivers' challenge and multiplayer -------------------------------------------------------

void WorldMapDriversChallengeState::Enter(WorldMapManager* manager) {
  // The base Enter comes first because ConfigureSideBar reads manager_.
  WorldMapAbstractState::Enter(manager);
  ConfigureSideBar();
  MarkButton(manager, CityMapButtonType::DriversChallenge);
}

void WorldMapDriversChallengeState::ConfigureSideBar() {
  if (manager_) ShowSideBar(WorldMapTexts::DriversChallengeSideBar, manager_->GetCurrentCityIndex());
}

void WorldMapDriversChallengeState::OnMapLoaded() {
  WorldMapManager* manager = manager_;
  if (!manager) return;
  if (CurrentCityState(manager) != CityMapCampaignInfo::kLocked) {
    // Must come before SetCurrentState, since leaving this state clears manager_ and
    // ConfigureSideBar would then do nothing.
    ConfigureSideBar();
    manager->SetCurrentState(WorldMapStates::DriversChallenge);
  } else {
    // A locked city has no drivers' challenge.
    manager->SetCurrentState(WorldMapStates::Campaign);
  }
}

void WorldMapMultiplayerState::Enter(WorldMapManager* manager) {
  WorldMapAbstractState::Enter(manager);
  if (manager) ShowSideBar(WorldMapTexts::MultiplayerSideBar, manager->GetCurrentCityIndex());
  MarkButton(manager, CityMapButtonType::Multiplayer);
}

void WorldMapMultiplayerState::OnMapLoaded() {
  WorldMapManager* manager = manager_;
  if (!manager) return;
  if (CurrentCityState(manager) != CityMapCampaignInfo::kLocked) {
    // An open city keeps this mode; only the new page's button needs marking.
    MarkButton(manager, CityMapButtonType::Multiplayer);
  } else {
    manager->SetCurrentState(WorldMapStates::Campaign);
  }
}

// ---- Turf war and racer showdown --------------------------------------------------------------

void WorldMapTurfWarBaseState::Enter(WorldMapManager* manager) {
  WorldMapAbstractState::Enter(manager);
  WorldMapView* view = ViewOf(manager);
  // Without a view, sideBar_ stays null and nothing is observed.
  if (!view) return;
  // Only fetched or made here; the derived Enter configures it, because it knows the event type.
  sideBar_ = view->GetSideBar();
  if (!sideBar_ || view->GetSideBarPrefabPath() != WorldMapTexts::TurfWarInfoSideBar) {
    sideBar_ = view->AddSideBarToWorldMap(WorldMapTexts::TurfWarInfoSideBar);
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  for (const char* name : WorldMapTexts::TurfWarNotifications) {
    // TurfWarStateChanged is virtual, so the derived state's version is called. CleanUp removes
    // all these observers together.
    center.AddObserver<&WorldMapTurfWarBaseState::TurfWarStateChanged>(this, name);
  }
}

void WorldMapTurfWarBaseState::Exit() {
  sideBar_ = nullptr;
  // The view is reached through manager_, so this must run before the base Exit clears it.
  if (WorldMapView* view = ViewOf(manager_)) view->HideTurfWarCycler();
  WorldMapAbstractState::Exit();
}

namespace {

// Gives the turf-war side bar the manager of the event type and configures it for its city.
void ConfigureTurfWarSideBar(WorldMapManager* manager, WorldMapSideBarView* bar, int32_t eventType) {
  VCTurfWarLoginSource* turfWar = PlayerTurfWarEventStore::Get().ManagerOfType(eventType);
  if (!bar || !manager) return;
  bar->SetTurfWarManager(turfWar);
  // The bar follows the event's city, not the page on show; -1 stands for no event manager.
  bar->ConfigureSideBar(manager, turfWar ? turfWar->GetCurrentEventCityCampaignOrder() : -1);
}

}  // namespace

void WorldMapTurfWarState::Enter(WorldMapManager* manager) {
  // Must run first, as it fills the sideBar_ used on the next line.
  WorldMapTurfWarBaseState::Enter(manager);
  ConfigureTurfWarSideBar(manager, sideBar_, kTurfWarEventType);
  if (manager) {
    manager->InitializeTurfWarCycler();
    manager->CheckToShowTurfWarHowToPlayController();
  }
  MarkButton(manager, CityMapButtonType::TurfWar);
}

// The bar is left alone because it does not depend on the page's city.
void WorldMapTurfWarState::OnMapLoaded() { MarkButton(manager_, CityMapButtonType::TurfWar); }

// Every observed notification is handled alike, by setting up the cycler again, so which one
// arrived does not matter.
void WorldMapTurfWarState::TurfWarStateChanged(const NSNotification& /*notification*/) {
  if (manager_) manager_->InitializeTurfWarCycler();
}

void WorldMapRacerShowdownState::Enter(WorldMapManager* manager) {
  WorldMapTurfWarBaseState::Enter(manager);
  ConfigureTurfWarSideBar(manager, sideBar_, kRacerShowdownEventType);
  if (manager) {
    manager->InitializeRacerShowdownCycler();
    manager->CheckToShowRacerShowdownHowToPlayController();
  }
  MarkButton(manager, CityMapButtonType::RacerShowdown);
}

void WorldMapRacerShowdownState::OnMapLoaded() { MarkButton(manager_, CityMapButtonType::RacerShowdown); }

// As in the turf-war state, but for the showdown's cycler.
void WorldMapRacerShowdownState::TurfWarStateChanged(const NSNotification& /*notification*/) {
  if (manager_) manager_->InitializeRacerShowdownCycler();
}

// ---- Shipyard ---------------------------------------------------------------------------------

void WorldMapShipyardState::Enter(WorldMapManager* manager) {
  WorldMapAbstractState::Enter(manager);
  if (WorldMapView* view = ViewOf(manager)) {
    WorldMapSideBarView* bar = view->GetSideBar();
    if (!bar || view->GetSideBarPrefabPath() != WorldMapTexts::ShipyardSideBar) bar = view->AddSideBarToWorldMap(WorldMapTexts::ShipyardSideBar);
    // Only the shipyard bar has the overload that takes the sales; another bar type gets the plain
    // city configuration. The manager needs no null check here, since a view was found through it.
    if (auto* shipyard = dynamic_cast<WorldMapShipyardSidebar*>(bar)) {
      shipyard->ConfigureSideBar(manager, manager->GetCurrentCityIndex(),
                                 WorldMapMysteryBoxes::Get().NonExpiredMysteryBoxSales());
    } else if (bar) {
      bar->ConfigureSideBar(manager, manager->GetCurrentCityIndex());
    }
  }
  MarkButton(manager, CityMapButtonType::Shipyard);
  if (CityMapView* page = PageOf(manager)) {
    // The page's sale mark is switched both ways, so a count of 0 turns it off.
    page->ToggleShipyardSale(WorldMapMysteryBoxes::Get().NonExpiredMysteryBoxSaleCount() > 0);
  }
}

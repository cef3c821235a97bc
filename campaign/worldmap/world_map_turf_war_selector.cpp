// The world map's turf-war selector (its entries and the city and leg selection) and the
// how-to-play screen it opens on the first entries into a mode.
#include "campaign/worldmap/world_map_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "api/socket/vc_socket_services.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/goals/goals_view.h"
#include "campaign/worldmap/world_map_side_bar_view.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_turf_war_cell.h"
#include "campaign/worldmap/world_map_turf_war_service.h"
#include "campaign/worldmap/world_map_view.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_layout.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/ns_user_defaults.h"
#include "model/turf_war.h"
#include "player/player_team_neighbours.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"

namespace {

// The team-event selector has one row for each campaign order from 0 to 5, whether or not the
// event takes place in that city.
constexpr int32_t kCities = 6;

VCTurfWarLoginSource* TurfWarManagerOfType(int32_t type) { return PlayerTurfWarEventStore::Get().ManagerOfType(type); }

bool IsShowdown(const TurfWarEvent& event) { return event.Type == TurfWarEventType::RacerShowdown; }

// Returns a reference, so an event without a leg list yields the static empty vector instead of a
// dangling temporary. Callers can loop over or index the result without a null check on the list,
// but single legs in it may still be null.
const std::vector<std::shared_ptr<TurfWarEventLeg>>& LegsOf(const TurfWarEvent& event) {
  static const std::vector<std::shared_ptr<TurfWarEventLeg>> none;
  return event.TurfWarEventLegs ? *event.TurfWarEventLegs : none;
}

}  // namespace

// Appends to whatever cyclerItems_ already holds, so the moment of the call decides where the legs
// appear. Kind 1 marks a leg and Index restarts at 0, so a leg row's Index is its place in the
// event and not its row in the selector.
void WorldMapManager::PopulateEventLegs(const std::vector<std::shared_ptr<TurfWarEventLeg>>& legs) {
  for (size_t k = 0; k < legs.size(); ++k) cyclerItems_.push_back({static_cast<int32_t>(k), 1});
}

// Starts each selector from an empty list and takes the manager's current event as the one shown.
// A null manager counts as no event. On false the list is empty, shownTurfWarEvent_ is null and
// the side bar's contents are hidden, so callers must return before they use either the manager or
// the event.
bool WorldMapManager::TakeShownEvent(VCTurfWarLoginSource* manager) {
  cyclerItems_.clear();
  shownTurfWarEvent_ = manager ? manager->CurrentTurfWarEvent() : nullptr;
  if (shownTurfWarEvent_) return true;
  if (WorldMapSideBarView* bar = view_ ? view_->GetSideBar() : nullptr) bar->HideAll();
  return false;
}

void WorldMapManager::InitializeTurfWarCycler() {
  VCTurfWarLoginSource* manager = TurfWarManagerOfType(0);
  // Passing this check also proves that manager is not null, since an event can only have come
  // from one. The dereference below relies on that.
  if (!TakeShownEvent(manager)) return;
  const int32_t eventCity = manager->GetCurrentEventCityCampaignOrder();
  for (int32_t city = 0; city < kCities; ++city) {
    cyclerItems_.push_back({city, 0});
    // The legs go straight after their own city. With the event in city 2 and three legs, the rows
    // are cities 0, 1, 2, legs 0, 1, 2, then cities 3, 4, 5: nine in all. An event city outside 0
    // to 5 matches no row, so no legs are added.
    if (city == eventCity) PopulateEventLegs(LegsOf(*shownTurfWarEvent_));
  }
  CheckToShowTurfWarCycler();
  if (manager->CurrentTurfWarEvent()) {
    SetSelectedTurfWarCity(eventCity);
    // The city's order can serve as its row index because the legs are inserted only after it. For
    // event city 3 the rows before it are cities 0, 1 and 2, so it sits at row 3. This would not
    // hold for a city behind the legs.
    if (UIScrollCycler* selector = view_ ? view_->Selector.Get() : nullptr) selector->ScrollToIndex(eventCity);
  }
}

// Builds the showdown's list from the type 1 manager. Without an event the player gets an alert
// and the selector is not opened, whereas the team-event version returns silently.
void WorldMapManager::InitializeRacerShowdownCycler() {
  if (!TakeShownEvent(TurfWarManagerOfType(1))) {
    if (auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
            NavigationCommander::kAlertViewClassName)) {
      alert->InitWithTitle(Localization::Get(WorldMapTexts::NoShowdownTitleKey), Localization::Get(WorldMapTexts::NoShowdownMessageKey),
                           Localization::Get(WorldMapTexts::ConfirmKey), "", AlertCallback{}, AlertCallback{});
      alert->ShowWithAnimation(true);
    }
    return;
  }
  // The showdown has a single header row with Index 0 in place of the city rows. Selecting city 0
  // below matches that Index, which is what marks the header as selected in ConfigureViewAtIndex.
  cyclerItems_.push_back({0, 0});
  PopulateEventLegs(LegsOf(*shownTurfWarEvent_));
  CheckToShowTurfWarCycler();
  SetSelectedTurfWarCity(0);
  if (UIScrollCycler* selector = view_ ? view_->Selector.Get() : nullptr) selector->ReloadData();
  if (UITable* layout = view_ ? view_->SelectorLayout.Get() : nullptr) layout->repositionNow = true;
}

// Leaves the selector as it is while the ranks or prizes screen is the current modal. The row list
// has been built by then either way; only the showing is skipped.
void WorldMapManager::CheckToShowTurfWarCycler() {
  const std::string modal = NavigationCommander::SharedInstance().CurrentModalControllerClassName();
  if (modal == WorldMapTexts::TurfWarRanksClass || modal == WorldMapTexts::TurfWarPrizesClass) return;
  if (view_) view_->ShowTurfWarCycler();
}

// Makes a city the selected one and derives the leg from it: the event's city gets a leg picked by
// the clock, another city gets none and the inactive side bar. It also serves as the click handler
// of the header and city cells.
void WorldMapManager::SetSelectedTurfWarCity(int32_t campaignOrder) {
  selectedTurfWarCity_ = campaignOrder;
  WorldMapSideBarView* bar = view_ ? view_->GetSideBar() : nullptr;
  // Runs only after selectedTurfWarCity_ and selectedLeg_ have their new values, because
  // ConfigureViewAtIndex reads both to decide which cells are highlighted.
  const auto refresh = [this] {
    if (UIScrollCycler* selector = view_ ? view_->Selector.Get() : nullptr) selector->RefreshCycler();
    if (UITable* layout = view_ ? view_->SelectorLayout.Get() : nullptr) layout->repositionNow = true;
  };
  VCTurfWarLoginSource* turfWar = TurfWarManagerOfType(0);
  // A showdown is not tied to a campaign city, so whatever order is passed counts as its event
  // city. A team event needs an exact match with the city its manager reports, and without that
  // manager the city is treated as inactive.
  const bool eventCity = shownTurfWarEvent_ && (IsShowdown(*shownTurfWarEvent_) ||
                                                (turfWar && campaignOrder == turfWar->GetCurrentEventCityCampaignOrder()));
  if (!eventCity) {
    // Leg rows are numbered from 0, so -1 matches none of them and no leg is highlighted.
    selectedLeg_ = -1;
    refresh();
    if (bar) bar->ShowInactiveTurfWarLoading(campaignOrder);
    return;
  }
  const auto& legs = LegsOf(*shownTurfWarEvent_);
  if (legs.empty()) {
    // An event is expected to have legs; without one no leg can be selected.
    JUVLog::Warning("WorldMapManager: turf-war event " + std::to_string(shownTurfWarEvent_->TurfWarEventID) +
                    " has no legs");
    selectedLeg_ = -1;
    refresh();
    if (bar) bar->ShowInactiveTurfWarLoading(campaignOrder);
    return;
  }
  const double now = GameTimer::SharedInstance().GetTime();
  // selectedLeg_ is set before the test, so when no leg covers the present time the loop ends with
  // the last leg selected. The end date is exclusive: with legs running 0 to 100 and 100 to 200,
  // time 100 picks leg 1, and time 250 also leaves leg 1. The list is not empty here, so the index
  // used below is valid.
  for (size_t k = 0; k < legs.size(); ++k) {
    selectedLeg_ = static_cast<int32_t>(k);
    if (legs[k] && legs[k]->StartDate <= now && now < legs[k]->EndDate) break;
  }
  const auto& leg = legs[static_cast<size_t>(selectedLeg_)];
  // Null legs cannot match in the loop, but a null last leg can still be left selected, hence the
  // check before it is dereferenced.
  if (bar && leg) bar->ConfigureActiveTurfWarLeg(*shownTurfWarEvent_, *leg, selectedLeg_);
  refresh();
}

// Click handler of the leg cells. Unlike the city selection it takes the leg as given, without
// looking at the clock, so the player can view past and coming legs.
void WorldMapManager::SetSelectedTurfWarLeg(int32_t index) {
  selectedLeg_ = index;
  if (!shownTurfWarEvent_) return;
  VCTurfWarLoginSource* turfWar = TurfWarManagerOfType(0);
  // Legs belong to the event's city, so picking one while another city is selected moves the city
  // selection back. With the event in city 2 and city 4 selected, a click on leg 1 leaves city 2
  // and leg 1 selected. A showdown keeps its header selection.
  if (!IsShowdown(*shownTurfWarEvent_) && turfWar &&
      selectedTurfWarCity_ != turfWar->GetCurrentEventCityCampaignOrder()) {
    selectedTurfWarCity_ = turfWar->GetCurrentEventCityCampaignOrder();
  }
  const auto& legs = LegsOf(*shownTurfWarEvent_);
  if (index < 0 || static_cast<size_t>(index) >= legs.size() || !legs[static_cast<size_t>(index)]) {
    JUVLog::Warning("WorldMapManager: no leg " + std::to_string(index) + " in the shown event");
    return;
  }
  if (WorldMapSideBarView* bar = view_ ? view_->GetSideBar() : nullptr) {
    bar->ConfigureActiveTurfWarLeg(*shownTurfWarEvent_, *legs[static_cast<size_t>(index)], index);
  }
  if (UIScrollCycler* selector = view_ ? view_->Selector.Get() : nullptr) selector->RefreshCycler();
  if (UITable* layout = view_ ? view_->SelectorLayout.Get() : nullptr) layout->repositionNow = true;
}

// ---- Selector cells ------------------------------------------------------------------------------

Transform* WorldMapManager::CreateView() {
  // Makes an unfilled cell for the selector; ConfigureViewAtIndex gives it its content later. The
  // result is null when the prefab is missing or cannot be copied.
  GameObject* prefab = Resources::HasPrefab(WorldMapTexts::TurfWarCyclerItemPrefab) ? Resources::Load(WorldMapTexts::TurfWarCyclerItemPrefab)
                                                                         : nullptr;
  if (!prefab) {
    JUVLog::Error(std::string("WorldMapManager: no turf-war cell at ") + WorldMapTexts::TurfWarCyclerItemPrefab);
    return nullptr;
  }
  GameObject* cell = GameObject::Instantiate(prefab);
  if (!cell) return nullptr;
  cell->SetActive(true);
  return cell->transform();
}

void WorldMapManager::ConfigureViewAtIndex(int index, Transform* view) {
  WorldMapTurfWarCell* cell = view ? view->gameObject()->GetComponent<WorldMapTurfWarCell>() : nullptr;
  if (!cell || index < 0 || static_cast<size_t>(index) >= cyclerItems_.size()) return;
  // Index means a city for Kind 0 and a leg for Kind 1, so the same number can occur in both. Each
  // branch therefore compares it with its own selection field.
  const TurfWarCyclerItemConfig item = cyclerItems_[static_cast<size_t>(index)];
  // The cells keep these callbacks and can outlive the manager, which the view frees in OnDestroy.
  // A click that arrives after that finds the weak pointer expired and does nothing.
  const std::weak_ptr<WorldMapManager*> weak = WeakSelf();
  const bool showdown = shownTurfWarEvent_ && IsShowdown(*shownTurfWarEvent_);
  if (item.Kind == 0) {
    auto onSelected = [weak](int32_t order) {
      if (auto alive = weak.lock()) (*alive)->SetSelectedTurfWarCity(order);
    };
    if (showdown) cell->ConfigureForRacerShowdown(onSelected);
    else cell->ConfigureForCity(item.Index, onSelected);
    cell->ToggleSelected(item.Index == selectedTurfWarCity_);
    return;
  }
  static const std::vector<std::shared_ptr<TurfWarEventLeg>> none;
  const auto& legs = shownTurfWarEvent_ ? LegsOf(*shownTurfWarEvent_) : none;
  // An Index beyond the event's legs, or no shown event, gives the cell a null leg instead of
  // reading past the list.
  const std::shared_ptr<TurfWarEventLeg> leg =
      item.Index >= 0 && static_cast<size_t>(item.Index) < legs.size() ? legs[static_cast<size_t>(item.Index)] : nullptr;
  cell->ConfigureForLeg(item.Index, leg, [weak](int32_t legIndex) {
    if (auto alive = weak.lock()) (*alive)->SetSelectedTurfWarLeg(legIndex);
  }, showdown);
  cell->ToggleSelected(item.Index == selectedLeg_);
}

// Gathers what the how-to-play, prizes and ranks screens have in common. It dereferences
// shownTurfWarEvent_ without a check, so each caller must test it first.
NavigationData WorldMapManager::TurfWarScreenData() {
  NavigationData data = NavigationData::object();
  // The store's managers live for the process; the screen holds this one without owning it.
  if (VCTurfWarLoginSource* manager = TurfWarManagerOfType(static_cast<int32_t>(shownTurfWarEvent_->Type))) {
    // The aliasing constructor with an empty owner gives a non-null pointer without a reference
    // count, so dropping the last copy deletes nothing.
    data.SetObject(WorldMapTexts::TurfWarManagerDataKey, std::shared_ptr<VCTurfWarLoginSource>(std::shared_ptr<void>(), manager));
  }
  // Closing the screen leads to OnTurfWarViewBack, which brings back the map controls hidden when
  // the prizes or ranks screen was opened.
  data.SetObject(GoalsTexts::CloseCallbackKey,
                 std::make_shared<GoalsView::CloseCallback>([weak = WeakSelf()](Component* sender) {
                   if (auto alive = weak.lock()) (*alive)->OnTurfWarViewBack(sender);
                 }));
  data.SetObject(WorldMapTexts::TurfWarEventDataKey, shownTurfWarEvent_);
  return data;
}

// ---- How to play ------------------------------------------------------------------------------

void WorldMapManager::CheckToShowTurfWarHowToPlayController() { CheckToShowHowToPlayController(WorldMapTexts::TurfWarHowToPlayCountKey); }

void WorldMapManager::CheckToShowRacerShowdownHowToPlayController() {
  CheckToShowHowToPlayController(WorldMapTexts::RacerShowdownHowToPlayCountKey);
}

// Opens the how-to-play screen by itself until it has been shown HowToPlayShowings times for this
// key. An event whose end date equals the present time already counts as over.
void WorldMapManager::CheckToShowHowToPlayController(const std::string& key) {
  if (!shownTurfWarEvent_ || !(shownTurfWarEvent_->EndDate > GameTimer::SharedInstance().GetTime())) return;
  if (NavigationCommander::SharedInstance().CurrentModalControllerClassName() == WorldMapTexts::TurfWarPrizesClass) return;
  NSUserDefaults& defaults = NSUserDefaults::StandardUserDefaults();
  const int32_t shown = defaults.IntegerForKey(key, 0);
  if (shown >= WorldMapTexts::HowToPlayShowings) return;
  // The count goes up only after the checks above have passed, so an entry with a finished event
  // or under the prizes screen does not use up a showing. It is stored before the screen opens.
  defaults.SetIntegerForKey(shown + 1, key);
  defaults.Synchronize();
  OnShowTurfWarHowToPlayController(nullptr);
}

// The info button calls this directly, so opening the screen by hand works beyond the limit and
// leaves the stored count alone.
void WorldMapManager::OnShowTurfWarHowToPlayController(Component* /*sender*/) {
  if (!shownTurfWarEvent_) return;
  NavigationData data = TurfWarScreenData();
  NavigationCommander::SharedInstance().LoadControllerWithClassNameAction(WorldMapTexts::TurfWarSplashScreenClass, data, true,
                                                                          true, false);
}

// ---- Prizes --------------------------------------------------------------------------------------

void WorldMapManager::OnPrizesButton(Component* /*sender*/) {
  // The event's type is also the number its manager is stored under, so this one handler serves
  // both team events and showdowns.
  if (!shownTurfWarEvent_) return;
  VCTurfWarLoginSource* manager = TurfWarManagerOfType(static_cast<int32_t>(shownTurfWarEvent_->Type));
  if (!manager) return;
  // A turf war's prizes are those of its city: another selected city has none to show.
  if (!IsShowdown(*shownTurfWarEvent_) && selectedTurfWarCity_ != manager->GetCurrentEventCityCampaignOrder()) return;
  const std::optional<int32_t> city = manager->FirstCityID();
  if (!city) {
    JUVLog::Warning("WorldMapManager: the shown event has no city; no prizes to show");
    return;
  }
  ShowPrizeForCity(*city);
}

void WorldMapManager::ShowPrizeForCity(int32_t cityID) {
  if (!shownTurfWarEvent_) return;
  NavigationData data = TurfWarScreenData();
  data[WorldMapTexts::TurfWarCityDataKey] = cityID;
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  nav.LoadControllerWithClassNameAction(WorldMapTexts::TurfWarPrizesClass, data, true, true, false);
  // The three-argument form uses its first value for the pager too, so this hides the city
  // buttons, side bar, selector, page dots and arrows together.
  if (view_) view_->ToggleMapAccessoryVisibility(false, false, false);
  // The showdown is solo: the prize screen's team-only parts go.
  if (!IsShowdown(*shownTurfWarEvent_) || nav.CurrentModalControllerClassName() != WorldMapTexts::TurfWarPrizesClass) return;
  // The check above makes sure the current modal really is the prizes screen before its children
  // are searched by name. Parts that are not found are skipped.
  if (UIViewController* screen = nav.CurrentModalController()) {
    for (const char* name : WorldMapTexts::TurfWarPrizesTeamOnlyParts) {
      if (Transform* part = screen->transform()->Find(name)) part->gameObject()->SetActive(false);
    }
  }
}

// ---- Ranks and claims ----------------------------------------------------------------------------

void WorldMapManager::OnTeamRankButton(Component* /*sender*/) {
  if (!shownTurfWarEvent_) return;
  const auto type = static_cast<int32_t>(shownTurfWarEvent_->Type);
  VCTurfWarLoginSource* manager = TurfWarManagerOfType(type);
  if (!manager) return;
  std::shared_ptr<TurfWarEvent> event = manager->CurrentTurfWarEvent();
  bool previous = false;
  // An event that has not started yet gives way to the previous one. With a start date of 500,
  // time 400 shows the previous event and sets the flag, while time 500 shows the current one. The
  // default service knows no previous event, in which case the alert below appears.
  if (!event || event->StartDate > GameTimer::SharedInstance().GetTime()) {
    event = WorldMapTurfWar::Get().PreviousTurfWarEvent(type);
    previous = true;
  }
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  if (!event) {
    if (auto* alert = nav.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName)) {
      alert->InitWithTitle(Localization::Get(WorldMapTexts::NoTurfWarEventTitleKey), Localization::Get(WorldMapTexts::NoTurfWarEventMessageKey),
                           Localization::Get(WorldMapTexts::ConfirmKey), "", AlertCallback{}, AlertCallback{});
      alert->ShowWithAnimation(true);
    }
    return;
  }
  NavigationData data = TurfWarScreenData();
  // The ranked event has its own key because it can be the previous one, while the common data
  // carries the shown event.
  data.SetObject(WorldMapTexts::TurfWarRanksEventDataKey, event);
  if (event->TurfWarCities && !event->TurfWarCities->empty()) {
    data.SetObject(WorldMapTexts::TurfWarRanksCityDataKey, event->TurfWarCities->front());
  }
  data[WorldMapTexts::TurfWarPreviousEventDataKey] = previous;
  nav.LoadControllerWithClassNameAction(WorldMapTexts::TurfWarRanksClass, data, true, true, false);
  // The side bar stays visible behind the ranks, unlike behind the prizes.
  if (view_) view_->ToggleMapAccessoryVisibility(false, true, false);
}

void WorldMapManager::OnClaimButton(Component* /*sender*/) {
  if (!shownTurfWarEvent_) return;
  const auto type = static_cast<int32_t>(shownTurfWarEvent_->Type);
  VCTurfWarLoginSource* manager = TurfWarManagerOfType(type);
  // The claim goes to the manager's current event at the time of the click, which need not be the
  // object held as the shown event.
  const std::shared_ptr<TurfWarEvent> event = manager ? manager->CurrentTurfWarEvent() : nullptr;
  if (!event) return;
  if (!event->TurfWarCities || event->TurfWarCities->empty() || !event->TurfWarCities->front()) {
    JUVLog::Warning("WorldMapManager: turf-war event " + std::to_string(event->TurfWarEventID) +
                    " has no city; nothing to claim");
    return;
  }
  WorldMapTurfWar::Get().ClaimPrize(type, event->TurfWarEventID, event->TurfWarCities->front()->TurfWarCityID);
}

// Brings the map controls back after a turf-war screen closes. The selector returns only if the
// state is still a turf-war one; without a state the cast gives null and it stays hidden.
void WorldMapManager::OnTurfWarViewBack(Component* /*sender*/) {
  if (!view_) return;
  const bool turfWarMode = dynamic_cast<WorldMapTurfWarBaseState*>(state_.get()) != nullptr;
  // The four-argument form is needed because the pager must return even when the city is locked.
  // The shorter form would tie it to the city buttons and leave the player unable to page away.
  view_->ToggleMapAccessoryVisibility(GetCampaignInfoForCity(currentCityIndex_).State != CityMapCampaignInfo::kLocked,
                                      true, turfWarMode, true);
}

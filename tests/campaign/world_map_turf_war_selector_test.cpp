// The world map's turf-war selector over a recording turf-war store: the entries of a turf war
// (the six cities, the event's legs after its city) and of a racer showdown, the running leg or
// else the last one selected, another city deselecting the legs and a leg taking the selection
// back to the event city, an event without legs, and the how-to-play counts per mode.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "campaign/worldmap/world_map_turf_war_service.h"
#include "foundation/game_timer.h"
#include "foundation/ns_user_defaults.h"
#include "model/turf_war.h"
#include "player/player_team_neighbours.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/screen_registry.h"
#include "tests/campaign/world_map_fixture.h"

namespace {

using namespace worldmaptest;
namespace T = WorldMapTexts;

// An event of three legs an hour each from `firstStart` (seconds from now).
std::shared_ptr<TurfWarEvent> Event(TurfWarEventType type, double firstStart, int legs = 3) {
  // Every date below derives from this one clock reading, so the legs and the event cannot drift
  // apart while the event is built.
  const double now = GameTimer::SharedInstance().GetTime();
  auto event = std::make_shared<TurfWarEvent>();
  // A fixed ID that both modes share; the claim test expects this 7 in its recorded claims.
  event->TurfWarEventID = 7;
  event->Type = type;
  event->StartDate = now + firstStart;
  // The event spans its legs exactly: with three legs and a start of -5400 s it ends at +5400 s.
  // With zero legs it ends the moment it starts.
  event->EndDate = now + firstStart + 3600.0 * legs;
  // The leg list is optional, so it is made present here even when `legs` is 0. That gives an
  // empty list rather than an absent one.
  event->TurfWarEventLegs.emplace();
  for (int k = 0; k < legs; ++k) {
    auto leg = std::make_shared<TurfWarEventLeg>();
    // Legs lie back to back. From -5400 s they cover -5400 to -1800, -1800 to 1800 and 1800 to
    // 5400, so the current time falls in the middle of leg 1.
    leg->StartDate = event->StartDate + 3600.0 * k;
    leg->EndDate = leg->StartDate + 3600.0;
    event->TurfWarEventLegs->push_back(leg);
  }
  return event;
}

// Puts the test's own turf-war sources behind the player's store, so a test changes what the
// manager reads by assigning to `turfWars`. A changed event reaches the manager's entries once a
// cycler is initialized again.
class SelectorTest : public WorldMapTest {
 protected:
  TurfWarSources turfWars;
  // Declared after `turfWars`, so it is destroyed first and the store does not refer to sources
  // that are already gone.
  SlotInstallation<PlayerTurfWarEventStoreService> installed = PlayerTurfWarEventStore::InstallScoped(turfWars);
};

TEST_F(SelectorTest, ATurfWarListsTheCitiesWithTheLegsAfterTheEventCity) {
  PlayerAt(0, 1);
  turfWars.turfWar.event = Event(TurfWarEventType::TurfWar, -5400.0);  // the second leg runs
  turfWars.turfWar.eventCity = 2;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  manager.InitializeTurfWarCycler();
  // Flattened to (Index, Kind) pairs so that one comparison covers both order and content. Kind 0
  // is a city, kind 1 a leg, and Index counts separately within each kind.
  std::vector<std::pair<int32_t, int32_t>> entries;
  for (const TurfWarCyclerItemConfig& item : manager.CyclerItems()) entries.emplace_back(item.Index, item.Kind);
  // Event city 2 is followed by legs 0 to 2 before the cities go on with 3, which makes 6 + 3 = 9
  // entries.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},
                                                             {2, 1}, {3, 0}, {4, 0}, {5, 0}};
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(manager.SelectedTurfWarCity(), 2);
  EXPECT_EQ(manager.SelectedLeg(), 1) << "the running leg";
  manager.SetSelectedTurfWarCity(4);
  EXPECT_EQ(manager.SelectedLeg(), -1) << "another city shows no leg";
  manager.SetSelectedTurfWarLeg(0);
  EXPECT_EQ(manager.SelectedTurfWarCity(), 2) << "a leg moves the selection back to the event city";
  EXPECT_EQ(manager.SelectedLeg(), 0);
  // No leg runs any more: the last one stays selected.
  turfWars.turfWar.event = Event(TurfWarEventType::TurfWar, -4 * 3600.0);
  // The replacement event ran from four hours ago to one hour ago. Leg 0 was selected just before,
  // so the 2 shows that initializing works the selection out again instead of keeping it.
  manager.InitializeTurfWarCycler();
  EXPECT_EQ(manager.SelectedLeg(), 2);
}

// The configured cells from the first, as kind and index, with the selected one starred.
std::vector<std::string> Cells(WorldMapView& view) {
  // Reads the cells through the cycler's configured indices, so the list follows the entry order
  // and not the scroll position.
  std::vector<std::string> cells;
  UIScrollCycler* selector = view.Selector.Get();
  if (!selector) return cells;
  for (int i = 0; i < selector->numberOfViews(); ++i) {
    Transform* shown = selector->GetViewForConfiguredIndex(i);
    const RecordingCell* cell = shown ? shown->gameObject()->GetComponent<RecordingCell>() : nullptr;
    // Stops at the first index without a recording cell. The list then comes out short and a
    // comparison with the expected cells fails.
    if (!cell) break;
    // A star is added per cell, so a selected city and its selected leg can both carry one, as in
    // "city 1*" and "leg 1*".
    cells.push_back(cell->kind + " " + std::to_string(cell->index) + (cell->selected ? "*" : ""));
  }
  return cells;
}

// Looks up one cell by its position in the whole list, legs included. It returns null when the
// selector, the view or the recording component is absent.
RecordingCell* CellAt(WorldMapView& view, int index) {
  Transform* shown = view.Selector ? view.Selector->GetViewForConfiguredIndex(index) : nullptr;
  return shown ? shown->gameObject()->GetComponent<RecordingCell>() : nullptr;
}

TEST_F(SelectorTest, TheCellsShowTheEntriesAndATapSelects) {
  PlayerAt(0, 1);
  turfWars.turfWar.event = Event(TurfWarEventType::TurfWar, -5400.0);  // the second leg runs
  turfWars.turfWar.eventCity = 1;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  manager.InitializeTurfWarCycler();
  // With event city 1 the legs take positions 2 to 4, which pushes city 2 to position 5. Two cells
  // are selected at once: the event city and its running leg.
  const std::vector<std::string> expected = {"city 0", "city 1*", "leg 0", "leg 1*", "leg 2",
                                             "city 2", "city 3",  "city 4", "city 5"};
  EXPECT_EQ(Cells(*view), expected);
  ASSERT_NE(CellAt(*view, 3), nullptr);
  // Compares pointers: the cell was given the event's own leg object, not an equal copy. Position
  // 3 is leg 1, because cities 0 and 1 and leg 0 come before it.
  EXPECT_EQ(CellAt(*view, 3)->leg, (*turfWars.turfWar.event->TurfWarEventLegs)[1]);
  // Position 6 is city 3, three further along than its index because of the legs in between.
  CellAt(*view, 6)->Tap();
  EXPECT_EQ(manager.SelectedTurfWarCity(), 3);
  EXPECT_EQ(manager.SelectedLeg(), -1);
  // The cells are read again after the tap, so this also checks that the selection reached what is
  // shown, not just the manager's state.
  EXPECT_EQ(Cells(*view)[6], "city 3*");
  EXPECT_EQ(Cells(*view)[3], "leg 1") << "another city shows no leg";
  // Position 2 is leg 0. Tapping it changes both selections, since a leg can be selected only
  // together with the event city.
  CellAt(*view, 2)->Tap();
  EXPECT_EQ(manager.SelectedTurfWarCity(), 1);
  EXPECT_EQ(manager.SelectedLeg(), 0);
  // A showdown: its own cell, then its legs.
  turfWars.showdown.event = Event(TurfWarEventType::RacerShowdown, -60.0, 2);
  manager.InitializeRacerShowdownCycler();
  // The showdown started a minute ago, so its first leg runs and is starred beside the showdown's
  // own cell. The nine turf-war cells have been replaced, not added to.
  EXPECT_EQ(Cells(*view), (std::vector<std::string>{"showdown 0*", "showdown leg 0*", "showdown leg 1"}));
}

TEST_F(SelectorTest, AShowdownHasOneEntryAndItsLegsAndNoEventNoEntries) {
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  // The store has no showdown event yet, so initializing must leave both the entry list and the
  // shown event empty.
  manager.InitializeRacerShowdownCycler();
  EXPECT_TRUE(manager.CyclerItems().empty());
  EXPECT_EQ(manager.ShownTurfWarEvent(), nullptr);
  turfWars.showdown.event = Event(TurfWarEventType::RacerShowdown, 600.0, 2);  // not started yet
  manager.InitializeRacerShowdownCycler();
  // One entry for the showdown itself plus its two legs.
  ASSERT_EQ(manager.CyclerItems().size(), 3u);
  EXPECT_EQ(manager.CyclerItems()[0].Kind, 0);
  EXPECT_EQ(manager.CyclerItems()[2].Kind, 1);
  EXPECT_EQ(manager.SelectedTurfWarCity(), 0);
  // The fallback does not tell a coming event from an ended one: with no running leg, index 1 of
  // two is chosen even though leg 0 would start first.
  EXPECT_EQ(manager.SelectedLeg(), 1) << "none runs: the last";
}

TEST_F(SelectorTest, AnEventWithoutLegsSelectsNoLeg) {
  PlayerAt(0, 1);
  // Zero legs give an empty list, so there is no last leg to fall back on and the selection must
  // be -1.
  turfWars.turfWar.event = Event(TurfWarEventType::TurfWar, -60.0, 0);
  turfWars.turfWar.eventCity = 0;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  manager.InitializeTurfWarCycler();
  EXPECT_EQ(manager.SelectedLeg(), -1);
  EXPECT_TRUE(Logged("has no legs"));
}

TEST_F(SelectorTest, HowToPlayOpensOnTheFirstThreeEntriesWhileTheEventRuns) {
  PlayerAt(0, 1);
  turfWars.turfWar.event = Event(TurfWarEventType::TurfWar, -60.0);
  turfWars.turfWar.eventCity = 0;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  NSUserDefaults& defaults = NSUserDefaults::StandardUserDefaults();
  manager.InitializeTurfWarCycler();
  // Five entries against a limit of three: the stored count goes 1, 2, 3, 3, 3. A count that stays
  // the same means the screen did not open.
  for (int entry = 1; entry <= 5; ++entry) {
    manager.CheckToShowTurfWarHowToPlayController();
    EXPECT_EQ(defaults.IntegerForKey(T::TurfWarHowToPlayCountKey, 0), std::min(entry, 3)) << "entry " << entry;
  }
  EXPECT_EQ(defaults.IntegerForKey(T::RacerShowdownHowToPlayCountKey, 0), 0) << "each mode counts its own";
  // An ended event shows nothing.
  defaults.SetIntegerForKey(0, T::TurfWarHowToPlayCountKey);
  turfWars.turfWar.event = Event(TurfWarEventType::TurfWar, -4 * 3600.0);
  manager.InitializeTurfWarCycler();
  manager.CheckToShowTurfWarHowToPlayController();
  EXPECT_EQ(defaults.IntegerForKey(T::TurfWarHowToPlayCountKey, 0), 0);
}

TEST_F(SelectorTest, ThePrizesButtonShowsTheEventCitysPrizesOnly) {
  // The builder gives the screen a "TeamPrizes" child, which the test later finds by that name to
  // see whether the manager switched it off.
  ScreenRegistry::SharedInstance().AddRow(T::TurfWarPrizesClass, "Tests/Prizes", [](GameObject& root) {
    root.AddComponent<RecordingPrizesScreen>();
    GameObject::Create("TeamPrizes")->transform()->SetParent(root.transform(), false);
  });
  // The recorded city outlives a single screen, so it is set to -1 before each part of the test;
  // still reading -1 afterwards means no prizes screen took a city.
  RecordingPrizesScreen::City() = -1;
  PlayerAt(0, 1);
  turfWars.turfWar.event = Event(TurfWarEventType::TurfWar, -60.0);
  turfWars.turfWar.eventCity = 2;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  manager.InitializeTurfWarCycler();
  // The event city is 2, so this selection is what must keep the button from opening anything.
  manager.SetSelectedTurfWarCity(3);
  manager.OnPrizesButton(nullptr);
  EXPECT_EQ(RecordingPrizesScreen::City(), -1) << "another city selected: nothing opens";
  manager.SetSelectedTurfWarCity(2);
  manager.OnPrizesButton(nullptr);
  EXPECT_EQ(RecordingPrizesScreen::City(), 41) << "the event city's prizes";
  Transform* teamPart = nav().CurrentModalController()->transform()->Find("TeamPrizes");
  ASSERT_NE(teamPart, nullptr);
  EXPECT_TRUE(teamPart->gameObject()->activeSelf()) << "a turf war keeps the team prizes";
  // A showdown shows its prizes whatever is selected, without the team parts.
  nav().ResetStacks();
  // The stacks were just emptied, so the root is looked up again before another modal opens.
  nav().FindRoot();
  RecordingPrizesScreen::City() = -1;
  turfWars.showdown.event = Event(TurfWarEventType::RacerShowdown, -60.0);
  turfWars.showdown.firstCity = 43;
  manager.InitializeRacerShowdownCycler();
  // City 5 would block the button in a turf war; here the prizes of the showdown's first city, 43,
  // must open all the same.
  manager.SetSelectedTurfWarCity(5);
  manager.OnPrizesButton(nullptr);
  EXPECT_EQ(RecordingPrizesScreen::City(), 43);
  ASSERT_NE(nav().CurrentModalController(), nullptr);
  EXPECT_FALSE(nav().CurrentModalController()->transform()->Find("TeamPrizes")->gameObject()->activeSelf());
}

// The ranks screen as a test row: the event, its city and the previous-event flag it was given.
class RecordingRanksScreen : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(RecordingRanksScreen)
  void LoadWithData(const NavigationData& data) override {
    // Keeps the shared objects it was handed, so the test can compare them by identity with the
    // event in the store or the service.
    event = data.Object<TurfWarEvent>(T::TurfWarRanksEventDataKey);
    city = data.Object<TurfWarCity>(T::TurfWarRanksCityDataKey);
    // The flag may be left out of the data. The checks come before the lookup, and a missing key
    // reads as false.
    previous = data.is_object() && data.contains(T::TurfWarPreviousEventDataKey) &&
               data[T::TurfWarPreviousEventDataKey].get<bool>();
  }
  std::shared_ptr<TurfWarEvent> event;
  std::shared_ptr<TurfWarCity> city;
  bool previous = false;
};

struct RecordingMapService : WorldMapTurfWarService {
  // Answers for type 0 alone, the value a turf war carries in the recorded claims; other types get
  // no previous event.
  std::shared_ptr<TurfWarEvent> PreviousTurfWarEvent(int32_t type) override { return type == 0 ? previous : nullptr; }
  // Records the arguments in call order and reports success, so a test can check exactly what was
  // claimed.
  bool ClaimPrize(int32_t type, int32_t eventID, int32_t cityID) override {
    claims.push_back({type, eventID, cityID});
    return true;
  }
  std::shared_ptr<TurfWarEvent> previous;
  std::vector<std::array<int32_t, 3>> claims;
};

// Changes the event it is given and returns that same object. Its city list is replaced by a
// single city, which is therefore also its first.
std::shared_ptr<TurfWarEvent> WithCity(std::shared_ptr<TurfWarEvent> event, int32_t city) {
  auto first = std::make_shared<TurfWarCity>();
  first->TurfWarCityID = city;
  event->TurfWarCities = TurfWarEvent::CityList{first};
  return event;
}

TEST_F(SelectorTest, TheRanksButtonShowsTheStartedEventElseThePreviousElseAnAlert) {
  ScreenRegistry::SharedInstance().AddRow(T::TurfWarRanksClass, "Tests/Ranks",
                                          [](GameObject& root) { root.AddComponent<RecordingRanksScreen>(); });
  RecordingMapService service;
  // Installed after `service` is declared, so the installation ends before the service is
  // destroyed.
  const auto installedService = WorldMapTurfWar::InstallScoped(service);
  PlayerAt(0, 1);
  turfWars.turfWar.event = WithCity(Event(TurfWarEventType::TurfWar, -60.0), 41);
  turfWars.turfWar.eventCity = 0;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  manager.InitializeTurfWarCycler();
  manager.OnTeamRankButton(nullptr);
  auto* ranks = dynamic_cast<RecordingRanksScreen*>(nav().CurrentModalController());
  ASSERT_NE(ranks, nullptr);
  // Identity matters here: the screen must get the very event the store holds.
  EXPECT_EQ(ranks->event, turfWars.turfWar.event);
  ASSERT_TRUE(ranks->city);
  EXPECT_EQ(ranks->city->TurfWarCityID, 41);
  EXPECT_FALSE(ranks->previous);
  // An event that has not started yet: the previous one, flagged.
  nav().ResetStacks();
  nav().FindRoot();
  turfWars.turfWar.event = WithCity(Event(TurfWarEventType::TurfWar, 600.0), 41);
  // The previous event ran from eight to five hours ago, and its city 42 sets it apart from the
  // coming event's 41.
  service.previous = WithCity(Event(TurfWarEventType::TurfWar, -8 * 3600.0), 42);
  manager.InitializeTurfWarCycler();
  manager.OnTeamRankButton(nullptr);
  ranks = dynamic_cast<RecordingRanksScreen*>(nav().CurrentModalController());
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->event, service.previous);
  EXPECT_TRUE(ranks->previous);
  // Neither: no ranks screen.
  nav().ResetStacks();
  nav().FindRoot();
  service.previous = nullptr;
  // The cycler is not initialized again, so the manager still shows the coming event. Clearing the
  // service's answer alone is enough to keep the ranks screen away.
  manager.OnTeamRankButton(nullptr);
  EXPECT_EQ(dynamic_cast<RecordingRanksScreen*>(nav().CurrentModalController()), nullptr);
}

TEST_F(SelectorTest, TheClaimButtonClaimsTheCurrentEventInItsFirstCityByItsType) {
  RecordingMapService service;
  const auto installedService = WorldMapTurfWar::InstallScoped(service);
  PlayerAt(0, 1);
  // Three one-hour legs from four hours ago: the event ended an hour ago and can still be claimed.
  turfWars.turfWar.event = WithCity(Event(TurfWarEventType::TurfWar, -4 * 3600.0), 41);
  turfWars.turfWar.eventCity = 0;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  // The store already holds an event, but no cycler has been initialized, so the manager shows
  // none and must not claim.
  manager.OnClaimButton(nullptr);
  EXPECT_TRUE(service.claims.empty()) << "no shown event";
  manager.InitializeTurfWarCycler();
  manager.OnClaimButton(nullptr);
  turfWars.showdown.event = WithCity(Event(TurfWarEventType::RacerShowdown, -4 * 3600.0), 43);
  manager.InitializeRacerShowdownCycler();
  manager.OnClaimButton(nullptr);
  // Each claim is {type, event ID, first city}. Type 0 is the turf war in city 41 and type 1 the
  // showdown in city 43, so the claim follows the cycler initialized last.
  EXPECT_EQ(service.claims, (std::vector<std::array<int32_t, 3>>{{0, 7, 41}, {1, 7, 43}}));
}

}  // namespace

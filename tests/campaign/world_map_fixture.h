// The world-map fixture: a catalogue of six tournaments (two rounds each, with opponents, cash
// awards and win tasks), the real player store signed in against the double, the world-map
// screens registered on a screen-stack root and the first visit's explanation marked as seen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "campaign/hints/avatar_alert_view.h"
#include "campaign/hints/hints_manager.h"
#include "campaign/missions/mission_commander.h"
#include "campaign/worldmap/city_map_view.h"
#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_neighbours.h"
#include "campaign/worldmap/world_map_screens.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_turf_war_cell.h"
#include "campaign/worldmap/world_map_view.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/juv_base_controller.h"
#include "api/socket/vc_socket_services.h"
#include "player/player_team_neighbours.h"

namespace worldmaptest {

using namespace missionfixture;
namespace T = WorldMapTexts;

// Cities are counted from 0 in this fixture, while a tournament's orderBy and the win-task name
// count from 1, so city 5 is the last one and has order 6.
constexpr int kCities = 6;
// ID of the one requisite loaded in SetUp. Tournaments and rounds all name it, which keeps them
// locked unless a case gives the player their rows.
constexpr int32_t kNeverMet = 99;
inline int32_t TournamentID(int city) { return 100 + city; }
// City 2, round 1 gives 1021. The step of 10 keeps the cities' IDs apart as long as a round stays
// below 10.
inline int32_t RoundID(int city, int round) { return 1000 + 10 * city + round; }

// Counts the token badges made and the last count shown.
// The selector cell of the tests: what it was last configured as, whether it is selected, and
// its callback to tap.
class RecordingCell : public WorldMapTurfWarCell {
 public:
  COMPONENT_CLONE(RecordingCell)
  static constexpr float kWidth = 130.0f;
  void ConfigureForCity(int32_t order, OnTurfWarCyclerItemSelected onSelected) override {
    Set("city", order, std::move(onSelected));
  }
  void ConfigureForRacerShowdown(OnTurfWarCyclerItemSelected onSelected) override {
    Set("showdown", 0, std::move(onSelected));
  }
  // The leg is stored after Set, because Set clears it.
  void ConfigureForLeg(int32_t legIndex, const std::shared_ptr<TurfWarEventLeg>& shown,
                       OnTurfWarCyclerItemSelected onSelected, bool showdown) override {
    Set(showdown ? "showdown leg" : "leg", legIndex, std::move(onSelected));
    leg = shown;
  }
  void ToggleSelected(bool on) override { selected = on; }
  // Hands back the index from the last configuration, and does nothing on a cell that was given no
  // callback.
  void Tap() const {
    if (callback) callback(index);
  }
  std::string kind;
  int32_t index = -1;
  bool selected = false;
  std::shared_ptr<TurfWarEventLeg> leg;
  OnTurfWarCyclerItemSelected callback;

 private:
  // Shared by the three Configure methods. Clearing the leg keeps a cell that is reused for a city
  // from still showing the leg of its earlier use. The selected flag is left as it was, since only
  // ToggleSelected changes it.
  void Set(const char* what, int32_t at, OnTurfWarCyclerItemSelected onSelected) {
    kind = what;
    index = at;
    leg.reset();
    callback = std::move(onSelected);
  }
};

class RecordingBoxes : public WorldMapMysteryBoxService {
 public:
  int32_t TotalMysteryBoxTokens() override { return tokens; }
  bool WereTokensUpdatedBasedOnNotification(const NSNotification&) override { return true; }
  void AddTokenViewToParent(GameObject&) override { ++made; }
  void UpdateMysteryBoxTokenCountView(GameObject&, int32_t count) override { shown = count; }
  int32_t tokens = 3;
  int made = 0;
  int32_t shown = -1;
};

// The world map's turf-war side: each manager's event, event city and first city as a test sets them.
class TurfWarSource : public VCTurfWarLoginSource {
 public:
  // The two ID getters stay empty even when a case sets an event, so code under test sees the
  // event only through CurrentTurfWarEvent.
  std::optional<int32_t> CurrentTurfWarEventID() override { return std::nullopt; }
  std::optional<int32_t> CurrentEventLegID() override { return std::nullopt; }
  std::shared_ptr<TurfWarEvent> CurrentTurfWarEvent() override { return event; }
  int32_t GetCurrentEventCityCampaignOrder() override { return eventCity; }
  std::optional<int32_t> FirstCityID() override { return firstCity; }
  std::shared_ptr<TurfWarEvent> event;
  // -1 matches none of the catalogue's orders, 1 to 6, so no city holds the event until a case
  // picks one.
  int32_t eventCity = -1;
  std::optional<int32_t> firstCity = 41;
};

class TurfWarSources : public PlayerTurfWarEventStoreService {
 public:
  // Type 0 is the turf war and every other value gets the showdown. The pointer leads into this
  // object, which must therefore outlive whoever keeps it.
  VCTurfWarLoginSource* ManagerOfType(int32_t type) override { return type == 0 ? &turfWar : &showdown; }
  TurfWarSource turfWar;
  TurfWarSource showdown;
};

// The prize screen of the tests: it records the city it was opened for.
class RecordingPrizesScreen : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(RecordingPrizesScreen)
  void LoadWithData(const NavigationData& data) override {
    if (data.is_object() && data.contains(T::TurfWarCityDataKey)) City() = data[T::TurfWarCityDataKey].get<int32_t>();
  }
  // Static, so a case can read the city without reaching the screen instance. The value lasts for
  // the whole process and SetUp does not reset it; data without the key also leaves the previous
  // city in place.
  static int32_t& City() {
    static int32_t city = -1;
    return city;
  }
};

// A case usually calls PlayerAt to place the player, then Open to get the view, and reads the
// result through Page and the static helpers below.
class WorldMapTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override {
    Manager().ClearAllLibraries();
    // A fatal assertion inside a helper only leaves that helper; this wrapper makes it end SetUp
    // as well.
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    MissionCommander::ResetSharedInstance();
    WorldMapManager::ResetLastStateForTests();
    // Six tournaments in city order, each of class 1 with two rounds; nothing unlocks by itself.
    std::vector<MiniMission> missions;
    std::vector<MiniMissionTask> tasks;
    std::vector<MiniMissionAward> awards;
    std::vector<MiniDataTypes::MiniMissionAIRacer> racers;
    for (int city = 0; city < kCities; ++city) {
      // One task ID serves the tournament and both its rounds. It has the same value as
      // TournamentID(city), but lives in the task library.
      const int32_t shared = 100 + city;
      missions.push_back(MissionRow({.id = TournamentID(city), .type = 2, .orderBy = city + 1, .tasks = {shared},
                                     .classes = {1}, .requisites = {kNeverMet}}));
      tasks.push_back(TaskRow(shared, "CampaignRoundWon", {}, {1}));
      for (int round = 1; round <= 2; ++round) {
        const int32_t id = RoundID(city, round);
        missions.push_back(MissionRow({.id = id, .orderBy = round, .tasks = {shared, id}, .classes = {1},
                                       .awards = {id}, .requisites = {kNeverMet}}));
        // The offsets keep award IDs distinct. City 2, round 2 has ID 1022: the mission pays 200
        // Coin through award 1022, and its win task pays 80 Coin through 6022 and 999 XP through
        // 7022.
        awards.push_back(AwardRow(id, "Coin", 100 * round));
        awards.push_back(AwardRow(id + 5000, "Coin", 40 * round));
        awards.push_back(AwardRow(id + 6000, "XP", 999));
        // The name comes from WorldMapManager itself, so the row matches what the map looks up. It
        // takes the 1-based city.
        tasks.push_back(TaskRow(id, WorldMapManager::WinTaskName(city + 1, round), {}, {1}, {id + 5000, id + 6000}));
        MiniDataTypes::MiniMissionAIRacer racer;
        // Each round gets exactly one opponent, tied to it by mission ID; city 2, round 1 meets
        // "Racer21".
        racer.set_mission_id(id);
        racer.set_name("Racer" + std::to_string(city) + std::to_string(round));
        racer.set_car_id(1);
        racers.push_back(racer);
      }
    }
    Load(Manager().MissionLibrary(), missions);
    Load(Manager().MissionTaskLibrary(), tasks);
    Load(Manager().MissionAwardLibrary(), awards);
    Load(Manager().MissionAIRacerLibrary(), racers);
    MiniDataTypes::MiniMissionRequisite never;
    never.set_mission_requisite_id(kNeverMet);
    never.set_notification_name("NeverPosted");
    Load(Manager().MissionRequisiteLibrary(), std::vector<MiniDataTypes::MiniMissionRequisite>{never});
    // Must follow the loads above, so that the missions are created from complete libraries.
    StaticDataManager::SharedInstance().CreateMissions();
    // The player starts with no mission rows; PlayerAt adds them.
    user().Missions.clear();

    apptest::MakeScreenStackRoot();
    RegisterWorldMapScreens();
    // Keeps a registration that is already there, such as one from an earlier case, instead of
    // adding it twice.
    if (!Resources::HasPrefab(T::TurfWarCyclerItemPrefab)) {
      Resources::RegisterPrefab(T::TurfWarCyclerItemPrefab, [](GameObject& root) {
        root.AddComponent<UIWidget>()->SetDimensions(RecordingCell::kWidth, 100.0f);
        root.AddComponent<RecordingCell>();
      });
    }
    // One picture per city, with the 0-based city number at the end of its path.
    for (int city = 0; city < kCities; ++city) {
      Resources::RegisterAsset(std::string(T::MapPictureFolder) + T::MapPictureNormalSuffix + T::MapPictureName +
                                   std::to_string(city),
                               [] { return std::make_shared<Texture2D>(64, 32); });
    }
    nav().ResetStacks();
    nav().FindRoot();
    // If this fails, the test body is skipped but TearDown still runs.
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // The first visit's explanation is shown in its own test.
    PlayerPrefs::SetInt(T::FirstVisitPreferenceKey, 1);
  }
  void TearDown() override {
    nav().ResetStacks();
    MissionCommander::ResetSharedInstance();
    // A race start suppresses the hints until the race is over, which no case waits for.
    HintsManager::ResetHintsManager();
    Manager().ClearAllLibraries();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  User& user() { return *store().User(); }

  // Rows for every tournament up to the current one (those before it collected) and for the
  // current one's rounds up to `round` (1-based; 0: none).
  void PlayerAt(int city, int round, bool collected = false) {
    // Starts afresh, so a later call replaces the earlier position. PlayerAt(2, 1) leaves four
    // rows: tournaments 100 and 101 collected, 102 open, and round 1021.
    user().Missions.clear();
    for (int c = 0; c <= city; ++c) {
      auto row = std::make_shared<UserMission>();
      row->MissionID = TournamentID(c);
      // The collected argument matters only for the current tournament, as those before it are
      // collected either way.
      row->WasCollected = c < city || collected;
      row->WasAwarded = row->WasCollected;
      user().Missions.push_back(row);
    }
    for (int r = 1; r <= round; ++r) {
      auto row = std::make_shared<UserMission>();
      row->MissionID = RoundID(city, r);
      user().Missions.push_back(row);
    }
  }

  // Returns null when the view cannot be found, so a case must check it before use. The engine
  // then runs for 0.2 seconds to let the opened view settle.
  WorldMapView* Open() {
    auto* view = nav().UIViewFromClassName<WorldMapView>(T::WorldMapViewClass);
    if (!view) return nullptr;
    view->Initialize();
    engine.RunFor(0.2);
    return view;
  }
  static CityMapView* Page(WorldMapView& view) { return view.GetCurrentCityMapView(); }
  // False for null, and also when any parent is switched off.
  static bool Active(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  // Reads the marker's own flag, so a hidden parent does not matter. A button without a marker
  // counts as not selected, but the button itself must exist.
  static bool Selected(CityMapView& page, CityMapView::ButtonSlot slot) {
    Transform* marker = page.Button(slot)->transform()->Find(T::SelectedMarkerName);
    return marker && marker->gameObject()->activeSelf();
  }
  // The arrow's parent is what gets switched on and off, so its flag is read rather than the
  // arrow's own.
  static bool ArrowShown(const Handle<UIEventButton>& arrow) {
    return arrow && arrow->transform()->parent()->gameObject()->activeSelf();
  }
};

}  // namespace worldmaptest

// The turf-war screens' common test ground: the game-server double running a season of two team
// events (7 ended and final in cities 31 and 32, 8 running in city 31) with city 31's prize board
// and leader board of event 7, the catalogue's two cities, the player in a team of the double, and
// stand-ins for the prize-car overlay, the prize popup and the engine bridge.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "app/loading/loading_screens.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "devserver/dev_server.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/system_info.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "model/city_ownership.h"
#include "model/extra_login_info.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/turf_war_libraries.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_leaderboard_cells.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "tests/support/log_capture.h"
#include "tests/teams/leaderboard_listables.h"
#include "ui/display/image_views.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/widgets/ui_event_button.h"

namespace turfwarseason {

using Json = nlohmann::ordered_json;
namespace LT = TurfWarLeaderboardTexts;
using M = VCTurfWarManager;
inline constexpr const char* kClaimPath = "turfwar/claim_prize";

// The prize-car overlay as a test row: what it was given.
struct PrizeCarOverlayStandIn : JUVBaseOverlayView {
  COMPONENT_CLONE(PrizeCarOverlayStandIn)
  void LoadWithData(const NavigationData& data) override { given = data; }
  NavigationData given;
};

struct PrizePopupStandIn : UIView, ITurfWarPrizePopupView {
  COMPONENT_CLONE(PrizePopupStandIn)
  void ConfigureForTurfWar(const std::shared_ptr<TurfWarEvent>& event, const std::shared_ptr<EventRewards>&,
                           int64_t rank) override {
    ++g_popups;
    g_popupRank = rank;
    g_popupEvent = event ? event->TurfWarEventID : 0;
  }
  static inline int g_popups = 0;
  static inline int64_t g_popupRank = 0;
  static inline int32_t g_popupEvent = 0;
};

// What the engine bridge was asked: the request and the configuration's kind.
struct RecordingBridge : UnitySceneBridge {
  void LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) override {
    const auto* prize = dynamic_cast<const PrizeCarSceneLoadConfig*>(config);
    loads.push_back({scene, prize ? prize->listable : nullptr, config != nullptr});
    UnitySceneBridge::LoadUnityScene(scene, config);
  }
  struct Load {
    UnityScene scene;
    std::shared_ptr<IInventoryItemMysteryBoxListable> prizeCar;
    bool withConfig;
  };
  std::vector<Load> loads;
};

inline Json CityRow(int id) { return Json{{"TurfWarCityID", id}, {"Name", id == 31 ? "Harbor" : "City " + std::to_string(id)}}; }

inline Json Event(int id, int type, double start, double end, std::vector<int> cities) {
  Json list = Json::array();
  for (int city : cities) list.push_back(CityRow(city));
  return Json{{"TurfWarEventID", id}, {"type", type}, {"Name", "Event " + std::to_string(id)},
              {"StartDate", start}, {"EndDate", end}, {"ValidationDurationInMinutes", 10},
              {"turfWarCities", list}, {"turfWarEventLegs", Json::array()}};
}

inline Json Score(const std::string& team, const std::string& name, int64_t rank, int64_t score) {
  return Json{{"__type", "TeamLeaderboardScore"}, {"teamID", team}, {"teamName", name}, {"rank", rank}, {"score", score}};
}

// Event 7 (team) ended and is final in cities 31 and 32; event 8 (team) runs in city 31. City
// 31's prize board of event 7: first place a featured car and gems, places 2 to 10 cash; its
// leader board: three teams in the server's order (the player's second).
inline Json Season(const std::string& teamId) {
  const Json car{{"leaderboardTierRewardID", 10}, {"tierID", 1}, {"featured", true}, {"itemType", "RewardCar"},
                 {"quantity", 1},
                 {"turfWarEventRewardCar", Json{{"__type", "TurfWarEventRewardCar"}, {"carID", 1}, {"carColorID", 4},
                                               {"carWrapID", 6}, {"feature1", "Twin turbo"}, {"img1", "prize_1"}}}};
  const Json tiers = Json::array(
      {Json{{"leaderboardTierID", 1}, {"min", 1}, {"max", 1},
            {"rewards", Json::array({car, Json{{"leaderboardTierRewardID", 11}, {"tierID", 1}, {"itemType", "Gems"},
                                                {"quantity", 50}}})}},
       Json{{"leaderboardTierID", 2}, {"min", 2}, {"max", 10},
            {"rewards", Json::array({Json{{"leaderboardTierRewardID", 12}, {"tierID", 2}, {"itemType", "Cash"},
                                          {"quantity", 500}}})}}});
  const Json board = Json::array({Score("team-a", "Alphas", 1, 9000), Score(teamId, "Crew", 2, 7500),
                                  Score("team-c", "Cats", 3, 100)});
  const Json payload{{"__type", "EventRewardPayload"}, {"tierID", 2},
                     {"item", Json{{"itemType", "Cash"}, {"quantity", 500}}}};
  return Json{{"events", Json::array({Event(7, 0, -7200, -3600, {31, 32}), Event(8, 0, -60, 3600, {31})})},
              {"boards", Json::array({Json{{"event", 7}, {"city", 31}, {"tiers", tiers}, {"leaderboard", board}}})},
              {"statuses", Json::array({Json{{"TurfWarEventID", 7}, {"TurfWarCityID", 31}, {"State", 0},
                                             {"rewards", Json::array({payload})},
                                             {"score", Json{{"__type", "TeamLeaderboardScore"}, {"rank", 2}}}}})},
              {"cities", Json::array({Json{{"TurfWarCityID", 31}, {"Name", "Harbor"},
                                           {"owner", Json{{"TeamID", "team-a"}, {"TeamName", "Alphas"},
                                                          {"TeamImgVersion", 3}, {"TurfWarEventID", 6}}}}})}};
}

// The game's clock is the double's, and that clock stands still: the screens' frame timers (a
// dismissal 100 ms after a claim) run only as far as a test moves the clock, however long a
// loaded machine takes between two lines of the test.
class TurfWarSeasonTest : public playertest::PlayerDoubleTest {
 protected:
  TurfWarSeasonTest() : PlayerDoubleTest(sockcat::ServerClock::Still) {
    RegisterOwnedModelClasses();
    RegisterPlayerModelClasses();
    RegisterLoginExtrasModelClasses();
    RegisterTeamModelClasses();
    server->WithState([&](devserver::StateStore& state) {
      teamId = *state.CreateTeam("Crew", userId);
      state.SetTeam(userId, teamId);
    });
    player().SetTeamID(teamId);
    store().ExtraLoginInfo = extras;
    EXPECT_FALSE(server->SetTurfWarSeason(Season(teamId)));
    engine.SetUtcNowOverride([this] { return server->ServerTime(); });
    turf().LoadTurfWarEvents();
    turf().TeamRewards.clear();
    turf().TeamLeaderboards.clear();
    turf().CityOwnershipList.reset();
    std::vector<MiniDataTypes::MiniTurfWarCity> cities(2);
    cities[0].set_turf_war_city_id(31);
    cities[0].set_name("Harbor");
    cities[0].set_perk_description("+5% cash");
    cities[1].set_turf_war_city_id(32);
    cities[1].set_name("Downtown");
    storefixture::Load(StaticDataLibraryManager::SharedInstance().TurfWarCityLibrary(), cities);
    CityOwnership::SetCityNameLookup([](int32_t id) -> std::optional<std::string> {
      if (id == 31) return "Harbor";
      if (id == 32) return "Downtown";
      return std::nullopt;
    });
    Localization::Set(LT::NoOwnerKey, "Unclaimed");
    Localization::Set(LT::PrizesTabKey, "Prizes");
    Localization::Set(LT::RankingTabKey, "Ranking");
  }
  ~TurfWarSeasonTest() override {
    server->ClearScripts();
    nav().ResetStacks();
  }
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    apptest::MakeScreenStackRoot();
    RegisterLoadingScreens();
    RegisterTurfWarLeaderboardScreen();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // The registry is the process's: a fixture without the overlay takes out an earlier one's.
    if (!RegistersPrizeCarOverlay()) {
      registry.RemoveRow(LT::kPrizeCarOverlayClass);
    } else if (!registry.IsRegistered(LT::kPrizeCarOverlayClass)) {
      registry.AddRow(LT::kPrizeCarOverlayClass, "Test/PrizeCarOverlay",
                      [](GameObject& root) { root.AddComponent<PrizeCarOverlayStandIn>(); });
    }
    Resources::RegisterPrefab(M::kPrizePopupPrefabPath, [](GameObject& root) { root.AddComponent<PrizePopupStandIn>(); });
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    PrizePopupStandIn::g_popups = 0;
  }

  virtual bool RegistersPrizeCarOverlay() const { return true; }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static VCTurfWarEventStore& turf() { return VCTurfWarEventStore::SharedInstance(); }
  static M& manager() { return *turf().GetTurfWarManager(TurfWarEventType::TurfWar); }
  static std::string Key(int event, int city) { return VCTurfWarEventStore::GenerateEventID(event, city); }

  // The season's events sorted into the team manager (previous 7, current 8), and event 7's
  // prizes, both events' leader boards and the owners loaded through the core.
  void LoadSeason() {
    turf().LoadTurfWarEventsAsync(TurfWarEventType::TurfWar);
    ASSERT_TRUE(Until([&] { return manager().CurrentTurfWarEvent != nullptr; }));
    ASSERT_EQ(manager().PrevTurfWarEvent->TurfWarEventID, 7);
    manager().DataLoadingHelper().LoadPreviousEventTeamPrizes(manager());
    manager().DataLoadingHelper().LoadTeamLeaderboards(manager());
    turf().LoadTurfWarCityOwnershipList();
    ASSERT_TRUE(Until([&] {
      return turf().TeamRewards.count(Key(7, 31)) == 1 && turf().TeamLeaderboards.count(Key(7, 31)) == 1 &&
             turf().CityOwnershipList.has_value();
    }));
  }
  std::shared_ptr<TurfWarEvent> Previous() { return manager().PrevTurfWarEvent; }
  // An event of the team manager, `start` and `end` seconds from now on the double's clock.
  std::shared_ptr<TurfWarEvent> MakeEvent(int32_t id, double start, double end, std::vector<int32_t> eligibleCars) {
    auto event = std::make_shared<TurfWarEvent>();
    event->TurfWarEventID = id;
    event->StartDate = server->ServerTime() + start;
    event->EndDate = server->ServerTime() + end;
    event->ValidationDurationInMinutes = 10;
    auto city = std::make_shared<TurfWarCity>();
    city->TurfWarCityID = 31;
    city->Name = "Harbor";
    event->TurfWarCities = TurfWarEvent::CityList{city};
    auto leg = std::make_shared<TurfWarEventLeg>();
    leg->TurfWarEventLegID = id * 10;
    leg->StartDate = event->StartDate;
    leg->EndDate = event->EndDate;
    leg->EligibleCarIDs = std::move(eligibleCars);
    event->TurfWarEventLegs = TurfWarEvent::LegList{leg};
    return event;
  }
  // The player's status of the event in city 31, unclaimed, as the log-in list and the manager
  // hold it; a claimable prize also needs the event's prize board (event 7's for any other).
  void Claimable(int32_t event, bool claimable) {
    extras->TurfWarStatuses.clear();
    manager().CurrentTurfWarEventStatus.reset();
    if (!claimable) return;
    auto status = std::make_shared<UserTurfWarStatus>();
    status->TurfWarEventID = event;
    status->TurfWarCityID = 31;
    extras->TurfWarStatuses.push_back(status);
    manager().CurrentTurfWarEventStatus = status;
    if (!turf().TeamRewards.count(Key(event, 31))) turf().TeamRewards[Key(event, 31)] = turf().TeamRewards.at(Key(7, 31));
  }

  std::string teamId;
  std::shared_ptr<ExtraLoginInfo> extras = std::make_shared<ExtraLoginInfo>();
  leaderboardtest::ListingMaker maker;
  SlotInstallation<TurfWarListableMaker> installedMaker = TurfWarListableMakers::InstallScoped(maker);
  RecordingBridge bridge;
  SlotInstallation<UnitySceneBridge> installedBridge = UnitySceneBridge::InstallScoped(bridge);
};

}  // namespace turfwarseason

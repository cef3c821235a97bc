// The turf-war leader-board screen opened by class name with object parameters, against the
// game-server double running a season: its prize and rank lists from the caches the core's loader
// filled, the action area by team, event state, eligibility and claimable prize (refreshed by each
// observed notification), the checking indicator, the tabs, previous-results mode, the missing
// parameters, a resize while Ranking shows, the claim and its refusals, and the prize car.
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

namespace {

using Json = nlohmann::ordered_json;
namespace T = TurfWarLeaderboardTexts;
using M = VCTurfWarManager;
constexpr const char* kClaimPath = "turfwar/claim_prize";
constexpr const char* kScreenPath = "UI Root/MenuRoot/ModalNavigationController/VCTURFWARLEADERBOARDVIEWCONTROLLER/";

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

Json CityRow(int id) { return Json{{"TurfWarCityID", id}, {"Name", id == 31 ? "Harbor" : "City " + std::to_string(id)}}; }

Json Event(int id, int type, double start, double end, std::vector<int> cities) {
  Json list = Json::array();
  for (int city : cities) list.push_back(CityRow(city));
  return Json{{"TurfWarEventID", id}, {"type", type}, {"Name", "Event " + std::to_string(id)},
              {"StartDate", start}, {"EndDate", end}, {"ValidationDurationInMinutes", 10},
              {"turfWarCities", list}, {"turfWarEventLegs", Json::array()}};
}

Json Score(const std::string& team, const std::string& name, int64_t rank, int64_t score) {
  return Json{{"__type", "TeamLeaderboardScore"}, {"teamID", team}, {"teamName", name}, {"rank", rank}, {"score", score}};
}

// Event 7 (team) ended and is final in cities 31 and 32; event 8 (team) runs in city 31. City
// 31's prize board of event 7: first place a featured car and gems, places 2 to 10 cash; its
// leader board: three teams in the server's order (the player's second).
Json Season(const std::string& teamId) {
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

class LeaderboardScreenTest : public playertest::PlayerDoubleTest {
 protected:
  LeaderboardScreenTest() {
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
    Localization::Set(T::NoOwnerKey, "Unclaimed");
    Localization::Set(T::PrizesTabKey, "Prizes");
    Localization::Set(T::RankingTabKey, "Ranking");
  }
  ~LeaderboardScreenTest() override {
    server->ClearScripts();
    nav().ResetStacks();
  }
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    apptest::MakeScreenStackRoot();
    RegisterLoadingScreens();
    RegisterTurfWarLeaderboardScreen();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    if (RegistersPrizeCarOverlay() && !registry.IsRegistered(T::kPrizeCarOverlayClass)) {
      registry.AddRow(T::kPrizeCarOverlayClass, "Test/PrizeCarOverlay",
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

  NavigationData Data(std::shared_ptr<TurfWarEvent> event, std::optional<int> city = 31) {
    NavigationData data = NavigationData::object();
    data.SetObject(T::kManagerDataKey, std::shared_ptr<M>(std::shared_ptr<void>(), &manager()));
    if (event) data.SetObject(T::kEventDataKey, std::move(event));
    if (city) data[T::kCityDataKey] = *city;
    return data;
  }
  VCTurfWarLeaderboardViewController* Open(const NavigationData& data) {
    nav().LoadControllerWithClassName(T::kScreenClass, data, false);
    engine.RunFor(0.5);
    return dynamic_cast<VCTurfWarLeaderboardViewController*>(nav().CurrentModalController());
  }
  bool Tap(const std::string& part) {
    const UIDriveResult result = UIDriver::Tap(kScreenPath + part);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }

  // Which action element shows.
  static std::string Action(VCTurfWarLeaderboardViewController& screen) {
    std::string shown;
    const auto add = [&](const char* name, GameObject* object) {
      if (object && object->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
    };
    const auto parentOf = [](const Handle<UIEventButton>& b) { return b ? b->transform()->parent()->gameObject() : nullptr; };
    add("join", parentOf(screen.JoinTeamButton));
    add("race", parentOf(screen.RaceButton));
    add("ineligible", parentOf(screen.IneligibleButton));
    add("claim", parentOf(screen.ClaimButton));
    add("checking", screen.CheckingIndicator.Get());
    add("calculating", screen.CalculatingIndicator.Get());
    add("none", screen.NoActionElement.Get());
    return shown;
  }
  // The names of the list's rows in order.
  static std::vector<std::string> Rows(VCTurfWarLeaderboardViewController& screen) {
    std::vector<std::string> names;
    for (Transform* child : screen.Table->transform()->children()) names.push_back(child->gameObject()->name());
    return names;
  }
  static std::vector<std::string> RankingNames(VCTurfWarLeaderboardViewController& screen) {
    std::vector<std::string> names;
    for (Transform* child : screen.Table->transform()->children()) {
      if (child->childCount() == 0) continue;
      if (auto* cell = child->GetChild(0)->gameObject()->GetComponent<VCTurfWarLeaderboardTableRankingViewCell>()) {
        names.push_back(cell->RankLabel->text() + " " + cell->TeamNameLabel->text() + " " + cell->ScoreLabel->text() +
                        (cell->Highlight->activeSelf() ? " *" : ""));
      }
    }
    return names;
  }

  std::string teamId;
  std::shared_ptr<ExtraLoginInfo> extras = std::make_shared<ExtraLoginInfo>();
  leaderboardtest::ListingMaker maker;
  SlotInstallation<TurfWarListableMaker> installedMaker = TurfWarListableMakers::InstallScoped(maker);
  RecordingBridge bridge;
  SlotInstallation<UnitySceneBridge> installedBridge = UnitySceneBridge::InstallScoped(bridge);
};

TEST_F(LeaderboardScreenTest, ACityShowsItsTitleOwnerGrandPrizeAndPrizeTiersFromTheDouble) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  // A manager that wants its leader boards reloaded has them asked for once, by the screen.
  manager().NeedsLeaderboardUpdate = true;
  const size_t asked = Record("turfwar/leaderboard").size();
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(manager().NeedsLeaderboardUpdate);
  EXPECT_TRUE(WaitForRequests("turfwar/leaderboard", asked + 1));
  EXPECT_EQ(screen->TitleLabel->text(), "HARBOR");
  EXPECT_EQ(screen->PerkLabel->text(), "+5% cash");
  EXPECT_EQ(screen->OwnerLabel->text(), "Alphas");
  EXPECT_EQ(screen->OwnerAvatar->ImageType, TorvikConstants::UserImageType::TeamLogo);
  EXPECT_TRUE(screen->GrandPrizeImage->gameObject()->activeSelf());
  EXPECT_TRUE(screen->SeePrizeCarButton->gameObject()->activeSelf());
  EXPECT_EQ(screen->PrizesTab->ControlState(), UIControlState::Selected);
  EXPECT_EQ(screen->RankingTab->ControlState(), UIControlState::Normal);
  EXPECT_EQ(screen->PrizesTab->CurrenTitle(), "Prizes");
  // Two tiers, each a container with its cell and a separator, in the board's order.
  EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"000", "000_Separator", "001", "001_Separator"}));
  const auto& nodes = turf().TeamRewards.at(Key(7, 31));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_TRUE(nodes[0]->DisplayView());
  EXPECT_EQ(nodes[0]->DisplayView()->transform()->parent(), screen->Table->transform()->GetChild(0));
  EXPECT_EQ(screen->ListWidth(), static_cast<int>(nav().GetScreenDimensions().x) - 246);
  auto* separator = screen->Table->transform()->GetChild(1)->gameObject()->GetComponent<UIWidget>();
  EXPECT_EQ(separator->width(), screen->ListWidth() - 25);
}

TEST_F(LeaderboardScreenTest, TheTabsSwitchListsAndTheSelectedOneReloadsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  const Handle<GameObject> firstRow = screen->Table->transform()->GetChild(0)->gameObject()->handle();
  ASSERT_TRUE(Tap("Tabs/PrizesTab"));
  EXPECT_EQ(screen->Table->transform()->GetChild(0)->gameObject(), firstRow.Get());
  ASSERT_TRUE(Tap("Tabs/RankingTab"));
  EXPECT_EQ(screen->RankingTab->ControlState(), UIControlState::Selected);
  EXPECT_EQ(screen->PrizesTab->ControlState(), UIControlState::Normal);
  EXPECT_TRUE(screen->RankingHeader->activeSelf());
  EXPECT_FALSE(screen->PrizesHeader->activeSelf());
  // The server's order, the player's team marked.
  EXPECT_EQ(RankingNames(*screen), (std::vector<std::string>{"1 Alphas 9,000", "2 Crew 7,500 *", "3 Cats 100"}));
  EXPECT_FALSE(turf().TeamRewards.at(Key(7, 31))[0]->DisplayView());
  const Handle<GameObject> rankingRow = screen->Table->transform()->GetChild(0)->gameObject()->handle();
  ASSERT_TRUE(Tap("Tabs/RankingTab"));
  EXPECT_EQ(screen->Table->transform()->GetChild(0)->gameObject(), rankingRow.Get());
  ASSERT_TRUE(Tap("Tabs/PrizesTab"));
  EXPECT_EQ(Rows(*screen).size(), 4u);
  EXPECT_FALSE(rankingRow);
}

TEST_F(LeaderboardScreenTest, TheActionAreaFollowsTeamEventStateEligibilityAndClaimableOnEveryNotification) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  enum Phase { kNone, kRunning, kValidating, kEnded };
  const struct {
    const char* name;
    std::optional<std::string> team;
    Phase phase;
    bool eligible;
    bool claimable;
    const char* action;
  } rows[] = {
      {"no team while running", std::nullopt, kRunning, true, false, "join"},
      {"an empty team id while over with a prize", std::string(""), kEnded, false, true, "join"},
      {"no team and no event", std::nullopt, kNone, false, false, "join"},
      {"no event", "team", kNone, false, false, "none"},
      {"running with an eligible car", "team", kRunning, true, false, "race"},
      {"running with another car", "team", kRunning, false, false, "ineligible"},
      {"results being validated", "team", kValidating, true, true, "calculating"},
      {"over with a prize", "team", kEnded, false, true, "claim"},
      {"over without a prize", "team", kEnded, false, false, "none"},
  };
  const char* notifications[] = {TurfWarNotifications::CalculatingResults, TurfWarNotifications::CityLeaderboardLoaded,
                                 TurfWarNotifications::CarEligible, TurfWarNotifications::CarIneligible,
                                 TurfWarNotifications::TeamPrizeClaimed, TurfWarNotifications::PrizesLoaded};
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  size_t next = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    player().SetTeamID(row.team ? std::optional<std::string>(*row.team == "team" ? teamId : *row.team) : std::nullopt);
    std::shared_ptr<TurfWarEvent> event;
    const std::vector<int32_t> cars = row.eligible ? std::vector<int32_t>{1} : std::vector<int32_t>{2};
    if (row.phase == kRunning) event = MakeEvent(20, -60, 3600, cars);
    if (row.phase == kValidating) event = MakeEvent(21, -3600, -60, cars);
    if (row.phase == kEnded) event = MakeEvent(22, -7200, -3600, cars);
    manager().UpdateEventList(nullptr, event, nullptr);
    Claimable(event ? event->TurfWarEventID : 0, row.claimable);
    // Each observed notification refreshes the area, one after the other.
    NSNotificationCenter::DefaultCenter().PostNotification(notifications[next++ % std::size(notifications)]);
    EXPECT_EQ(Action(*screen), row.action);
  }
}

TEST_F(LeaderboardScreenTest, TheCheckingIndicatorShowsForATeamPlayerUntilTheNextRefresh) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  manager().UpdateEventList(Previous(), MakeEvent(20, -60, 3600, {1}), nullptr);
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Action(*screen), "race");
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(TurfWarNotifications::CarCheckingEligibility);
  EXPECT_EQ(Action(*screen), "race+checking");
  center.PostNotification(TurfWarNotifications::CarEligible);
  EXPECT_EQ(Action(*screen), "race");
  player().SetTeamID(std::nullopt);
  center.PostNotification(TurfWarNotifications::CarCheckingEligibility);
  EXPECT_EQ(Action(*screen), "race");
  // An empty id counts as present for the indicator, as the player store writes it.
  player().SetTeamID(std::string(""));
  center.PostNotification(TurfWarNotifications::CarCheckingEligibility);
  EXPECT_EQ(Action(*screen), "race+checking");
}

TEST_F(LeaderboardScreenTest, PreviousResultsOpenOnRankingWithTheDatesAndTheResultsHeaderFirst) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  NavigationData data = Data(Previous());
  data[T::kPreviousEventDataKey] = true;
  VCTurfWarLeaderboardViewController* screen = Open(data);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->PreviousResults());
  EXPECT_EQ(screen->RankingTab->ControlState(), UIControlState::Selected);
  EXPECT_FALSE(screen->PrizesTab->gameObject()->activeSelf());
  EXPECT_FALSE(screen->NormalHeader->activeSelf());
  EXPECT_TRUE(screen->PreviousResultsElement->activeSelf());
  EXPECT_EQ(screen->DateLabel->text(), VCTurfWarLeaderboardViewController::TurfWarEventDateSpan(*Previous()));
  EXPECT_NE(screen->DateLabel->text().find(" - "), std::string::npos);
  ASSERT_TRUE(screen->ResultsHeader);
  EXPECT_EQ(screen->Table->transform()->GetChild(0)->gameObject(), screen->ResultsHeader.Get());
  EXPECT_EQ(RankingNames(*screen).size(), 3u);
}

TEST_F(LeaderboardScreenTest, TheDateSpanWritesBothDatesInUtcWithTheRangeSeparator) {
  TurfWarEvent event;
  event.StartDate = 86400.0 * 365;   // 1971-01-01
  event.EndDate = 86400.0 * 366.5;   // 1971-01-02 midday
  EXPECT_EQ(VCTurfWarLeaderboardViewController::TurfWarEventDateSpan(event), "01/01/1971 - 01/02/1971");
  event.EndDate = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(VCTurfWarLeaderboardViewController::TurfWarEventDateSpan(event).empty());
}

TEST_F(LeaderboardScreenTest, WithoutAnEventOrWithAnUnknownCityTheScreenShowsNothingAndItsButtonsDoNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const struct {
    const char* name;
    NavigationData data;
  } rows[] = {
      {"no event", Data(nullptr)},
      {"a city the catalogue does not know", Data(Previous(), 99)},
      {"no city id", Data(Previous(), std::nullopt)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::LogCapture log;
    VCTurfWarLeaderboardViewController* screen = Open(row.data);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TitleLabel->text(), "");
    EXPECT_TRUE(Rows(*screen).empty());
    EXPECT_EQ(Action(*screen), "none");
    EXPECT_EQ(log.Warnings().size(), 1u);
    ASSERT_TRUE(Tap("Tabs/RankingTab"));
    EXPECT_TRUE(Rows(*screen).empty());
    const size_t requests = server->Requests().size();
    screen->OnClaim();
    screen->OnJoinTeam();
    screen->SeePrizeCarClicked();
    engine.RunFor(0.3);
    EXPECT_EQ(server->Requests().size(), requests);
    EXPECT_EQ(nav().CurrentModalController(), screen);
    EXPECT_EQ(log.Warnings().size(), 1u);
    nav().PerformDismiss();
    engine.RunFor(0.5);
  }
}

TEST_F(LeaderboardScreenTest, AResizeWhileRankingShowsKeepsTheSameRowsResizedWithoutDuplicates) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("Tabs/RankingTab"));
  std::vector<GameObject*> before;
  for (Transform* child : screen->Table->transform()->children()) before.push_back(child->gameObject());
  ASSERT_EQ(before.size(), 6u);
  for (const int width : {1600, 120}) {
    SCOPED_TRACE(width);
    Screen::SetResolution(width, 768);
    nav().InvalidateScreenDimensions();
    engine.RunFrames(2);
    std::vector<GameObject*> after;
    for (Transform* child : screen->Table->transform()->children()) after.push_back(child->gameObject());
    EXPECT_EQ(after, before);
    const int list = screen->ListWidth();
    EXPECT_EQ(list, std::max(0, static_cast<int>(nav().GetScreenDimensions().x) - 246));
    for (GameObject* row : after) {
      EXPECT_EQ(row->GetComponent<UIWidget>()->width(), std::max(0, list - 25)) << row->name();
      if (row->name().find(T::kSeparatorSuffix) != std::string::npos) continue;
      auto* cell = row->transform()->GetChild(0)->gameObject()->GetComponent<UIWidget>();
      EXPECT_EQ(cell->width(), std::max(0, list - 25));
      EXPECT_EQ(cell->height(), row->GetComponent<UIWidget>()->height());
    }
  }
}

TEST_F(LeaderboardScreenTest, AClaimAgainstTheDoubleDismissesAfterAHundredMillisecondsAndAsksForThePrizePopup) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  manager().UpdateEventList(nullptr, ended, nullptr);
  Claimable(7, true);
  VCTurfWarLeaderboardViewController* screen = Open(Data(ended));
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(Action(*screen), "claim");
  const Handle<VCTurfWarLeaderboardViewController> alive = ObjectMap::HandleOf(screen);
  ASSERT_TRUE(Tap("Actions/Claim/Button"));
  // A second tap while the claim is under way sends nothing more.
  Tap("Actions/Claim/Button");
  ASSERT_TRUE(Until([&] { return screen->Dismissing(); }));
  EXPECT_EQ(Record(kClaimPath).size(), 1u);
  EXPECT_EQ(PrizePopupStandIn::g_popups, 1);
  EXPECT_EQ(PrizePopupStandIn::g_popupRank, 2);
  EXPECT_EQ(PrizePopupStandIn::g_popupEvent, 7);
  EXPECT_EQ(nav().CurrentModalController(), screen);
  // Taps while the dismissal waits do nothing.
  screen->SeePrizeCarClicked();
  EXPECT_TRUE(bridge.loads.empty());
  // The dismissal waits 100 ms on the frame timers, then the modal screen goes.
  EXPECT_TRUE(screen->DismissPending());
  server->AdvanceClock(0.05);
  engine.RunFrames(2);
  EXPECT_TRUE(screen->DismissPending());
  server->AdvanceClock(0.06);
  engine.RunFrames(2);
  EXPECT_FALSE(screen->DismissPending());
  engine.RunFor(1.0);
  EXPECT_FALSE(alive);
}

TEST_F(LeaderboardScreenTest, ARefusalWithRetryKeepsTheScreenAndOneWithoutDismissesIt) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  manager().UpdateEventList(nullptr, ended, nullptr);
  for (const auto& [code, stays] : {std::pair{417, true}, std::pair{415, false}}) {
    SCOPED_TRACE(code);
    Claimable(7, true);
    VCTurfWarLeaderboardViewController* screen = Open(Data(ended));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Action(*screen), "claim");
    const Handle<VCTurfWarLeaderboardViewController> alive = ObjectMap::HandleOf(screen);
    devserver::ScriptedReply refusal;
    refusal.errorCode = code;
    server->Script(kClaimPath, refusal);
    const size_t sent = Record(kClaimPath).size();
    ASSERT_TRUE(Tap("Actions/Claim/Button"));
    ASSERT_TRUE(WaitForRequests(kClaimPath, sent + 1));
    ASSERT_TRUE(Until([&] { return extras->TurfWarStatuses[0]->State != VCTurfWarEventStore::kClaimUnderWay; }));
    server->AdvanceClock(0.2);
    engine.RunFor(1.0);
    EXPECT_EQ(static_cast<bool>(alive), stays);
    EXPECT_EQ(PrizePopupStandIn::g_popups, 0);
    if (stays) {
      // The claim may be tried again.
      EXPECT_EQ(Action(*screen), "claim");
      nav().PerformDismiss();
      engine.RunFor(0.5);
    }
  }
}

TEST_F(LeaderboardScreenTest, SeePrizeCarMakesTheOverlayWithItsFourEntriesAndLoadsThePrizeCarScene) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  const Handle<VCTurfWarLeaderboardViewController> alive = ObjectMap::HandleOf(screen);
  ASSERT_TRUE(Tap("GrandPrize/SeePrizeCarButton"));
  ASSERT_EQ(bridge.loads.size(), 1u);
  EXPECT_EQ(bridge.loads[0].scene, UnityScenes::kGarage);
  ASSERT_TRUE(bridge.loads[0].prizeCar);
  EXPECT_EQ(bridge.loads[0].prizeCar->EnumID(), Item::AwardableEnum::RewardCar);
  EXPECT_EQ(bridge.loads[0].prizeCar->ID(), 1);
  auto* overlay = nav().GetMenuInCurrentStack<PrizeCarOverlayStandIn>(T::kPrizeCarOverlayClass);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->given.Objects.Size(), 4u);
  EXPECT_EQ(overlay->given.Object<M>(T::kManagerDataKey).get(), &manager());
  EXPECT_EQ(overlay->given.Object<TurfWarEvent>(T::kEventDataKey), Previous());
  ASSERT_TRUE(overlay->given.Object<TurfWarCity>(T::kPrizeCarCityKey));
  EXPECT_EQ(overlay->given.Object<TurfWarCity>(T::kPrizeCarCityKey)->TurfWarCityID, 31);
  EXPECT_EQ(overlay->given.Object<IInventoryItemMysteryBoxListable>(T::kPrizeCarRewardKey), bridge.loads[0].prizeCar);
  const NavigationItem* item = nav().MainStack()->LastItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->OverlayView.Get(), overlay);
  EXPECT_TRUE(dynamic_cast<LoadingUnityOverlayView*>(item->LoadingOverlayView.Get()));
  // The screen goes (100 ms later at the latest).
  server->AdvanceClock(0.15);
  engine.RunFor(1.0);
  EXPECT_FALSE(alive);
}

TEST_F(LeaderboardScreenTest, AGrandPrizeThatIsNoCarShowsNoCarAndSeePrizeCarLoadsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  turf().TeamRewards.at(Key(7, 31))[0]->LeaderboardTierRewards()[0]->RewardItem =
      leaderboardtest::Listed(Item::AwardableEnum::Gems, 1);
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->GrandPrizeImage->gameObject()->activeSelf());
  EXPECT_FALSE(screen->SeePrizeCarButton->gameObject()->activeSelf());
  screen->SeePrizeCarClicked();
  EXPECT_TRUE(bridge.loads.empty());
}

// The prize-car overlay is built by a later screen: until its row exists the button makes nothing.
class LeaderboardScreenWithoutOverlayTest : public LeaderboardScreenTest {
 protected:
  bool RegistersPrizeCarOverlay() const override { return false; }
};

TEST_F(LeaderboardScreenWithoutOverlayTest, AnUnregisteredPrizeCarOverlayLogsAndLoadsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  testsupport::LogCapture log;
  ASSERT_TRUE(Tap("GrandPrize/SeePrizeCarButton"));
  EXPECT_TRUE(bridge.loads.empty());
  EXPECT_FALSE(log.Warnings().empty());
}

}  // namespace

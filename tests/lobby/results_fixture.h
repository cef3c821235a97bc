// The results screens in a UI world: the real screen stack over the race scene (30), the
// registry rows of the results, alerts and user interface, the sample catalogue, and a signed-in
// player in the real player store read through the installed race player services. Results
// records are made here from two racers; the lobby neighbours record what they are handed.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "api/socket/vc_socket_services.h"
#include "engine/ui/ui_driver.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/results/race_results_consolidated_view.h"
#include "lobby/results/race_results_racer_progress_view.h"
#include "lobby/results/race_results_turf_war_view.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/results/results_texts.h"
#include "lobby/room/race_lobby_manager.h"
#include "model/extra_login_info.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/player_store_services.h"
#include "player/race_player_services.h"
#include "player/repair_and_currency_texts.h"
#include "player/user_data_manager.h"
#include "race/race_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/staticdata/sample_package_loading.h"
#include "tests/support/hex.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/ui_screens.h"

namespace resultstest {

inline constexpr UnityScene kRaceScene = 30;
inline constexpr const char* kMe = "u-me";
inline constexpr const char* kThem = "u-them";

// The lobby view as the results screens see it: its manager, the pink-slip flag and the leg timer.
class TestLobby : public RaceChallengeLobby {
 public:
  TestLobby() { RaceChallengeManager::SharedInstance().SetRaceLobbyView(this); }
  RaceLobbyManager* LobbyManager() override { return &manager; }
  void SetDidLosePinkSlip(bool lost) override { didLosePinkSlip = lost; }
  Transform* EventTimerView() override { return timer ? timer->transform() : nullptr; }
  void TakeBackEventTimerView() override { ++timerReturns; }
  VCTurfWarLoginSource* TurfWarManager() const override { return turfWar; }

  RaceLobbyManager manager;
  bool didLosePinkSlip = false;
  GameObject* timer = nullptr;
  int timerReturns = 0;
  VCTurfWarLoginSource* turfWar = nullptr;
};

// The lobby's turf-war manager as the results read it: its event type and current event.
struct TestTurfWar : VCTurfWarLoginSource {
  std::optional<int32_t> CurrentTurfWarEventID() override { return event ? std::optional(event->TurfWarEventID) : std::nullopt; }
  std::optional<int32_t> CurrentEventLegID() override { return std::nullopt; }
  std::optional<int32_t> FirstCityID() override { return std::nullopt; }
  TurfWarEventType EventType() override { return type; }
  std::shared_ptr<TurfWarEvent> CurrentTurfWarEvent() override { return event; }
  // A team event 12 ending at `end` with its one city 4 ("Harbor"), shown by the lobby, and the
  // challenge manager's current race named `raceID`.
  void Start(TestLobby& lobby, double end, const std::string& raceID) {
    lobby.turfWar = this;
    event = std::make_shared<TurfWarEvent>();
    event->TurfWarEventID = 12;
    event->EndDate = end;
    auto city = std::make_shared<TurfWarCity>();
    city->TurfWarCityID = 4;
    city->Name = "Harbor";
    event->TurfWarCities = TurfWarEvent::CityList{city};
    type = TurfWarEventType::TurfWar;
    auto race = std::make_shared<SSRace>();
    race->RaceID = raceID;
    RaceChallengeManager::SharedInstance().SetChallengeCurrentRace(race);
  }
  TurfWarEventType type = TurfWarEventType::TurfWar;
  std::shared_ptr<TurfWarEvent> event;
};

class ResultsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    RegisterAlertViews();
    RegisterRaceResultsScreens();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    LoadSamplePackage();
    user = std::make_shared<User>();
    user->UserID = kMe;
    user->SetUsername("Me");
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 70;
    car->CarID = 4;  // the sample's class 3
    user->Cars.push_back(car);
    user->CurrentUserCarID = 70;
    UserDataManager::SharedInstance().SetUser(user);
    auto extra = std::make_shared<ExtraLoginInfo>();
    extra->DailyCounter = {{std::string(DailyCounterKeys::PinkSlips), 0},
                           {std::string(DailyCounterKeys::PerfectLaunches), 0}};
    UserDataManager::SharedInstance().ExtraLoginInfo = extra;
    GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
    settings.DailyWinLimit = 5;
    settings.DailyLoseLimit = 5;
    settings.TurfWarEventGracePeriodInMinutes = 30.0f;
  }
  void TearDown() override { nav().ResetStacks(); }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  static void LoadSamplePackage() { storefixture::LoadSamplePackage(); }

  // After a test loads mission rows of its own (or the sample's again): the catalogue objects
  // and the mission lists built anew from the rows now loaded.
  static void RebuildMissionObjects() {
    StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
    libraries.MissionTaskLibrary().ClearAllData();
    libraries.MissionAwardLibrary().ClearAllData();
    libraries.MissionLibrary().ClearAllData();
    StaticDataManager::SharedInstance().CreateMissions();
  }

  static std::shared_ptr<SSUser> Racer(const std::string& id, const std::string& name, int32_t userCarID) {
    auto racer = std::make_shared<SSUser>();
    racer->UserID = id;
    racer->NickName = name;
    racer->SsUserCar = std::make_shared<SSUserCar>();
    racer->SsUserCar->UserCarID = userCarID;
    racer->SsUserCar->CarID = 4;
    racer->SsUserCar->BodyColorID = 2;
    racer->SsUserCar->WrapID = 9;
    return racer;
  }
  // A race-room race between the player and the other racer, finished by both.
  std::shared_ptr<RaceResults> RoomRace(bool playerWon) {
    auto results = std::make_shared<RaceResults>();
    results->Winner = playerWon ? Racer(kMe, "Me", 70) : Racer(kThem, "Them", 80);
    results->Loser = playerWon ? Racer(kThem, "Them", 80) : Racer(kMe, "Me", 70);
    results->WinnerET = 10.5;
    results->WinnerRT = 0.25;
    results->LoserET = 11.0;
    results->LoserRT = 0.3;
    results->WinnerRaceCarState = 3;
    results->LoserRaceCarState = 3;
    results->Xp = user->Xp();
    return results;
  }

  RaceResultsConsolidatedView* MakeConsolidated(const std::shared_ptr<RaceResults>& results,
                                                std::shared_ptr<NextBlock> next = nullptr) {
    auto* view = nav().UIViewFromClassName<RaceResultsConsolidatedView>(ResultsTexts::ConsolidatedViewClassName);
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->InitWithResults(results, raceManager, kRaceScene, std::move(next));
    return view;
  }
  // As the lobby's results state does: made, then pushed over the race scene (which shows it).
  RaceResultsConsolidatedView* PushConsolidated(const std::shared_ptr<RaceResults>& results,
                                                std::shared_ptr<NextBlock> next = nullptr) {
    RaceResultsConsolidatedView* view = MakeConsolidated(results, std::move(next));
    if (view) nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
    return view;
  }
  // A screen loaded from the results data, as the screen before it does, and pushed.
  template <class View>
  View* PushWithData(const char* className, const std::shared_ptr<RaceResults>& results,
                     std::shared_ptr<NextBlock> next) {
    auto* view = nav().UIViewFromClassName<View>(className);
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->Initialize();
    view->LoadWithData(RaceResultsData::Make(results, kRaceScene, std::move(next)));
    nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
    return view;
  }
  JUVBaseOverlayView* TopOverlay() const {
    NavigationItemList* stack = nav().MainStack();
    return stack && stack->Count() > 0 ? stack->LastItem()->OverlayView.Get() : nullptr;
  }
  int StackCount() const { return nav().MainStack() ? nav().MainStack()->Count() : 0; }
  static std::string PathOf(const Component* component) { return UIDriver::PathOf(component->gameObject()); }
  void Tap(const Component* component) {
    ASSERT_TRUE(component);
    const UIDriveResult tap = UIDriver::Tap(PathOf(component));
    ASSERT_TRUE(tap) << PathOf(component) << ": " << tap.reason << " hit " << (tap.hit ? UIDriver::PathOf(tap.hit) : "");
    engine->RunFrames(UIDriver::kTapFrames);
  }
  void Escape() {
    UIDriver::Key(KeyCode::Escape);
    engine->RunFrames(UIDriver::kTapFrames + 1);
  }

  std::shared_ptr<User> user;
  std::shared_ptr<RaceManager> raceManager = std::make_shared<RaceManager>();
  PlayerStoreServices storeServices;
  RacePlayerServices racePlayer;
  LobbyAchievementsService achievements;
  LobbyLeaderboardsService leaderboards;
  SlotInstallation<LobbyAchievementsService> a = ServiceSlot<LobbyAchievementsService>::InstallScoped(achievements);
  SlotInstallation<LobbyLeaderboardsService> l = ServiceSlot<LobbyLeaderboardsService>::InstallScoped(leaderboards);
  TestLobby lobby;
};

}  // namespace resultstest

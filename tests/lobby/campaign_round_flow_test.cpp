// A campaign round and a drivers' challenge stage run whole in process, against the game-server
// double with the real player store and the race player services installed as at start-up: the
// race scene's director with the sample car in both lanes plays the campaign intro cinematic, the
// computer race runs on the virtual clock with a scripted player against the production opponent
// world; the lobby's results state pushes the consolidated results over the race scene, and the
// results screens lead through the real screen stack back to the world map.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "api/vc_web_requests.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/asset_bundle.h"
#include "engine/camera.h"
#include "engine/localization.h"
#include "engine/random.h"
#include "foundation/game_object_util.h"
#include "lobby/results/race_results_consolidated_view.h"
#include "lobby/results/race_results_racer_progress_view.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/results/results_texts.h"
#include "model/car_performance_model.h"
#include "model/mission.h"
#include "model/user_mission.h"
#include "player/campaign_race_results_helper.h"
#include "player/race_player_services.h"
#include "race/i_race.h"
#include "race/player_race_car_model.h"
#include "race/owned_live_race_car_data_source.h"
#include "race/owned_race_car_inputs.h"
#include "race/race_car_performance_model.h"
#include "scene/camera/camera_effects.h"
#include "scene/direction/race_scene_directions.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/scene_race_director.h"
#include "tests/lobby/campaign_lobby_fixture.h"
#include "tests/support/race_to_results.h"
#include "ui/screens/app_delegate_ui.h"

namespace {

using namespace campaigntest;
namespace T = ResultsTexts;

constexpr UnityScene kRaceScene = 30;
constexpr UnityScene kWorldMapScene = 5;

// The collections and the round events the results hand to the missions.
struct Missions : PostRaceMissions {
  void CollectCoreMission(const std::shared_ptr<Mission>& mission, const std::shared_ptr<UserMission>& row) override {
    collected.push_back(mission ? mission->MissionID() : -1);
    if (row) row->WasCollected = true;
  }
  void QueueMissionNotificationWithProperty(const std::string& name, int32_t, const std::string&, float value) override {
    events.push_back(name + " " + std::to_string(static_cast<int32_t>(value)));
  }
  std::vector<int32_t> collected;
  std::vector<std::string> events;
};

class RoundFlowTest : public CampaignLobbyTest {
 protected:
  void SetUp() override {
    CampaignLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterRaceResultsScreens();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // The player as the double keeps them: the sample car with its engine and gearing, raced
    // through the race model start-up registers.
    RaceCarPerformanceModel::Register(BuildOwnedRaceCarInputs);
    OwnedLiveRaceCarDataSource::Register();
    const std::shared_ptr<User> before = store().User();
    VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, std::nullopt,
                                            nullptr);
    ASSERT_TRUE(Until([&] { return store().User() && store().User() != before; }));
    LoadTournament(*store().User());
    BuildRaceStage();
    engine.RunFrame();  // the director wakes
    ASSERT_EQ(SceneDirector::Instance(), director);
    // The lines name the round's racer; which one is drawn is the shared source's.
    Random::InitState(20261230);
    for (const char* key : CampaignRaceResultsHelper::kWinLineKeys) Localization::Set(key, "You beat me, {0} says");
    for (const char* key : CampaignRaceResultsHelper::kLossLineKeys) Localization::Set(key, "Too slow, {0} says");
  }
  void TearDown() override {
    NavigationCommander::SharedInstance().ResetStacks();
    CarPerformanceModel::Register(nullptr);
    LiveRaceCarDataSource::Register(carData);
    CampaignLobbyTest::TearDown();
  }

  // The race scene's camera and three car slots under its director, the sample car built in the
  // two racing lanes as the loading steps leave it.
  void BuildRaceStage() {
    std::string error;
    bundle = AssetBundle::LoadFromFile(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "car_1.bundle", error);
    ASSERT_TRUE(bundle) << error;
    GameObject* cameraObject = GameObject::Create("RaceCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraEffects>();
    CarSprite* cars[3] = {};
    for (int slot = 0; slot < 3; ++slot) {
      GameObject* object = GameObject::Create("car" + std::to_string(slot));
      cars[slot] = object->AddComponent<CarSprite>();
      cars[slot]->carContainer = object->transform();
      if (slot == 2) continue;
      GameObject* car = GameObject::Instantiate(bundle->mainAsset().As<GameObject>(), object->transform());
      car->SetName(std::string(CarSpriteTexts::CarObjectName));
      cars[slot]->carObject = car->handle();
      cars[slot]->bodyObject =
          GameObjectUtil::FindChildByName(car->transform(), std::string(CarSpriteTexts::BodyObjectName), true, false)
              ->handle();
    }
    director = SceneDirector::AddTo(*GameObject::Create("SceneDirector"), camera, cars[0], cars[1], cars[2]);
  }

  bool RunRace(RaceManager& race) { return race_test::RunRaceToResults(engine, race); }

  // The first results screen, pushed over the race scene by the lobby's results state with the
  // race's results.
  RaceResultsConsolidatedView* ShownResults(const std::shared_ptr<RaceManager>& race) {
    EXPECT_EQ(Current(), RaceLobbyMPRaceResultsState::kClassName);
    EXPECT_TRUE(race->LastRaceResults);
    EXPECT_EQ(TopScene(), kRaceScene);
    EXPECT_FALSE(lobbyManager().ShouldDisplayNavigationBar);
    auto* view = dynamic_cast<RaceResultsConsolidatedView*>(TopOverlay());
    EXPECT_NE(view, nullptr);
    RaceLobbyView* lobby = lobbyManager().raceLobbyView();
    GameObject* timer = lobby ? lobby->eventTimerView.Get() : nullptr;
    if (view && timer) {
      EXPECT_EQ(timer->transform()->parent(), view->transform()) << "the leg timer goes with the results";
    }
    return view;
  }

  JUVBaseOverlayView* TopOverlay() const {
    NavigationItemList* stack = nav().MainStack();
    return stack && stack->Count() > 0 ? stack->LastItem()->OverlayView.Get() : nullptr;
  }
  std::optional<UnityScene> TopScene() const {
    NavigationItemList* stack = nav().MainStack();
    return stack && stack->Count() > 0 ? std::optional(stack->LastItem()->Scene) : std::nullopt;
  }
  void Escape() {
    UIDriver::Key(KeyCode::Escape);
    engine.RunFrames(UIDriver::kTapFrames + 1);
  }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  std::shared_ptr<AssetBundle> bundle;
  SceneDirector* director = nullptr;
  RacePlayerServices racePlayer;
  SlotInstallation<RaceSceneDirector> sceneRace = InstallSceneRaceDirector();
  Missions missions;
  SlotInstallation<PostRaceMissions> missionsInstalled = ServiceSlot<PostRaceMissions>::InstallScoped(missions);
};

TEST_F(RoundFlowTest, ACampaignRoundRunsFromItsEntryThroughTheIntroTheRaceAndItsResultsToTheWorldMap) {
  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  ASSERT_NE(Intro(), nullptr);
  engine.RunFrame();  // the director takes the cinematic on the next frame
  EXPECT_NE(dynamic_cast<CampaignRacingRaceSceneDirection*>(director->currentDirection.get()), nullptr);
  const std::shared_ptr<RaceManager> race = lobbyManager().raceManager;
  ASSERT_NE(race, nullptr);

  // The cinematic's two shots (5 s and 4 s) end the intro; the race starts then, once.
  engine.RunFor(8.5);
  EXPECT_EQ(race->State(), RaceManagerState::Configured) << "the race waits for the intro";
  EXPECT_NE(Intro(), nullptr);
  engine.RunFor(1.0);
  EXPECT_EQ(race->State(), RaceManagerState::KickedOff);
  EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr) << "the intro is gone";
  EXPECT_EQ(banners.holds, 1);

  ASSERT_TRUE(RunRace(*race)) << "state " << static_cast<int>(race->State());
  EXPECT_EQ(banners.holds, 1);
  ASSERT_TRUE(race->LastRaceResults);
  const RaceResults& results = *race->LastRaceResults;
  EXPECT_EQ(results.raceLocationType, RaceLocationType::Campaign);
  EXPECT_EQ(results.CurrentRound, 1);
  ASSERT_NE(race->Race(), nullptr);
  ASSERT_NE(race->Race()->PlayerCarModel(), nullptr);
  const bool won = race->Race()->PlayerCarModel()->Winner;
  // The dialog line of the round's racer, from the installed player info.
  EXPECT_EQ(results.CampaignDialog,
            (won ? "You beat me, " : "Too slow, ") + RacerName(1) + " says");

  RaceResultsConsolidatedView* consolidated = ShownResults(race);
  ASSERT_NE(consolidated, nullptr);
  EXPECT_EQ(consolidated->CampaignDialogLabel->text(), results.CampaignDialog);
  engine.RunFor(0.1);
  EXPECT_TRUE(consolidated->PostRaceDataUpdated());
  EXPECT_TRUE(Until([&] { return !SyncEntries().empty(); })) << "the race's report reaches the double";

  Escape();
  auto* progress = dynamic_cast<RaceResultsRacerProgressView*>(TopOverlay());
  ASSERT_NE(progress, nullptr);
  engine.RunFor(1.5);  // the experience bar's stage
  ASSERT_TRUE(progress->NextWired());
  Escape();

  // A won round is collected; either way the campaign's check leads on to the world map.
  if (won) {
    EXPECT_EQ(missions.collected, std::vector<int32_t>{kTournament + 1});
    EXPECT_EQ(missions.events, std::vector<std::string>{std::string(T::RoundWonMissionEvent) + " " +
                                                        std::to_string(kTournament + 1)});
  } else {
    EXPECT_TRUE(missions.collected.empty());
  }
  EXPECT_EQ(Current(), RaceLobbyCampReturnWorldMapFromRaceState::kClassName);
  engine.RunFrames(2);
  EXPECT_EQ(TopScene(), kWorldMapScene);
}

TEST_F(RoundFlowTest, ADriversChallengeStageRunsFromItsEntryThroughTheRaceAndItsResultsToTheWorldMap) {
  Challenge challenge;
  SlotInstallation<IDriversChallengeManager> installed = ServiceSlot<IDriversChallengeManager>::InstallScoped(challenge);
  lobbyManager().SetUnitySceneIsLoadedForDriversChallenge(true);
  const std::shared_ptr<RaceManager> race = lobbyManager().raceManager;
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->State(), RaceManagerState::KickedOff);

  ASSERT_TRUE(RunRace(*race)) << "state " << static_cast<int>(race->State());
  ASSERT_TRUE(race->LastRaceResults);
  const RaceResults& results = *race->LastRaceResults;
  EXPECT_EQ(results.raceLocationType, RaceLocationType::DriversChallenge);
  EXPECT_EQ(results.Coins, static_cast<int32_t>(Challenge::kPrize));
  EXPECT_EQ(results.DriversChallengeCurrentStage, 2);
  EXPECT_EQ(results.DriversChallengeTotalStages, 4);

  RaceResultsConsolidatedView* consolidated = ShownResults(race);
  ASSERT_NE(consolidated, nullptr);
  engine.RunFor(0.1);
  EXPECT_TRUE(consolidated->PostRaceDataUpdated());
  Escape();
  EXPECT_EQ(Current(), RaceLobbyDCReturnToWorldMapFromRaceState::kClassName);
  engine.RunFrames(2);
  EXPECT_EQ(TopScene(), kWorldMapScene);
}

}  // namespace

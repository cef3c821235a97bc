// Each scene's load and reset chain as a table of steps and arguments; the scene recorded when a
// load is queued; the plain reset clearing the waiting queue and the configured one not; the
// configured chains; the garage's car only when the slot is empty; scene loads running in turn
// through the engine's scenes.
#include <gtest/gtest.h>

#include "app/unity/scene_load_config.h"
#include "app/unity/unity_bridge_install.h"
#include "app/unity/unity_bridge_slots.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "scene/tracks/race_track.h"
#include "tests/app/unity_queue_fixture.h"

namespace unityqueue {
namespace {

// The name set in the record is what Filename() gives back, and so the text that the expected
// chains contain.
std::shared_ptr<UnityAsset> Asset(const std::string& name, int version = 1) {
  MiniDataTypes::MiniUnityAsset record;
  record.set_filename(name);
  record.set_asset_version(version);
  return std::make_shared<UnityAsset>(record);
}

// Just the id is set; it is what the car steps print, as in "car 12".
std::shared_ptr<Car> CatalogueCar(int32_t id) {
  MiniDataTypes::MiniCar record;
  record.set_car_id(id);
  return std::make_shared<Car>(record);
}

// Gives the manager one named asset per environment, so each environment step in the tables shows
// which of the four it was handed. Without them the text would read "null".
class SceneChainsTest : public UnityQueueTest {
 protected:
  SceneChainsTest() {
    manager.assetGarage = Asset("garage_environment_a");
    manager.assetShowroom = Asset("showroom_environment_a");
    manager.assetMysteryBox = Asset("mystery_box_a");
    manager.assetViewFriendGarage = Asset("friendgarage_environment");
  }
  // The player drives car 4 (owned car 7).
  void GivePlayerACar() {
    // CurrentUserCarID must match the UserCarID of an entry in Cars, here 7, for the car to be
    // found. The chains then print its CarID, 4.
    auto user = UserDataManager::SharedInstance().User();
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 7;
    car->CarID = 4;
    user->Cars.push_back(car);
    user->CurrentUserCarID = 7;
  }
  // The chain of the request that waits last.
  std::vector<std::string> Waiting() { return Steps(manager.requestQueue().back().Process); }
  // Keeps the queue busy so that new requests wait and their chains can be read.
  void HoldQueue() {
    // The first request becomes the current one at once and leaves the waiting queue empty. The
    // next request waits behind it, which Waiting() needs, because back() must not be called on an
    // empty queue. No frames have to run, since the chains are compared as they were queued.
    manager.AddProcessToQueue(Chain({Step("hold", true)}), false, false, nullptr);
  }
};

// The argument is the step's showNavigationBar flag, so a dismissal that leaves the bar hidden
// would not match.
const std::string kDismiss = "DismissUnityOverlayProcess(true)";
const std::string kComplete = "UnityRequestCompleteProcess";

// The garage row prints "id 1", the first id the manager hands out. A row that takes a request id
// must therefore not be placed before it. Rows with an empty list, such as 11 and 0, are scenes
// without load steps of their own; their requests are queued all the same.
TEST_F(SceneChainsTest, LoadChainsOfEveryScene) {
  GivePlayerACar();
  const struct {
    UnityScene scene;
    std::vector<std::string> steps;
  } rows[] = {
      {1, {"UnityLoadSceneProcess(boot)"}},
      {2,
       {"UnityLoadSceneProcess(garage)", "UnityLoadGarageProcess(garage_environment_a)",
        "UnityLoadSSUserCarProcess(car 4, slot 0, car_materials, garage, race false, progress "
        "false, overrides false, size 0, id 1)",
        kDismiss}},
      {3, {}},
      {4, {"UnityLoadSceneProcess(scene4)", kDismiss}},
      {5, {"UnityLoadSceneProcess(worldmap)"}},
      {6, {"UnityLoadSceneProcess(scene6)", kDismiss}},
      {7,
       {"UnityLoadSceneProcess(showroom)", "UnityLoadShowroomProcess(showroom_environment_a)",
        kDismiss}},
      {8, {"UnityLoadSceneProcess(scene8)", kDismiss}},
      {9, {"UnityLoadSceneProcess(scene9)", kDismiss}},
      {10,
       {"UnityLoadSceneProcess(mysterybox)", "MysteryBoxLoadDataProcess",
        "UnityLoadMysteryBoxAssetsProcess(mystery_box_a)",
        "DispatchNotificationProcess(MysteryBoxDataAndAssetsLoadedNotification)"}},
      {11, {}},
      {30, {}},
      {0, {}},
  };
  HoldQueue();
  for (const auto& row : rows) {
    // Cleared for each row, because a car recorded by one load could change the steps of a later
    // garage load.
    manager.shownUserCar = nullptr;
    manager.LoadUnityScene(row.scene);
    // No frame has run yet, so this shows that the scene is recorded when the load is queued, even
    // for a number without steps.
    EXPECT_EQ(manager.CurrentUnityScene, row.scene);
    auto expected = row.steps;
    // The completion step closes every chain. A row with no steps is thus compared against a list
    // of one entry, not an empty one.
    expected.push_back(kComplete);
    EXPECT_EQ(Waiting(), expected) << "scene " << row.scene;
    // Being neither cancellable nor abortable, a load survives a clear of the waiting queue. The
    // loads of earlier rows stay queued, and Waiting() reads the newest.
    EXPECT_FALSE(manager.requestQueue().back().CanBeCancelled);
    EXPECT_FALSE(manager.requestQueue().back().CanBeAborted);
  }
}

TEST_F(SceneChainsTest, ResetChainsOfEveryScene) {
  // The showroom row depends on this car: its reset loads the shown car again, hence "car 12" in
  // the table.
  manager.shownCar = CatalogueCar(12);
  // Shared by scenes 3 and 30. The block step prints no arguments, so its effect is checked
  // separately by running the reset in TheRaceResetTellsTheLobbyOnce.
  const std::vector<std::string> race = {
      "UnitySetCamOperatorProcess(BlackScreenCamOperator, '')",
      "UnitySetSceneDirectorProcess(ResetRaceSceneDirection, '')", "ExecuteBlockProcess", kDismiss};
  const struct {
    UnityScene scene;
    std::vector<std::string> steps;
  } rows[] = {
      {1, {"UnityLoadSceneProcess(boot)"}},
      {2, {kDismiss}},
      {3, race},
      {4, {kDismiss}},
      {5, {kDismiss}},
      {6, {kDismiss}},
      {7,
       {"UnityLoadCarProcess(car 12, slot 0, car_materials, stockcar, race false, overrides "
        "false, size 0)",
        kDismiss}},
      {8, {kDismiss}},
      {9, {kDismiss}},
      {10, {}},
      {30, race},
      {31, {}},
  };
  HoldQueue();
  // Scene 2 differs from the first row's scene 1, so a reset that recorded its own scene would
  // fail on the very first row.
  manager.CurrentUnityScene = 2;
  for (const auto& row : rows) {
    manager.ResetUnityScene(row.scene);
    EXPECT_EQ(manager.CurrentUnityScene, 2) << "a reset leaves the scene";
    auto expected = row.steps;
    expected.push_back(kComplete);
    // Each plain reset drops the one before it, which waited and was cancellable.
    ASSERT_EQ(manager.requestQueue().size(), 1u);
    EXPECT_EQ(Waiting(), expected) << "scene " << row.scene;
    EXPECT_TRUE(manager.requestQueue().back().CanBeCancelled);
    // Cancellable applies while the reset waits. Once it has started, AbortCurrentProcess() leaves
    // it running to its end.
    EXPECT_FALSE(manager.requestQueue().back().CanBeAborted);
  }
}

TEST_F(SceneChainsTest, ShowroomResetWithoutAShownCarShowsThePlayersCatalogueCar) {
  GivePlayerACar();
  // Without a catalogue the player's car is not found: the reset only dismisses, with a warning.
  HoldQueue();
  manager.ResetUnityScene(UnityScenes::kShowroom);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{kDismiss, kComplete}));
  // The test never sets shownCar, so null here means the failed look-up stored nothing.
  EXPECT_EQ(manager.shownCar, nullptr);
  EXPECT_FALSE(logCapture.Warnings().empty());
}

// Three cases are queued one after another: car shown but slot empty, car shown and slot filled,
// and no car to be found. The step counts differ by the one car step.
TEST_F(SceneChainsTest, TheGaragesCarIsLoadedOnlyWhenNoneIsShown) {
  GivePlayerACar();
  // The scene is loaded through the engine directly, because the held queue would never get to it.
  // The car slots must exist before they are refreshed; otherwise slot 0 would be null when the
  // second case fills it.
  engine.LoadScene("garage");
  engine.RunFrames(2);
  manager.RefreshCarSpriteReferences();
  HoldQueue();

  // A shown car but an empty slot: the car is loaded again.
  manager.shownUserCar = UserDataManager::SharedInstance().User()->Cars.front();
  manager.LoadUnityScene(UnityScenes::kGarage);
  // Five steps: the scene, the garage environment, the car, the dismissal and the completion.
  EXPECT_EQ(Waiting().size(), 5u);

  // A shown car in a slot that holds one: only the environment.
  manager.UnityCarSpriteFromPos(0)->definition = std::make_shared<CarDefinition>(CatalogueCar(4));
  manager.LoadUnityScene(UnityScenes::kGarage);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"UnityLoadSceneProcess(garage)",
                                                 "UnityLoadGarageProcess(garage_environment_a)",
                                                 kDismiss, kComplete}));

  // No player car at all: the garage loads without one, with a warning.
  UserDataManager::SharedInstance().User()->CurrentUserCarID = 99;
  manager.shownUserCar = nullptr;
  manager.LoadUnityScene(UnityScenes::kGarage);
  EXPECT_EQ(Waiting().size(), 4u);
  EXPECT_EQ(manager.shownUserCar, nullptr);
}

// The race scenes have no steps of their own in the load table; whatever is set in the bridge's
// LoadRaceScene slot adds them. It is called while the request is being queued, so the scenes
// asked for are known without running a frame.
TEST_F(SceneChainsTest, APlainLoadForgetsTheEnvironmentAndTheRaceScenesTakeTheDebugSteps) {
  GameObject* environment = GameObject::Create("Environment");
  manager.environmentObject = environment->handle();
  std::vector<UnityScene> asked;
  // The chain is passed in unfinished: the hook appends its step, and the completion step still
  // comes after it.
  UnityBridge().LoadRaceScene = [&](EmptyParentProcess& chain, UnityScene scene) {
    asked.push_back(scene);
    chain.AddChildProcess(Step("race steps"));
  };
  HoldQueue();
  manager.LoadUnityScene(UnityScenes::kRace);
  // The object was never destroyed by the test, and the queue is held, so the empty handle comes
  // from queueing the load.
  EXPECT_EQ(manager.environmentObject.Get(), nullptr);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"?", kComplete}));
  manager.LoadUnityScene(UnityScenes::kDebugRace);
  EXPECT_EQ(asked, (std::vector<UnityScene>{30, 3}));
  // The hook captures the local vector and the fixture by reference, so it has to be taken out
  // before the test ends. The checks above are EXPECTs, which let a failing test still reach this
  // line.
  UnityBridge().LoadRaceScene = nullptr;
}

TEST_F(SceneChainsTest, TheRaceResetTellsTheLobbyOnce) {
  int told = 0;
  // A call with true adds 1 and a call with false adds 100, so a total of 1 proves exactly one
  // call, made with true.
  UnityBridge().SetRaceLobbySceneIsLoaded = [&](bool loaded) { told += loaded ? 1 : 100; };
  // The queue is not held here, because the block step has to run for the lobby to be told.
  manager.ResetUnityScene(UnityScenes::kRace);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(told, 1);
  // Without a lobby the step does nothing and the chain goes on.
  UnityBridge().SetRaceLobbySceneIsLoaded = nullptr;
  // Scene 3 shares its reset chain with scene 30, so the same block step is met with an empty slot
  // this time.
  manager.ResetUnityScene(UnityScenes::kDebugRace);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(told, 1);
}

// A configuration of scene 7 whose chains are made by the test.
class TestConfig : public SceneLoadConfig {
 public:
  using Make = std::function<std::shared_ptr<EmptyParentProcess>()>;
  // Takes functions instead of finished chains, so each request gets a newly built chain whose
  // steps are still queued.
  TestConfig(Make load, Make reset) : load_(std::move(load)), reset_(std::move(reset)) {}
  UnityScene UnitySceneInst() const override { return UnityScenes::kShowroom; }
  std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const override { return load_(); }
  std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const override { return reset_(); }

 private:
  Make load_, reset_;
};

// A screen-stack configuration that builds no chains.
class SceneOnlyConfig : public ISceneLoadConfig {
 public:
  // Implements the interface alone and not SceneLoadConfig, so the manager has no chain to take
  // from it.
  UnityScene UnitySceneInst() const override { return UnityScenes::kShowroom; }
};

TEST_F(SceneChainsTest, ConfiguredLoadsAndResetsQueueTheConfigurationsChains) {
  GameObject* environment = GameObject::Create("Environment");
  manager.environmentObject = environment->handle();
  TestConfig config([&] { return Chain({Step("load")}); }, [&] { return Chain({Step("reset")}); });
  HoldQueue();
  // This cancellable request is the witness for the check below: a clear of the waiting queue
  // would drop it.
  manager.AddProcessToQueue(Chain({Step("car")}), true, false, nullptr);

  manager.LoadUnityScene(UnityScenes::kShowroom, &config);
  EXPECT_EQ(manager.CurrentUnityScene, UnityScenes::kShowroom);
  // A plain load empties this handle, as the race scene test shows.
  EXPECT_NE(manager.environmentObject.Get(), nullptr) << "a configured load keeps it";
  // The configuration's own chain is queued directly, with the completion step appended to it, so
  // its step is not in brackets.
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"?", kComplete}));
  EXPECT_FALSE(manager.requestQueue().back().CanBeCancelled);

  // The configured reset does not clear the waiting queue; it unloads the cars first.
  manager.ResetUnityScene(UnityScenes::kShowroom, &config);
  // Three wait: the car request, the configured load and this reset. Had the reset cleared the
  // queue, the car request would be gone and two would be left.
  ASSERT_EQ(manager.requestQueue().size(), 3u);
  // Unlike the load, the reset puts the configuration's chain inside a new one as a single child,
  // which is why it reads "[?]", after the step that unloads the cars.
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"UnityUnloadCarsProcess", "[?]", kComplete}));
  EXPECT_TRUE(manager.requestQueue().back().CanBeCancelled);
}

TEST_F(SceneChainsTest, ANullOrChainlessConfigurationIsThePlainLoad) {
  HoldQueue();
  manager.LoadUnityScene(UnityScenes::kScene4, nullptr);
  EXPECT_EQ(Waiting(),
            (std::vector<std::string>{"UnityLoadSceneProcess(scene4)", kDismiss, kComplete}));
  // Its UnitySceneInst() says showroom, yet the load is asked for scene 6. The expected "scene6"
  // shows that the fallback goes by the scene passed in, not by the configuration's.
  SceneOnlyConfig chainless;
  manager.LoadUnityScene(UnityScenes::kScene6, &chainless);
  EXPECT_EQ(Waiting(),
            (std::vector<std::string>{"UnityLoadSceneProcess(scene6)", kDismiss, kComplete}));
  EXPECT_EQ(logCapture.Errors().size(), 1u);
  manager.ResetUnityScene(UnityScenes::kScene6, nullptr);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{kDismiss, kComplete}));
}

// Unlike a scene load, this request is dropped when the waiting queue is cleared, for instance by
// a plain reset.
TEST_F(SceneChainsTest, TheFriendGarageIsACancellableRequest) {
  HoldQueue();
  manager.LoadViewFriendGarage(Vector3{1.0f, 2.0f, 3.0f});
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           "UnityLoadViewFriendGarageProcess(friendgarage_environment, 1.000000, "
                           "2.000000, 3.000000)",
                           kComplete}));
  EXPECT_TRUE(manager.requestQueue().back().CanBeCancelled);
}

// The engine's scenes, loaded through the queue one after another: each load waits for the
// scene controller's announcement before the next request starts.
TEST_F(SceneChainsTest, SceneLoadsRunInTurnThroughTheEngineScenes) {
  struct Loaded : NotificationObserver {
    std::vector<std::string> scenes;
    // Notes the engine's scene at the moment of the announcement, so the list shows both the order
    // of the loads and that each scene was current when announced.
    void On() { scenes.push_back(Engine::Current()->currentScene()); }
  } loaded;
  NSNotificationCenter::DefaultCenter().AddObserver<&Loaded::On>(&loaded,
                                                                 "UnitySceneLoadedNotification");
  const auto bridge = InstallUnityCommManagerSceneBridge();
  UnitySceneBridge::Get().LoadUnityScene(UnityScenes::kWorldMap, nullptr);
  UnitySceneBridge::Get().LoadUnityScene(UnityScenes::kShowroom, nullptr);
  UnitySceneBridge::Get().LoadUnityScene(UnityScenes::kBoot, nullptr);
  // A scene without load steps still makes a request and is recorded at once, before the three
  // loads ahead of it have run.
  UnitySceneBridge::Get().LoadUnityScene(11, nullptr);
  EXPECT_EQ(UnitySceneBridge::Get().CurrentUnityScene(), 11);
  // Four requests were made; the first is already the current one, so three wait.
  EXPECT_EQ(manager.requestQueue().size(), 3u);
  ASSERT_TRUE(RunUntilIdle());
  // Scene 11 loads nothing and so adds no announcement, which also leaves "boot" as the engine's
  // last scene.
  EXPECT_EQ(loaded.scenes, (std::vector<std::string>{"worldmap", "showroom", "boot"}));
  EXPECT_EQ(engine.currentScene(), "boot");
  // The scene-7 chain's showroom step, with no asset manager in this world, said so and let
  // the chain go on.
  const std::vector<std::string> errors = logCapture.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front(), "UnityLoadShowroomProcess: no asset manager; nothing done");

  // Clearing a queue that is already idle must leave it idle.
  UnitySceneBridge::Get().ClearRequestQueue(false);
  EXPECT_FALSE(manager.isBusy());
}

TEST_F(SceneChainsTest, RaceTracksByCityAndBundleMarkers) {
  // With no track passed in, a new one is made and the bundle goes into its main slot, since the
  // name has neither marker.
  auto track = UnityCommManager::LoadRaceTrack(nullptr, Asset("track_Downtown"));
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(AssetName(track->track()), "track_Downtown");
  // The same object comes back: a marked bundle is added to the track given, and the main bundle
  // stays as it was.
  EXPECT_EQ(UnityCommManager::LoadRaceTrack(track, Asset("track_Downtown_open")), track);
  EXPECT_EQ(UnityCommManager::LoadRaceTrack(track, Asset("track_Downtown_extra")), track);
  // The opening marker wins over the extras marker.
  UnityCommManager::LoadRaceTrack(track, Asset("x_extra_open"));
  EXPECT_EQ(AssetName(track->open()), "x_extra_open");
  EXPECT_EQ(AssetName(track->extra()), "track_Downtown_extra");
  EXPECT_EQ(AssetName(track->track()), "track_Downtown");
  // A null asset is accepted and gives back the track it was called with.
  EXPECT_EQ(UnityCommManager::LoadRaceTrack(track, nullptr), track);

  // Each entry assigns a new track to the manager's field and keeps the same pointer in the array.
  // The position is the city number, from 0 for trackLosAngeles to 5 for trackNewYork, so the
  // order must not change. As the tracks are separate objects, comparing pointers is enough to
  // tell a mix-up.
  const std::shared_ptr<RaceTrack> slots[] = {
      manager.trackLosAngeles = std::make_shared<RaceTrack>(),
      manager.trackSydney = std::make_shared<RaceTrack>(),
      manager.trackTokyo = std::make_shared<RaceTrack>(),
      manager.trackLondon = std::make_shared<RaceTrack>(),
      manager.trackRio = std::make_shared<RaceTrack>(),
      manager.trackNewYork = std::make_shared<RaceTrack>()};
  for (int city = 0; city < 6; ++city) {
    manager.CurrentTrackCity = city;
    EXPECT_EQ(manager.CurrentRaceTrack(), slots[city]) << city;
  }
  // Just below the range, just above it and far outside: a city other than 0 to 5 has no track and
  // gives null.
  for (int city : {-1, 6, 30}) {
    manager.CurrentTrackCity = city;
    EXPECT_EQ(manager.CurrentRaceTrack(), nullptr) << city;
  }
  // Static, so it does not depend on the city set above; no race scene was loaded in this test
  // either.
  EXPECT_EQ(UnityCommManager::CurrentRaceScene(), 30);
}

}  // namespace
}  // namespace unityqueue

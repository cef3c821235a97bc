// The client's scenes as the request queue loads them: the scenes with car slots carry a director
// over a tagged camera and their three cars, the race scene names the track layout and carries
// the reset, the boot scene the start-up configuration; the race scene announces itself with its
// level name and value. The track layout loads the current track's extra scenery from a
// loopback host: at once when cached, else after its own download job (other jobs ignored);
// a failed download is logged with its URL, a low-memory device downloads nothing.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/steps/unity_load_race_track_objects_process.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "app/unity/steps/unity_load_scene_process.h"
#include "app/unity/unity_bridge_install.h"
#include "app/unity/unity_helper.h"
#include "app/unity/unity_scenes.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "foundation/device_targeting_util.h"
#include "scene/camera/camera_effects.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/scene_race_director.h"
#include "scene/game_startup_configuration.h"
#include "scene/layout/scene_layouts.h"
#include "scene/reset_race_scene.h"
#include "scene/scene_controller_base.h"
#include "scene/camera/orbit_texts.h"
#include "scene/scene_texts.h"
#include "scene/tracks/race_track.h"
#include "tests/app/scene_steps_fixture.h"

namespace scenesteps {
namespace {

// Scene 30, whose name from UnitySceneToString is "race"; of the scenes tried here it alone names
// a layout and carries the reset.
constexpr UnityScene kRaceScene = 30;

// The bridge's track answers, counting the pushes to the front of the download queue.
struct CountingTrackServices : UnityCommManagerTrackServices {
  // Counts calls before they go on to the base class, so the bridge's own handling still takes
  // place under the count.
  int prioritized = 0;
  void PrioritizeTrackDownload() override {
    ++prioritized;
    UnityCommManagerTrackServices::PrioritizeTrackDownload();
  }
};

// Keeps the latest scene-loaded announcement. It has to exist before the load starts, because an
// announcement posted earlier is not replayed to it.
struct LoadedWitness : NotificationObserver {
  LoadedWitness() {
    NSNotificationCenter::DefaultCenter().AddObserver<&LoadedWitness::On>(
        this, SceneControllerBase::kUnitySceneLoadedNotification);
  }
  void On(const NSNotification& notification) {
    // The pointer form of any_cast yields null for another payload type instead of throwing, so a
    // wrong payload leaves info empty and the tests' ASSERT_TRUE(witness.info) reports it.
    if (const auto* loaded = std::any_cast<SceneLoaded>(&notification.ExtraInfo)) info = *loaded;
  }
  std::optional<SceneLoaded> info;
};

class SceneContentTest : public SceneStepsTest {
 public:
  // The members below are initialised before this body runs, so track, extra and the bridge
  // reference can be used here. The manager is kept across scene loads because the tests go on
  // downloading through it afterwards. City 0 makes trackLosAngeles the current track.
  SceneContentTest() {
    GameObject::DontDestroyOnLoad(manager->gameObject());
    RegisterUnityScenes(engine);
    track->SetExtra(extra);
    bridge.CurrentTrackCity = 0;
    bridge.trackLosAngeles = track;
  }
  // The bridge is shared and the memory override is static, so both outlive the test. Resetting
  // them here works even when an ASSERT has left the test body early.
  ~SceneContentTest() override {
    bridge.trackLosAngeles = nullptr;
    DeviceTargetingUtil::SetLowMemoryOverride(false);
  }

  // Scene 30 through the landed scene-load step; the layout its controller made.
  RaceTrackSceneLayout* LoadRaceScene() {
    // EXPECT is used because ASSERT cannot return from a function with a result. A missing
    // controller or a layout of another type gives null, which callers check; the pointer itself
    // stays owned by the controller's sceneLayout.
    const auto ending = Run(std::make_shared<UnityLoadSceneProcess>(kRaceScene));
    EXPECT_TRUE(RunUntil([&] { return ending->Ended(); }));
    EXPECT_EQ(ending->completions, 1);
    SceneControllerBase* controller = Controller();
    return controller ? dynamic_cast<RaceTrackSceneLayout*>(controller->sceneLayout.get())
                      : nullptr;
  }
  // Looks the controller up by name at each call, so a scene change cannot leave a stale pointer
  // behind; null means there is no such object or component.
  static SceneControllerBase* Controller() {
    GameObject* object = GameObject::Find(std::string(SceneControllerBase::kControllerObjectName));
    return object ? object->GetComponent<SceneControllerBase>() : nullptr;
  }
  // A null result is how the tests tell that the scenery has not been placed.
  static GameObject* Extras() {
    return GameObject::Find(std::string(SceneStepTexts::ExtrasRootName));
  }
  std::string ExtraUrl() const { return AssetToDownload(*extra, false).assetUrl(); }
  // The bundle's one child carries the extra mesh name that the cached test looks up under the
  // placed root. A test that leaves this call out gets a 404 for the same path.
  void ServeExtras() {
    Serve("la_extra", TreeBundle("extra", nlohmann::ordered_json::array(
                                              {{{"name", SceneStepTexts::TrackMeshExtraName}}})));
  }
  // Runs one background job to its end.
  void RunJob(const std::shared_ptr<UnityAsset>& asset) {
    auto job = std::make_shared<AssetToDownload>(*asset, false);
    // With a single attempt a failing download ends the job at once, which the 404 test relies on.
    job->maxAttempts = 1;
    manager->AddPrepAsset(job);
    manager->ExternLoadAssets();
    // A failed ASSERT leaves this helper but not the calling test. The wait ends as soon as the
    // job is marked finished, so a few more frames follow for the work that its end sets off.
    ASSERT_TRUE(RunUntil([&] { return job->finished; }));
    RunFrames(3);
  }

  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  std::shared_ptr<RaceTrack> track = std::make_shared<RaceTrack>();
  std::shared_ptr<UnityAsset> extra = Asset("la_extra", 3);
  CountingTrackServices services;
  // Declared after services, so it is destroyed first and the slot's installation ends while the
  // object it refers to still exists.
  SlotInstallation<RaceTrackServices> installed =
      ServiceSlot<RaceTrackServices>::InstallScoped(services);
};

TEST_F(SceneContentTest, ScenesWithCarSlotsCarryADirectorOverTheTaggedCameraAndTheirCars) {
  struct Case {
    UnityScene scene;
    bool carSlots;
  };
  // The order matters: scene 5 has no slots and comes right after scene 3, so its null director
  // also shows that the previous scene's one is gone.
  const Case cases[] = {{1, false}, {2, true},  {3, true}, {5, false},
                        {7, true},  {10, true}, {30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // A new witness for each pass, so an announcement from the scene before cannot satisfy the
    // checks.
    LoadedWitness witness;
    engine.LoadScene(UnityHelper::UnitySceneToString(c.scene));
    RunFrames(2);
    ASSERT_TRUE(witness.info);
    EXPECT_EQ(witness.info->scene, c.scene);
    EXPECT_EQ(witness.info->levelName, UnityHelper::UnitySceneToString(c.scene));
    SceneControllerBase* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject()->GetComponent<GameStartupConfiguration>() != nullptr,
              c.scene == 1);
    EXPECT_EQ(controller->gameObject()->GetComponent<ResetRaceScene>() != nullptr, c.scene == 30);
    EXPECT_EQ(controller->sceneLayoutName.has_value(), c.scene == 30);
    SceneDirector* director = SceneDirector::Instance();
    // The rest of the pass dereferences the director, so scenes without car slots stop here.
    if (!c.carSlots) {
      EXPECT_EQ(director, nullptr);
      continue;
    }
    ASSERT_NE(director, nullptr);
    GameObject* cameraObject = GameObject::FindWithTag(std::string(SceneTexts::SceneCameraTag));
    ASSERT_NE(cameraObject, nullptr);
    // Compares identity, not just presence: the director must hold the very camera component that
    // sits on the tagged object.
    EXPECT_EQ(director->camera.Get(), cameraObject->GetComponent<Camera>());
    EXPECT_NE(director->GetCameraEffects(), nullptr);
    // The garage's and showroom's orbit cameras take the parked camera onto their pivot.
    if (c.scene == 2 || c.scene == 7) {
      ASSERT_NE(cameraObject->transform()->parent(), nullptr);
      EXPECT_EQ(cameraObject->transform()->parent()->gameObject()->name(),
                OrbitTexts::CameraParentObjectName);
    } else {
      EXPECT_EQ(cameraObject->transform()->position(), SceneControllerBase::kParkedCameraPosition);
    }
    // All three slots are compared with the director's handles, while the controller's own handles
    // are compared below for slots 0 and 1.
    for (int slot = 0; slot < 3; ++slot) {
      GameObject* car = GameObject::Find(std::string(UnityTexts::CarSpriteObjectNames[slot]));
      ASSERT_NE(car, nullptr);
      const Handle<CarSprite>& held =
          slot == 0 ? director->car0 : (slot == 1 ? director->car1 : director->car2);
      EXPECT_EQ(held.Get(), car->GetComponent<CarSprite>());
    }
    EXPECT_EQ(controller->car0.Get(), director->car0.Get());
    EXPECT_EQ(controller->car1.Get(), director->car1.Get());
    ASSERT_NE(director->currentDirection, nullptr);
    // A scene starts with a do-nothing direction instead of a null one, so currentDirection can be
    // used before a race direction is set.
    EXPECT_EQ(director->currentDirection->ClassName(), "EmptySceneDirection");
  }
}

TEST_F(SceneContentTest, CachedExtraSceneryIsPlacedWithTheRaceScene) {
  ServeExtras();
  // Must come before the scene load, since the layout decides while loading whether it has to wait
  // for a download.
  Precache(*extra);
  LoadedWitness witness;
  RaceTrackSceneLayout* layout = LoadRaceScene();
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(witness.info);
  EXPECT_EQ(witness.info->levelName, "race");
  EXPECT_EQ(witness.info->scene, kRaceScene);
  EXPECT_FALSE(layout->waiting());
  EXPECT_EQ(layout->extraAssetUrl, ExtraUrl());
  // Even cached scenery needs some frames to appear, so waiting() can be false before the object
  // exists.
  ASSERT_TRUE(RunUntil([] { return Extras() != nullptr; }));
  EXPECT_NE(Extras()->transform()->Find(std::string(SceneStepTexts::TrackMeshExtraName)), nullptr);
  EXPECT_EQ(host.RequestsFor(Path("la_extra")), 1u);  // the precache only
  EXPECT_EQ(services.prioritized, 0);
}

TEST_F(SceneContentTest, UncachedExtraSceneryWaitsForItsOwnJob) {
  ServeExtras();
  RaceTrackSceneLayout* layout = LoadRaceScene();
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->waiting());
  // An uncached extra is pushed to the front of the download queue once, during the scene load.
  EXPECT_EQ(services.prioritized, 1);
  // Another bundle, and this one at another version, end nothing.
  Serve("other_extra", TreeBundle("other"));
  RunJob(Asset("other_extra", 3));
  // Same bundle name, but version 2 where the layout wants 3: the job must match in version as
  // well as name to end the wait.
  RunJob(Asset("la_extra", 2));
  EXPECT_TRUE(layout->waiting());
  EXPECT_EQ(Extras(), nullptr);
  RunJob(extra);
  EXPECT_FALSE(layout->waiting());
  ASSERT_TRUE(RunUntil([] { return Extras() != nullptr; }));
}

TEST_F(SceneContentTest, FailedExtraDownloadIsLoggedWithItsUrl) {
  // Nothing is served for la_extra here, so the layout starts waiting as usual and the failure
  // comes from the job run below.
  RaceTrackSceneLayout* layout = LoadRaceScene();  // the host answers 404
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->waiting());
  RunJob(extra);
  // A failed job ends the wait just as a successful one does; what differs is the log entry and
  // the absent scenery.
  EXPECT_FALSE(layout->waiting());
  EXPECT_TRUE(Logged(std::string(SceneTexts::TrackAssetFailedLog) + ExtraUrl()));
  EXPECT_EQ(Extras(), nullptr);
}

TEST_F(SceneContentTest, LowMemoryDeviceDownloadsNoExtraScenery) {
  ServeExtras();
  // Set before the scene loads, because the layout has already made its choice when LoadRaceScene
  // returns. The bundle is being served, so a count of zero requests is due to the override and
  // not to a missing file.
  DeviceTargetingUtil::SetLowMemoryOverride(true);
  RaceTrackSceneLayout* layout = LoadRaceScene();
  ASSERT_NE(layout, nullptr);
  EXPECT_FALSE(layout->waiting());
  EXPECT_TRUE(layout->extraAssetUrl.empty());
  // Gives a delayed request the chance to show up before the counts are read.
  RunFrames(5);
  EXPECT_EQ(host.RequestsFor(Path("la_extra")), 0u);
  EXPECT_EQ(services.prioritized, 0);
  EXPECT_EQ(Extras(), nullptr);
}

// The sample track's objects, placed by the bridge's track steps in scene 30, carry the race
// and results directions through the installed race-scene director.
TEST_F(SceneContentTest, TheSampleTrackStagesTheRaceAndTheResults) {
  std::ifstream in(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "race_track.bundle",
                   std::ios::binary);
  Serve("la_track", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  track->SetTrack(Asset("la_track", 5));
  Precache(*track->track());
  // Without an extra the race scene has no scenery download to wait for, which leaves the track
  // steps as the subject.
  track->SetExtra(nullptr);
  LoadRaceScene();
  // The track must be placed before the objects step, which looks for its meshes and cameras. That
  // step takes no argument and fills in the bridge's current track, the one given here.
  const auto placed = Run(std::make_shared<UnityLoadRaceTrackProcess>(track));
  ASSERT_TRUE(RunUntil([&] { return placed->Ended(); }));
  ASSERT_EQ(placed->completions, 1);
  const auto named = Run(std::make_shared<UnityLoadRaceTrackObjectsProcess>());
  RunFrames(2);
  ASSERT_EQ(named->completions, 1);
  ASSERT_NE(track->trackMesh(), nullptr);
  ASSERT_NE(track->introOutroMesh(), nullptr);
  ASSERT_NE(track->carTrailer(), nullptr);
  ASSERT_NE(track->outroCar(), nullptr);
  ASSERT_NE(track->introCamera(), nullptr);
  ASSERT_NE(track->outroCamera(), nullptr);
  ASSERT_NE(track->mainCamera(), nullptr);

  // The returned installation must stay in a local variable: the race director is in the service
  // slot for as long as it lives.
  const auto sceneDirector = InstallSceneRaceDirector();
  RaceSceneDirector& scene = ServiceSlot<RaceSceneDirector>::Get();
  scene.SetPlayerRacingSceneDirection();
  RunFrames(1);
  SceneDirector* director = SceneDirector::Instance();
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(director->currentDirection->ClassName(), "PlayerRacingRaceSceneDirection");
  EXPECT_TRUE(track->trackMesh()->gameObject()->activeSelf());
  EXPECT_FALSE(track->introOutroMesh()->gameObject()->activeSelf());
  EXPECT_FALSE(track->outroCamera()->gameObject()->activeSelf());

  bridge.CurrentTrackCity = 1;  // a city whose results area is not on the main track
  bridge.trackSydney = track;
  // The winner is named before the results direction is set, because that direction places the
  // winning car; here car1 ends up at x 2, z 675.
  scene.SetWinningCar(RaceSceneDirector::Lane::Car1);
  scene.SetResultsSceneDirection(false);
  RunFrames(1);
  EXPECT_EQ(director->currentDirection->ClassName(), "ResultsRaceSceneDirection");
  EXPECT_FALSE(track->trackMesh()->gameObject()->activeSelf());
  EXPECT_TRUE(track->introOutroMesh()->gameObject()->activeSelf());
  EXPECT_TRUE(track->outroCamera()->gameObject()->activeSelf());
  const Vector3 winner = director->car1->transform()->position();
  EXPECT_FLOAT_EQ(winner.x, 2.0f);
  EXPECT_FLOAT_EQ(winner.z, 675.0f);
  EXPECT_EQ(GameObject::Find("RaceCameraHolder"), nullptr);
  // The fixture's destructor does not clear this slot, so it is done by hand. The checks since it
  // was set are EXPECTs, which do not return early and skip the reset.
  bridge.trackSydney = nullptr;
  bridge.CurrentTrackCity = 0;
}

// With no current track the layout is still created, but it neither waits nor moves anything up
// the download queue.
TEST_F(SceneContentTest, WithoutACurrentTrackTheRaceSceneLoadsPlain) {
  bridge.trackLosAngeles = nullptr;
  RaceTrackSceneLayout* layout = LoadRaceScene();
  ASSERT_NE(layout, nullptr);
  EXPECT_FALSE(layout->waiting());
  EXPECT_EQ(services.prioritized, 0);
}

}  // namespace
}  // namespace scenesteps

// A city's race track from a loopback host into the race scene: the track bundle (cached, fetched,
// failing), its named objects by name and path, the race and intro phases, and the opening that
// plays once per city for 4.0 s of game time with the user-interface root hidden.
#include "app/unity/steps/race_track_intro_process.h"
#include "app/unity/steps/race_track_opening_script.h"
#include "app/unity/steps/race_track_race_process.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/steps/unity_load_race_track_objects_process.h"
#include "app/unity/steps/unity_load_race_track_opening_process.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "engine/audio_listener.h"
#include "engine/camera.h"
#include "engine/localization.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "net/juv_network_constants.h"
#include "player/user_data_manager.h"
#include "scene/camera/camera_effects.h"
#include "scene/tracks/race_track.h"
#include "tests/app/scene_steps_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace scenesteps {
namespace {

namespace T = SceneStepTexts;

// Fixture that makes one empty track the bridge's track for city 0. Tests give it a bundle with
// SetTrack or SetOpen, run a step on the chain, and read the outcome from the ending's completion
// and abort counts and from the scene. The bridge is a shared instance that outlives each test, so
// the destructor clears what the constructor set, or the next test would find this track.
class TrackTest : public SceneStepsTest {
 public:
  TrackTest() {
    bridge.CurrentTrackCity = 0;
    // The objects step and the phase steps are created without a track. They reach this one
    // through the bridge and its current city, so checks on `track` see what they did.
    bridge.trackLosAngeles = track;
  }
  ~TrackTest() override {
    bridge.trackLosAngeles = nullptr;
    bridge.CurrentTrackCity = 0;
  }
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  std::shared_ptr<RaceTrack> track = std::make_shared<RaceTrack>();
};

TEST_F(TrackTest, CachedTrackIsPlacedUnderTheTrackRootWithoutADownload) {
  const auto asset = Asset("la_track", 5);
  // The bundle must be served before Precache, which makes the one request counted at the end.
  Serve("la_track", TreeBundle("track", nlohmann::ordered_json::array({{{"name", "Road"}}})));
  Precache(*asset);
  track->SetTrack(asset);
  const auto step = std::make_shared<UnityLoadRaceTrackProcess>(track);
  const auto ending = Run(step);
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  GameObject* root = GameObject::Find(std::string(T::TrackRootName));
  ASSERT_NE(root, nullptr);
  // Looking up the child as well shows that the bundle's own tree was placed, not just an empty
  // root with the right name.
  EXPECT_NE(root->transform()->Find("Road"), nullptr);
  EXPECT_EQ(host.RequestsFor(Path("la_track")), 1u);  // the precache only
}

TEST_F(TrackTest, UncachedTrackWaitsForItsOwnJob) {
  const auto asset = Asset("la_track", 5);
  Serve("la_track", TreeBundle("track"));
  track->SetTrack(asset);
  const auto step = std::make_shared<UnityLoadRaceTrackProcess>(track);
  const auto ending = Run(step);
  RunFrames(3);
  // Nothing fetches it (no track priority without static data): the step waits.
  EXPECT_FALSE(ending->Ended());
  // A job of the same URL at another version is not this one.
  manager->AddPrepAsset(std::make_shared<AssetToDownload>(*Asset("la_track", 4), false));
  // Same name and version 5, so this is the job the step waits for. The version 4 job queued
  // before it must not end the step.
  manager->AddPrepAsset(std::make_shared<AssetToDownload>(*asset, false));
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  EXPECT_NE(GameObject::Find(std::string(T::TrackRootName)), nullptr);
}

TEST_F(TrackTest, TrackJobThatFailsLogsItsUrlAndAborts) {
  const auto asset = Asset("missing_track", 5);  // answered 404
  track->SetTrack(asset);
  const auto step = std::make_shared<UnityLoadRaceTrackProcess>(track);
  const auto ending = Run(step);
  // The step gets a frame before its job exists, so it meets the failure while waiting rather than
  // at its start.
  engine.RunFrame();
  auto job = std::make_shared<AssetToDownload>(*asset, false);
  // With one attempt allowed, the first 404 is final and the job fails without going through
  // retries.
  job->maxAttempts = 1;
  manager->AddPrepAsset(job);
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->aborts, 1);
  EXPECT_TRUE(Logged(std::string(T::TrackNotLoadedLog) + step->assetURL));
  EXPECT_EQ(GameObject::Find(std::string(T::TrackRootName)), nullptr);
}

TEST_F(TrackTest, AbortedTrackStepLeavesTheDownloadsAlone) {
  const auto asset = Asset("la_track", 5);
  Serve("la_track", TreeBundle("track"));
  track->SetTrack(asset);
  const auto ending = Run(std::make_shared<UnityLoadRaceTrackProcess>(track));
  RunFrames(2);
  // The abort goes through the chain, the way a running step is stopped from outside, and not
  // through the step itself.
  chain->ClearAllChildProcessesAndAbortRunningOnes();
  // Its job finishes after the abort: the step no longer hears it and places nothing.
  const auto job = std::make_shared<AssetToDownload>(*asset, false);
  manager->AddPrepAsset(job);
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return job->finished; }));
  // These extra frames leave room for a late placement to show up. Checking right after the job
  // finished could miss one that happens a frame later.
  RunFrames(5);
  EXPECT_TRUE(job->loaded);
  EXPECT_EQ(GameObject::Find(std::string(T::TrackRootName)), nullptr);
  EXPECT_EQ(ending->completions, 0);
}

TEST_F(TrackTest, TrackStepWithoutATrackBundleLogsAndCompletes) {
  // Two ways to have no bundle: no track at all, and a track on which SetTrack was never called.
  // Both must complete, because a step that kept waiting would hold up the chain.
  for (std::shared_ptr<RaceTrack> given :
       {std::shared_ptr<RaceTrack>(), std::make_shared<RaceTrack>()}) {
    const auto ending = Run(std::make_shared<UnityLoadRaceTrackProcess>(given));
    RunFrames(2);
    EXPECT_EQ(ending->completions, 1);
  }
  EXPECT_TRUE(Logged(std::string(T::NoTrackLog)));
}

// The scene of a placed track and its extras, built as the bundles would leave it.
struct TrackScene {
  // The nesting matters, since some objects are looked up by path: the trailer sits under the
  // intro and outro mesh, and both cameras sit under "Cameras" rather than directly under the
  // root. The main camera stays outside the track and is recognised by its tag.
  TrackScene() {
    root = GameObject::Create(std::string(T::TrackRootName));
    trackMesh = Child(root, T::TrackMeshName);
    introOutro = Child(root, T::IntroOutroMeshName);
    trailer = Child(introOutro, T::CarTrailerName);
    introCar = Child(root, T::IntroCarName);
    outroCar = Child(root, T::OutroCarName);
    GameObject* cameras = Child(root, "Cameras");
    introCamera = Child(cameras, "IntroCamera");
    outroCamera = Child(cameras, "OutroCamera");
    introCar->transform()->localPosition = Vector3{1.5f, 0.0f, 12.0f};
    mainCamera = GameObject::Create("Main Camera");
    mainCamera->SetTag("MainCamera");
    mainCamera->AddComponent<Camera>();
    mainCamera->AddComponent<AudioListener>();
  }
  // The extras have a root of their own beside the track root, and that root is what makes a track
  // count as having extras. With false, introOutroExtra stays null, so callers must not read
  // through it.
  void AddExtras(bool withIntroOutro) {
    extras = GameObject::Create(std::string(T::ExtrasRootName));
    trackMeshExtra = Child(extras, T::TrackMeshExtraName);
    if (withIntroOutro) introOutroExtra = Child(extras, T::IntroOutroMeshExtraName);
  }
  // Out of the way of the next scene's look-ups by name and of Camera::main().
  void Retire() {
    // The objects are renamed, not destroyed, so pointers to them stay usable. `extras` is null
    // when AddExtras was not called, hence the check. The children keep their names.
    for (GameObject* o : {root, mainCamera, extras}) {
      if (o) o->SetName("old");
    }
    // Without clearing the tag, two cameras would be tagged as main in the next round and the
    // look-up could return the old one.
    mainCamera->SetTag("");
  }
  static GameObject* Child(GameObject* parent, std::string_view name) {
    GameObject* child = GameObject::Create(std::string(name));
    child->transform()->SetParent(parent->transform());
    return child;
  }
  // Plain pointers that own nothing. The struct has no destructor, so the objects stay in the
  // scene after a TrackScene goes out of scope, and loops that build several scenes must call
  // Retire at the end of each round.
  GameObject *root, *trackMesh, *introOutro, *trailer, *introCar, *outroCar, *introCamera,
      *outroCamera;
  GameObject* mainCamera;
  GameObject* extras = nullptr;
  GameObject* trackMeshExtra = nullptr;
  GameObject* introOutroExtra = nullptr;
};

TEST_F(TrackTest, TrackObjectsAreFoundByNameAndPath) {
  TrackScene scene;
  scene.AddExtras(true);
  const auto ending = Run(std::make_shared<UnityLoadRaceTrackObjectsProcess>());
  RunFrames(2);
  EXPECT_EQ(ending->completions, 1);
  EXPECT_EQ(track->trackMesh(), scene.trackMesh->transform());
  EXPECT_EQ(track->introOutroMesh(), scene.introOutro->transform());
  EXPECT_EQ(track->introCar(), scene.introCar->transform());
  EXPECT_EQ(track->outroCar(), scene.outroCar->transform());
  EXPECT_EQ(track->introCamera(), scene.introCamera->transform());
  EXPECT_EQ(track->outroCamera(), scene.outroCamera->transform());
  EXPECT_EQ(track->carTrailer(), scene.trailer->transform());
  EXPECT_EQ(track->mainCamera(), scene.mainCamera->transform());
  EXPECT_TRUE(track->hasExtras());
  EXPECT_EQ(track->trackMeshExtra(), scene.trackMeshExtra->transform());
  EXPECT_EQ(track->introOutroMeshExtra(), scene.introOutroExtra->transform());
}

// No TrackScene is built here, so both root look-ups come back empty. The two values set
// beforehand show the difference: the mesh must survive the step, while the extras flag must be
// turned from true to false.
TEST_F(TrackTest, WithoutTheRootsTheTrackKeepsItsObjectsAndHasNoExtras) {
  GameObject* earlier = GameObject::Create("EarlierMesh");
  track->SetTrackMesh(earlier->transform());
  track->SetHasExtras(true);
  const auto ending = Run(std::make_shared<UnityLoadRaceTrackObjectsProcess>());
  RunFrames(2);
  EXPECT_EQ(ending->completions, 1);
  EXPECT_EQ(track->trackMesh(), earlier->transform());
  EXPECT_FALSE(track->hasExtras());
}

TEST_F(TrackTest, RacePhaseSwitchesMeshesAndCamerasAndLeavesMissingExtrasAlone) {
  // The round without extras comes first, while the track has never held an extra mesh. The race
  // step then has only null extras to deal with and must still complete.
  for (bool extras : {false, true}) {
    SCOPED_TRACE(extras);
    TrackScene scene;
    if (extras) scene.AddExtras(true);
    // The objects step has to run before the race step, which works on the transforms stored in
    // the track. In the second round it also replaces those of the retired scene.
    Run(std::make_shared<UnityLoadRaceTrackObjectsProcess>());
    RunFrames(2);
    // What the race phase should switch on is switched off first, so the checks below prove a
    // change and not just the state the objects were created in.
    scene.trackMesh->SetActive(false);
    if (extras) {
      scene.trackMeshExtra->SetActive(false);
    }
    scene.mainCamera->GetComponent<Camera>()->SetEnabled(false);
    scene.mainCamera->GetComponent<AudioListener>()->SetEnabled(false);
    const auto ending = Run(std::make_shared<RaceTrackRaceProcess>());
    RunFrames(2);
    EXPECT_EQ(ending->completions, 1);
    EXPECT_TRUE(scene.trackMesh->activeSelf());
    EXPECT_FALSE(scene.introOutro->activeSelf());
    EXPECT_FALSE(scene.introCamera->activeSelf());
    EXPECT_FALSE(scene.outroCamera->activeSelf());
    EXPECT_TRUE(scene.mainCamera->GetComponent<Camera>()->enabled());
    EXPECT_TRUE(scene.mainCamera->GetComponent<AudioListener>()->enabled());
    if (extras) {
      EXPECT_TRUE(scene.trackMeshExtra->activeSelf());
      EXPECT_FALSE(scene.introOutroExtra->activeSelf());
    }
    scene.Retire();
  }
}

TEST_F(TrackTest, IntroHidesTheTrackOnlyOutsideLosAngelesLondonAndNewYork) {
  struct City {
    int city;
    bool hides;
  };
  // Cities 0, 3 and 5 keep the track visible during the intro; 1, 2 and 4 hide it. For city 4,
  // `hides` is true, so trackMesh and trackMeshExtra must both be inactive after Init.
  const City cities[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}};
  for (const City& c : cities) {
    SCOPED_TRACE(c.city);
    TrackScene scene;
    scene.AddExtras(true);
    scene.mainCamera->AddComponent<CameraEffects>();
    bridge.CurrentTrackCity = c.city;
    // All six cities share the one track, so whichever number the round sets, the steps find the
    // scene built in that round.
    bridge.trackLosAngeles = bridge.trackSydney = bridge.trackTokyo = bridge.trackLondon =
        bridge.trackRio = bridge.trackNewYork = track;
    Run(std::make_shared<UnityLoadRaceTrackObjectsProcess>());
    RunFrames(2);
    // The intro's own objects start switched off, so finding them active afterwards is the work of
    // Init.
    scene.introOutro->SetActive(false);
    scene.introCamera->SetActive(false);
    scene.introOutroExtra->SetActive(false);
    GameObject* shotCamera = GameObject::Create("ShotCamera");
    Camera* camera = shotCamera->AddComponent<Camera>();

    RaceTrackIntroProcess intro;
    // Init is called directly, with no chain and no frame in between, so every check below is
    // about what Init does at once. The three null arguments must be accepted.
    intro.Init(camera, nullptr, nullptr, nullptr);
    EXPECT_EQ(scene.trackMesh->activeSelf(), !c.hides);
    EXPECT_EQ(scene.trackMeshExtra->activeSelf(), !c.hides);
    // The camera passed in is switched off along with the main one, which leaves the view to the
    // intro camera.
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(scene.mainCamera->GetComponent<Camera>()->enabled());
    EXPECT_FALSE(scene.outroCamera->activeSelf());
    EXPECT_TRUE(scene.introOutro->activeSelf());
    EXPECT_TRUE(scene.introCamera->activeSelf());
    EXPECT_TRUE(scene.introOutroExtra->activeSelf());
    EXPECT_NE(intro.cameraEffects.Get(), nullptr);
    scene.Retire();
  }
  // The fixture's destructor resets only the Los Angeles entry. The other five have to be cleared
  // here, or the shared bridge would carry this track into later tests.
  bridge.trackSydney = bridge.trackTokyo = bridge.trackLondon = bridge.trackRio =
      bridge.trackNewYork = nullptr;
}

// Adds the user-interface root that the opening hides and shows, and a served but not yet cached
// opening bundle. The base constructor runs first, so the track is already in the bridge when
// SetOpen is called. Tests that need the bundle in the cache call Precache themselves; the others
// leave the step waiting for a job.
class OpeningTest : public TrackTest {
 public:
  OpeningTest() {
    uiRoot = GameObject::Create(NavigationCommander::kUIRootName);
    uiRoot->AddComponent<UIRoot>()->manualHeight = 720;
    TrackScene::Child(uiRoot, NavigationCommander::kCameraChildName)->AddComponent<UICamera>();
    TrackScene::Child(uiRoot, NavigationCommander::kMenuRootChildName);
    RegisterUserInterfaceScreens();
    RegisterAlertViews();
    // FindRoot must come after the root, its camera child and its menu child exist, since it looks
    // for them in the scene.
    NavigationCommander::SharedInstance().FindRoot();
    open = Asset("la_open", 2);
    Serve("la_open", TreeBundle("opening"));
    track->SetOpen(open);
  }
  std::shared_ptr<UnityAsset> open;
  GameObject* uiRoot = nullptr;
};

TEST_F(OpeningTest, OpeningPlaysFourSecondsOfGameTimeOnceThenTheCityIsVisited) {
  Precache(*open);
  const auto step = std::make_shared<UnityLoadRaceTrackOpeningProcess>(track);
  const auto ending = Run(step);
  RaceTrackOpeningScript* script = nullptr;
  // The opening is placed some frames after the step starts, so the test polls for the object and
  // then for its script. Both may be missing on a given frame, and `script` is reset to null each
  // time.
  ASSERT_TRUE(RunUntil([&] {
    GameObject* opening = GameObject::Find(std::string(T::OpeningObjectName));
    script = opening ? opening->GetComponent<RaceTrackOpeningScript>() : nullptr;
    return script != nullptr;
  }));
  EXPECT_FALSE(uiRoot->activeSelf());
  // The script starts on the next frame; the 4.0 s count from there.
  engine.RunFrame();
  const double started = engine.time();
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  // The step can only end on a frame, so it may overrun by up to one. If the frames fall just
  // short of 4.0 s, the next one ends it, less than kFrame late; the 1e-9 absorbs rounding in the
  // summed time.
  EXPECT_NEAR(engine.time() - started, T::OpeningSeconds, kFrame + 1e-9);
  EXPECT_EQ(ending->completions, 1);
  EXPECT_TRUE(uiRoot->activeSelf());
  // The index is the bridge's current city, which the fixture set to 0.
  EXPECT_TRUE(UserDataManager::SharedInstance().TrackVisited[0]);

  // A second visit: done at once, no bundle placed again.
  GameObject::Find(std::string(T::OpeningObjectName))->SetName("first");
  const auto again = Run(std::make_shared<UnityLoadRaceTrackOpeningProcess>(track));
  RunFrames(2);
  EXPECT_EQ(again->completions, 1);
  EXPECT_EQ(GameObject::Find(std::string(T::OpeningObjectName)), nullptr);
}

TEST_F(OpeningTest, EveryWayOutShowsTheUserInterfaceRootAgain) {
  // Each case prepares the track and builds its own step through `run`. `visited` is the expected
  // flag for city 0 afterwards. It is true even when the opening object cannot be found, so a
  // bundle that arrived counts as a visit, while a missing bundle, a failed download and an abort
  // do not.
  struct Case {
    const char* name;
    std::function<void(OpeningTest&, std::shared_ptr<AbstractProcess>&)> run;
    bool visited;
  };
  const Case cases[] = {
      {"no opening bundle",
       [](OpeningTest& t, auto& step) {
         t.track->SetOpen(nullptr);
         step = std::make_shared<UnityLoadRaceTrackOpeningProcess>(t.track);
       },
       false},
      {"opening object not found",
       [](OpeningTest& t, auto& step) {
         t.Precache(*t.open);
         step = std::make_shared<UnityLoadRaceTrackOpeningProcess>(t.track);
       },
       true},
      {"download failed",
       [](OpeningTest& t, auto& step) {
         t.open = Asset("missing_open", 2);
         t.track->SetOpen(t.open);
         step = std::make_shared<UnityLoadRaceTrackOpeningProcess>(t.track);
       },
       false},
      {"aborted",
       [](OpeningTest& t, auto& step) {
         t.open = Asset("never_open", 2);
         t.track->SetOpen(t.open);
         step = std::make_shared<UnityLoadRaceTrackOpeningProcess>(t.track);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case leaves the flag set, and a visited city would make the next step complete at
    // once without reaching its own way out.
    UserDataManager::SharedInstance().TrackVisited = {};
    // The last two cases replace `open`, and the first clears the track's opening, so both are put
    // back before each round.
    open = Asset("la_open", 2);
    track->SetOpen(open);
    std::shared_ptr<AbstractProcess> step;
    c.run(*this, step);
    // Something hid the root before the step: every way out shows it again.
    uiRoot->SetActive(false);
    const std::string name = c.name;
    // The placed opening is renamed before the step looks for it.
    struct Renamer : NotificationObserver {
      void On(const NSNotification& n) {
        // The pointer form of any_cast yields null when the payload is of another type, so such
        // notifications are ignored instead of throwing.
        if (auto* const* o = std::any_cast<GameObject*>(&n.ExtraInfo)) (*o)->SetName("renamed");
      }
    } renamer;
    // The observer is added before the step runs, so it can rename the object between its
    // placement and the step's look-up.
    if (name == "opening object not found") {
      NSNotificationCenter::DefaultCenter().AddObserver<&Renamer::On>(&renamer,
                                                                      SceneAssetLoadedNotification);
    }
    const auto ending = Run(step);
    if (name == "download failed") {
      RunFrames(1);
      // `open` is by now the asset the case put in place, so this job matches the URL and version
      // the step waits for.
      auto job = std::make_shared<AssetToDownload>(*open, false);
      job->maxAttempts = 1;
      manager->AddPrepAsset(job);
      manager->ExternLoadAssets();
    }
    if (name == "aborted") {
      // No job is ever queued for this bundle, so the step is still waiting when the abort comes.
      RunFrames(2);
      chain->ClearAllChildProcessesAndAbortRunningOnes();
    } else {
      ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
    }
    EXPECT_TRUE(uiRoot->activeSelf());
    EXPECT_EQ(UserDataManager::SharedInstance().TrackVisited[0], c.visited);
  }
}

TEST_F(OpeningTest, CachedBundleThatPlacesNothingStillEndsTrackAndOpeningSteps) {
  for (const bool opening : {false, true}) {
    SCOPED_TRACE(opening ? "opening" : "track");
    UserDataManager::SharedInstance().TrackVisited = {};
    const auto asset = Asset(opening ? "flat_open" : "flat_track", 3);
    // This bundle downloads and caches normally but holds a material and no object to place. The
    // steps must not wait for an object that will never appear.
    Serve(asset->Filename(), MaterialBundle("flat"));
    Precache(*asset);
    std::shared_ptr<AbstractProcess> step;
    if (opening) {
      track->SetOpen(asset);
      step = std::make_shared<UnityLoadRaceTrackOpeningProcess>(track);
    } else {
      track->SetTrack(asset);
      step = std::make_shared<UnityLoadRaceTrackProcess>(track);
    }
    const auto ending = Run(step);
    ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
    EXPECT_EQ(ending->completions, 1);
    EXPECT_TRUE(Logged("Scene bundle has no object to place: "));
    EXPECT_TRUE(uiRoot->activeSelf());
  }
}

TEST_F(OpeningTest, AssetManagerGoneWhenTheBundleArrivesLogsAndCompletes) {
  for (const bool opening : {false, true}) {
    SCOPED_TRACE(opening ? "opening" : "track");
    // The first round destroys the manager, so the second needs a new one. The fixture's `manager`
    // is updated too, because it is the pointer destroyed further down.
    if (!AssetManager::Instance()) {
      manager = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    }
    const auto asset = Asset(opening ? "late_open" : "late_track", 3);
    // Held by the base type both steps share, since the test calls AssetLoaded on it directly.
    std::shared_ptr<UnityBundleWaitProcess> step;
    if (opening) {
      track->SetOpen(asset);
      step = std::make_shared<UnityLoadRaceTrackOpeningProcess>(track);
    } else {
      track->SetTrack(asset);
      step = std::make_shared<UnityLoadRaceTrackProcess>(track);
    }
    const auto ending = Run(step);
    RunFrames(2);
    ASSERT_FALSE(ending->Ended());
    // Immediate destruction clears the instance now, so the step finds no manager when the job is
    // handed to it on the next lines.
    GameObject::DestroyImmediate(manager->gameObject());
    ASSERT_EQ(AssetManager::Instance(), nullptr);
    // The opening hides the root while it plays: it shows it again on this way out too.
    if (opening) uiRoot->SetActive(false);
    auto job = std::make_shared<AssetToDownload>(*asset, false);
    // With no manager left to run the job, it is marked as loaded by hand and passed to the step
    // as a finished download.
    job->loaded = true;
    step->AssetLoaded(job);
    // No frame runs after AssetLoaded, so the step has to complete inside that call.
    EXPECT_EQ(ending->completions, 1);
    EXPECT_TRUE(Logged("Asset bundle job run without an asset manager: " + step->assetURL));
    EXPECT_TRUE(uiRoot->activeSelf());
  }
}

TEST_F(OpeningTest, FailedOpeningDownloadShowsOneRestartAlertWhoseButtonReloads) {
  // The alert's texts are looked up by key, so known strings are set first for comparison below.
  Localization::Set("CAR_LOAD_FAILED_MESSAGE", "The race could not be loaded.");
  Localization::Set("RESTART_BUTTON", "Restart");
  struct Reloads : NotificationObserver {
    int count = 0;
    void On() { ++count; }
  } reloads;
  NSNotificationCenter::DefaultCenter().AddObserver<&Reloads::On>(
      &reloads, JUVNetworkConstants::ReloadAppNotification);
  open = Asset("missing_open", 2);
  track->SetOpen(open);
  const auto ending = Run(std::make_shared<UnityLoadRaceTrackOpeningProcess>(track));
  engine.RunFrame();
  auto job = std::make_shared<AssetToDownload>(*open, false);
  job->maxAttempts = 1;
  manager->AddPrepAsset(job);
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->aborts, 1);
  std::vector<JUVAlertView*> alerts;
  // The screen stack's popups may be of several kinds; the cast keeps just the alerts. One failed
  // job must yield exactly one.
  for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
    if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
  }
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts.front()->Message, "The race could not be loaded.");
  EXPECT_EQ(alerts.front()->SubmitTitle, "Restart");
  // The failure alone must not reload anything. The count goes from 0 to 1 only through the tap.
  EXPECT_EQ(reloads.count, 0);
  // Its only button.
  EXPECT_TRUE(testsupport::TapWidget(engine, alerts.front()->SubmitButton));
  EXPECT_EQ(reloads.count, 1);
}

TEST_F(OpeningTest, CityOutsideTheSixPlaysWithoutBeingCounted) {
  Precache(*open);
  // TrackVisited has six entries, 0 to 5, so 6 is the first number past its end. The opening still
  // plays, because the step was given its track directly, but no flag may be written. Comparing
  // the whole array shows that no other city was marked instead.
  bridge.CurrentTrackCity = 6;
  const auto ending = Run(std::make_shared<UnityLoadRaceTrackOpeningProcess>(track));
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  EXPECT_EQ(UserDataManager::SharedInstance().TrackVisited, (std::array<bool, 6>{}));
}

}  // namespace
}  // namespace scenesteps

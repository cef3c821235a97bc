// The environment steps (garage, showroom, friend garage) place their bundles from a loopback
// host as the scene needs them and keep the garage and showroom as the bridge's environment; the
// mystery-box crates wait for a cached or fetched bundle and for the splash image; the overlay
// step hands the scene back to the screens.
#include <any>

#include "app/unity/steps/dismiss_unity_overlay_process.h"
#include "app/unity/steps/mystery_box_asset_slots.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/steps/unity_load_garage_process.h"
#include "app/unity/steps/unity_load_mystery_box_assets_process.h"
#include "app/unity/steps/unity_load_showroom_process.h"
#include "app/unity/steps/unity_load_view_friend_garage_process.h"
#include "engine/layer_mask.h"
#include "engine/settings.h"
#include "model/extra_login_info.h"
#include "tests/app/scene_steps_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/test_images.h"
#include "ui/screens/app_delegate_ui.h"

namespace scenesteps {
namespace {

// Loads bundles through the environment and mystery-box steps and checks what lands in the scene,
// what the bridge keeps and which notifications go out. Most tests serve or withhold a bundle,
// start the step with Run and turn frames until its Ending record fills. Posts records the watched
// notifications, so payloads can be examined after the step is over. MysteryBoxTest also fills the
// shared MysteryBoxAssets hooks, which supply the material names and the optional splash screen,
// and clears them afterwards.
struct Posts : NotificationObserver {
  std::vector<std::string> names;
  std::vector<std::any> objects;
  // The centre is given this object's address, so a Posts must stay where it was built while it
  // listens.
  explicit Posts(std::initializer_list<std::string_view> watched) {
    for (std::string_view name : watched) {
      NSNotificationCenter::DefaultCenter().AddObserver<&Posts::On>(this, name);
    }
  }
  // Both lists grow together, so the payload of names[i] is objects[i]; the splash test relies on
  // this to find its texture.
  void On(const NSNotification& n) {
    names.push_back(n.Name);
    objects.push_back(n.ExtraInfo);
  }
};

TEST_F(SceneStepsTest, EnvironmentStepsPlaceTheirBundleAndOnlyGarageAndShowroomKeepIt) {
  // Gives layer 12 the friend garage's layer name before the step runs; the friend case then
  // expects its objects on layer 12.
  Settings::Set("layer.12", std::string(SceneStepTexts::FriendGarageLayerName));
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AbstractProcess>(std::shared_ptr<UnityAsset>)> make;
    std::string objectName;
    Vector3 position;
    int layer;  // of the placed root
    // Whether the bridge should hold the placed object afterwards; for the friend garage it must
    // stay empty.
    bool kept;
  };
  const Vector3 friendAt{4.0f, 0.0f, -3.0f};
  const std::vector<Case> cases = {
      {"garage",
       [](auto a) { return std::make_shared<UnityLoadGarageProcess>(a); },
       "Environment",
       {0.0f, 0.0f, 2.5f},
       0,
       true},
      {"showroom",
       [](auto a) { return std::make_shared<UnityLoadShowroomProcess>(a); },
       "Environment",
       {0.0f, 0.0f, 0.0f},
       0,
       true},
      {"friend",
       [&](auto a) { return std::make_shared<UnityLoadViewFriendGarageProcess>(a, friendAt); },
       "FriendGarageEnvironment", friendAt, 12, false},
  };
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, or the showroom's object would still be held when the friend case
    // expects null.
    bridge.environmentObject = {};
    const std::string file = std::string(c.name) + "_environment";
    // The root gets a child so that the layer can be checked below it: finding "Floor" on layer 12
    // shows that the layer reached the children.
    Serve(file, TreeBundle(file, nlohmann::ordered_json::array({{{"name", "Floor"}}})));
    const auto ending = Run(c.make(Asset(file, 3)));
    ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
    EXPECT_EQ(ending->completions, 1);
    GameObject* placed = GameObject::Find(c.objectName);
    // An assertion, because the lines below dereference the object and a null one would crash the
    // whole run.
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->position(), c.position);
    EXPECT_EQ(placed->transform()->localScale, (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(placed->transform()->Find("Floor")->gameObject()->layer(), c.layer);
    EXPECT_EQ(bridge.environmentObject.Get(), c.kept ? placed : nullptr);
    // Exactly one request shows that the bundle came from the host and was not fetched twice.
    EXPECT_EQ(host.RequestsFor(Path(file)), 1u);
    // Garage and showroom both place an object called "Environment". The rename keeps the next
    // search from finding this one.
    placed->SetName("done");
  }
}

TEST_F(SceneStepsTest, SceneNotificationWithoutObjectCompletesAndLeavesTheEnvironmentAlone) {
  GameObject* earlier = GameObject::Create("Earlier");
  // Something is already held, so the test can tell leaving the environment alone from clearing
  // it.
  UnityCommManager::SharedInstance().environmentObject = ObjectMap::HandleOf(earlier);
  // Never served: only the notification ends the step.
  const auto ending = Run(std::make_shared<UnityLoadGarageProcess>(Asset("held_garage")));
  RunFrames(2);
  EXPECT_FALSE(ending->Ended());
  // Posted without an object: the step takes it as the end of its wait but has nothing to hand to
  // the bridge.
  NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
  EXPECT_EQ(ending->completions, 1);
  EXPECT_EQ(UnityCommManager::SharedInstance().environmentObject.Get(), earlier);
  // It listens no more: a second post is not heard twice.
  NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
  EXPECT_EQ(ending->completions, 1);
}

TEST_F(SceneStepsTest, EnvironmentStepEndsWhenItsBundleFailsToLoad) {
  Serve("flat_garage", MaterialBundle("flat"));
  // The first name is never served and the second holds only a material, so one load gives no
  // bundle and the other gives a bundle with nothing to place.
  for (const char* file : {"missing_garage", "flat_garage"}) {
    SCOPED_TRACE(file);
    const auto ending = Run(std::make_shared<UnityLoadGarageProcess>(Asset(file)));
    ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
    // A failed load counts as a completion, not an abort, so the steps after it in a chain are not
    // held up.
    EXPECT_EQ(ending->completions, 1);
    EXPECT_EQ(UnityCommManager::SharedInstance().environmentObject.Get(), nullptr);
  }
  EXPECT_TRUE(Logged("Scene bundle holds no bundle: "));
  EXPECT_TRUE(Logged("Scene bundle has no object to place: "));
}

TEST_F(SceneStepsTest, AbortedEnvironmentStepNoLongerListens) {
  const auto step = std::make_shared<UnityLoadShowroomProcess>(Asset("never_showroom"));
  const auto ending = Run(step);
  RunFrames(2);
  chain->ClearAllChildProcessesAndAbortRunningOnes();
  // The post carries a real object, so a step still listening would both complete and store it;
  // the two checks below cover each effect.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(SceneAssetLoadedNotification,
                                                                      GameObject::Create("Late"));
  EXPECT_EQ(ending->completions, 0);
  EXPECT_EQ(UnityCommManager::SharedInstance().environmentObject.Get(), nullptr);
}

TEST_F(SceneStepsTest, EnvironmentStepWithoutBundleLogsAndCompletes) {
  // With no bundle there is nothing to wait for, so the step must finish by itself instead of
  // listening for a notification.
  const auto ending = Run(std::make_shared<UnityLoadGarageProcess>(nullptr));
  RunFrames(2);
  EXPECT_EQ(ending->completions, 1);
  EXPECT_TRUE(Logged("UnityLoadGarageProcess: no bundle to load"));
}

class MysteryBoxTest : public SceneStepsTest {
 protected:
  MysteryBoxTest() {
    Serve("mystery_box", MysteryBoxBundle());
    // The step reads its material names through this hook; both names also exist as materials in
    // the served bundle.
    MysteryBoxAssets().SortedBoxMaterialNames = [] {
      return std::vector<std::string>{"crate_Gold", "crate_Silver"};
    };
  }
  // The slots outlive the test, so they are emptied here; otherwise a LoadingScreen set by one
  // test would make the next one wait for a splash image.
  ~MysteryBoxTest() override { MysteryBoxAssets() = {}; }
  // The main asset is the crate object and the two materials lie beside it, so one bundle covers
  // both placing the crate and handing over the materials.
  static std::string MysteryBoxBundle() {
    nlohmann::ordered_json manifest = {
        {"name", "mystery_box"},
        {"mainAsset", "crate"},
        {"assets",
         nlohmann::ordered_json::array(
             {{{"name", "crate_Gold"}, {"type", "Material"}, {"shader", "Velocare/Crate"}},
              {{"name", "crate_Silver"}, {"type", "Material"}, {"shader", "Velocare/Crate"}},
              {{"name", "crate"}, {"type", "GameObject"}, {"object", {{"name", "crate"}}}}})}};
    return testsupport::MakeBundleBytes(std::move(manifest));
  }
  // A member, so it is listening before the constructor body and before any step can post.
  Posts posts{MysteryBoxMaterialsLoadedNotification,
              SceneStepTexts::MysteryBoxSplashImageLoadedNotification};
};

TEST_F(MysteryBoxTest, CachedCratesWithoutSplashScreenCompleteOnceLoadedWithTheBoxMaterials) {
  const auto asset = Asset("mystery_box", 2);
  Precache(*asset);
  // Precache itself asks the host for the bundle, so the count is taken after it; an unchanged
  // count later means the step used the cache alone.
  const size_t requests = host.RequestsFor(Path("mystery_box"));
  const auto step = std::make_shared<UnityLoadMysteryBoxAssetsProcess>(asset);
  const auto ending = Run(step);
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  EXPECT_TRUE(step->boxesLoaded);
  // No LoadingScreen is set, so the splash half counts as done without an image or a post, which
  // leaves a single notification below.
  EXPECT_TRUE(step->splashLoaded);
  EXPECT_EQ(host.RequestsFor(Path("mystery_box")), requests);
  ASSERT_EQ(posts.names.size(), 1u);
  // The payload is a map whose "materials" entry holds the materials by name; the cast throws if
  // the posted type changes.
  const auto payload = std::any_cast<MysteryBoxMaterialsPayload>(posts.objects.front());
  const auto& materials = std::any_cast<const MaterialMap&>(payload.at("materials"));
  EXPECT_EQ(materials.size(), 2u);
  EXPECT_NE(materials.at("crate_Gold"), nullptr);
  EXPECT_NE(GameObject::Find(std::string(SceneStepTexts::MysteryBoxObjectName)), nullptr);
}

TEST_F(MysteryBoxTest, CachedCratesThatPlaceNothingStillEndTheStep) {
  const auto asset = Asset("flat_box", 2);
  // The bundle loads from the cache but its main asset is a material, so no crate appears and the
  // step must not wait for one.
  Serve("flat_box", MaterialBundle("flat"));
  Precache(*asset);
  const auto step = std::make_shared<UnityLoadMysteryBoxAssetsProcess>(asset);
  const auto ending = Run(step);
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  EXPECT_TRUE(posts.names.empty()) << "no crates are handed over";
  EXPECT_TRUE(Logged("Scene bundle has no object to place: "));
}

TEST_F(MysteryBoxTest, AssetManagerGoneWhenTheCratesArriveLogsAndCompletes) {
  const auto asset = Asset("late_box", 2);
  // Queued only: no transfer is left running when the manager goes.
  manager->PauseDownloading(true);
  const auto step = std::make_shared<UnityLoadMysteryBoxAssetsProcess>(asset);
  const auto ending = Run(step);
  RunFrames(2);
  // The step must still be waiting here, or the late arrival below would test nothing.
  ASSERT_FALSE(ending->Ended());
  // Destroyed at once rather than at the end of the frame, so that Instance() is already null when
  // the job is handed over.
  GameObject::DestroyImmediate(manager->gameObject());
  ASSERT_EQ(AssetManager::Instance(), nullptr);
  // A job made by hand and marked as loaded stands in for the download that the paused manager
  // never ran.
  auto job = std::make_shared<AssetToDownload>(*asset, true);
  job->loaded = true;
  step->AssetLoaded(job);
  EXPECT_EQ(ending->completions, 1);
  EXPECT_TRUE(Logged("Asset bundle job run without an asset manager: " + step->assetURL));
}

TEST_F(MysteryBoxTest, UncachedCratesAreFetchedFirstAndOtherJobsIgnored) {
  // A job of another bundle, already running, finishes first: it changes nothing.
  Serve("other", TreeBundle("other"));
  manager->AddPrepAsset(std::make_shared<AssetToDownload>(*Asset("other"), false));
  manager->ExternLoadAssets();
  // The step may start only once the other job is running, so that this job's end reaches a step
  // that is already waiting.
  ASSERT_TRUE(RunUntil([] { return AssetManager::currentPrepJob() != nullptr; }));
  const auto step = std::make_shared<UnityLoadMysteryBoxAssetsProcess>(Asset("mystery_box", 2));
  const auto ending = Run(step);
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  EXPECT_EQ(host.RequestsFor(Path("mystery_box")), 1u);
  // The asset's version becomes the query of the address: version 2 gives "?v=2".
  EXPECT_EQ(step->assetURL, host.http().Url("/bundles/mystery_box") + "?v=2");
}

TEST_F(MysteryBoxTest, SplashImageThatFailsStillEndsTheWait) {
  const auto asset = Asset("mystery_box", 2);
  Precache(*asset);
  auto screen = std::make_shared<NewsSplashScreen>();
  screen->image = host.http().Url("/images/crate_splash.png");
  screen->imgVersion = 1;
  // Setting this hook is what makes the step wait for a splash image as well as for the crates.
  MysteryBoxAssets().LoadingScreen = [screen] { return screen; };
  // No image is served: the answer comes as a failure, without a texture, and still ends the wait.
  const auto step = std::make_shared<UnityLoadMysteryBoxAssetsProcess>(asset);
  const auto ending = Run(step);
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  EXPECT_TRUE(step->splashLoaded);
  ASSERT_EQ(posts.names.size(), 2u);
  // The materials and the splash answer may arrive in either order, so the splash post is searched
  // for by name.
  const auto it = std::find(posts.names.begin(), posts.names.end(),
                            std::string(SceneStepTexts::MysteryBoxSplashImageLoadedNotification));
  ASSERT_NE(it, posts.names.end());
  // The payload is a null texture pointer, not an empty value; an empty one would make the cast
  // throw.
  EXPECT_EQ(std::any_cast<std::shared_ptr<Texture2D>>(posts.objects[it - posts.names.begin()]),
            nullptr);
}

TEST_F(MysteryBoxTest, CratesInPlaceStillWaitForTheSplashImage) {
  const auto asset = Asset("mystery_box", 2);
  Precache(*asset);
  // The image has its own server, so its answer can be held back while the bundle host works as
  // usual.
  testsupport::HttpServer images;
  const std::vector<uint8_t> png = testsupport::MakePng(8, 4);
  testsupport::HttpServer::Reply held{200, std::string(png.begin(), png.end()), {}};
  held.hold = true;
  images.SetReply(held);
  auto screen = std::make_shared<NewsSplashScreen>();
  screen->image = images.Url("/splash/crate_splash.png");
  screen->imgVersion = 3;
  MysteryBoxAssets().LoadingScreen = [screen] { return screen; };
  const auto step = std::make_shared<UnityLoadMysteryBoxAssetsProcess>(asset);
  const auto ending = Run(step);
  // Waits until the crates are in and the image request has reached the server, so the splash is
  // all that can still hold the step.
  ASSERT_TRUE(RunUntil([&] { return step->boxesLoaded && images.heldCount() > 0; }));
  RunFrames(3);
  EXPECT_FALSE(ending->Ended());
  EXPECT_FALSE(step->splashLoaded);
  images.ReleaseHeld();
  ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
  EXPECT_EQ(ending->completions, 1);
  // The crates were already loaded before the image was released, so the last post is the splash
  // one.
  const auto texture = std::any_cast<std::shared_ptr<Texture2D>>(posts.objects.back());
  ASSERT_NE(texture, nullptr);
  // The picture was made 8 by 4, so a width of 8 shows that the served image was decoded.
  EXPECT_EQ(texture->width(), 8);
}

TEST_F(MysteryBoxTest, BundleThatCannotBeFetchedIsLoggedWithItsUrlAndAborts) {
  for (const char* file : {"absent_box", "short_box"}) {
    SCOPED_TRACE(file);
    if (std::string(file) == "short_box") {
      const std::string bytes = MysteryBoxBundle();
      // Half of a good bundle: the host answers, but the contents are cut off, unlike
      // "absent_box", which is not served at all.
      Serve(file, bytes.substr(0, bytes.size() / 2));
    }
    const auto step = std::make_shared<UnityLoadMysteryBoxAssetsProcess>(Asset(file, 4));
    const auto ending = Run(step);
    ASSERT_TRUE(RunUntil([&] { return ending->Ended(); }));
    // Unlike the environment steps, which complete when their bundle is missing, this step reports
    // an abort and no completion.
    EXPECT_EQ(ending->aborts, 1);
    EXPECT_EQ(ending->completions, 0);
    EXPECT_TRUE(Logged(std::string(SceneStepTexts::MysteryBoxNotLoadedLog) + step->assetURL));
    EXPECT_FALSE(step->boxesLoaded);
    // The chain went on: it finished with its only (aborted) child.
    EXPECT_TRUE(posts.names.empty());
  }
}

TEST_F(SceneStepsTest, DismissOverlaySetsTheTopBarAndTellsTheScreens) {
  Posts posts{SceneStepTexts::UnityOverlayDismissedNotification};
  // Running both values shows that the bar follows the argument, since a fixed state would fail
  // one of the two.
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    // The recorder is shared by both runs, so it is emptied to let each one count its own single
    // post.
    posts.names.clear();
    const auto ending = Run(std::make_shared<DismissUnityOverlayProcess>(show));
    RunFrames(2);
    EXPECT_EQ(ending->completions, 1);
    EXPECT_EQ(AppDelegateUI::Current().ShouldDisplayNavigationBar(), show);
    EXPECT_EQ(posts.names.size(), 1u);
  }
}

}  // namespace
}  // namespace scenesteps

// Scene bundles served by a loopback host into the scene: placing, lightmaps, the order of the
// notifications, the race-track and mystery-box variants, and the failure paths that must free
// the URL; the material and cube-map caches filled by the real follow-ups; the atlas replacements.
#include <gtest/gtest.h>

#include "car/assets/scene_asset_bundle_util.h"
#include "engine/component_registry.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "tests/car/assets_fixture.h"
#include "tests/support/device_flags_override.h"

namespace assetstest {
namespace {

// Records the scene notifications in order, into the fixture's event list.
struct SceneNotifications : NotificationObserver {
  // Bound by reference, so the list must outlive this observer. Here it is a member of the
  // fixture's base class, which is built before this object and destroyed after it.
  std::vector<std::string>& events;
  std::vector<GameObject*> instances;
  std::vector<std::string> raceTracks;
  std::vector<MysteryBoxMaterialsPayload> boxes;
  explicit SceneNotifications(std::vector<std::string>& list) : events(list) {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&SceneNotifications::OnScene>(this, SceneAssetLoadedNotification);
    center.AddObserver<&SceneNotifications::OnEnvironment>(this, EnvironmentLoadedNotification);
    center.AddObserver<&SceneNotifications::OnRace>(this, RaceTrackInstantiatedNotification);
    center.AddObserver<&SceneNotifications::OnBox>(this, MysteryBoxMaterialsLoadedNotification);
    center.AddObserver<&SceneNotifications::OnCubemap>(this, CubemapLoadedNotification);
  }
  // The cast demands a payload of exactly GameObject*; another type would throw std::bad_any_cast
  // and fail the test. An empty payload has to be sorted out first for the same reason.
  void OnScene(const NSNotification& n) {
    // A bundle that placed nothing is told without an object.
    if (!n.ExtraInfo.has_value()) {
      events.push_back("no scene");
      return;
    }
    instances.push_back(std::any_cast<GameObject*>(n.ExtraInfo));
    // The unload count at the moment of the notice becomes part of the event text. Comparing the
    // list then shows not just the order of the notices but also whether an unload ran between
    // them.
    events.push_back("scene " + std::to_string(Resources::unloadUnusedAssetsCount()));
  }
  void OnEnvironment() {
    events.push_back("environment " + std::to_string(Resources::unloadUnusedAssetsCount()));
  }
  void OnRace(const NSNotification& n) {
    raceTracks.push_back(std::any_cast<std::string>(n.ExtraInfo));
    events.push_back("race track");
  }
  void OnBox(const NSNotification& n) {
    boxes.push_back(std::any_cast<MysteryBoxMaterialsPayload>(n.ExtraInfo));
    events.push_back("mystery box");
  }
  void OnCubemap() { events.push_back("cubemap"); }
};

class SceneAssetsTest : public BasicAssetsTest<AssetManager> {
 protected:
  // The test framework builds a new fixture for each test, so these readers are registered before
  // a test body can load a bundle. Returning true without adding a component leaves the object as
  // it was read.
  SceneAssetsTest() {
    // The sample track's props are components of the scene layer above; here they stay plain
    // objects.
    for (const char* prop : {"StrobeLight", "StageLasers", "LensFlareVisibilityControl"}) {
      ComponentRegistry::RegisterReader(prop, [](GameObject&, const ComponentRegistry::Json&, BundleReadContext&) {
        return true;
      });
    }
  }
  // Builds a request whose URL comes from the same name and version that Named turns into an
  // address, so request.url also serves as the key for lock checks. Layer, parent name and
  // progress reporting stay at their defaults until a test sets them.
  AssetForScene Request(const std::string& name, int version = 1) {
    AssetForScene request;
    request.url = Named(name, version)->assetUrl();
    request.version = version;
    request.objectName = "Placed";
    request.scale = 2.0;
    request.position = Vector3{1.0f, 2.0f, 3.0f};
    return request;
  }
  // A URL that was never locked also counts as unlocked. The first frame gives the load a chance
  // to take its lock, so the wait does not end before the load has begun.
  bool RunUntilUnlocked(const std::string& url) {
    engine.RunFrame();
    return RunUntil([&] { return !manager->IsAssetLocked(url); });
  }
  SceneNotifications scene{events};
};

TEST_F(SceneAssetsTest, QueuedSceneIsPlacedWithSortedLightmapsAndAnnouncedInOrder) {
  host.Serve(Path("scene_showroom"), "scene_showroom");
  GameObject* parent = GameObject::Create("GarageRoot");
  // The offset parent tells world from local placing. The request asks for x = 1: set as a world
  // position it reads back as 1, while set as a local position under this parent it would read
  // back as 11.
  parent->transform()->SetPosition(Vector3{10.0f, 0.0f, 0.0f});
  AssetForScene request = Request("scene_showroom");
  request.parentName = "GarageRoot";
  request.layer = 9;
  // The counter may already stand above zero from earlier work, so the expected events are built
  // relative to this value.
  const int64_t unloadsBefore = Resources::unloadUnusedAssetsCount();
  manager->LoadSceneAsset(request);
  ASSERT_TRUE(RunUntil([&] { return !scene.instances.empty(); }));

  GameObject* instance = scene.instances.front();
  ASSERT_NE(instance, nullptr);
  // The marked tree, not the main asset, is placed.
  EXPECT_NE(instance->transform()->Find("Floor"), nullptr);
  EXPECT_EQ(instance->name(), "Placed");
  EXPECT_EQ(instance->transform()->parent(), parent->transform());
  EXPECT_EQ(instance->transform()->localScale, (Vector3{2.0f, 2.0f, 2.0f}));
  EXPECT_NEAR(instance->transform()->position().x, 1.0f, 1e-5);
  EXPECT_NEAR(instance->transform()->position().z, 3.0f, 1e-5);
  EXPECT_EQ(instance->layer(), 9);
  // The requested layer must reach the whole tree, even a light below the inactive Turntable.
  // Placing must not switch Turntable on either, which the next check covers.
  EXPECT_EQ(instance->transform()->Find("Turntable/TurntableLight")->gameObject()->layer(), 9);
  EXPECT_FALSE(instance->transform()->Find("Turntable")->gameObject()->activeSelf());

  // Given 2, 1, 0: installed 0, 1, 2, one far map each, single mode.
  const auto& lightmaps = LightmapSettings::lightmaps();
  // Fatal on purpose: the loop below indexes three entries and would read past the end of a
  // shorter list.
  ASSERT_EQ(lightmaps.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(lightmaps[i].lightmapFar, nullptr);
    EXPECT_EQ(lightmaps[i].lightmapFar->name, "LightmapFar-" + std::to_string(i));
    EXPECT_EQ(lightmaps[i].lightmapNear, nullptr);
  }
  EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::Single);

  const std::string before = std::to_string(unloadsBefore);
  const std::string after = std::to_string(unloadsBefore + 1);
  // Exactly one unload of unused assets falls between the two notices. With a count of 4 before
  // the load, the list must read "environment 4", "scene 5".
  EXPECT_EQ(events, (std::vector<std::string>{"environment " + before, "scene " + after}));
  EXPECT_FALSE(manager->IsAssetLocked(request.url));
  // The request did not ask for progress, so none may have been reported even though a real
  // download took place.
  EXPECT_TRUE(notifications.progress.empty());
}

TEST_F(SceneAssetsTest, LayerMinusOneKeepsTheBundlesLayersAndProgressComesOnlyWhenAsked) {
  host.Serve(Path("scene_showroom"), "scene_showroom");
  AssetForScene request = Request("scene_showroom");
  request.reportProgress = true;
  manager->LoadSceneAsset(request);
  ASSERT_TRUE(RunUntil([&] { return !scene.instances.empty(); }));
  Transform* root = scene.instances.front()->transform();
  // The three objects carry three different layers, 3, 4 and 6, so spreading the root's layer over
  // the tree would be caught as well as writing the requested -1 into it.
  EXPECT_EQ(root->gameObject()->layer(), 3);
  EXPECT_EQ(root->Find("Floor")->gameObject()->layer(), 4);
  EXPECT_EQ(root->Find("Turntable/TurntableLight")->gameObject()->layer(), 6);
  ASSERT_FALSE(notifications.progress.empty());
  // The first report belongs to this URL and stands at 0.0, so listeners hear of the download at
  // its start and not only once data has arrived.
  EXPECT_EQ(notifications.progress.front().status.url, request.url);
  EXPECT_EQ(notifications.progress.front().status.progress, 0.0);
}

TEST_F(SceneAssetsTest, TwoQueuedScenesOfOneUrlBothLoadThroughTheLock) {
  host.Serve(Path("garage_environment"), "garage_environment");
  // Both requests share one URL and therefore one lock. Two announced instances prove that the
  // first load gave the lock back and that the second one went on from there.
  manager->QueueSceneAsset(Request("garage_environment"));
  manager->QueueSceneAsset(Request("garage_environment"));
  manager->LoadQueuedSceneAssets();
  manager->LoadQueuedSceneAssets();
  ASSERT_TRUE(RunUntil([&] { return scene.instances.size() == 2; }));
  // Without a marked tree the main asset is placed.
  EXPECT_NE(scene.instances[0]->transform()->Find("Door"), nullptr);
  // Rules out one placed object being announced twice.
  EXPECT_NE(scene.instances[0], scene.instances[1]);
  EXPECT_TRUE(AssetManager::sceneQueue().empty());
}

TEST_F(SceneAssetsTest, FailingSceneBundlesFreeTheUrlAndAnnounceNoScene) {
  struct Case {
    const char* name;
    BundleHost::Mode mode;
    const char* sample;
    const char* log;
  };
  // The mode decides which fields count: a Status case answers with error 500 and never reads its
  // sample, while a Serve case hands out the named sample. Each case has its own log prefix, so an
  // error left from the first case cannot satisfy the second.
  const Case cases[] = {
      {"absent", BundleHost::Mode::Status, "", "Scene bundle holds no bundle: "},
      {"no_main", BundleHost::Mode::Serve, "scene_no_main", "Scene bundle has no main asset: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    if (c.mode == BundleHost::Mode::Status) {
      host.Set(Path(c.name), BundleHost::Mode::Status, {}, 500);
    } else {
      host.Serve(Path(c.name), c.sample);
    }
    const AssetForScene request = Request(c.name);
    manager->LoadSceneAsset(request);
    // No instance will ever arrive here, so the end of the load is recognised by the freed lock.
    ASSERT_TRUE(RunUntilUnlocked(request.url));
    // A few spare frames let a late notification show up before the list is compared; without them
    // an unwanted one could slip past the check.
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    // No environment and no placed scene; only the end of the load, so no one waits for ever.
    EXPECT_EQ(events, std::vector<std::string>{"no scene"});
    EXPECT_TRUE(scene.instances.empty());
    bool logged = false;
    for (const std::string& error : log.Errors()) logged |= error.starts_with(c.log);
    EXPECT_TRUE(logged);
    // The URL is free: a second load runs to the same end instead of waiting for ever.
    manager->LoadSceneAsset(request);
    ASSERT_TRUE(RunUntilUnlocked(request.url));
    EXPECT_TRUE(AssetManager::sceneQueue().empty());
  }
}

TEST_F(SceneAssetsTest, RaceTrackPlacesItsMainAssetWithItsOneLightmap) {
  host.Serve(Path("race_track"), "race_track");
  AssetForScene request = Request("race_track");
  request.layer = 9;  // race tracks keep their layers
  manager->LoadRaceSceneAsset(request);
  ASSERT_TRUE(RunUntil([&] { return !scene.instances.empty(); }));
  GameObject* track = scene.instances.front();
  EXPECT_NE(track->transform()->Find("Road"), nullptr);
  // The request asked for layer 9, yet the root still has the bundle's layer 2.
  EXPECT_EQ(track->layer(), 2);
  ASSERT_EQ(LightmapSettings::lightmaps().size(), 1u);
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapFar->name, "LightmapFar-0");
  // Guards the index below. Only the first place is pinned: the track must be announced before the
  // other two notices. The payload checked next is the object name given in the request, not the
  // bundle's name.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "race track");
  EXPECT_EQ(scene.raceTracks, std::vector<std::string>{"Placed"});
}

TEST_F(SceneAssetsTest, ExtraRaceTrackPieceTellsOnlyTheTrackLayout) {
  // Serves the same sample as the full race track, so the shorter list of events comes from the
  // address it is requested under and not from the content of the bundle.
  host.Serve(Path("race_track_extra"), "race_track");
  const AssetForScene request = Request("race_track_extra");
  manager->LoadRaceSceneAsset(request);
  // Waits on the track notice because an extra piece sends no scene notice; waiting on instances
  // would run into the limit. The frames after it would reveal a scene or environment notice that
  // came late.
  ASSERT_TRUE(RunUntil([&] { return !scene.raceTracks.empty(); }));
  for (int i = 0; i < 3; ++i) engine.RunFrame();
  EXPECT_EQ(events, std::vector<std::string>{"race track"});
  // The piece is still placed in the scene under the requested name, although no scene notice
  // hands out its pointer.
  EXPECT_NE(GameObject::Find("Placed"), nullptr);
  EXPECT_FALSE(manager->IsAssetLocked(request.url));
}

TEST_F(SceneAssetsTest, RaceTrackAndCrateTransferErrorsAreLoggedAndTheUrlFreed) {
  for (const bool crate : {false, true}) {
    SCOPED_TRACE(crate ? "mystery box" : "race track");
    events.clear();
    const std::string name = crate ? "mystery_box" : "race_track";
    host.Set(Path(name), BundleHost::Mode::Status, {}, 404);
    const AssetForScene request = Request(name);
    if (crate) {
      manager->LoadMysteryBoxAssets(request, {"crate_Gold"});
    } else {
      manager->LoadRaceSceneAsset(request);
    }
    ASSERT_TRUE(RunUntilUnlocked(request.url));
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    // No track, crate or environment is announced; only the end of the load.
    EXPECT_EQ(events, std::vector<std::string>{"no scene"});
    bool logged = false;
    for (const std::string& error : log.Errors()) {
      // Both passes log the same prefix and share one log, so the URL is needed to show that this
      // pass, and not the earlier one, wrote the error.
      logged |= error.starts_with("Scene bundle download failed: ") &&
                error.find(request.url) != std::string::npos;
    }
    EXPECT_TRUE(logged);
  }
}

TEST_F(SceneAssetsTest, MysteryBoxHandsOverTheCrateAndTheMaterialsAskedFor) {
  host.Serve(Path("mystery_box"), "mystery_box");
  // The bundle has no material for crate_Bronze. A name that is asked for but not found keeps its
  // key with a null pointer, so the map has two entries and a reader must test the pointer, not
  // just the key.
  manager->LoadMysteryBoxAssets(Request("mystery_box"), {"crate_Gold", "crate_Bronze"});
  ASSERT_TRUE(RunUntil([&] { return !scene.instances.empty(); }));
  EXPECT_EQ(events.front(), "mystery box");
  ASSERT_EQ(scene.boxes.size(), 1u);
  const MysteryBoxMaterialsPayload& box = scene.boxes.front();
  EXPECT_EQ(std::any_cast<GameObject*>(box.at("instance")), scene.instances.front());
  // The cast to a reference reads the map inside the recorded payload without copying it, so it is
  // valid only as long as scene.boxes keeps that entry.
  const auto& materials = std::any_cast<const MaterialMap&>(box.at("materials"));
  ASSERT_EQ(materials.size(), 2u);
  ASSERT_NE(materials.at("crate_Gold"), nullptr);
  EXPECT_EQ(materials.at("crate_Gold")->name, "crate_Gold");
  EXPECT_EQ(materials.at("crate_Bronze"), nullptr);
}

// Materials and cube maps through the runners' follow-ups.
TEST_F(SceneAssetsTest, MaterialCacheKeysAfterTheLastUnderscoreAndTheFirstBundleOfATypeWins) {
  host.Serve(Path("car_materials"), "car_materials");
  host.Serve(Path("car_materials_alt"), "car_materials_alt");
  manager->AddPrepAsset(Named("car_materials", 1, "car_materials"));
  manager->AddPrepAsset(Named("car_materials_alt", 1, "car_materials"));
  // The alternative bundle is queued twice: once under a type the first bundle already fills,
  // where it must be dropped, and once under a type of its own, where it must be cached. Three
  // assets therefore leave two cache entries.
  manager->AddPrepAsset(Named("car_materials_alt", 1, "trim_materials"));
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 1; }));

  const auto& cache = AssetManager::materialCache();
  ASSERT_EQ(cache.size(), 2u);
  const MaterialMap& first = cache.at("car_materials");
  std::vector<std::string> keys;
  for (const auto& [key, material] : first) keys.push_back(key);
  // The key is what follows the last underscore: "standard_Paint" becomes "Paint", and so does
  // "metal_flake_Paint", which a cut at the first underscore would turn into "flake_Paint". The
  // material itself keeps its full name.
  EXPECT_EQ(keys, (std::vector<std::string>{"Chrome", "Glass", "Paint", "PaintTwoTone", "Rubber"}));
  EXPECT_EQ(first.at("Paint")->name, "standard_Paint");
  // Two materials keyed "Paint": the first kept, with a warning; "Trim" is its own key.
  const MaterialMap& trim = cache.at("trim_materials");
  EXPECT_EQ(trim.at("Paint")->name, "metal_flake_Paint");
  EXPECT_NE(trim.at("Trim"), nullptr);
  bool warned = false;
  for (const std::string& w : log.Warnings()) warned |= w.find("key twice") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_FALSE(manager->IsAssetLocked(Named("car_materials")->assetUrl()));
}

TEST_F(SceneAssetsTest, CubeMapIsReplacedByALaterOneAndAWrongMainAssetKeepsIt) {
  host.Serve(Path("garage_cubemap"), "garage_cubemap");
  host.Serve(Path("showroom_cubemap"), "showroom_cubemap");
  host.Serve(Path("garage_environment"), "garage_environment");
  manager->LoadCubeMap(Named("garage_cubemap", 1, "garage_cubemap"));
  // No frame has run yet, so the type is recorded when the load is asked for, not when the cube
  // map arrives.
  EXPECT_EQ(AssetManager::get_CachedCubeMapType(), "garage_cubemap");
  ASSERT_TRUE(RunUntil([&] { return events.size() == 1; }));
  ASSERT_NE(AssetManager::cachedCubeMap(), nullptr);
  EXPECT_EQ(AssetManager::cachedCubeMap()->name, "garage_reflection");

  manager->LoadCubeMap(Named("showroom_cubemap", 1, "showroom_cubemap"));
  ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(AssetManager::cachedCubeMap()->name, "showroom_reflection");

  // This bundle loads properly, but its main asset is a game object. The download therefore
  // finishes and frees the URL while the cube map follow-up has nothing it can use.
  const Job wrong = Named("garage_environment", 1, "env_cubemap");
  manager->LoadCubeMap(wrong);
  ASSERT_TRUE(RunUntil([&] { return wrong->finished; }));
  ASSERT_TRUE(RunUntilUnlocked(wrong->assetUrl()));
  for (int i = 0; i < 3; ++i) engine.RunFrame();
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(AssetManager::cachedCubeMap()->name, "showroom_reflection");
  // The type names the latest request while the map is the latest usable one, so after a load like
  // this the two differ.
  EXPECT_EQ(AssetManager::get_CachedCubeMapType(), "env_cubemap");
}

TEST_F(SceneAssetsTest, TheCubeMapFollowUpDoesNotFreeALockAnotherLoaderTookSince) {
  host.Serve(Path("garage_cubemap"), "garage_cubemap");
  const Job job = Named("garage_cubemap", 1, "garage_cubemap");
  manager->LoadCubeMap(job);
  // One frame lets the download take the lock first. If the second loader asked earlier, it could
  // become the first owner and the handover would not be tested.
  engine.RunFrame();
  ASSERT_TRUE(manager->IsAssetLocked(job->assetUrl()));
  // Waits for the download's lock and takes it as soon as the download lets go.
  manager->StartCoroutine(manager->RequestAssetLock(job->assetUrl(), "second loader"));
  // The cube map event shows that the follow-up has run. By then the lock belongs to the second
  // loader, so a release by URL alone would take it away from its new owner.
  ASSERT_TRUE(RunUntil([&] { return events.size() == 1; }));
  EXPECT_TRUE(manager->IsAssetLocked(job->assetUrl()));
  job->UnloadAssetBundle(true);
  EXPECT_TRUE(manager->IsAssetLocked(job->assetUrl())) << "only its owner frees the lock";
  manager->ReleaseAssetLock(job->assetUrl(), "second loader");
  EXPECT_FALSE(manager->IsAssetLocked(job->assetUrl()));
}

// Atlas prefabs registered as the resources would hold them.
void RegisterAtlas(const std::string& path, const std::string& name) {
  Resources::RegisterPrefab(path, [name](GameObject& root) {
    root.AddComponent<UIAtlasPrefab>()->atlas = std::make_shared<UIAtlas>(name);
  });
}

TEST_F(SceneAssetsTest, AtlasReplacementsFollowTheDeviceSuffixAndAreCleared) {
  testsupport::DeviceFlagsOverride deviceFlags;  // the weaker device goes with the case
  for (const char* n : {"UIMain", "UIGarage", "UIShared"}) {
    const std::string name = n;
    RegisterAtlas("Atlases/" + name + "/" + name + "_Ref", name);
    // For UIMain this gives "Atlases/UIMain/UIMain/UIMain_SD", holding an atlas named "UIMain SD".
    // The distinct names let the checks below tell which of the two variants was picked.
    RegisterAtlas("Atlases/" + name + "/" + name + "/" + name + "_SD", name + " SD");
    RegisterAtlas("Atlases/" + name + "/" + name + "/" + name + "_HD", name + " HD");
  }
  for (const bool lowMemory : {false, true}) {
    SCOPED_TRACE(lowMemory);
    deviceFlags.SetLowMemory(lowMemory);
    // Runs after the flag is set in each pass, and the second pass must switch to the other suffix
    // in the same process, so a choice remembered from the first pass would fail.
    manager->UpdateAtlasReferences();
    ASSERT_EQ(manager->switchedAtlases().size(), 3u);
    EXPECT_EQ(manager->switchedAtlases()[0]->name(), lowMemory ? "UIMain SD" : "UIMain HD");
    EXPECT_EQ(manager->switchedAtlases()[2]->name(), lowMemory ? "UIShared SD" : "UIShared HD");
    manager->ClearAtlasReferences();
    EXPECT_TRUE(manager->switchedAtlases().empty());
    // Emptying the manager's list is not enough: the shared reference atlas must also lose its
    // replacement, or it would go on pointing at the cleared variant.
    const GameObject* reference = Resources::Load("Atlases/UIMain/UIMain_Ref");
    EXPECT_EQ(reference->GetComponent<UIAtlasPrefab>()->atlas->replacement, nullptr);
  }
}

}  // namespace
}  // namespace assetstest

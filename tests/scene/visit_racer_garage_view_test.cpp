// The visit-garage view made by class name from its prefab over a staged scene (a camera, the
// bridge's environment or race track, the director's car with its flare), with a recording
// engine bridge that answers car loads with request ids: which notifications complete a load,
// what the view hides and restores, its camera rig, and its two notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/headlight_flare.h"
#include "engine/audio_listener.h"
#include "engine/camera.h"
#include "engine/layer_mask.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "foundation/notification_center.h"
#include "model/thumb_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/scene_camera_touch_orbit.h"
#include "scene/direction/scene_director.h"
#include "scene/tracks/race_track.h"
#include "scene/views/visit_racer_garage_view.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace {

struct RecordingBridge : RaceTrackServices {
  std::shared_ptr<RaceTrack> track;
  Handle<GameObject> environment;
  std::vector<Vector3> friendGarages;
  std::vector<std::shared_ptr<UserCar>> loads;
  std::vector<SpriteCarLoad> settings;
  int32_t nextId = 10;
  bool refuse = false;
  std::shared_ptr<RaceTrack> CurrentRaceTrack() const override { return track; }
  GameObject* CurrentEnvironment() const override { return environment.Get(); }
  void LoadViewFriendGarage(Vector3 position) override { friendGarages.push_back(position); }
  int32_t LoadUserCarForCarSprite(std::shared_ptr<UserCar> car, CarSprite* sprite,
                                  const SpriteCarLoad& load) override {
    if (refuse || !sprite) return 0;
    loads.push_back(std::move(car));
    settings.push_back(load);
    return nextId++;
  }
};

struct Counter : NotificationObserver {
  int shown = 0, done = 0;
  void Shown() { ++shown; }
  void Done() { ++done; }
};

class VisitGarageTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Settings::Set("layer.12", std::string(VisitGarageTexts::GarageLayerName));
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&Counter::Shown>(&counter,
                                        VisitGarageTexts::RacerDetailsBeingDisplayedNotification);
    center.AddObserver<&Counter::Done>(
        &counter, VisitGarageTexts::RacerDetailsDoneBeingDisplayedNotification);
    Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    RegisterVisitRacerGarageView();
    nav().ResetStacks();
    nav().FindRoot();
    LightmapSettings::SetLightmaps({LightmapData{std::make_shared<Texture2D>(2, 2), nullptr}});
  }
  void TearDown() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  // The scene camera (tagged main, with a listener) at depth 3.
  Camera* StageCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    camera->depth = 3;
    object->AddComponent<AudioListener>();
    return camera;
  }
  // The director's first car with its flare as first companion.
  GameObject* StageDirectorCarFlare(Camera* camera) {
    auto* car = GameObject::Create("CarSprite0")->AddComponent<CarSprite>();
    car->definition = std::make_shared<CarDefinition>(nullptr);
    GameObject* flare = GameObject::Create("Flare");
    car->companionA =
        ObjectMap::HandleOf(static_cast<Component*>(flare->AddComponent<LensFlare>()));
    SceneDirector::AddTo(*GameObject::Create("SceneDirector"), camera, car, nullptr, nullptr);
    return flare;
  }
  VisitRacerGarageView* Make() {
    return nav().UIViewFromClassName<VisitRacerGarageView>(
        std::string(VisitGarageTexts::ClassName));
  }
  static void Post(std::string_view name, int32_t requestId) {
    auto definition = std::make_shared<CarDefinition>(nullptr);
    definition->requestId = requestId;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(name, definition);
  }
  static bool Exists(std::string_view name) {
    return GameObject::Find(std::string(name)) != nullptr;
  }

  Counter counter;
  RecordingBridge bridge;
  SlotInstallation<RaceTrackServices> installed =
      ServiceSlot<RaceTrackServices>::InstallScoped(bridge);
};

// Two quick selections: only the second request's notification completes, once; a failed load
// completes like a success; a refused load (id 0) completes at once, as a failed one, and nothing
// later completes it again; a notification without a definition is ignored.
TEST_F(VisitGarageTest, OnlyTheLatestRequestsNotificationCompletesTheLoad) {
  StageCamera();
  VisitRacerGarageView* view = Make();
  ASSERT_NE(view, nullptr);
  std::vector<std::string> completed;
  view->LoadUserCar(std::make_shared<UserCar>(), [&] { completed.push_back("first"); });
  view->LoadUserCar(std::make_shared<UserCar>(), [&] { completed.push_back("second"); });
  ASSERT_EQ(bridge.loads.size(), 2u);
  EXPECT_EQ(view->loadRequestId(), 11);
  EXPECT_EQ(bridge.settings[1].materialName, VisitGarageTexts::CarMaterialName);
  EXPECT_EQ(bridge.settings[1].layer,
            LayerMask::NameToLayer(std::string(VisitGarageTexts::GarageLayerName)));
  EXPECT_TRUE(bridge.settings[1].reportProgress);
  EXPECT_TRUE(bridge.settings[1].placeOnGround);
  EXPECT_FALSE(bridge.settings[1].racing);
  EXPECT_EQ(bridge.friendGarages.size(), 1u);
  Post(CarLoadedNotification, 10);
  NSNotificationCenter::DefaultCenter().PostNotification(CarLoadedNotification);
  EXPECT_TRUE(completed.empty());
  Post(CarLoadedNotification, 11);
  Post(CarLoadedNotification, 11);
  EXPECT_EQ(completed, (std::vector<std::string>{"second"}));

  view->LoadUserCar(std::make_shared<UserCar>(), [&] { completed.push_back("failed"); });
  Post(CarLoadFailedNotification, 12);
  EXPECT_EQ(completed.back(), "failed");

  bridge.refuse = true;
  view->LoadUserCar(std::make_shared<UserCar>(), [&] { completed.push_back("refused"); });
  EXPECT_EQ(completed, (std::vector<std::string>{"second", "failed", "refused"}));
  Post(CarLoadedNotification, 0);
  Post(CarLoadedNotification, 13);
  EXPECT_EQ(completed.size(), 3u);
}

// The rig: the view's camera replaces the scene's (depth kept, listener since the scene's had
// one), black at first, with the orbit on its pivot around the view's car; the car object holds
// the sprite, the shadow as ground effects and the two flares on the garage layer.
TEST_F(VisitGarageTest, TheGarageReplacesTheScenesCameraAndBuildsItsCarObjects) {
  Camera* previous = StageCamera();
  VisitRacerGarageView* view = Make();
  view->Load();
  view->Load();
  EXPECT_EQ(bridge.friendGarages, (std::vector<Vector3>{{0, 0, 3.5f}}));
  EXPECT_FALSE(previous->gameObject()->activeSelf());
  Camera* camera = view->camera.Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->depth, 3.0f);
  EXPECT_EQ(camera->fieldOfView, 35.0f);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  const int layer = LayerMask::NameToLayer(std::string(VisitGarageTexts::GarageLayerName));
  EXPECT_EQ(camera->cullingMask, 1 << layer);
  EXPECT_NE(camera->gameObject()->GetComponent<AudioListener>(), nullptr);
  EXPECT_NE(camera->gameObject()->GetComponent<FlareLayer>(), nullptr);
  EXPECT_EQ(camera->transform()->parent(), view->cameraPivotObject->transform());
  SceneCameraTouchOrbit* orbit = view->touchOrbit.Get();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->carObject.Get(), view->carObject.Get());
  EXPECT_EQ(orbit->sceneCamera(), camera->gameObject());
  GameObject* car = view->carObject.Get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->layer(), layer);
  EXPECT_EQ(view->carSprite->groundEffects->name(), VisitGarageTexts::GroundShadowObjectName);
  ASSERT_NE(view->firstFlare.Get(), nullptr);
  ASSERT_NE(view->secondFlare.Get(), nullptr);
  EXPECT_FALSE(view->firstFlare->useFirstAnchor);
  EXPECT_TRUE(view->secondFlare->useFirstAnchor);
  EXPECT_EQ(view->secondFlare->car.Get(), car);
  EXPECT_EQ(view->secondFlare->gameObject()->layer(), layer);
  engine->RunFrame();  // the orbit starts
  EXPECT_EQ(orbit->cameraParent(), view->cameraPivotObject->transform());
}

TEST_F(VisitGarageTest, WithoutAnActiveCameraTheViewsCameraHearsAndSitsAtDepthZero) {
  VisitRacerGarageView* view = Make();
  view->Load();
  ASSERT_NE(view->camera.Get(), nullptr);
  EXPECT_EQ(view->camera->depth, 0.0f);
  EXPECT_NE(view->camera->gameObject()->GetComponent<AudioListener>(), nullptr);
}

// Over the race scene the track's root is hidden; after destruction the previous camera, the
// bridge's environment, the lightmaps and the scene car's flare are back, no garage object is
// left, and each notification has been posted once.
TEST_F(VisitGarageTest, DestructionRestoresTheSceneAndLeavesNoGarageBehind) {
  Camera* previous = StageCamera();
  GameObject* flare = StageDirectorCarFlare(previous);
  GameObject* trackRoot = GameObject::Create("RaceTrack");
  GameObject* mesh = GameObject::Create("TrackMesh");
  mesh->transform()->SetParent(trackRoot->transform());
  bridge.track = std::make_shared<RaceTrack>();
  bridge.track->SetTrackMesh(mesh->transform());
  GameObject* environment = GameObject::Create("Environment");
  bridge.environment = environment->handle();
  engine->RunFrame();
  // Shown once its sprite has started.
  SceneDirector::Instance()->car0->definition = std::make_shared<CarDefinition>(nullptr);
  const auto lightmaps = LightmapSettings::lightmaps();

  VisitRacerGarageView* view = Make();
  EXPECT_EQ(counter.shown, 1);
  view->LoadUserCar(std::make_shared<UserCar>(), nullptr);
  EXPECT_FALSE(trackRoot->activeSelf());
  EXPECT_FALSE(environment->activeSelf());
  EXPECT_FALSE(flare->activeSelf());
  // The friend garage arrives and replaces the lightmaps.
  GameObject::Create(std::string(VisitGarageTexts::EnvironmentRootName));
  NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
  ASSERT_NE(view->environmentRoot.Get(), nullptr);
  LightmapSettings::SetLightmaps({});

  view->CleanUp();  // the screen's clean-up, then its destruction
  GameObject::Destroy(view->gameObject());
  engine->RunFrames(2);
  EXPECT_EQ(counter.shown, 1);
  EXPECT_EQ(counter.done, 1);
  EXPECT_TRUE(previous->gameObject()->activeSelf());
  EXPECT_TRUE(trackRoot->activeSelf());
  EXPECT_TRUE(environment->activeSelf());
  EXPECT_TRUE(flare->activeSelf());
  ASSERT_EQ(LightmapSettings::lightmaps().size(), lightmaps.size());
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapFar, lightmaps[0].lightmapFar);
  for (std::string_view name :
       {VisitGarageTexts::CarObjectName, VisitGarageTexts::CameraObjectName,
        VisitGarageTexts::CameraPivotName, VisitGarageTexts::EnvironmentRootName,
        VisitGarageTexts::GroundShadowObjectName}) {
    EXPECT_FALSE(Exists(name)) << name;
  }
}

TEST_F(VisitGarageTest, TheSameRacerTwiceIsOfferedOnce) {
  VisitRacerGarageView* view = Make();
  EXPECT_FALSE(view->gameObject()->activeSelf());
  auto user = std::make_shared<User>();
  for (int id : {7, 3}) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = id;
    car->CarID = id;
    user->Cars.push_back(car);
  }
  view->SetupViewForUser(user);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  ASSERT_EQ(view->thumbCars.size(), 2u);
  EXPECT_EQ(view->thumbCars[0]->CarID(), 3);
  view->thumbCars.clear();
  view->SetupViewForUser(user);
  EXPECT_TRUE(view->thumbCars.empty());
  view->SetupViewWithThumbCars(std::nullopt);
  EXPECT_TRUE(view->thumbCars.empty());
}

}  // namespace

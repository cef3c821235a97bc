// The scene controller prepares a loaded scene and announces it last: the tagged camera parked
// below the scene, the scene data of its kind (fresnel on the cars present, ambient light,
// anti-aliasing by device), the layout it names made through the registry (none for an unknown
// name or one of another kind), then UnitySceneLoadedNotification with the level name and scene.
// Also the race-start layout, the race-scene reset and the start-up display settings.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"
#include "engine/camera.h"
#include "engine/display_settings.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/settings.h"
#include "foundation/device_targeting_util.h"
#include "foundation/notification_center.h"
#include "scene/game_startup_configuration.h"
#include "scene/layout/scene_layouts.h"
#include "scene/reset_race_scene.h"
#include "scene/scene_class_registry.h"
#include "scene/scene_controller_base.h"
#include "scene/scene_data.h"
#include "scene/scene_texts.h"
#include "tests/support/log_capture.h"

namespace {

// The data table below expects this scene to get the same numbers as scenes 1 and 5: fresnel 1.3,
// 1.3 and 2.2 with ambient 0.1961.
constexpr UnityScene kRaceScene = 30;

// What a layout saw when the controller made it.
struct LayoutRecord {
  int made = 0;
  CarSprite* car0 = nullptr;
  CarSprite* car1 = nullptr;
};
// One record for the whole process, since the controller makes the layout by name and the test has
// no other way to hand it a place to write. It outlives a test, so a test that reads it first
// resets it with Record() = {}.
LayoutRecord& Record() {
  static LayoutRecord record;
  return record;
}

// The constructor lays the scene out itself, so a layout that has just been made already counts 1,
// and a later LayoutScene through the controller brings the count to 2.
struct RecordingLayout : AbstractSceneLayout {
  SCENE_LAYOUT_CLASS(RecordingLayout)
  RecordingLayout(CarSprite* a, CarSprite* b) : AbstractSceneLayout(a, b) { LayoutScene(); }
  void LayoutScene() override {
    Record().made += 1;
    Record().car0 = car0.Get();
    Record().car1 = car1.Get();
  }
};

// What the controller's notification carried, and what was already in place when it came.
struct LoadedWitness : NotificationObserver {
  // The witness has to exist before the frame in which the controller starts, or it misses the
  // announcement.
  LoadedWitness() {
    NSNotificationCenter::DefaultCenter().AddObserver<&LoadedWitness::On>(
        this, SceneControllerBase::kUnitySceneLoadedNotification);
  }
  void On(const NSNotification& notification) {
    ++count;
    // The pointer form of any_cast gives null for a payload of another type, so info stays empty
    // and the test's ASSERT reports it instead of an exception.
    if (const auto* loaded = std::any_cast<SceneLoaded>(&notification.ExtraInfo)) info = *loaded;
    // Copied while the notification is being delivered, which is what proves the order: a 1 here
    // means the layout was made before the announcement, not merely in the same frame.
    layoutsMadeBefore = Record().made;
    ambientBefore = RenderSettings::ambientLight();
  }
  int count = 0;
  std::optional<SceneLoaded> info;
  int layoutsMadeBefore = 0;
  Color ambientBefore;
};

// Gives each test an engine, the recording layout under its registered name and two cars. The
// engine is a member, so it is ready before the constructor body creates objects in it.
class SceneControllerTest : public ::testing::Test {
 public:
  SceneControllerTest() {
    SceneClassRegistry::SharedInstance().RegisterSceneLayout<RecordingLayout>();
    MakeCars();
  }
  // Separate from the constructor because loading a scene destroys the cars; a test that loads one
  // calls this again to refill the array.
  void MakeCars() {
    for (int i = 0; i < 2; ++i) {
      cars[i] = GameObject::Create("CarSprite" + std::to_string(i))->AddComponent<CarSprite>();
      cars[i]->carContainer = cars[i]->transform();
    }
  }
  // A controller of the scene over the cars given, started in the next frame.
  SceneControllerBase* Controller(UnityScene scene, bool withCar1 = true,
                                  std::optional<std::string> layout = std::nullopt) {
    // The fields are filled in after AddComponent, which works because the scene data and the
    // layout are applied at the start in the next frame. Parking the camera does not wait for
    // that: it is done by the time this returns.
    auto* controller = GameObject::Create("SceneController")->AddComponent<SceneControllerBase>();
    controller->scene = scene;
    controller->car0 = ObjectMap::HandleOf(cars[0]);
    // Left unset, the slot stands for a scene with one car.
    if (withCar1) controller->car1 = ObjectMap::HandleOf(cars[1]);
    controller->sceneLayoutName = std::move(layout);
    return controller;
  }

  Engine engine;
  CarSprite* cars[2] = {};
};

// Both objects carry a Camera, so the tag is what tells them apart. No frame is run between making
// the controller and the checks. A forward y of -1 means the camera looks straight down, and the
// other camera keeps its x of 1.
TEST_F(SceneControllerTest, TheTaggedCameraWaitsBelowTheSceneLookingDown) {
  GameObject* other = GameObject::Create("Other Camera");
  other->AddComponent<Camera>();
  other->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  GameObject* tagged = GameObject::Create("Main Camera");
  tagged->SetTag(std::string(SceneTexts::SceneCameraTag));
  tagged->AddComponent<Camera>();
  tagged->transform()->SetPosition({5.0f, 5.0f, 5.0f});
  Controller(UnityScenes::kGarage);
  const Vector3 p = tagged->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, -100.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  const Vector3 forward = tagged->transform()->forward();
  EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(other->transform()->position().x, 1.0f);
}

// Neither a tagged camera nor a second car is present, and the announcement still comes exactly
// once.
TEST_F(SceneControllerTest, ASceneWithoutATaggedCameraStillAnnouncesItself) {
  LoadedWitness witness;
  Controller(UnityScenes::kWorldMap, false);
  engine.RunFrame();
  EXPECT_EQ(witness.count, 1);
}

// The flags are made once per process from the device model: one test per model.
TEST_F(SceneControllerTest, EachSceneKindGetsItsDataOnACapableDevice) {
  // Has to be set before a controller starts, because the flags are not made again when the model
  // changes later.
  Settings::Set("device.model", "iPhone7,2");
  // black, grey and white are the expected low, middle and high fresnel power; ambient is one
  // number used for red, green and blue with alpha 1.
  struct Case {
    UnityScene scene;
    bool withCar1;
    float black, grey, white, ambient;
  };
  // Scene 2 expects the numbers GarageSceneData has in the table further down, scene 7 those of
  // ShowroomSceneData, and 1, 5 and 30 those of StreetSceneData. The last row repeats scene 7
  // without the second car.
  const Case cases[] = {
      {2, true, 1.3f, 1.3f, 2.2f, 0.1882f},  {7, true, 1.0f, 1.0f, 1.8f, 0.4314f},
      {1, true, 1.3f, 1.3f, 2.2f, 0.1961f},  {5, true, 1.3f, 1.3f, 2.2f, 0.1961f},
      {30, true, 1.3f, 1.3f, 2.2f, 0.1961f}, {7, false, 1.0f, 1.0f, 1.8f, 0.4314f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << (c.withCar1 ? "" : " without car1"));
    // 9 matches no row, so the values read later must come from this pass's controller. In the
    // last row car1 has to keep its 9, which shows that a car outside the controller is left
    // alone.
    for (CarSprite* car : cars) car->SetFresnelPowerRange(9.0f, 9.0f, 9.0f);
    // Back to 0 in each pass, so the 2 below is set anew and not left over.
    QualitySettings::SetAntiAliasing(0);
    Controller(c.scene, c.withCar1);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(cars[0]->fresnelPower->low, c.black);
    EXPECT_FLOAT_EQ(cars[0]->fresnelPower->middle, c.grey);
    EXPECT_FLOAT_EQ(cars[0]->fresnelPower->high, c.white);
    EXPECT_FLOAT_EQ(cars[1]->fresnelPower->low, c.withCar1 ? c.black : 9.0f);
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{c.ambient, c.ambient, c.ambient, 1.0f}));
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
  }
}

TEST_F(SceneControllerTest, AWeakDeviceGetsNoAntiAliasing) {
  Settings::Set("device.model", "iPhone4,1");
  // Starts from 2, so the 0 below is a change the controller made.
  QualitySettings::SetAntiAliasing(2);
  Controller(UnityScenes::kGarage);
  engine.RunFrame();
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
}

TEST_F(SceneControllerTest, SceneDataKindsAndTheFactoryTable) {
  struct Case {
    const char* name;
    std::unique_ptr<ISceneData> data;
    float black, grey, white, ambient, directional;
    bool smallerTextures;
  };
  // The first four rows build the data directly, the others go through the factory. A file name it
  // has no entry for, such as Race.unity, gets the street numbers. The thumbnail kind is flat,
  // with 1.8 for all three shades.
  Case cases[] = {
      {"garage", std::make_unique<GarageSceneData>(), 1.3f, 1.3f, 2.2f, 0.1882f, 0.3f, false},
      {"showroom", std::make_unique<ShowroomSceneData>(), 1.0f, 1.0f, 1.8f, 0.4314f, 0.23f, false},
      {"street", std::make_unique<StreetSceneData>(), 1.3f, 1.3f, 2.2f, 0.1961f, 0.0f, true},
      {"thumbnail", std::make_unique<ThumbnailSideViewSceneData>(), 1.8f, 1.8f, 1.8f, 0.4314f, 0.5f,
       false},
      {"garage file", SceneDataFactory::CreateFromFilename(SceneTexts::GarageSceneFileName), 1.3f,
       1.3f, 2.2f, 0.1882f, 0.3f, false},
      {"showroom file", SceneDataFactory::CreateFromFilename(SceneTexts::ShowroomSceneFileName),
       1.0f, 1.0f, 1.8f, 0.4314f, 0.23f, false},
      {"other file", SceneDataFactory::CreateFromFilename("Race.unity"), 1.3f, 1.3f, 2.2f, 0.1961f,
       0.0f, true},
      {"no file", SceneDataFactory::CreateFromFilename(""), 1.3f, 1.3f, 2.2f, 0.1961f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.data->fresnelPowerAtBlack(), c.black);
    EXPECT_FLOAT_EQ(c.data->fresnelPowerAtMiddleGrey(), c.grey);
    EXPECT_FLOAT_EQ(c.data->fresnelPowerAtWhite(), c.white);
    EXPECT_EQ(c.data->ambientLight(), (Color{c.ambient, c.ambient, c.ambient, 1.0f}));
    EXPECT_FLOAT_EQ(c.data->directionalLightIntensity(), c.directional);
    EXPECT_EQ(c.data->lowMemoryDevicesShouldUseSmallerTextures(), c.smallerTextures);
    EXPECT_TRUE(c.data->weakDevicesShouldNotAntiAlias());
  }
}

// Runs four layout names through a fresh controller each and checks that what the announcement
// promises is already in place when it arrives.
TEST_F(SceneControllerTest, OnlyARegisteredLayoutIsMadeAndTheSceneIsAnnouncedLast) {
  struct Case {
    std::optional<std::string> layout;
    bool made;
  };
  const Case cases[] = {{std::nullopt, false},
                        {"NoSuchLayout", false},
                        {"EmptyCamOperator", false},  // a class of another kind
                        {"RecordingLayout", true}};
  // The announcement carries the name of the loaded level, so a level called race is loaded first;
  // its builder adds nothing.
  engine.RegisterScene("race", [](Engine&) {});
  engine.LoadScene("race");
  engine.RunFrame();
  MakeCars();  // the load took the first ones
  testsupport::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.value_or("unset"));
    // Without the reset, a layout made in an earlier pass would be counted in layoutsMadeBefore.
    Record() = {};
    LoadedWitness witness;
    SceneControllerBase* controller = Controller(kRaceScene, true, c.layout);
    engine.RunFrame();
    EXPECT_EQ(witness.count, 1);
    ASSERT_TRUE(witness.info);
    EXPECT_EQ(witness.info->levelName, "race");
    EXPECT_EQ(witness.info->scene, kRaceScene);
    // The light seen during the notification equals the final one, so it was not changed after the
    // announcement.
    EXPECT_EQ(witness.ambientBefore, RenderSettings::ambientLight());
    EXPECT_EQ(controller->sceneLayout != nullptr, c.made);
    EXPECT_EQ(witness.layoutsMadeBefore, c.made ? 1 : 0);
    if (c.made) {
      EXPECT_EQ(Record().car0, cars[0]);
      EXPECT_EQ(Record().car1, cars[1]);
      // The constructor counted 1, and this call through the controller makes it 2.
      controller->LayoutScene();
      EXPECT_EQ(Record().made, 2);
    }
    GameObject::Destroy(controller->gameObject());
    engine.RunFrame();
  }
  // An unset name asks for no layout and gives no warning; NoSuchLayout and EmptyCamOperator give
  // one each.
  EXPECT_EQ(log.Warnings().size(), 2u);  // the two unknown layout names
}

TEST_F(SceneControllerTest, ALayoutMadeAfterACarIsDestroyedGetsNoCarInItsSlot) {
  // Started with both cars and no layout, so that the layout can be asked for after one car is
  // gone.
  SceneControllerBase* controller = Controller(kRaceScene);
  engine.RunFrame();
  GameObject::Destroy(cars[1]->gameObject());
  engine.RunFrame();
  Record() = {};
  // Makes the layout at once, without a frame. The controller holds handles, so the destroyed car
  // arrives as null and not as a stale pointer.
  controller->SetSceneLayout("RecordingLayout");
  ASSERT_NE(controller->sceneLayout, nullptr);
  EXPECT_EQ(Record().made, 1);
  EXPECT_EQ(Record().car0, cars[0]);
  EXPECT_EQ(Record().car1, nullptr);
}

TEST_F(SceneControllerTest, RaceStartLayoutPlacesTheCarsAndDropsHeavyObjectsOnLowEndDevices) {
  struct Case {
    bool lowCPU, lowMemory, dropped;
  };
  // Either weakness alone is enough to drop the heavy objects.
  const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lowCPU << c.lowMemory);
    // Both overrides are set in each pass before the layout is made, so a value from the previous
    // case cannot decide this one.
    DeviceTargetingUtil::SetLowCPUOverride(c.lowCPU);
    DeviceTargetingUtil::SetLowMemoryOverride(c.lowMemory);
    GameObject::Create(std::string(SceneTexts::RaceStartHeavyObjectName1));
    GameObject::Create(std::string(SceneTexts::RaceStartHeavyObjectName2));
    // The cars begin 7 apart in x and 10 apart in z, so ending 3.2 apart at the start positions is
    // the layout's work.
    cars[0]->transform()->SetPosition({0.0f, 3.0f, 50.0f});
    cars[1]->transform()->SetPosition({7.0f, 3.0f, 60.0f});
    RaceStartSceneLayout layout(cars[0], cars[1]);
    // The dropped objects are gone after this frame, so it has to run before Find looks for them.
    engine.RunFrame();
    const Vector3 a = cars[0]->transform()->position();
    const Vector3 b = cars[1]->transform()->position();
    EXPECT_EQ(a, RaceSceneConstants::Car0StartPosition);
    EXPECT_EQ(b, RaceSceneConstants::Car1StartPosition);
    EXPECT_FLOAT_EQ(b.x - a.x, 3.2f);  // side by side, level along the track
    for (std::string_view name :
         {SceneTexts::RaceStartHeavyObjectName1, SceneTexts::RaceStartHeavyObjectName2}) {
      GameObject* heavy = GameObject::Find(std::string(name));
      EXPECT_EQ(heavy == nullptr, c.dropped) << name;
      // Survivors are removed, so the next pass has one object per name and Find cannot return an
      // old one.
      if (heavy) GameObject::Destroy(heavy);
    }
    engine.RunFrame();
  }
}

TEST_F(SceneControllerTest, RaceStartLayoutWithoutACarWarnsAndPlacesTheOther) {
  testsupport::LogCapture log;
  cars[1]->transform()->SetPosition({7.0f, 3.0f, 60.0f});
  // The missing car costs one warning and does not stop the other from being placed. The
  // constructor does the work, so no frame is needed.
  RaceStartSceneLayout layout(nullptr, cars[1]);
  EXPECT_EQ(cars[1]->transform()->position(), RaceSceneConstants::Car1StartPosition);
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(SceneControllerTest, ResetPutsTheCameraAndTheCarsBackToTheStart) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({1.0f, 2.0f, -8.0f});
  cameraObject->transform()->SetEulerAngles({10.0f, 20.0f, 0.0f});
  auto* reset = GameObject::Create("Reset")->AddComponent<ResetRaceScene>();
  reset->cameraTransform = cameraObject->handle();
  reset->car0 = ObjectMap::HandleOf(cars[0]);
  reset->car1 = ObjectMap::HandleOf(cars[1]);
  // It has to run before the camera is moved, or the pose kept would be the one at z 300.
  engine.RunFrame();  // Start keeps the pose
  cameraObject->transform()->SetPosition({40.0f, 5.0f, 300.0f});
  cameraObject->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
  for (CarSprite* car : cars) {
    // 1320 feet times 0.3048 is 402.336 metres, so both calls describe the same point of the race.
    car->SetDistanceInFeet(1320.0f);
    car->SetRacePosition(402.336f);
  }
  // A quarter mile is about 673.4 units down the track.
  EXPECT_NEAR(cars[0]->transform()->position().z, 673.4f, 0.05f);
  reset->ExternResetRaceScene();
  const Vector3 p = cameraObject->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.z, -8.0f);
  EXPECT_NEAR(cameraObject->transform()->eulerAngles().y, 20.0f, 1e-3f);
  EXPECT_EQ(cars[0]->transform()->position(), RaceSceneConstants::Car0StartPosition);
  EXPECT_EQ(cars[1]->transform()->position(), RaceSceneConstants::Car1StartPosition);
  // Moving the cars back is not enough: their distance and velocity have to return to 0 as well.
  for (CarSprite* car : cars) {
    EXPECT_EQ(car->distanceInMeters, 0.0f);
    EXPECT_EQ(car->velocity, 0.0f);
  }
  // Without a camera or cars it does nothing.
  auto* empty = GameObject::Create("Empty")->AddComponent<ResetRaceScene>();
  // Called before a frame has run, so before its Start too; it has neither handles nor a kept pose
  // to use.
  empty->ExternResetRaceScene();
}

TEST_F(SceneControllerTest, StartUpConfigurationSetsTheDisplayOnce) {
  // A step other than the expected one, so the 1/30 below can be credited to the configuration.
  Time::SetFixedDeltaTime(0.02f);
  GameObject::Create("Boot")->AddComponent<GameStartupConfiguration>();
  engine.RunFrame();
  EXPECT_FALSE(Screen::autorotateToPortrait());
  EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 30.0f);
}

}  // namespace

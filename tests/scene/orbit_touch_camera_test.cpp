// The orbit touch cameras on the frame clock, driven by touches injected at screen points through
// the engine's input and the toolkit's hit test: the orbit step's edge cases, the distance limits
// of the screen and device, the start-up swing with its fade, resets on a new car, the lock, the
// tyre layer under the upgrade list, part framing, pinches, touches on widgets, and the showroom
// turntable.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/layer_mask.h"
#include "engine/light.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/fade_to_black.h"
#include "scene/camera/fade_to_black_manager.h"
#include "scene/camera/scene_camera_touch_orbit.h"
#include "scene/garage/garage_texts.h"
#include "tests/support/device_flags_override.h"
#include "ui/lists/ui_upgrades_cycler.h"

namespace {

constexpr double kFrame = 0.02;

// An orbit with no subject: counts the subject moves.
class BareOrbit : public IOrbit {
 public:
  void UpdateSubject() override { ++moves; }
  int moves = 0;
};

class OrbitScene : public ::testing::Test {
 protected:
  static EngineOptions Options() {
    EngineOptions options;
    options.virtualFrameSeconds = kFrame;
    return options;
  }

  OrbitScene() : engine(Options()) {
    Settings::Set("layer.8", std::string(GarageTexts::CarLayerName));
    Settings::Set("layer.9", std::string(GarageTexts::TireLayerName));
    deviceFlags.SetLowMemory(false);
    Screen::SetResolution(1024, 768);
    // The interface: a root with its camera, the full-screen touch area at the lowest depth and
    // one button in the middle of the screen on a panel above it.
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>()->manualHeight = 768;
    Child(root, "Camera")->AddComponent<UICamera>();
    GameObject* area = Child(root, std::string(OrbitTexts::OrbitTouchAreaObjectName));
    area->SetTag(std::string(OrbitTexts::OrbitTouchAreaTag));
    area->AddComponent<UIPanel>()->depth = OrbitTexts::OrbitTouchAreaPanelDepth;
    area->AddComponent<BoxCollider>()->size = {OrbitTexts::OrbitTouchAreaSize,
                                               OrbitTexts::OrbitTouchAreaSize, 1};
    GameObject* panel = Child(root, "Panel");
    panel->AddComponent<UIPanel>()->depth = 5;
    GameObject* button = Child(panel, "Button");
    button->AddComponent<UISprite>()->SetDimensions(100, 100);
    button->AddComponent<BoxCollider>()->size = {100, 100, 0};
    // The scene: its camera with its effects and the car.
    cameraObject = GameObject::Create(std::string(OrbitTexts::SceneCameraObjectName));
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraEffects>();
    carObject = GameObject::Create("CarSprite0");
    car = carObject->AddComponent<CarSprite>();
    car->carContainer = carObject->transform();
    tire = GameObject::Create("Tire0");
    tire->SetLayer(LayerMask::NameToLayer(std::string(GarageTexts::CarLayerName)));
    car->tireObjects[0] = tire->handle();
  }

  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    return o;
  }

  SceneCameraTouchOrbit* AddSceneOrbit(bool focus = true) {
    auto* orbit = carObject->AddComponent<SceneCameraTouchOrbit>();
    orbit->carObject = carObject->handle();
    orbit->useTireLight = true;
    orbit->focusOnPartChange = focus;
    engine.RunFrame();  // Start
    return orbit;
  }

  // The car has loaded and the start-up swing is over.
  void LoadAndSettle(CarCameraTouchOrbit* orbit) {
    car->TriggerCarLoadCompleteEvent();
    engine.RunFor(3.2);
    ASSERT_TRUE(orbit->inputEnabled);
  }

  void Touch(int finger, TouchPhase phase, Vector2 at) {
    Input::Current()->InjectTouch(finger, phase, at);
  }
  // One finger dragged on the touch area: down, moves of `step` pixels per frame, up.
  void Drag(Vector2 from, Vector2 step, int moves) {
    Touch(1, TouchPhase::Began, from);
    engine.RunFrame();
    for (int i = 1; i <= moves; ++i) {
      Touch(1, TouchPhase::Moved, from + step * static_cast<float>(i));
      engine.RunFrame();
    }
    Touch(1, TouchPhase::Ended, from + step * static_cast<float>(moves));
    engine.RunFrame();
  }
  float TireLayerValue() const { return static_cast<float>(tire->layer()); }

  Engine engine;
  testsupport::DeviceFlagsOverride deviceFlags;
  GameObject* cameraObject = nullptr;
  GameObject* carObject = nullptr;
  CarSprite* car = nullptr;
  GameObject* tire = nullptr;
};

// The orbit step's rules as one table: the speed cap and deceleration, the wrap past 180, the
// vertical clamp, and a locked orbit.
TEST_F(OrbitScene, OrbitStepsCapWrapClampDecelerateAndStopWhenLocked) {
  struct Case {
    const char* name;
    Vector2 angles;
    Vector2 velocity;
    bool locked;
    Vector2 anglesAfter;
    Vector2 velocityAfter;
    int moves;
  };
  const Case cases[] = {
      // Cut to 300, moved 6 degrees, then 400 / s x 0.02 s off.
      {"flick", {0, 0}, {600, 0}, false, {6, 0}, {292, 0}, 1},
      {"wrap", {179, 0}, {100, 0}, false, {-179, 0}, {92, 0}, 1},
      {"vertical clamp", {0, 74}, {0, 200}, false, {0, 75}, {0, 192}, 1},
      {"small speed stops at zero", {0, 0}, {5, -5}, false, {0.1f, -0.1f}, {0, 0}, 1},
      {"locked", {10, 10}, {100, 100}, true, {10, 10}, {0, 0}, 0},
  };
  engine.RunFrame();
  ASSERT_NEAR(Time::deltaTime(), kFrame, 1e-6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BareOrbit* orbit = GameObject::Create(c.name)->AddComponent<BareOrbit>();
    orbit->maxSpeed = 300;
    orbit->limitSpeed = true;
    orbit->deceleration = 400;
    orbit->horizontalLimits = OrbitLimits{-180, 180};
    orbit->verticalLimits = OrbitLimits{-2, 75};
    orbit->orbitAngles = c.angles;
    orbit->velocity = c.velocity;
    orbit->SetPositionLocked(c.locked);
    orbit->UpdatePosition(static_cast<float>(kFrame));
    EXPECT_NEAR(orbit->orbitAngles.x, c.anglesAfter.x, 1e-3);
    EXPECT_NEAR(orbit->orbitAngles.y, c.anglesAfter.y, 1e-3);
    EXPECT_NEAR(orbit->velocity.x, c.velocityAfter.x, 1e-3);
    EXPECT_NEAR(orbit->velocity.y, c.velocityAfter.y, 1e-3);
    EXPECT_EQ(orbit->moves, c.moves);
  }
  // The flick falls to zero in 0.75 s and stays there.
  BareOrbit* flick = GameObject::Create("flick again")->AddComponent<BareOrbit>();
  flick->maxSpeed = 300;
  flick->limitSpeed = true;
  flick->deceleration = 400;
  flick->velocity = {600, 0};
  for (int i = 0; i < 37; ++i) flick->UpdatePosition(static_cast<float>(kFrame));
  EXPECT_GT(flick->velocity.x, 0.0f);
  flick->UpdatePosition(static_cast<float>(kFrame));
  flick->UpdatePosition(static_cast<float>(kFrame));
  EXPECT_EQ(flick->velocity.x, 0.0f);
}

TEST_F(OrbitScene, DistanceLimitsFollowTheScreenShapeAndTheDeviceFlares) {
  struct Case {
    int width, height;
    bool lowMemory;
    float nearLimit, farLimit;
  };
  const Case cases[] = {
      {1024, 768, false, 4.2f, 8.5f}, {1280, 720, false, 4.2f, 6.5f},
      {2560, 720, false, 4.2f, 6.5f}, {960, 720, true, 5.5f, 8.5f},
      {768, 1024, false, 4.2f, 8.5f},
  };
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetResolution(c.width, c.height);
    deviceFlags.SetLowMemory(c.lowMemory);
    const OrbitLimits limits = orbit->calculateCameraDistanceLimits();
    EXPECT_NEAR(limits.min, c.nearLimit, 1e-5);
    EXPECT_NEAR(limits.max, c.farLimit, 1e-5);
  }
}

TEST_F(OrbitScene, StartUpHangsTheCameraFromAPivotAndBuildsTheTireLight) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  ASSERT_EQ(orbit->sceneCamera(), cameraObject);
  Transform* pivot = orbit->cameraParent();
  ASSERT_NE(pivot, nullptr);
  EXPECT_EQ(pivot->gameObject()->name(), OrbitTexts::CameraParentObjectName);
  EXPECT_EQ(cameraObject->transform()->parent(), pivot);
  EXPECT_NEAR(pivot->position().y, 0.3f, 1e-5);
  EXPECT_EQ(orbit->orbitAngles, (Vector2{45, 5}));
  EXPECT_NEAR(orbit->distance, 8.5f, 1e-5);
  EXPECT_FALSE(orbit->positionLocked());
  GameObject* light = orbit->tireLight.Get();
  ASSERT_NE(light, nullptr);
  const Light* tireLight = light->GetComponent<Light>();
  ASSERT_NE(tireLight, nullptr);
  EXPECT_EQ(tireLight->type, LightType::Directional);
  EXPECT_NEAR(tireLight->intensity, 0.4f, 1e-6);
  EXPECT_EQ(tireLight->cullingMask,
            1 << LayerMask::NameToLayer(std::string(GarageTexts::TireLayerName)));
  // Before the car has loaded no touch moves anything.
  Drag({50, 50}, {20, 0}, 5);
  EXPECT_EQ(orbit->orbitAngles, (Vector2{45, 5}));
}

// Black at once, input off for 0.05 s, then the fade from black over 3 s while the angles swing in
// from (0, 15) to where they were.
TEST_F(OrbitScene, ALoadedCarStartsTheBlackScreenTheFadeAndTheSwing) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  orbit->orbitAngles = {30, 10};
  car->TriggerCarLoadCompleteEvent();
  EXPECT_TRUE(orbit->carLoaded);
  EXPECT_FALSE(orbit->inputEnabled);
  EXPECT_EQ(orbit->orbitAngles, (Vector2{0, 15}));
  engine.RunFrame();
  const FadeToBlack* fade = FadeToBlackManager::Instance().current();
  ASSERT_NE(fade, nullptr);
  EXPECT_NEAR(fade->alpha(), 1.0f, 1e-6);
  EXPECT_FALSE(orbit->inputEnabled);
  engine.RunFrames(2);  // 0.06 s: past the interval
  EXPECT_TRUE(orbit->inputEnabled);
  engine.RunFor(1.5);
  fade = FadeToBlackManager::Instance().current();
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->alpha(), 0.1f);
  EXPECT_LT(fade->alpha(), 0.9f);
  EXPECT_GT(orbit->orbitAngles.x, 0.0f);
  EXPECT_LT(orbit->orbitAngles.x, 30.0f);
  engine.RunFor(1.6);
  EXPECT_NEAR(orbit->orbitAngles.x, 30.0f, 1e-3);
  EXPECT_NEAR(orbit->orbitAngles.y, 10.0f, 1e-3);
  fade = FadeToBlackManager::Instance().current();
  EXPECT_TRUE(fade == nullptr || fade->alpha() < 1e-3);
  // The camera sits on the orbit: pivot turned by (-y, -x), camera at the distance behind it.
  const Vector3 euler = orbit->cameraParent()->eulerAngles();
  EXPECT_NEAR(euler.y, 330.0f, 1e-2);
  EXPECT_NEAR(cameraObject->transform()->localPosition.z, orbit->distance, 1e-4);
}

// A framing cut into during the black first 0.05 s still brings the screen back from black.
TEST_F(OrbitScene, CuttingIntoTheSwingEndsTheBlackScreen) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  car->TriggerCarLoadCompleteEvent();
  engine.RunFrame();
  ASSERT_NEAR(FadeToBlackManager::Instance().current()->alpha(), 1.0f, 1e-6);
  car->TriggerCameraFocusEvent(23);
  EXPECT_TRUE(orbit->inputEnabled);
  engine.RunFrames(2);
  const FadeToBlack* fade = FadeToBlackManager::Instance().current();
  EXPECT_TRUE(fade == nullptr || fade->alpha() < 1e-3);
}

TEST_F(OrbitScene, ANewCarLoadResetsAnglesSpeedAndDistance) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  LoadAndSettle(orbit);
  orbit->orbitAngles = {-100, 60};
  orbit->velocity = {50, 50};
  orbit->distance = 5;
  orbit->verticalLimits.reset();
  car->TriggerLoadNewCarEvent();
  EXPECT_EQ(orbit->orbitAngles, (Vector2{45, 5}));
  EXPECT_EQ(orbit->velocity, (Vector2{0, 0}));
  EXPECT_NEAR(orbit->distance, 8.5f, 1e-5);
  EXPECT_EQ(orbit->verticalLimits, (OrbitLimits{-2, 75}));
  EXPECT_EQ(orbit->horizontalLimits, (OrbitLimits{-180, 180}));
}

// A drag to the right on the touch area turns the orbit left; the same drag begun on a widget
// moves nothing; a locked orbit stays put and loses its speed, and moves again once unlocked.
TEST_F(OrbitScene, TouchesOnTheTouchAreaTurnTheCameraUnlessOnAWidgetOrLocked) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  LoadAndSettle(orbit);
  const Vector2 start = orbit->orbitAngles;
  Drag({512, 384}, {10, 0}, 3);  // the button in the middle
  EXPECT_EQ(orbit->orbitAngles, start);
  Drag({50, 50}, {10, 0}, 3);
  EXPECT_LT(orbit->orbitAngles.x, start.x);
  EXPECT_NEAR(orbit->orbitAngles.y, start.y, 1e-4);

  Touch(1, TouchPhase::Began, {50, 50});
  engine.RunFrame();
  Touch(1, TouchPhase::Moved, {90, 50});
  engine.RunFrame();
  ASSERT_NE(orbit->velocity.x, 0.0f);
  orbit->RacerDetailsBeingDisplayed();
  EXPECT_EQ(orbit->velocity, (Vector2{0, 0}));
  const Vector2 locked = orbit->orbitAngles;
  Touch(1, TouchPhase::Moved, {130, 50});
  engine.RunFrames(3);
  EXPECT_EQ(orbit->orbitAngles, locked);
  orbit->RacerDetailsDoneBeingDisplayed();
  Touch(1, TouchPhase::Moved, {170, 50});
  engine.RunFrame();
  EXPECT_LT(orbit->orbitAngles.x, locked.x);
  Touch(1, TouchPhase::Ended, {170, 50});
  engine.RunFrame();
}

// The second finger going down does not zoom; spreading them then brings the camera closer, never
// nearer than the near limit; pinching them in moves it back out.
TEST_F(OrbitScene, APinchZoomsOnlyAfterTheSecondFingerIsDownAndStaysWithinTheLimits) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  LoadAndSettle(orbit);
  const float far = orbit->distance;
  Touch(1, TouchPhase::Began, {400, 300});
  engine.RunFrame();
  Touch(2, TouchPhase::Began, {600, 300});
  engine.RunFrame();
  EXPECT_EQ(orbit->distance, far);
  Touch(1, TouchPhase::Moved, {390, 300});
  Touch(2, TouchPhase::Moved, {610, 300});
  engine.RunFrame();
  EXPECT_LT(orbit->distance, far);
  for (int i = 1; i <= 60; ++i) {
    Touch(1, TouchPhase::Moved, {390.0f - 15.0f * static_cast<float>(i), 300});
    Touch(2, TouchPhase::Moved, {610.0f + 15.0f * static_cast<float>(i), 300});
    engine.RunFrame();
  }
  EXPECT_NEAR(orbit->distance, 4.2f, 1e-5);
  Touch(1, TouchPhase::Moved, {300, 300});
  Touch(2, TouchPhase::Moved, {700, 300});
  engine.RunFrame();
  EXPECT_GT(orbit->distance, 4.2f);
  EXPECT_LE(orbit->distance, far);
}

// The swing aims at the table's angles; the garage's vertical range (-2, 75) then holds the
// tyre view's elevation of -10 at -2.
TEST_F(OrbitScene, ChangedPartsAreFramedFromTheTable) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  struct Case {
    int category;
    Vector2 angles;
    float distance;
  };
  const OrbitLimits limits = orbit->distanceLimits;
  const Case cases[] = {
      {23, {25, -10}, limits.min},
      {21, {-35, 3}, limits.min + (limits.max - limits.min) / 2},
      {6, {-160, 10}, limits.max},
      {999, {45, 15}, limits.max},
  };
  // Not before the car has loaded.
  car->TriggerCameraFocusEvent(23);
  engine.RunFor(1.1);
  EXPECT_EQ(orbit->orbitAngles, (Vector2{45, 5}));
  LoadAndSettle(orbit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    orbit->velocity = {100, 0};
    car->TriggerCameraFocusEvent(c.category);
    EXPECT_EQ(orbit->velocity, (Vector2{0, 0}));
    engine.RunFor(0.5);
    EXPECT_NE(orbit->orbitAngles, c.angles);
    engine.RunFor(0.52);
    EXPECT_NEAR(orbit->orbitAngles.x, c.angles.x, 1e-3);
    EXPECT_NEAR(orbit->orbitAngles.y, std::max(c.angles.y, -2.0f), 1e-3);
    EXPECT_NEAR(orbit->distance, c.distance, 1e-4);
  }
}

TEST_F(OrbitScene, WithoutPartFocusAChangedPartMovesNothing) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit(false);
  LoadAndSettle(orbit);
  const Vector2 before = orbit->orbitAngles;
  car->TriggerCameraFocusEvent(23);
  engine.RunFor(1.1);
  EXPECT_EQ(orbit->orbitAngles, before);
}

// Item 7 of the upgrade list puts the tyres under the tyre light; another item or the home view
// puts them back; an object that is no index changes nothing.
TEST_F(OrbitScene, TheUpgradeListsTireItemMovesTheTiresToTheTireLayer) {
  AddSceneOrbit();
  const int carLayer = LayerMask::NameToLayer(std::string(GarageTexts::CarLayerName));
  const int tireLayer = LayerMask::NameToLayer(std::string(GarageTexts::TireLayerName));
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotificationWithExtraInfo(UpgradePanelCenteredNotification, 7);
  EXPECT_EQ(tire->layer(), tireLayer);
  center.PostNotificationWithExtraInfo(UpgradePanelCenteredNotification, std::string("7"));
  center.PostNotification(UpgradePanelCenteredNotification);
  EXPECT_EQ(tire->layer(), tireLayer);
  center.PostNotificationWithExtraInfo(UpgradePanelCenteredNotification, 3);
  EXPECT_EQ(tire->layer(), carLayer);
  center.PostNotificationWithExtraInfo(UpgradePanelCenteredNotification, 7);
  center.PostNotification(OrbitTexts::HomeViewShowNotification);
  EXPECT_EQ(tire->layer(), carLayer);
}

TEST_F(OrbitScene, ADestroyedOrbitListensToNothing) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  GameObject::Destroy(orbit);
  engine.RunFrame();
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      UpgradePanelCenteredNotification, 7);
  car->TriggerCarLoadCompleteEvent();
  car->TriggerCameraFocusEvent(23);
  engine.RunFor(0.5);
  EXPECT_EQ(tire->layer(), LayerMask::NameToLayer(std::string(GarageTexts::CarLayerName)));
}

TEST_F(OrbitScene, JumpsAndDirectPlacementStopTheOrbit) {
  SceneCameraTouchOrbit* orbit = AddSceneOrbit();
  const OrbitLimits limits = orbit->distanceLimits;
  EXPECT_EQ(orbit->getJumpToDistanceNear(), limits.min);
  EXPECT_EQ(orbit->getJumpToDistanceFar(), limits.max);
  EXPECT_NEAR(orbit->getJumpToDistanceCenter(), (limits.min + limits.max) / 2, 1e-6);
  orbit->velocity = {10, 10};
  orbit->SetCameraPositionAndStopOrbit(Vector3{12, 3, 6});
  EXPECT_EQ(orbit->velocity, (Vector2{0, 0}));
  EXPECT_EQ(orbit->orbitAngles, (Vector2{12, 3}));
  EXPECT_EQ(orbit->distance, 6.0f);
  orbit->ResetCameraPosition();
  EXPECT_EQ(orbit->orbitAngles, (Vector2{0, 1}));
  EXPECT_EQ(orbit->distance, 8.5f);
}

// The showroom turns the car on its y axis by the orbit's x and only tilts the camera's pivot.
TEST_F(OrbitScene, TheShowroomTurnsTheCarNotTheCamera) {
  auto* orbit = carObject->AddComponent<ShowroomTouchOrbit>();
  orbit->carObject = carObject->handle();
  engine.RunFrame();
  EXPECT_EQ(orbit->verticalLimits, (OrbitLimits{2, 25}));
  EXPECT_FALSE(orbit->tireLight.Get());
  LoadAndSettle(orbit);
  Drag({50, 50}, {0, -10}, 3);
  Drag({50, 50}, {10, 0}, 3);
  engine.RunFor(1.0);
  const Vector2 angles = orbit->orbitAngles;
  ASSERT_NE(angles.x, 45.0f);
  const Vector3 carEuler = carObject->transform()->eulerAngles();
  EXPECT_NEAR(carEuler.x, 0.0f, 1e-2);
  EXPECT_NEAR(Mathf::DeltaAngle(carEuler.y, angles.x), 0.0f, 1e-2);
  const Vector3 pivotEuler = orbit->cameraParent()->eulerAngles();
  EXPECT_NEAR(Mathf::DeltaAngle(pivotEuler.x, -angles.y), 0.0f, 1e-2);
  EXPECT_NEAR(Mathf::DeltaAngle(pivotEuler.y, 0.0f), 0.0f, 1e-2);
}

}  // namespace

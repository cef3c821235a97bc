// The orbit cameras in the client's own garage and showroom scenes: the scene builders put the
// camera on car 0 and the full-screen touch area under the kept UI root (and take it away in
// other scenes); the sample car loads into slot 0 from the loopback bundles through the car step,
// and the camera then swings in, turns under a drag on the touch area and zooms under a pinch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/abstract_process.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/unity_bridge_install.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "app/unity/unity_scenes.h"
#include "engine/input.h"
#include "engine/layer_mask.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "model/user_car.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "scene/camera/scene_camera_touch_orbit.h"
#include "scene/views/visit_racer_garage_view.h"
#include "tests/app/stock_car_slot_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace {

using namespace carloading;

class Marker : public AbstractProcess {
 public:
  bool ran = false;

 protected:
  void Process() override { ran = true; }
};

// A request step that never finishes: what waits behind it stays in the queue.
class Held : public AbstractProcess {
 protected:
  void Process() override { HoldForCompletion(); }
};

class OrbitScenesTest : public StockCarSlotTest {
 protected:
  OrbitScenesTest() {
    ::Screen::SetResolution(1024, 768);
    uiRoot = GameObject::Create("UI Root");
    uiRoot->AddComponent<UIRoot>()->manualHeight = 768;
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetParent(uiRoot->transform(), false);
    camera->AddComponent<UICamera>();
    GameObject::DontDestroyOnLoad(uiRoot);
    RegisterUnityScenes(engine);
    Settings::Set("layer.12", std::string(VisitGarageTexts::GarageLayerName));
  }

  void Load(UnityScene scene) {
    engine.LoadScene(UnityHelper::UnitySceneToString(scene));
    engine.RunFrames(2);
    UnityCommManager::SharedInstance().RefreshCarSpriteReferences();
  }
  GameObject* TouchArea() const {
    Transform* t = uiRoot->transform()->Find(std::string(OrbitTexts::OrbitTouchAreaObjectName));
    return t && !t->gameObject()->destroyed() ? t->gameObject() : nullptr;
  }
  CarSprite* Slot0() const { return UnityCommManager::SharedInstance().UnityCarSpriteFromPos(0); }

  // The sample car into slot 0 by the car step; true once the chain has gone on.
  bool LoadSampleCar() {
    auto chain = std::make_shared<EmptyParentProcess>();
    auto marker = std::make_shared<Marker>();
    chain->AddChildProcess(std::make_shared<UnityLoadCarProcess>(
        kCarId, 0, std::string(kMaterialSet), std::string(CarSpriteTexts::NoneMarker), false,
        nullptr, nullptr, 0, nullptr, nullptr));
    chain->AddChildProcess(marker);
    chain->Start();
    return RunFramesUntil([&] { return marker->ran; }, 2000);
  }

  void Touch(int finger, TouchPhase phase, Vector2 at) {
    Input::Current()->InjectTouch(finger, phase, at);
  }

  // The visit-garage view made by class name over the garage scene (the engine bridge installed
  // by the caller).
  VisitRacerGarageView* MakeVisitGarage() {
    GameObject* menu = GameObject::Create("MenuRoot");
    menu->transform()->SetParent(uiRoot->transform(), false);
    RegisterUserInterfaceScreens();
    RegisterVisitRacerGarageView();
    NavigationCommander::SharedInstance().FindRoot();
    Load(UnityScenes::kGarage);
    return NavigationCommander::SharedInstance().UIViewFromClassName<VisitRacerGarageView>(
        std::string(VisitGarageTexts::ClassName));
  }
  // A racer's car of the sample catalogue, with its brakes.
  static std::shared_ptr<UserCar> RacerCar(int32_t userCarId) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = userCarId;
    car->CarID = kCarId;
    car->WheelAndTireConfiguration =
        std::make_shared<WheelAndTireConfiguration>(kTireId, kWheelId, kCarId);
    auto brakes = std::make_shared<UserCarPart>();
    brakes->PartID = kBrakeId;
    brakes->Installed = true;
    car->UserCarParts.push_back(brakes);
    return car;
  }

  GameObject* uiRoot = nullptr;
};

TEST_F(OrbitScenesTest, TheGarageAndShowroomCarryTheirOrbitAndTouchAreaAndOtherScenesNone) {
  Load(UnityScenes::kGarage);
  ASSERT_NE(Slot0(), nullptr);
  auto* garage = Slot0()->gameObject()->GetComponent<SceneCameraTouchOrbit>();
  ASSERT_NE(garage, nullptr);
  EXPECT_TRUE(garage->useTireLight);
  EXPECT_TRUE(garage->focusOnPartChange);
  EXPECT_EQ(garage->carObject.Get(), Slot0()->gameObject());
  GameObject* area = TouchArea();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->tag(), OrbitTexts::OrbitTouchAreaTag);
  EXPECT_EQ(UICamera::Raycast({10, 10}), area);

  Load(UnityScenes::kShowroom);
  auto* showroom = Slot0()->gameObject()->GetComponent<ShowroomTouchOrbit>();
  ASSERT_NE(showroom, nullptr);
  EXPECT_FALSE(showroom->useTireLight);
  EXPECT_EQ(Slot0()->gameObject()->GetComponent<SceneCameraTouchOrbit>(), nullptr);
  ASSERT_NE(TouchArea(), nullptr);
  EXPECT_EQ(uiRoot->GetComponentsInChildren<BoxCollider>(false).size(), 1u);

  Load(UnityScenes::kRace);
  EXPECT_EQ(TouchArea(), nullptr);
  EXPECT_EQ(Slot0()->gameObject()->GetComponent<ShowroomTouchOrbit>(), nullptr);
}

TEST_F(OrbitScenesTest, TheGarageCameraSwingsInOverTheLoadedSampleCarThenTurnsAndZooms) {
  Load(UnityScenes::kGarage);
  auto* orbit = Slot0()->gameObject()->GetComponent<SceneCameraTouchOrbit>();
  ASSERT_NE(orbit, nullptr);
  ASSERT_TRUE(LoadSampleCar());
  EXPECT_TRUE(orbit->carLoaded);
  engine.RunFor(3.2);
  ASSERT_TRUE(orbit->inputEnabled);
  EXPECT_NEAR(orbit->orbitAngles.x, 45.0f, 1e-3);

  Touch(1, TouchPhase::Began, {100, 100});
  engine.RunFrame();
  for (int i = 1; i <= 5; ++i) {
    Touch(1, TouchPhase::Moved, {100.0f + 20.0f * static_cast<float>(i), 100});
    engine.RunFrame();
  }
  Touch(1, TouchPhase::Ended, {200, 100});
  engine.RunFrame();
  EXPECT_LT(orbit->orbitAngles.x, 45.0f);
  const Quaternion turned = orbit->cameraParent()->rotation();
  EXPECT_NE(turned.eulerAngles().y, Quaternion::Euler(-5, -45, 0).eulerAngles().y);

  const float far = orbit->distance;
  Touch(1, TouchPhase::Began, {400, 300});
  Touch(2, TouchPhase::Began, {600, 300});
  engine.RunFrame();
  for (int i = 1; i <= 5; ++i) {
    Touch(1, TouchPhase::Moved, {400.0f - 10.0f * static_cast<float>(i), 300});
    Touch(2, TouchPhase::Moved, {600.0f + 10.0f * static_cast<float>(i), 300});
    engine.RunFrame();
  }
  EXPECT_LT(orbit->distance, far);
  EXPECT_NEAR(Slot0()->gameObject()->transform()->position().x, 0.0f, 1e-5);
}

TEST_F(OrbitScenesTest, TheShowroomTurnsItsCarUnderADrag) {
  Load(UnityScenes::kShowroom);
  auto* orbit = Slot0()->gameObject()->GetComponent<ShowroomTouchOrbit>();
  ASSERT_NE(orbit, nullptr);
  ASSERT_TRUE(LoadSampleCar());
  engine.RunFor(3.2);
  const float before = Slot0()->gameObject()->transform()->eulerAngles().y;
  EXPECT_NEAR(Mathf::DeltaAngle(before, 45.0f), 0.0f, 1e-2);
  Touch(1, TouchPhase::Began, {100, 100});
  engine.RunFrame();
  for (int i = 1; i <= 5; ++i) {
    Touch(1, TouchPhase::Moved, {100.0f + 20.0f * static_cast<float>(i), 100});
    engine.RunFrame();
  }
  Touch(1, TouchPhase::Ended, {200, 100});
  engine.RunFrame();
  const float after = Slot0()->gameObject()->transform()->eulerAngles().y;
  EXPECT_NEAR(Mathf::DeltaAngle(after, orbit->orbitAngles.x), 0.0f, 1e-2);
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(after, before)), 1.0f);
}

// A racer's two cars, selected one after another, load into the visit-garage view's own sprite
// from the loopback bundles through the engine request queue; each selection completes once, in
// order, and the orbit of the view's camera then follows the visited car.
TEST_F(OrbitScenesTest, ARacersCarsLoadOneAfterAnotherIntoTheVisitGarage) {
  testsupport::LogCapture logCapture;
  const auto bridge = InstallUnityCommManagerTrackServices();
  VisitRacerGarageView* view = MakeVisitGarage();
  ASSERT_NE(view, nullptr);
  std::vector<int> completed;
  std::vector<std::string> spriteErrors;
  view->Load();
  auto errorToken = view->carSprite->add_onCarSpriteError(
      [&](CarSprite*, const std::string& message) { spriteErrors.push_back(message); });
  for (int selection = 1; selection <= 2; ++selection) {
    view->ShowAsWaitingForCarToLoad();
    view->LoadUserCar(RacerCar(40 + selection),
                      [&completed, selection] { completed.push_back(selection); });
    ASSERT_NE(view->loadRequestId(), 0);
    ASSERT_TRUE(
        RunFramesUntil([&] { return completed.size() == static_cast<size_t>(selection); }, 3000));
  }
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_EQ(loads.Count("loaded"), 2);
  EXPECT_EQ(loads.Count("failed"), 0);
  EXPECT_TRUE(spriteErrors.empty());
  for (const auto& warning : logCapture.Warnings())
    EXPECT_EQ(warning.find("ground effects"), std::string::npos);
  CarSprite* sprite = view->carSprite.Get();
  ASSERT_NE(sprite, nullptr);
  ASSERT_TRUE(sprite->IsCarLoaded());
  ASSERT_NE(sprite->definition, nullptr);
  EXPECT_EQ(sprite->definition->requestId, view->loadRequestId());
  const int layer = LayerMask::NameToLayer(std::string(VisitGarageTexts::GarageLayerName));
  EXPECT_EQ(sprite->carObject->layer(), layer);
  engine.RunFor(3.2);
  ASSERT_NE(view->touchOrbit.Get(), nullptr);
  EXPECT_TRUE(view->touchOrbit->carLoaded);
  EXPECT_TRUE(view->touchOrbit->inputEnabled);
}

// The bridge gives up a load before the car's definition is made: it refuses it (no car), drops
// it from its queue (a screen's way back clears the queue), or aborts it while it runs (the queue
// starts over). Each time the view completes the caller's action, as for a failed load, once.
TEST_F(OrbitScenesTest, ALoadTheBridgeGivesUpBeforeTheCarsDefinitionStillCompletesTheVisitGarage) {
  const auto bridge = InstallUnityCommManagerTrackServices();
  VisitRacerGarageView* view = MakeVisitGarage();
  ASSERT_NE(view, nullptr);
  view->Load();
  UnityCommManager& unity = UnityCommManager::SharedInstance();
  const struct {
    const char* what;
    bool held;                     // the load waits in the queue behind a request that holds
    std::function<void()> giveUp;  // what the bridge does before the car is built
    std::shared_ptr<UserCar> car;
  } cases[] = {
      {"refused", false, [] {}, nullptr},
      {"dropped from the queue", true, [&] { unity.ClearRequestQueue(false); }, RacerCar(51)},
      {"aborted as the queue starts over", false, [&] { unity.ClearRequestQueue(true); },
       RacerCar(52)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.held) {
      auto hold = std::make_shared<EmptyParentProcess>();
      hold->AddChildProcess(std::make_shared<Held>());
      unity.AddProcessToQueue(hold, false, true, nullptr);
    }
    int completions = 0;
    view->LoadUserCar(c.car, [&completions] { ++completions; });
    if (c.car) {
      EXPECT_EQ(completions, 0) << "the load is under way";
      c.giveUp();
    }
    engine.RunFrames(3);
    EXPECT_EQ(completions, 1);
    if (c.held) unity.ClearRequestQueue(true);
    ASSERT_TRUE(RunFramesUntil([&] { return !unity.isBusy(); }, 3000));
    engine.RunFrames(3);
    EXPECT_EQ(completions, 1) << "completed once";
  }
}

}  // namespace

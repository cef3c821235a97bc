// The garage scene set-up around a loaded car: layers, the mirror copy beneath the car (none on
// weak devices, without a mirror sprite or after a failed load), car 74's trimmed copy and the
// front wheels' steering; and the ceiling that hides while the camera is above its height.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/engine.h"
#include "engine/layer_mask.h"
#include "engine/log.h"
#include "model/car.h"
#include "model/car_part.h"
#include "records/car_records.h"
#include "records/part_records.h"
#include "scene/garage/garage_cieling_occlusion.h"
#include "scene/garage/garage_scene_setup.h"
#include "scene/garage/garage_texts.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/log_capture.h"

namespace {

// The child is attached without keeping its world placement, so it takes its place from the parent
// and the given local position alone.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = {}) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetParent(parent->transform(), false);
  object->transform()->localPosition = local;
  return object;
}

// The brake's category 75 and display id 1003 match the "75_1003" object that LoadCar puts under
// each pivot. With that pair the mirror copy can find its brakes, which the first test expects to
// be hidden.
std::shared_ptr<CarDefinition> DefinitionOfCar(int32_t carId) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(carId);
  auto definition = std::make_shared<CarDefinition>(std::make_shared<Car>(row));
  definition->instanceName = std::string(CarSpriteTexts::CarObjectName);
  MiniDataTypes::MiniCarPart brake;
  brake.set_part_category_id(75);
  brake.set_display_id(1003);
  definition->brake = std::make_shared<CarSpritePart>(std::make_shared<CarPart>(brake), false);
  return definition;
}

// Holds the garage's sprite, the mirror's sprite and the set-up component that ties them together.
// The engine is a member and so exists before the constructor body creates objects in it.
class GarageSceneTest : public testing::Test {
 protected:
  GarageSceneTest() {
    Debug::SetConsoleEnabled(false);
    // The device counts as strong unless a test says otherwise, because the mirror copy is left
    // out on weak ones.
    flags.SetLowMemory(false);
    flags.SetLowCPU(false);
    carHolder = GameObject::Create("GarageCar");
    carHolder->transform()->SetPosition({0.0f, 0.5f, 2.0f});
    sprite = carHolder->AddComponent<CarSprite>();
    sprite->carContainer = carHolder->transform();
    mirrorHolder = GameObject::Create("GarageMirrorCar");
    mirror = mirrorHolder->AddComponent<CarSprite>();
    mirror->carContainer = mirrorHolder->transform();
    setup = GameObject::Create("GarageSetup")->AddComponent<GarageSceneSetup>();
    // The references are filled in before the first frame, because Start runs in that frame.
    setup->carObject = carHolder->handle();
    setup->mirrorCar = ObjectMap::HandleOf(mirror);
    setup->wheelTurnAngle = 20.0f;
    engine.RunFrames(1);  // Start
  }

  // A loaded car of that catalogue id under the garage's sprite: body (with car 74's trimmed
  // objects), wheel container, four pivots each with a wheel, a tyre and brakes.
  void LoadCar(int32_t carId) {
    // Builds the state of a finished load but does not raise the event. Tests do that themselves,
    // so they can change flags or references in between.
    sprite->definition = DefinitionOfCar(carId);
    GameObject* car = Child(carHolder, std::string(CarSpriteTexts::CarObjectName));
    GameObject* body = Child(car, "Body");
    GameObject* underbody = Child(Child(body, "Exterior"), "Underbody");
    // Two objects share this name on purpose: hiding only the first match would leave the second
    // flame visible.
    Child(underbody, "Exhaust_Flame");
    Child(underbody, "Exhaust_Flame");
    Child(underbody, "Exhaust_Pipe");
    GameObject* wheels = Child(car, "WheelContainer");
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      GameObject* pivot = Child(wheels, CarSprite::WheelPivotName(slot));
      Child(pivot, "75_1003");
      GameObject* tire = Child(pivot, "Tire");
      Child(tire, "Tread");
      // The list only grows here, so a test that loads a second car must clear it first.
      sprite->carTiresList.push_back(tire->handle());
    }
    sprite->carObject = car->handle();
    sprite->loading = false;
  }

  testsupport::DeviceFlagsOverride flags;
  Engine engine{EngineOptions{ClockMode::Virtual, 0.05}};
  GameObject* carHolder = nullptr;
  CarSprite* sprite = nullptr;
  GameObject* mirrorHolder = nullptr;
  CarSprite* mirror = nullptr;
  GarageSceneSetup* setup = nullptr;
};

TEST_F(GarageSceneTest, ALoadedCarGetsItsLayersAMirrorCopyBeneathItAndTurnedFrontWheels) {
  LoadCar(12);
  // No frame runs between the event and the checks, so layers, copy and steering must all be done
  // when this call returns.
  sprite->TriggerCarLoadCompleteEvent();

  const int carLayer = LayerMask::NameToLayer("Car");
  const int tireLayer = LayerMask::NameToLayer("CarTires");
  // Asserted first, so that the comparisons below cannot pass on a negative index for an unknown
  // layer.
  ASSERT_GE(carLayer, 0);
  ASSERT_GE(tireLayer, 0);
  EXPECT_EQ(carHolder->layer(), carLayer);
  EXPECT_EQ(sprite->carObject->layer(), carLayer);
  for (const auto& tire : sprite->carTires()) {
    EXPECT_EQ(tire->layer(), tireLayer);
    // Child 0 is the tyre's "Tread", so this shows that the layer reaches the objects below the
    // tyre too.
    EXPECT_EQ(tire->transform()->GetChild(0)->gameObject()->layer(), tireLayer);
  }

  ASSERT_TRUE(mirror->IsCarLoaded());
  const Vector3 position = mirrorHolder->transform()->position();
  EXPECT_FLOAT_EQ(position.x, 0.0f);
  EXPECT_NEAR(position.y, -0.53f, 1e-6f);
  EXPECT_FLOAT_EQ(position.z, 2.0f);
  // The height scale of -1 turns the copy upside down, while x, z and the rotation follow the real
  // car, as a reflection in the floor would.
  EXPECT_EQ(mirrorHolder->transform()->localScale, (Vector3{1.0f, -1.0f, 1.0f}));
  EXPECT_EQ(mirrorHolder->transform()->localRotation, Quaternion::identity());
  EXPECT_EQ(mirror->definition->requestId, -1);
  EXPECT_FALSE(mirror->racing);
  for (const auto& brake : mirror->brakeObjects) {
    // The handle must be filled before its state is read: a brake that was never found must not
    // pass as a hidden one.
    ASSERT_TRUE(brake);
    EXPECT_FALSE(brake->activeSelf());
  }
  // Only the first car's front pivots are turned (the scene-wide search finds them first).
  const Quaternion turned = Quaternion::Euler({0.0f, 20.0f, 0.0f});
  for (int slot : {0, 1}) {
    EXPECT_EQ(GameObject::Find(CarSprite::WheelPivotName(slot))->transform()->localRotation, turned);
  }
  // Slot 2 is not a front wheel and must keep its rotation.
  EXPECT_EQ(GameObject::Find(CarSprite::WheelPivotName(2))->transform()->localRotation, Quaternion::identity());

  // Every later load runs it again.
  sprite->TriggerCarLoadCompleteEvent();
  EXPECT_TRUE(mirror->IsCarLoaded());
}

TEST_F(GarageSceneTest, WeakDevicesAndAMissingMirrorGetNoCopyButTheRest) {
  struct Case {
    const char* what;
    bool lowMemory, lowCPU, mirrorSet;
  };
  for (const Case& c : {Case{"low memory", true, false, true}, Case{"low CPU", false, true, true},
                        Case{"no mirror sprite", false, false, false}}) {
    SCOPED_TRACE(c.what);
    // The flags change while the set-up component is already running, so it has to look at them on
    // each load event and not only in Start.
    flags.SetLowMemory(c.lowMemory);
    flags.SetLowCPU(c.lowCPU);
    setup->mirrorCar = c.mirrorSet ? ObjectMap::HandleOf(mirror) : Handle<CarSprite>();
    // One car serves all three cases. None of them may give the mirror a car, so its handle stays
    // empty throughout.
    if (!sprite->carObject) LoadCar(12);
    sprite->TriggerCarLoadCompleteEvent();
    EXPECT_FALSE(mirror->carObject);
    EXPECT_EQ(sprite->carObject->layer(), LayerMask::NameToLayer("Car"));
    // The event has been raised once per case on the same car, yet the angle is still 20 degrees
    // and not 40 or 60: the steering is set, not added.
    EXPECT_EQ(GameObject::Find(CarSprite::WheelPivotName(1))->transform()->localRotation,
              Quaternion::Euler({0.0f, 20.0f, 0.0f}));
  }
}

TEST_F(GarageSceneTest, AFailedLoadGetsNoMirrorCopy) {
  testsupport::LogCapture log;
  // LoadCar clears the loading flag, so the flag has to be raised after it.
  LoadCar(12);
  sprite->loading = true;  // the failure path raises the event while the sprite still loads
  sprite->TriggerCarLoadCompleteEvent();
  EXPECT_FALSE(mirror->carObject);
  // The set-up skips the copy quietly and logs no error of its own.
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GarageSceneTest, CarSeventyFoursMirrorCopyHidesItsExhaustFlames) {
  // Car 75 is the counter-example: it has the same objects, and all of them stay visible in its
  // copy.
  for (int32_t carId : {74, 75}) {
    SCOPED_TRACE(carId);
    if (sprite->carObject) {
      // The old car has to be gone before the next is built, hence the frame after Destroy.
      // Without clearing the list, four stale tyre handles would stand before the four new ones.
      GameObject::Destroy(sprite->carObject.Get());
      sprite->carTiresList.clear();
      engine.RunFrames(1);
    }
    LoadCar(carId);
    sprite->TriggerCarLoadCompleteEvent();
    ASSERT_TRUE(mirror->carObject);
    Transform* underbody = mirror->carObject->transform()->Find("Body/Exterior/Underbody");
    ASSERT_NE(underbody, nullptr);
    std::vector<bool> active;
    // The children come in the order LoadCar made them: flame, flame, pipe. For car 74 that gives
    // hidden, hidden, shown.
    for (Transform* child : underbody->children()) active.push_back(child->gameObject()->activeSelf());
    const std::vector<bool> expected = carId == 74 ? std::vector<bool>{false, false, true}
                                                   : std::vector<bool>{true, true, true};
    EXPECT_EQ(active, expected);
  }
}

// Holds the watched object, whose height decides, and the ceiling it hides. Both exist before the
// component starts, and tests announce the environment themselves.
class CeilingTest : public testing::Test {
 protected:
  CeilingTest() {
    Debug::SetConsoleEnabled(false);
    watched = GameObject::Create(std::string(GarageTexts::WatchedObjectName));
    ceiling = GameObject::Create(std::string(GarageTexts::CeilingObjectName));
  }
  // The frame lets the component's Start run; an environment announced before that is not heard.
  GarageCielingOcclusion* Start() {
    auto* occlusion = GameObject::Create("Occlusion")->AddComponent<GarageCielingOcclusion>();
    engine.RunFrames(1);
    return occlusion;
  }
  // The component compares heights as frames run, so a new height shows its effect only after one.
  void AtHeight(float y) {
    watched->transform()->SetPosition({0.0f, y, 0.0f});
    engine.RunFrames(1);
  }
  static void EnvironmentLoaded() { NSNotificationCenter::DefaultCenter().PostNotification(EnvironmentLoadedNotification); }

  Engine engine{EngineOptions{ClockMode::Virtual, 0.05}};
  GameObject* watched = nullptr;
  GameObject* ceiling = nullptr;
};

TEST_F(CeilingTest, TheCeilingHidesAboveItsHeightAndShowsBelowIt) {
  GarageCielingOcclusion* occlusion = Start();
  EXPECT_FLOAT_EQ(occlusion->thresholdHeight, 0.0f);
  EnvironmentLoaded();
  EXPECT_FLOAT_EQ(occlusion->thresholdHeight, 3.12f);
  // At exactly 3.12 nothing changes: the ceiling stays shown when coming from below and, two steps
  // on, stays hidden when coming from above. Only 3.13 hides it and only 3.11 brings it back.
  AtHeight(3.12f);
  EXPECT_TRUE(ceiling->activeSelf());
  AtHeight(3.13f);
  EXPECT_FALSE(ceiling->activeSelf());
  AtHeight(3.12f);
  EXPECT_FALSE(ceiling->activeSelf());
  AtHeight(3.11f);
  EXPECT_TRUE(ceiling->activeSelf());
}

TEST_F(CeilingTest, OnlyTheFirstEnvironmentAfterStartCounts) {
  // Loaded before the component started: never seen.
  EnvironmentLoaded();
  GarageCielingOcclusion* occlusion = Start();
  AtHeight(5.0f);
  // Even at height 5 the ceiling stays, because without an environment the component has no
  // ceiling to hide.
  EXPECT_TRUE(ceiling->activeSelf());
  EXPECT_FALSE(occlusion->ceilingObject);

  EnvironmentLoaded();
  AtHeight(5.0f);
  EXPECT_FALSE(ceiling->activeSelf());
  // A later environment is not looked at: the objects found first stay.
  GameObject* second = GameObject::Create(std::string(GarageTexts::CeilingObjectName));
  GameObject::Destroy(ceiling);
  engine.RunFrames(1);
  EnvironmentLoaded();
  AtHeight(1.0f);
  EXPECT_TRUE(second->activeSelf());
  // The handle went empty with the first ceiling. A new search would have filled it with the
  // second, the only one left under that name.
  EXPECT_FALSE(occlusion->ceilingObject);
}

TEST_F(CeilingTest, AGarageWithoutACeilingLogsAndKeepsTheThresholdAtZero) {
  testsupport::LogCapture log;
  // The ceiling must be gone before the environment is announced, since the component searches at
  // that moment.
  GameObject::Destroy(ceiling);
  engine.RunFrames(1);
  GarageCielingOcclusion* occlusion = Start();
  EnvironmentLoaded();
  EXPECT_FLOAT_EQ(occlusion->thresholdHeight, 0.0f);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], GarageTexts::CeilingMissingLog);
  // A frame far above the threshold of 0 must also pass when there is no ceiling to switch.
  AtHeight(5.0f);
}

}  // namespace

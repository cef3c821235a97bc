// The packed sample car under a car sprite: colliders and the ground shadow sized from its body,
// and the car driven along the track with turning wheels under the engine's frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <string>

#include "car/sprite/car_add_collider_helper.h"
#include "car/sprite/race_scene_constants.h"
#include "engine/asset_bundle.h"
#include "engine/physics.h"
#include "foundation/game_object_util.h"
#include "tests/car/car_sprite_fixture.h"
#include "tests/support/device_flags_override.h"

namespace {

namespace Texts = CarSpriteTexts;

// The fixture builds the hierarchy by hand: CarPosition at the root, CarSprite under it, and the
// ground effects and the sample car under CarSprite. CarPosition is the object whose world
// position the driving test follows.
class CarSpriteSampleCarTest : public testing::Test {
 protected:
  CarSpriteSampleCarTest() : engine(CarSpriteFixture::Options()) {
    deviceFlags.SetLowMemory(false);
    std::string error;
    bundle = AssetBundle::LoadFromFile(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "car_1.bundle", error);
    // A gtest ASSERT cannot be used in a constructor because it returns a value, so a failed load
    // is only recorded here. The early return below and the ASSERT_TRUE(bundle) that opens both
    // tests keep a null bundle from being used.
    EXPECT_TRUE(bundle) << error;
    container = GameObject::Create("CarPosition");
    container->transform()->SetPosition(RaceSceneConstants::Car1StartPosition);
    spriteObject = GameObject::Create("CarSprite");
    spriteObject->transform()->SetParent(container->transform(), false);
    ground = GameObject::Create(std::string(Texts::GroundEffectsName));
    ground->transform()->SetParent(spriteObject->transform(), false);
    GameObject* shadow = GameObject::Create(std::string(Texts::GroundShadowName));
    shadow->transform()->SetParent(ground->transform(), false);
    CarSpriteFixture::AddMesh(shadow, {}, {2.0f, 0.01f, 5.0f});
    sprite = spriteObject->AddComponent<CarSprite>();
    if (!bundle) return;
    GameObject* car = GameObject::Instantiate(bundle->mainAsset().As<GameObject>(), spriteObject->transform());
    car->SetName(std::string(Texts::CarObjectName));
    // The handles are wired by hand, with no loading operation involved. The sample car has to
    // contain the body, the wheel container and a pivot for each slot, since the results of Find
    // are used straight away.
    sprite->carObject = car->handle();
    sprite->bodyObject = Find(car, Texts::BodyObjectName)->handle();
    sprite->wheelContainer = Find(car, Texts::WheelContainerName)->handle();
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      GameObject* pivot = Find(car, CarSprite::WheelPivotName(slot));
      sprite->wheelPivots[slot] = pivot->handle();
      // Two passes per pivot, one for the wheel and one for the tyre. Comparing the address of the
      // array tells which pass is running. The parts are bare objects, enough to observe rotation
      // and active state.
      for (auto* parts : {&sprite->wheelObjects, &sprite->tireObjects}) {
        GameObject* part = GameObject::Create(parts == &sprite->wheelObjects ? "Wheel" : "Tire");
        part->transform()->SetParent(pivot->transform(), false);
        (*parts)[slot] = part->handle();
      }
    }
    sprite->frontOffset = 2.05f;  // the body mesh reaches 2.05 ahead of the car's origin
    engine.RunFrames(1);  // Start resets the circumference
    sprite->wheelCircumference = 2.07f;
  }
  static GameObject* Find(GameObject* root, std::string_view name) {
    return GameObjectUtil::FindChildByName(root->transform(), std::string(name), true, false);
  }

  // Members are built in this order and destroyed in reverse, so the engine exists before the flag
  // override and the bundle and outlives both.
  Engine engine;
  testsupport::DeviceFlagsOverride deviceFlags;
  std::shared_ptr<AssetBundle> bundle;
  GameObject* container = nullptr;
  GameObject* spriteObject = nullptr;
  GameObject* ground = nullptr;
  CarSprite* sprite = nullptr;
};

// Both results come from the same body but through separate calls: AddColliders sizes the box on
// the body object, PositionGroundEffects scales and places the ground object.
TEST_F(CarSpriteSampleCarTest, CollidersAndShadowFitTheSampleBody) {
  ASSERT_TRUE(bundle);
  sprite->AddColliders();
  // The expected box is 0.9 of the measured size: 1.76 x 1.4 x 4.1 becomes 1.584 x 1.26 x 3.69,
  // and half of 3.69 is the 1.845 front.
  BoxCollider* main = sprite->bodyObject->GetComponent<BoxCollider>();
  ASSERT_NE(main, nullptr);
  // Body paint and glass (both body parts, the glass up to 1.35) with the start box; the front
  // marker (2.02) lies beyond the shrunk box's front (1.845), so the length stays.
  ExpectVectorNear(main->size, Vector3{1.76f, 1.4f, 4.1f} * 0.9f);
  ASSERT_NE(Find(sprite->carObject.Get(), Texts::ColliderChildName), nullptr);

  ground->SetActive(true);  // shown with the car
  sprite->PositionGroundEffects();
  // In numbers, x is about 1.162 and z about 0.886. The 2.05 equals the frontOffset set by the
  // fixture, and 2.5 is half of the shadow mesh's 5.0.
  EXPECT_NEAR(ground->transform()->localScale.x, 1.56f / 1.45f * 1.08f, 1e-4f);
  EXPECT_NEAR(ground->transform()->localScale.z, 2.05f / 2.5f * 1.08f, 1e-4f);
  EXPECT_NEAR(ground->transform()->position().y, 0.01f, 1e-5f);
}

TEST_F(CarSpriteSampleCarTest, TheSampleCarDrivesDownTheTrackWithTurningWheels) {
  ASSERT_TRUE(bundle);
  sprite->HideOccludedPartsForRace();
  float metres = 0.0f;
  // Starts far below the track positions used here, so the first frame passes the comparison too.
  float lastZ = -1000.0f;
  for (int frame = 0; frame < 40; ++frame) {
    // The step grows from 0.5 m in frame 0 to 2.45 m in frame 39, which adds up to 20 + 39 = 59 m.
    metres += 0.5f + 0.05f * frame;  // accelerating
    // The distance goes in as feet, and the sprite's own distanceInMeters is what the next line
    // uses as race position. Swapping the two calls would position the car with the previous
    // frame's distance.
    sprite->SetDistanceInFeet(static_cast<float>(metres * CarSprite::kFeetPerMetre));
    sprite->SetRacePosition(sprite->distanceInMeters);
    engine.RunFrames(1);
    const float z = container->transform()->position().z;
    EXPECT_GT(z, lastZ) << frame;
    lastZ = z;
  }
  EXPECT_NEAR(sprite->GetRacePosition(), metres * RaceSceneConstants::RaceDistanceScale, 1e-2f);
  // Driving changes z only; after 40 frames the car is still in its lane at x 1.4.
  EXPECT_NEAR(container->transform()->position().x, 1.4f, 1e-6f);
  // The last step of 2.45 m over a 0.05 s frame gives 49 m/s.
  EXPECT_NEAR(sprite->velocity, (0.5f + 0.05f * 39) / 0.05f, 0.2f);
  const float expectedAngle =
      static_cast<float>(std::fmod(static_cast<double>(lastZ), static_cast<double>(2.07f))) * 360.0f;
  ExpectSameRotation(sprite->tireObjects[3]->transform()->localRotation,
                     Quaternion::Euler({expectedAngle, 0.0f, 0.0f}));
  // No line of this test touches the wheel's active state directly; the HideOccludedPartsForRace
  // call before the loop is what should have hidden slot 0.
  EXPECT_FALSE(sprite->wheelObjects[0]->activeSelf());
}

}  // namespace

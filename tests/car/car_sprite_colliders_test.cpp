// Car colliders on a hand-built car: the two-box shape with its front-marker trim and second box,
// the simple fallback, bodies without renderers, adding twice, deleting, the collider views and
// the device's flare switch.
#include <gtest/gtest.h>

#include <string>

#include "car/sprite/car_add_collider_helper.h"
#include "engine/physics.h"
#include "tests/support/device_flags_override.h"
#include "tests/car/car_sprite_fixture.h"
#include "tests/support/log_capture.h"

namespace {

namespace Texts = CarSpriteTexts;
using Helper = CarAddColliderHelper;

// The base fixture supplies the sprite and its body before this constructor runs, so the marker
// can be hung on the body here. Tests then move or remove the marker to choose between the full
// length, the trimmed length and failure.
class CarSpriteCollidersTest : public CarSpriteFixture {
 protected:
  CarSpriteCollidersTest() {
    // At z 2.02 the marker is inside the mesh's half length of 2.05 but beyond the shrunk box's
    // 1.845, so by default nothing is trimmed.
    marker = Child(body, std::string(Texts::FrontMarkerName), {0.0f, 0.7f, 2.02f});
  }
  // Looks the child up afresh on each call and gives null when it is absent, so it serves checks
  // for both creation and removal.
  GameObject* SecondChild() const {
    Transform* found = body->transform()->Find(std::string(Texts::ColliderChildName));
    return found ? found->gameObject() : nullptr;
  }
  testsupport::DeviceFlagsOverride deviceFlags;
  GameObject* marker = nullptr;
};

TEST_F(CarSpriteCollidersTest, MarkerBeyondTheFrontLeavesTheTwoBoxLength) {
  ASSERT_TRUE(Helper::AddColliderToCar(sprite));
  BoxCollider* main = body->GetComponent<BoxCollider>();
  ASSERT_NE(main, nullptr);
  // Body box 1.76 x 1.24 x 4.1 from y 0, grown down by the 0.1 start box, shrunk by 0.9.
  ExpectVectorNear(main->size, Vector3{1.76f, 1.29f, 4.1f} * 0.9f);
  // Joined with the start box, the body spans y -0.05 to 1.24, whose middle is 0.595. Shrinking
  // works about the centre and leaves it there.
  ExpectVectorNear(main->center, {0.0f, 0.595f, 0.0f});
  // No part of the second box's name: a 0.1 box on the car's position.
  GameObject* child = SecondChild();
  ASSERT_NE(child, nullptr);
  ExpectVectorNear(child->GetComponent<BoxCollider>()->size, {0.1f, 0.1f, 0.1f});
  ExpectVectorNear(child->GetComponent<BoxCollider>()->center, {0.0f, 0.0f, 0.0f});
}

TEST_F(CarSpriteCollidersTest, MarkerInsideTheBoxTrimsTheFront) {
  marker->transform()->localPosition = {0.0f, 0.7f, 1.5f};
  ASSERT_TRUE(Helper::AddTwoBoxColliderToCar(sprite));
  BoxCollider* main = body->GetComponent<BoxCollider>();
  const float e = 4.1f * 0.9f / 2.0f;
  const float r = 1.5f / e;
  // With e 1.845 the box runs from the rear at -1.845 to the marker at 1.5, a length of 3.345. The
  // centre would be -0.1725 and is moved another 0.01 to the rear, to -0.1825.
  EXPECT_NEAR(main->size.z, 4.1f * 0.9f * (1.0f + r) / 2.0f, 1e-4f);
  EXPECT_NEAR(main->center.z, -((e - 1.5f) / 2.0f + 0.01f), 1e-4f);

  GameObject::Destroy(body->GetComponent<BoxCollider>());
  // Destroy takes effect only when a frame runs; without it the old collider would still be on the
  // body.
  engine.RunFrames(1);
  ASSERT_TRUE(Helper::AddSimpleColliderToCar(sprite));
  const float simpleE = 4.1f * 0.85f / 2.0f;
  // The simple shape scales the whole length by the marker's ratio less 0.01: 3.485 * (0.861 -
  // 0.01) is about 2.965. This trims more than the two-box rule does.
  EXPECT_NEAR(body->GetComponent<BoxCollider>()->size.z, 4.1f * 0.85f * (1.5f / simpleE - 0.01f), 1e-4f);
}

TEST_F(CarSpriteCollidersTest, TheSecondBoxEnclosesTheNamedPart) {
  GameObject* cabin = Child(body, std::string(Texts::ColliderSecondPartName));
  AddMesh(cabin, {0.0f, 1.1f, -0.25f}, {1.5f, 0.5f, 2.0f});
  ASSERT_TRUE(Helper::AddColliderToCar(sprite));
  BoxCollider* second = SecondChild()->GetComponent<BoxCollider>();
  // The 0.1 start box at the car's origin (y -0.05 .. 1.35) joined with the cabin.
  ExpectVectorNear(second->size, {1.5f, 1.4f, 2.0f});
  // The cabin reaches from y 0.85 to 1.35 and the start box down to -0.05, giving height 1.4 and
  // middle 0.65. Unlike the main box, the second is not shrunk.
  ExpectVectorNear(second->center, {0.0f, 0.65f, -0.25f});
}

TEST_F(CarSpriteCollidersTest, ABodyWithoutRenderersGivesTheShrunkStartBox) {
  GameObject::Destroy(body->GetComponent<MeshRenderer>());
  engine.RunFrames(1);
  ASSERT_TRUE(Helper::AddTwoBoxColliderToCar(sprite));
  ExpectVectorNear(body->GetComponent<BoxCollider>()->size, {0.09f, 0.09f, 0.09f});
  // The collider from the call before is still there; the simple shape must resize it, from 0.1 *
  // 0.9 to 0.1 * 0.85.
  ASSERT_TRUE(Helper::AddSimpleColliderToCar(sprite));
  ExpectVectorNear(body->GetComponent<BoxCollider>()->size, {0.085f, 0.085f, 0.085f});
}

TEST_F(CarSpriteCollidersTest, NoFrontMarkerFallsBackAndFailsWithOneError) {
  GameObject::DestroyImmediate(marker);
  testsupport::LogCapture log;
  // Both shapes need the marker, so the fallback fails too. The failure must leave neither
  // collider nor child behind and be logged once, not once per shape.
  EXPECT_FALSE(Helper::AddColliderToCar(sprite));
  EXPECT_EQ(body->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(SecondChild(), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);

  sprite->bodyObject = {};
  EXPECT_FALSE(Helper::AddColliderToCar(sprite));
  EXPECT_FALSE(Helper::AddColliderToCar(nullptr));
  Helper::DeleteColliders(nullptr);
  // The three calls above, with an empty body handle or a null sprite, add exactly two errors
  // between them.
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(CarSpriteCollidersTest, AddingTwiceReusesTheCollidersAndDeleteRemovesThem) {
  ASSERT_TRUE(Helper::AddColliderToCar(sprite));
  BoxCollider* main = body->GetComponent<BoxCollider>();
  GameObject* child = SecondChild();
  ASSERT_TRUE(Helper::AddColliderToCar(sprite));
  // Comparing pointers proves the same objects are kept; the count of 2 is one collider on the
  // body and one on its child.
  EXPECT_EQ(body->GetComponent<BoxCollider>(), main);
  EXPECT_EQ(SecondChild(), child);
  EXPECT_EQ(body->GetComponentsInChildren<BoxCollider>(true).size(), 2u);

  sprite->DeleteColliders();
  engine.RunFrames(1);
  EXPECT_EQ(body->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(SecondChild(), nullptr);
}

TEST_F(CarSpriteCollidersTest, TheSpriteAddsCollidersOnlyWhereFlaresAreAllowed) {
  deviceFlags.SetLowMemory(true);
  sprite->AddColliders();
  EXPECT_EQ(body->GetComponent<BoxCollider>(), nullptr);
  // The same sprite obeys the changed flag at once, so the switch is read on each call.
  deviceFlags.SetLowMemory(false);
  sprite->AddColliders();
  EXPECT_NE(body->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(CarSpriteCollidersTest, DebugCollidersShowCubesOfTheColliderSizes) {
  Helper::debugColliders = true;
  // Registered before the colliders are added, so that the shader exists by the time the view's
  // material needs it.
  Shader::Register(std::string(Texts::ColliderViewShader));
  ASSERT_TRUE(Helper::AddColliderToCar(sprite));
  Transform* view = body->transform()->Find(std::string(Texts::ColliderViewName));
  ASSERT_NE(view, nullptr);
  // The view is a child of the body, so its local scale and position can be compared directly with
  // the collider's size and centre.
  ExpectVectorNear(view->localScale, body->GetComponent<BoxCollider>()->size);
  ExpectVectorNear(view->localPosition, body->GetComponent<BoxCollider>()->center);
  EXPECT_EQ(view->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->shader->name,
            std::string(Texts::ColliderViewShader));
  ASSERT_NE(body->transform()->Find(std::string(Texts::SecondColliderViewName)), nullptr);
  sprite->DeleteColliders();
  engine.RunFrames(1);
  EXPECT_EQ(body->transform()->Find(std::string(Texts::ColliderViewName)), nullptr);
  // The switch is static and would otherwise carry over into later tests.
  Helper::debugColliders = false;
}

}  // namespace

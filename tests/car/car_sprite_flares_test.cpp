// Headlight flares: brightness by the viewer's angle (2 straight on, 0 at the maximum, negative
// beyond), nothing before the car has loaded, without an anchor or on devices without flares,
// and the toggle notification.
#include <gtest/gtest.h>

#include <cmath>

#include "car/sprite/headlight_flare.h"
#include "engine/camera.h"
#include "tests/support/device_flags_override.h"
#include "tests/car/car_sprite_fixture.h"

namespace {

namespace Texts = CarSpriteTexts;

// Puts a target or the camera at chosen angles around a flare and checks the brightness written on
// the next frame. The expected values follow 2 * (1 - angle / maximum), with a maximum of 65
// degrees for the always-on component and 85 for the car's. AtAngle returns points on a level
// circle, with 0 degrees along positive z. For a car flare the control has to be started first,
// then the load event raised, and the camera placed last, since anchoring moves the flare.
Vector3 AtAngle(float degrees, float distance = 10.0f) {
  const float radians = degrees * 3.1415927f / 180.0f;
  return {std::sin(radians) * distance, 0.0f, std::cos(radians) * distance};
}

class CarSpriteFlaresTest : public CarSpriteFixture {
 protected:
  CarSpriteFlaresTest() {
    deviceFlags.SetLowMemory(false);
    // Only the first anchor's marker is put on the body, so a control asking for the second one
    // finds none.
    Child(body, std::string(Texts::FrontMarkerName), {-0.62f, 0.72f, 2.02f});
    flareObject = GameObject::Create("Flare");
    flare = flareObject->AddComponent<LensFlare>();
    cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
  }
  // The frame lets Start run before a test raises the load event.
  HeadlightFlareVisibilityControl* AddControl(bool firstAnchor = true) {
    GameObject* holder = GameObject::Create("FlareControl");
    auto* control = holder->AddComponent<HeadlightFlareVisibilityControl>();
    control->car = spriteObject->handle();
    control->flare = flare->handle();
    control->useFirstAnchor = firstAnchor;
    engine.RunFrames(1);  // Start
    return control;
  }
  // The camera at an angle from the flare's forward direction.
  void ViewFrom(float degrees) {
    // The offset is taken in world axes from where the flare is now, so call this again after the
    // flare has moved.
    cameraObject->transform()->SetPosition(flareObject->transform()->position() + AtAngle(degrees));
  }
  testsupport::DeviceFlagsOverride deviceFlags;
  GameObject* flareObject = nullptr;
  LensFlare* flare = nullptr;
  GameObject* cameraObject = nullptr;
};

TEST_F(CarSpriteFlaresTest, AlwaysOnBrightnessFollowsTheAngleUnclamped) {
  GameObject* target = GameObject::Create("Target");
  auto* always = flareObject->AddComponent<HeadlightFlareAlwaysOn>();
  always->target = target->handle();
  always->flare = flare->handle();
  struct Case { float degrees; float brightness; };
  // With the maximum of 65, 32.5 degrees gives 2 * (1 - 0.5) = 1 and 130 gives 2 * (1 - 2) = -2,
  // which shows that nothing is cut off at 0.
  for (const Case& c : {Case{0.0f, 2.0f}, Case{65.0f, 0.0f}, Case{32.5f, 1.0f}, Case{130.0f, -2.0f}}) {
    target->transform()->SetPosition(AtAngle(c.degrees));
    engine.RunFrames(1);
    EXPECT_NEAR(flare->brightness, c.brightness, 1e-3f) << c.degrees;
  }
}

TEST_F(CarSpriteFlaresTest, TheCarFlareSitsOnItsAnchorAndLooksAtTheCamera) {
  auto* control = AddControl();
  // Straight on would give full brightness, so the 0 below can only come from the car not having
  // loaded.
  ViewFrom(0.0f);
  engine.RunFrames(1);
  EXPECT_EQ(flare->brightness, 0.0f);  // the car has not loaded
  sprite->TriggerCarLoadCompleteEvent();
  EXPECT_TRUE(control->anchored);
  // The container's x of 1.4 plus the marker's -0.62 gives 0.78; the parents add nothing to y and
  // z.
  ExpectVectorNear(flareObject->transform()->position(), {1.4f - 0.62f, 0.72f, 2.02f});
  struct Case { float degrees; float brightness; };
  for (const Case& c : {Case{0.0f, 2.0f}, Case{85.0f, 0.0f}, Case{120.0f, 2.0f * (1.0f - 120.0f / 85.0f)}}) {
    ViewFrom(c.degrees);
    engine.RunFrames(1);
    EXPECT_NEAR(flare->brightness, c.brightness, 1e-3f) << c.degrees;
  }
}

TEST_F(CarSpriteFlaresTest, NoAnchorOrNoFlareCapabilityKeepsTheFlareDark) {
  auto* withoutAnchor = AddControl(false);  // the second anchor is not on this car
  sprite->TriggerCarLoadCompleteEvent();
  ViewFrom(0.0f);
  engine.RunFrames(2);
  EXPECT_FALSE(withoutAnchor->anchored);
  EXPECT_EQ(flare->brightness, 0.0f);

  deviceFlags.SetLowMemory(true);
  // This control does find its anchor, so the device flag alone keeps it dark. The first control
  // still exists and shares the same flare.
  auto* notAllowed = AddControl(true);
  sprite->TriggerCarLoadCompleteEvent();
  engine.RunFrames(2);
  EXPECT_TRUE(notAllowed->anchored);
  EXPECT_EQ(flare->brightness, 0.0f);
}

TEST_F(CarSpriteFlaresTest, TwoTogglesRestoreTheFlare) {
  AddControl();
  sprite->TriggerCarLoadCompleteEvent();
  ViewFrom(0.0f);
  engine.RunFrames(1);
  EXPECT_NEAR(flare->brightness, 2.0f, 1e-3f);
  // Posting only switches the state; the brightness is checked after the next frame.
  NSNotificationCenter::DefaultCenter().PostNotification(ToggleFlaresNotification);
  engine.RunFrames(1);
  EXPECT_EQ(flare->brightness, 0.0f);
  NSNotificationCenter::DefaultCenter().PostNotification(ToggleFlaresNotification);
  engine.RunFrames(1);
  EXPECT_NEAR(flare->brightness, 2.0f, 1e-3f);
  // No camera: dark.
  GameObject::Destroy(cameraObject);
  engine.RunFrames(2);
  EXPECT_EQ(flare->brightness, 0.0f);
}

}  // namespace

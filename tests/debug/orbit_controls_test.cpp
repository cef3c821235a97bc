// The tool scenes' camera and key controls on the virtual clock with injected mouse axes: drag
// momentum decaying to exactly 0, the distance limits before and after a reset, the vertical
// angle clamp, the part-focus presets, loads that reset the orbit (and stop doing so after the
// first when asked), the plain mouse orbit's fixed distance bounds, the staging presets and
// steering, and the tool interface toggled twice.
#include <gtest/gtest.h>

#include <limits>

#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_texts.h"
#include "debug/viewer/key_input_delegates.h"
#include "debug/viewer/scene_camera_mouse_orbit.h"
#include "engine/engine.h"
#include "engine/input.h"

namespace {

// The orbit is built on an inactive object, so a test can still set its options before Begin
// activates it and runs the first frame. The engine is a member and thus exists before the
// constructor body creates objects.
class OrbitTest : public testing::Test {
 protected:
  OrbitTest() {
    GameObject::Create("Main Camera");
    GameObject* carObject = GameObject::Create("CarSprite");
    car = carObject->AddComponent<CarSprite>();
    car->carContainer = carObject->transform();
    GameObject* holder = GameObject::Create("Orbit");
    holder->SetActive(false);
    orbit = holder->AddComponent<SceneCameraMouseOrbit>();
    // The orbit refers to the car through a handle, and the tests steer it by raising events on
    // the CarSprite.
    orbit->carObject = carObject->handle();
    orbit->followPartFocus = true;
  }
  void Begin() {
    orbit->gameObject()->SetActive(true);
    engine.RunFrames(1);
  }
  // Only queues input: the button goes down now, the axes repeat on each of the given frames and
  // the button comes up on the frame after them. Nothing moves until the test runs the engine.
  void Drag(Vector2 axes, int frames) {
    Input& input = *Input::Current();
    input.InjectMouseButton(0, true);
    for (int i = 0; i < frames; ++i) input.InjectMouseAxes(axes, i);
    input.InjectMouseButton(0, false, frames);
  }
  // Each frame advances the virtual clock by 1/30 second, so results per frame do not depend on
  // the machine.
  Engine engine{EngineOptions{ClockMode::Virtual, 1.0 / 30.0}};
  CarSprite* car = nullptr;
  SceneCameraMouseOrbit* orbit = nullptr;
};

TEST_F(OrbitTest, DragMomentumFallsByTheDecelerationToExactlyZero) {
  Begin();
  // The start of a load resets the orbit and its completion lets the mouse control it, so both
  // events are needed in this order before input has an effect.
  car->TriggerLoadNewCarEvent();
  car->TriggerCarLoadCompleteEvent();
  Input::Current()->InjectMouseButton(0, true);
  Input::Current()->InjectMouseAxes({1.0f, 0.0f});
  engine.RunFrames(1);
  // 0.255 added, then one frame's deceleration taken.
  EXPECT_NEAR(orbit->currentX(), -45.0f + 0.255f, 1e-5f);
  // The 0.255 gained is less than one frame's deceleration of 0.5, so the velocity stops at 0 and
  // does not turn negative.
  EXPECT_EQ(orbit->velocityX, 0.0f);
  Input::Current()->InjectMouseButton(0, false);
  Drag({10.0f, 0.0f}, 1);  // 2.55 of velocity
  engine.RunFrames(1);
  // An axis of 10 gives 2.55, and one frame takes 0.5 off. The remaining 2.05 needs five more
  // frames to reach 0, well within the ten run below.
  EXPECT_NEAR(orbit->velocityX, 2.05f, 1e-5f);
  engine.RunFrames(10);
  EXPECT_EQ(orbit->velocityX, 0.0f);
  // A NaN from the mouse is no movement.
  const float x = orbit->currentX();
  Drag({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()}, 2);
  engine.RunFrames(4);
  // Had the NaN reached the angle this would fail for good, as NaN equals nothing and survives
  // further additions.
  EXPECT_EQ(orbit->currentX(), x);
}

TEST_F(OrbitTest, DistanceAndAngleLimitsBeforeAndAfterAReset) {
  Begin();
  // Before any reset the limits are 0 and the distance is clamped to 0.
  orbit->carLoaded = true;
  Input::Current()->InjectScroll(-5.0f);
  engine.RunFrames(2);
  // Scrolling by -5 asks for more distance, but with both limits still 0 the clamp brings it back
  // to 0.
  EXPECT_EQ(orbit->distance, 0.0f);
  car->TriggerLoadNewCarEvent();
  EXPECT_FALSE(orbit->carLoaded);
  EXPECT_EQ(orbit->currentX(), -45.0f);
  EXPECT_EQ(orbit->currentY(), 15.0f);
  car->TriggerCarLoadCompleteEvent();
  // A negative scroll moves the camera away and a positive one brings it closer. Both amounts are
  // far beyond the range, so the results are the limits themselves, 15 and 3.
  Input::Current()->InjectScroll(-50.0f);
  engine.RunFrames(2);
  EXPECT_EQ(orbit->distance, 15.0f);
  Input::Current()->InjectScroll(50.0f);
  engine.RunFrames(2);
  EXPECT_EQ(orbit->distance, 3.0f);
  // A drag with a negative vertical axis raises the angle. The 30 frames leave the momentum time
  // to push it against the limit of 75, and the opposite drag ends at -2.
  Drag({0.0f, -100.0f}, 3);
  engine.RunFrames(30);
  EXPECT_EQ(orbit->currentY(), 75.0f);
  Drag({0.0f, 100.0f}, 3);
  engine.RunFrames(30);
  EXPECT_EQ(orbit->currentY(), -2.0f);
  // An angle more than a full turn out is first brought back by 360 and then clamped: 400 becomes
  // 40 and -400 becomes -40. Clamping alone would give 360 and -360.
  EXPECT_FLOAT_EQ(ClampOrbitAngle(400.0f, 0.0f, 360.0f), 40.0f);
  EXPECT_FLOAT_EQ(ClampOrbitAngle(-400.0f, -360.0f, 360.0f), -40.0f);
  // The camera hangs under the pivot at the distance.
  GameObject* camera = orbit->cameraObject.Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->transform()->parent(), orbit->pivot->transform());
  // The pivot's world position is added to the local offset, as the orbit has always done.
  EXPECT_FLOAT_EQ(camera->transform()->localPosition.z, 3.0f);
  EXPECT_FLOAT_EQ(camera->transform()->localPosition.y, 0.3f);
}

TEST_F(OrbitTest, PartFocusPresets) {
  Begin();
  car->TriggerLoadNewCarEvent();
  car->TriggerCarLoadCompleteEvent();
  // 9 is not the distance of any preset below, so the first case already proves that the preset
  // writes it.
  orbit->distance = 9.0f;
  struct Case {
    int category;
    float x, y, distance;
  };
  for (const Case& c : {Case{5, 0, 10, 5}, Case{24, 180, 10, 5}, Case{75, 35, -2, 3}, Case{7, 0, 10, 3},
                        Case{11, 0, 10, 5}}) {
    SCOPED_TRACE(c.category);
    // No frame runs between the event and the checks, so the preset has to apply at once and
    // without easing.
    car->TriggerCameraFocusEvent(c.category);
    EXPECT_EQ(orbit->currentX(), c.x);
    EXPECT_EQ(orbit->currentY(), c.y);
    EXPECT_EQ(orbit->distance, c.distance);
  }
  // Not while a car loads.
  car->TriggerLoadNewCarEvent();
  car->TriggerCameraFocusEvent(24);
  // The angle is the -45 of the load's reset. Category 24 would have set 180, as in the table
  // above.
  EXPECT_EQ(orbit->currentX(), -45.0f);
}

TEST_F(OrbitTest, AfterTheFirstLoadLaterLoadsNoLongerResetWhenAsked) {
  // Both options are set before Begin, while the object is still inactive.
  orbit->stopListeningAfterLoad = true;
  orbit->orbitLocked = true;
  Begin();
  car->TriggerLoadNewCarEvent();
  car->TriggerCarLoadCompleteEvent();
  orbit->SetCameraPositionAndStopOrbit({10.0f, 20.0f, 6.0f});
  car->TriggerLoadNewCarEvent();
  // The second load's start event would have cleared this flag if the orbit were still listening,
  // and it would have put the angle back to -45.
  EXPECT_TRUE(orbit->carLoaded);
  EXPECT_EQ(orbit->currentX(), 10.0f);
  Drag({50.0f, 0.0f}, 2);
  engine.RunFrames(4);
  EXPECT_EQ(orbit->currentX(), 10.0f) << "locked";
}

TEST(MouseOrbitTest, TheDistanceStaysBetweenThreeAndFiveAndTheAnglesClamp) {
  Engine engine{EngineOptions{ClockMode::Virtual, 1.0 / 30.0}};
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  auto* orbit = GameObject::Create("Camera")->AddComponent<MouseOrbit>();
  engine.RunFrames(1);  // no target: nothing moves
  EXPECT_EQ(orbit->transform()->position(), Vector3::zero());
  orbit->target = target->transform();
  Input::Current()->InjectScroll(100.0f);
  engine.RunFrames(1);
  // This orbit keeps a fixed range of 3 to 5 and needs no car load before it reacts to the scroll.
  EXPECT_EQ(orbit->distance, 3.0f);
  Input::Current()->InjectScroll(-100.0f);
  engine.RunFrames(1);
  EXPECT_EQ(orbit->distance, 5.0f);
  EXPECT_EQ(orbit->y, 10.0f);
  const Vector3 from = orbit->transform()->position() - target->transform()->position();
  // Whatever the two angles are, the camera must lie at the orbit distance from the target, so the
  // offset's length is compared and not its position.
  EXPECT_NEAR(std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z), 5.0f, 1e-4f);
}

TEST(KeyActionsTest, PresetsSteeringAndTheInterfaceToggle) {
  // With a step of half a second a single frame gives the timed rotation below a round number to
  // work with.
  Engine engine{EngineOptions{ClockMode::Virtual, 0.5}};
  GameObject* carObject = GameObject::Create("Car");
  auto* car = carObject->AddComponent<CarSprite>();
  // The pivots are not parented to the car, so the steering can reach them only by their names.
  GameObject* left = GameObject::Create(std::string(CarSpriteTexts::WheelPivotName0));
  GameObject* right = GameObject::Create(std::string(CarSpriteTexts::WheelPivotName1));
  GameObject* rear = GameObject::Create(std::string(CarSpriteTexts::WheelPivotName2));
  auto* orbit = GameObject::Create("Orbit")->AddComponent<SceneCameraMouseOrbit>();
  orbit->velocityX = 3.0f;
  StagingKeyInputControllerDelegate staging(car, orbit);
  staging.setToPresetBack();
  EXPECT_NEAR(car->transform()->eulerAngles().y, 210.0f, 1e-3f);
  EXPECT_EQ(orbit->currentX(), 0.0f);
  EXPECT_EQ(orbit->currentY(), 1.0f);
  EXPECT_EQ(orbit->distance, 10.0f);
  // Momentum left from a drag has to be cleared, or the following frames would carry the camera
  // away from the preset.
  EXPECT_EQ(orbit->velocityX, 0.0f);
  staging.setToPresetFront();
  EXPECT_NEAR(car->transform()->eulerAngles().y, 30.0f, 1e-3f);
  engine.RunFrames(1);
  staging.rotateCarCW();  // half a second: half a radian
  // One radian per second over 0.5 seconds is 0.5 radians, or 28.64789 degrees, added to the 30 of
  // the front preset.
  EXPECT_NEAR(car->transform()->eulerAngles().y, 30.0f + 28.64789f, 1e-3f);

  CarKeyInputControllerDelegate keys(car);
  keys.turnWheelsToLeft();
  // The wheels turn by -35 degrees, which reads back as 325 because Euler angles are reported from
  // 0 to 360. The rear pivot must stay at 0.
  EXPECT_NEAR(left->transform()->localEulerAngles().y, 325.0f, 1e-3f);
  EXPECT_NEAR(right->transform()->localEulerAngles().y, 325.0f, 1e-3f);
  EXPECT_EQ(rear->transform()->localEulerAngles().y, 0.0f);
  keys.turnWheelsToCenter();
  EXPECT_NEAR(left->transform()->localEulerAngles().y, 0.0f, 1e-3f);
  keys.lungeForward();
  // The car was still turned by about 58.6 degrees, so the lunge has put the rotation back to
  // identity.
  EXPECT_EQ(car->transform()->rotation(), Quaternion::identity());

  GUIKeyInputControllerDelegate gui(orbit);
  gui.toggleGUI();
  // Hiding the interface also switches the orbit off, and the second toggle restores both, so the
  // flag and the component have to change together.
  EXPECT_FALSE(orbit->enabled());
  EXPECT_FALSE(gui.guiVisible);
  gui.toggleGUI();
  EXPECT_TRUE(orbit->enabled());
  EXPECT_TRUE(gui.guiVisible);
}

TEST(KeyActionsTest, TheAnimatorRevsWhenTheUpArrowGoesDown) {
  Engine engine;
  auto* animator = GameObject::Create("Animator")->AddComponent<CarSpriteAnimator>();
  engine.RunFrames(1);
  Input::Current()->InjectKeyPress(KeyCode::UpArrow);
  // Three frames pass after one press, yet the count is 1: the animator reacts to the key going
  // down and not to each frame.
  engine.RunFrames(3);
  EXPECT_EQ(animator->revs, 1);
  StagingCarSetupData setup(Quaternion::identity(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(setup.rotation1, Quaternion::identity());
  // Nothing is compared here; the line only requires that the type can be created with default
  // values.
  static_cast<void>(CarDescriptionData{});
}

}  // namespace

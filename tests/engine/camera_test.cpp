// Cameras: the perspective projection between world, viewport and screen points, pixel sizes,
// and the main camera and camera lists.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "tests/support/engine_log_capture.h"

namespace {

// The tolerance is absolute and applies to each component on its own, so callers comparing pixel
// values pass a wider one than for viewport values, which mostly lie between 0 and 1.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Needs a live Engine in the calling test. The object is given no parent, so the local pose set
// here also serves as the world pose the tests compute with.
Camera* NewCamera(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
  GameObject* object = GameObject::Create(name);
  object->transform()->localPosition = position;
  object->transform()->localRotation = Quaternion::Euler(euler);
  return object->AddComponent<Camera>();
}

TEST(CameraProjectionTest, TheOpticalAxisMeetsTheViewportCentreAtItsDistance) {
  Engine engine;
  Screen::SetResolution(1136, 640);
  struct Pose {
    Vector3 position, euler;
    float fov;
  };
  // The poses run from an untouched camera to one turned straight along the vertical axis, so the
  // expected centre cannot depend on one orientation or field of view.
  const Pose poses[] = {{{}, {}, 60}, {{1, 2, -10}, {15, 30, 0}, 30}, {{-4, 0.5f, 7}, {-20, 200, 10}, 35},
                        {{0, 50, 0}, {90, 0, 0}, 90}};
  for (const Pose& pose : poses) {
    SCOPED_TRACE(testing::Message() << "fov " << pose.fov);
    Camera* camera = NewCamera("cam", pose.position, pose.euler);
    camera->fieldOfView = pose.fov;
    for (float distance : {0.5f, 3.0f, 120.0f}) {
      const Vector3 onAxis = pose.position + camera->transform()->forward() * distance;
      ExpectNear(camera->WorldToViewportPoint(onAxis), {0.5f, 0.5f, distance});
      // Half of 1136 by 640 is 568 by 320. The wider tolerance allows for scaling: a viewport
      // error of 0.00001 already becomes about 0.011 pixels across the width.
      ExpectNear(camera->WorldToScreenPoint(onAxis), {568, 320, distance}, 2e-2f);
    }
  }
}

TEST(CameraProjectionTest, KnownPointsAndRoundTripsThroughScreenAndViewport) {
  Engine engine;
  Screen::SetResolution(1136, 640);
  Camera* camera = NewCamera("cam");
  camera->fieldOfView = 90;  // half height = distance
  const float aspect = 1136.0f / 640.0f;
  EXPECT_FLOAT_EQ(camera->aspect(), aspect);
  EXPECT_EQ(camera->pixelWidth(), 1136);
  EXPECT_EQ(camera->pixelHeight(), 640);
  // One up at distance one is the top edge; one right is 1 / aspect of the half width.
  ExpectNear(camera->WorldToViewportPoint({0, 1, 1}), {0.5f, 1.0f, 1});
  // The aspect is 1.775, so one unit right at distance one lands at 0.5 + 0.5 / 1.775, about 0.78
  // of the width.
  ExpectNear(camera->WorldToViewportPoint({1, 0, 1}), {0.5f + 0.5f / aspect, 0.5f, 1});
  // At distance 2 the half height is 2 and the half width 2 * 1.775 = 3.55, which makes this point
  // the bottom left corner of the view.
  ExpectNear(camera->WorldToViewportPoint({-2 * aspect, -2, 2}), {0, 0, 2});
  ExpectNear(camera->WorldToScreenPoint({-2 * aspect, -2, 2}), {0, 0, 2}, 2e-2f);
  // Behind the camera, z is negative.
  EXPECT_LT(camera->WorldToViewportPoint({0, 0, -5}).z, 0);

  // A moved and turned camera with a partial viewport makes the round trips undo translation,
  // rotation and the viewport offset together.
  camera->transform()->localPosition = {3, -1, 8};
  camera->transform()->localRotation = Quaternion::Euler(10, 250, 5);
  camera->fieldOfView = 35;
  camera->rect = {0.25f, 0.5f, 0.5f, 0.5f};  // the top middle quarter
  // Half of each target dimension: 1136 * 0.5 = 568 and 640 * 0.5 = 320. The left edge is 1136 *
  // 0.25 = 284.
  EXPECT_EQ(camera->pixelWidth(), 568);
  EXPECT_EQ(camera->pixelHeight(), 320);
  EXPECT_FLOAT_EQ(camera->pixelRect().x, 284);
  for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{10, 3, -4}, Vector3{-7, 1, 2}, Vector3{3, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << world.x << "," << world.y << "," << world.z);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 2e-3f);
  }
  // A screen point at a chosen depth comes back at that depth along the forward axis.
  const Vector3 corner = camera->ScreenToWorldPoint({284, 320, 6});
  // Pixel (284, 320) is the viewport's lower left corner, well off the axis. Its straight-line
  // distance from the camera exceeds 6, so the depth is measured by projecting the offset onto the
  // forward axis.
  EXPECT_NEAR(Vector3::Dot(corner - camera->transform()->position(), camera->transform()->forward()), 6,
              1e-3f);
}

TEST(CameraProjectionTest, APointInTheCameraPlaneGivesTheCentreWithOneWarning) {
  Engine engine;
  Debug::SetConsoleEnabled(false);
  testsupport::EngineLogCapture log;
  Camera* camera = NewCamera("cam");
  // Depth zero leaves nothing to divide by in the perspective step, so the centre stands in for x
  // and y.
  ExpectNear(camera->WorldToViewportPoint({5, 1, 0}), {0.5f, 0.5f, 0});
  // A zero field of view has zero half height at every distance. The result is the centre again,
  // but the depth of 3 survives.
  camera->fieldOfView = 0;
  ExpectNear(camera->WorldToViewportPoint({5, 1, 3}), {0.5f, 0.5f, 3});
  // The count covers both calls above, so the zero field of view must not add a line of its own.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Said("camera's own plane"));
}

TEST(CameraListTest, MainIsTheFirstEnabledTaggedCameraAndListsFollowCreationOrder) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = NewCamera("Camera");
  Camera* scene = NewCamera("SceneCam");
  Camera* tagged = NewCamera("Main");
  Camera* later = NewCamera("Main2");
  tagged->gameObject()->SetTag(Camera::kMainCameraTag);
  later->gameObject()->SetTag(Camera::kMainCameraTag);
  // The two earlier cameras are passed over for lacking the tag; of the two tagged ones the first
  // created wins.
  EXPECT_EQ(Camera::main(), tagged);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, scene, tagged, later}));

  // Both ways of switching a camera off are tried in turn: disabling the component, then
  // deactivating its object. Each takes the camera out of the choice of main.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), later);
  later->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  EXPECT_EQ(Camera::cameras().size(), 4u) << "every woken camera, enabled or not";

  // A camera on an object that wakes later still lists by creation.
  GameObject* sleeper = GameObject::Create("Sleeper");
  // Deactivating before the component is added delays its waking until after the copy below
  // exists, so creation order and waking order differ.
  sleeper->SetActive(false);
  Camera* early = sleeper->AddComponent<Camera>();
  Camera* copy = GameObject::Instantiate(scene->gameObject())->GetComponent<Camera>();
  sleeper->SetActive(true);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, scene, early, copy}));
  EXPECT_EQ(copy->fieldOfView, scene->fieldOfView);

  GameObject::Destroy(scene->gameObject());
  // The destroyed object is dropped during a frame, so one has to run before the list is read
  // again.
  engine.RunFrame();
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, early, copy}));
}

}  // namespace

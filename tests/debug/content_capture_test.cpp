// The content-capture stubs: each capture coroutine ends after one frame whatever id it is given,
// and the two set-up records keep what their constructors store.
#include <gtest/gtest.h>

#include "debug/capture/content_capture.h"
#include "engine/engine.h"

namespace {

// Runs each capture coroutine on a bare engine and builds the two camera set-up records directly.
// The coroutines do no visible work, so the test checks only when they end; the records are
// checked field by field, including those that a constructor fills in itself.
TEST(ContentCaptureTest, CapturesWaitOneFrameAndEnd) {
  Engine engine;
  ContentTestScripts scripts;
  // An empty id and one shaped like a path behave just like an ordinary one.
  CoroutineRef routines[] = {
      engine.StartCoroutine(scripts.CaptureAllContent()),
      engine.StartCoroutine(scripts.CaptureSelectedCarID("")),
      engine.StartCoroutine(scripts.CaptureSelectedPartID("../../etc")),
      engine.StartCoroutine(scripts.CaptureSelectedWheelID("4001"))};
  for (const CoroutineRef& routine : routines) EXPECT_TRUE(routine.IsRunning());
  // Two frames are enough for the single wait and for the coroutine to finish after it.
  engine.RunFrames(2);
  for (const CoroutineRef& routine : routines) EXPECT_FALSE(routine.IsRunning());
  CameraAngleConfigHelper().SaveCurrentAngle();
}

TEST(ContentCaptureTest, SetUpRecordsKeepTheirArguments) {
  const CaptureCameraSetupData first(480, 320, Quaternion::Euler(0, 90, 0), 30.0f, {1, 2, 3}, true,
                                     2.4f, true, CaptureCameraBG::White, 9);
  EXPECT_EQ(first.camera, nullptr);
  EXPECT_EQ(first.renderWidth, 480);
  EXPECT_EQ(first.renderHeight, 320);
  EXPECT_EQ(first.position, (Vector3{1, 2, 3}));
  EXPECT_FALSE(first.cropped);
  EXPECT_EQ(first.layer, 9);
  Engine engine;
  Camera* camera = GameObject::Create("Capture")->AddComponent<Camera>();
  // Takes two sizes, and the render size comes from the second pair, 1920 by 1280. No rotation is
  // passed, so it becomes the identity.
  const CaptureCameraSetupData second(960, 640, 1920, 1280, camera, true, true, CaptureCameraBG::Black, 3);
  EXPECT_EQ(second.camera, camera);
  EXPECT_EQ(second.renderWidth, 1920);
  EXPECT_EQ(second.rotation, Quaternion::identity());
  EXPECT_FALSE(second.orthographic);
  EXPECT_TRUE(second.cropped);
  static_cast<void>(ContentTestConstants{});
}

}  // namespace

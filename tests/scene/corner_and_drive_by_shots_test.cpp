// The around-the-corner and drive-by shots frame by frame: car 1 carried along the curve by a
// pivot that only yaws, the wheels of car 1 turning and car 2's standing, the drive-by's pan, car
// moves and dying shake with its completion at 2.9 s, and Cleanup mid-shot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene/camera/cinematics_around_the_corner_cam_operator.h"
#include "scene/camera/cinematics_drive_by_cam_operator.h"
#include "tests/scene/staged_shot_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

class AroundTheCornerTest : public StagedShotScene {};

TEST_F(AroundTheCornerTest, CarOneHangsAheadOfAPivotThatFollowsThePathTurningOnlyAboutY) {
  StartBlack();
  auto shot = Install(std::make_shared<CinematicsAroundTheCornerCamOperator>());
  Transform* p = PivotOf(*shot);
  ASSERT_NE(p, nullptr);
  Transform* car = cars[0]->transform();
  EXPECT_EQ(car->parent(), p);
  ExpectNear(p->position(), {-13.7f, 0.0f, 696.0f});
  ExpectAngles(p->eulerAngles(), {0.0f, 115.0f, 0.0f});
  ExpectNear(car->localPosition, {0.0f, 0.0f, 2.0f});
  // Car 1 has to sit two units along the pivot's own forward axis. At a yaw of 115 degrees that
  // axis is about (0.906, 0, -0.423), so the car stands near (-11.89, 0, 695.15).
  ExpectNear(car->position(), p->position() + Quaternion::Euler({0, 115, 0}) * Vector3{0, 0, 2});
  ExpectNear(cameraTransform()->position(), {10.5f, 4.86f, 682.38f});
  ExpectAngles(cameraTransform()->eulerAngles(), {17.12f, 293.0677f, 0.0f}, 1e-2f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);

  // The expected route is rebuilt here from its three waypoints, so the pivot's heading can be
  // checked against the curve. The first waypoint is the starting position asserted above and the
  // last is the resting position asserted below; all three must change together with the shot.
  const PlugVector3Path path({{-13.7f, 0.0f, 696.0f}, {-1.5f, 0.0f, 690.0f}, {4.1f, 0.0f, 677.0f}});
  const Quaternion car2Wheels = WheelRotation(1);
  Quaternion car1Wheels = WheelRotation(0);
  int car1Turns = 0;
  while (ShotTime() < 10.0) {
    engine.RunFrame(kStep);
    const Vector3 angles = p->eulerAngles();
    // Euler angles may come back as 359.99 instead of -0.01. The remainder folds both to a value
    // near zero, so only a real tilt about x or z fails.
    EXPECT_NEAR(std::remainder(angles.x, 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(std::remainder(angles.z, 360.0f), 0.0f, 1e-2f);
    // Facing the point a tenth of the path ahead (until the end is nearer than that).
    const float fraction = static_cast<float>(ShotTime() / 10.0);
    // At 5 s the fraction is 0.5 and the heading is compared with the direction to the point at
    // 0.6. The upper bound keeps the point looked up at or below 0.95, short of the path's end.
    if (fraction > 0.05f && fraction < 0.85f) {
      const Vector3 ahead = (path.GetPoint(fraction + 0.1f) - p->position()).normalized();
      // Both vectors have unit length, so a dot product above 0.995 allows a deviation of roughly
      // 5.7 degrees.
      EXPECT_GT(Vector3::Dot(p->forward(), ahead), 0.995f) << ShotTime();
    }
    // Adds one for each frame in which the wheel's rotation differs from the frame before, which
    // shows a steady spin rather than a single jump.
    car1Turns += !(WheelRotation(0) == car1Wheels);
    car1Wheels = WheelRotation(0);
  }
  // This counts frames, not seconds: the ten-second loop must run more than 300 of them, so kStep
  // has to stay below about a thirtieth of a second.
  EXPECT_GT(car1Turns, 300);
  ExpectSameRotation(WheelRotation(1), car2Wheels);
  ExpectNear(p->position(), {4.1f, 0.0f, 677.0f}, 1e-3f);
  ExpectNear(car->position(), p->position() + p->rotation() * Vector3{0, 0, 2}, 1e-3f);
  EXPECT_EQ(overlay(), nullptr);  // the fade from black of no length has cleared the picture

  // After the path the car stands at its end, its wheels still turning; the shot never posts.
  const Vector3 stood = car->position();
  const Quaternion wheels = WheelRotation(0);
  RunTo(30.0);
  ExpectNear(car->position(), stood);
  EXPECT_FALSE(WheelRotation(0) == wheels);
  EXPECT_TRUE(completions.times.empty());
  ReplaceAndCheck(shot);
}

TEST_F(AroundTheCornerTest, CleanupMidPathLeavesCarOneUnparentedWhereItWasAndThePivotGone) {
  auto shot = Install(std::make_shared<CinematicsAroundTheCornerCamOperator>());
  RunTo(5.0);
  // The world position is noted while the car is still a child of the pivot. Unparenting must
  // preserve it, although the local position is then measured from a different origin.
  const Vector3 where = cars[0]->transform()->position();
  ASSERT_GT(Vector3::Distance(where, {-13.7f, 0.0f, 696.0f}), 1.0f);
  const Quaternion wheels = WheelRotation(0);
  manager->SetToEmptyCamOperator();
  EXPECT_EQ(cars[0]->transform()->parent(), nullptr);
  ExpectNear(cars[0]->transform()->position(), where);
  ExpectNothingLeft(shot);
  ExpectNear(cars[0]->transform()->position(), where);
  EXPECT_TRUE(WheelRotation(0) == wheels);  // the spin stopped too
}

TEST_F(AroundTheCornerTest, WithoutCarOneOrACameraTheShotLogsAndStagesNothing) {
  for (bool withCamera : {false, true}) {
    SCOPED_TRACE(withCamera ? "no car 1" : "no camera");
    testsupport::LogCapture logs;
    auto shot = std::make_shared<CinematicsAroundTheCornerCamOperator>();
    // Each pass leaves out exactly one argument, first the camera and then car 1, so the single
    // logged error belongs to that one.
    shot->Init(withCamera ? camera : nullptr, withCamera ? nullptr : cars[0], cars[1], cars[2]);
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_FALSE(shot->pivotObject);
    EXPECT_EQ(shot->sequence, nullptr);
    // Cleanup must also cope with a shot whose Init gave up before it made a pivot or a sequence.
    shot->Cleanup();
  }
}

class DriveByTest : public StagedShotScene {};

TEST_F(DriveByTest, TheCarsPassThePanningCameraWhichShakesAndTheShotCompletesAtTwoPointNine) {
  // The two headings differ from each other and from identity, so a move that reset or swapped the
  // cars' rotations would show in the comparison after the drive.
  const Quaternion car1Heading = Quaternion::Euler({0, 3, 0});
  const Quaternion car2Heading = Quaternion::Euler({0, -4, 0});
  cars[0]->transform()->SetRotation(car1Heading);
  cars[1]->transform()->SetRotation(car2Heading);
  StartBlack();
  auto shot = Install(std::make_shared<CinematicsDriveByCamOperator>());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  ExpectNear(cameraTransform()->position(), {6.62f, 0.2f, 709.0f});
  ExpectAngles(cameraTransform()->eulerAngles(), {343.0f, 224.0f, 0.0f}, 1e-2f);
  ExpectNear(cars[0]->transform()->position(), {1.3f, 0.0f, 615.0f});
  ExpectNear(cars[1]->transform()->position(), {-1.7f, 0.0f, 617.0f});

  engine.RunFrame(kStep);
  ASSERT_EQ(fades->starts.size(), 1u);
  EXPECT_FALSE(fades->starts[0].toBlack);
  EXPECT_FLOAT_EQ(fades->starts[0].duration, 0.15f);

  RunTo(1.0);  // the cars stand until 1 s
  ExpectNear(cars[0]->transform()->position(), {1.3f, 0.0f, 615.0f});
  ExpectNear(cars[1]->transform()->position(), {-1.7f, 0.0f, 617.0f});
  RunTo(1.5);
  // Half way through the move that runs from 1 s to 2 s: x is (1.3 + 3.0) / 2 = 2.15 and z is (615
  // + 755) / 2 = 685.
  ExpectNear(cars[0]->transform()->position(), {2.15f, 0.0f, 685.0f}, 1e-3f);
  // The two times bracket the start of the shake: still off at 1.78125 s, on by 1.8125 s.
  RunTo(1.78125);
  EXPECT_FALSE(shot->isShaking);
  RunTo(1.8125);
  EXPECT_TRUE(shot->isShaking);
  EXPECT_FALSE(shot->shakePositionKeyword ==
               std::string(AbstractCinematicsCamOperator::PositionShakeText));
  EXPECT_FALSE(shot->shakeRotationKeyword.has_value());
  EXPECT_EQ(shot->shakeEase, 3);
  // The base pose is taken mid-pan; no step while the pan still turns the camera.
  const Vector3 base = shot->shakeBasePosition;
  ExpectNear(base, {6.62f, 0.2f, 709.0f});
  // The small slack absorbs rounding in the summed frame times, which could otherwise let the loop
  // run one frame too many.
  while (ShotTime() < 2.0 - 1e-9) {
    engine.RunFrame(kStep);
    ExpectNear(cameraTransform()->position(), {6.62f, 0.2f, 709.0f});
  }
  // The pan has ended: from its start at (343, 224) the pitch has risen by 6 degrees and the yaw
  // has dropped by 8.
  ExpectAngles(cameraTransform()->eulerAngles(), {349.0f, 216.0f, 0.0f}, 1e-2f);
  ExpectNear(cars[0]->transform()->position(), {3.0f, 0.0f, 755.0f});
  // Both cars cover 140 units of z in the same second, so car 2 ends as it began, 2 units of z
  // beyond car 1.
  ExpectNear(cars[1]->transform()->position(), {0.0f, 0.0f, 757.0f});
  ExpectSameRotation(cars[0]->transform()->rotation(), car1Heading);
  ExpectSameRotation(cars[1]->transform()->rotation(), car2Heading);

  // The shake: steps that jitter the position too, smaller as it dies away, over before 2.9 s.
  float early = 0.0f, late = 0.0f;
  while (ShotTime() < 2.9 - 1e-9) {
    // Tested before the frame is run, so the post may come in the frame that reaches 2.9 s but in
    // none before it.
    EXPECT_TRUE(completions.times.empty());
    engine.RunFrame(kStep);
    const float off = Vector3::Distance(cameraTransform()->position(), base);
    // An offset of up to 1.35 on each axis reaches at most the diagonal of that cube, 1.35 times
    // the square root of 3, or about 2.34.
    EXPECT_LE(off, 1.35f * std::sqrt(3.0f) + 1e-3f);
    (ShotTime() < 2.3 ? early : late) = std::max(ShotTime() < 2.3 ? early : late, off);
  }
  EXPECT_GT(early, 0.05f);
  EXPECT_LT(late, early);
  EXPECT_FALSE(shot->isShaking);
  ASSERT_EQ(completions.times.size(), 1u);
  // Posts happen while a frame runs, so the time can only be right to within one frame.
  EXPECT_NEAR(completions.times[0] - installedAt, 2.9, kStep);
  const Vector3 still = cameraTransform()->position();
  RunTo(6.0);
  // The reference is the place where the shake left the camera, not the base pose; what matters is
  // that nothing moves it afterwards.
  ExpectNear(cameraTransform()->position(), still);
  EXPECT_EQ(completions.times.size(), 1u);
  ReplaceAndCheck(shot);
}

TEST_F(DriveByTest, CleanupBeforeTheEndPostsNothingAndLeavesNothing) {
  // One moment from each stage: before the cars start, during their move and the pan, and during
  // the shake. The listener is shared by all passes, so a post from an earlier one would fail the
  // later checks too.
  for (double at : {0.5, 1.5, 2.5}) {
    SCOPED_TRACE(at);
    auto shot = Install(std::make_shared<CinematicsDriveByCamOperator>());
    RunTo(at);
    ReplaceAndCheck(shot);
    EXPECT_TRUE(completions.times.empty());
  }
}

TEST_F(DriveByTest, WithoutACarOrCameraTheShotLogsAndPlaysNothing) {
  struct Case {
    const char* name;
    Camera* camera;
    CarSprite* car1;
    CarSprite* car2;
  };
  const Case cases[] = {{"no camera", nullptr, cars[0], cars[1]},
                        {"no car 1", camera, nullptr, cars[1]},
                        {"no car 2", camera, cars[0], nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture logs;
    auto shot = std::make_shared<CinematicsDriveByCamOperator>();
    shot->Init(c.camera, c.car1, c.car2, cars[2]);
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_EQ(shot->sequence, nullptr);
    shot->Cleanup();
  }
  // Runs well beyond 2.9 s, when a staged shot would have posted, so a late completion from one of
  // the rejected shots would be caught.
  RunTo(5.0);
  EXPECT_TRUE(completions.times.empty());
}

}  // namespace
}  // namespace cameratest
